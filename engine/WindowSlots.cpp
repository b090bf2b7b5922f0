#include "engine/MorvelU.h"
#include "engine/WindowSlot.h"

// The weighing scans look up each window's value by its slot, which hangs only on the window's own
// stones and its two end cells. A stone changes the slots of the windows through its cell and of
// the two windows of each line that end just before it or start just after it, at most
// lineSize + 2 along each of the four directions; so once a scan has written a side's slots, every
// stone brings them up to date, and a weighing scan no longer reads the board. Stones are never
// taken back (undo builds a new game).

namespace {
// The steps of the windows of each pass, as the sweeps number the passes.
constexpr std::int32_t cPassSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
}  // namespace

void tmorvelGame::CountStoneIntoSlots(std::int32_t x, std::int32_t y) {
    // A code of neither side changes no window, as the scans have it.
    if (board[x][y] != cHuman && board[x][y] != cComputer) return;
    // The defensive choice weighs the human's windows only: the computer's slots are let go rather
    // than kept for nothing, and a scan that reads the board writes them again if they are wanted.
    if (strategy != stgofensiveDefensive) slotsKept[1] = false;
    for (std::int32_t pass = 0; pass < 4; ++pass) {
        const std::int32_t dx = cPassSteps[pass][0];
        const std::int32_t dy = cPassSteps[pass][1];
        // codes[lineSize + 1 + step]: the cell at the step from (x, y) along the pass's lines, for
        // the steps -lineSize - 1 .. lineSize + 1; -1 off the board.
        std::int32_t codes[2 * cMaxBoardSize + 3];
        for (std::int32_t step = -lineSize - 1; step <= lineSize + 1; ++step) {
            const std::int32_t cx = x + dx * step;
            const std::int32_t cy = y + dy * step;
            const bool onBoard = cx >= 1 && cx <= boardSize && cy >= 1 && cy <= boardSize;
            codes[lineSize + 1 + step] = onBoard ? board[cx][cy] : -1;
        }
        for (std::int32_t side = 0; side < 2; ++side)
            if (slotsKept[side]) RecountSlotsThrough(x, y, side, pass, codes + lineSize + 1);
    }
}

// The windows anchored at steps first = -lineSize .. 1 from (x, y), those lying on the board,
// counted as they slide: the own and the opponent's stones of cells first .. first + lineSize - 1,
// codeAt[step] being the cell at the step.
void tmorvelGame::RecountSlotsThrough(std::int32_t x, std::int32_t y, std::int32_t side, std::int32_t pass,
                                      const std::int32_t* codeAt) {
    const std::int32_t dx = cPassSteps[pass][0];
    const std::int32_t dy = cPassSteps[pass][1];
    std::int32_t own = 0;
    std::int32_t opponent = 0;
    GetSides(side == 0, own, opponent);
    const auto blocks = [opponent](std::int32_t code) { return code < 0 || code == opponent; };
    std::int32_t ownStones = 0;
    std::int32_t opponentStones = 0;
    std::int32_t offBoard = 0;
    const auto count = [&](std::int32_t code, std::int32_t sign) {
        ownStones += sign * (code == own);
        opponentStones += sign * (code == opponent);
        offBoard += sign * (code < 0);
    };
    for (std::int32_t step = -lineSize; step < 0; ++step) count(codeAt[step], 1);
    for (std::int32_t first = -lineSize; first <= 1; ++first) {
        if (first > -lineSize) {
            count(codeAt[first - 1], -1);
            count(codeAt[first + lineSize - 1], 1);
        }
        if (offBoard != 0) continue;
        const bool blocked = blocks(codeAt[first - 1]) || blocks(codeAt[first + lineSize]);
        windowSlots[side][pass][x + dx * first][y + dy * first] =
            static_cast<std::uint8_t>(WindowSlot(ownStones, opponentStones != 0, blocked));
    }
}
