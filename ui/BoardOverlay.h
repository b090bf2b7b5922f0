#pragma once

#include <QColor>

class QPainter;
class TDeviceCell;

// What is drawn over a board cell, on top of its piece: a mark on a stone, a frame round the cell
// (a completed line, the computer's chosen cell), a hint's ring or a keyboard cursor. Each is drawn
// in whole device pixels, sized from the cell (TDeviceCell), so it is sharp at every zoom step and
// device pixel ratio.
namespace BoardOverlay {

// A small square on the middle of a stone: the last stone of a side.
void DrawMark(QPainter& canvas, const TDeviceCell& cell);
// A frame just inside the cell's outline.
void DrawOutline(QPainter& canvas, const TDeviceCell& cell, const QColor& colour);
// A dashed frame round the cell, for a cell chosen with the keyboard.
void DrawCursor(QPainter& canvas, const TDeviceCell& cell);
// A ring of the human's green where the human's piece would go: the cell a hint names.
void DrawHint(QPainter& canvas, const TDeviceCell& cell);

// The frame of the stones of a completed line, and of the computer's chosen cell.
inline const QColor cLineColour{0xFF, 0xD7, 0x00};
inline const QColor cChosenColour{0xFF, 0xFF, 0xFF};
inline const QColor cHintColour{0x00, 0xA0, 0x00};

}  // namespace BoardOverlay
