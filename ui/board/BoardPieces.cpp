/*
 * Paints a side's stone into a board cell as stacked shapes, back to front: a black square, a grey
 * disc, a smaller black disc and the side's own shape. Sizes are in units of a 16 x 16 square
 * times the cell's scale. With distinct set, the sides differ in shape and lightness as well as
 * hue.
 */
#include "ui/board/BoardPieces.h"

#include <QColor>
#include <QPainter>

#include "engine/MorvelU.h"
#include "ui/board/DeviceCell.h"

namespace {

const QColor cRing(0x80, 0x80, 0x80);
const QColor cHumanDisc(0x00, 0xD0, 0x00);
const QColor cComputerDisc(0xE0, 0x00, 0x00);
// Far apart in lightness (about 90 against 30), so that they differ in grey too.
const QColor cHumanLight(0xB8, 0xF8, 0xB0);
const QColor cComputerDark(0x90, 0x00, 0x00);

}  // namespace

namespace BoardPieces {

// Every code but cHuman gets the computer's colour; unlike Draw, this does not sort out other
// codes.
QColor SideColour(std::int32_t code, bool distinct) {
    if (code == cHuman) {
        return distinct ? cHumanLight : cHumanDisc;
    }
    return distinct ? cComputerDark : cComputerDisc;
}

void Draw(QPainter& canvas, const TDeviceCell& cell, std::int32_t code, bool distinct) {
    if (code != cHuman && code != cComputer) {
        return;
    }
    const double scale = cell.Scale();
    const QPointF corner = cell.Rect().topLeft();
    // The piece's square covers the cell but for its right and bottom outline, as the images do.
    canvas.fillRect(QRectF(corner, QSizeF(16 * scale, 16 * scale)), Qt::black);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setPen(Qt::NoPen);
    const QPointF centre = corner + QPointF(8 * scale, 8 * scale);
    canvas.setBrush(cRing);
    canvas.drawEllipse(centre, 7.5 * scale, 7.5 * scale);
    // Covers the grey out to 6, leaving a ring 1.5 units wide.
    canvas.setBrush(Qt::black);
    canvas.drawEllipse(centre, 6 * scale, 6 * scale);
    if (!distinct) {
        canvas.setBrush(code == cHuman ? cHumanDisc : cComputerDisc);
        canvas.drawEllipse(centre, 5 * scale, 5 * scale);
    } else if (code == cHuman) {
        canvas.setBrush(cHumanLight);
        canvas.drawEllipse(centre, 5 * scale, 5 * scale);
    } else {
        canvas.setBrush(cComputerDark);
        // The square's corners lie 4.2 * 1.414 = 5.94 units from the centre, just inside the black
        // disc of 6, so they stay off the ring.
        const double half = 4.2 * scale;
        canvas.drawRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
    }
    // Left on, the hint would also smooth whatever is drawn next on this canvas.
    canvas.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace BoardPieces
