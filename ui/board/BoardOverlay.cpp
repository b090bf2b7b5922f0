#include "ui/board/BoardOverlay.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "ui/board/DeviceCell.h"

namespace {

// A thickness of about `pixels` cell pixels, never thinner than one device pixel.
int Thickness(const TDeviceCell& cell, double pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels * cell.Scale())));
}

// Fills a frame of the given thickness just inside a rectangle.
void FillFrame(QPainter& canvas, const QRect& outer, int thickness, const QColor& colour) {
    canvas.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), colour);
    canvas.fillRect(QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness), colour);
    canvas.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), colour);
    canvas.fillRect(QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()), colour);
}

}  // namespace

namespace BoardOverlay {

void DrawMark(QPainter& canvas, const TDeviceCell& cell) {
    // The stone's disc lies in the piece's 16 x 16 square, centred at (8, 8).
    const double scale = cell.Scale();
    const int side = std::max(3, static_cast<int>(std::lround(4 * scale)));
    const int border = Thickness(cell, 1);
    const int centreX = cell.Rect().left() + static_cast<int>(std::lround(8 * scale));
    const int centreY = cell.Rect().top() + static_cast<int>(std::lround(8 * scale));
    const QRect outer(centreX - side / 2 - border, centreY - side / 2 - border, side + 2 * border, side + 2 * border);
    canvas.fillRect(outer, Qt::black);
    canvas.fillRect(outer.adjusted(border, border, -border, -border), Qt::white);
}

void DrawOutline(QPainter& canvas, const TDeviceCell& cell, const QColor& colour) {
    const int outline = Thickness(cell, 1);
    FillFrame(canvas, cell.Rect().adjusted(outline, outline, -outline, -outline), Thickness(cell, 2), colour);
}

// Three bands from the cell's edge inwards: light, dashed, dark. Whatever lies beside the frame
// (the grid's black lines outside, a face or a stone inside) keeps a contrast of at least 3:1
// with one of its solid bands all the way round, and the dashes tell it from the other frames.
void DrawCursor(QPainter& canvas, const TDeviceCell& cell) {
    const int band = Thickness(cell, 1);
    const QRect outer = cell.Rect();
    FillFrame(canvas, outer, band, cCursorLight);
    const QRect dashed = outer.adjusted(band, band, -band, -band);
    FillFrame(canvas, dashed, band, cCursorLight);
    canvas.setPen(QPen(cCursorDark, band, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    canvas.setBrush(Qt::NoBrush);
    const double inset = band / 2.0;
    canvas.drawRect(QRectF(dashed).adjusted(inset, inset, -inset, -inset));
    FillFrame(canvas, dashed.adjusted(band, band, -band, -band), band, cCursorDark);
}

// The only curve of the overlay, so the only drawing that is smoothed; the frames drawn after it
// on the same cell stay in whole pixels. A light ring round a dark one: every face of the heat
// map, the silver of an empty cell and the stones keep a contrast of at least 3:1 with one of them.
void DrawHint(QPainter& canvas, const TDeviceCell& cell) {
    const double scale = cell.Scale();
    const QPointF centre(cell.Rect().left() + 8 * scale, cell.Rect().top() + 8 * scale);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(cHintDark, 4 * scale));
    canvas.drawEllipse(centre, 5 * scale, 5 * scale);
    canvas.setPen(QPen(cHintColour, 2 * scale));
    canvas.drawEllipse(centre, 6 * scale, 6 * scale);
    canvas.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace BoardOverlay
