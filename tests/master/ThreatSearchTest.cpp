#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/CaseName.h"
#include "engine/master/MasterBoard.h"
#include "engine/master/SearchThread.h"
#include "engine/master/ThreatSearch.h"

// The threat searches are proofs within their depth: a win that needs n moves of the attacker is
// found at depth n and beyond, never below, whatever the searches before it left in the cache.
namespace {

constexpr std::int32_t cSize = 15;
constexpr std::int32_t cAttacker = 0;
constexpr std::int32_t cDefender = 1;

enum class Kind { byFours, byThrees };

struct ThreatCase {
    const char* name;
    Kind kind;
    // The attacker's and the defender's stones as 0-based (x, y).
    std::vector<std::pair<std::int32_t, std::int32_t>> attacker;
    std::vector<std::pair<std::int32_t, std::int32_t>> defender;
    // The fewest moves of the attacker that win, worked out on paper.
    std::int32_t winDepth;
};

void PrintTo(const ThreatCase& threatCase, std::ostream* out) {
    *out << threatCase.name;
}

// One thread's searches on the case's position.
class ThreatSearcher {
public:
    explicit ThreatSearcher(const ThreatCase& threatCase) : thread(Board(threatCase), shared), threats(thread) {}
    bool Wins(Kind kind, std::int32_t depth) {
        return kind == Kind::byFours ? threats.Vcf(cAttacker, depth) : threats.Vct(cAttacker, depth);
    }

private:
    static TMasterBoard Board(const ThreatCase& threatCase) {
        TMasterBoard board(cSize, 5);
        for (const auto& [x, y] : threatCase.attacker) board.Place(board.Cell(x, y), cAttacker);
        for (const auto& [x, y] : threatCase.defender) board.Place(board.Cell(x, y), cDefender);
        return board;
    }

    TSharedSearch shared;
    TSearchThread thread;
    TThreatSearch threats;
};

class MasterThreatSearch : public testing::TestWithParam<ThreatCase> {};

TEST_P(MasterThreatSearch, FindsTheWinAtItsDepthAndNotBelow) {
    const ThreatCase& threatCase = GetParam();
    const std::int32_t deepest = threatCase.winDepth + 2;
    for (std::int32_t depth = 0; depth <= deepest; ++depth) {
        ThreatSearcher fresh(threatCase);
        EXPECT_EQ(fresh.Wins(threatCase.kind, depth), depth >= threatCase.winDepth) << "fresh, depth " << depth;
    }
    // The same searches again on one thread, shallow to deep and back: each answer stands on what
    // the others left in the cache.
    ThreatSearcher reused(threatCase);
    std::vector<std::int32_t> depths;
    for (std::int32_t depth = 0; depth <= deepest; ++depth) depths.push_back(depth);
    for (std::int32_t depth = deepest; depth >= 0; --depth) depths.push_back(depth);
    for (const std::int32_t depth : depths)
        EXPECT_EQ(reused.Wins(threatCase.kind, depth), depth >= threatCase.winDepth) << "reused, depth " << depth;
}

// Line 5. Each line of the attacker's is shut at one end by a defender's stone, so that a stone
// on it makes one winning cell, not two, and only the last move of a case makes two at once.
// - FourFour: (5, 7) ends a row of three (shut at (1, 7)) and a column of three (shut at (5, 3)).
// - FourThenFourFour: the column holds two; the four at (5, 6) along row 6 (shut at (9, 6)),
//   blocked at (4, 6), makes it three, and then (5, 7) makes two fours. No cell makes two at once
//   before a four.
// - DoubleThree: two open lines of two cross at (7, 7): a stone there makes two open threes, the
//   defender spoils one, and the other becomes an open four. No four stands, and no single stone
//   makes two winning cells.
// - DoubleThreeBesideAFour: the same with the row's second stone missing; the four at (9, 7)
//   along a diagonal (shut at (13, 11)) would put it there, but blocked at (8, 6) it leaves only a
//   line of two, so the double three (7, 7) comes first again, and then the diagonal's four and
//   the open four of the row.
const ThreatCase cCases[] = {
    {"FourFour", Kind::byFours, {{2, 7}, {3, 7}, {4, 7}, {5, 4}, {5, 5}, {5, 6}}, {{1, 7}, {5, 3}}, 1},
    {"FourThenFourFour",
     Kind::byFours,
     {{2, 7}, {3, 7}, {4, 7}, {5, 4}, {5, 5}, {6, 6}, {7, 6}, {8, 6}},
     {{1, 7}, {5, 3}, {9, 6}},
     2},
    {"DoubleThree", Kind::byThrees, {{8, 7}, {9, 7}, {7, 8}, {7, 9}}, {{0, 0}, {14, 0}, {14, 14}}, 2},
    {"DoubleThreeBesideAFour",
     Kind::byThrees,
     {{8, 7}, {7, 8}, {7, 9}, {10, 8}, {11, 9}, {12, 10}},
     {{0, 0}, {14, 0}, {13, 11}},
     2},
};

INSTANTIATE_TEST_SUITE_P(Positions, MasterThreatSearch, testing::ValuesIn(cCases), CaseName());

}  // namespace
