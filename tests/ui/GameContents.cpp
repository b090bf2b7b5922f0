#include "GameContents.h"

#include "engine/MorvelU.h"

std::vector<std::array<std::int32_t, 4>> TurnsOf(const tmorvelGame& game) {
    std::vector<std::array<std::int32_t, 4>> turns;
    for (std::size_t i = 0; i < game.Turns().Count(); ++i) {
        const TTurn turn = game.Turns().Item(i);
        turns.push_back({turn.px, turn.py, turn.sx, turn.sy});
    }
    return turns;
}

std::vector<std::int32_t> BoardOf(const tmorvelGame& game) {
    std::vector<std::int32_t> cells;
    for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y) {
        for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x) cells.push_back(game.GetCell(x, y));
    }
    return cells;
}

int CellsHolding(const tmorvelGame& game, std::int32_t code) {
    int count = 0;
    for (const std::int32_t cell : BoardOf(game)) count += cell == code ? 1 : 0;
    return count;
}

int StonesOn(const tmorvelGame& game) {
    return game.GetBoardSize() * game.GetBoardSize() - CellsHolding(game, 0);
}
