#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/CaseName.h"
#include "engine/master/AlphaBeta.h"
#include "engine/master/MasterBoard.h"
#include "engine/master/SearchThread.h"
#include "engine/master/ThreatSearch.h"
#include "engine/master/TranspositionTable.h"

// A node's moves cut to the best few are the first few of all its moves in order, however they are
// found: on a board with many near cells those are ranked in place, most of them read only in part.
namespace {

// Deep enough for killers and history at the plies below the root.
constexpr std::int32_t cSearchDepth = 3;

struct OrderCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::int32_t stones;
    std::uint32_t seed;
};

class MasterMoveOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(MasterMoveOrder, BestFewAreTheFirstOfAllTheMovesInOrder) {
    const OrderCase& orderCase = GetParam();
    const std::int32_t size = orderCase.boardSize;
    TMasterBoard board(size, orderCase.lineSize);
    std::mt19937 random(orderCase.seed);
    std::uniform_int_distribution<std::int32_t> near(size / 2 - size / 5, size / 2 + size / 5);
    // Fours may stand, but no win and no move that makes two winning cells, which other moves
    // would answer first.
    for (std::int32_t placed = 0; placed < orderCase.stones;) {
        const std::int32_t cell = board.Cell(near(random), near(random));
        if (!board.IsEmpty(cell)) continue;
        board.Place(cell, placed % 2);
        std::vector<std::int32_t> doubles;
        board.DoubleFourCells(0, doubles);
        board.DoubleFourCells(1, doubles);
        if (board.WinCells(0).Empty() && board.WinCells(1).Empty() && doubles.empty())
            ++placed;
        else
            board.Remove(cell);
    }
    TTranspositionTable table;
    table.Resize(1u << 20);
    TSharedSearch shared;
    shared.table = &table;
    TSearchThread thread(board, shared);
    TThreatSearch threats(thread);
    TAlphaBeta alphaBeta(thread, threats, 0);
    // A short search first, so that the killers and the history order moves too.
    std::vector<std::int32_t> rootCells;
    alphaBeta.GenerateMoves(0, 0, -1, 0, rootCells);
    // The positions of line 5 hold fours, whose cells are ranked apart.
    if (orderCase.lineSize == 5) {
        ASSERT_FALSE(board.FourCells(0).Empty() && board.FourCells(1).Empty());
    }
    std::vector<TRootMove> rootMoves;
    for (std::int32_t cell : rootCells) rootMoves.push_back(TRootMove{cell});
    ASSERT_TRUE(alphaBeta.SearchRoot(rootMoves, cSearchDepth));
    for (std::int32_t side = 0; side < 2; ++side)
        for (std::int32_t ply = 1; ply <= cSearchDepth; ++ply)
            for (const std::int32_t tableMove : {-1, rootCells.back()}) {
                std::vector<std::int32_t> all;
                alphaBeta.GenerateMoves(side, ply, tableMove, 0, all);
                for (const std::int32_t limit : {1, 12, 20}) {
                    std::vector<std::int32_t> best;
                    alphaBeta.GenerateMoves(side, ply, tableMove, limit, best);
                    const auto kept = std::min(all.size(), static_cast<std::size_t>(limit));
                    EXPECT_EQ(best, std::vector<std::int32_t>(all.begin(), all.begin() + kept))
                        << "side " << side << " ply " << ply << " table move " << tableMove << " limit " << limit;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Boards, MasterMoveOrder,
                         testing::Values(OrderCase{"Line5", 15, 5, 24, 7}, OrderCase{"Line5Crowded", 15, 5, 34, 11},
                                         OrderCase{"Line9", 40, 9, 90, 8}, OrderCase{"Line42", 99, 42, 200, 9}),
                         CaseName());

}  // namespace
