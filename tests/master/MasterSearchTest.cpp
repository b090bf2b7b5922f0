#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/MorvelU.h"
#include "engine/master/MasterPositionOf.h"
#include "engine/master/MasterSearch.h"

// The engine's interface: deterministic under a node budget, stopped by its flag, answering a
// forced move without searching, and refusing positions that do not fit.
namespace {

TMasterPosition MiddleGame() {
    tmorvelGame game(15, 5);
    const std::int32_t stones[][3] = {{8, 8, 1},  {9, 9, 2}, {7, 9, 1},  {9, 7, 2}, {8, 10, 1},
                                      {10, 8, 2}, {6, 8, 1}, {9, 10, 2}, {7, 7, 1}};
    for (const auto& stone : stones) game.PlaceStone(stone[0], stone[1], stone[2]);
    return MasterPositionOf(game);
}

// With no time set, the node count bounds the search, so results do not depend on the machine's
// speed.
TMasterLimits Nodes(std::int64_t nodes) {
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = nodes;
    limits.memoryBytes = 1 << 20;
    return limits;
}

TEST(MasterSearch, GivesTheSameMoveForTheSameNodeBudget) {
    const TMasterResult first = ChooseMasterMove(MiddleGame(), Nodes(5000));
    const TMasterResult second = ChooseMasterMove(MiddleGame(), Nodes(5000));
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.nodes, second.nodes);
    // The count may pass the budget by one node.
    EXPECT_LE(first.nodes, 5000 + 1);
    ASSERT_FALSE(first.pv.empty());
    EXPECT_EQ(first.pv[0], (TBoardCell{first.x, first.y}));
}

// A flag raised before the search, or from another thread during it, ends the search with a
// legal move.
TEST(MasterSearch, StopsWithALegalMoveWhenItsFlagIsRaised) {
    const TMasterPosition position = MiddleGame();
    TMasterLimits limits;
    // Ten minutes is far more than the test should take, so the flag has to end both searches.
    limits.timeMs = 600000;
    std::atomic<bool> stop{true};
    const TMasterResult before = ChooseMasterMove(position, limits, &stop);
    // A move of (0, 0) would turn the index below into -16, a huge std::size_t, so the test must
    // end here first.
    ASSERT_GE(before.x, 1);
    EXPECT_EQ(position.cells[static_cast<std::size_t>((before.y - 1) * 15 + before.x - 1)], 0);

    // Lowered before the thread starts, or the second search would begin with the flag still up.
    stop = false;
    std::thread raiser([&stop]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
    });
    const TMasterResult during = ChooseMasterMove(position, limits, &stop);
    // Joined before the next assertion: a failed ASSERT returns at once, and destroying a thread
    // not yet joined ends the program.
    raiser.join();
    ASSERT_GE(during.x, 1);
    EXPECT_EQ(position.cells[static_cast<std::size_t>((during.y - 1) * 15 + during.x - 1)], 0);
}

// The human's four leaves one move that does not lose at once: it comes without a search.
TEST(MasterSearch, AnswersAForcedBlockWithoutSearching) {
    tmorvelGame game(15, 5);
    for (std::int32_t x = 3; x <= 6; ++x) game.PlaceStone(x, 5, cHuman);
    // With (2, 5) taken, the human's 3 to 6 can only become five at x = 7.
    game.PlaceStone(2, 5, cComputer);
    game.PlaceStone(9, 9, cComputer);
    const TMasterResult result = ChooseMasterMove(MasterPositionOf(game), Nodes(100000));
    EXPECT_EQ(result.x, 7);
    EXPECT_EQ(result.y, 5);
    EXPECT_EQ(result.nodes, 0);
}

