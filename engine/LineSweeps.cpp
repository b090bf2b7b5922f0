#include <cstring>

#include "engine/MorvelU.h"
#include "engine/VectorLanes.h"
#include "engine/WeightMerge.h"

// ScanLinesLiterally (engine/LiteralRules.cpp) steps every cell of every window: windows x
// lineSize cell reads per scan. The sweeps below visit each line once instead and keep the stones
// of the current window as it slides (a cell enters, the cell lineSize back leaves), so a scan
// costs in proportion to the number of windows. The cells are first rewritten for the side being
// scanned (1 for an own stone, cOpponentStone for an opponent's), so one sum per window holds both
// counts: the window is open while the sum is below cOpponentStone and complete when it equals
// lineSize.
//
// The weights must still come out as if every window, in ScanLinesLiterally's order, had merged
// its value into each of its cells. The merge is order dependent only per cell, and every cell
// lies on one line per pass, so within a pass the lines may be interleaved freely; what must hold
// is that along each line a cell meets the windows in the order of their anchor rows (for rows:
// anchor columns). The board and the weights are stored column by column, so the rows, diagonals
// and anti-diagonals are swept column by column with all lines of the pass side by side
// (contiguous inner loops over the rows, one function for the three), and the columns one at a
// time.
//
// Blocked ends: an end cell off the board is blocked; one on the board (or on the border ring,
// which holds 0) is blocked when it holds the opponent's stone.

namespace {
constexpr std::int32_t cLineSlots = 2 * cMaxBoardSize + 2;
// An opponent's stone in sideCells; see FillSideCells.
constexpr std::int32_t cOpponentStone = 1 << 16;

// What one scan reads and writes.
struct TSweep {
    const std::int32_t (*board)[cMaxBoardSize + 2];
    std::int32_t (*sideCells)[cMaxBoardSize + 2];
    double (*weights)[cMaxBoardSize + 1];
    std::int32_t n;
    std::int32_t lineSize;
    std::int32_t own;
    std::int32_t opponent;
    const double* windowValues;  // the side's window values by slot; null for a counting scan
    bool counting;               // whether the open and complete windows are wanted
};

// sideCells: the board as one scan sees it, the ring included: 1 for an own stone, cOpponentStone
// for an opponent's, 0 for an empty cell, so that one sum over a window counts both sides.
template <class Lanes>
[[gnu::always_inline]] inline void FillSideCells(const TSweep& sweep) {
    using Ints = typename Lanes::Ints;
    const std::int32_t cells = sweep.n + 2;
    for (std::int32_t x = 0; x < cells; ++x) {
        const std::int32_t* column = sweep.board[x];
        std::int32_t* side = sweep.sideCells[x];
        std::int32_t y = 0;
        for (; y + Lanes::cInts <= cells; y += Lanes::cInts) {
            Ints code;
            std::memcpy(&code, column + y, sizeof code);
            const Ints packed = ((Ints)(code == sweep.own) & 1) | ((Ints)(code == sweep.opponent) & cOpponentStone);
            std::memcpy(side + y, &packed, sizeof packed);
        }
        for (; y < cells; ++y) side[y] = column[y] == sweep.own ? 1 : column[y] == sweep.opponent ? cOpponentStone : 0;
    }
}

// sums[i] += sign * cells[i] for i < count, sign 1 for a column entering the lines, -1 for one
// leaving them.
template <class Lanes, std::int32_t sign>
[[gnu::always_inline]] inline void ShiftCells(std::int32_t* sums, const std::int32_t* cells, std::int32_t count) {
    static_assert(sign == 1 || sign == -1, "a column enters or leaves");
    using Ints = typename Lanes::Ints;
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        Ints sum;
        Ints cell;
        std::memcpy(&sum, sums + i, sizeof sum);
        std::memcpy(&cell, cells + i, sizeof cell);
        if constexpr (sign > 0)
            sum += cell;
        else
            sum -= cell;
        std::memcpy(sums + i, &sum, sizeof sum);
    }
    for (; i < count; ++i) sums[i] += sign * cells[i];
}

