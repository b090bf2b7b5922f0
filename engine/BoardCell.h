#pragma once

#include <cstdint>

// A cell of the board as the engine numbers it: (x, y) = (column, row), both 1-based. Column and
// row 0 are never a playing cell, so the default (0, 0) is the one "no cell" value everywhere.
struct TBoardCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    static constexpr TBoardCell None() { return TBoardCell{}; }
    constexpr bool IsCell() const { return x > 0 && y > 0; }
    constexpr bool operator==(const TBoardCell& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const TBoardCell& other) const { return !(*this == other); }
};

// A stone on a cell: the cell's column and row as TBoardCell numbers them, and the player code
// (cHuman or cComputer) of whose stone it is.
struct TBoardStone {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t code = 0;
};
