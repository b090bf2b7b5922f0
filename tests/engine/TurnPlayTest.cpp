#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/CaseName.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"

namespace {

// A board drawn row by row, top row first: 'H' the human's stone, 'C' the computer's, '.' empty.
std::unique_ptr<tmorvelGame> GameFromRows(std::int32_t lineSize, const std::vector<std::string>& rows) {
    const auto boardSize = static_cast<std::int32_t>(rows.size());
    auto game = std::make_unique<tmorvelGame>(boardSize, lineSize);
    game->SetStrategy(stgofensiveDefensive);
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x) {
            const char cell = rows[y - 1][x - 1];
            if (cell != '.') game->PlaceStone(x, y, cell == 'H' ? cHuman : cComputer);
        }
    return game;
}

// Writes down every step of a turn with what the board and the turn list held at that moment.
struct StepLog : TTurnSteps {
    explicit StepLog(tmorvelGame& played) : game(played) {}
    void Note(const std::string& step, std::int32_t x, std::int32_t y) {
        log += step + "(" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(game.GetCell(x, y)) +
               " turn " + std::to_string(game.TurnNumber()) + "; ";
    }
    void Note(const std::string& step) { log += step + " turn " + std::to_string(game.TurnNumber()) + "; "; }
    void HumanPlaced(std::int32_t x, std::int32_t y) override { Note("HumanPlaced", x, y); }
    void HumanWon() override { Note("HumanWon"); }
    void ReplyChosen(std::int32_t x, std::int32_t y) override { Note("ReplyChosen", x, y); }
    void ReplyPlaced(std::int32_t x, std::int32_t y) override { Note("ReplyPlaced", x, y); }
    void ComputerWon() override { Note("ComputerWon"); }
    void Tied() override { Note("Tied"); }
    tmorvelGame& game;
    std::string log;
};

struct TurnCase {
    const char* name;
    std::int32_t lineSize;
    std::vector<std::string> rows;
    std::int32_t x;
    std::int32_t y;
    // The steps in order, each with the cell it names (0 empty, 1 human, 2 computer at that moment)
    // and the turn number then: the turn is recorded only after the last step.
    std::string steps;
    std::int32_t sx;
    std::int32_t sy;
};

void PrintTo(const TurnCase& turnCase, std::ostream* out) {
    *out << turnCase.name;
}

class TurnOrder : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnOrder, StepsComeInTheClickHandlersOrderAndTheTurnIsRecordedLast) {
    const TurnCase& turnCase = GetParam();
    auto game = GameFromRows(turnCase.lineSize, turnCase.rows);
    StepLog steps(*game);
    const TTurnOutcome outcome = PlayTurn(*game, turnCase.x, turnCase.y, steps);
    EXPECT_EQ(steps.log, turnCase.steps);
    EXPECT_EQ(outcome.sx, turnCase.sx);
    EXPECT_EQ(outcome.sy, turnCase.sy);
    ASSERT_EQ(game->Turns().Count(), 1u);
    const TTurn turn = game->Turns().Item(0);
    EXPECT_EQ(turn.px, turnCase.x);
    EXPECT_EQ(turn.py, turnCase.y);
    EXPECT_EQ(turn.sx, turnCase.sx);
    EXPECT_EQ(turn.sy, turnCase.sy);
    EXPECT_EQ(game->TurnNumber(), 2);
}

// A turn whose reply comes from elsewhere (a Gomocup brain) runs in two halves, with the window
// live between them: the human's half, then the reply placed on the cell given. It takes the same
// steps in the same order as the whole turn, less the move choice, and is recorded the same.
TEST_P(TurnOrder, AReplyGivenFromElsewhereTakesTheSameStepsWithoutTheMoveChoice) {
    const TurnCase& turnCase = GetParam();
    auto game = GameFromRows(turnCase.lineSize, turnCase.rows);
    StepLog steps(*game);
    const TTurnInProgress turn = BeginTurn(*game, turnCase.x, turnCase.y, steps);
    // A reply is due exactly when the whole turn gives one.
    ASSERT_EQ(IsReplyDue(*game, turn), turnCase.sx > 0);
    EXPECT_EQ(game->Turns().Count(), 0u);
    const TTurnOutcome outcome = IsReplyDue(*game, turn)
                                     ? EndTurnWithReply(*game, turn, TBoardCell{turnCase.sx, turnCase.sy}, steps)
                                     : EndTurnWithOwnChoice(*game, turn, steps);

    std::string expected = turnCase.steps;
    const std::size_t chosen = expected.find("ReplyChosen");
    if (chosen != std::string::npos) expected.erase(chosen, expected.find("; ", chosen) + 2 - chosen);
    EXPECT_EQ(steps.log, expected);
    EXPECT_EQ(outcome.sx, turnCase.sx);
    EXPECT_EQ(outcome.sy, turnCase.sy);
    ASSERT_EQ(game->Turns().Count(), 1u);
    EXPECT_EQ(game->Turns().Item(0).sx, turnCase.sx);
    EXPECT_EQ(game->Turns().Item(0).sy, turnCase.sy);
}

