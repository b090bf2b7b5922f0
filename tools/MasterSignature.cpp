#include "tools/MasterSignature.h"

#include <sstream>
#include <vector>

#include "engine/master/MasterBoard.h"
#include "engine/master/MasterSearch.h"
#include "tools/FingerprintHash.h"

namespace {

// One game of the set: the board, the line, the opening's stones as 1-based "x,y" pairs in play
// order (black first), the node budget of every move and the most moves played after the
// opening (0: to the end).
struct TSignatureGame {
    std::int32_t boardSize;
    std::int32_t lineSize;
    const char* opening;
    std::int64_t nodes;
    std::int32_t moveLimit;
};

// Most games start from openings of the balanced books for 15x15 and 20x20, where neither side
// wins at once, so the games run long and go through real middle games; a few others cover
// a small board, a longer line and a board larger than the threads' limit.
const TSignatureGame cSignatureGames[] = {
    {15, 5, "8,8 6,6 8,6 7,9 8,11", 2000, 0},
    {15, 5, "8,8 10,10 8,6 11,9 9,11", 2000, 0},
    {15, 5, "8,8 10,7 11,5 8,7 8,6 9,8", 2000, 0},
    {15, 5, "8,8 7,8 5,6 9,9 8,9", 2000, 0},
    {15, 5, "8,8 6,9 5,8 9,9 11,11", 2000, 0},
    {15, 5, "8,8 6,8 9,9 8,6 7,9", 2000, 0},
    {20, 5, "11,11 12,10 12,9 11,12 9,14", 2000, 0},
    {20, 5, "11,11 12,12 11,13 11,14 14,12", 2000, 0},
    {20, 5, "11,11 10,13 9,9 13,13 13,9", 2000, 0},
    {7, 5, "4,4 3,3", 2000, 0},
    {12, 6, "6,6 7,7 5,7", 2000, 0},
    {30, 7, "15,15 16,16 14,16 16,14", 1000, 40},
};

std::vector<std::int32_t> OpeningCells(const TSignatureGame& game) {
    std::vector<std::int32_t> cells;
    std::istringstream text(game.opening);
    std::int32_t x = 0;
    std::int32_t y = 0;
    char comma = 0;
    while (text >> x >> comma >> y) cells.push_back((y - 1) * game.boardSize + x - 1);
    return cells;
}

}  // namespace

TMasterSignature ComputeMasterSignature() {
    TFingerprintHash hash;
    TMasterSignature signature;
    for (const TSignatureGame& game : cSignatureGames) {
        const std::int32_t size = game.boardSize;
        hash.Add(static_cast<std::uint64_t>(size) << 32 | static_cast<std::uint32_t>(game.lineSize));
        TMasterPosition position;
        position.boardSize = size;
        position.lineSize = game.lineSize;
        position.cells.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        TMasterBoard referee(size, game.lineSize);
        // Each side keeps its own engine through the game, as two players in a match would.
        TMasterSearch engines[2];
        TMasterLimits limits;
        limits.timeMs = 0;
        limits.nodes = game.nodes;
        limits.threads = 1;
        limits.memoryBytes = 2u << 20;
        std::int32_t side = 0;
        std::int32_t winner = -1;
        auto play = [&](std::int32_t cell) {
            position.cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(side + 1);
            if (referee.Place(cell, side)) winner = side;
            side = 1 - side;
        };
        for (std::int32_t cell : OpeningCells(game)) play(cell);
        std::int32_t moves = 0;
        while (winner < 0 && !referee.IsFull() && referee.OpenWindows() > 0 &&
               (game.moveLimit == 0 || moves < game.moveLimit)) {
            position.sideToMove = side + 1;
            const TMasterResult result = engines[side].Choose(position, limits);
            const std::int32_t cell = (result.y - 1) * size + result.x - 1;
            hash.Add(static_cast<std::uint64_t>(cell));
            play(cell);
            ++moves;
        }
        hash.Add(static_cast<std::uint64_t>(winner + 1));
        signature.moves += moves;
        ++signature.games;
        if (winner == 0)
            ++signature.firstWins;
        else if (winner == 1)
            ++signature.secondWins;
        else
            ++signature.ties;
    }
    signature.hash = hash.Value();
    return signature;
}
