#include "engine/master/MasterBoard.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <type_traits>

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
    gainSums.assign(static_cast<std::size_t>(cells), 0);
    countSums.assign(static_cast<std::size_t>(cells), 0);
    // Room for a whole word read at the last cell (ChangeNear).
    nearStones.assign(static_cast<std::size_t>(cells) + 8, 0);
    BuildShares();
    BuildLines();

    // Zobrist keys: a position's hash is the xor of the keys of its stones, so a stone put or taken
    // costs one xor.
    std::uint64_t seed = 0x4D6F7276656C4DULL;
    zobrist.resize(static_cast<std::size_t>(cells) * 2);
    for (std::uint64_t& key : zobrist) key = NextRandom(seed);

    for (TCellSet& set : threatCells) set.Reset(cells);
    nearCells.Reset(cells);
    nearBits.assign((static_cast<std::size_t>(cells) + 63) / 64, 0);
    nearGainBounds.assign(nearBits.size(), TGainBounds{{0, 0}});
    const std::int32_t mostWindowsThrough = std::max(1, std::min(lineSize, size - lineSize + 1));
    pendingGains.assign(cMostPendingStones * 4 * static_cast<std::size_t>(mostWindowsThrough), 0);
    AddEmptyWindows();
}

// What a live window of count stones of its side is worth (MasterTunables.h says why), and what
// it adds to each of its cells: to its side's gain the attack, what one more stone would add; to
// the other side's gain the window's worth, which a stone of the other side there would take away.
// A complete window grows no more: its attack is 0. A window one stone short of complete wins
// where its empty cell is, two short makes a four there, three short a three.
void TMasterBoard::BuildShares() {
    liveValue.assign(static_cast<std::size_t>(lineSize) + 2, 0);
    for (std::int32_t count = 1; count <= lineSize; ++count) {
        const std::int32_t missing = lineSize - count;
        liveValue[count] =
            missing < cNearWindowSteps ? cNearWindowValues[missing] : 1 + (cFarWindowGrowth * count) / lineSize;
    }
    liveValue[lineSize + 1] = liveValue[lineSize];
    for (std::int32_t side = 0; side < 2; ++side) {
        liveShare[side].assign(static_cast<std::size_t>(lineSize) + 1, TCellSums{});
        for (std::int32_t count = 0; count <= lineSize; ++count) {
            const auto attack = static_cast<std::uint64_t>(liveValue[count + 1] - liveValue[count]);
            const auto presence = static_cast<std::uint64_t>(liveValue[count]);
            TCellSums& share = liveShare[side][count];
            share.gains = (attack << (cGainBits * side)) | (presence << (cGainBits * (1 - side)));
            const std::int32_t missing = lineSize - count;
            for (std::int32_t kind : {cWins, cFours, cThrees})
                if (missing == kind + 1) share.counts = std::uint64_t{1} << (cCountBits * (2 * kind + side));
        }
    }
    // What a stone of side changes in a window that holds count stones of side (before the stone)
    // and none of the other side: the window grows from count to count + 1 for side, and a window
    // that was empty dies for the other side. dieShare[side][count] is the change of a window
    // live for side with count stones when the other side's first stone enters it. Taking a stone
    // off changes the opposite ([1]).
    for (std::int32_t side = 0; side < 2; ++side) {
        for (auto& shares : {&growShare[0][side], &growShare[1][side]})
            shares->assign(static_cast<std::size_t>(lineSize), TWindowChange{});
        for (auto& shares : {&dieShare[0][side], &dieShare[1][side]})
            shares->assign(static_cast<std::size_t>(lineSize) + 1, TWindowChange{});
        // A window that dies is no longer open, and its side loses what it was worth.
        for (std::int32_t count = 0; count <= lineSize; ++count) {
            const TCellSums& live = liveShare[side][count];
            const std::int32_t worth = liveValue[count];
            dieShare[0][side][count] = {0 - live.gains, 0 - live.counts, TWindowTotals::Pack(0, -worth, -1, 0)};
            dieShare[1][side][count] = {live.gains, live.counts, TWindowTotals::Pack(0, worth, 1, 0)};
        }
        for (std::int32_t count = 0; count < lineSize; ++count) {
            TWindowChange& grow = growShare[0][side][count];
            grow.gains = liveShare[side][count + 1].gains - liveShare[side][count].gains;
            grow.counts = liveShare[side][count + 1].counts - liveShare[side][count].counts;
            if (count == 0) {
                grow.gains -= liveShare[1 - side][0].gains;
                grow.counts -= liveShare[1 - side][0].counts;
            }
            // An empty window was worth nothing to the other side, so only the side's worth grows.
            const std::int32_t growth = liveValue[count + 1] - liveValue[count];
            const std::int32_t completes = count + 1 == lineSize ? 1 : 0;
            grow.totals = TWindowTotals::Pack(growth, 0, 0, completes);
            growShare[1][side][count] = {0 - grow.gains, 0 - grow.counts,
                                         TWindowTotals::Pack(-growth, 0, 0, -completes)};
        }
    }
}

