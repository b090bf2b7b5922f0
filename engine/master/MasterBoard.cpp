#include "engine/master/MasterBoard.h"

#include <algorithm>
#include <cassert>

#include "engine/GameLimits.h"
#include "engine/master/MasterTunables.h"

namespace {

// splitmix64: a fixed sequence, so that hashes and with them node counts are the same in every run.
std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void TMasterBoard::TCellSet::Reset(std::int32_t cells) {
    items.clear();
    items.reserve(static_cast<std::size_t>(cells));
    where.assign(static_cast<std::size_t>(cells), -1);
}

void TMasterBoard::TCellSet::Insert(std::int32_t cell) {
    if (where[cell] >= 0) return;
    where[cell] = static_cast<std::int32_t>(items.size());
    items.push_back(cell);
}

void TMasterBoard::TCellSet::Erase(std::int32_t cell) {
    const std::int32_t index = where[cell];
    if (index < 0) return;
    const std::int32_t last = items.back();
    items[index] = last;
    where[last] = index;
    items.pop_back();
    where[cell] = -1;
}

TMasterBoard::TMasterBoard(std::int32_t boardSize, std::int32_t lines) : size(boardSize), lineSize(lines) {
    assert(size >= 1 && size <= cMaxBoardSize && lineSize >= 1);
    const std::int32_t cells = size * size;
    stones.assign(static_cast<std::size_t>(cells), -1);
    stats.assign(static_cast<std::size_t>(cells), TWindowSums{});
    nearStones.assign(static_cast<std::size_t>(cells), 0);

    // What a live window of count stones of its side is worth (MasterTunables.h says why).
    // A complete window grows no more: its attack is 0.
    std::vector<std::int32_t> windowValues(static_cast<std::size_t>(lineSize) + 2, 0);
    for (std::int32_t count = 1; count <= lineSize; ++count) {
        const std::int32_t missing = lineSize - count;
        windowValues[count] =
            missing < cNearWindowSteps ? cNearWindowValues[missing] : 1 + (cFarWindowGrowth * count) / lineSize;
    }
    windowValues[lineSize + 1] = windowValues[lineSize];
    // A window one stone short of complete wins where its empty cell is, two short makes a four
    // there, three short a three.
    liveShare.resize(static_cast<std::size_t>(lineSize) + 1);
    for (std::int32_t own = 0; own <= lineSize; ++own) {
        auto& share = liveShare[own];
        share[cAttack] = windowValues[own + 1] - windowValues[own];
        share[cPresence] = windowValues[own];
        share[cWins] = own == lineSize - 1;
        share[cFours] = own == lineSize - 2;
        share[cThrees] = own == lineSize - 3;
    }

    // The four directions: along a row, down a column, down the diagonal and down the anti-diagonal;
    // a line is every cell reached from its first cell by one direction's step.
    step[0] = 1;
    step[1] = size;
    step[2] = size + 1;
    step[3] = size - 1;
    std::int32_t windows = 0;
    for (std::int32_t d = 0; d < 4; ++d) {
        linePosition[d].assign(static_cast<std::size_t>(cells), 0);
        lineLength[d].assign(static_cast<std::size_t>(cells), 0);
        lineWindows[d].assign(static_cast<std::size_t>(cells), 0);
    }
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x) {
            const std::int32_t last = size - 1;
            const std::int32_t back[4] = {x, y, std::min(x, y), std::min(last - x, y)};
            const std::int32_t forward[4] = {last - x, last - y, std::min(last - x, last - y), std::min(x, last - y)};
            for (std::int32_t d = 0; d < 4; ++d) {
                const std::int32_t cell = Cell(x, y);
                linePosition[d][cell] = static_cast<std::int16_t>(back[d]);
                lineLength[d][cell] = static_cast<std::int16_t>(back[d] + forward[d] + 1);
            }
        }
    // The windows of each line are numbered from the line's first cell, which is visited before
    // any other cell of its line in this order.
    for (std::int32_t cell = 0; cell < cells; ++cell)
        for (std::int32_t d = 0; d < 4; ++d) {
            const std::int32_t position = linePosition[d][cell];
            if (position == 0) {
                lineWindows[d][cell] = windows;
                windows += std::max(0, lineLength[d][cell] - lineSize + 1);
            } else {
                lineWindows[d][cell] = lineWindows[d][cell - position * step[d]];
            }
        }
    windowCount[0].assign(static_cast<std::size_t>(windows), 0);
    windowCount[1].assign(static_cast<std::size_t>(windows), 0);
    openWindows = windows;

