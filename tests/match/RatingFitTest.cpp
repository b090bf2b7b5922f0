#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/CaseName.h"
#include "tools/match/RatingFit.h"

// The rating fit against values worked out outside this code: closed forms of the logistic model
// for one pairing and a chain of two (a margin is 1.96 / sqrt(k^2 n p (1 - p)), k = ln 10 / 400),
// symmetry for a player between two anchors, and for a triangle without anchors a direct search of
// the likelihood's maximum and its numerical curvature in Python.
namespace {

struct FitCase {
    const char* name;
    std::vector<TPairingResult> results;
    TRatingFitSettings settings;
    // Expected rating and margin per player, in the order the players are first named.
    std::vector<double> ratings;
    std::vector<double> margins;
};

void PrintTo(const FitCase& fitted, std::ostream* out) {
    *out << fitted.name;
}

class RatingFit : public testing::TestWithParam<FitCase> {};

TEST_P(RatingFit, FindsTheLikeliestRatingsAndTheirMargins) {
    const FitCase& tested = GetParam();
    const std::vector<TFittedRating> fitted = FitRatings(tested.results, tested.settings);
    ASSERT_EQ(fitted.size(), tested.ratings.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        EXPECT_NEAR(fitted[i].rating, tested.ratings[i], 0.01) << fitted[i].name;
        EXPECT_NEAR(fitted[i].margin, tested.margins[i], 0.01) << fitted[i].name;
    }
}

TRatingFitSettings Anchors(std::map<std::string, double> anchors, double priorDraws = 0) {
    TRatingFitSettings settings;
    settings.anchors = std::move(anchors);
    settings.priorDraws = priorDraws;
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Ladder, RatingFit,
    testing::Values(FitCase{"OnePairing", {{"a", "b", 75, 0, 25}}, Anchors({{"a", 0}}), {0, -190.85}, {0, 78.63}},
                    FitCase{"DrawsCountHalf", {{"a", "b", 50, 50, 0}}, Anchors({{"a", 0}}), {0, -190.85}, {0, 78.63}},
                    FitCase{
                        "AnchorAnywhere", {{"b", "a", 25, 0, 75}}, Anchors({{"a", 1000}}), {809.15, 1000}, {78.63, 0}},
                    FitCase{"ChainAddsUp",
                            {{"a", "b", 75, 0, 25}, {"b", "c", 75, 0, 25}},
                            Anchors({{"a", 0}}),
                            {0, -190.85, -381.70},
                            {0, 78.63, 111.20}},
                    FitCase{"BetweenTwoAnchors",
                            {{"low", "mid", 50, 0, 50}, {"mid", "high", 50, 0, 50}},
                            Anchors({{"low", 0}, {"high", 400}}),
                            {0, 200, 400},
                            {0, 56.35, 0}},
                    FitCase{"TriangleWithoutAnchors",
                            {{"a", "b", 60, 0, 40}, {"b", "c", 55, 0, 45}, {"a", "c", 70, 0, 30}},
                            TRatingFitSettings{},
                            {0, -84.04, -132.03},
                            {0, 57.46, 58.62}},
                    FitCase{"PriorDrawsKeepAWhitewashFinite",
                            {{"a", "b", 0, 0, 10}},
                            Anchors({{"a", 0}}, 1),
                            {0, 528.89},
                            {0, 492.85}}),
    CaseName());

TEST(RatingFit, TellsEachPlayersGamesAndScore) {
    const std::vector<TFittedRating> fitted =
        FitRatings({{"a", "b", 3, 2, 5}, {"c", "a", 1, 0, 1}}, Anchors({{"b", 0}}));
    ASSERT_EQ(fitted.size(), 3u);
    EXPECT_EQ(fitted[0].name, "a");
    EXPECT_DOUBLE_EQ(fitted[0].games, 12);
    EXPECT_DOUBLE_EQ(fitted[0].score, 5.0 / 12);
    EXPECT_TRUE(fitted[1].anchored);
    EXPECT_DOUBLE_EQ(fitted[1].score, 0.6);
    EXPECT_DOUBLE_EQ(fitted[2].score, 0.5);
}

TEST(RatingFit, RefusesAPlayerNoGamesLinkToAnAnchor) {
    EXPECT_THROW(FitRatings({{"a", "b", 5, 0, 5}, {"c", "d", 5, 0, 5}}, Anchors({{"a", 0}})), std::invalid_argument);
    EXPECT_THROW(FitRatings({{"a", "b", -1, 0, 5}}, Anchors({{"a", 0}})), std::invalid_argument);
}

}  // namespace
