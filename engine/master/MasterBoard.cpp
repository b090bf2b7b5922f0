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
    stats.assign(static_cast<std::size_t>(cells), CellStats{});

    // What a live window of count stones of its side is worth (MasterTunables.h says why).
    windowValues.assign(static_cast<std::size_t>(lineSize) + 2, 0);
    for (std::int32_t count = 1; count <= lineSize; ++count) {
        const std::int32_t missing = lineSize - count;
        windowValues[count] =
            missing < cNearWindowSteps ? cNearWindowValues[missing] : 1 + (cFarWindowGrowth * count) / lineSize;
    }
    windowValues[lineSize + 1] = windowValues[lineSize];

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
    Contribution empty;
    ContributionOf(0, 0, empty);
    for (std::int32_t cell = 0; cell < cells; ++cell) {
        for (std::int32_t d = 0; d < 4; ++d) {
            const std::int32_t length = lineLength[d][cell];
            if (length < lineSize) continue;
            const std::int32_t position = linePosition[d][cell];
            const std::int32_t covering =
                std::min(position, length - lineSize) - std::max(0, position - lineSize + 1) + 1;
            for (std::int32_t side = 0; side < 2; ++side) {
                stats[cell].attack[side] += covering * empty.attack[side];
                stats[cell].threes[side] =
                    static_cast<std::int16_t>(stats[cell].threes[side] + covering * empty.threes[side]);
                stats[cell].fours[side] =
                    static_cast<std::int16_t>(stats[cell].fours[side] + covering * empty.fours[side]);
                stats[cell].wins[side] =
                    static_cast<std::int16_t>(stats[cell].wins[side] + covering * empty.wins[side]);
            }
        }
        RefreshSets(cell);
    }
}

