#pragma once

#include <cstdint>
#include <memory>

#include "engine/GameLimits.h"
#include "engine/GameRecord.h"
#include "engine/Strategy.h"

// Player codes held in the board cells; 0 is an empty cell.
constexpr std::int32_t cHuman = 1;
constexpr std::int32_t cComputer = 2;

// Directions of a line window, stepping from its anchor cell.
constexpr std::uint8_t dirVertical = 0;      // column fixed, row increases
constexpr std::uint8_t dirHorizontal = 1;    // row fixed, column increases
constexpr std::uint8_t dirDiagonal = 2;      // column and row increase
constexpr std::uint8_t dirAntiDiagonal = 3;  // column decreases, row increases

class tmorvelGameTestPeer;

// One game: the board with its border ring, the computer's weight map, the sizes, the recorded
// winner, the strategy, the turns played and the value tables of the move choice. A new game is
// always a new object; nothing resets an engine for another game.
//
// Cells are (x, y) = (column, row), 1-based; the arrays take the column first. The ring of column
// and row 0 and boardSize + 1 always holds 0 so that neighbour tests at the edge read "empty".
//
// Every rule about lines is written twice, and only here: once literally (engine/LiteralRules.cpp:
// ScanWindow steps one window cell by cell and merges its value through AddWeight, ScanLinesLiterally
// visits the windows in their defined order, the outcome tests and the move choice are the plain
// sequences of scans), and once fast (engine/LineSweeps.cpp and the public operations below: each
// line swept once, the merges several cells at a time, the outcome tests read from tallies kept
// stone by stone, engine/WindowTallies.cpp).
// The program plays through the fast form. The tests drive both forms through tmorvelGameTestPeer
// and require the same counts, winner, replies and weights, bit for bit.
//
// For a class deriving from the engine: AddWeight and InitLineValues are the two virtual
// operations. AddWeight is called by the literal form only; the sweeps of ChooseMove apply the same
// merge (MergedWeight, engine/WeightMerge.h) to whole runs of cells without it, because one virtual
// call per cell and window would cost more than the merge itself. An override of AddWeight
// therefore changes the literal form and not the play. InitLineValues is called by the
// constructors, where the call reaches this class's own version; a derived class that fills the
// tables otherwise calls its own InitLineValues again in its constructor.
class tmorvelGame {
public:
    // A new, empty game. Fails with "Invalid Line size > size" when boardSize < lineSize, and with
    // "Invalid board size %d" / "Invalid line size %d" outside the arrays' capacity (1..100).
    tmorvelGame(std::int32_t boardSize, std::int32_t lineSize);

    // A game rebuilt from a record by replaying its turns onto an empty board. A line size above
    // the board size is taken as it is (the game is tied at once); sizes outside 1..100 fail with
    // "Invalid board size %d" / "Invalid line size %d" before anything is placed.
    static std::unique_ptr<tmorvelGame> CreateFromInfo(const tgameInfo& info);
    // The same, taking the record's turns instead of copying them: the record is left without
    // turns, and a game of millions of turns is never held twice.
    static std::unique_ptr<tmorvelGame> CreateFromInfo(tgameInfo&& info);

    tmorvelGame(const tmorvelGame&) = delete;
    tmorvelGame& operator=(const tmorvelGame&) = delete;
    virtual ~tmorvelGame();

    void PlaceStone(std::int32_t x, std::int32_t y, std::int32_t code);
    // 0 for a cell off the playing board.
    std::int32_t GetCell(std::int32_t x, std::int32_t y) const {
        return x < 1 || x > boardSize || y < 1 || y > boardSize ? 0 : board[x][y];
    }
    double GetWeight(std::int32_t x, std::int32_t y) const;

    std::int32_t GetBoardSize() const { return boardSize; }
    std::int32_t GetLineSize() const { return lineSize; }
    tstrategy GetStrategy() const { return strategy; }
    void SetStrategy(tstrategy value) { strategy = value; }
    std::int32_t Winner() const { return winner; }

