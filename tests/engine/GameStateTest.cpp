#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "EngineTestPeer.h"
#include "common/ErrorMessage.h"
#include "engine/MorvelU.h"
#include "platform/persistence/AppError.h"

namespace {

std::unique_ptr<tgameInfo> MakeRecord(std::int32_t boardSize, std::int32_t lineSize, tstrategy strategy,
                                      std::initializer_list<std::array<std::int32_t, 4>> moves) {
    auto record = std::make_unique<tgameInfo>();
    record->setBoardSize(boardSize);
    record->setLineSize(lineSize);
    record->setStrategy(strategy);
    for (const auto& move : moves) {
        record->Moves().Add(TTurn{move[0], move[1], move[2], move[3]});
    }
    return record;
}

TEST(GameState, NewDefaultGameIsEmpty) {
    tmorvelGame game(10, 5);
    EXPECT_EQ(game.GetBoardSize(), 10);
    EXPECT_EQ(game.GetLineSize(), 5);
    EXPECT_EQ(game.Winner(), 0);
    EXPECT_EQ(game.GetStrategy(), stgdefensive);
    EXPECT_EQ(game.TurnNumber(), 1);
    for (std::int32_t y = 1; y <= 10; ++y)
        for (std::int32_t x = 1; x <= 10; ++x) {
            EXPECT_EQ(game.GetCell(x, y), 0);
            EXPECT_EQ(game.GetWeight(x, y), 0.0);
        }
}

TEST(GameState, LineSizeEqualToBoardSizeIsAccepted) {
    EXPECT_NO_THROW(tmorvelGame(5, 5));
}

TEST(GameState, PlaceStoneKeepsAnOccupiedCellAndIgnoresCellsOffTheBoard) {
    tmorvelGame game(10, 5);
    game.PlaceStone(3, 4, cComputer);
    game.PlaceStone(3, 4, cHuman);
    EXPECT_EQ(game.GetCell(3, 4), cComputer);
    game.PlaceStone(0, 1, cHuman);
    game.PlaceStone(11, 1, cHuman);
    game.PlaceStone(1, 11, cHuman);
    game.PlaceStone(-1, -1, cComputer);
    EXPECT_EQ(game.GetCell(0, 1), 0);
    EXPECT_EQ(game.GetCell(11, 1), 0);
    EXPECT_EQ(game.GetCell(1, 11), 0);
    EXPECT_EQ(game.GetCell(1, 1), 0);
}

TEST(GameState, TurnNumberCountsRecordedTurns) {
    tmorvelGame game(10, 5);
    game.AddTurn(1, 1, 2, 2);
    game.AddTurn(3, 3, 4, 4);
    game.AddTurn(5, 5, -1, -1);
    EXPECT_EQ(game.TurnNumber(), 4);
    ASSERT_EQ(game.Turns().Count(), 3u);
    EXPECT_EQ(game.Turns().Item(2).px, 5);
    EXPECT_EQ(game.Turns().Item(2).sx, -1);
}

// Sizes the engine cannot hold, and the message each one must give. The line-size-above-board
// test of a new game comes before the capacity test.
struct BadSizes {
    bool fromRecord;
    std::int32_t boardSize;
    std::int32_t lineSize;
    const char* message;
};

void PrintTo(const BadSizes& sizes, std::ostream* out) {
    *out << (sizes.fromRecord ? "record " : "new game ") << sizes.boardSize << " / " << sizes.lineSize;
}

class SizesBeyondTheArrays : public testing::TestWithParam<BadSizes> {};

// A loaded record's sizes reach the engine unchecked; outside 1..100 they would index past the
// fixed board, weight and value arrays, so they must be refused before anything is placed.
TEST_P(SizesBeyondTheArrays, AreRefusedWithTheirMessage) {
    const BadSizes& sizes = GetParam();
    if (sizes.fromRecord) {
        auto record = MakeRecord(sizes.boardSize, sizes.lineSize, stgdefensive, {{1, 1, 2, 2}});
        EXPECT_EQ(MessageOf([&] { tmorvelGame::CreateFromInfo(*record); }), sizes.message);
    } else {
        EXPECT_EQ(MessageOf([&] { tmorvelGame(sizes.boardSize, sizes.lineSize); }), sizes.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizesBeyondTheArrays,
    testing::Values(BadSizes{false, 4, 5, "Invalid Line size > size"},
                    BadSizes{false, 101, 102, "Invalid Line size > size"},
                    BadSizes{false, 0, 0, "Invalid board size 0"}, BadSizes{false, -1, -5, "Invalid board size -1"},
                    BadSizes{false, 101, 5, "Invalid board size 101"},
                    BadSizes{false, 200, 150, "Invalid board size 200"}, BadSizes{false, 10, 0, "Invalid line size 0"},
                    BadSizes{false, 10, -3, "Invalid line size -3"}, BadSizes{true, 0, 5, "Invalid board size 0"},
                    BadSizes{true, -7, 3, "Invalid board size -7"}, BadSizes{true, 101, 5, "Invalid board size 101"},
                    BadSizes{true, 2147483647, 5, "Invalid board size 2147483647"},
                    BadSizes{true, 10, 0, "Invalid line size 0"}, BadSizes{true, 10, 101, "Invalid line size 101"},
                    BadSizes{true, 10, -2147483647 - 1, "Invalid line size -2147483648"}));

TEST(GameState, SizesAtTheEdgesOfTheCapacityAreAccepted) {
    EXPECT_NO_THROW(tmorvelGame(100, 100));
    EXPECT_NO_THROW(tmorvelGame(100, 1));
    EXPECT_NO_THROW(tmorvelGame(1, 1));
    auto record = MakeRecord(100, 100, stgdefensive, {{100, 100, 1, 1}});
    auto game = tmorvelGame::CreateFromInfo(*record);
    EXPECT_EQ(game->GetCell(100, 100), cHuman);
    EXPECT_EQ(game->GetCell(1, 1), cComputer);
}

TEST(CreateFromInfo, ReplaysTurnsAndSkipsTheComputerPartsThatPlaceNothing) {
    auto record = MakeRecord(10, 5, stgofensiveDefensive, {{1, 1, 2, 2}, {4, 4, 0, 0}, {2, 3, -1, -1}});
    auto game = tmorvelGame::CreateFromInfo(*record);
    EXPECT_EQ(game->GetBoardSize(), 10);
    EXPECT_EQ(game->GetLineSize(), 5);
    EXPECT_EQ(game->GetStrategy(), stgofensiveDefensive);
    EXPECT_EQ(game->TurnNumber(), 4);
    EXPECT_EQ(game->Winner(), 0);
    EXPECT_EQ(game->GetCell(1, 1), cHuman);
    EXPECT_EQ(game->GetCell(2, 2), cComputer);
    EXPECT_EQ(game->GetCell(4, 4), cHuman);
    EXPECT_EQ(game->GetCell(2, 3), cHuman);
    std::int32_t stones = 0;
    for (std::int32_t y = 1; y <= 10; ++y)
        for (std::int32_t x = 1; x <= 10; ++x) stones += game->GetCell(x, y) != 0;
    EXPECT_EQ(stones, 4);
}

TEST(CreateFromInfo, ACellNamedTwiceKeepsTheEarlierStone) {
    auto record = MakeRecord(10, 5, stgdefensive, {{1, 1, 5, 5}, {5, 5, 1, 1}});
    auto game = tmorvelGame::CreateFromInfo(*record);
    EXPECT_EQ(game->GetCell(1, 1), cHuman);
    EXPECT_EQ(game->GetCell(5, 5), cComputer);
    EXPECT_EQ(game->TurnNumber(), 3);
}

TEST(CreateFromInfo, TurnsOffTheBoardPlaceNothing) {
    auto record = MakeRecord(5, 3, stgdefensive, {{6, 1, 1, 6}, {0, 3, 3, 0}, {2, 2, 3, 3}});
    auto game = tmorvelGame::CreateFromInfo(*record);
    std::int32_t stones = 0;
    for (std::int32_t y = 0; y <= 6; ++y)
        for (std::int32_t x = 0; x <= 6; ++x) stones += game->GetCell(x, y) != 0;
    EXPECT_EQ(stones, 2);
    EXPECT_EQ(game->TurnNumber(), 4);
}

TEST(CreateFromInfo, LineSizeAboveBoardSizeGivesAGameTiedAtOnce) {
    auto record = MakeRecord(4, 6, stgdefensive, {});
    auto game = tmorvelGame::CreateFromInfo(*record);
    EXPECT_EQ(tmorvelGameTestPeer::ScanLines(*game, true, false), 0);
    EXPECT_EQ(tmorvelGameTestPeer::ScanLines(*game, false, false), 0);
    EXPECT_TRUE(game->IsTie());
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->Winner(), 0);
}

TEST(CreateFromInfo, TheEngineKeepsNoLinkToTheRecordsTurns) {
    auto record = MakeRecord(10, 5, stgdefensive, {{1, 1, 2, 2}});
    auto game = tmorvelGame::CreateFromInfo(*record);
    record->Moves().Clear();
    record->Moves().Add(TTurn{9, 1, 2, 2});
    record->Moves().Add(TTurn{});
    EXPECT_EQ(game->Turns().Count(), 1u);
    EXPECT_EQ(game->Turns().Item(0).px, 1);
}

TEST(GameRecord, CopyingAGameAndBuildingFromTheCopyGivesTheSameGame) {
    tmorvelGame game(10, 5);
    game.SetStrategy(stgofensiveDefensive);
    const std::int32_t moves[3][4] = {{5, 5, 6, 5}, {4, 4, 3, 3}, {7, 7, -1, -1}};
    for (const auto& move : moves) {
        game.PlaceStone(move[0], move[1], cHuman);
        game.PlaceStone(move[2], move[3], cComputer);
        game.AddTurn(move[0], move[1], move[2], move[3]);
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    game.ChooseMove(x, y);

    tgameInfo record;
    record.GetGameInfo(game);
    EXPECT_EQ(record.lineSize(), 5);
    EXPECT_EQ(record.boardSize(), 10);
    EXPECT_EQ(record.strategy(), stgofensiveDefensive);
    ASSERT_EQ(record.Moves().Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.Moves().Item(i).px, moves[i][0]);
        EXPECT_EQ(record.Moves().Item(i).py, moves[i][1]);
        EXPECT_EQ(record.Moves().Item(i).sx, moves[i][2]);
        EXPECT_EQ(record.Moves().Item(i).sy, moves[i][3]);
    }
    game.AddTurn(1, 1, 2, 2);
    EXPECT_EQ(record.Moves().Count(), 3u);

    auto copy = tmorvelGame::CreateFromInfo(record);
    EXPECT_EQ(copy->GetBoardSize(), 10);
    EXPECT_EQ(copy->GetLineSize(), 5);
    EXPECT_EQ(copy->GetStrategy(), stgofensiveDefensive);
    EXPECT_EQ(copy->TurnNumber(), 4);
    EXPECT_EQ(copy->Winner(), 0);
    for (std::int32_t row = 1; row <= 10; ++row)
        for (std::int32_t column = 1; column <= 10; ++column) {
            EXPECT_EQ(copy->GetCell(column, row), game.GetCell(column, row));
            EXPECT_EQ(copy->GetWeight(column, row), 0.0);
        }
}

TEST(GameRecord, GetGameInfoReplacesTheTurnsARecordHeld) {
    auto record = MakeRecord(3, 3, stgdefensive, {{1, 1, 2, 2}, {3, 3, 1, 3}});
    tmorvelGame game(10, 5);
    game.AddTurn(4, 5, 0, 0);
    record->GetGameInfo(game);
    ASSERT_EQ(record->Moves().Count(), 1u);
    EXPECT_EQ(record->Moves().Item(0).px, 4);
    EXPECT_EQ(record->Moves().Item(0).sy, 0);
}

TEST(GameRecord, WritingMovesFromNothingFailsAndKeepsTheTurns) {
    auto record = MakeRecord(10, 5, stgdefensive, {{1, 1, 2, 2}, {3, 3, 4, 4}});
    EXPECT_EQ(MessageOf([&] { record->setMoves(nullptr); }), "Cannot assign a nil to a TTurns");
    EXPECT_EQ(record->Moves().Count(), 2u);
}

}  // namespace