// Helper threads search beside the main one over the shared table: the move stays legal, a forced
// answer is still found, and a flag raised from outside ends them all. (The ThreadSanitizer build
// runs this to find races between them.)
TEST(MasterSearch, HelperThreadsShareTheTableAndStopWithTheMainOne) {
    TMasterSearch search;
    TMasterLimits limits;
    limits.timeMs = 150;
    limits.threads = 4;
    limits.memoryBytes = 1 << 20;
    // A quiet opening, so that the main search (and with it the helpers) runs on every move.
    TMasterPosition position = MasterPositionOf(tmorvelGame(15, 5));
    position.cells[7 * 15 + 7] = 1;
    position.cells[8 * 15 + 8] = 2;
    for (std::int32_t move = 0; move < 4; ++move) {
        position.sideToMove = 1 + move % 2;
        const TMasterResult result = search.Choose(position, limits);
        ASSERT_GE(result.x, 1);
        EXPECT_GE(result.depth, 1) << "move " << move;
        std::uint8_t& cell = position.cells[static_cast<std::size_t>((result.y - 1) * 15 + result.x - 1)];
        ASSERT_EQ(cell, 0);
        cell = static_cast<std::uint8_t>(position.sideToMove);
    }
    std::atomic<bool> stop{false};
    limits.timeMs = 600000;
    std::thread raiser([&stop]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    position.sideToMove = 1;
    const TMasterResult stopped = search.Choose(position, limits, &stop);
    raiser.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    ASSERT_GE(stopped.x, 1);
    EXPECT_EQ(position.cells[static_cast<std::size_t>((stopped.y - 1) * 15 + stopped.x - 1)], 0);
}

TEST(MasterSearch, PlaysBothSidesAndKeepsItsTableAcrossMoves) {
    TMasterSearch search;
    TMasterPosition position = MiddleGame();
    for (std::int32_t move = 0; move < 6; ++move) {
        // The sides alternate 1, 2, 1, 2, 1, 2, and each move is written into the cells for the
        // next search.
        position.sideToMove = 1 + move % 2;
        const TMasterResult result = search.Choose(position, Nodes(2000));
        ASSERT_GE(result.x, 1);
        std::uint8_t& cell = position.cells[static_cast<std::size_t>((result.y - 1) * 15 + result.x - 1)];
        ASSERT_EQ(cell, 0);
        cell = static_cast<std::uint8_t>(position.sideToMove);
    }
}

TEST(MasterSearch, RefusesPositionsThatDoNotFit) {
    TMasterPosition position;
    position.boardSize = 101;
    position.lineSize = 5;
    position.cells.assign(101 * 101, 0);
    EXPECT_THROW(ChooseMasterMove(position, Nodes(10)), std::invalid_argument);
    // The size is now acceptable, but the 101 * 101 cells do not match a board of 10.
    position.boardSize = 10;
    EXPECT_THROW(ChooseMasterMove(position, Nodes(10)), std::invalid_argument);
    position.cells.assign(100, 0);
    position.cells[3] = 7;
    EXPECT_THROW(ChooseMasterMove(position, Nodes(10)), std::invalid_argument);
    // The bad code is cleared so that the side to move is what gets refused.
    position.cells[3] = 0;
    position.sideToMove = 0;
    EXPECT_THROW(ChooseMasterMove(position, Nodes(10)), std::invalid_argument);
}

// With no empty cell there is no move; on an empty board the middle.
TEST(MasterSearch, FullAndEmptyBoards) {
    TMasterPosition position;
    position.boardSize = 3;
    position.lineSize = 3;
    // No row, column or diagonal here holds three alike, so only the lack of an empty cell decides
    // the answer.
    position.cells = {1, 2, 1, 1, 2, 2, 2, 1, 1};
    const TMasterResult full = ChooseMasterMove(position, Nodes(10));
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 0);
    position.boardSize = 99;
    position.lineSize = 42;
    position.cells.assign(99 * 99, 0);
    const TMasterResult empty = ChooseMasterMove(position, Nodes(10));
    EXPECT_EQ(empty.x, 50);
    EXPECT_EQ(empty.y, 50);
}

}  // namespace
