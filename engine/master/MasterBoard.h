#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/GameLimits.h"

// The board as Morvel Master searches it: any size 3..100, any line size, with every line window's
// stone counts and what they mean for each empty cell kept up to date stone by stone.
//
// Sides are 0 and 1 here (the game's codes 1 and 2 less one); cells are numbered y * size + x from
// 0. A window is lineSize cells in a row, a column or a diagonal, wholly on the board; it is live
// for a side while it holds none of the other side's stones. For a side and an empty cell the board
// keeps, summed over the live windows through the cell:
// - the gain: what one more stone of the side there would add to its own windows (attack) and
//   take from the other side's windows it kills (their presence, what they are worth);
// - the number of windows one stone short of complete (the cell wins at once), two short (a stone
//   there makes such a "four"), and three short (a stone there makes a line that can become two
//   fours at once, the "three" of five in a row).
// A stone changes the counts of at most lineSize windows per direction, and those windows cover
// 2 * lineSize - 1 cells of the line, whose sums are brought up to date with one running sum, so a
// stone costs O(lineSize) and nothing is ever rebuilt from the whole board. Each cell's sums are
// packed into two 64-bit words (the two sides' gains, the six window counts), so that what a
// window adds to a cell is two additions whatever it changes. The gains are brought up to date
// only when one is read: most stones a search puts are taken off again before that (at its
// leaves), and on a long line the gains are most of a stone's work, while the counts change only
// in the few windows close to complete.
class TMasterBoard {
public:
    // A cell set with constant-time insertion, removal and membership; iteration order is the
    // order of insertion as shuffled by removals, and is the same for the same history.
    class TCellSet {
    public:
        void Reset(std::int32_t cells);
        void Insert(std::int32_t cell);
        void Erase(std::int32_t cell);
        bool Contains(std::int32_t cell) const { return where[cell] >= 0; }
        std::int32_t Size() const { return static_cast<std::int32_t>(items.size()); }
        bool Empty() const { return items.empty(); }
        const std::int32_t* begin() const { return items.data(); }
        const std::int32_t* end() const { return items.data() + items.size(); }
        std::int32_t operator[](std::int32_t index) const { return items[index]; }

    private:
        std::vector<std::int32_t> items;
        std::vector<std::int32_t> where;
    };

    TMasterBoard(std::int32_t boardSize, std::int32_t lineSize);

    std::int32_t Size() const { return size; }
    std::int32_t LineSize() const { return lineSize; }
    std::int32_t CellCount() const { return size * size; }
    std::int32_t Cell(std::int32_t x, std::int32_t y) const { return y * size + x; }
    std::int32_t X(std::int32_t cell) const { return cell % size; }
    std::int32_t Y(std::int32_t cell) const { return cell / size; }

    // -1 for an empty cell, else the side of its stone.
    std::int32_t At(std::int32_t cell) const { return stones[cell]; }
    bool IsEmpty(std::int32_t cell) const { return stones[cell] < 0; }
    std::int32_t StoneCount() const { return stoneCount; }
    bool IsFull() const { return stoneCount == size * size; }
    // Whether a completed line is on the board (longer lines included).
    bool HasLine() const { return completeWindows > 0; }
    // Windows that either side could still complete; none left means the game is tied.
    std::int32_t OpenWindows() const { return openWindows; }
    std::uint64_t Hash() const { return hash; }
    // What a stone of side on the cell changes in the hash, put or taken: the hash of a position
    // a few stones away, without them.
    std::uint64_t StoneKey(std::int32_t cell, std::int32_t side) const {
        return zobrist[static_cast<std::size_t>(cell) * 2 + static_cast<std::size_t>(side)];
    }

    // Puts a stone of side on the empty cell; true when it completes a line. Remove takes any
    // stone off again; a stone put and removed leaves every count as it was.
    bool Place(std::int32_t cell, std::int32_t side);
    void Remove(std::int32_t cell);

    // The position's value for side against the other, from the live windows.
    std::int32_t Evaluate(std::int32_t side) const { return presenceTotal[side] - presenceTotal[1 - side]; }
    std::int32_t PresenceTotal(std::int32_t side) const { return presenceTotal[side]; }

