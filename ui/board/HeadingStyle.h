#pragma once

#include <QFont>
#include <QRect>
#include <vector>

class QPainter;
class TDeviceCell;

// How the board's headings show their numbers on cells of any size but the normal one (which
// keeps the numbers at the top-left corner, as they always were). The numbers grow with the cells
// and sit in the middle of the heading cell, inside its outline, in the largest font up to the
// cell's share of the normal one that fits every number of the board there. Where even that font
// would be too small to read, only every fifth number is shown, in a font that fills its cell,
// whose outline then gives way to it; the cells between stay blank. Nothing is drawn outside the
// cell: no number and no background overhangs it.
//
// Sizes are device pixels: the style is made for one cell size and board size, and made again when
// either changes.
class THeadingStyle {
public:
    // normalFont is the headings' font at the normal cell size of normalSide pixels, side the
    // cell's size in device pixels.
    THeadingStyle(const QFont& normalFont, int normalSide, int side, int boardSize);

    bool IsFor(int side, int boardSize) const { return side == madeSide && boardSize == madeBoardSize; }
    // Whether a heading's number is shown (all of them, or every fifth).
    bool Shows(int number) const { return step == 1 || number % step == 0; }
    // The numbers are shown in this font, in device pixels.
    const QFont& Font() const { return font; }

    // Draws a heading cell whose face and outline are drawn already: its number, if shown.
    void Draw(QPainter& canvas, const TDeviceCell& cell, int number) const;

private:
    // The largest font up to largest pixels in which every number of the board fits room.
    QFont FittedFont(const QFont& base, int largest, QSize room) const;

    int madeSide;
    int madeBoardSize;
    int step = 1;
    // Whether a shown number takes the whole cell, outline included.
    bool wholeCell = false;
    QFont font;
    // Where each number's ink lies about its drawing origin, in the font, by number.
    std::vector<QRect> inks;
};
