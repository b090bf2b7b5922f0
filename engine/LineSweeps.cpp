#include "engine/MorvelU.h"
#include "engine/WeightMerge.h"

// ScanLines, read literally, steps every cell of every window: windows x lineSize cell reads per
// scan. The sweeps below visit each line once instead, keeping the number of own and opponent
// stones of the current window as it slides (a cell enters, the cell lineSize back leaves), so a
// scan costs in proportion to the number of windows.
//
// The weights must still come out as if every window, in ScanLines' order, had merged its value
// into each of its cells. The merge is order dependent only per cell, and every cell lies on one
// line per pass, so within a pass the lines may be interleaved freely; what must hold is that along
// each line a cell meets the windows in the order of their anchor rows (for rows: anchor columns).
// The board and the weights are stored column by column, so the rows, diagonals and
// anti-diagonals are swept column by column with all lines of the pass side by side (contiguous
// inner loops), and the columns one at a time.
//
// Blocked ends: an end cell off the board is blocked; one on the board (or on the border ring,
// which holds 0) is blocked when it holds the opponent's stone.

namespace {
constexpr std::int32_t cLineSlots = 2 * cMaxBoardSize + 2;

struct WindowCounts {
    std::int32_t own[cLineSlots];
    std::int32_t opponent[cLineSlots];
};

// Adds (sign 1) or removes (sign -1) the cells column[first..last] to the counts of the lines
// slot + first .. slot + last.
inline void CountCells(WindowCounts& counts, const std::int32_t* column, std::int32_t first, std::int32_t last,
                       std::int32_t slot, std::int32_t own, std::int32_t opponent, std::int32_t sign) {
    std::int32_t* __restrict ownCount = counts.own + slot;
    std::int32_t* __restrict opponentCount = counts.opponent + slot;
    for (std::int32_t y = first; y <= last; ++y) {
        ownCount[y] += sign * (column[y] == own);
        opponentCount[y] += sign * (column[y] == opponent);
    }
}

// Open windows and complete windows among the lines slot + first .. slot + last.
inline std::int32_t CountOpen(const WindowCounts& counts, std::int32_t first, std::int32_t last, std::int32_t slot,
                              std::int32_t lineSize, bool& complete) {
    std::int32_t open = 0;
    bool anyComplete = false;
    for (std::int32_t i = first + slot; i <= last + slot; ++i) {
        open += counts.opponent[i] == 0;
        anyComplete |= counts.own[i] == lineSize;
    }
    complete |= anyComplete;
    return open;
}

inline std::int32_t WindowCount(const WindowCounts& counts, std::int32_t index) {
    return counts.opponent[index] > 0 ? -1 : counts.own[index];
}
}  // namespace

std::int32_t tmorvelGame::ScanLines(bool humanSide, bool weighing) {
    std::int32_t own = 0;
    std::int32_t opponent = 0;
    GetSides(humanSide, own, opponent);
    bool complete = false;
    std::int32_t open = SweepRows(own, opponent, weighing, complete);
    open += SweepColumns(own, opponent, weighing, complete);
    open += SweepDiagonals(own, opponent, weighing, complete);
    open += SweepAntiDiagonals(own, opponent, weighing, complete);
    if (complete) winner = own;
    return open;
}

// Rows: line y is slot y. After column x has entered, the windows anchored at column x - lineSize + 1
// are whole; sweeping x upwards hands each cell its row's windows in anchor order.
std::int32_t tmorvelGame::SweepRows(std::int32_t own, std::int32_t opponent, bool weighing, bool& complete) {
    const std::int32_t n = boardSize;
    WindowCounts counts{};
    double values[cMaxBoardSize + 1];
    std::int32_t open = 0;
    for (std::int32_t x = 1; x <= n; ++x) {
        CountCells(counts, board[x], 1, n, 0, own, opponent, 1);
        if (x > lineSize) CountCells(counts, board[x - lineSize], 1, n, 0, own, opponent, -1);
        if (x < lineSize) continue;
        open += CountOpen(counts, 1, n, 0, lineSize, complete);
        if (!weighing) continue;
        const std::int32_t anchor = x - lineSize + 1;
        const bool offBoard = anchor == 1 || x == n;
        const std::int32_t* before = board[anchor - 1];
        const std::int32_t* after = board[x + 1];
        for (std::int32_t y = 1; y <= n; ++y) {
            const bool blocked = offBoard || before[y] == opponent || after[y] == opponent;
            values[y] = lineValues[own][WindowCount(counts, y) + 1] - (blocked ? 1 : 0);
        }
        for (std::int32_t step = 0; step < lineSize; ++step) MergeEach(&weights[anchor + step][1], &values[1], n);
    }
    return open;
}