// The open windows among sums[0..count - 1]; complete is set when one of them holds only own stones.
template <class Lanes>
[[gnu::always_inline]] inline std::int32_t CountOpen(const std::int32_t* sums, std::int32_t count,
                                                     std::int32_t lineSize, bool& complete) {
    using Ints = typename Lanes::Ints;
    Ints openLanes = {};
    Ints completeLanes = {};
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        Ints sum;
        std::memcpy(&sum, sums + i, sizeof sum);
        openLanes -= (Ints)(sum < cOpponentStone);
        completeLanes |= (Ints)(sum == lineSize);
    }
    std::int32_t open = 0;
    bool anyComplete = false;
    for (std::int32_t lane = 0; lane < Lanes::cInts; ++lane) {
        open += openLanes[lane];
        anyComplete |= completeLanes[lane] != 0;
    }
    for (; i < count; ++i) {
        open += sums[i] < cOpponentStone;
        anyComplete |= sums[i] == lineSize;
    }
    complete |= anyComplete;
    return open;
}

// A window's value for its sum, as a double: the side's table entry for its count (-1 when it holds
// an opponent stone), one less when an end is blocked. The table holds the free-ended values first,
// then the blocked ones, each indexed by count + 1.
constexpr std::int32_t cValueSlots = cMaxBoardSize + 2;

inline std::int32_t ValueSlot(std::int32_t sum, bool blocked) {
    return (sum < cOpponentStone ? sum + 1 : 0) + (blocked ? cValueSlots : 0);
}

// values[i] for the windows whose sums are sums[i] and whose end cells are before[i] and after[i]
// (off the board altogether when offBoard). Branch-free, so that a board of scattered stones
// costs no more than an empty one.
template <class Lanes>
[[gnu::always_inline]] inline void ValuesOfWindows(double* values, const std::int32_t* sums, const std::int32_t* before,
                                                   const std::int32_t* after, std::int32_t count, bool offBoard,
                                                   const double* windowValues) {
    using Ints = typename Lanes::Ints;
    std::int32_t slots[cValueSlots];
    const Ints offLanes = Ints{} - (offBoard ? 1 : 0);
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        Ints sum;
        Ints first;
        Ints last;
        std::memcpy(&sum, sums + i, sizeof sum);
        std::memcpy(&first, before + i, sizeof first);
        std::memcpy(&last, after + i, sizeof last);
        const Ints blocked = offLanes | (Ints)(first == cOpponentStone) | (Ints)(last == cOpponentStone);
        const Ints slot = ((Ints)(sum < cOpponentStone) & (sum + 1)) + (blocked & cValueSlots);
        std::memcpy(slots + i, &slot, sizeof slot);
    }
    for (; i < count; ++i)
        slots[i] = ValueSlot(sums[i], offBoard | (before[i] == cOpponentStone) | (after[i] == cOpponentStone));
    for (i = 0; i < count; ++i) values[i] = windowValues[slots[i]];
}

// Where the sums of a pass keep the line through column x: cell (x, y) lies on the line whose sum
// is sums[LineBase(x) + y].
template <std::int32_t dx, std::int32_t dy>
[[gnu::always_inline]] inline std::int32_t LineBase(std::int32_t n, std::int32_t x) {
    return dy == 0 ? 0 : dx > 0 ? n - x : x;
}

