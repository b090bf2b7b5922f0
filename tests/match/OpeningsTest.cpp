#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "common/CaseName.h"
#include "tools/match/Openings.h"
#include "tools/match/Referee.h"

// The built-in openings fit the smallest board and end nothing, and the schedule deals each one to
// a pair of games, all of them once a round, the same way for the same seed.
namespace {

std::vector<std::pair<int, int>> Pairs(const std::vector<TProtocolCell>& cells) {
    std::vector<std::pair<int, int>> pairs;
    for (const TProtocolCell& cell : cells) pairs.emplace_back(cell.x, cell.y);
    return pairs;
}

TEST(Openings, EachIsTwoToFourStonesNearTheCentreThatPlayOnASmallBoard) {
    const auto& openings = BuiltInOpenings();
    EXPECT_GE(openings.size(), 24u);
    std::set<std::vector<std::pair<int, int>>> seen;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const std::vector<TProtocolCell>& opening = openings[i];
        EXPECT_GE(opening.size(), 2u) << "opening " << i + 1;
        EXPECT_LE(opening.size(), 4u) << "opening " << i + 1;
        for (const TProtocolCell& offset : opening) {
            EXPECT_LE(std::abs(offset.x), 2) << "opening " << i + 1;
            EXPECT_LE(std::abs(offset.y), 2) << "opening " << i + 1;
        }
        EXPECT_TRUE(seen.insert(Pairs(opening)).second) << "opening " << i + 1 << " is listed twice";
        for (int boardSize : {5, 6, 15, 99}) {
            TReferee referee(boardSize);
            for (const TProtocolCell& stone : PlaceOpening(opening, boardSize))
                EXPECT_EQ(referee.Play(stone), TReferee::TOutcome::GoesOn) << "opening " << i + 1;
        }
    }
}

TEST(Openings, PlacedAroundTheCentreCell) {
    const std::vector<TProtocolCell> stones = PlaceOpening({{0, 0}, {1, -1}, {-2, 2}}, 15);
    EXPECT_EQ(Pairs(stones), (std::vector<std::pair<int, int>>{{7, 7}, {8, 6}, {5, 9}}));
    EXPECT_EQ(Pairs(PlaceOpening({{0, 0}}, 20)), (std::vector<std::pair<int, int>>{{10, 10}}));
}

TEST(Openings, EachIsDealtToAPairOfGamesAndAllOnceARound) {
    const std::size_t count = BuiltInOpenings().size();
    const TOpeningSchedule schedule(7, count);
    for (int round = 0; round < 3; ++round) {
        std::set<std::size_t> dealt;
        for (std::size_t pair = 0; pair < count; ++pair) {
            const std::size_t game = 2 * (round * count + pair);
            const std::size_t opening = schedule.OpeningOfGame(game);
            EXPECT_EQ(schedule.OpeningOfGame(game + 1), opening);
            EXPECT_LT(opening, count);
            dealt.insert(opening);
        }
        EXPECT_EQ(dealt.size(), count) << "round " << round;
    }
}

TEST(Openings, TheSeedDecidesTheOrder) {
    const std::size_t count = BuiltInOpenings().size();
    const auto order = [count](std::uint32_t seed) {
        const TOpeningSchedule schedule(seed, count);
        std::vector<std::size_t> openings;
        for (std::size_t game = 0; game < 4 * count; game += 2) openings.push_back(schedule.OpeningOfGame(game));
        return openings;
    };
    EXPECT_EQ(order(1), order(1));
    EXPECT_NE(order(1), order(2));
    // A new round is a new order, not the last one again.
    const std::vector<std::size_t> twoRounds = order(1);
    EXPECT_NE(std::vector<std::size_t>(twoRounds.begin(), twoRounds.begin() + count),
              std::vector<std::size_t>(twoRounds.begin() + count, twoRounds.end()));
}

// A book's lines: 1-based stones in play order become 0-based protocol cells; comments and blank
// lines are passed over; every fault names its line.
struct BookCase {
    const char* name;
    const char* text;
    std::vector<std::vector<std::pair<int, int>>> openings;
    const char* error;
};

class OpeningBook : public testing::TestWithParam<BookCase> {};

TEST_P(OpeningBook, IsReadLineByLine) {
    std::vector<std::vector<TProtocolCell>> openings;
    std::string error;
    const bool read = ReadOpeningBook(GetParam().text, 15, openings, error);
    EXPECT_EQ(read, GetParam().error == nullptr) << error;
    if (GetParam().error) {
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        return;
    }
    std::vector<std::vector<std::pair<int, int>>> pairs;
    for (const auto& opening : openings) pairs.push_back(Pairs(opening));
    EXPECT_EQ(pairs, GetParam().openings);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, OpeningBook,
    testing::Values(BookCase{"TwoOpeningsWithCommentsAndBlankLines",
                             "# a book\n8,8 6,6 8,6 7,9 8,11 # eval -18\n\n  1,1 15,15\r\n",
                             {{{7, 7}, {5, 5}, {7, 5}, {6, 8}, {7, 10}}, {{0, 0}, {14, 14}}},
                             nullptr},
                    BookCase{"NotAPair", "8,8 9;9\n", {}, "line 1: \"9;9\" is not a stone"},
                    BookCase{"TrailingText", "8,8\n9,9x\n", {}, "line 2: \"9,9x\""},
                    BookCase{"OffTheBoard", "8,8 16,1\n", {}, "line 1: 16,1 is off the 15x15 board"},
                    BookCase{"ZeroIsOffTheBoard", "0,5\n", {}, "0,5 is off the 15x15 board"},
                    BookCase{"Taken", "8,8 9,9 8,8\n", {}, "line 1: 8,8 is taken already"},
                    BookCase{"EndsTheGame", "1,1 1,2 2,1 2,2 3,1 3,2 4,1 4,2 5,1\n", {}, "the opening ends the game"},
                    BookCase{"Empty", "# nothing\n\n", {}, "the book holds no opening"}),
    CaseName());

}  // namespace
