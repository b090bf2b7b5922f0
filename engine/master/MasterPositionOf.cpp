/*
 * Copies a game's board, row by row, into the flat position that the Master search takes as input.
 */
#include "engine/master/MasterPositionOf.h"

#include "engine/MorvelU.h"

TMasterPosition MasterPositionOf(const tmorvelGame& game, std::int32_t sideToMove) {
    TMasterPosition position;
    position.boardSize = game.GetBoardSize();
    position.lineSize = game.GetLineSize();
    position.sideToMove = sideToMove;
    const std::int32_t size = position.boardSize;
    position.cells.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // The game counts cells from 1, the array from 0: on a board of 15, x = 3, y = 2 goes to index
    // 17.
    for (std::int32_t y = 1; y <= size; ++y)
        for (std::int32_t x = 1; x <= size; ++x)
            position.cells[static_cast<std::size_t>((y - 1) * size + x - 1)] =
                static_cast<std::uint8_t>(game.GetCell(x, y));
    return position;
}