// Rows (dx 1, dy 0), diagonals (1, 1) and anti-diagonals (-1, 1), all lines of the pass side by
// side: a window anchored at (a, y) covers (a + dx * step, y + dy * step). The columns enter one
// at a time in the direction of dx, each adding its cells to the sums of their lines (see
// LineBase). Once column x has entered (and the column lineSize back has left), the windows
// anchored at column x - dx * (lineSize - 1) are whole, their sums side by side by anchor row.
// Along each line the anchors so come in the order of the literal visit: rising columns along a
// row, rising rows along a diagonal, and along an anti-diagonal a falling anchor column is a rising
// anchor row.
template <class Lanes, std::int32_t dx, std::int32_t dy>
[[gnu::always_inline]] inline std::int32_t SweepAcrossColumns(const TSweep& sweep, bool& complete) {
    const std::int32_t n = sweep.n;
    const std::int32_t lineSize = sweep.lineSize;
    const std::int32_t anchorRows = dy == 0 ? n : n - lineSize + 1;
    std::int32_t sums[cLineSlots] = {};
    // values[i]: the window anchored at row i + 1. Aligned to the widest lanes, as the merges load
    // it once for every step of the windows: misaligned, those loads cost a fifth of the merges.
    alignas(lanes::TAvx2::cBytes) double values[cMaxBoardSize];
    std::int32_t open = 0;
    for (std::int32_t entered = 1; entered <= n; ++entered) {
        const std::int32_t x = dx > 0 ? entered : n + 1 - entered;
        ShiftCells<Lanes, 1>(sums + LineBase<dx, dy>(n, x) + 1, sweep.sideCells[x] + 1, n);
        if (entered < lineSize) continue;
        if (entered > lineSize) {
            const std::int32_t leaving = x - dx * lineSize;
            ShiftCells<Lanes, -1>(sums + LineBase<dx, dy>(n, leaving) + 1, sweep.sideCells[leaving] + 1, n);
        }
        const std::int32_t anchor = x - dx * (lineSize - 1);
        // windowSums[y]: the window anchored at (anchor, y)
        const std::int32_t* windowSums = sums + LineBase<dx, dy>(n, anchor);
        if (sweep.counting) open += CountOpen<Lanes>(windowSums + 1, anchorRows, lineSize, complete);
        if (!sweep.windowValues) continue;
        // End cells (anchor - dx, y - dy) and (x + dx, y + dy * lineSize). A column of end cells off
        // the board blocks every window; on the diagonals the first and the last anchor row also
        // have an end off the board, in the ring row above or below.
        const std::int32_t before = anchor - dx;
        const std::int32_t after = x + dx;
        const bool offBoard = before < 1 || before > n || after < 1 || after > n;
        ValuesOfWindows<Lanes>(values, windowSums + 1, sweep.sideCells[before] + 1 - dy,
                               sweep.sideCells[after] + 1 + dy * lineSize, anchorRows, offBoard, sweep.windowValues);
        if (dy != 0) {
            values[0] = sweep.windowValues[ValueSlot(windowSums[1], true)];
            values[anchorRows - 1] = sweep.windowValues[ValueSlot(windowSums[anchorRows], true)];
        }
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeRun<Lanes>(&sweep.weights[anchor + dx * step][1 + dy * step], values, anchorRows);
    }
    return open;
}

// window[a] = through[a + lineSize - 1] - through[a - 1] for the anchors a = 1..count: the sums of
// the windows of a column from the running sums of its cells.
template <class Lanes>
[[gnu::always_inline]] inline void WindowSums(std::int32_t* window, const std::int32_t* through, std::int32_t lineSize,
                                              std::int32_t count) {
    using Ints = typename Lanes::Ints;
    std::int32_t a = 1;
    for (; a + Lanes::cInts <= count + 1; a += Lanes::cInts) {
        Ints last;
        Ints before;
        std::memcpy(&last, through + a + lineSize - 1, sizeof last);
        std::memcpy(&before, through + a - 1, sizeof before);
        const Ints sum = last - before;
        std::memcpy(window + a, &sum, sizeof sum);
    }
    for (; a <= count; ++a) window[a] = through[a + lineSize - 1] - through[a - 1];
}

