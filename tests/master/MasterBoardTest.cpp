#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "common/CaseName.h"
#include "engine/master/MasterBoard.h"

// The board's incremental counts against a recount of every window from scratch, after every stone
// put and taken in seeded random sequences.
namespace {

struct BoardCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::uint32_t seed;
};

void PrintTo(const BoardCase& boardCase, std::ostream* out) {
    *out << boardCase.name;
}

// What the board should hold, worked out window by window, cell by cell.
struct Recount {
    std::set<std::int32_t> wins[2];
    std::set<std::int32_t> fours[2];
    std::set<std::int32_t> threes[2];
    std::int32_t open = 0;
    bool line = false;
};

Recount RecountBoard(const std::vector<std::int32_t>& stones, std::int32_t size, std::int32_t lineSize) {
    Recount recount;
    const std::int32_t steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (const auto& step : steps)
        for (std::int32_t y = 0; y < size; ++y)
            for (std::int32_t x = 0; x < size; ++x) {
                const std::int32_t endX = x + step[0] * (lineSize - 1);
                const std::int32_t endY = y + step[1] * (lineSize - 1);
                if (endX < 0 || endX >= size || endY < 0 || endY >= size) continue;
                std::int32_t count[2] = {0, 0};
                std::vector<std::int32_t> empty;
                for (std::int32_t i = 0; i < lineSize; ++i) {
                    const std::int32_t cell = (y + step[1] * i) * size + x + step[0] * i;
                    if (stones[cell] < 0)
                        empty.push_back(cell);
                    else
                        ++count[stones[cell]];
                }
                if (count[0] == 0 || count[1] == 0) ++recount.open;
                for (std::int32_t side = 0; side < 2; ++side) {
                    if (count[side] == lineSize) recount.line = true;
                    if (count[1 - side] != 0) continue;
                    std::set<std::int32_t>* kind = count[side] == lineSize - 1   ? &recount.wins[side]
                                                   : count[side] == lineSize - 2 ? &recount.fours[side]
                                                   : count[side] == lineSize - 3 ? &recount.threes[side]
                                                                                 : nullptr;
                    if (kind) kind->insert(empty.begin(), empty.end());
                }
            }
    return recount;
}

std::set<std::int32_t> AsSet(const TMasterBoard::TCellSet& cells) {
    return std::set<std::int32_t>(cells.begin(), cells.end());
}

class MasterBoardCounts : public testing::TestWithParam<BoardCase> {};

TEST_P(MasterBoardCounts, AgreeWithARecountAfterEveryStonePutAndTaken) {
    const BoardCase& boardCase = GetParam();
    const std::int32_t size = boardCase.boardSize;
    TMasterBoard board(size, boardCase.lineSize);
    std::vector<std::int32_t> stones(static_cast<std::size_t>(size * size), -1);
    std::vector<std::int32_t> placed;
    std::mt19937 random(boardCase.seed);
    const std::uint64_t emptyHash = board.Hash();
    for (std::int32_t step = 0; step < 3 * size * size; ++step) {
        const bool put = placed.empty() || (placed.size() < stones.size() && random() % 3 != 0);
        if (put) {
            std::int32_t cell;
            do cell = static_cast<std::int32_t>(random() % stones.size());
            while (stones[cell] >= 0);
            const std::int32_t side = static_cast<std::int32_t>(random() % 2);
            stones[cell] = side;
            placed.push_back(cell);
            const Recount expected = RecountBoard(stones, size, boardCase.lineSize);
            const std::uint64_t before = board.Hash();
            // Place tells a new line only; one may already be on the board.
            EXPECT_EQ(board.Place(cell, side) || board.HasLine(), expected.line);
            // The hash a search works out for a stone before putting it.
            EXPECT_EQ(board.Hash(), before ^ board.StoneKey(cell, side));
        } else {
            const std::size_t pick = random() % placed.size();
            const std::int32_t cell = placed[pick];
            placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(pick));
            stones[cell] = -1;
            board.Remove(cell);
        }
        const Recount expected = RecountBoard(stones, size, boardCase.lineSize);
        ASSERT_EQ(board.OpenWindows(), expected.open) << "step " << step;
        ASSERT_EQ(board.HasLine(), expected.line) << "step " << step;
        for (std::int32_t side = 0; side < 2; ++side) {
            ASSERT_EQ(AsSet(board.WinCells(side)), expected.wins[side]) << "step " << step << " side " << side;
            ASSERT_EQ(AsSet(board.FourCells(side)), expected.fours[side]) << "step " << step << " side " << side;
            ASSERT_EQ(AsSet(board.ThreeCells(side)), expected.threes[side]) << "step " << step << " side " << side;
        }
    }
    // The same stones put on a fresh board give the same sums and hash, whatever the history.
    TMasterBoard fresh(size, boardCase.lineSize);
    for (std::int32_t cell = 0; cell < size * size; ++cell)
        if (stones[cell] >= 0) fresh.Place(cell, stones[cell]);
    EXPECT_EQ(fresh.Hash(), board.Hash());
    for (std::int32_t side = 0; side < 2; ++side) {
        EXPECT_EQ(fresh.PresenceTotal(side), board.PresenceTotal(side));
        for (std::int32_t cell = 0; cell < size * size; ++cell) {
            EXPECT_EQ(fresh.Gain(side, cell), board.Gain(side, cell));
        }
    }
    for (std::int32_t cell : placed) board.Remove(cell);
    EXPECT_EQ(board.Hash(), emptyHash);
    EXPECT_EQ(board.StoneCount(), 0);
}