    // Zobrist keys: a position's hash is the xor of the keys of its stones, so a stone put or taken
    // costs one xor.
    std::uint64_t seed = 0x4D6F7276656C4DULL;
    zobrist.resize(static_cast<std::size_t>(cells) * 2);
    for (std::uint64_t& key : zobrist) key = NextRandom(seed);

    for (TCellSet* set :
         {&winCells[0], &winCells[1], &fourCells[0], &fourCells[1], &threeCells[0], &threeCells[1], &nearCells})
        set->Reset(cells);

    // The empty board's own windows: every cell of a window with no stones may start either side's
    // line, which the attack sums (and, for line size 3, the three counts) already hold.
    const std::array<std::int32_t, cKinds>& empty = liveShare[0];
    for (std::int32_t cell = 0; cell < cells; ++cell) {
        for (std::int32_t d = 0; d < 4; ++d) {
            const std::int32_t length = lineLength[d][cell];
            if (length < lineSize) continue;
            const std::int32_t position = linePosition[d][cell];
            const std::int32_t covering =
                std::min(position, length - lineSize) - std::max(0, position - lineSize + 1) + 1;
            for (std::int32_t side = 0; side < 2; ++side) {
                for (std::int32_t kind : {cAttack, cWins, cFours, cThrees})
                    stats[cell].field[2 * kind + side] += covering * empty[kind];
            }
        }
        RefreshSets(cell);
    }
}

// A stone changes the windows through its cell only: those are brought up to date, then the near
// counts of the cells around it, then the sets' view of the cell itself.
bool TMasterBoard::Place(std::int32_t cell, std::int32_t side) {
    assert(stones[cell] < 0);
    const std::int32_t completeBefore = completeWindows;
    stones[cell] = static_cast<std::int8_t>(side);
    ++stoneCount;
    hash ^= zobrist[static_cast<std::size_t>(cell) * 2 + side];
    Update(cell, side, 1);
    ChangeNear(cell, 1);
    RefreshSets(cell);
    return completeWindows > completeBefore;
}

void TMasterBoard::Remove(std::int32_t cell) {
    const std::int32_t side = stones[cell];
    assert(side >= 0);
    stones[cell] = -1;
    --stoneCount;
    hash ^= zobrist[static_cast<std::size_t>(cell) * 2 + side];
    Update(cell, side, -1);
    ChangeNear(cell, -1);
    RefreshSets(cell);
}

bool TMasterBoard::WindowsThrough(std::int32_t cell, std::int32_t d, TWindowsThrough& through) const {
    const std::int32_t length = lineLength[d][cell];
    if (length < lineSize) return false;
    const std::int32_t position = linePosition[d][cell];
    through.first = cell - position * step[d];
    through.base = lineWindows[d][cell];
    through.low = std::max(0, position - lineSize + 1);
    through.high = std::min(position, length - lineSize);
    return true;
}

