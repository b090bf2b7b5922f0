#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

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
                EXPECT_EQ(referee.Play(stone), TReferee::Outcome::GoesOn) << "opening " << i + 1;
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

}  // namespace
