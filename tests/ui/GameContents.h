#pragma once

#include <array>
#include <cstdint>
#include <vector>

class tmorvelGame;

// What a game holds, in plain values a test can compare.

// The turns played, each as px, py, sx, sy.
std::vector<std::array<std::int32_t, 4>> TurnsOf(const tmorvelGame& game);
// The board's cells row by row, top row first.
std::vector<std::int32_t> BoardOf(const tmorvelGame& game);
// How many cells of the board hold code (0 counts the empty cells), and how many hold a stone.
int CellsHolding(const tmorvelGame& game, std::int32_t code);
int StonesOn(const tmorvelGame& game);