// The four directions: along a row, down a column, down the diagonal and down the anti-diagonal;
// a line is every cell reached from its first cell by one direction's step.
void TMasterBoard::BuildLines() {
    const std::int32_t cells = size * size;
    step[0] = 1;
    step[1] = size;
    step[2] = size + 1;
    step[3] = size - 1;
    for (std::int32_t d = 0; d < 4; ++d) {
        linePosition[d].assign(static_cast<std::size_t>(cells), 0);
        lineLength[d].assign(static_cast<std::size_t>(cells), 0);
        lineWindows[d].assign(static_cast<std::size_t>(cells), 0);
    }
    const std::int32_t last = size - 1;
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x) {
            const std::int32_t back[4] = {x, y, std::min(x, y), std::min(last - x, y)};
            const std::int32_t forward[4] = {last - x, last - y, std::min(last - x, last - y), std::min(x, last - y)};
            for (std::int32_t d = 0; d < 4; ++d) {
                linePosition[d][Cell(x, y)] = static_cast<std::int16_t>(back[d]);
                lineLength[d][Cell(x, y)] = static_cast<std::int16_t>(back[d] + forward[d] + 1);
            }
        }
    // The windows of each line are numbered from the line's first cell, which is visited before
    // any other cell of its line in this order.
    std::int32_t windows = 0;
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
    windowCounts.assign(static_cast<std::size_t>(windows), TWindowCounts{});
    openWindows = windows;
}

// The empty board's own windows: every cell of a window with no stones may start either side's
// line, which the gains (and, for line sizes up to 3, the counts) hold.
void TMasterBoard::AddEmptyWindows() {
    const TCellSums empty = WindowShare(TWindowCounts{});
    for (std::int32_t cell = 0; cell < size * size; ++cell) {
        for (std::int32_t d = 0; d < 4; ++d) {
            TWindowsThrough through;
            if (!WindowsThrough(cell, d, through)) continue;
            const auto covering = static_cast<std::uint64_t>(through.high - through.low + 1);
            gainSums[cell] += covering * empty.gains;
            countSums[cell] += covering * empty.counts;
        }
        RefreshSets(cell);
    }
}

std::uint64_t TMasterBoard::TWindowTotals::Pack(std::int32_t own, std::int32_t other, std::int32_t open,
                                                std::int32_t complete) {
    const auto field = [](std::int32_t value, std::int32_t shift) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) << shift;
    };
    return field(own, 0) + field(other, 24) + field(open, 48) + field(complete, 56);
}

inline TMasterBoard::TWindowTotals TMasterBoard::TWindowTotals::Unpack(std::uint64_t packed, std::int32_t side) {
    // The lowest field is its bits read as signed; taking it away leaves the others' sum exactly.
    const auto take = [&packed](std::int32_t bits) {
        const std::uint64_t sign = std::uint64_t{1} << (bits - 1);
        const std::uint64_t low = packed & ((sign << 1) - 1);
        const std::int64_t field = static_cast<std::int64_t>(low ^ sign) - static_cast<std::int64_t>(sign);
        packed = (packed - static_cast<std::uint64_t>(field)) >> bits;
        return static_cast<std::int32_t>(field);
    };
    TWindowTotals totals;
    totals.presence[side] = take(24);
    totals.presence[1 - side] = take(24);
    totals.open = take(8);
    totals.complete = take(8);
    return totals;
}

TMasterBoard::TCellSums TMasterBoard::WindowShare(const TWindowCounts& counts) const {
    TCellSums share{};
    for (std::int32_t side = 0; side < 2; ++side) {
        if (counts.of[1 - side] != 0) continue;
        share.gains += liveShare[side][counts.of[side]].gains;
        share.counts += liveShare[side][counts.of[side]].counts;
    }
    return share;
}

