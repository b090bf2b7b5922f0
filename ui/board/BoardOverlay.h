#pragma once

#include <QColor>

class QPainter;
class TDeviceCell;

// What is drawn over a board cell, on top of its piece: a mark on a stone, a frame round the cell
// (a completed line, the computer's chosen cell), a hint's ring or a keyboard cursor. Each is drawn
// in whole device pixels, sized from the cell (TDeviceCell), so it is sharp at every zoom step and
// device pixel ratio.
namespace BoardOverlay {

// A white ring round a stone's disc, where the piece's grey ring lies: the last stone of a side.
// It leaves the disc's colour to be seen at every cell size, down to the smallest fitted cells.
void DrawMark(QPainter& canvas, const TDeviceCell& cell);
// A frame on the cell's outline, as thick as the outline: a completed line, the chosen cell.
void DrawOutline(QPainter& canvas, const TDeviceCell& cell, const QColor& colour);
// A dashed frame round the cell, for a cell chosen with the keyboard: light at the cell's edge,
// dark inside, in whole device pixels.
void DrawCursor(QPainter& canvas, const TDeviceCell& cell);
// A ring of the human's green where the human's piece would go, round a dark green one: the cell a
// hint names.
void DrawHint(QPainter& canvas, const TDeviceCell& cell);
// A small disc in the colour of the side expected to play there, smaller than a stone, with the
// move's number: one of the moves Master expects next.
void DrawExpected(QPainter& canvas, const TDeviceCell& cell, int number, const QColor& side);

// The frame of the stones of a completed line, and of the computer's chosen cell; the ring of the
// last stones.
inline const QColor cLineColour{0xFF, 0xD7, 0x00};
inline const QColor cMarkColour{0xFF, 0xFF, 0xFF};
inline const QColor cChosenColour{0xFF, 0xFF, 0xFF};
// The two tones of the hint's ring and of the cursor's frame.
inline const QColor cHintColour{0x40, 0xFF, 0x40};
inline const QColor cHintDark{0x00, 0x30, 0x00};
inline const QColor cCursorLight{0xFF, 0xFF, 0xFF};
inline const QColor cCursorDark{0x00, 0x00, 0x00};

}  // namespace BoardOverlay
