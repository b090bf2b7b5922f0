#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/BoardCell.h"

// The text of the Gomoku AI protocol (the Gomocup brains' protocol) and of the records around it,
// read and written in one way by the brain, the window's brain client and the tools. Plain C++.

// The protocol's game: five or more in a row win.
constexpr std::int32_t cProtocolLineSize = 5;
// The longest line a brain or a manager has to take (bytes, without its line end); the protocol's
// longest lines, ABOUT's answer and the MESSAGE lines, are far shorter.
constexpr std::size_t cLongestProtocolLine = 64 * 1024;

// Numbers are read as scanf's %d would, but never overflow: a magnitude beyond a million is kept
// as a million (it is off every board, and longer than any time that matters).
constexpr std::int32_t cLargestReadNumber = 1000000;

// Reads a whole number at text[position], after any blanks (space, tab): an optional sign and at
// least one digit. position moves past what was read; false when no digit is there.
bool ScanNumber(std::string_view text, std::size_t& position, std::int32_t& value);

// The whole text is one number, with blanks allowed around it.
bool ParseNumber(std::string_view text, std::int32_t& value);

// The whole text is exactly count numbers separated by commas ("3,4" or "3,4,1"), blanks allowed
// around each.
bool ParseNumbers(std::string_view text, std::int32_t* values, int count);

// A protocol cell "X,Y": X the 0-based column, Y the 0-based row. Any numbers are taken, also those
// off the board; the caller checks them against its board.
struct TProtocolCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
bool ParseProtocolCell(std::string_view text, TProtocolCell& cell);

// The engine's 1-based cell and the protocol's 0-based one.
constexpr TBoardCell BoardCellOf(TProtocolCell cell) {
    return TBoardCell{cell.x + 1, cell.y + 1};
}
constexpr TProtocolCell ProtocolCellOf(TBoardCell cell) {
    return TProtocolCell{cell.x - 1, cell.y - 1};
}
// "X,Y" of an engine cell, as the protocol writes it.
std::string ProtocolCellText(TBoardCell cell);

// Text from outside (a file, a brain, a manager) as it is shown or repeated: at most `longest`
// bytes of it, then "..." when it was longer, with the bytes that could disturb the reader
// replaced by "?". Which bytes those are depends on where the text goes:
enum class TShownBytes {
    // Bytes below 0x20 only (a command-line tool's message that quotes a line of a record: the
    // line's other bytes are kept as they are).
    NoControls,
    // Everything but printable ASCII (an answer sent back to a protocol peer).
    PrintableAscii,
    // Everything but printable UTF-8: control characters, invalid UTF-8 and the invisible marks
    // that reorder or hide text (such as U+202E, which turns the rest of a line around). For text
    // on screen. The text is never cut inside a character.
    PrintableUtf8,
};
std::string ShownText(std::string_view text, std::size_t longest, TShownBytes kind);