// Columns: one at a time. The running sums of a column's cells give the sums of all its windows
// side by side by anchor row, as the other passes have them. The merges run over all anchors of the
// column at once, one step of the window at a time, from the last step down, so each cell meets
// its windows in anchor order.
template <class Lanes>
[[gnu::always_inline]] inline std::int32_t SweepColumns(const TSweep& sweep, bool& complete) {
    const std::int32_t n = sweep.n;
    const std::int32_t lineSize = sweep.lineSize;
    const std::int32_t positions = n - lineSize + 1;
    std::int32_t through[cMaxBoardSize + 2];  // through[y]: the sum of the column's cells 1..y
    std::int32_t windowSums[cMaxBoardSize + 2];
    alignas(lanes::TAvx2::cBytes) double values[cMaxBoardSize];  // values[i]: the window anchored at row i + 1
    std::int32_t open = 0;
    through[0] = 0;
    for (std::int32_t x = 1; x <= n; ++x) {
        const std::int32_t* column = sweep.sideCells[x];
        for (std::int32_t y = 1; y <= n; ++y) through[y] = through[y - 1] + column[y];
        WindowSums<Lanes>(windowSums, through, lineSize, positions);
        if (sweep.counting) open += CountOpen<Lanes>(windowSums + 1, positions, lineSize, complete);
        if (!sweep.windowValues) continue;
        // End cells (x, a - 1) and (x, a + lineSize); the first and the last anchor row have one off
        // the board, in the ring.
        ValuesOfWindows<Lanes>(values, windowSums + 1, column, column + lineSize + 1, positions, false,
                               sweep.windowValues);
        values[0] = sweep.windowValues[ValueSlot(windowSums[1], true)];
        values[positions - 1] = sweep.windowValues[ValueSlot(windowSums[positions], true)];
        // Cell y meets the window anchored at y - step; with step falling the anchors rise.
        for (std::int32_t step = lineSize - 1; step >= 0; --step)
            MergeRun<Lanes>(&sweep.weights[x][1 + step], values, positions);
    }
    return open;
}

// One whole scan, the four passes in the order of the literal visit: rows, columns, diagonals,
// anti-diagonals.
template <class Lanes>
[[gnu::always_inline]] inline std::int32_t SweepAllLines(const TSweep& sweep, bool& complete) {
    FillSideCells<Lanes>(sweep);
    complete = false;
    std::int32_t open = SweepAcrossColumns<Lanes, 1, 0>(sweep, complete);
    open += SweepColumns<Lanes>(sweep, complete);
    open += SweepAcrossColumns<Lanes, 1, 1>(sweep, complete);
    open += SweepAcrossColumns<Lanes, -1, 1>(sweep, complete);
    return open;
}

std::int32_t SweepAllLinesOnBaseline(const TSweep& sweep, bool& complete) {
    return SweepAllLines<lanes::TBaseline>(sweep, complete);
}

[[gnu::target("avx2")]] std::int32_t SweepAllLinesOnAvx2(const TSweep& sweep, bool& complete) {
    return SweepAllLines<lanes::TAvx2>(sweep, complete);
}
}  // namespace

// Zero before the program's static objects are built, so any scan that ran so early would take
// the baseline lanes; nothing scans before main.
bool tmorvelGame::avx2Lanes = lanes::ProcessorHasAvx2();

std::int32_t tmorvelGame::SweepLines(bool humanSide, bool weighing, bool counting, bool& complete) {
    std::int32_t own = 0;
    std::int32_t opponent = 0;
    GetSides(humanSide, own, opponent);
    complete = false;
    if (boardSize < lineSize) return 0;
    // Whole numbers, so the end penalty is exact.
    double windowValues[2 * cValueSlots];
    if (weighing)
        for (std::int32_t count = -1; count <= lineSize; ++count) {
            windowValues[count + 1] = LineValue(humanSide, count);
            windowValues[cValueSlots + count + 1] = LineValue(humanSide, count) - 1.0;
        }
    const TSweep sweep{
        board, sideCells, weights, boardSize, lineSize, own, opponent, weighing ? windowValues : nullptr, counting};
    return avx2Lanes ? SweepAllLinesOnAvx2(sweep, complete) : SweepAllLinesOnBaseline(sweep, complete);
}

std::int32_t tmorvelGame::CountWindows(bool humanSide, bool weighing, bool& complete) {
    return SweepLines(humanSide, weighing, true, complete);
}

// The tally already knows whether the side has a complete window, which is all the move choice
// takes from its scans besides the weights.
void tmorvelGame::WeighLinesForChoice(bool humanSide) {
    if (!talliesKept) {
        WeighLines(humanSide);
        return;
    }
    bool unused = false;
    SweepLines(humanSide, true, false, unused);
    if (tallies[humanSide ? cHuman : cComputer].complete) winner = humanSide ? cHuman : cComputer;
}

std::int32_t tmorvelGame::ScanLines(bool humanSide, bool weighing) {
    bool complete = false;
    const std::int32_t open = CountWindows(humanSide, weighing, complete);
    if (complete) winner = humanSide ? cHuman : cComputer;
    return open;
}