std::int32_t TMasterBoard::WindowPresence(const TWindowCounts& counts, std::int32_t side) const {
    return counts.of[1 - side] == 0 ? liveValue[counts.of[side]] : 0;
}

// A stone changes the windows through its cell only: those are brought up to date, then the near
// counts of the cells around it, then the sets' view of the cell itself.
bool TMasterBoard::Place(std::int32_t cell, std::int32_t side) {
    assert(stones[cell] < 0);
    const std::int32_t completeBefore = completeWindows;
    stones[cell] = static_cast<std::int8_t>(side);
    ++stoneCount;
    hash ^= zobrist[static_cast<std::size_t>(cell) * 2 + side];
    if (lineSize >= cLeastWaitingLine) {
        if (pendingStones.size() == cMostPendingStones) SettleGains();
        pendingStones.push_back(TPendingStone{cell, {}, {}, pendingGainsUsed});
        Update(cell, side, 1, TGainsChange::wait);
    } else {
        Update(cell, side, 1, TGainsChange::make);
    }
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
    if (!pendingStones.empty() && pendingStones.back().cell == cell) {
        // Its own changes of the gains, which taking it off would undo, were never made.
        const TPendingStone stone = pendingStones.back();
        pendingGainsUsed = stone.begin;
        pendingStones.pop_back();
        TakeBackWaiting(cell, side, stone);
    } else {
        SettleGains();
        Update(cell, side, -1, TGainsChange::make);
    }
    ChangeNear(cell, -1);
    RefreshSets(cell);
}

inline bool TMasterBoard::WindowsThrough(std::int32_t cell, std::int32_t d, TWindowsThrough& through) const {
    const std::int32_t length = lineLength[d][cell];
    if (length < lineSize) return false;
    const std::int32_t position = linePosition[d][cell];
    through.first = cell - position * step[d];
    through.base = lineWindows[d][cell];
    through.low = std::max(0, position - lineSize + 1);
    through.high = std::min(position, length - lineSize);
    return true;
}

template <class Body>
inline void TMasterBoard::WithSideAndChange(std::int32_t side, std::int32_t delta, Body body) {
    using TFirst = std::integral_constant<std::int32_t, 0>;
    using TSecond = std::integral_constant<std::int32_t, 1>;
    using TPut = std::false_type;
    using TTaken = std::true_type;
    if (side == 0)
        delta > 0 ? body(TFirst{}, TPut{}) : body(TFirst{}, TTaken{});
    else
        delta > 0 ? body(TSecond{}, TPut{}) : body(TSecond{}, TTaken{});
}

void TMasterBoard::Update(std::int32_t cell, std::int32_t side, std::int32_t delta, TGainsChange gainsChange) {
    TPendingStone* pending = gainsChange == TGainsChange::wait ? &pendingStones.back() : nullptr;
    for (std::int32_t d = 0; d < 4; ++d) {
        if (pending) pending->low[d] = 0, pending->high[d] = -1;
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        if (gainsChange == TGainsChange::make)
            WithSideAndChange(side, delta, [&](auto sideTag, auto takenTag) {
                constexpr std::int32_t cSide = decltype(sideTag)::value;
                constexpr bool cTaken = decltype(takenTag)::value;
                KeepsNearGainBounds() ? UpdateLine<true, cSide, cTaken>(through, d, cell)
                                      : UpdateLine<false, cSide, cTaken>(through, d, cell);
            });
        else
            UpdateLineCounts(through, d, cell, side, delta, pending);
    }
}

