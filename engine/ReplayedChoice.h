#pragma once

#include <memory>

#include "engine/BoardCell.h"

class tmorvelGame;

// The move choice that led to the position on a game's board: the one that found the computer's
// last reply, made again on a separate game of the same sizes and strategy that holds the stones
// played before that reply. The move choice depends only on the board and the strategy, so the
// separate game's weights are those the game had right after the reply was chosen, bit for bit,
// and chosen is the cell it chose (the reply itself, when Morvel's own choice played it).
//
// Null, with no cell, when no turn of the game has a reply yet, or when the game's line is longer
// than its board (a loaded game tied from the start). The game itself is only read.
std::unique_ptr<tmorvelGame> ReplayLastMoveChoice(const tmorvelGame& game, TBoardCell& chosen);
