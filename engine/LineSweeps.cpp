#include <cstring>
#include <utility>

#include "engine/MorvelU.h"
#include "engine/VectorLanes.h"
#include "engine/WeightMerge.h"
#include "engine/WindowSlot.h"

// ScanLinesLiterally (engine/LiteralRules.cpp) steps every cell of every window: windows x
// lineSize cell reads per scan. The sweeps below read each cell once per pass instead: the cells
// are first rewritten for the side being scanned (1 for an own stone, cOpponentStone for an
// opponent's), then summed along the lines of the pass, so that the sum of a window is the
// difference of two running sums, its last cell's and the one just before its first. One sum
// holds both counts: the window is open while it is below cOpponentStone and complete when it
// equals lineSize. The windows' sums, values and the merges of the values run several cells at a
// time, on the lanes of engine/VectorLanes.h.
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
// Blocked ends: an end cell off the board is blocked; one on the board is blocked when it holds
// the opponent's stone. The side's cells mark the border ring as the opponent's, so that both
// read the same.

namespace {
// An opponent's stone, or the border ring, in sideCells; see FillSideCells.
constexpr std::int32_t cOpponentStone = 1 << 16;

// What one scan reads and writes.
struct TSweep {
    const std::int32_t (*board)[cMaxBoardSize + 2];
    std::int32_t (*sideCells)[cMaxBoardSize + 2];
    std::int32_t (*lineSums)[cMaxBoardSize + 2];
    double (*weights)[cMaxBoardSize + 1];
    std::int32_t n;
    std::int32_t lineSize;
    std::int32_t own;
    std::int32_t opponent;
    const double* windowValues;  // the side's window values by slot; null for a counting scan
    bool counting;               // whether the open and complete windows are wanted
    // slots[pass][a][y]: the side's value slot of the window anchored at (a, y) in each pass, written
    // by every scan that reads the board and read instead of it by a weighing scan when slotsKept.
    std::uint8_t (*slots)[cMaxBoardSize + 1][cMaxBoardSize + 1];
    bool slotsKept;
};

// sideCells: the board as one scan sees it: 1 for an own stone, cOpponentStone for an opponent's
// and for every cell of the ring, 0 for an empty cell, so that one sum over a window counts both
// sides and an end cell is blocked when it reads cOpponentStone. lineSums: its row 0 and its columns
// 0 and n + 1, the running sums before the first cell of a line, hold 0.
template <class Lanes>
[[gnu::always_inline]] inline void FillSideCells(const TSweep& sweep) {
    using Ints = typename Lanes::Ints;
    const std::int32_t cells = sweep.n + 2;
    for (std::int32_t x = 1; x <= sweep.n; ++x) {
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
        side[0] = side[sweep.n + 1] = cOpponentStone;
        sweep.lineSums[x][0] = 0;
    }
    for (const std::int32_t x : {0, sweep.n + 1})
        for (std::int32_t y = 0; y < cells; ++y) {
            sweep.sideCells[x][y] = cOpponentStone;
            sweep.lineSums[x][y] = 0;
        }
}

// sums[i] = before[i] + cells[i] for i < count: the running sums of lines that a column's cells
// enter.
template <class Lanes>
[[gnu::always_inline]] inline void AddCells(std::int32_t* sums, const std::int32_t* before, const std::int32_t* cells,
                                            std::int32_t count) {
    using Ints = typename Lanes::Ints;
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        Ints sum;
        Ints cell;
        std::memcpy(&sum, before + i, sizeof sum);
        std::memcpy(&cell, cells + i, sizeof cell);
        sum += cell;
        std::memcpy(sums + i, &sum, sizeof sum);
    }
    for (; i < count; ++i) sums[i] = before[i] + cells[i];
}

// The open windows among count windows side by side, window i summing to last[i] - first[i];
// complete is set when one of them holds only own stones.
template <class Lanes>
[[gnu::always_inline]] inline std::int32_t CountOpen(const std::int32_t* last, const std::int32_t* first,
                                                     std::int32_t count, std::int32_t lineSize, bool& complete) {
    using Ints = typename Lanes::Ints;
    Ints openLanes = {};
    Ints completeLanes = {};
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        Ints end;
        Ints start;
        std::memcpy(&end, last + i, sizeof end);
        std::memcpy(&start, first + i, sizeof start);
        const Ints sum = end - start;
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
        const std::int32_t sum = last[i] - first[i];
        open += sum < cOpponentStone;
        anyComplete |= sum == lineSize;
    }
    complete |= anyComplete;
    return open;
}