// Every stone put after this one has been taken off, so the windows hold what its putting left:
// a line whose windows changed no cell's counts is undone by its windows' counts alone, the totals
// they changed by what the stone kept of them.
void TMasterBoard::TakeBackWaiting(std::int32_t cell, std::int32_t side, const TPendingStone& stone) {
    for (std::int32_t d = 0; d < 4; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        if (stone.countedLines & (1u << d)) {
            UpdateLineCounts(through, d, cell, side, -1, nullptr);
            continue;
        }
        // Every one of these windows holds the stone, so no count is below one: four windows'
        // counts are one word, from which one is taken at the side's byte of each without a borrow.
        static_assert(sizeof(TWindowCounts) == 2, "a window's counts are two bytes");
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a window's first count is its low byte");
        const std::uint64_t ones = 0x0001000100010001ULL << (8 * side);
        auto* bytes = reinterpret_cast<unsigned char*>(windowCounts.data() + through.base + through.low);
        std::int32_t left = through.high - through.low + 1;
        for (; left >= 4; left -= 4, bytes += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes, sizeof word);
            word -= ones;
            std::memcpy(bytes, &word, sizeof word);
        }
        for (; left > 0; --left, bytes += 2) --bytes[side];
    }
    for (std::int32_t d = 0; d < 4; ++d) {
        const TWindowTotals quiet = TWindowTotals::Unpack(stone.quietTotals[d], side);
        openWindows -= quiet.open;
        completeWindows -= quiet.complete;
        presenceTotal[0] -= quiet.presence[0];
        presenceTotal[1] -= quiet.presence[1];
    }
}

// A stone of side on a window with own stones of its side and other of the other side (own counted
// before the stone) changes it only while one of the two is zero: with other zero the window grows
// for side (and, if own was zero, dies for the other side); with own zero and other not it dies for
// the other side. Taking the stone off again is the same change, reversed, from the count after.
//
// What the stepper reads and adds to is held in its own fields, and the board's totals are made
// once at the end (Finish): a window's counts are bytes, and the compiler must take a store of a
// byte to change any field of the board, which it would then read again at every window.
template <std::int32_t cSide, bool cTaken>
class TMasterBoard::TWindowStepper {
public:
    TWindowStepper(TMasterBoard& board, const TWindowsThrough& through)
        : windows(board.windowCounts.data() + through.base),
          grow(board.growShare[cTaken][cSide].data()),
          die(board.dieShare[cTaken][1 - cSide].data()) {}

    // The window starting at position t of the line.
    TCellSums Change(std::int32_t t) {
        TWindowCounts& counts = windows[t];
        const std::int32_t own = counts.of[cSide] - (cTaken ? 1 : 0);
        const std::int32_t others = counts.of[1 - cSide];
        counts.of[cSide] = static_cast<std::uint8_t>(counts.of[cSide] + (cTaken ? -1 : 1));
        if (others != 0 && own != 0) return TCellSums{0, 0};
        const TWindowChange& change = others != 0 ? die[others] : grow[own];
        totals += change.totals;
        return TCellSums{change.gains, change.counts};
    }
    // Makes the line's totals in the board, and returns them packed.
    std::uint64_t Finish(TMasterBoard& board) const {
        const TWindowTotals line = TWindowTotals::Unpack(totals, cSide);
        board.openWindows += line.open;
        board.completeWindows += line.complete;
        board.presenceTotal[0] += line.presence[0];
        board.presenceTotal[1] += line.presence[1];
        return totals;
    }

private:
    TWindowCounts* const windows;
    const TWindowChange* const grow;
    const TWindowChange* const die;
    std::uint64_t totals = 0;
};

// The windows through the cell along one line are those starting at positions low..high of the
// line; a cell at position t of the line lies in those starting at t - lineSize + 1..t. So the cells
// from low to high + lineSize - 1 take the sum of the changes of the windows covering them, carried
// along as a running sum: the window starting at t joins it at t and leaves it at t + lineSize. A
// cell whose sums do not change is passed over, and a cell moves into or out of a set only when one
// of its counts crosses zero.
template <bool cRaiseBounds, std::int32_t cSide, bool cTaken>
void TMasterBoard::UpdateLine(const TWindowsThrough& through, std::int32_t d, std::int32_t stoneCell) {
    // A line holds at most cMaxBoardSize cells, so at most that many windows pass through a cell.
    TCellSums changes[cMaxBoardSize];
    TWindowStepper<cSide, cTaken> windows(*this, through);
    std::uint64_t gains = 0;
    std::uint64_t counts = 0;
    std::uint64_t anyChange = 0;
    // Held in locals, since the calls that follow the sets could change any field for all the
    // compiler knows.
    std::uint64_t* const cellGains = gainSums.data();
    std::uint64_t* const cellCounts = countSums.data();
    const std::int8_t* const cellStones = stones.data();
    const std::int32_t window = lineSize;
    const std::int32_t low = through.low;
    const std::int32_t high = through.high;
    const std::int32_t end = high + window - 1;
    const std::int32_t stride = step[d];
    std::int32_t target = through.first + low * stride;
    TGainBoundsRaise bounds(nearGainBounds);
    for (std::int32_t t = low; t <= end; ++t, target += stride) {
        if (t <= high) {
            const TCellSums change = windows.Change(t);
            changes[t - low] = change;
            gains += change.gains;
            counts += change.counts;
            anyChange |= change.gains | change.counts;
        } else if (anyChange == 0) {
            break;
        }
        if (t - window >= low) {
            gains -= changes[t - window - low].gains;
            counts -= changes[t - window - low].counts;
        }
        cellGains[target] += gains;
        if constexpr (cRaiseBounds) bounds.Raise(target, cellGains[target]);
        if (counts == 0) continue;
        const std::uint64_t before = CountsAboveZero(cellCounts[target]);
        cellCounts[target] += counts;
        const std::uint64_t crossed = before ^ CountsAboveZero(cellCounts[target]);
        // A stone's cell is in no set; its own cell joins or leaves them after the whole update.
        if (crossed != 0 && target != stoneCell && cellStones[target] < 0) FollowCounts(target, crossed);
    }
    if constexpr (cRaiseBounds) bounds.Finish();
    windows.Finish(*this);
}

