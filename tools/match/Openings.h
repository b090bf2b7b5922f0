#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/match/Referee.h"

// The openings games start from: a built-in list of a few dozen positions of 2 to 4 stones, black's
// first, all within two cells of the centre so that they fit every board from 5x5 up. Which game
// gets which opening follows a seed, and each opening is played twice in a row with the colours
// swapped, so that an opening that favours one colour favours neither brain.

// The built-in openings, as offsets from the centre cell.
const std::vector<std::vector<TProtocolCell>>& BuiltInOpenings();

// The stones of an opening on a board of boardSize: the offsets from the centre cell
// (boardSize / 2, boardSize / 2).
std::vector<TProtocolCell> PlaceOpening(const std::vector<TProtocolCell>& offsets, int boardSize);

// Reads a book of openings: one opening a line, its stones in play order (black's first) as
// 1-based "x,y" pairs separated by blanks, anything from '#' on a comment, blank lines passed
// over. The stones come back as protocol cells (0-based). Fails with a message naming the line
// when a pair is malformed, off a board of boardSize, on a taken cell, when an opening would end
// the game, or when the book holds no opening.
bool ReadOpeningBook(const std::string& text, int boardSize, std::vector<std::vector<TProtocolCell>>& openings,
                     std::string& error);

// Which built-in opening game number game (0-based) plays: games 2k and 2k + 1 play the same one.
// The openings are shuffled by the seed and dealt in turn; once all have been dealt, the next
// round deals them in a new order.
class TOpeningSchedule {
public:
    TOpeningSchedule(std::uint32_t seed, std::size_t openingCount);
    std::size_t OpeningOfGame(std::size_t game) const;

private:
    std::uint32_t seed;
    std::size_t count;
};
