#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BrainProcess.h"
#include "common/CaseName.h"
#include "engine/MorvelU.h"

// The built brain in play, over pipes: its moves against the engine's own move choice on the same
// board, and whole games against a second copy of itself with this test as the manager.
namespace {

bool ParseMove(const std::string& line, int& x, int& y) {
    char end = 0;
    return std::sscanf(line.c_str(), "%d,%d%c", &x, &y, &end) == 2;
}

// The cell the engine picks with these stones on the board, as protocol X,Y.
std::string EngineMove(int boardSize, tstrategy strategy, const std::vector<std::vector<int>>& board) {
    tmorvelGame game(boardSize, 5);
    game.SetStrategy(strategy);
    for (int x = 0; x < boardSize; ++x)
        for (int y = 0; y < boardSize; ++y)
            if (board[x][y] != 0) game.PlaceStone(x + 1, y + 1, board[x][y]);
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!game.ChooseMove(column, row)) return "none";
    return std::to_string(column - 1) + "," + std::to_string(row - 1);
}

// Five or more of code in a row through (x, y), counted on the test's own board.
bool MakesFive(const std::vector<std::vector<int>>& board, int x, int y) {
    const int n = static_cast<int>(board.size());
    const int code = board[x][y];
    for (const auto& step : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int run = 1;
        for (int direction : {1, -1}) {
            int cx = x + direction * step.first;
            int cy = y + direction * step.second;
            while (cx >= 0 && cx < n && cy >= 0 && cy < n && board[cx][cy] == code) {
                ++run;
                cx += direction * step.first;
                cy += direction * step.second;
            }
        }
        if (run >= 5) return true;
    }
    return false;
}

struct MoveCase {
    const char* name;
    tstrategy strategy;
    int boardSize;
    bool brainBegins;
};

void PrintTo(const MoveCase& moveCase, std::ostream* out) {
    *out << moveCase.name;
}

class BrainMoves : public testing::TestWithParam<MoveCase> {};