// With the gains waiting or dropped, the counts change alone, on the cells the windows whose counts
// change cover: on a long line there are few or none.
void TMasterBoard::UpdateLineCounts(const TWindowsThrough& through, std::int32_t d, std::int32_t stoneCell,
                                    std::int32_t side, std::int32_t delta, TPendingStone* pending) {
    TLineChanges line;
    // Waiting changes are worked out in their place; dropped ones in scratch room.
    std::uint64_t dropped[cMaxBoardSize];
    assert(!pending ||
           pendingGainsUsed + static_cast<std::uint32_t>(through.high - through.low + 1) <= pendingGains.size());
    std::uint64_t* const gains = pending ? pendingGains.data() + pendingGainsUsed : dropped;
    WithSideAndChange(side, delta, [&](auto sideTag, auto takenTag) {
        ChangeWindows<decltype(sideTag)::value, decltype(takenTag)::value>(through, gains, line);
    });
    if (line.countsLow <= line.countsHigh) {
        AddCounts(through, d, line, stoneCell);
        if (pending) pending->countedLines |= 1u << d;
    } else if (pending) {
        pending->quietTotals[d] = line.totals;
    }
    if (!pending || line.gainsLow > line.gainsHigh) return;
    pending->low[d] = static_cast<std::int16_t>(line.gainsLow);
    pending->high[d] = static_cast<std::int16_t>(line.gainsHigh);
    const std::int32_t changed = line.gainsHigh - line.gainsLow + 1;
    if (line.gainsLow > through.low)
        std::memmove(gains, gains + (line.gainsLow - through.low), static_cast<std::size_t>(changed) * sizeof *gains);
    pendingGainsUsed += static_cast<std::uint32_t>(changed);
}

// Only the windows from the first to the last that change matter to the cells: a cell covered by
// none of them keeps its sums. The counts change only in the few windows close to complete, so
// their range is looked for afterwards, and only when there is one.
template <std::int32_t cSide, bool cTaken>
void TMasterBoard::ChangeWindows(const TWindowsThrough& through, std::uint64_t* gains, TLineChanges& line) {
    TWindowStepper<cSide, cTaken> windows(*this, through);
    const std::int32_t low = through.low;
    const std::int32_t high = through.high;
    std::uint64_t* const counts = line.counts;
    std::int32_t gainsLow = high + 1;
    std::int32_t gainsHigh = high;
    std::uint64_t anyCounts = 0;
    for (std::int32_t t = low; t <= high; ++t) {
        const TCellSums change = windows.Change(t);
        gains[t - low] = change.gains;
        counts[t - low] = change.counts;
        anyCounts |= change.counts;
        if (change.gains != 0) {
            gainsLow = std::min(gainsLow, t);
            gainsHigh = t;
        }
    }
    line.totals = windows.Finish(*this);
    line.gainsLow = gainsLow;
    line.gainsHigh = gainsHigh;
    line.countsHigh = high;
    if (anyCounts == 0) {
        line.countsLow = high + 1;
        return;
    }
    line.countsLow = low;
    while (counts[line.countsLow - low] == 0) ++line.countsLow;
    while (counts[line.countsHigh - low] == 0) --line.countsHigh;
}

