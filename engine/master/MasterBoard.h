#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The board as Morvel Master searches it: any size 3..100, any line size, with every line window's
// stone counts and what they mean for each empty cell kept up to date stone by stone.
//
// Sides are 0 and 1 here (the game's codes 1 and 2 less one); cells are numbered y * size + x from
// 0. A window is lineSize cells in a row, a column or a diagonal, wholly on the board; it is live
// for a side while it holds none of the other side's stones. For a side and an empty cell the board
// keeps, summed over the live windows through the cell:
// - presence: what the side's stones in them are worth (the evaluation's terms);
// - attack: what one more stone of the side there would add to them;
// - the number of windows one stone short of complete (the cell wins at once), two short (a stone
//   there makes such a "four"), and three short (a stone there makes a line that can become two
//   fours at once, the "three" of five in a row).
// A stone changes the counts of at most lineSize windows per direction, and those windows cover
// 2 * lineSize - 1 cells of the line, whose sums are brought up to date with one running sum, so a
// stone costs O(lineSize) and nothing is ever rebuilt from the whole board.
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

    // Puts a stone of side on the empty cell; true when it completes a line. Remove takes any
    // stone off again; a stone put and removed leaves every count as it was.
    bool Place(std::int32_t cell, std::int32_t side);
    void Remove(std::int32_t cell);

    // The position's value for side against the other, from the live windows.
    std::int32_t Evaluate(std::int32_t side) const { return presenceTotal[side] - presenceTotal[1 - side]; }
    std::int32_t PresenceTotal(std::int32_t side) const { return presenceTotal[side]; }

    std::int32_t Attack(std::int32_t side, std::int32_t cell) const { return stats[cell].Of(cAttack, side); }
    std::int32_t Presence(std::int32_t side, std::int32_t cell) const { return stats[cell].Of(cPresence, side); }
    // How much the evaluation for side rises when side plays the empty cell: its own windows grow
    // and the other side's windows through the cell die.
    std::int32_t Gain(std::int32_t side, std::int32_t cell) const {
        return stats[cell].Of(cAttack, side) + stats[cell].Of(cPresence, 1 - side);
    }
    std::int32_t WinWindows(std::int32_t side, std::int32_t cell) const { return stats[cell].Of(cWins, side); }
    std::int32_t FourWindows(std::int32_t side, std::int32_t cell) const { return stats[cell].Of(cFours, side); }
    std::int32_t ThreeWindows(std::int32_t side, std::int32_t cell) const { return stats[cell].Of(cThrees, side); }

    // Empty cells where side completes a line, where a stone of side makes a four, and where it
    // makes a three (see above).
    const TCellSet& WinCells(std::int32_t side) const { return winCells[side]; }
    const TCellSet& FourCells(std::int32_t side) const { return fourCells[side]; }
    const TCellSet& ThreeCells(std::int32_t side) const { return threeCells[side]; }
    // Empty cells within two cells of a stone, where moves worth trying are.
    const TCellSet& NearCells() const { return nearCells; }

    // The distinct empty cells at which side would complete a line once it has played the empty
    // cell, at most limit of them, appended to out; returns how many were appended.
    std::int32_t WinCellsAfter(std::int32_t side, std::int32_t cell, std::int32_t* out, std::int32_t limit) const;
    // Whether a stone of side on the empty cell would leave two or more distinct winning cells
    // (two fours at once, or an open four): the other side can then block only one.
    bool MakesDoubleFour(std::int32_t side, std::int32_t cell) const;
    // The cells where side has such a move, appended to out.
    void DoubleFourCells(std::int32_t side, std::vector<std::int32_t>& out) const;

private:
    // What the live windows through a cell add up to for each side (the board keeps one per cell),
    // or what one window adds to each of its cells (a stone's change is a sum of these): the
    // field of kind k for side s is field[2 * k + s], so that whole sums add as one array.
    enum : std::int32_t { cAttack = 0, cPresence = 1, cWins = 2, cFours = 3, cThrees = 4, cKinds = 5 };
    struct TWindowSums {
        std::int32_t field[2 * cKinds];
        std::int32_t Of(std::int32_t kind, std::int32_t side) const { return field[2 * kind + side]; }
    };

    // The change of one window's contribution when side's count in it goes from own to changedOwn
    // and the other side holds other; false (and nothing written) when it does not change, as for a
    // window with stones of both sides before and after.
    bool ContributionChange(std::int32_t side, std::int32_t own, std::int32_t changedOwn, std::int32_t other,
                            TWindowSums& change) const;
    // Adds the running sum of the changed windows over a cell to its sums and, with followSets,
    // moves an empty cell into or out of the sets whose counts cross zero.
    void ApplyToCell(std::int32_t target, const TWindowSums& running, bool followSets);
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
    void Update(std::int32_t cell, std::int32_t side, std::int32_t delta);
    // Brings the cell's membership of every set in line with its counts.
    void RefreshSets(std::int32_t cell);
    // Moves cell into or out of set when its count went from before to after across zero.
    static void FollowCount(TCellSet& set, std::int32_t cell, std::int32_t before, std::int32_t after);
    void ChangeNear(std::int32_t cell, std::int32_t delta);

    std::int32_t size;
    std::int32_t lineSize;
    std::int32_t stoneCount = 0;
    std::int32_t openWindows = 0;
    std::int32_t completeWindows = 0;
    std::int32_t presenceTotal[2] = {0, 0};
    std::uint64_t hash = 0;

    std::vector<std::int8_t> stones;
    std::vector<TWindowSums> stats;
    // Per cell, the stones within cNearRadius of it.
    std::vector<std::int16_t> nearStones;
    // Per direction and cell: the cell's position along its line, the line's length and the id of
    // the line's first window (the windows of a line are numbered from it in order).
    std::vector<std::int16_t> linePosition[4];
    std::vector<std::int16_t> lineLength[4];
    std::vector<std::int32_t> lineWindows[4];
    std::int32_t step[4];
    // Stone counts per window and side.
    std::vector<std::uint8_t> windowCount[2];
    // Per count of a side's stones in a window live for it, what the window adds to each of its
    // cells for that side, by kind (attack, presence, and whether it wins, is a four, a three).
    std::vector<std::array<std::int32_t, cKinds>> liveShare;
    std::vector<std::uint64_t> zobrist;

    TCellSet winCells[2];
    TCellSet fourCells[2];
    TCellSet threeCells[2];
    TCellSet nearCells;
};
