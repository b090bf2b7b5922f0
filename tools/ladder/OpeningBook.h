#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/BoardCell.h"

// A book of openings for engine matches, one opening a line: its stones in play order as 1-based
// "x,y" cells (column, row) separated by spaces, black's first, then alternately; "#" begins a
// comment, which may follow the stones (" # eval -18") or fill the line. Empty lines are passed
// over. Such books hold openings in which neither side stands clearly better, so that a match
// played from them, each opening once with each colour, measures strength rather than colour.
using TOpening = std::vector<TBoardCell>;

// The openings of the book read from input, in order. Throws std::runtime_error naming the line
// when a line holds anything but cells, a cell lies off a board of boardSize, or a cell repeats.
std::vector<TOpening> ReadOpeningBook(std::istream& input, int boardSize);
// The same from a file; a file that cannot be opened throws std::runtime_error too.
std::vector<TOpening> ReadOpeningBookFile(const std::string& path, int boardSize);