// What a board built from scratch with the same stones holds: every gain, the presence and the
// near cells, which the board visits in the order of the cells.
void ExpectSameAsFresh(const TMasterBoard& board, const std::vector<std::int32_t>& stones, std::int32_t lineSize) {
    const std::int32_t size = board.Size();
    TMasterBoard fresh(size, lineSize);
    for (std::int32_t cell = 0; cell < size * size; ++cell)
        if (stones[cell] >= 0) fresh.Place(cell, stones[cell]);
    for (std::int32_t side = 0; side < 2; ++side) {
        ASSERT_EQ(board.PresenceTotal(side), fresh.PresenceTotal(side));
        for (std::int32_t cell = 0; cell < size * size; ++cell)
            ASSERT_EQ(board.Gain(side, cell), fresh.Gain(side, cell)) << "side " << side << " cell " << cell;
    }
    std::vector<std::int32_t> visited;
    board.VisitNearCells([&](std::int32_t cell) { visited.push_back(cell); });
    const std::set<std::int32_t> near = AsSet(fresh.NearCells());
    EXPECT_EQ(visited, std::vector<std::int32_t>(near.begin(), near.end()));
}

// Where the board keeps bounds of the near cells' gains by blocks of 64 cells: no near cell of a
// block has a gain above its bound, and a visit of the block, which gives each near cell with its
// gain, brings the bounds down to the highest gains.
void ExpectGainBoundsHold(const TMasterBoard& board) {
    if (!board.KeepsNearGainBounds()) return;
    const std::set<std::int32_t> near = AsSet(board.NearCells());
    for (std::int32_t block = 0; block < board.NearBlockCount(); ++block) {
        const std::int32_t bounds[2] = {board.NearGainBound(0, block), board.NearGainBound(1, block)};
        std::int32_t highest[2] = {0, 0};
        std::vector<std::int32_t> expected;
        for (std::int32_t cell : near) {
            if (cell / 64 != block) continue;
            expected.push_back(cell);
            for (std::int32_t side = 0; side < 2; ++side)
                highest[side] = std::max(highest[side], board.Gain(side, cell));
        }
        ASSERT_EQ(board.NearBlockEmpty(block), expected.empty()) << "block " << block;
        for (std::int32_t side = 0; side < 2; ++side) {
            ASSERT_GE(bounds[side], highest[side]) << "block " << block << " side " << side;
            std::vector<std::int32_t> visited;
            board.VisitNearBlock(side, block, [&](std::int32_t cell, std::int32_t gain) {
                visited.push_back(cell);
                EXPECT_EQ(gain, board.Gain(side, cell)) << "cell " << cell << " side " << side;
            });
            EXPECT_EQ(visited, expected) << "block " << block;
        }
        EXPECT_EQ(board.NearGainBound(0, block), highest[0]) << "block " << block;
        EXPECT_EQ(board.NearGainBound(1, block), highest[1]) << "block " << block;
    }
}

