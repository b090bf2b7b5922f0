#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MatchPlayers.h"
#include "common/CaseName.h"
#include "engine/Hint.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "engine/master/MasterPositionOf.h"
#include "engine/master/MasterSearch.h"

// Master as the computer (code 2, moving second) in whole games played through the game's own turn
// operation: BeginTurn with the human's stone, PlaceReply with Master's cell, EndTurn.
namespace {

TMasterLimits NodeLimits(std::int64_t nodes) {
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = nodes;
    limits.memoryBytes = 1 << 20;
    return limits;
}

// Master's half of a turn: its cell on the game after the human's stone, placed through the turn
// operation. False when Master named a cell that is not empty.
bool MasterReplies(tmorvelGame& game, TMasterSearch& search, const TMasterLimits& limits, TTurnOutcome& outcome) {
    TTurnSteps none;
    const TMasterResult result = search.Choose(MasterPositionOf(game), limits);
    if (result.x == 0) {
        // No empty cell: the turn ends as the board click's does on a full board.
        outcome.sx = 0;
        outcome.sy = 0;
        FinishReply(game, outcome, none);
        return true;
    }
    if (game.GetCell(result.x, result.y) != 0) return false;
    PlaceReply(game, result.x, result.y, outcome, none);
    return true;
}

// A tiny board for walking whole game trees: cells (0 empty, 1 human, 2 computer) in row order,
// with the game's outcome rules recounted window by window.
struct TinyBoard {
    std::int32_t size;
    std::int32_t line;
    std::string cells;

    // Calls visit(count of code 1, count of code 2) for every line window.
    template <class Visit>
    void ForEachWindow(Visit visit) const {
        const std::int32_t steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
        for (const auto& step : steps)
            for (std::int32_t y = 0; y < size; ++y)
                for (std::int32_t x = 0; x < size; ++x) {
                    const std::int32_t endX = x + step[0] * (line - 1);
                    const std::int32_t endY = y + step[1] * (line - 1);
                    if (endX < 0 || endX >= size || endY < 0 || endY >= size) continue;
                    std::int32_t count[3] = {0, 0, 0};
                    for (std::int32_t i = 0; i < line; ++i)
                        ++count[cells[static_cast<std::size_t>((y + step[1] * i) * size + x + step[0] * i)] - '0'];
                    visit(count[1], count[2]);
                }
    }
    bool Won(std::int32_t code) const {
        bool won = false;
        ForEachWindow(
            [&](std::int32_t human, std::int32_t computer) { won = won || (code == 1 ? human : computer) == line; });
        return won;
    }
    // No window left without a computer's stone: the human cannot win any more.
    bool HumanShutOut() const {
        bool open = false;
        ForEachWindow([&](std::int32_t, std::int32_t computer) { open = open || computer == 0; });
        return !open;
    }
    TMasterPosition Position() const {
        TMasterPosition position;
        position.boardSize = size;
        position.lineSize = line;
        for (char cell : cells) position.cells.push_back(static_cast<std::uint8_t>(cell - '0'));
        return position;
    }
};

// Every sequence of human moves on a tiny board, Master answering each with a fresh engine;
// positions reached twice are walked once, and one where every window holds a stone of Master's
// cannot be lost any more.
class TreeWalk {
public:
    TreeWalk(std::int32_t board, std::int32_t line, std::int64_t nodes, std::int32_t humanMoves)
        : limits(NodeLimits(nodes)), deepest(humanMoves) {
        start.size = board;
        start.line = line;
        start.cells.assign(static_cast<std::size_t>(board * board), '0');
        limits.memoryBytes = 32 * 1024;
    }

    void Walk(const TinyBoard& board, std::int32_t humanMove = 1) {
        for (std::size_t cell = 0; cell < board.cells.size(); ++cell) {
            if (board.cells[cell] != '0') continue;
            TinyBoard next = board;
            next.cells[cell] = '1';
            if (next.Won(1)) {
                ++losses;
                continue;
            }
            if (next.cells.find('0') == std::string::npos) continue;
            const TMasterResult result = ChooseMasterMove(next.Position(), limits);
            ++replies;
            const std::size_t reply = static_cast<std::size_t>((result.y - 1) * board.size + result.x - 1);
            ASSERT_TRUE(result.x >= 1 && result.y >= 1 && next.cells[reply] == '0');
            next.cells[reply] = '2';
            if (next.Won(2) || next.HumanShutOut()) continue;
            if (!seen.insert(next.cells).second || humanMove == deepest) continue;
            Walk(next, humanMove + 1);
        }
    }

    TinyBoard start;
    TMasterLimits limits;
    std::int32_t deepest;
    std::set<std::string> seen;
    std::int64_t replies = 0;
    std::int64_t losses = 0;
};

struct TreeCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
};

void PrintTo(const TreeCase& treeCase, std::ostream* out) {
    *out << treeCase.name;
}

// The whole tree, but in a build with the sanitizers, where a reply costs some twenty times as
// much, only the first three human moves of it: the sanitizers look at the same code all the same,
// and the regular build walks every sequence.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::int32_t cWalkedHumanMoves = 3;
#else
constexpr std::int32_t cWalkedHumanMoves = 99;
#endif