// The windows low..high along the line are those starting at those positions; a cell at position t
// of the line lies in those starting at t - lineSize + 1..t. So the cells from low to
// high + lineSize - 1 take the sum of the changes of the windows covering them, carried along as a
// running sum: the window starting at t joins it at t and leaves it at t + lineSize.
template <class Apply>
inline void TMasterBoard::ForCoveredCells(const TWindowsThrough& through, std::int32_t d, std::int32_t low,
                                          std::int32_t high, const std::uint64_t* changes, Apply apply) const {
    std::uint64_t sum = 0;
    const std::int32_t end = high + lineSize - 1;
    std::int32_t target = through.first + low * step[d];
    for (std::int32_t t = low; t <= end; ++t, target += step[d]) {
        if (t <= high) sum += changes[t - low];
        if (t - lineSize >= low) sum -= changes[t - lineSize - low];
        apply(target, sum);
    }
}

// A cell whose counts do not change is passed over, and a cell moves into or out of a set only when
// one of its counts crosses zero.
void TMasterBoard::AddCounts(const TWindowsThrough& through, std::int32_t d, const TLineChanges& line,
                             std::int32_t stoneCell) {
    const std::uint64_t* changes = line.counts + (line.countsLow - through.low);
    ForCoveredCells(through, d, line.countsLow, line.countsHigh, changes,
                    [&](std::int32_t target, std::uint64_t change) {
                        if (change == 0) return;
                        std::uint64_t& cellCounts = countSums[static_cast<std::size_t>(target)];
                        const std::uint64_t before = CountsAboveZero(cellCounts);
                        cellCounts += change;
                        const std::uint64_t crossed = before ^ CountsAboveZero(cellCounts);
                        // A stone's cell is in no set; its own cell joins or leaves them after the
                        // whole update.
                        if (crossed != 0 && target != stoneCell && stones[target] < 0) FollowCounts(target, crossed);
                    });
}

void TMasterBoard::AddGains(const TWindowsThrough& through, std::int32_t d, std::int32_t low, std::int32_t high,
                            const std::uint64_t* changes) const {
    TGainBoundsRaise bounds(nearGainBounds);
    ForCoveredCells(through, d, low, high, changes, [&](std::int32_t target, std::uint64_t change) {
        std::uint64_t& gains = gainSums[static_cast<std::size_t>(target)];
        gains += change;
        bounds.Raise(target, gains);
    });
    bounds.Finish();
}

// The waiting changes add up to what making them stone by stone would have: the sums are the same
// whatever the order.
void TMasterBoard::SettleGains() const {
    for (const TPendingStone& pending : pendingStones) {
        const std::uint64_t* changes = pendingGains.data() + pending.begin;
        for (std::int32_t d = 0; d < 4; ++d) {
            if (pending.low[d] > pending.high[d]) continue;
            // A line with windows whose gains change has windows through the cell.
            TWindowsThrough through{};
            WindowsThrough(pending.cell, d, through);
            AddGains(through, d, pending.low[d], pending.high[d], changes);
            changes += pending.high[d] - pending.low[d] + 1;
        }
    }
    pendingStones.clear();
    pendingGainsUsed = 0;
}

void TMasterBoard::FollowCounts(std::int32_t cell, std::uint64_t crossed) {
    const std::uint64_t above = CountsAboveZero(countSums[cell]);
    // Only the crossed fields' top bits are set in crossed, lowest field first.
    for (; crossed != 0; crossed &= crossed - 1) {
        const std::int32_t bit = __builtin_ctzll(crossed);
        TCellSet& set = threatCells[bit / cCountBits];
        if ((above >> bit) & 1)
            set.Insert(cell);
        else
            set.Erase(cell);
    }
}

