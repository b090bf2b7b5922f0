#pragma once

#include <map>
#include <string>
#include <vector>

// Ratings on one Elo scale from the games of many pairings, by maximum likelihood under the
// logistic model: player i scores 1 / (1 + 10^((R_j - R_i) / 400)) on average against player j,
// a draw counting half a point. Some players are anchors whose ratings are given (their games
// then place the others and tell nothing about themselves); without anchors the first player
// named stands at 0. Ratings are fitted by Newton's method; the margins are 95% intervals from
// the curvature of the likelihood at its maximum (the inverse of the observed information), so
// they hold relative to the anchors.

// The games of one pairing, from first's view.
struct TPairingResult {
    std::string first;
    std::string second;
    double wins = 0;
    double draws = 0;
    double losses = 0;
};

struct TFittedRating {
    std::string name;
    double rating = 0;
    // Half the width of the 95% interval; 0 for an anchor.
    double margin = 0;
    bool anchored = false;
    double games = 0;
    // Points per game over all of the player's games.
    double score = 0;
};

struct TRatingFitSettings {
    std::map<std::string, double> anchors;
    // Draws added to every pairing before the fit, so that a pairing one player won every game of
    // still gives a finite rating (the usual prior of rating tools); 0 adds none.
    double priorDraws = 0;
};

// The players in the order they were first named. Throws std::invalid_argument when a player
// is not linked by games to an anchor (or, without anchors, to the first player), since its
// rating is then not determined, or when a pairing gives a negative count.
std::vector<TFittedRating> FitRatings(const std::vector<TPairingResult>& results, const TRatingFitSettings& settings);
