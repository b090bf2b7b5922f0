#include <algorithm>

#include "engine/MorvelU.h"

// The outcome tests ask, for each side, how many windows are open for it and whether one of them
// is complete. Scanning the board for that costs as much as a window sweep, six times a turn
// (IsGameOver, HasWon twice, IsTie); a stone, though, changes only the windows through its cell,
// at most lineSize along each of the four directions. So once the tallies are counted, every
// stone brings them up to date: a window that held no stone of the side placing it was open for
// the other side and is closed now, and a window that held lineSize - 1 of its stones is complete.
// Stones are never taken back (undo builds a new game), so the tallies only ever move one way.

const tmorvelGame::TWindowTally& tmorvelGame::Tally(bool humanSide) {
    if (!talliesKept) {
        for (const bool side : {true, false}) {
            TWindowTally& tally = tallies[side ? cHuman : cComputer];
            tally.open = CountWindows(side, false, tally.complete);
        }
        talliesKept = true;
    }
    return tallies[humanSide ? cHuman : cComputer];
}

void tmorvelGame::CountStoneIntoTallies(std::int32_t x, std::int32_t y, std::int32_t code) {
    // A code of neither side counts for no window, as the scans have it.
    if (code != cHuman && code != cComputer) return;
    const std::int32_t other = code == cHuman ? cComputer : cHuman;
    constexpr std::int32_t cDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    // How far a line may run from (x, y) by steps of d before it leaves the board; far enough for
    // any window when d is 0.
    const auto roomFor = [this](std::int32_t at, std::int32_t d) {
        return d > 0 ? boardSize - at : d < 0 ? at - 1 : cMaxBoardSize;
    };
    for (const auto& direction : cDirections) {
        const std::int32_t dx = direction[0];
        const std::int32_t dy = direction[1];
        // The windows through (x, y) lie within the cells from step -back to step ahead of it.
        const std::int32_t back = std::min({lineSize - 1, roomFor(x, -dx), roomFor(y, -dy)});
        const std::int32_t ahead = std::min({lineSize - 1, roomFor(x, dx), roomFor(y, dy)});
        if (back + ahead + 1 < lineSize) continue;
        const auto ownAt = [&](std::int32_t step) { return std::int32_t{board[x + dx * step][y + dy * step] == code}; };
        // The stones of code in the window that starts at step first, before this one is placed.
        std::int32_t first = -back;
        std::int32_t own = 0;
        for (std::int32_t step = first; step < first + lineSize; ++step) own += ownAt(step);
        for (;;) {
            if (own == 0) --tallies[other].open;
            if (own == lineSize - 1) tallies[code].complete = true;
            if (first + lineSize - 1 == ahead) break;
            own += ownAt(first + lineSize) - ownAt(first);
            ++first;
        }
    }
}