// A window's slot for its sum (see WindowSlot): its value is the side's table entry for its count,
// one less when an end is blocked.
inline std::int32_t ValueSlot(std::int32_t sum, bool blocked) {
    return WindowSlot(sum, sum >= cOpponentStone, blocked);
}

// values[lane] = table[slots[part + lane]] for the lanes of Doubles, the vector built in registers
// and stored at once: stored lane by lane, it would be loaded by the merges before those stores
// could hand it on.
template <class Doubles, class Ints, std::size_t... lane>
[[gnu::always_inline]] inline void LookUpValues(double* values, const double* table, const Ints& slots,
                                                std::int32_t part, std::index_sequence<lane...>) {
    const Doubles value{table[slots[part + static_cast<std::int32_t>(lane)]]...};
    std::memcpy(values, &value, sizeof value);
}

// slots[i] for count windows side by side: window i sums to last[i] - first[i] and its end cells
// are before[i] and after[i]. Branch-free, so that a board of scattered stones costs no more than
// an empty one.
template <class Lanes>
[[gnu::always_inline]] inline void SlotsOfWindows(std::uint8_t* slots, const std::int32_t* last,
                                                  const std::int32_t* first, const std::int32_t* before,
                                                  const std::int32_t* after, std::int32_t count) {
    using Ints = typename Lanes::Ints;
    using SlotBytes = typename Lanes::SlotBytes;
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        // The running sums at the windows' last cells and just before their first ones, then their
        // end cells.
        Ints end;
        std::memcpy(&end, last + i, sizeof end);
        Ints start;
        std::memcpy(&start, first + i, sizeof start);
        const Ints sum = end - start;
        Ints firstEnd;
        std::memcpy(&firstEnd, before + i, sizeof firstEnd);
        Ints lastEnd;
        std::memcpy(&lastEnd, after + i, sizeof lastEnd);
        const Ints blocked = (Ints)(firstEnd == cOpponentStone) | (Ints)(lastEnd == cOpponentStone);
        const Ints slot = ((Ints)(sum < cOpponentStone) & (sum + 1)) + (blocked & cValueSlots);
        const SlotBytes bytes = __builtin_convertvector(slot, SlotBytes);
        std::memcpy(slots + i, &bytes, sizeof bytes);
    }
    for (; i < count; ++i)
        slots[i] = static_cast<std::uint8_t>(
            ValueSlot(last[i] - first[i], (before[i] == cOpponentStone) | (after[i] == cOpponentStone)));
}

// values[i] = windowValues[slots[i]] for i < count, stored as wide as the merges load them.
template <class Lanes>
[[gnu::always_inline]] inline void ValuesOfSlots(double* values, const std::uint8_t* slots, std::int32_t count,
                                                 const double* windowValues) {
    std::int32_t i = 0;
    for (; i + Lanes::cInts <= count; i += Lanes::cInts) {
        typename Lanes::SlotBytes bytes;
        std::memcpy(&bytes, slots + i, sizeof bytes);
        const auto slot = __builtin_convertvector(bytes, typename Lanes::Ints);
        for (std::int32_t part = 0; part < Lanes::cInts; part += Lanes::cDoubles)
            LookUpValues<typename Lanes::Doubles>(values + i + part, windowValues, slot, part, Lanes::cDoubleLanes);
    }
    for (; i < count; ++i) values[i] = windowValues[slots[i]];
}