void TMasterBoard::RefreshSets(std::int32_t cell) {
    const bool empty = stones[cell] < 0;
    const std::uint64_t above = empty ? CountsAboveZero(countSums[cell]) : 0;
    for (std::int32_t field = 0; field < 2 * cKinds; ++field) {
        if (above & (cCountTopBit << (cCountBits * field)))
            threatCells[field].Insert(cell);
        else
            threatCells[field].Erase(cell);
    }
    if (empty && nearStones[cell] > 0)
        JoinNear(cell);
    else
        LeaveNear(cell);
}
// Only a neighbour whose count of near stones crosses zero enters or leaves the near cells.
// The near counts of a row's cells around the stone are consecutive bytes, so one word adds delta
// to all of them at once (no count passes 24, so no byte carries into the next). A cell enters the
// near cells when its count becomes 1 and leaves them when it becomes 0: only rows where a byte
// of the word may have that value are looked at cell by cell, in order.
void TMasterBoard::ChangeNear(std::int32_t cell, std::int32_t delta) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's first byte is the first cell");
    constexpr std::uint64_t cByteOnes = 0x0101010101010101ULL;
    // A cell's position along its row is its x, down its column its y: no division needed.
    const std::int32_t x = linePosition[0][cell];
    const std::int32_t y = linePosition[1][cell];
    const std::int32_t left = std::max(0, x - cNearRadius) - x;
    const std::int32_t right = std::min(size - 1, x + cNearRadius) - x;
    const std::int32_t top = std::max(0, y - cNearRadius) - y;
    const std::int32_t bottom = std::min(size - 1, y + cNearRadius) - y;
    const std::uint64_t rowOnes = cByteOnes >> (8 * (8 - (right - left + 1)));
    const std::uint64_t crossedAt = delta > 0 ? 1 : 0;
    for (std::int32_t dy = top; dy <= bottom; ++dy) {
        const std::int32_t first = cell + dy * size + left;
        // The stone's own cell does not count itself.
        const std::uint64_t ones = dy == 0 ? rowOnes & ~(std::uint64_t{0xFF} << (8 * -left)) : rowOnes;
        std::uint64_t word;
        std::memcpy(&word, &nearStones[static_cast<std::size_t>(first)], sizeof word);
        word = delta > 0 ? word + ones : word - ones;
        std::memcpy(&nearStones[static_cast<std::size_t>(first)], &word, sizeof word);
        // Bytes of the row equal to crossedAt are zero here; those outside the row are not.
        const std::uint64_t probe = (word ^ (crossedAt * ones)) | ~(ones * 0xFF);
        if (((probe - cByteOnes) & ~probe & (cByteOnes << 7)) == 0) continue;
        for (std::int32_t i = 0; i <= right - left; ++i) {
            const std::int32_t neighbour = first + i;
            if (((ones >> (8 * i)) & 1) == 0 || nearStones[neighbour] != crossedAt || stones[neighbour] >= 0) continue;
            if (delta > 0)
                JoinNear(neighbour);
            else
                LeaveNear(neighbour);
        }
    }
}

// The windows through the cell that hold lineSize - 2 stones of side and none of the other become
// one short of complete with the stone: their one other empty cell wins.
std::int32_t TMasterBoard::WinCellsAfter(std::int32_t side, std::int32_t cell, std::int32_t* out,
                                         std::int32_t limit) const {
    std::int32_t found = 0;
    if (FourWindows(side, cell) == 0) return 0;
    for (std::int32_t d = 0; d < 4 && found < limit; ++d) {
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        for (std::int32_t start = through.low; start <= through.high && found < limit; ++start) {
            const std::int32_t window = through.base + start;
            const TWindowCounts& counts = windowCounts[static_cast<std::size_t>(window)];
            if (counts.of[1 - side] != 0 || counts.of[side] != lineSize - 2) continue;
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
    if (FourWindows(side, cell) < 2) return false;
    std::int32_t cells[2];
    return WinCellsAfter(side, cell, cells, 2) >= 2;
}

void TMasterBoard::DoubleFourCells(std::int32_t side, std::vector<std::int32_t>& out) const {
    for (std::int32_t cell : FourCells(side))
        if (MakesDoubleFour(side, cell)) out.push_back(cell);
}

void TMasterBoard::LineThreats(std::int32_t side, std::int32_t cell, std::int32_t fours[4],
                               std::int32_t threes[4]) const {
    for (std::int32_t d = 0; d < 4; ++d) {
        fours[d] = threes[d] = 0;
        TWindowsThrough through;
        if (!WindowsThrough(cell, d, through)) continue;
        // Without branches: on a long line most windows are neither, and the test is cheaper than
        // the mispredicted jumps.
        const TWindowCounts* counts = windowCounts.data() + through.base;
        for (std::int32_t start = through.low; start <= through.high; ++start) {
            const bool live = counts[start].of[1 - side] == 0;
            fours[d] += live & (counts[start].of[side] == lineSize - 2);
            threes[d] += live & (counts[start].of[side] == lineSize - 3);
        }
    }
}