    void AddTurn(std::int32_t px, std::int32_t py, std::int32_t sx, std::int32_t sy);
    std::int32_t TurnNumber() const;
    const TTurns& Turns() const { return turns; }

    // The outcome. Each records the side of a complete window it finds in Winner, which is never
    // cleared, so HasWon is true for either side once any line is complete.
    bool HasWon(bool humanSide);
    bool IsTie();
    bool IsGameOver();

    // The computer's move choice: the empty cell of highest weight (the last one in row order among
    // equals); false with (0, 0) when the board is full. The weights stay for GetWeight.
    bool ChooseMove(std::int32_t& x, std::int32_t& y);

protected:
    // Merge a window's value into the weight of (x, y): a strictly greater value replaces the
    // weight, anything else adds 0.1. Called by the literal form only (see above).
    virtual void AddWeight(std::int32_t x, std::int32_t y, double value);
    // Fill the value tables for the current lineSize.
    virtual void InitLineValues();

    // What an override writes: a cell's weight, and the table entry of a side (cHuman or cComputer)
    // for a count of -1..100.
    void SetWeight(std::int32_t x, std::int32_t y, double value) { weights[x][y] = value; }
    void SetLineValue(std::int32_t code, std::int32_t count, std::int32_t value) {
        lineValues[code][count + 1] = value;
    }

private:
    friend class tmorvelGameTestPeer;

    struct FromRecord {};
    // Takes the turns of recordTurns when it is given, otherwise copies the record's.
    tmorvelGame(FromRecord, const tgameInfo& info, TTurns* recordTurns);

    // The constructors' steps: ResetBoard clears the board and the weights and leaves the turns.
    void ResetBoard(std::int32_t boardSize, std::int32_t lineSize);
    void ReplayTurns();

    // Shared by both forms.
    void GetSides(bool humanSide, std::int32_t& own, std::int32_t& opponent) const {
        own = humanSide ? cHuman : cComputer;
        opponent = humanSide ? cComputer : cHuman;
    }
    bool IsBoardFull() const;
    double LineValue(bool humanSide, std::int32_t count) const {
        return static_cast<double>(lineValues[humanSide ? cHuman : cComputer][count + 1]);
    }
    void ClearWeights();
    void MarkOccupied();

    // The literal form (engine/LiteralRules.cpp).
    void StepCell(std::int32_t x, std::int32_t y, std::int32_t step, std::uint8_t direction, std::int32_t& cellX,
                  std::int32_t& cellY) const;
    bool IsBlocked(std::int32_t opponent, std::int32_t x, std::int32_t y) const;
    std::int32_t ScanWindow(std::int32_t x, std::int32_t y, std::int32_t length, std::uint8_t direction, bool humanSide,
                            bool weighing);
    std::int32_t ScanLinesLiterally(bool humanSide, bool weighing);
    bool HasWonLiterally(bool humanSide);
    bool IsTieLiterally();
    bool IsGameOverLiterally();
    void AddNeighbourBonus(std::int32_t x, std::int32_t y);
    void AddNeighbourBonusesLiterally();
    // The last steps of the move choice, once the weights are gathered: the marks of the occupied
    // cells and the search for the highest weight, row by row.
    bool MarkAndPickLiterally(std::int32_t& x, std::int32_t& y);
    bool ChooseMoveLiterally(std::int32_t& x, std::int32_t& y);

    // The fast form. ScanLines gives what ScanLinesLiterally gives: the number of windows open for
    // the side, a complete one recorded in winner, and when weighing every window's value merged
    // into its cells in the literal order (the merge order matters per cell only).
    std::int32_t ScanLines(bool humanSide, bool weighing);
    std::int32_t WeighLines(bool humanSide);
    // AddNeighbourBonusesLiterally column by column, several cells at a time, and the same with
    // MarkAndPickLiterally after it in the same pass (engine/ChoicePasses.cpp).
    void AddNeighbourBonuses();
    bool AddBonusesMarkAndPick(std::int32_t& x, std::int32_t& y);
    // ScanLines without the write to winner: the number of windows open for the side, and whether
    // one of them is complete (engine/LineSweeps.cpp).
    std::int32_t CountWindows(bool humanSide, bool weighing, bool& complete);
    // CountWindows, or only the weighing when counting is clear (the count is then 0 and complete
    // false).
    std::int32_t SweepLines(bool humanSide, bool weighing, bool counting, bool& complete);
    // WeighLines as the move choice needs it: the weights and winner, not the count.
    void WeighLinesForChoice(bool humanSide);

