#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "engine/MorvelU.h"
#include "engine/ReplayedChoice.h"
#include "engine/TurnPlay.h"

namespace {

// The weights of every cell of the playing board, as bytes, so that two maps compare bit for bit.
std::vector<unsigned char> WeightBytes(const tmorvelGame& game) {
    std::vector<unsigned char> bytes;
    for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y)
        for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x) {
            const double weight = game.GetWeight(x, y);
            unsigned char raw[sizeof weight];
            std::memcpy(raw, &weight, sizeof weight);
            bytes.insert(bytes.end(), raw, raw + sizeof weight);
        }
    return bytes;
}

// A seeded empty cell of the board.
TBoardCell RandomEmptyCell(const tmorvelGame& game, std::mt19937& random) {
    std::vector<TBoardCell> empty;
    for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y)
        for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x)
            if (game.GetCell(x, y) == 0) empty.push_back(TBoardCell{x, y});
    return empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
}

}  // namespace

TEST(ReplayedChoice, NothingBeforeTheFirstReply) {
    tmorvelGame game(10, 5);
    TBoardCell chosen{4, 4};
    EXPECT_EQ(ReplayLastMoveChoice(game, chosen), nullptr);
    EXPECT_FALSE(chosen.IsCell());
}

// The human completes row 2 of a 3 x 3 board on the fourth turn, which has no reply: the choice
// replayed is the third turn's, whose weights the game still holds.
TEST(ReplayedChoice, AWinningStoneKeepsTheChoiceBeforeIt) {
    tmorvelGame game(3, 3);
    for (const TBoardCell cell : {TBoardCell{3, 1}, TBoardCell{2, 2}, TBoardCell{3, 2}}) {
        PlayTurn(game, cell.x, cell.y);
    }
    const std::vector<unsigned char> third = WeightBytes(game);
    const TTurnOutcome won = PlayTurn(game, 1, 2);
    ASSERT_TRUE(won.humanWon);
    TBoardCell chosen;
    const std::unique_ptr<tmorvelGame> replay = ReplayLastMoveChoice(game, chosen);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(chosen, (TBoardCell{3, 3}));
    EXPECT_EQ(WeightBytes(*replay), third);
}

TEST(ReplayedChoice, ALineLongerThanTheBoardHasNoChoice) {
    tgameInfo record;
    record.setBoardSize(5);
    record.setLineSize(7);
    record.Moves().Add(TTurn{1, 1, 2, 2});
    const std::unique_ptr<tmorvelGame> game = tmorvelGame::CreateFromInfo(record);
    TBoardCell chosen;
    EXPECT_EQ(ReplayLastMoveChoice(*game, chosen), nullptr);
}

// After every turn of seeded games, the choice replayed from the record has the very weights the
// game's own move choice left, and chose the reply that was played; a game rebuilt from its record
// (loading, undo, redo) gives the same.
class ReplayedChoiceAfterEveryTurn : public testing::TestWithParam<std::tuple<int, int, tstrategy, unsigned>> {};

TEST_P(ReplayedChoiceAfterEveryTurn, HasTheGamesOwnWeights) {
    const auto [boardSize, lineSize, strategy, seed] = GetParam();
    tmorvelGame game(boardSize, lineSize);
    game.SetStrategy(strategy);
    std::mt19937 random(seed);
    for (int turn = 0; turn < boardSize * boardSize / 4 && !game.IsGameOver(); ++turn) {
        const TBoardCell cell = RandomEmptyCell(game, random);
        const TTurnOutcome outcome = PlayTurn(game, cell.x, cell.y);
        TBoardCell chosen;
        const std::unique_ptr<tmorvelGame> replay = ReplayLastMoveChoice(game, chosen);
        if (!outcome.replied && turn == 0) {
            EXPECT_EQ(replay, nullptr);
            continue;
        }
        ASSERT_NE(replay, nullptr) << "turn " << turn;
        EXPECT_EQ(WeightBytes(*replay), WeightBytes(game)) << "turn " << turn;
        if (outcome.replied) {
            EXPECT_EQ(chosen, (TBoardCell{outcome.sx, outcome.sy})) << "turn " << turn;
        }
        tgameInfo record;
        record.GetGameInfo(game);
        const std::unique_ptr<tmorvelGame> loaded = tmorvelGame::CreateFromInfo(record);
        TBoardCell chosenAgain;
        const std::unique_ptr<tmorvelGame> again = ReplayLastMoveChoice(*loaded, chosenAgain);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(WeightBytes(*again), WeightBytes(game)) << "turn " << turn;
        EXPECT_EQ(chosenAgain, chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ReplayedChoiceAfterEveryTurn,
                         testing::Values(std::make_tuple(10, 5, stgdefensive, 1u),
                                         std::make_tuple(10, 5, stgofensiveDefensive, 2u),
                                         std::make_tuple(7, 7, stgofensiveDefensive, 3u),
                                         std::make_tuple(19, 6, stgdefensive, 4u),
                                         std::make_tuple(30, 5, stgofensiveDefensive, 5u)));
