#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/BoardCell.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"

// A uniformly chosen empty cell of the playing board; false when there is none.
template <class Game>
bool RandomEmptyCell(const Game& game, std::int32_t boardSize, std::mt19937& random, std::int32_t& x, std::int32_t& y) {
    std::vector<std::int32_t> empty;
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column)
            if (game.GetCell(column, row) == 0) empty.push_back(row * 1000 + column);
    if (empty.empty()) return false;
    const std::int32_t pick = empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
    x = pick % 1000;
    y = pick / 1000;
    return true;
}

// Scatters stones of both sides over about fill (0..1) of the cells, in a random order of placement.
template <class Game>
void ScatterStones(Game& game, std::int32_t boardSize, double fill, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<std::int32_t> side(cHuman, cComputer);
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column)
            if (chance(random) < fill) game.PlaceStone(column, row, side(random));
}

// Every cell of the playing board, in a random order.
inline std::vector<TBoardCell> ShuffledCells(std::int32_t boardSize, std::mt19937& random) {
    std::vector<TBoardCell> cells;
    for (std::int32_t x = 1; x <= boardSize; ++x)
        for (std::int32_t y = 1; y <= boardSize; ++y) cells.push_back({x, y});
    std::shuffle(cells.begin(), cells.end(), random);
    return cells;
}