// Each position is a 3 x 3 board with line 3, worked out by hand: which lines are complete or
// still open, and which cells are left for the reply.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TurnOrder,
    testing::Values(
        // The human's stone completes the top row: no reply, recorded as (-1, -1).
        TurnCase{"HumanCompletesALine",
                 3,
                 {"HH.", "CC.", "..."},
                 3,
                 1,
                 "HumanPlaced(3,1)=1 turn 1; HumanWon turn 1; ",
                 -1,
                 -1},
        // One cell is left after the human's stone, and it completes the computer's top row.
        TurnCase{"ReplyCompletesALine",
                 3,
                 {"CC.", "HHC", "CH."},
                 3,
                 3,
                 "HumanPlaced(3,3)=1 turn 1; ReplyChosen(3,1)=0 turn 1; ReplyPlaced(3,1)=2 turn 1; "
                 "ComputerWon turn 1; ",
                 3,
                 1},
        // The human's stone fills the board without a line: no reply, recorded as (0, 0), a tie.
        TurnCase{
            "HumanFillsTheBoard", 3, {".HC", "CHH", "HCC"}, 1, 1, "HumanPlaced(1,1)=1 turn 1; Tied turn 1; ", 0, 0},
        // The human's stone closes the last open window with (1, 1) still empty: the computer still
        // replies there, then the tie is told.
        TurnCase{"TiedWithACellLeft",
                 3,
                 {"..C", "CHH", "HCC"},
                 2,
                 1,
                 "HumanPlaced(2,1)=1 turn 1; ReplyChosen(1,1)=0 turn 1; ReplyPlaced(1,1)=2 turn 1; Tied turn 1; ",
                 1,
                 1}),
    CaseName());

// With nothing decided the turn is the three steps of a plain reply, and the reply is the cell the
// move choice picks on the same board with the human's stone on it.
TEST(TurnOrder, AnUndecidedTurnRepliesWithTheMoveChoicesCell) {
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive}) {
        tmorvelGame game(10, 5);
        game.SetStrategy(strategy);
        tmorvelGame twin(10, 5);
        twin.SetStrategy(strategy);
        twin.PlaceStone(4, 7, cHuman);
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_TRUE(twin.ChooseMove(x, y));

        StepLog steps(game);
        const TTurnOutcome outcome = PlayTurn(game, 4, 7, steps);
        const std::string cell = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        EXPECT_EQ(steps.log,
                  "HumanPlaced(4,7)=1 turn 1; ReplyChosen" + cell + "=0 turn 1; ReplyPlaced" + cell + "=2 turn 1; ");
        EXPECT_TRUE(outcome.replied);
        EXPECT_FALSE(outcome.humanWon || outcome.computerWon || outcome.tie);
        for (std::int32_t row = 1; row <= 10; ++row)
            for (std::int32_t column = 1; column <= 10; ++column)
                EXPECT_EQ(game.GetWeight(column, row), twin.GetWeight(column, row));
    }
}

struct PlayableCase {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t x;
    std::int32_t y;
    bool playable;
};

void PrintTo(const PlayableCase& playableCase, std::ostream* out) {
    *out << playableCase.name;
}

class Playable : public testing::TestWithParam<PlayableCase> {};

TEST_P(Playable, OnlyAnEmptyBoardCellOfAGameInProgress) {
    const PlayableCase& playableCase = GetParam();
    auto game = GameFromRows(3, playableCase.rows);
    EXPECT_EQ(CanPlayTurn(*game, playableCase.x, playableCase.y), playableCase.playable);
}

INSTANTIATE_TEST_SUITE_P(Cells, Playable,
                         testing::Values(PlayableCase{"EmptyCell", {"H..", ".C.", "..."}, 3, 3, true},
                                         PlayableCase{"HumansStone", {"H..", ".C.", "..."}, 1, 1, false},
                                         PlayableCase{"ComputersStone", {"H..", ".C.", "..."}, 2, 2, false},
                                         PlayableCase{"HeadingColumn", {"H..", ".C.", "..."}, 0, 2, false},
                                         PlayableCase{"HeadingRow", {"H..", ".C.", "..."}, 2, 0, false},
                                         PlayableCase{"PastTheLastColumn", {"H..", ".C.", "..."}, 4, 1, false},
                                         PlayableCase{"PastTheLastRow", {"H..", ".C.", "..."}, 1, 4, false},
                                         PlayableCase{"GameWon", {"HHH", "CC.", "..."}, 3, 3, false},
                                         PlayableCase{"GameTied", {".HC", "CHH", "HCC"}, 1, 1, false}),
                         CaseName());

}  // namespace