    // How much the evaluation for side rises when side plays the empty cell: its own windows grow
    // and the other side's windows through the cell die.
    std::int32_t Gain(std::int32_t side, std::int32_t cell) const {
        if (!pendingStones.empty()) SettleGains();
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(gainSums[cell] >> (cGainBits * side)));
    }
    std::int32_t WinWindows(std::int32_t side, std::int32_t cell) const { return CountOf(cell, cWins, side); }
    std::int32_t FourWindows(std::int32_t side, std::int32_t cell) const { return CountOf(cell, cFours, side); }
    std::int32_t ThreeWindows(std::int32_t side, std::int32_t cell) const { return CountOf(cell, cThrees, side); }

    // Empty cells where side completes a line, where a stone of side makes a four, and where it
    // makes a three (see above).
    const TCellSet& WinCells(std::int32_t side) const { return threatCells[2 * cWins + side]; }
    const TCellSet& FourCells(std::int32_t side) const { return threatCells[2 * cFours + side]; }
    const TCellSet& ThreeCells(std::int32_t side) const { return threatCells[2 * cThrees + side]; }
    // Empty cells within two cells of a stone, where moves worth trying are.
    const TCellSet& NearCells() const { return nearCells; }
    // Calls visit(cell) for each near cell in the order of the cells, so that what is read of
    // each is read in the order it lies in memory.
    template <class Visit>
    void VisitNearCells(Visit visit) const {
        for (std::size_t word = 0; word < nearBits.size(); ++word)
            for (std::uint64_t bits = nearBits[word]; bits != 0; bits &= bits - 1)
                visit(static_cast<std::int32_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
    }
    // The near cells by blocks of 64 (block b holds cells 64 * b to 64 * b + 63), each with a bound
    // per side: no near cell of the block has a higher gain. The bounds rise with any gain and
    // come down only when a block's cells are visited, so that whoever looks for the best gains
    // can pass over a block whose bound is too low without reading its cells.
    // Kept on boards whose gains wait: on a short line the gains are high only on the few cells
    // near threats, so every block holds one and no bound passes a block over.
    bool KeepsNearGainBounds() const { return lineSize >= cLeastWaitingLine; }
    std::int32_t NearBlockCount() const { return static_cast<std::int32_t>(nearBits.size()); }
    bool NearBlockEmpty(std::int32_t block) const { return nearBits[static_cast<std::size_t>(block)] == 0; }
    std::int32_t NearGainBound(std::int32_t side, std::int32_t block) const {
        if (!pendingStones.empty()) SettleGains();
        return static_cast<std::int32_t>(nearGainBounds[static_cast<std::size_t>(block)].of[side]);
    }
    // Calls visit(cell, gain) with side's gain for each near cell of the block, in the order of
    // the cells; the block's bounds become its highest gains.
    template <class Visit>
    void VisitNearBlock(std::int32_t side, std::int32_t block, Visit visit) const;

    // The distinct empty cells at which side would complete a line once it has played the empty
    // cell, at most limit of them, appended to out; returns how many were appended.
    std::int32_t WinCellsAfter(std::int32_t side, std::int32_t cell, std::int32_t* out, std::int32_t limit) const;
    // Whether a stone of side on the empty cell would leave two or more distinct winning cells
    // (two fours at once, or an open four): the other side can then block only one.
    bool MakesDoubleFour(std::int32_t side, std::int32_t cell) const;
    // The cells where side has such a move, appended to out.
    void DoubleFourCells(std::int32_t side, std::vector<std::int32_t>& out) const;
    // For a stone of side on the empty cell, along each direction d: how many windows it would bring
    // one stone short of complete (fours[d]) and how many two short (threes[d]).
    void LineThreats(std::int32_t side, std::int32_t cell, std::int32_t fours[4], std::int32_t threes[4]) const;

private:
    // A cell's sums over the live windows through it, or what one window adds to each of its
    // cells (a stone's change is a sum of these). gains holds side s's gain in bits 32s..32s+31;
    // counts holds, for kind k (wins, fours, threes) and side s, the number of such windows in
    // the cCountBits bits from cCountBits * (2k + s). Every field stays within its bits (a gain is
    // below 2^31, a count at most 4 * lineSize <= 400), so packed words add and subtract as their
    // fields do, negative changes included (unsigned arithmetic wraps through the borrows).
    enum : std::int32_t { cWins = 0, cFours = 1, cThrees = 2, cKinds = 3 };
    static constexpr std::int32_t cGainBits = 32;
    static constexpr std::int32_t cCountBits = 10;
    static constexpr std::uint64_t cCountMask = (1u << cCountBits) - 1;
    static constexpr std::uint64_t cCountTopBit = 1u << (cCountBits - 1);
    // A one in each of the six counts, every field's top bit, and every field's other bits.
    static constexpr std::uint64_t cCountOnes = 0x4010040100401ULL;
    static constexpr std::uint64_t cCountTopBits = cCountTopBit * cCountOnes;
    static constexpr std::uint64_t cCountLowBits = (cCountTopBit - 1) * cCountOnes;
    // No initial values: the arrays of changes a stone works out are written before they are read,
    // and clearing them first would cost as much as the rest of the update.
    struct TCellSums {
        std::uint64_t gains;
        std::uint64_t counts;
    };
    // What a stone changes in a window: its share of each of its cells' sums, and the board's
    // totals in one packed word (TWindowTotals::Unpack says how).
    struct TWindowChange {
        std::uint64_t gains;
        std::uint64_t counts;
        std::uint64_t totals;
    };
    // A window's stone counts, one per side.
    struct TWindowCounts {
        std::uint8_t of[2] = {0, 0};
    };

    std::int32_t CountOf(std::int32_t cell, std::int32_t kind, std::int32_t side) const {
        return static_cast<std::int32_t>((countSums[cell] >> (cCountBits * (2 * kind + side))) & cCountMask);
    }
    // What a window with these counts adds to each of its cells, and to the sides' presence.
    TCellSums WindowShare(const TWindowCounts& counts) const;
    std::int32_t WindowPresence(const TWindowCounts& counts, std::int32_t side) const;

    void BuildShares();
    void BuildLines();
    void AddEmptyWindows();
    // The windows through a cell along direction d: the line's first cell, the number of the
    // line's first window, and the positions low..high along the line at which the windows through
    // the cell start. False when the line is shorter than a window.
    struct TWindowsThrough {
        std::int32_t first;
        std::int32_t base;
        std::int32_t low;
        std::int32_t high;
    };
    bool WindowsThrough(std::int32_t cell, std::int32_t d, TWindowsThrough& through) const;
    // The windows through the cell and the counts of the cells they cover, for side's stone put
    // (delta 1) or taken (-1); the changes of the gains wait (in the newest pending stone) or are
    // made at once.
    enum class TGainsChange { wait, make };
    struct TPendingStone;
    void Update(std::int32_t cell, std::int32_t side, std::int32_t delta, TGainsChange gainsChange);
    // Takes off side's stone on the cell while its changes of the gains still wait (they are
    // dropped, never made).
    void TakeBackWaiting(std::int32_t cell, std::int32_t side, const TPendingStone& stone);
    // What the windows of a line change in the board's totals.
    struct TWindowTotals {
        std::int32_t open = 0;
        std::int32_t complete = 0;
        std::int32_t presence[2] = {0, 0};

        // A window's change of the totals is packed into one word, so that a line adds them up in
        // one register: the stone's side's presence and the other side's in 24 bits each, from bit
        // 0 and from bit 24, the open windows in 8 bits from 48 and the complete ones in 8 from 56,
        // each field signed. Packed words add as their fields do (the borrows of negative fields
        // are taken back field by field, lowest first, when unpacked): a line's fields stay within
        // their bits, since at most 50 windows of one line pass through a cell and none is worth
        // more than 20000.
        static std::uint64_t Pack(std::int32_t own, std::int32_t other, std::int32_t open, std::int32_t complete);
        static TWindowTotals Unpack(std::uint64_t packed, std::int32_t side);
    };
    // Counts side's stone in (delta 1) or out (-1) of the windows along one line through it, one by
    // one, with what each changes for its cells.
    template <std::int32_t cSide, bool cTaken>
    class TWindowStepper;
    // What the windows through the stone along one line change, the counts here (indexed from
    // through.low), the gains where the caller says, the first and last windows whose gains and
    // whose counts change (an empty range when none do), and the board's totals packed.
    struct TLineChanges {
        std::uint64_t counts[cMaxBoardSize];
        std::int32_t gainsLow;
        std::int32_t gainsHigh;
        std::int32_t countsLow;
        std::int32_t countsHigh;
        std::uint64_t totals;
    };
    // One copy per side and direction of the change, so that the loop holds neither: they decide
    // which count a window's byte is and which tables are read.
    template <std::int32_t cSide, bool cTaken>
    void ChangeWindows(const TWindowsThrough& through, std::uint64_t* gains, TLineChanges& line);
    // Calls body(side, taken) with both as compile-time constants (std::integral_constant).
    template <class Body>
    static void WithSideAndChange(std::int32_t side, std::int32_t delta, Body body);
    // The stone's windows along one line and the sums of the cells they cover, gains and counts
    // in one pass, raising the gains' bounds as well where they are kept (a separate copy of the
    // loop, so that short lines pay nothing for it).
    template <bool cRaiseBounds, std::int32_t cSide, bool cTaken>
    void UpdateLine(const TWindowsThrough& through, std::int32_t d, std::int32_t stoneCell);
    // The same with the gains' changes waiting in pending (or dropped, when it is null), and
    // what pending needs to take the stone off again.
    void UpdateLineCounts(const TWindowsThrough& through, std::int32_t d, std::int32_t stoneCell, std::int32_t side,
                          std::int32_t delta, TPendingStone* pending);
    // Calls apply(cell, change) for each cell covered by the windows low..high of the line (their
    // changes from changes[0]), with the sum of the changes of the windows covering it.
    template <class Apply>
    void ForCoveredCells(const TWindowsThrough& through, std::int32_t d, std::int32_t low, std::int32_t high,
                         const std::uint64_t* changes, Apply apply) const;
    void AddCounts(const TWindowsThrough& through, std::int32_t d, const TLineChanges& line, std::int32_t stoneCell);
    void AddGains(const TWindowsThrough& through, std::int32_t d, std::int32_t low, std::int32_t high,
                  const std::uint64_t* changes) const;
    // Makes every waiting change of the gains; the board stays the same to its users.
    void SettleGains() const;
    // Which of the six counts of a packed word are above zero: each field's top bit set or not. A
    // field is above zero when its low bits are or its top bit is: adding the low bits' mask to
    // the low bits carries into the top bit of each field exactly when they are not all zero, and
    // never past it.
    static std::uint64_t CountsAboveZero(std::uint64_t counts) {
        return (((counts & cCountLowBits) + cCountLowBits) | counts) & cCountTopBits;
    }
    // Moves the empty cell into or out of the sets whose counts crossed zero (their bits in crossed).
    void FollowCounts(std::int32_t cell, std::uint64_t crossed);
    // Brings the cell's membership of every set in line with its counts.
    void RefreshSets(std::int32_t cell);
    void ChangeNear(std::int32_t cell, std::int32_t delta);
    void JoinNear(std::int32_t cell) {
        nearCells.Insert(cell);
        nearBits[static_cast<std::size_t>(cell) / 64] |= std::uint64_t{1} << (cell % 64);
        // A gain that still waits raises the bounds when it is made; until then none is read.
        if (KeepsNearGainBounds()) {
            TGainBoundsRaise raise(nearGainBounds);
            raise.Raise(cell, gainSums[static_cast<std::size_t>(cell)]);
            raise.Finish();
        }
    }
    void LeaveNear(std::int32_t cell) {
        nearCells.Erase(cell);
        nearBits[static_cast<std::size_t>(cell) / 64] &= ~(std::uint64_t{1} << (cell % 64));
    }

    std::int32_t size;
    std::int32_t lineSize;
    std::int32_t stoneCount = 0;
    std::int32_t openWindows = 0;
    std::int32_t completeWindows = 0;
    std::int32_t presenceTotal[2] = {0, 0};
    std::uint64_t hash = 0;

    std::vector<std::int8_t> stones;
    // Per cell its sums (TCellSums), in two arrays: the counts are read at every node, the gains
    // only where moves are ordered. The gains are kept up to date lazily (SettleGains), so a
    // const board may still make them.
    mutable std::vector<std::uint64_t> gainSums;
    std::vector<std::uint64_t> countSums;
    // The stones whose changes of the gains wait, oldest first: each with its cell and, per
    // direction, the windows whose gains it changes (positions low..high along the line, an empty
    // range when none) and where their changes begin in pendingGains. A stone taken off while it
    // is the newest waiting one drops its changes instead of undoing them; any other change of the
    // stones first makes every waiting one. At most cMostPendingStones wait, which bounds the
    // room they take.
    // Each also keeps the directions whose windows changed some cell's counts (bit d of
    // countedLines) and what the windows of each of the others changed in the board's totals,
    // packed (TWindowTotals): taken off again, the stone undoes those lines by its windows' counts
    // and these totals alone.
    struct TPendingStone {
        std::int32_t cell;
        std::int16_t low[4];
        std::int16_t high[4];
        std::uint32_t begin;
        std::uint32_t countedLines = 0;
        std::uint64_t quietTotals[4] = {0, 0, 0, 0};
    };
    static constexpr std::size_t cMostPendingStones = 64;
    // On a short line most windows through a stone change some cell's counts, whose cells then
    // take the gains' changes as cheaply with them: there the gains never wait.
    static constexpr std::int32_t cLeastWaitingLine = 6;
    mutable std::vector<TPendingStone> pendingStones;
    // Room for the most changes that cMostPendingStones can leave, the first pendingGainsUsed
    // of them in use: a line's changes are written here as they are worked out.
    mutable std::vector<std::uint64_t> pendingGains;
    mutable std::uint32_t pendingGainsUsed = 0;
    // Per cell, the stones within cNearRadius of it.
    std::vector<std::uint8_t> nearStones;
    // Per direction and cell: the cell's position along its line, the line's length and the id of
    // the line's first window (the windows of a line are numbered from it in order).
    std::vector<std::int16_t> linePosition[4];
    std::vector<std::int16_t> lineLength[4];
    std::vector<std::int32_t> lineWindows[4];
    std::int32_t step[4];
    std::vector<TWindowCounts> windowCounts;
    // Per side and count of its stones in a window live for it, what the window adds to each of
    // its cells (liveShare) and what it is worth (liveValue).
    std::vector<TCellSums> liveShare[2];
    std::vector<std::int32_t> liveValue;
    // What a stone changes in a window (WindowChange), [0] when it is put and [1] when it is taken:
    // growShare[.][side][count] for a window live for side with count stones without it,
    // dieShare[.][side][count] for one that dies for side.
    std::vector<TWindowChange> growShare[2][2];
    std::vector<TWindowChange> dieShare[2][2];
    std::vector<std::uint64_t> zobrist;

    // The win, four and three cells of each side (index 2 * kind + side), and the near cells.
    TCellSet threatCells[2 * cKinds];
    TCellSet nearCells;
    // The near cells again, a bit a cell (cell % 64 of word cell / 64), and per word (block) the
    // bounds of its near cells' gains, for side s in of[s]: raised wherever a gain is made, so
    // above those of some cells that are no longer near or whose gains have fallen since.
    std::vector<std::uint64_t> nearBits;
    struct TGainBounds {
        std::uint32_t of[2];
    };
    mutable std::vector<TGainBounds> nearGainBounds;
    // Raises the bounds of the blocks of cells whose gains were made, one cell after another along
    // a line: consecutive cells of a row mostly share a block, so the highest gains of a block's run
    // are kept here and its bounds raised once (raised cell by cell, each would wait on the store
    // before it).
    class TGainBoundsRaise {
    public:
        explicit TGainBoundsRaise(std::vector<TGainBounds>& bounds) : blocks(bounds.data()) {}
        void Raise(std::int32_t cell, std::uint64_t gains) {
            const std::int32_t cellBlock = cell / 64;
            if (cellBlock != block) {
                Finish();
                block = cellBlock;
            }
            highest[0] = std::max(highest[0], static_cast<std::uint32_t>(gains));
            highest[1] = std::max(highest[1], static_cast<std::uint32_t>(gains >> cGainBits));
        }
        void Finish() {
            if (block < 0) return;
            TGainBounds& bounds = blocks[block];
            bounds.of[0] = std::max(bounds.of[0], highest[0]);
            bounds.of[1] = std::max(bounds.of[1], highest[1]);
            highest[0] = highest[1] = 0;
        }

    private:
        TGainBounds* const blocks;
        std::int32_t block = -1;
        std::uint32_t highest[2] = {0, 0};
    };
};

template <class Visit>
void TMasterBoard::VisitNearBlock(std::int32_t side, std::int32_t block, Visit visit) const {
    if (!pendingStones.empty()) SettleGains();
    const std::uint64_t* gains = gainSums.data();
    std::uint32_t highest[2] = {0, 0};
    for (std::uint64_t bits = nearBits[static_cast<std::size_t>(block)]; bits != 0; bits &= bits - 1) {
        const std::int32_t cell = block * 64 + __builtin_ctzll(bits);
        const std::uint64_t cellGains = gains[cell];
        highest[0] = std::max(highest[0], static_cast<std::uint32_t>(cellGains));
        highest[1] = std::max(highest[1], static_cast<std::uint32_t>(cellGains >> cGainBits));
        visit(cell, static_cast<std::int32_t>(static_cast<std::uint32_t>(cellGains >> (cGainBits * side))));
    }
    nearGainBounds[static_cast<std::size_t>(block)] = TGainBounds{{highest[0], highest[1]}};
}