// Rows (dx 1, dy 0), diagonals (1, 1) and anti-diagonals (-1, 1), all lines of the pass side by
// side: a window anchored at (a, y) covers (a + dx * step, y + dy * step). The columns enter one
// at a time in the direction of dx; lineSums[x][y] becomes the running sum of the line through
// (x, y) up to that cell. Once column x has entered, the windows anchored at column
// a = x - dx * (lineSize - 1) are whole, side by side by anchor row: the one at (a, y) sums to
// lineSums[x][y + dy * (lineSize - 1)] - lineSums[a - dx][y - dy]. Along each line the anchors so
// come in the order of the literal visit: rising columns along a row, rising rows along a
// diagonal, and along an anti-diagonal a falling anchor column is a rising anchor row.
template <class Lanes, std::int32_t dx, std::int32_t dy>
[[gnu::always_inline]] inline std::int32_t SweepAcrossColumns(const TSweep& sweep, bool& complete) {
    const std::int32_t n = sweep.n;
    const std::int32_t lineSize = sweep.lineSize;
    const std::int32_t anchorRows = dy == 0 ? n : n - lineSize + 1;
    constexpr std::int32_t cPass = dy == 0 ? 0 : dx > 0 ? 2 : 3;
    const bool fromSlots = sweep.slotsKept && !sweep.counting;
    // values[i]: the window anchored at row i + 1. Aligned to the widest lanes, as the merges load
    // it once for every step of the windows: misaligned, those loads cost a fifth of the merges.
    alignas(lanes::TAvx2::cBytes) double values[cMaxBoardSize];
    std::int32_t open = 0;
    for (std::int32_t entered = 1; entered <= n; ++entered) {
        const std::int32_t x = dx > 0 ? entered : n + 1 - entered;
        if (!fromSlots)
            AddCells<Lanes>(sweep.lineSums[x] + 1, sweep.lineSums[x - dx] + 1 - dy, sweep.sideCells[x] + 1, n);
        if (entered < lineSize) continue;
        const std::int32_t anchor = x - dx * (lineSize - 1);
        std::uint8_t* slots = sweep.slots[cPass][anchor] + 1;
        if (!fromSlots) {
            // Row by row from anchor row 1: the running sums at the windows' last cells and just
            // before their first cells, and their end cells (anchor - dx, y - dy) and
            // (x + dx, y + dy * lineSize).
            const std::int32_t* last = sweep.lineSums[x] + 1 + dy * (lineSize - 1);
            const std::int32_t* first = sweep.lineSums[anchor - dx] + 1 - dy;
            if (sweep.counting) open += CountOpen<Lanes>(last, first, anchorRows, lineSize, complete);
            SlotsOfWindows<Lanes>(slots, last, first, sweep.sideCells[anchor - dx] + 1 - dy,
                                  sweep.sideCells[x + dx] + 1 + dy * lineSize, anchorRows);
        }
        if (!sweep.windowValues) continue;
        ValuesOfSlots<Lanes>(values, slots, anchorRows, sweep.windowValues);
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeRun<Lanes>(&sweep.weights[anchor + dx * step][1 + dy * step], values, anchorRows);
    }
    return open;
}

// Columns: one at a time. The running sums down a column give the sums of all its windows side
// by side by anchor row, as the other passes have them. The merges run over all anchors of the
// column at once, one step of the window at a time, from the last step down, so each cell meets
// its windows in anchor order.
template <class Lanes>
[[gnu::always_inline]] inline std::int32_t SweepColumns(const TSweep& sweep, bool& complete) {
    const std::int32_t n = sweep.n;
    const std::int32_t lineSize = sweep.lineSize;
    const std::int32_t positions = n - lineSize + 1;
    alignas(lanes::TAvx2::cBytes) double values[cMaxBoardSize];  // values[i]: the window anchored at row i + 1
    std::int32_t open = 0;
    const bool fromSlots = sweep.slotsKept && !sweep.counting;
    for (std::int32_t x = 1; x <= n; ++x) {
        std::uint8_t* slots = sweep.slots[1][x] + 1;
        if (!fromSlots) {
            const std::int32_t* column = sweep.sideCells[x];
            std::int32_t* through = sweep.lineSums[x];  // through[y]: the sum of the column's cells 1..y
            for (std::int32_t y = 1; y <= n; ++y) through[y] = through[y - 1] + column[y];
            if (sweep.counting) open += CountOpen<Lanes>(through + lineSize, through, positions, lineSize, complete);
            // End cells (x, a - 1) and (x, a + lineSize).
            SlotsOfWindows<Lanes>(slots, through + lineSize, through, column, column + lineSize + 1, positions);
        }
        if (!sweep.windowValues) continue;
        ValuesOfSlots<Lanes>(values, slots, positions, sweep.windowValues);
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
    if (!sweep.slotsKept || sweep.counting) FillSideCells<Lanes>(sweep);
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
    const double* values = weighing ? windowValues : nullptr;
    const std::int32_t side = humanSide ? 0 : 1;
    const TSweep sweep{board, sideCells, lineSums, weights,  boardSize,         lineSize,
                       own,   opponent,  values,   counting, windowSlots[side], slotsKept[side]};
    const std::int32_t open =
        avx2Lanes ? SweepAllLinesOnAvx2(sweep, complete) : SweepAllLinesOnBaseline(sweep, complete);
    slotsKept[side] = true;
    return open;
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
