#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "TurnCycle.h"
#include "engine/BoardCell.h"
#include "engine/Hint.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"

namespace {

// Positions whose one good move a player can see: the hint must name it.
struct HintCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::vector<TBoardStone> stones;
    std::int32_t hintX;
    std::int32_t hintY;
};

void PrintTo(const HintCase& position, std::ostream* out) {
    *out << position.name;
}

class HintPositions : public testing::TestWithParam<HintCase> {};

TEST_P(HintPositions, NameTheMoveAPlayerWouldSee) {
    const HintCase& position = GetParam();
    tmorvelGame game(position.boardSize, position.lineSize);
    for (const TBoardStone& stone : position.stones) game.PlaceStone(stone.x, stone.y, stone.code);
    std::int32_t x = -5;
    std::int32_t y = -5;
    ASSERT_TRUE(ChooseHint(game, x, y));
    EXPECT_EQ(x, position.hintX);
    EXPECT_EQ(y, position.hintY);
}

INSTANTIATE_TEST_SUITE_P(Positions, HintPositions,
                         testing::Values(
                             // Four of the human's in row 5, blocked on the left: only (7, 5) completes the line.
                             HintCase{"CompleteOwnFour",
                                      10,
                                      5,
                                      {{3, 5, cHuman},
                                       {4, 5, cHuman},
                                       {5, 5, cHuman},
                                       {6, 5, cHuman},
                                       {2, 5, cComputer},
                                       {8, 8, cComputer},
                                       {9, 9, cComputer},
                                       {1, 10, cComputer}},
                                      7,
                                      5},
                             // Four of the computer's in column 8, blocked at the top: only (8, 6) stops the line.
                             HintCase{"BlockTheComputersFour",
                                      10,
                                      5,
                                      {{8, 2, cComputer},
                                       {8, 3, cComputer},
                                       {8, 4, cComputer},
                                       {8, 5, cComputer},
                                       {8, 1, cHuman},
                                       {1, 1, cHuman},
                                       {3, 9, cHuman},
                                       {5, 10, cHuman}},
                                      8,
                                      6},
                             // 3 x 3, lines of 3: the human's two on the diagonal need (3, 3).
                             HintCase{"CompleteTheDiagonal",
                                      3,
                                      3,
                                      {{1, 1, cHuman}, {2, 2, cHuman}, {1, 2, cComputer}, {1, 3, cComputer}},
                                      3,
                                      3}));

TEST(Hint, NothingToHintOnceTheGameIsOver) {
    tmorvelGame won(10, 5);
    for (std::int32_t x = 2; x <= 6; ++x) won.PlaceStone(x, 4, cHuman);
    won.PlaceStone(1, 1, cComputer);
    // A full 3 x 3 board without a line.
    tmorvelGame full(3, 3);
    const std::int32_t codes[3][3] = {{1, 2, 1}, {1, 2, 2}, {2, 1, 1}};
    for (std::int32_t y = 1; y <= 3; ++y)
        for (std::int32_t x = 1; x <= 3; ++x) full.PlaceStone(x, y, codes[y - 1][x - 1]);
    // A record may carry a line longer than its board: tied from the start, and no engine of
    // those sizes can be built from sizes.
    tgameInfo record;
    record.setBoardSize(3);
    record.setLineSize(5);
    const std::unique_ptr<tmorvelGame> tooLong = tmorvelGame::CreateFromInfo(record);

    for (const tmorvelGame* game : {&won, &full, tooLong.get()}) {
        std::int32_t x = -5;
        std::int32_t y = -5;
        EXPECT_FALSE(ChooseHint(*game, x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
}

// What the game holds, bit for bit.
struct Snapshot {
    std::vector<std::int32_t> cells;
    std::vector<unsigned char> weightBytes;
    std::int32_t winner;
    std::vector<std::int32_t> turns;

    explicit Snapshot(const tmorvelGame& game) : winner(game.Winner()) {
        for (std::int32_t y = 0; y <= cMaxBoardSize + 1; ++y)
            for (std::int32_t x = 0; x <= cMaxBoardSize + 1; ++x) {
                cells.push_back(game.GetCell(x, y));
                const double weight = game.GetWeight(x, y);
                const auto* bytes = reinterpret_cast<const unsigned char*>(&weight);
                weightBytes.insert(weightBytes.end(), bytes, bytes + sizeof weight);
            }
        for (std::size_t i = 0; i < game.Turns().Count(); ++i) {
            const TTurn turn = game.Turns().Item(i);
            turns.insert(turns.end(), {turn.px, turn.py, turn.sx, turn.sy});
        }
    }
    bool operator==(const Snapshot& other) const {
        return cells == other.cells && weightBytes == other.weightBytes && winner == other.winner &&
               turns == other.turns;
    }
};

struct PlayedGame {
    std::int32_t boardSize;
    std::int32_t lineSize;
    tstrategy strategy;
    int turns;
    unsigned seed;
};

void PrintTo(const PlayedGame& played, std::ostream* out) {
    *out << played.boardSize << "x" << played.boardSize << " line " << played.lineSize << " strategy "
         << int(played.strategy) << " after " << played.turns << " turns";
}

class HintInPlay : public testing::TestWithParam<PlayedGame> {};

// Part way through games played as the window plays them, the hint is what the offensive move
// choice picks on the board with its stones' owners swapped, built here stone by stone, and the
// game keeps every bit it had, its last move choice's weights included.
TEST_P(HintInPlay, IsTheMirroredChoiceAndLeavesTheGameAsItWas) {
    const PlayedGame& played = GetParam();
    std::mt19937 random(played.seed);
    tmorvelGame game(played.boardSize, played.lineSize);
    game.SetStrategy(played.strategy);
    for (int turn = 0; turn < played.turns && !game.IsGameOver(); ++turn) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_TRUE(RandomEmptyCell(game, played.boardSize, random, x, y));
        PlayTurn(game, x, y);
    }
    ASSERT_FALSE(game.IsGameOver());

    tmorvelGame mirror(played.boardSize, played.lineSize);
    mirror.SetStrategy(stgofensiveDefensive);
    for (std::int32_t y = 1; y <= played.boardSize; ++y)
        for (std::int32_t x = 1; x <= played.boardSize; ++x) {
            if (game.GetCell(x, y) == cHuman) mirror.PlaceStone(x, y, cComputer);
            if (game.GetCell(x, y) == cComputer) mirror.PlaceStone(x, y, cHuman);
        }
    std::int32_t expectedX = 0;
    std::int32_t expectedY = 0;
    ASSERT_TRUE(mirror.ChooseMove(expectedX, expectedY));

    const Snapshot before(game);
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(ChooseHint(game, x, y));
    EXPECT_EQ(x, expectedX);
    EXPECT_EQ(y, expectedY);
    EXPECT_EQ(game.GetCell(x, y), 0);
    EXPECT_TRUE(Snapshot(game) == before);
}

INSTANTIATE_TEST_SUITE_P(Games, HintInPlay,
                         testing::Values(PlayedGame{10, 5, stgdefensive, 6, 1},
                                         PlayedGame{10, 5, stgofensiveDefensive, 5, 2},
                                         PlayedGame{19, 5, stgofensiveDefensive, 9, 3},
                                         PlayedGame{7, 7, stgdefensive, 9, 4},
                                         PlayedGame{99, 42, stgdefensive, 30, 5}));

}  // namespace
