#include "ui/board/BoardOverlay.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/board/DeviceCell.h"

namespace {

// The relative luminance of a colour, as the contrast ratios of accessibility guidelines take it.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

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

// Where a disc centred at centre shows its middle in whole pixels: the middle of the pixels it
// covers wholly. On a small cell the disc lies off the pixel grid, and a ring centred on it
// exactly would be thicker on one side than on the other.
double ShownCentre(double centre, double radius) {
    const double first = std::ceil(centre - radius);
    const double end = std::floor(centre + radius);
    return (first + end) / 2;
}

// Which part of the device pixel at (x, y) lies between inner and outer from the centre, sampled
// at 4 x 4 points of it.
double RingCover(int x, int y, QPointF centre, double inner, double outer) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double dx = x + (sx + 0.5) / 4 - centre.x();
            const double dy = y + (sy + 0.5) / 4 - centre.y();
            const double distance = std::sqrt(dx * dx + dy * dy);
            inside += distance >= inner && distance < outer ? 1 : 0;
        }
    }
    return inside / 16.0;
}

}  // namespace

namespace BoardOverlay {

// The bands from the cell's edge inwards are each as thick as the cell's outline: the frames of
// DrawOutline on the outline, then this ring, then whatever the piece leaves between the ring and
// its disc. The ring is made of the device pixels it covers at least half of, so it is as sharp as
// the frames; where two of them meet only at a corner, the outer of the two pixels beside that
// corner closes the ring, so that it runs unbroken also on the diagonals. On the smallest cells,
// where the piece has no room left between its disc and the outline, it takes the disc's rim and
// leaves the rest of the disc in its colour.
void DrawMark(QPainter& canvas, const TDeviceCell& cell) {
    // The stone's disc lies in the piece's 16 x 16 square, centred at (8, 8).
    const double scale = cell.Scale();
    const QRect& area = cell.Rect();
    const int band = Thickness(cell, 1);
    const QPointF centre(ShownCentre(area.left() + 8 * scale, 5 * scale),
                         ShownCentre(area.top() + 8 * scale, 5 * scale));
    const double outer = 8 * scale - band;
    const double inner = outer - band;
    const int width = area.width();
    const int height = area.height();
    std::vector<char> ring(static_cast<std::size_t>(width) * height, 0);
    const auto at = [&](int x, int y) -> char& { return ring[static_cast<std::size_t>(y) * width + x]; };
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && at(x, y); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            at(x, y) = RingCover(area.left() + x, area.top() + y, centre, inner, outer) >= 0.5;
        }
    }
    const auto distance = [&](int x, int y) {
        return std::hypot(area.left() + x + 0.5 - centre.x(), area.top() + y + 0.5 - centre.y());
    };
    for (int y = 0; y + 1 < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int step : {-1, 1}) {
                const int nx = x + step;
                if (!inside(x, y) || !inside(nx, y + 1) || inside(nx, y) || inside(x, y + 1)) {
                    continue;
                }
                if (distance(nx, y) >= distance(x, y + 1)) {
                    at(nx, y) = 1;
                } else {
                    at(x, y + 1) = 1;
                }
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        int runStart = -1;
        for (int x = 0; x <= width; ++x) {
            const bool inRing = inside(x, y);
            if (inRing && runStart < 0) {
                runStart = x;
            } else if (!inRing && runStart >= 0) {
                canvas.fillRect(QRect(area.left() + runStart, area.top() + y, x - runStart, 1), cMarkColour);
                runStart = -1;
            }
        }
    }
}

void DrawOutline(QPainter& canvas, const TDeviceCell& cell, const QColor& colour) {
    FillFrame(canvas, cell.Rect(), Thickness(cell, 1), colour);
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

// The disc is two thirds of a stone, so that a mark is never taken for a stone, and its number is
// black or white, whichever stands out more on the side's colour (black on the player's green,
// white on the computer's red).
void DrawExpected(QPainter& canvas, const TDeviceCell& cell, int number, const QColor& side) {
    const double scale = cell.Scale();
    const QPointF centre(cell.Rect().left() + 8 * scale, cell.Rect().top() + 8 * scale);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(QPen(Qt::black, std::max(1.0, scale)));
    canvas.setBrush(side);
    canvas.drawEllipse(centre, 5 * scale, 5 * scale);
    canvas.setRenderHint(QPainter::Antialiasing, false);
    // The headings drawn after this cell keep the board's font.
    const QFont boardFont = canvas.font();
    QFont font = boardFont;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(8 * scale))));
    canvas.setFont(font);
    // Black and white have the same contrast with a colour of luminance 0.179.
    canvas.setPen(Luminance(side) > 0.179 ? Qt::black : Qt::white);
    const QRectF box(centre.x() - 5 * scale, centre.y() - 5 * scale, 10 * scale, 10 * scale);
    canvas.drawText(box, Qt::AlignCenter, QString::number(number));
    canvas.setFont(boardFont);
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace BoardOverlay
