#include <gtest/gtest.h>

#include <random>

#include "EngineTestPeer.h"
#include "TurnCycle.h"
#include "engine/MorvelU.h"

namespace {

// Sizes the new-game dialog allows: 3..99 a side, a line of the board's size or of 5 up to it.
void RandomLegalSizes(std::mt19937& random, std::int32_t largestBoard, std::int32_t& boardSize,
                      std::int32_t& lineSize) {
    boardSize = std::uniform_int_distribution<std::int32_t>(3, largestBoard)(random);
    if (boardSize < 5 || std::uniform_int_distribution<int>(0, 3)(random) == 0)
        lineSize = boardSize;
    else
        lineSize = std::uniform_int_distribution<std::int32_t>(5, boardSize)(random);
}

// Whole games played as the board click drives the engine: the human's stones go on random empty
// cells, the computer's on what the move choice returns. A game must never put a stone on an
// occupied cell, must be over by the time the board is full, and must come back unchanged
// through a game record.
TEST(RandomGames, PlayToTheEndAndSurviveARecordCopy) {
    std::mt19937 random(20261221);
    for (int gameNumber = 0; gameNumber < 60; ++gameNumber) {
        std::int32_t boardSize = 0;
        std::int32_t lineSize = 0;
        RandomLegalSizes(random, gameNumber < 50 ? 14 : 30, boardSize, lineSize);
        SCOPED_TRACE(testing::Message() << "game " << gameNumber << ": " << boardSize << " x " << boardSize << ", line "
                                        << lineSize);
        tmorvelGame game(boardSize, lineSize);
        game.SetStrategy(gameNumber % 2 ? stgofensiveDefensive : stgdefensive);

        std::int32_t stones = 0;
        bool ended = false;
        while (!game.IsGameOver()) {
            ASSERT_LT(stones, boardSize * boardSize) << "a full board must end the game";
            std::int32_t x = 0;
            std::int32_t y = 0;
            ASSERT_TRUE(RandomEmptyCell(game, boardSize, random, x, y));
            // The reply must land on an empty cell, and only a full board leaves the computer none.
            struct Checks : TTurnSteps {
                explicit Checks(tmorvelGame& played) : game(played) {}
                void ReplyChosen(std::int32_t sx, std::int32_t sy) override {
                    EXPECT_EQ(game.GetCell(sx, sy), 0) << "reply on an occupied cell";
                }
                tmorvelGame& game;
            } checks(game);
            const std::size_t turnsBefore = game.Turns().Count();
            const TTurnOutcome turn = PlayTurn(game, x, y, checks);
            stones += turn.replied ? 2 : 1;
            ASSERT_EQ(game.Turns().Count(), turnsBefore + 1);
            const TTurn recorded = game.Turns().Item(turnsBefore);
            EXPECT_EQ(recorded.px * 1000 + recorded.py, x * 1000 + y);
            EXPECT_EQ(recorded.sx * 1000 + recorded.sy, turn.sx * 1000 + turn.sy);
            if (turn.humanWon) {
                EXPECT_FALSE(turn.replied);
                EXPECT_EQ(turn.sx * 1000 + turn.sy, -1001);
            } else if (!turn.replied) {
                EXPECT_TRUE(tmorvelGameTestPeer::IsBoardFull(game));
                EXPECT_EQ(turn.sx * 1000 + turn.sy, 0);
            }
            EXPECT_FALSE(turn.computerWon && turn.tie);
            if (turn.humanWon) {
                EXPECT_EQ(game.Winner(), cHuman);
            }
            if (turn.computerWon) {
                EXPECT_EQ(game.Winner(), cComputer);
            }
            if (tmorvelGameTestPeer::IsBoardFull(game)) {
                EXPECT_TRUE(game.IsGameOver());
            }
            ended = turn.humanWon || turn.computerWon || turn.tie;
            EXPECT_EQ(ended, game.IsGameOver());
        }
        EXPECT_TRUE(ended);

        tgameInfo record;
        record.GetGameInfo(game);
        auto copy = tmorvelGame::CreateFromInfo(record);
        ASSERT_EQ(copy->GetBoardSize(), boardSize);
        ASSERT_EQ(copy->GetLineSize(), lineSize);
        EXPECT_EQ(copy->GetStrategy(), game.GetStrategy());
        ASSERT_EQ(copy->Turns().Count(), game.Turns().Count());
        for (std::size_t i = 0; i < game.Turns().Count(); ++i) {
            const TTurn original = game.Turns().Item(i);
            const TTurn copied = copy->Turns().Item(i);
            EXPECT_EQ(copied.px, original.px);
            EXPECT_EQ(copied.py, original.py);
            EXPECT_EQ(copied.sx, original.sx);
            EXPECT_EQ(copied.sy, original.sy);
        }
        for (std::int32_t row = 1; row <= boardSize; ++row)
            for (std::int32_t column = 1; column <= boardSize; ++column)
                ASSERT_EQ(copy->GetCell(column, row), game.GetCell(column, row));
        EXPECT_EQ(copy->IsGameOver(), true);
        EXPECT_EQ(copy->Winner(), game.Winner());
    }
}

}  // namespace