// What one window adds to each of its cells and to the totals, from its stone counts: a window
// holding stones of both sides is dead and adds nothing.
void TMasterBoard::ContributionOf(std::int32_t count0, std::int32_t count1, Contribution& out) const {
    const std::int32_t counts[2] = {count0, count1};
    for (std::int32_t side = 0; side < 2; ++side) {
        const std::int32_t own = counts[side];
        const bool live = counts[1 - side] == 0;
        out.attack[side] = live ? WindowValue(own + 1) - WindowValue(own) : 0;
        out.presence[side] = live ? WindowValue(own) : 0;
        out.wins[side] = live && own == lineSize - 1;
        out.fours[side] = live && own == lineSize - 2;
        out.threes[side] = live && own == lineSize - 3;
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

// The windows through the cell along one line are those starting at positions low..high of the
// line; a cell at position t of the line lies in those starting at t - lineSize + 1..t. The change
// of each window is worked out once, and the cells from low to high + lineSize - 1 take the sum of
// the changes of the windows covering them, carried along as a running sum.
void TMasterBoard::Update(std::int32_t cell, std::int32_t side, std::int32_t delta) {
    // A line holds at most cMaxBoardSize cells, so at most that many windows pass through a cell.
    Contribution changes[cMaxBoardSize];
    for (std::int32_t d = 0; d < 4; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        const std::int32_t first = through.first;
        const std::int32_t base = through.base;
        const std::int32_t low = through.low;
        const std::int32_t high = through.high;
        for (std::int32_t start = low; start <= high; ++start) {
            const std::int32_t window = base + start;
            std::int32_t counts[2] = {windowCount[0][window], windowCount[1][window]};
            Contribution before;
            ContributionOf(counts[0], counts[1], before);
            const bool openBefore = counts[0] == 0 || counts[1] == 0;
            const bool completeBefore = counts[0] == lineSize || counts[1] == lineSize;
            counts[side] += delta;
            windowCount[side][window] = static_cast<std::uint8_t>(counts[side]);
            Contribution& change = changes[start - low];
            ContributionOf(counts[0], counts[1], change);
            const bool openAfter = counts[0] == 0 || counts[1] == 0;
            const bool completeAfter = counts[0] == lineSize || counts[1] == lineSize;
            openWindows += static_cast<std::int32_t>(openAfter) - static_cast<std::int32_t>(openBefore);
            completeWindows += static_cast<std::int32_t>(completeAfter) - static_cast<std::int32_t>(completeBefore);
            for (std::int32_t s = 0; s < 2; ++s) {
                change.attack[s] -= before.attack[s];
                change.presence[s] -= before.presence[s];
                change.wins[s] -= before.wins[s];
                change.fours[s] -= before.fours[s];
                change.threes[s] -= before.threes[s];
                presenceTotal[s] += change.presence[s];
            }
        }
        Contribution running{};
        for (std::int32_t t = low; t <= high + lineSize - 1; ++t) {
            if (t <= high) {
                const Contribution& add = changes[t - low];
                for (std::int32_t s = 0; s < 2; ++s) {
                    running.attack[s] += add.attack[s];
                    running.presence[s] += add.presence[s];
                    running.wins[s] += add.wins[s];
                    running.fours[s] += add.fours[s];
                    running.threes[s] += add.threes[s];
                }
            }
            if (t - lineSize >= low) {
                const Contribution& drop = changes[t - lineSize - low];
                for (std::int32_t s = 0; s < 2; ++s) {
                    running.attack[s] -= drop.attack[s];
                    running.presence[s] -= drop.presence[s];
                    running.wins[s] -= drop.wins[s];
                    running.fours[s] -= drop.fours[s];
                    running.threes[s] -= drop.threes[s];
                }
            }
            const std::int32_t target = first + t * step[d];
            CellStats& cellStats = stats[target];
            for (std::int32_t s = 0; s < 2; ++s) {
                cellStats.attack[s] += running.attack[s];
                cellStats.presence[s] += running.presence[s];
                cellStats.wins[s] = static_cast<std::int16_t>(cellStats.wins[s] + running.wins[s]);
                cellStats.fours[s] = static_cast<std::int16_t>(cellStats.fours[s] + running.fours[s]);
                cellStats.threes[s] = static_cast<std::int16_t>(cellStats.threes[s] + running.threes[s]);
            }
            if (target != cell) RefreshSets(target);
        }
    }
}

// The sets follow the counts: an empty cell is in a set while its count for it is positive, a
// stone's cell in none.
void TMasterBoard::RefreshSets(std::int32_t cell) {
    const bool empty = stones[cell] < 0;
    const CellStats& cellStats = stats[cell];
    for (std::int32_t side = 0; side < 2; ++side) {
        if (empty && cellStats.wins[side] > 0)
            winCells[side].Insert(cell);
        else
            winCells[side].Erase(cell);
        if (empty && cellStats.fours[side] > 0)
            fourCells[side].Insert(cell);
        else
            fourCells[side].Erase(cell);
        if (empty && cellStats.threes[side] > 0)
            threeCells[side].Insert(cell);
        else
            threeCells[side].Erase(cell);
    }
    if (empty && cellStats.near > 0)
        nearCells.Insert(cell);
    else
        nearCells.Erase(cell);
}

void TMasterBoard::ChangeNear(std::int32_t cell, std::int32_t delta) {
    const std::int32_t x = X(cell);
    const std::int32_t y = Y(cell);
    for (std::int32_t ny = std::max(0, y - cNearRadius); ny <= std::min(size - 1, y + cNearRadius); ++ny)
        for (std::int32_t nx = std::max(0, x - cNearRadius); nx <= std::min(size - 1, x + cNearRadius); ++nx) {
            const std::int32_t neighbour = Cell(nx, ny);
            if (neighbour == cell) continue;
            stats[neighbour].near = static_cast<std::int16_t>(stats[neighbour].near + delta);
            if (stones[neighbour] < 0 && stats[neighbour].near > 0)
                nearCells.Insert(neighbour);
            else
                nearCells.Erase(neighbour);
        }
}

// The windows through the cell that hold lineSize - 2 stones of side and none of the other become
// one short of complete with the stone: their one other empty cell wins.
std::int32_t TMasterBoard::WinCellsAfter(std::int32_t side, std::int32_t cell, std::int32_t* out,
                                         std::int32_t limit) const {
    std::int32_t found = 0;
    if (stats[cell].fours[side] == 0) return 0;
    for (std::int32_t d = 0; d < 4 && found < limit; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        const std::int32_t first = through.first;
        const std::int32_t base = through.base;
        const std::int32_t low = through.low;
        const std::int32_t high = through.high;
        for (std::int32_t start = low; start <= high && found < limit; ++start) {
            const std::int32_t window = base + start;
            if (windowCount[1 - side][window] != 0 || windowCount[side][window] != lineSize - 2) continue;
            for (std::int32_t i = 0; i < lineSize; ++i) {
                const std::int32_t other = first + (start + i) * step[d];
                if (other == cell || stones[other] >= 0) continue;
                if (std::find(out, out + found, other) == out + found) out[found++] = other;
                break;
            }
        }
    }
    return found;
}

bool TMasterBoard::MakesDoubleFour(std::int32_t side, std::int32_t cell) const {
    if (stats[cell].fours[side] < 2) return false;
    std::int32_t cells[2];
    return WinCellsAfter(side, cell, cells, 2) >= 2;
}

void TMasterBoard::DoubleFourCells(std::int32_t side, std::vector<std::int32_t>& out) const {
    for (std::int32_t cell : fourCells[side])
        if (MakesDoubleFour(side, cell)) out.push_back(cell);
}