// A random opponent plays TURN after TURN until a five is made; every answer must be the engine's
// choice on the board with the brain's stones as the computer's and the opponent's as the human's,
// whoever began.
TEST_P(BrainMoves, AreTheMoveChoicesCellOnTheSameBoard) {
    const MoveCase& moveCase = GetParam();
    const int n = moveCase.boardSize;
    BrainProcess brain(moveCase.strategy == stgdefensive ? std::vector<std::string>{"--defensive"}
                                                         : std::vector<std::string>{});
    std::vector<std::vector<int>> board(n, std::vector<int>(n, 0));
    std::string answer;
    ASSERT_TRUE(brain.Send("START " + std::to_string(n)));
    ASSERT_TRUE(brain.ReadLine(answer));
    ASSERT_EQ(answer, "OK");
    std::mt19937 random(static_cast<unsigned>(n * 31 + moveCase.strategy));
    for (int move = 0; move < 12; ++move) {
        int x = 0;
        int y = 0;
        if (move == 0 && moveCase.brainBegins) {
            ASSERT_TRUE(brain.Send("BEGIN"));
        } else {
            do {
                x = std::uniform_int_distribution<int>(0, n - 1)(random);
                y = std::uniform_int_distribution<int>(0, n - 1)(random);
            } while (board[x][y] != 0);
            board[x][y] = cHuman;
            ASSERT_TRUE(brain.Send("TURN " + std::to_string(x) + "," + std::to_string(y)));
            if (MakesFive(board, x, y)) {
                ASSERT_TRUE(brain.ReadLine(answer));
                EXPECT_EQ(answer, "ERROR the game is over: " + std::to_string(x) + "," + std::to_string(y) +
                                      " makes five in a row");
                board[x][y] = 0;
                break;
            }
        }
        const std::string expected = EngineMove(n, moveCase.strategy, board);
        ASSERT_TRUE(brain.ReadLine(answer));
        ASSERT_EQ(answer, expected) << "move " << move;
        ASSERT_TRUE(ParseMove(answer, x, y));
        board[x][y] = cComputer;
        if (MakesFive(board, x, y)) {
            board[x][y] = 0;
            break;
        }
    }
    // BOARD gives the last position before a five anew, with the opponent's stones once as field 2
    // and once as field 3 (a continuous game's winning stones): the answer is again the engine's
    // choice.
    for (const char* opponentField : {"2", "3"}) {
        ASSERT_TRUE(brain.Send("RESTART"));
        ASSERT_TRUE(brain.ReadLine(answer));
        ASSERT_EQ(answer, "OK");
        ASSERT_TRUE(brain.Send("BOARD"));
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (board[x][y] != 0) {
                    ASSERT_TRUE(brain.Send(std::to_string(x) + "," + std::to_string(y) + "," +
                                           (board[x][y] == cComputer ? "1" : opponentField)));
                }
        ASSERT_TRUE(brain.Send("DONE"));
        ASSERT_TRUE(brain.ReadLine(answer));
        EXPECT_EQ(answer, EngineMove(n, moveCase.strategy, board));
    }
    ASSERT_TRUE(brain.Send("END"));
    EXPECT_EQ(brain.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, BrainMoves,
                         testing::Values(MoveCase{"Offensive20", stgofensiveDefensive, 20, false},
                                         MoveCase{"Offensive20BrainBegins", stgofensiveDefensive, 20, true},
                                         MoveCase{"Defensive20", stgdefensive, 20, false},
                                         MoveCase{"Defensive15BrainBegins", stgdefensive, 15, true},
                                         MoveCase{"Offensive100", stgofensiveDefensive, 100, true},
                                         MoveCase{"Offensive7", stgofensiveDefensive, 7, false}),
                         CaseName());

struct MatchCase {
    const char* name;
    int boardSize;
    std::vector<std::string> first;  // arguments of the brain that begins
    std::vector<std::string> second;
    // The time per move the brains are told.
    int timeoutTurn = 1000;
};

void PrintTo(const MatchCase& matchCase, std::ostream* out) {
    *out << matchCase.name;
}

class BrainMatch : public testing::TestWithParam<MatchCase> {};

// This test is the manager: BEGIN to one brain, then each move passed to the other with TURN,
// until a move makes five or fills the board. Every move must be a free cell of the board; at a
// full board the brain that is asked answers that it has no move; both end on END.
TEST_P(BrainMatch, WholeGamesAgainstItself) {
    const MatchCase& matchCase = GetParam();
    const int n = matchCase.boardSize;
    BrainProcess first(matchCase.first);
    BrainProcess second(matchCase.second);
    BrainProcess* brains[2] = {&first, &second};
    std::string answer;
    for (BrainProcess* brain : brains) {
        ASSERT_TRUE(brain->Send("INFO timeout_turn " + std::to_string(matchCase.timeoutTurn)));
        ASSERT_TRUE(brain->Send("START " + std::to_string(n)));
        ASSERT_TRUE(brain->ReadLine(answer));
        ASSERT_EQ(answer, "OK");
    }
    std::vector<std::vector<int>> board(n, std::vector<int>(n, 0));
    ASSERT_TRUE(first.Send("BEGIN"));
    int moves = 0;
    for (int side = 0;; side = 1 - side) {
        ASSERT_TRUE(brains[side]->ReadLine(answer)) << "no answer to move " << moves;
        if (moves == n * n) {
            EXPECT_EQ(answer, "ERROR the board is full");
            break;
        }
        int x = 0;
        int y = 0;
        ASSERT_TRUE(ParseMove(answer, x, y)) << answer;
        ASSERT_TRUE(x >= 0 && x < n && y >= 0 && y < n) << answer;
        ASSERT_EQ(board[x][y], 0) << "move " << moves << " on a taken cell: " << answer;
        board[x][y] = side + 1;
        ++moves;
        if (MakesFive(board, x, y)) {
            // The winner's opponent is told the move all the same: it refuses to go on.
            ASSERT_TRUE(brains[1 - side]->Send("TURN " + answer));
            ASSERT_TRUE(brains[1 - side]->ReadLine(answer));
            EXPECT_EQ(answer, "ERROR the game is over: " + std::to_string(x) + "," + std::to_string(y) +
                                  " makes five in a row");
            break;
        }
        ASSERT_TRUE(brains[1 - side]->Send("TURN " + answer));
    }
    RecordProperty("moves", moves);
    for (BrainProcess* brain : brains) {
        ASSERT_TRUE(brain->Send("END"));
        EXPECT_EQ(brain->Wait(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, BrainMatch,
                         testing::Values(MatchCase{"Offensive20", 20, {}, {}},
                                         MatchCase{"OffensiveAgainstDefensive20", 20, {}, {"--defensive"}},
                                         MatchCase{"DefensiveAgainstOffensive20", 20, {"--defensive"}, {}},
                                         MatchCase{"Defensive20", 20, {"--defensive"}, {"--defensive"}},
                                         MatchCase{"Offensive5", 5, {}, {}},
                                         MatchCase{"Defensive6", 6, {"--defensive"}, {"--defensive"}},
                                         MatchCase{"Offensive100", 100, {}, {}},
                                         MatchCase{"MasterAgainstOffensive15", 15, {"--master"}, {}, 40},
                                         MatchCase{"DefensiveAgainstMaster20", 20, {"--defensive"}, {"--master"}, 40},
                                         MatchCase{"Master5", 5, {"--master"}, {"--master"}, 20}),
                         CaseName());

}  // namespace
