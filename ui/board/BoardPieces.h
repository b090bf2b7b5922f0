#pragma once

#include <QColor>
#include <cstdint>

class QPainter;
class TDeviceCell;

// The pieces drawn to any size: a disc inside a grey ring on black, green for the human and red for
// the computer, the shapes of the 16 x 16 piece images scaled to the cell. With distinct pieces the
// sides differ in shape and lightness as well as hue: a light disc for the human, a dark square for
// the computer, told apart by players who do not see red and green.
namespace BoardPieces {

void Draw(QPainter& canvas, const TDeviceCell& cell, std::int32_t code, bool distinct);
// The colour of a side's disc (or square), for what stands for its stones elsewhere.
QColor SideColour(std::int32_t code, bool distinct);

}  // namespace BoardPieces
