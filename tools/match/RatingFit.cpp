#include "tools/match/RatingFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// The slope of the logistic curve in natural units per Elo point.
const double cEloScale = std::log(10.0) / 400.0;

double ExpectedScore(double rating, double opponent) {
    return 1.0 / (1.0 + std::pow(10.0, (opponent - rating) / 400.0));
}

struct TPairing {
    std::size_t first;
    std::size_t second;
    double games;
    // first's points.
    double points;
};

// Solves matrix * x = right by Gaussian elimination with partial pivoting; matrix is the
// information matrix of the free players, which is positive definite once every player is linked
// to an anchor.
std::vector<double> Solve(std::vector<std::vector<double>> matrix, std::vector<double> right) {
    const std::size_t n = right.size();
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row)
            if (std::fabs(matrix[row][column]) > std::fabs(matrix[pivot][column])) pivot = row;
        std::swap(matrix[pivot], matrix[column]);
        std::swap(right[pivot], right[column]);
        if (std::fabs(matrix[column][column]) < 1e-300) throw std::invalid_argument("ratings are not determined");
        for (std::size_t row = column + 1; row < n; ++row) {
            const double factor = matrix[row][column] / matrix[column][column];
            for (std::size_t k = column; k < n; ++k) matrix[row][k] -= factor * matrix[column][k];
            right[row] -= factor * right[column];
        }
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t row = n; row-- > 0;) {
        double sum = right[row];
        for (std::size_t k = row + 1; k < n; ++k) sum -= matrix[row][k] * x[k];
        x[row] = sum / matrix[row][row];
    }
    return x;
}

// The pairings with games, each player named once in players (in the order first named), with
// its games and its points per game.
std::vector<TPairing> CollectPairings(const std::vector<TPairingResult>& results, const TRatingFitSettings& settings,
                                      std::vector<TFittedRating>& players) {
    auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < players.size(); ++i)
            if (players[i].name == name) return i;
        TFittedRating player;
        player.name = name;
        players.push_back(player);
        return players.size() - 1;
    };
    std::vector<TPairing> pairings;
    for (const TPairingResult& result : results) {
        if (result.wins < 0 || result.draws < 0 || result.losses < 0)
            throw std::invalid_argument("a pairing has a negative count: " + result.first + " " + result.second);
        const std::size_t first = indexOf(result.first);
        const std::size_t second = indexOf(result.second);
        const double draws = result.draws + settings.priorDraws;
        const double games = result.wins + draws + result.losses;
        if (games <= 0 || first == second) continue;
        pairings.push_back(TPairing{first, second, games, result.wins + draws / 2});
        players[first].games += games;
        players[first].score += result.wins + draws / 2;
        players[second].games += games;
        players[second].score += result.losses + draws / 2;
    }
    for (TFittedRating& player : players)
        if (player.games > 0) player.score /= player.games;
    return pairings;
}

// The anchors take their given ratings (without any, the first player stands at 0), and every free
// player must reach an anchor through games, or its rating floats.
void AnchorPlayers(std::vector<TFittedRating>& players, const std::vector<TPairing>& pairings,
                   const TRatingFitSettings& settings) {
    for (TFittedRating& player : players) {
        const auto anchor = settings.anchors.find(player.name);
        if (anchor != settings.anchors.end()) {
            player.anchored = true;
            player.rating = anchor->second;
        }
    }
    if (settings.anchors.empty()) players[0].anchored = true;
    std::vector<bool> reached(players.size(), false);
    for (std::size_t i = 0; i < players.size(); ++i) reached[i] = players[i].anchored;
    for (bool grew = true; grew;) {
        grew = false;
        for (const TPairing& pairing : pairings)
            if (reached[pairing.first] != reached[pairing.second]) {
                reached[pairing.first] = reached[pairing.second] = true;
                grew = true;
            }
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        if (!reached[i]) throw std::invalid_argument("no games link " + players[i].name + " to an anchor");
}

// The log-likelihood's gradient g_i = k * sum(points - games * expected) over the free players
// (freeSlot[i] is player i's place among them, or freeCount for an anchor), and the information
// I_ij = k^2 * sum(games * p * (1 - p)).
void LikelihoodSlope(const std::vector<TFittedRating>& players, const std::vector<TPairing>& pairings,
                     const std::vector<std::size_t>& freeSlot, std::size_t freeCount, std::vector<double>& gradient,
                     std::vector<std::vector<double>>& information) {
    gradient.assign(freeCount, 0.0);
    information.assign(freeCount, std::vector<double>(freeCount, 0.0));
    for (const TPairing& pairing : pairings) {
        const double p = ExpectedScore(players[pairing.first].rating, players[pairing.second].rating);
        const double surprise = cEloScale * (pairing.points - pairing.games * p);
        const double weight = cEloScale * cEloScale * pairing.games * p * (1 - p);
        const std::size_t a = freeSlot[pairing.first];
        const std::size_t b = freeSlot[pairing.second];
        if (a < freeCount) {
            gradient[a] += surprise;
            information[a][a] += weight;
        }
        if (b < freeCount) {
            gradient[b] -= surprise;
            information[b][b] += weight;
        }
        if (a < freeCount && b < freeCount) {
            information[a][b] -= weight;
            information[b][a] -= weight;
        }
    }
}

}  // namespace

std::vector<TFittedRating> FitRatings(const std::vector<TPairingResult>& results, const TRatingFitSettings& settings) {
    std::vector<TFittedRating> players;
    const std::vector<TPairing> pairings = CollectPairings(results, settings, players);
    if (players.empty()) return players;
    AnchorPlayers(players, pairings, settings);

    std::vector<std::size_t> freeSlot(players.size(), players.size());
    std::size_t freeCount = 0;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (!players[i].anchored) freeSlot[i] = freeCount++;
    if (freeCount == 0) return players;

    // Newton's method on the log-likelihood. A pairing won wholly pulls its players apart without
    // end, so a step is capped and the loop ends after a bounded number of steps.
    std::vector<double> gradient;
    std::vector<std::vector<double>> information;
    for (int step = 0; step < 200; ++step) {
        LikelihoodSlope(players, pairings, freeSlot, freeCount, gradient, information);
        const std::vector<double> change = Solve(information, gradient);
        double largest = 0;
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (players[i].anchored) continue;
            const double delta = std::clamp(change[freeSlot[i]], -400.0, 400.0);
            players[i].rating += delta;
            largest = std::max(largest, std::fabs(delta));
        }
        if (largest < 1e-9) break;
    }
    // The covariance of the free ratings is the inverse of the information matrix; each margin is
    // 1.96 standard deviations.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].anchored) continue;
        std::vector<double> unit(freeCount, 0.0);
        unit[freeSlot[i]] = 1.0;
        const double variance = Solve(information, unit)[freeSlot[i]];
        players[i].margin = 1.96 * std::sqrt(std::max(variance, 0.0));
    }
    return players;
}
