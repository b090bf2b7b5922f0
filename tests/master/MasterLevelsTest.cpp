#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "MatchPlayers.h"
#include "common/CaseName.h"
#include "engine/master/MasterLevels.h"
#include "engine/master/MasterSearch.h"

// Master's levels: every level takes a win in one and blocks a four, at every line size; a level
// below the top plays the same game on every run, and only near the stones; the levels are
// ordered, each scoring clearly above the one below it in a fixed node-budget match.
namespace {

// The top level thinks for a time; the positions here are answered before any search.
TMasterLimits QuickTop() {
    TMasterLimits limits;
    limits.timeMs = 200;
    limits.memoryBytes = 1 << 20;
    return limits;
}

// A position drawn row by row from the top: 'x' the human's stone (code 1), 'o' the computer's
// (code 2), anything else empty. The computer is to move.
TMasterPosition Drawn(const std::vector<std::string>& rows, std::int32_t lineSize) {
    TMasterPosition position;
    position.boardSize = static_cast<std::int32_t>(rows.size());
    position.lineSize = lineSize;
    for (const std::string& row : rows) {
        EXPECT_EQ(row.size(), rows.size());
        for (char cell : row) position.cells.push_back(cell == 'x' ? 1 : cell == 'o' ? 2 : 0);
    }
    position.sideToMove = 2;
    return position;
}

struct ForcedCase {
    const char* name;
    std::vector<std::string> rows;
    std::int32_t lineSize;
    // The one answer, 1-based (column, row).
    TBoardCell answer;
};

void PrintTo(const ForcedCase& forced, std::ostream* out) {
    *out << forced.name;
}

const ForcedCase cForcedCases[] = {
    // The computer's four, blocked at one end, wins before the human's open four.
    {"WinInOneBeforeBlocking",
     {"...............", ".xoooo.........", "...............", "...............", "...............", "...............",
      "...............", "...............", "..xxxx.........", "...............", "...............", "...............",
      "...............", "...............", "..............."},
     5,
     {7, 2}},
    {"WinThroughTheGap",
     {"x.x............", "...............", "x..............", "...............", "....oo.oo......", "...............",
      "...............", "...............", "...............", "...............", "...............", "...........x...",
      "...............", ".............x.", "..............."},
     5,
     {7, 5}},
    {"WinOnTheDiagonal",
     {"x..............", ".o.......x.....", "..o............", "...o.....x.....", "....o..........", "...........x...",
      "...............", "...............", ".............x.", "...............", "...............", "...............",
      "...............", "...............", "..............."},
     5,
     {6, 6}},
    // The human's four with an open three of the computer's beside it: the four comes first.
    {"BlockTheFour",
     {"...............", "...............", "...............", "...............", "...............", "...............",
      ".oxxxx.........", "...............", "...............", ".........o.....", "..........o....", "...........o...",
      "...............", "x..............", "..............."},
     5,
     {7, 7}},
    {"BlockTheGap",
     {"...............", "...............", "...............", "...............", "...............", "...............",
      "..xx.xx........", "...............", "........o......", ".........o.....", "...............", "...........o...",
      "...............", "...............", "..............."},
     5,
     {5, 7}},
    {"BlockAtTheEdge",
     {"x..............", "x..............", "x..............", "x..............", "....o..........", ".....o.........",
      "...............", ".......o.......", "...............", "...............", "...............", "...............",
      "...............", "...............", "..............."},
     5,
     {1, 5}},
    {"BlockTheAntiDiagonal",
     {"..........o....", ".........x.....", "........x......", ".......x.......", "......x........", "...............",
      "...............", "...............", "...............", "...............", "...............", "..o............",
      "...o...........", "...............", "..............."},
     5,
     {6, 6}},
    // Line 6 on 20x20: five of the computer's in a row, blocked at one end.
    {"WinInOneOfSix",
     {".........x..........", "....................", "................x...", "....................",
      "....................", "....................", "....................", "....................",
      "....................", ".xooooo.............", "....................", "....................",
      "....................", "....................", "..............x.....", "....................",
      "..x.................", ".................x..", "....................", "...................."},
     6,
     {8, 10}},
    // Line 7 on 12x12: six of the human's, blocked at one end.
    {"BlockTheSixOfSeven",
     {"............", "............", "............", ".xxxxxxo....", "............", "............", "............",
      "............", "............", "o..o..o..o..", "............", "............"},
     7,
     {1, 4}},
    // The board's size is the line size: 3x3 and 4x4.
    {"WinInOneOnThreeByThree", {"xx.", "oo.", "..x"}, 3, {3, 2}},
    {"BlockOnThreeByThree", {"xx.", ".o.", "..."}, 3, {3, 1}},
    {"BlockOnFourByFour", {"xxx.", "oo..", "....", "...."}, 4, {4, 1}},
};

class EveryLevel : public testing::TestWithParam<std::tuple<std::int32_t, ForcedCase>> {};

TEST_P(EveryLevel, TakesTheWinInOneAndBlocksTheFour) {
    const auto& [level, forced] = GetParam();
    TMasterSearch search;
    const TMasterResult result = ChooseLevelMove(search, level, Drawn(forced.rows, forced.lineSize), QuickTop());
    EXPECT_EQ((TBoardCell{result.x, result.y}), forced.answer);
    // There is nothing to think about: the answer comes before any search.
    EXPECT_EQ(result.nodes, 0);
}

class EveryLevelAtOnce : public testing::TestWithParam<std::int32_t> {};

// Every row, column and diagonal of the 5x5 board holds stones of both sides: no line can be
// completed any more, and any empty cell is as good as another.
TEST_P(EveryLevelAtOnce, AnswersWhereNoLineCanBeCompleted) {
    const TMasterPosition position = Drawn({"o...x", ".xxo.", ".o..x", "...xo", "x.o.."}, 5);
    TMasterSearch search;
    const TMasterResult result = ChooseLevelMove(search, GetParam(), position, QuickTop());
    ASSERT_TRUE(result.x >= 1 && result.x <= 5 && result.y >= 1 && result.y <= 5);
    EXPECT_EQ(position.cells[static_cast<std::size_t>((result.y - 1) * 5 + result.x - 1)], 0);
    EXPECT_EQ(result.nodes, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelAtOnce, testing::Range(1, cMasterLevelCount + 1),
                         [](const testing::TestParamInfo<std::int32_t>& tested) {
                             return "Level" + std::to_string(tested.param);
                         });

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel,
                         testing::Combine(testing::Range(1, cMasterLevelCount + 1), testing::ValuesIn(cForcedCases)),
                         [](const testing::TestParamInfo<EveryLevel::ParamType>& tested) {
                             return "Level" + std::to_string(std::get<0>(tested.param)) + "_" +
                                    std::get<1>(tested.param).name;
                         });

TEST(MasterLevels, AreNamedWithTheirRatingAndRiseInStrength) {
    EXPECT_GE(cMasterLevelCount, 6);
    // The rating is shown to the nearest ten, which its margin of tens of points allows.
    EXPECT_EQ(MasterLevelCaption(1), std::string(MasterLevel(1).name) + " (about " +
                                         std::to_string((MasterLevel(1).rating + 5) / 10 * 10) + ")");
    for (std::int32_t level = 2; level <= cMasterLevelCount; ++level) {
        EXPECT_GT(MasterLevel(level).rating, MasterLevel(level - 1).rating) << level;
        EXPECT_GT(MasterLevel(level).margin, 0) << level;
    }
    // Only the top level thinks for a time.
    EXPECT_EQ(MasterLevel(cMasterLevelCount).nodes, 0);
    for (std::int32_t level = 1; level < cMasterLevelCount; ++level) EXPECT_GT(MasterLevel(level).nodes, 0) << level;
    EXPECT_THROW(MasterLevel(0), std::invalid_argument);
    EXPECT_THROW(MasterLevel(cMasterLevelCount + 1), std::invalid_argument);
}

// The first openings of the 15x15 book of balanced openings (1-based column, row; black first).
const std::vector<std::vector<TBoardCell>> cOpenings = {
    {{8, 8}, {6, 6}, {8, 6}, {7, 9}, {8, 11}},
    {{8, 8}, {10, 10}, {8, 6}, {11, 9}, {9, 11}},
    {{8, 8}, {10, 7}, {11, 5}, {8, 7}, {8, 6}, {9, 8}},
    {{8, 8}, {7, 8}, {5, 6}, {9, 9}, {8, 9}},
    {{8, 8}, {6, 9}, {5, 8}, {9, 9}, {11, 11}},
    {{8, 8}, {6, 8}, {9, 9}, {8, 6}, {7, 9}},
    {{8, 8}, {8, 10}, {8, 11}, {7, 11}, {8, 9}, {6, 10}},
    {{8, 8}, {10, 6}, {11, 5}, {10, 9}, {11, 8}},
    {{8, 8}, {7, 9}, {7, 7}, {7, 11}, {6, 11}},
    {{8, 8}, {9, 10}, {8, 11}, {6, 9}, {5, 10}},
    {{8, 8}, {9, 8}, {10, 8}, {9, 9}, {10, 10}},
    {{8, 8}, {7, 7}, {7, 6}, {6, 8}, {6, 5}},
    {{8, 8}, {9, 7}, {11, 6}, {7, 10}, {6, 6}},
    {{8, 8}, {10, 6}, {11, 5}, {10, 7}, {7, 8}, {10, 5}},
    {{8, 8}, {6, 8}, {5, 10}, {5, 7}, {9, 7}},
    {{8, 8}, {8, 6}, {10, 10}, {7, 9}, {5, 8}},
    {{8, 8}, {7, 7}, {6, 6}, {6, 9}, {10, 9}, {6, 10}},
    {{8, 8}, {7, 8}, {5, 6}, {10, 9}, {9, 9}},
    {{8, 8}, {7, 8}, {10, 8}, {8, 10}, {5, 7}},
    {{8, 8}, {6, 6}, {7, 5}, {7, 8}, {6, 8}},
};

// Levels up to this budget play quickly enough to be tried in many games, and in every build.
constexpr std::int64_t cCheapLevelNodes = 5000;
constexpr std::int64_t cQuickLevelNodes = 100;
// The levels up to this budget play the ordering match in the optimised build.
constexpr std::int64_t cMatchLevelNodes = 15000;

// An unoptimised build (Debug, the sanitizers' build) searches some twenty times slower: there the
// levels that think longest are left to the optimised build, where every level is tried.
bool SlowBuild() {
#if defined(__OPTIMIZE__)
    return false;
#else
    return true;
#endif
}

// A stone within two cells of a stone already on the board before it.
bool NearTheStones(const std::vector<TBoardCell>& record, std::size_t move) {
    for (std::size_t before = 0; before < move; ++before) {
        const TBoardCell a = record[before];
        const TBoardCell b = record[move];
        if (std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2) return true;
    }
    return false;
}

TMatchGame LevelGame(std::int32_t black, std::int32_t white, const std::vector<TBoardCell>& opening) {
    TLevelMatchPlayer first(MasterLevel(black), QuickTop(), "first");
    TLevelMatchPlayer second(MasterLevel(white), QuickTop(), "second");
    return PlayMatchGame(first, second, 15, 5, opening);
}

// The first plies of a game between two levels from an opening, the stones in play order.
std::vector<TBoardCell> FirstPlies(std::int32_t black, std::int32_t white, const std::vector<TBoardCell>& opening,
                                   std::size_t plies) {
    TLevelMatchPlayer players[2] = {{MasterLevel(black), QuickTop(), "black"},
                                    {MasterLevel(white), QuickTop(), "white"}};
    TMasterPosition position;
    position.boardSize = 15;
    position.lineSize = 5;
    position.cells.assign(15 * 15, 0);
    std::vector<TBoardCell> record;
    auto play = [&](TBoardCell cell) {
        position.cells[static_cast<std::size_t>((cell.y - 1) * 15 + cell.x - 1)] =
            static_cast<std::uint8_t>(record.size() % 2 + 1);
        record.push_back(cell);
    };
    for (const TBoardCell& cell : opening) play(cell);
    while (record.size() < opening.size() + plies) {
        position.sideToMove = static_cast<std::int32_t>(record.size() % 2 + 1);
        play(players[record.size() % 2].Move(position));
    }
    return record;
}

class BelowTheTop : public testing::TestWithParam<std::int32_t> {};

TEST_P(BelowTheTop, PlaysTheSameGameOnEveryRunAndOnlyNearTheStones) {
    const std::int32_t level = GetParam();
    if (SlowBuild() && MasterLevel(level).nodes > cCheapLevelNodes) GTEST_SKIP() << "tried in optimised builds";
    const std::int32_t opponent = level == 1 ? 2 : level - 1;
    // Long enough for the slips of the lower levels to show; the costlier levels play fewer plies.
    const std::size_t plies = MasterLevel(level).nodes <= cCheapLevelNodes ? 30 : 8;
    const std::vector<TBoardCell> once = FirstPlies(level, opponent, cOpenings[0], plies);
    EXPECT_EQ(FirstPlies(level, opponent, cOpenings[0], plies), once);
    for (std::size_t ply = cOpenings[0].size(); ply < once.size(); ++ply)
        EXPECT_TRUE(NearTheStones(once, ply)) << "ply " << ply;
}

INSTANTIATE_TEST_SUITE_P(Levels, BelowTheTop, testing::Range(1, cMasterLevelCount),
                         [](const testing::TestParamInfo<std::int32_t>& tested) {
                             return "Level" + std::to_string(tested.param);
                         });

// Each level below the top against the one below it, every opening once with each colour: the
// higher level scores clearly more. Forty games tell a level from the next (about 70% apart in
// the ladder's hundreds of games); the levels that think longest would take minutes, and are
// placed by the ladder alone (bench/master_ladder), as are those above a quick budget in slow builds.
class AboveTheLevelBelow : public testing::TestWithParam<std::int32_t> {};

TEST_P(AboveTheLevelBelow, ScoresClearlyMore) {
    const std::int32_t level = GetParam();
    const std::int64_t nodes = MasterLevel(level).nodes;
    if (nodes > (SlowBuild() ? cQuickLevelNodes : cMatchLevelNodes)) GTEST_SKIP() << "placed by the ladder alone";
    double points = 0;
    double games = 0;
    for (const std::vector<TBoardCell>& opening : cOpenings) {
        for (const bool levelFirst : {true, false}) {
            const TMatchGame game =
                levelFirst ? LevelGame(level, level - 1, opening) : LevelGame(level - 1, level, opening);
            const std::int32_t code = levelFirst ? 1 : 2;
            points += game.winner == code ? 1 : game.winner == 0 ? 0.5 : 0;
            games += 1;
        }
    }
    EXPECT_GE(points / games, 0.6) << points << " of " << games;
}

INSTANTIATE_TEST_SUITE_P(Levels, AboveTheLevelBelow, testing::Range(2, cMasterLevelCount),
                         [](const testing::TestParamInfo<std::int32_t>& tested) {
                             return "Level" + std::to_string(tested.param);
                         });

}  // namespace
