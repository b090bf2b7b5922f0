#pragma once

#include <cstdint>
#include <vector>

#include "engine/BoardCell.h"

class tmorvelGame;

// Every cell of every completed line on the board: each run of at least lineSize stones of one side
// in a row, a column or either diagonal, found by walking the board in the four directions. A run
// longer than lineSize is taken whole. Cells are listed once each, in row order.
std::vector<TBoardCell> CompletedLineCells(const tmorvelGame& game);
