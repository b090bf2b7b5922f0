#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/MorvelU.h"
#include "engine/TurnHistory.h"
#include "engine/TurnPlay.h"

namespace {

using Turn = std::array<std::int32_t, 4>;

std::vector<Turn> TurnsOf(const tmorvelGame& game) {
    std::vector<Turn> turns;
    for (std::size_t i = 0; i < game.Turns().Count(); ++i) {
        const TTurn turn = game.Turns().Item(i);
        turns.push_back({turn.px, turn.py, turn.sx, turn.sy});
    }
    return turns;
}

std::vector<std::int32_t> CellsOf(const tmorvelGame& game) {
    std::vector<std::int32_t> cells;
    for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y)
        for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x) cells.push_back(game.GetCell(x, y));
    return cells;
}

// Plays the human's cells as the window does.
std::unique_ptr<tmorvelGame> Played(std::int32_t boardSize, std::int32_t lineSize,
                                    const std::vector<std::array<std::int32_t, 2>>& cells) {
    auto game = std::make_unique<tmorvelGame>(boardSize, lineSize);
    for (const auto& cell : cells) {
        PlayTurn(*game, cell[0], cell[1]);
    }
    return game;
}

TEST(TurnHistory, NothingToUndoBeforeTheFirstTurnNorToRedoBeforeAnUndo) {
    TTurnHistory history;
    tmorvelGame game(10, 5);
    EXPECT_FALSE(TTurnHistory::CanUndo(game));
    EXPECT_EQ(history.Undo(game), nullptr);
    EXPECT_FALSE(history.CanRedo(game));
    EXPECT_EQ(history.Redo(game), nullptr);
}

// The human completes row 2 of a 3 x 3 board on the fourth turn (replies worked out in the turn
// cycle tests). Taking the turn back opens the game again; playing it again ends it as before.
TEST(TurnHistory, UndoReopensAWonGameAndRedoEndsItAgain) {
    const std::unique_ptr<tmorvelGame> won = Played(3, 3, {{3, 1}, {2, 2}, {3, 2}, {1, 2}});
    ASSERT_EQ(TurnsOf(*won).back(), (Turn{1, 2, -1, -1}));
    ASSERT_TRUE(won->IsGameOver());

    TTurnHistory history;
    const std::unique_ptr<tmorvelGame> open = history.Undo(*won);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->IsGameOver());
    EXPECT_EQ(TurnsOf(*open), (std::vector<Turn>{{3, 1, 2, 1}, {2, 2, 1, 3}, {3, 2, 3, 3}}));
    EXPECT_EQ(open->GetCell(1, 2), 0);
    EXPECT_EQ(open->TurnNumber(), 4);
    EXPECT_TRUE(history.CanRedo(*open));

    const std::unique_ptr<tmorvelGame> again = history.Redo(*open);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsGameOver());
    EXPECT_EQ(again->Winner(), cHuman);
    EXPECT_EQ(TurnsOf(*again), TurnsOf(*won));
    EXPECT_EQ(CellsOf(*again), CellsOf(*won));
    EXPECT_EQ(again->GetStrategy(), won->GetStrategy());
    EXPECT_FALSE(history.CanRedo(*again));
}

TEST(TurnHistory, RedoPlaysTheUndoneTurnsBackInOrder) {
    std::unique_ptr<tmorvelGame> game = Played(10, 5, {{5, 5}, {4, 4}, {7, 2}});
    game->SetStrategy(stgofensiveDefensive);
    const std::vector<Turn> all = TurnsOf(*game);
    TTurnHistory history;
    for (int undone = 1; undone <= 3; ++undone) {
        game = history.Undo(*game);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(TurnsOf(*game), std::vector<Turn>(all.begin(), all.end() - undone));
        EXPECT_EQ(game->GetStrategy(), stgofensiveDefensive);
    }
    EXPECT_FALSE(TTurnHistory::CanUndo(*game));
    for (int redone = 1; redone <= 3; ++redone) {
        game = history.Redo(*game);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(TurnsOf(*game), std::vector<Turn>(all.begin(), all.begin() + redone));
    }
    EXPECT_EQ(history.Redo(*game), nullptr);
}

// A turn played on the game the history made leaves nothing to play again; the next undo takes
// back the new turn, not the one undone before it.
TEST(TurnHistory, ANewTurnEndsWhatCouldBeRedone) {
    std::unique_ptr<tmorvelGame> game = Played(10, 5, {{5, 5}, {4, 4}});
    TTurnHistory history;
    game = history.Undo(*game);
    PlayTurn(*game, 8, 8);
    EXPECT_FALSE(history.CanRedo(*game));
    EXPECT_EQ(history.Redo(*game), nullptr);

    game = history.Undo(*game);
    game = history.Redo(*game);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TurnsOf(*game).back()[0], 8);
    EXPECT_EQ(history.Redo(*game), nullptr);
}