class MasterTinyBoards : public testing::TestWithParam<TreeCase> {};

TEST_P(MasterTinyBoards, NeverLoseAgainstAnySequenceOfHumanMoves) {
    const TreeCase& treeCase = GetParam();
    TreeWalk walk(treeCase.boardSize, treeCase.lineSize, 60, cWalkedHumanMoves);
    walk.Walk(walk.start);
    EXPECT_EQ(walk.losses, 0);
    EXPECT_GT(walk.replies, 0);
    RecordProperty("replies", std::to_string(walk.replies));
}

INSTANTIATE_TEST_SUITE_P(Trees, MasterTinyBoards,
                         testing::Values(TreeCase{"ThreeByThreeLine3", 3, 3}, TreeCase{"FourByFourLine4", 4, 4}),
                         CaseName());

// The human's side of a game: the game's offensive choice with the sides swapped (the hint), the
// defensive choice on the same mirrored game, or the greedy player.
enum class Human { Ofensive, Defensive, Greedy };

TBoardCell HumanMove(Human human, const tmorvelGame& game, TGreedyPlayer& greedy) {
    TBoardCell cell;
    switch (human) {
        case Human::Ofensive:
            if (!ChooseHint(game, cell.x, cell.y)) return TBoardCell::None();
            return cell;
        case Human::Defensive: {
            const std::int32_t size = game.GetBoardSize();
            tmorvelGame mirror(size, game.GetLineSize());
            mirror.SetStrategy(stgdefensive);
            for (std::int32_t y = 1; y <= size; ++y)
                for (std::int32_t x = 1; x <= size; ++x) {
                    const std::int32_t code = game.GetCell(x, y);
                    if (code != 0) mirror.PlaceStone(x, y, code == cHuman ? cComputer : cHuman);
                }
            if (!mirror.ChooseMove(cell.x, cell.y)) return TBoardCell::None();
            return cell;
        }
        case Human::Greedy:
            return greedy.Move(MasterPositionOf(game, cHuman));
    }
    return TBoardCell::None();
}

struct GameCase {
    const char* name;
    Human human;
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::uint32_t seed;
    // Turns played at most; a game still open then has not been lost.
    std::int32_t turns;
};

void PrintTo(const GameCase& gameCase, std::ostream* out) {
    *out << gameCase.name;
}

class MasterAgainstPlayers : public testing::TestWithParam<GameCase> {};

TEST_P(MasterAgainstPlayers, NeverLoses) {
    const GameCase& gameCase = GetParam();
    const std::int32_t size = gameCase.boardSize;
    tmorvelGame game(size, gameCase.lineSize);
    TMasterSearch search;
    TGreedyPlayer greedy(gameCase.seed);
    const TMasterLimits limits = NodeLimits(1000);
    // The human's first stone at a seeded cell near the middle, then its player's choices.
    std::mt19937 random(gameCase.seed);
    std::uniform_int_distribution<std::int32_t> near(-std::min(2, size / 3), std::min(2, size / 3));
    TBoardCell first{(size + 1) / 2 + near(random), (size + 1) / 2 + near(random)};
    for (std::int32_t turn = 0; turn < gameCase.turns && !game.IsGameOver(); ++turn) {
        const TBoardCell cell = turn == 0 ? first : HumanMove(gameCase.human, game, greedy);
        ASSERT_TRUE(CanPlayTurn(game, cell.x, cell.y)) << "turn " << turn;
        TTurnSteps none;
        TTurnInProgress played = BeginTurn(game, cell.x, cell.y, none);
        ASSERT_FALSE(played.outcome.humanWon)
            << "the human won at turn " << turn << " with " << cell.x << "," << cell.y;
        ASSERT_TRUE(MasterReplies(game, search, limits, played.outcome)) << "turn " << turn;
        EndTurn(game, played);
    }
    EXPECT_NE(game.Winner(), cHuman);
}

std::vector<GameCase> GameCases() {
    struct Size {
        std::int32_t board;
        std::int32_t line;
        std::int32_t turns;
        std::uint32_t seeds;
    };
    // Line 5 is where the human's players come nearest to a win, so it gets more games.
    static const Size sizes[] = {{3, 3, 5, 2},   {4, 4, 8, 2},   {15, 5, 40, 3},  {40, 5, 30, 1},
                                 {12, 6, 30, 1}, {15, 7, 30, 1}, {20, 10, 25, 1}, {40, 20, 20, 1}};
    static const std::pair<Human, const char*> humans[] = {
        {Human::Ofensive, "Ofensive"}, {Human::Defensive, "Defensive"}, {Human::Greedy, "Greedy"}};
    static std::vector<std::string> names;
    names.reserve(128);
    std::vector<GameCase> cases;
    for (const Size& size : sizes)
        for (const auto& human : humans)
            for (std::uint32_t seed = 1; seed <= size.seeds; ++seed) {
                names.push_back(std::string(human.second) + std::to_string(size.board) + "x" +
                                std::to_string(size.board) + "Line" + std::to_string(size.line) + "Seed" +
                                std::to_string(seed));
                cases.push_back(GameCase{names.back().c_str(), human.first, size.board, size.line, seed, size.turns});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Games, MasterAgainstPlayers, testing::ValuesIn(GameCases()), CaseName());

}  // namespace