// Stones put and taken as a search does, the last put first taken, with gains read at some
// positions and not at others, after a long run of stones put with none read.
void Explore(TMasterBoard& board, std::vector<std::int32_t>& stones, std::int32_t lineSize, std::int32_t depth,
             std::mt19937& random) {
    for (std::int32_t move = 0; move < 2 && board.StoneCount() < board.CellCount(); ++move) {
        std::int32_t cell;
        do cell = static_cast<std::int32_t>(random() % stones.size());
        while (stones[cell] >= 0);
        stones[cell] = static_cast<std::int32_t>(random() % 2);
        board.Place(cell, stones[cell]);
        if (random() % 3 == 0) ExpectSameAsFresh(board, stones, lineSize);
        if (random() % 4 == 0) ExpectGainBoundsHold(board);
        if (depth > 0) Explore(board, stones, lineSize, depth - 1, random);
        board.Remove(cell);
        stones[cell] = -1;
        if (random() % 3 == 0) ExpectSameAsFresh(board, stones, lineSize);
        if (random() % 4 == 0) ExpectGainBoundsHold(board);
    }
}

TEST_P(MasterBoardCounts, GainsAgreeWithAFreshBoardThroughASearchsStones) {
    const BoardCase& boardCase = GetParam();
    const std::int32_t size = boardCase.boardSize;
    TMasterBoard board(size, boardCase.lineSize);
    std::vector<std::int32_t> stones(static_cast<std::size_t>(size * size), -1);
    std::mt19937 random(boardCase.seed);
    for (std::int32_t cell = 0; cell < size * size; cell += 2) {
        stones[cell] = static_cast<std::int32_t>(random() % 2);
        board.Place(cell, stones[cell]);
    }
    ExpectSameAsFresh(board, stones, boardCase.lineSize);
    for (std::int32_t cell = 0; cell < size * size; cell += 4) {
        board.Remove(cell);
        stones[cell] = -1;
    }
    Explore(board, stones, boardCase.lineSize, 4, random);
    ExpectSameAsFresh(board, stones, boardCase.lineSize);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MasterBoardCounts,
                         testing::Values(BoardCase{"ThreeByThreeLine3", 3, 3, 1}, BoardCase{"FourByFourLine4", 4, 4, 2},
                                         BoardCase{"Line5", 9, 5, 3}, BoardCase{"Line6", 10, 6, 4},
                                         BoardCase{"Line7OnTheBoardsWidth", 7, 7, 5}, BoardCase{"Line9", 12, 9, 6}),
                         CaseName());

// On a big board with a long line the near cells lie in a few of the blocks, among cells whose
// gains change with the stones as well: the bounds hold while stones come and go as in a search.
TEST(MasterBoardGainBounds, HoldThroughASearchsStonesOnABigBoard) {
    const std::int32_t size = 60;
    const std::int32_t lineSize = 20;
    TMasterBoard board(size, lineSize);
    std::vector<std::int32_t> stones(static_cast<std::size_t>(size * size), -1);
    std::mt19937 random(7);
    for (std::int32_t placed = 0; placed < 40;) {
        const std::int32_t cell =
            board.Cell(20 + static_cast<std::int32_t>(random() % 20), 20 + static_cast<std::int32_t>(random() % 20));
        if (stones[cell] >= 0) continue;
        stones[cell] = placed++ % 2;
        board.Place(cell, stones[cell]);
    }
    ExpectGainBoundsHold(board);
    Explore(board, stones, lineSize, 5, random);
    ExpectGainBoundsHold(board);
}

// Two fours at once, or an open four, leave the other side more than one cell to block.
TEST(MasterBoardDoubleFours, AreTheMovesThatLeaveTwoWinningCells) {
    TMasterBoard board(15, 5);
    auto cell = [&](std::int32_t x, std::int32_t y) { return board.Cell(x, y); };
    // Row 7: . X X X . . with both sides open: (4,7) and (8,7) each make an open four.
    for (std::int32_t x = 5; x <= 7; ++x) board.Place(cell(x, 7), 0);
    // Column 12: X X . X with the bottom blocked: (12, 3) makes a four with one winning cell only.
    board.Place(cell(12, 1), 0);
    board.Place(cell(12, 2), 0);
    board.Place(cell(12, 4), 0);
    board.Place(cell(12, 5), 1);
    std::vector<std::int32_t> doubles;
    board.DoubleFourCells(0, doubles);
    std::sort(doubles.begin(), doubles.end());
    EXPECT_EQ(doubles, (std::vector<std::int32_t>{cell(4, 7), cell(8, 7)}));
    std::int32_t made[4];
    ASSERT_EQ(board.WinCellsAfter(0, cell(12, 3), made, 4), 1);
    EXPECT_EQ(made[0], cell(12, 0));
    EXPECT_TRUE(board.WinCells(1).Empty());
}

}  // namespace