// side's windows are live while the other side has no stone in them, and the other side's while
// side has none: so a window changes for side when the other holds nothing, and for the other when
// side's stone is its first or its last.
bool TMasterBoard::ContributionChange(std::int32_t side, std::int32_t own, std::int32_t changedOwn, std::int32_t other,
                                      TWindowSums& change) const {
    const bool forSide = other == 0;
    const bool forOther = own == 0 || changedOwn == 0;
    if (!forSide && !forOther) return false;
    change = TWindowSums{};
    if (forSide) {
        const auto& before = liveShare[own];
        const auto& after = liveShare[changedOwn];
        for (std::int32_t kind = 0; kind < cKinds; ++kind) change.field[2 * kind + side] = after[kind] - before[kind];
    }
    if (forOther) {
        // The other side's window dies with side's first stone and lives again without its last.
        const std::int32_t sign = own == 0 ? -1 : 1;
        const auto& share = liveShare[other];
        for (std::int32_t kind = 0; kind < cKinds; ++kind) change.field[2 * kind + 1 - side] = sign * share[kind];
    }
    return true;
}

void TMasterBoard::FollowCount(TCellSet& set, std::int32_t cell, std::int32_t before, std::int32_t after) {
    if (before <= 0 && after > 0)
        set.Insert(cell);
    else if (before > 0 && after <= 0)
        set.Erase(cell);
}

void TMasterBoard::ApplyToCell(std::int32_t target, const TWindowSums& running, bool followSets) {
    TWindowSums& sums = stats[target];
    const TWindowSums old = sums;
    for (std::int32_t i = 0; i < 2 * cKinds; ++i) sums.field[i] += running.field[i];
    // A stone's cell is in no set, whatever its counts; the sets follow the counts of empty cells.
    if (!followSets || stones[target] >= 0) return;
    for (std::int32_t side = 0; side < 2; ++side) {
        FollowCount(winCells[side], target, old.Of(cWins, side), sums.Of(cWins, side));
        FollowCount(fourCells[side], target, old.Of(cFours, side), sums.Of(cFours, side));
        FollowCount(threeCells[side], target, old.Of(cThrees, side), sums.Of(cThrees, side));
    }
}

// The windows through the cell along one line are those starting at positions low..high of the
// line; a cell at position t of the line lies in those starting at t - lineSize + 1..t. The change
// of each window is worked out once, and the cells from low to high + lineSize - 1 take the sum of
// the changes of the windows covering them, carried along as a running sum. Only what a stone
// changes is touched: windows that stay dead add nothing, a cell that no changed window covers is
// passed over, and a cell moves into or out of a set only when its count crosses zero.
void TMasterBoard::Update(std::int32_t cell, std::int32_t side, std::int32_t delta) {
    // A line holds at most cMaxBoardSize cells, so at most that many windows pass through a cell.
    TWindowSums changes[cMaxBoardSize];
    bool changed[cMaxBoardSize];
    const std::int32_t other = 1 - side;
    for (std::int32_t d = 0; d < 4; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        std::int32_t changedCount = 0;
        for (std::int32_t start = through.low; start <= through.high; ++start) {
            const std::int32_t window = through.base + start;
            const std::int32_t own = windowCount[side][window];
            const std::int32_t changedOwn = own + delta;
            const std::int32_t others = windowCount[other][window];
            windowCount[side][window] = static_cast<std::uint8_t>(changedOwn);
            // A window is open while either side may still complete it, complete with a line.
            openWindows += static_cast<std::int32_t>(changedOwn == 0 || others == 0) -
                           static_cast<std::int32_t>(own == 0 || others == 0);
            completeWindows +=
                static_cast<std::int32_t>(changedOwn == lineSize) - static_cast<std::int32_t>(own == lineSize);
            const std::int32_t index = start - through.low;
            changed[index] = ContributionChange(side, own, changedOwn, others, changes[index]);
            if (!changed[index]) continue;
            ++changedCount;
            presenceTotal[0] += changes[index].Of(cPresence, 0);
            presenceTotal[1] += changes[index].Of(cPresence, 1);
        }
        if (changedCount == 0) continue;
        TWindowSums running{};
        // How many of the windows covering the cell at t changed: none, and the running sum is 0.
        std::int32_t covering = 0;
        for (std::int32_t t = through.low; t <= through.high + lineSize - 1; ++t) {
            if (t <= through.high && changed[t - through.low]) {
                const TWindowSums& add = changes[t - through.low];
                for (std::int32_t i = 0; i < 2 * cKinds; ++i) running.field[i] += add.field[i];
                ++covering;
            }
            if (t - lineSize >= through.low && changed[t - lineSize - through.low]) {
                const TWindowSums& drop = changes[t - lineSize - through.low];
                for (std::int32_t i = 0; i < 2 * cKinds; ++i) running.field[i] -= drop.field[i];
                --covering;
            }
            if (covering == 0) continue;
            // The stone's own cell joins or leaves the sets after the whole update (Place, Remove).
            const std::int32_t target = through.first + t * step[d];
            ApplyToCell(target, running, target != cell);
        }
    }
}

