#include "ui/board/HeadingStyle.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/board/DeviceCell.h"

namespace {

const QColor cSilver(0xC0, 0xC0, 0xC0);
// Below this many device pixels a font's digits no longer read.
constexpr int cLeastReadableFont = 7;
// Below this many device pixels the numbers are drawn without smoothing.
constexpr int cLeastSmoothFont = 10;
// On cells too small for every number, every this many is shown.
constexpr int cCrowdedStep = 5;

int PixelSize(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The outline of a cell of side device pixels, as the board draws it.
int Outline(int side) {
    return std::max(1, static_cast<int>(std::lround(side / 17.0)));
}

// Where a text's ink lies about its drawing origin (the left end of its base line), as the font
// draws it: font metrics give the glyphs' outlines, which small fonts overshoot by a pixel.
QRect InkOf(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int pad = 2;
    QImage image(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(pad, pad + metrics.ascent()), text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink.translated(-pad, -pad - metrics.ascent());
}

}  // namespace

THeadingStyle::THeadingStyle(const QFont& normalFont, int normalSide, int side, int boardSize)
    : madeSide(side), madeBoardSize(boardSize) {
    const int scaled = std::max(1, static_cast<int>(std::lround(PixelSize(normalFont) * side / double(normalSide))));
    const int face = side - 2 * Outline(side);
    font = FittedFont(normalFont, scaled, QSize(face, face));
    if (PixelSize(font) < cLeastReadableFont) {
        // The numbers between are left out, so the ones shown may be as large as their cells.
        step = cCrowdedStep;
        wholeCell = true;
        font = FittedFont(normalFont, std::max(scaled, side), QSize(side, side));
    }
    if (PixelSize(font) < cLeastSmoothFont) {
        // Smoothed, digits this small turn grey and soft; drawn whole pixels on the hinted outline
        // they stay black and read better.
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(QFont::PreferFullHinting);
    }
    inks.reserve(static_cast<std::size_t>(boardSize) + 1);
    for (int number = 0; number <= boardSize; ++number) {
        inks.push_back(InkOf(font, QString::number(number)));
    }
}

// A number's ink is as wide as its advance (the digits' side bearings are below a pixel at the
// sizes where it counts) and as tall as the digits'.
QFont THeadingStyle::FittedFont(const QFont& base, int largest, QSize room) const {
    QFont fitted = base;
    for (int size = largest; size > 1; --size) {
        fitted.setPixelSize(size);
        const QFontMetrics metrics(fitted);
        int widest = 0;
        for (int number = 0; number <= madeBoardSize; ++number) {
            widest = std::max(widest, metrics.horizontalAdvance(QString::number(number)));
        }
        if (widest <= room.width() && InkOf(fitted, "0123456789").height() <= room.height()) {
            return fitted;
        }
    }
    fitted.setPixelSize(1);
    return fitted;
}

void THeadingStyle::Draw(QPainter& canvas, const TDeviceCell& cell, int number) const {
    if (!Shows(number) || number < 0 || static_cast<std::size_t>(number) >= inks.size()) {
        return;
    }
    const int outline = Outline(cell.Rect().width());
    const QRect room = wholeCell ? cell.Rect() : cell.Rect().adjusted(outline, outline, -outline, -outline);
    if (wholeCell) {
        canvas.fillRect(room, cSilver);
    }
    // The ink, not the font's line box, is centred: digits have no descent, and a box centred
    // would set them high.
    const QRect& ink = inks[static_cast<std::size_t>(number)];
    const int x = room.left() + (room.width() - ink.width()) / 2 - ink.left();
    const int y = room.top() + (room.height() - ink.height()) / 2 - ink.top();
    const QFont previous = canvas.font();
    canvas.setFont(font);
    canvas.setPen(Qt::black);
    canvas.drawText(QPoint(x, y), QString::number(number));
    canvas.setFont(previous);
}