// A stone placed for a turn whose reply never came is not in the record: the game rebuilt without
// it has the recorded turns' stones only, and what could be redone stays as it was.
TEST(TurnHistory, WithoutTheTurnInProgressTheWaitingStoneIsLifted) {
    const std::unique_ptr<tmorvelGame> played = Played(10, 5, {{5, 5}, {6, 6}});
    const std::vector<std::int32_t> recorded = CellsOf(*played);
    TTurnSteps none;
    BeginTurn(*played, 2, 9, none);
    ASSERT_EQ(played->GetCell(2, 9), cHuman);

    const std::unique_ptr<tmorvelGame> rebuilt = TTurnHistory::WithoutTurnInProgress(*played);
    EXPECT_EQ(CellsOf(*rebuilt), recorded);
    EXPECT_EQ(TurnsOf(*rebuilt), TurnsOf(*played));
    EXPECT_EQ(rebuilt->GetStrategy(), played->GetStrategy());
}

// Going to a turn of the game at once leaves it as Undo or Redo repeated one turn at a time
// would, and keeps the same turns to play again: back to a turn, forward again part of the way,
// and back further than before.
struct GoToCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::vector<std::array<std::int32_t, 2>> cells;
    std::size_t back;
    std::size_t forward;
    std::size_t backAgain;
};

class TurnHistoryGoTo : public ::testing::TestWithParam<GoToCase> {};

// One step at a time, with Undo or Redo.
std::unique_ptr<tmorvelGame> StepTo(TTurnHistory& history, std::unique_ptr<tmorvelGame> game, std::size_t turns) {
    while (game && game->Turns().Count() != turns) {
        game = game->Turns().Count() > turns ? history.Undo(*game) : history.Redo(*game);
    }
    return game;
}

TEST_P(TurnHistoryGoTo, LeavesTheGameAsUndoAndRedoWould) {
    const GoToCase& c = GetParam();
    TTurnHistory stepped;
    TTurnHistory jumped;
    std::unique_ptr<tmorvelGame> byStep = Played(c.boardSize, c.lineSize, c.cells);
    std::unique_ptr<tmorvelGame> byJump = Played(c.boardSize, c.lineSize, c.cells);
    for (const std::size_t turns : {c.back, c.forward, c.backAgain}) {
        byStep = StepTo(stepped, std::move(byStep), turns);
        byJump = jumped.GoTo(*byJump, turns);
        ASSERT_NE(byStep, nullptr);
        ASSERT_NE(byJump, nullptr);
        EXPECT_EQ(byJump->Turns().Count(), turns);
        EXPECT_EQ(TurnsOf(*byJump), TurnsOf(*byStep));
        EXPECT_EQ(CellsOf(*byJump), CellsOf(*byStep));
        EXPECT_EQ(byJump->IsGameOver(), byStep->IsGameOver());
        std::vector<Turn> toRedo;
        for (const TTurn& turn : jumped.TurnsToRedo(*byJump)) toRedo.push_back({turn.px, turn.py, turn.sx, turn.sy});
        std::vector<Turn> redoneByStep;
        for (const TTurn& turn : stepped.TurnsToRedo(*byStep))
            redoneByStep.push_back({turn.px, turn.py, turn.sx, turn.sy});
        EXPECT_EQ(toRedo, redoneByStep);
    }
    // What is left to redo is played in order to the end of the game as it was.
    const std::unique_ptr<tmorvelGame> whole = Played(c.boardSize, c.lineSize, c.cells);
    const std::unique_ptr<tmorvelGame> end = jumped.GoTo(*byJump, whole->Turns().Count());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(TurnsOf(*end), TurnsOf(*whole));
    EXPECT_EQ(CellsOf(*end), CellsOf(*whole));
    EXPECT_TRUE(jumped.TurnsToRedo(*end).empty());
    EXPECT_EQ(jumped.GoTo(*end, whole->Turns().Count() + 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Games, TurnHistoryGoTo,
    ::testing::Values(GoToCase{"toTheStartAndBack", 10, 5, {{5, 5}, {4, 4}, {7, 2}, {1, 9}}, 0, 4, 1},
                      GoToCase{"partWay", 10, 5, {{5, 5}, {4, 4}, {7, 2}, {1, 9}, {9, 9}}, 2, 3, 1},
                      // The human completes row 2 on the fourth turn: the end is a won game.
                      GoToCase{"aWonGame", 3, 3, {{3, 1}, {2, 2}, {3, 2}, {1, 2}}, 1, 3, 0},
                      GoToCase{"oneTurn", 7, 5, {{4, 4}}, 0, 1, 0}),
    [](const ::testing::TestParamInfo<GoToCase>& row) { return std::string(row.param.name); });

TEST(TurnHistory, GoingForwardNeedsTurnsToRedo) {
    std::unique_ptr<tmorvelGame> game = Played(10, 5, {{5, 5}, {4, 4}});
    TTurnHistory history;
    EXPECT_EQ(history.GoTo(*game, 3), nullptr);
    EXPECT_EQ(history.GoTo(*game, 2), nullptr);
    game = history.GoTo(*game, 0);
    ASSERT_NE(game, nullptr);
    // A turn played on it leaves nothing to go forward to.
    PlayTurn(*game, 8, 8);
    EXPECT_EQ(history.GoTo(*game, 2), nullptr);
    EXPECT_TRUE(history.TurnsToRedo(*game).empty());
}

TEST(TurnHistory, ClearForgetsTheUndoneTurns) {
    std::unique_ptr<tmorvelGame> game = Played(10, 5, {{5, 5}});
    TTurnHistory history;
    game = history.Undo(*game);
    history.Clear();
    EXPECT_FALSE(history.CanRedo(*game));
}

}  // namespace