void TMasterBoard::RefreshSets(std::int32_t cell) {
    const bool empty = stones[cell] < 0;
    const TWindowSums& sums = stats[cell];
    for (std::int32_t side = 0; side < 2; ++side) {
        if (empty && sums.Of(cWins, side) > 0)
            winCells[side].Insert(cell);
        else
            winCells[side].Erase(cell);
        if (empty && sums.Of(cFours, side) > 0)
            fourCells[side].Insert(cell);
        else
            fourCells[side].Erase(cell);
        if (empty && sums.Of(cThrees, side) > 0)
            threeCells[side].Insert(cell);
        else
            threeCells[side].Erase(cell);
    }
    if (empty && nearStones[cell] > 0)
        nearCells.Insert(cell);
    else
        nearCells.Erase(cell);
}

// Only a neighbour whose count of near stones crosses zero enters or leaves the near cells.
void TMasterBoard::ChangeNear(std::int32_t cell, std::int32_t delta) {
    const std::int32_t x = X(cell);
    const std::int32_t y = Y(cell);
    for (std::int32_t ny = std::max(0, y - cNearRadius); ny <= std::min(size - 1, y + cNearRadius); ++ny)
        for (std::int32_t nx = std::max(0, x - cNearRadius); nx <= std::min(size - 1, x + cNearRadius); ++nx) {
            const std::int32_t neighbour = Cell(nx, ny);
            if (neighbour == cell) continue;
            const std::int32_t before = nearStones[neighbour];
            nearStones[neighbour] = static_cast<std::int16_t>(before + delta);
            if (stones[neighbour] < 0) FollowCount(nearCells, neighbour, before, before + delta);
        }
}

// The windows through the cell that hold lineSize - 2 stones of side and none of the other become
// one short of complete with the stone: their one other empty cell wins.
std::int32_t TMasterBoard::WinCellsAfter(std::int32_t side, std::int32_t cell, std::int32_t* out,
                                         std::int32_t limit) const {
    std::int32_t found = 0;
    if (stats[cell].Of(cFours, side) == 0) return 0;
    for (std::int32_t d = 0; d < 4 && found < limit; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        for (std::int32_t start = through.low; start <= through.high && found < limit; ++start) {
            const std::int32_t window = through.base + start;
            if (windowCount[1 - side][window] != 0 || windowCount[side][window] != lineSize - 2) continue;
            for (std::int32_t i = 0; i < lineSize; ++i) {
                const std::int32_t other = through.first + (start + i) * step[d];
                if (other == cell || stones[other] >= 0) continue;
                if (std::find(out, out + found, other) == out + found) out[found++] = other;
                break;
            }
        }
    }
    return found;
}

bool TMasterBoard::MakesDoubleFour(std::int32_t side, std::int32_t cell) const {
    if (stats[cell].Of(cFours, side) < 2) return false;
    std::int32_t cells[2];
    return WinCellsAfter(side, cell, cells, 2) >= 2;
}

void TMasterBoard::DoubleFourCells(std::int32_t side, std::vector<std::int32_t>& out) const {
    for (std::int32_t cell : fourCells[side])
        if (MakesDoubleFour(side, cell)) out.push_back(cell);
}
