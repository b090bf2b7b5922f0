#include "tools/match/MatchStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The 97.5% quantile of the standard normal distribution: a two-sided 95% interval.
constexpr double cNormalQuantile = 1.959963984540054;

struct TSpread {
    double mean;
    double variance;  // of one game's score
};

TSpread SpreadOf(const TTally& tally) {
    const double games = tally.Games();
    const double mean = tally.Score();
    const double variance = (tally.wins * (1 - mean) * (1 - mean) + tally.draws * (0.5 - mean) * (0.5 - mean) +
                             tally.losses * mean * mean) /
                            games;
    return {mean, variance};
}

bool ReadValue(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

double TTally::Score() const {
    return Games() == 0 ? 0.5 : (wins + draws / 2.0) / Games();
}

double EloFromScore(double score) {
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    return -400 * std::log10(1 / score - 1);
}

double ScoreFromElo(double elo) {
    return 1 / (1 + std::pow(10.0, -elo / 400));
}

TEloEstimate EstimateElo(const TTally& tally) {
    if (tally.Games() == 0) return {0, std::numeric_limits<double>::quiet_NaN()};
    const TSpread spread = SpreadOf(tally);
    const double deviation = std::sqrt(spread.variance / tally.Games());
    const double low = EloFromScore(spread.mean - cNormalQuantile * deviation);
    const double high = EloFromScore(spread.mean + cNormalQuantile * deviation);
    return {EloFromScore(spread.mean), (high - low) / 2};
}

std::string ParseSprtSettings(const std::string& text, TSprtSettings& settings) {
    TSprtSettings read = settings;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t equals = item.find('=');
        const std::string key = item.substr(0, equals);
        double value = 0;
        if (equals == std::string::npos || !ReadValue(item.substr(equals + 1), value))
            return "--sprt takes elo0=A,elo1=B,alpha=C,beta=D: " + item;
        if (key == "elo0") {
            read.elo0 = value;
        } else if (key == "elo1") {
            read.elo1 = value;
        } else if (key == "alpha") {
            read.alpha = value;
        } else if (key == "beta") {
            read.beta = value;
        } else {
            return "--sprt knows elo0, elo1, alpha and beta: " + item;
        }
        start = comma + 1;
    }
    if (!(read.elo0 < read.elo1)) return "--sprt needs elo0 below elo1";
    if (!(read.alpha > 0 && read.alpha < 0.5 && read.beta > 0 && read.beta < 0.5))
        return "--sprt needs alpha and beta between 0 and 0.5";
    settings = read;
    return "";
}

double SprtLowerBound(const TSprtSettings& settings) {
    return std::log(settings.beta / (1 - settings.alpha));
}

double SprtUpperBound(const TSprtSettings& settings) {
    return std::log((1 - settings.beta) / settings.alpha);
}

double SprtLogLikelihoodRatio(const TTally& tally, const TSprtSettings& settings) {
    if (tally.Games() == 0) return 0;
    const TSpread spread = SpreadOf(tally);
    if (spread.variance <= 0) return 0;
    const double s0 = ScoreFromElo(settings.elo0);
    const double s1 = ScoreFromElo(settings.elo1);
    return tally.Games() * (s1 - s0) * (2 * spread.mean - s0 - s1) / (2 * spread.variance);
}

TSprtVerdict JudgeSprt(const TTally& tally, const TSprtSettings& settings) {
    if (tally.wins == 0 || tally.losses == 0) return TSprtVerdict::Continue;
    const double ratio = SprtLogLikelihoodRatio(tally, settings);
    if (ratio >= SprtUpperBound(settings)) return TSprtVerdict::AcceptH1;
    if (ratio <= SprtLowerBound(settings)) return TSprtVerdict::AcceptH0;
    return TSprtVerdict::Continue;
}