    // What a counting scan of one side finds: the windows open for it, and whether one of them is
    // complete. The outcome tests read these tallies instead of scanning (engine/WindowTallies.cpp).
    struct TWindowTally {
        std::int32_t open = 0;
        bool complete = false;
    };
    // The side's tally, counted from the board by the sweeps when the tallies are not kept yet, and
    // from then on kept up to date by every stone placed.
    const TWindowTally& Tally(bool humanSide);
    // The stone of code about to be placed on the empty cell (x, y), counted into the kept tallies.
    void CountStoneIntoTallies(std::int32_t x, std::int32_t y, std::int32_t code);
    // The kept window slots brought up to date for the stone just placed on (x, y).
    void CountStoneIntoSlots(std::int32_t x, std::int32_t y);
    // CountStoneIntoSlots for one side and the windows of one pass through (x, y), from the cells
    // along the pass's line there (codeAt[step], -1 off the board).
    void RecountSlotsThrough(std::int32_t x, std::int32_t y, std::int32_t side, std::int32_t pass,
                             const std::int32_t* codeAt);
    // The rest of IsTie once it has its two counts; the scans that its HasWon calls make of the
    // same board would find the same windows, so the counts are reused.
    bool TieAfterCounts(const TWindowTally& human, const TWindowTally& computer);

    // weights[x][y] and board[x][y]; weights use 1..100, board 0..101 (the ring included).
    double weights[cMaxBoardSize + 1][cMaxBoardSize + 1];
    std::int32_t board[cMaxBoardSize + 2][cMaxBoardSize + 2];
    std::int32_t boardSize = 0;
    std::int32_t lineSize = 0;
    std::int32_t winner = 0;
    tstrategy strategy = stgdefensive;
    TTurns turns{nullptr};
    // lineValues[code][count + 1] for code 1..2 and count -1..100.
    std::int32_t lineValues[3][cMaxBoardSize + 2];
    // tallies[code] for code 1..2; they mean something only once talliesKept is set. A game is
    // built without them: the replay of a long record would otherwise pay for every stone, and
    // the first outcome test counts them once from the board.
    TWindowTally tallies[3];
    bool talliesKept = false;
    // Whether the sweeps run 32-byte lanes (AVX2) or the baseline's 16-byte ones: the wide ones
    // wherever the processor has them. The weights come out the same bit for bit either way.
    static bool avx2Lanes;

    // The board as one scan of the fast form sees it, filled at the start of every scan
    // (engine/LineSweeps.cpp); it means nothing between scans.
    std::int32_t sideCells[cMaxBoardSize + 2][cMaxBoardSize + 2];
    // The running sums of the cells along the lines of one pass of a scan (engine/LineSweeps.cpp);
    // they too mean nothing between scans.
    std::int32_t lineSums[cMaxBoardSize + 2][cMaxBoardSize + 2];
    // windowSlots[side][pass][a][y], side 0 the human's and 1 the computer's, pass 0..3 rows,
    // columns, diagonals and anti-diagonals: where the value of the window anchored at (a, y) stands
    // in the side's table (engine/WindowSlot.h). Every scan that reads the board writes its side's
    // slots; from then on (slotsKept) each stone brings them up to date (engine/WindowSlots.cpp) and
    // the weighing scans read them instead of the board.
    std::uint8_t windowSlots[2][4][cMaxBoardSize + 1][cMaxBoardSize + 1];
    bool slotsKept[2] = {false, false};
};