// Columns: one at a time, sliding down the column; each cell meets its windows in anchor order.
std::int32_t tmorvelGame::SweepColumns(std::int32_t own, std::int32_t opponent, bool weighing, bool& complete) {
    const std::int32_t n = boardSize;
    double values[cMaxBoardSize + 1];
    std::int32_t open = 0;
    bool anyComplete = false;
    for (std::int32_t x = 1; x <= n; ++x) {
        const std::int32_t* column = board[x];
        std::int32_t ownCount = 0;
        std::int32_t opponentCount = 0;
        for (std::int32_t y = 1; y <= n; ++y) {
            ownCount += column[y] == own;
            opponentCount += column[y] == opponent;
            if (y > lineSize) {
                ownCount -= column[y - lineSize] == own;
                opponentCount -= column[y - lineSize] == opponent;
            }
            if (y < lineSize) continue;
            open += opponentCount == 0;
            anyComplete |= ownCount == lineSize;
            if (weighing) {
                const std::int32_t anchor = y - lineSize + 1;
                const bool blocked =
                    anchor == 1 || y == n || column[anchor - 1] == opponent || column[y + 1] == opponent;
                values[anchor] = lineValues[own][(opponentCount > 0 ? -1 : ownCount) + 1] - (blocked ? 1 : 0);
            }
        }
        if (!weighing) continue;
        for (std::int32_t anchor = 1; anchor <= n - lineSize + 1; ++anchor)
            MergeAll(&weights[x][anchor], values[anchor], lineSize);
    }
    complete |= anyComplete;
    return open;
}

// Diagonals: cell (x, y) lies on the line of slot y - x + n. After column x has entered, the
// windows anchored at column a = x - lineSize + 1 and rows 1..m are whole; sweeping x upwards hands
// each cell its diagonal's windows in anchor order.
std::int32_t tmorvelGame::SweepDiagonals(std::int32_t own, std::int32_t opponent, bool weighing, bool& complete) {
    const std::int32_t n = boardSize;
    const std::int32_t positions = n - lineSize + 1;
    WindowCounts counts{};
    double values[cMaxBoardSize + 1];
    std::int32_t open = 0;
    for (std::int32_t x = 1; x <= n; ++x) {
        CountCells(counts, board[x], 1, n, n - x, own, opponent, 1);
        if (x > lineSize) CountCells(counts, board[x - lineSize], 1, n, n - x + lineSize, own, opponent, -1);
        if (x < lineSize) continue;
        const std::int32_t anchor = x - lineSize + 1;
        const std::int32_t slot = n - anchor;
        open += CountOpen(counts, 1, positions, slot, lineSize, complete);
        if (!weighing) continue;
        const bool offColumn = anchor == 1 || x == n;
        const std::int32_t* before = board[anchor - 1];
        const std::int32_t* after = board[x + 1];
        for (std::int32_t y = 1; y <= positions; ++y) {
            const bool blocked = offColumn || y == 1 || y == positions || before[y - 1] == opponent ||
                                 after[y + lineSize] == opponent;
            values[y] = lineValues[own][WindowCount(counts, y + slot) + 1] - (blocked ? 1 : 0);
        }
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeEach(&weights[anchor + step][1 + step], &values[1], positions);
    }
    return open;
}

// Anti-diagonals: cell (x, y) lies on the line of slot x + y. A window anchored at (a, y) covers
// (a - step, y + step). Sweeping x downwards, after column x has entered, the windows anchored at
// column a = x + lineSize - 1 are whole; along an anti-diagonal a falling anchor column is a rising
// anchor row, so each cell meets its windows in anchor order.
std::int32_t tmorvelGame::SweepAntiDiagonals(std::int32_t own, std::int32_t opponent, bool weighing,
                                             bool& complete) {
    const std::int32_t n = boardSize;
    const std::int32_t positions = n - lineSize + 1;
    WindowCounts counts{};
    double values[cMaxBoardSize + 1];
    std::int32_t open = 0;
    for (std::int32_t x = n; x >= 1; --x) {
        CountCells(counts, board[x], 1, n, x, own, opponent, 1);
        if (x + lineSize <= n) CountCells(counts, board[x + lineSize], 1, n, x + lineSize, own, opponent, -1);
        const std::int32_t anchor = x + lineSize - 1;
        if (anchor > n) continue;
        open += CountOpen(counts, 1, positions, anchor, lineSize, complete);
        if (!weighing) continue;
        const bool offColumn = anchor == n || x == 1;
        const std::int32_t* before = board[anchor + 1];
        const std::int32_t* after = board[x - 1];
        for (std::int32_t y = 1; y <= positions; ++y) {
            const bool blocked = offColumn || y == 1 || y == positions || before[y - 1] == opponent ||
                                 after[y + lineSize] == opponent;
            values[y] = lineValues[own][WindowCount(counts, y + anchor) + 1] - (blocked ? 1 : 0);
        }
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeEach(&weights[anchor - step][1 + step], &values[1], positions);
    }
    return open;
}
