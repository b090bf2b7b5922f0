/*
 * Checks the chain from a tally of wins, draws and losses to an Elo difference with its margin,
 * and on to the sequential test's ratio, bounds and verdict. Expected numbers come from fixed
 * tables, from closed formulas, or from a slow summation written here as a second route to the
 * same ratio. The verdict rests on the ratio and both bounds, so a fault in either of those can
 * also show up in its test. Reading the test's settings from text is covered last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/CaseName.h"
#include "tools/match/MatchStatistics.h"

// The match statistics against values known outside this code: the logistic Elo of a score,
// cutechess-style 95% margins (a 100-game match at 50% without draws is the well-known +/- 69),
// the SPRT bounds of Wald's test, and the GSPRT ratio summed game by game.
namespace {

// The tally lists wins, draws and losses in that order, a draw counting half a point. Both results
// are in Elo, and margin is half the width of the interval.
struct EloCase {
    const char* name;
    TTally tally;
    double elo;
    double margin;
};

class EloOfResults : public testing::TestWithParam<EloCase> {};

// For Even the score is 0.5 and a game's variance 0.25, so the standard error over 100 games is
// 0.05 and the interval 0.5 +/- 0.098. Its ends 0.402 and 0.598 lie at -68.99 and +68.99 Elo. The
// curve isn't straight, so away from 0.5 the ends are unevenly far from the difference and the
// margin averages the two sides.
TEST_P(EloOfResults, MatchesTheLogisticModelAndItsNormalMargin) {
    const EloCase& tested = GetParam();
    const TEloEstimate estimate = EstimateElo(tested.tally);
    EXPECT_NEAR(estimate.difference, tested.elo, 0.01);
    EXPECT_NEAR(estimate.margin, tested.margin, 0.01);
}

// Worked out with Python's statistics.NormalDist from the definitions.
INSTANTIATE_TEST_SUITE_P(Statistics, EloOfResults,
                         testing::Values(EloCase{"Even", {50, 0, 50}, 0.0, 68.99},
                                         EloCase{"ThreeQuarters", {75, 0, 25}, 190.85, 81.15},
                                         EloCase{"EvenWithDraws", {30, 40, 30}, 0.0, 53.16},
                                         EloCase{"Ahead", {60, 20, 20}, 147.19, 66.01},
                                         EloCase{"Behind", {10, 5, 85}, -338.04, 104.80},
                                         EloCase{"LongMatch", {500, 300, 200}, 107.54, 18.50}),
                         CaseName());

// A score s maps to 400 * log10(s / (1 - s)): 0.75 gives 400 * log10(3) = 190.85. Scores of 0 and
// 1 have no finite Elo and give infinities of the matching sign, and a tally without games scores
// 0.5 rather than dividing by zero.
TEST(Statistics, ScoresAndEloConvertBothWays) {
    EXPECT_DOUBLE_EQ(EloFromScore(0.5), 0.0);
    EXPECT_NEAR(EloFromScore(0.75), 190.85, 0.01);
    EXPECT_NEAR(EloFromScore(0.25), -190.85, 0.01);
    EXPECT_NEAR(ScoreFromElo(400), 10.0 / 11.0, 1e-12);
    EXPECT_NEAR(ScoreFromElo(EloFromScore(0.6)), 0.6, 1e-12);
    EXPECT_TRUE(std::isinf(EloFromScore(1.0)) && EloFromScore(1.0) > 0);
    EXPECT_TRUE(std::isinf(EloFromScore(0.0)) && EloFromScore(0.0) < 0);
    EXPECT_DOUBLE_EQ((TTally{3, 2, 5}.Score()), 0.4);
    EXPECT_DOUBLE_EQ(TTally{}.Score(), 0.5);
}

// An infinite margin and NaN mean different things: with games played the interval runs off the
// scale, while without a game there is no interval at all.
TEST(Statistics, MarginIsInfiniteWhenTheIntervalReachesAWholeScore) {
    const TEloEstimate allWins = EstimateElo({4, 0, 0});
    EXPECT_TRUE(std::isinf(allWins.difference));
    const TEloEstimate almost = EstimateElo({9, 0, 1});
    EXPECT_NEAR(almost.difference, EloFromScore(0.9), 1e-9);
    EXPECT_TRUE(std::isinf(almost.margin));  // 0.9 + 1.96 * 0.095 is above 1
    EXPECT_TRUE(std::isnan(EstimateElo({}).margin));
}

// The settings list elo0, elo1, alpha and beta. The bounds are ln(beta / (1 - alpha)) and ln((1 -
// beta) / alpha); the uneven case, ln(0.1 / 0.95) and ln(0.9 / 0.05), would expose a swap of alpha
// and beta that equal rates hide.
TEST(Statistics, SprtBoundsAreWaldsLogarithms) {
    const TSprtSettings even{0, 10, 0.05, 0.05};
    EXPECT_NEAR(SprtLowerBound(even), std::log(0.05 / 0.95), 1e-12);
    EXPECT_NEAR(SprtUpperBound(even), std::log(0.95 / 0.05), 1e-12);
    EXPECT_NEAR(SprtUpperBound(even), 2.944439, 1e-6);
    const TSprtSettings uneven{0, 5, 0.05, 0.1};
    EXPECT_NEAR(SprtLowerBound(uneven), -2.251292, 1e-6);
    EXPECT_NEAR(SprtUpperBound(uneven), 2.890372, 1e-6);
}

// The generalised ratio is that of two normal laws of the game score, with means s0 and s1 and the
// results' own variance, summed over the games one by one.
double RatioGameByGame(const TTally& tally, const TSprtSettings& settings) {
    std::vector<double> scores;
    scores.insert(scores.end(), tally.wins, 1.0);
    scores.insert(scores.end(), tally.draws, 0.5);
    scores.insert(scores.end(), tally.losses, 0.0);
    double mean = 0;
    for (double score : scores) mean += score / scores.size();
    double variance = 0;
    // The variance divides by the number of games, not by one less, and must not be zero below, so
    // a tally needs at least two different results.
    for (double score : scores) variance += (score - mean) * (score - mean) / scores.size();
    const double s0 = 1 / (1 + std::pow(10.0, -settings.elo0 / 400));
    const double s1 = 1 / (1 + std::pow(10.0, -settings.elo1 / 400));
    double ratio = 0;
    // A game adds to the ratio when its score is nearer to s1 than to s0 and takes away otherwise,
    // so a positive sum favours elo1.
    for (double score : scores) ratio += ((score - s0) * (score - s0) - (score - s1) * (score - s1)) / (2 * variance);
    return ratio;
}

struct RatioCase {
    const char* name;
    TTally tally;
    TSprtSettings settings;
    double ratio;
};

class SprtRatio : public testing::TestWithParam<RatioCase> {};

// The summation guards the formula and the fixed number guards the summation, which could
// otherwise share a mistake with the tested code.
TEST_P(SprtRatio, IsTheNormalLawsRatioSummedOverTheGames) {
    const RatioCase& tested = GetParam();
    const double ratio = SprtLogLikelihoodRatio(tested.tally, tested.settings);
    EXPECT_NEAR(ratio, RatioGameByGame(tested.tally, tested.settings), 1e-9);
    EXPECT_NEAR(ratio, tested.ratio, 1e-6);
}

// Even scores exactly what elo0 = 0 predicts, so its ratio is slightly negative. AroundZero has
// hypotheses placed evenly about zero and a score of 55 / 120, below one half, which also leans to
// elo0.
INSTANTIATE_TEST_SUITE_P(Statistics, SprtRatio,
                         testing::Values(RatioCase{"Ahead", {60, 20, 20}, {0, 10, 0.05, 0.05}, 1.733713},
                                         RatioCase{"LongMatch", {500, 300, 200}, {0, 10, 0.05, 0.05}, 13.472669},
                                         RatioCase{"Even", {100, 100, 100}, {0, 5, 0.05, 0.05}, -0.046592},
                                         RatioCase{"AroundZero", {40, 30, 50}, {-5, 5, 0.05, 0.05}, -0.387324}),
                         CaseName());

// With both error rates at 0.05 the bounds are -2.944 and +2.944. The ratio 13.47 of the first
// tally is past the upper one, and 1.73 of the third lies between them, so the test goes on.
TEST(Statistics, SprtDecidesOnlyPastABoundAndOnceBothResultsAreSeen) {
    const TSprtSettings settings{0, 10, 0.05, 0.05};
    EXPECT_EQ(JudgeSprt({500, 300, 200}, settings), TSprtVerdict::AcceptH1);
    EXPECT_EQ(JudgeSprt({200, 300, 500}, settings), TSprtVerdict::AcceptH0);
    EXPECT_EQ(JudgeSprt({60, 20, 20}, settings), TSprtVerdict::Continue);
    // Without a loss (or a win) there is no spread to judge by, however many games.
    EXPECT_EQ(JudgeSprt({1000, 0, 0}, settings), TSprtVerdict::Continue);
    EXPECT_EQ(JudgeSprt({0, 1000, 0}, settings), TSprtVerdict::Continue);
    // Draws and losses together do have a spread, yet the missing win alone keeps the verdict
    // open.
    EXPECT_EQ(JudgeSprt({0, 10, 1000}, settings), TSprtVerdict::Continue);
}

struct SprtTextCase {
    const char* name;
    const char* text;
    bool understood;
    TSprtSettings settings;
};

class SprtText : public testing::TestWithParam<SprtTextCase> {};

// A refused text must leave the settings at their defaults, even when a valid key came before the
// fault, as in "elo1=10,". A key that is left out keeps its default as well, which OneKey shows.
TEST_P(SprtText, IsReadOrRefused) {
    const SprtTextCase& tested = GetParam();
    TSprtSettings settings;
    const std::string error = ParseSprtSettings(tested.text, settings);
    EXPECT_EQ(error.empty(), tested.understood) << error;
    const TSprtSettings& expected = tested.understood ? tested.settings : TSprtSettings{};
    EXPECT_EQ(settings.elo0, expected.elo0);
    EXPECT_EQ(settings.elo1, expected.elo1);
    EXPECT_EQ(settings.alpha, expected.alpha);
    EXPECT_EQ(settings.beta, expected.beta);
}

// The limits themselves are refused: elo1 equal to elo0, an alpha of 0.5 and a beta of 0.
INSTANTIATE_TEST_SUITE_P(
    Statistics, SprtText,
    testing::Values(
        SprtTextCase{"Full", "elo0=0,elo1=10,alpha=0.05,beta=0.05", true, {0, 10, 0.05, 0.05}},
        SprtTextCase{"AnyOrder", "beta=0.1,elo1=5,elo0=-2.5", true, {-2.5, 5, 0.05, 0.1}},
        SprtTextCase{"OneKey", "elo1=20", true, {0, 20, 0.05, 0.05}}, SprtTextCase{"Empty", "", false, {}},
        SprtTextCase{"UnknownKey", "elo2=3", false, {}}, SprtTextCase{"NoValue", "elo0=,elo1=10", false, {}},
        SprtTextCase{"NotANumber", "elo1=ten", false, {}}, SprtTextCase{"TrailingComma", "elo1=10,", false, {}},
        SprtTextCase{"Elo1NotAboveElo0", "elo0=10,elo1=10", false, {}},
        SprtTextCase{"AlphaTooLarge", "alpha=0.5", false, {}}, SprtTextCase{"BetaZero", "beta=0", false, {}}),
    CaseName());

}  // namespace
