#pragma once

#include <string>

// The statistics a match is judged by, as chess and gomoku engine testers compute them: the score,
// the Elo difference it stands for under the logistic model, its 95% error margin, and the
// sequential probability ratio test that stops a match once the results tell one hypothesis from
// the other.

// Games from the first brain's view.
struct TTally {
    int wins = 0;
    int draws = 0;
    int losses = 0;

    int Games() const { return wins + draws + losses; }
    // Points per game, a win 1 and a draw 1/2; 0.5 before any game.
    double Score() const;
};

// The Elo difference of a score under the logistic model: -400 log10(1 / score - 1); infinite at
// a score of 0 or 1.
double EloFromScore(double score);
// The score an Elo difference expects: 1 / (1 + 10^(-elo / 400)).
double ScoreFromElo(double elo);

// The Elo difference and half the width of its 95% confidence interval, from the spread of the
// game results about their mean (a normal approximation of the mean score). The margin is
// infinite when the interval reaches a score of 0 or 1, and NaN before any game.
struct TEloEstimate {
    double difference;
    double margin;
};
TEloEstimate EstimateElo(const TTally& tally);

// The test of H0: the Elo difference is elo0, against H1: it is elo1, with the error rates alpha
// (accepting H1 when H0 holds) and beta (accepting H0 when H1 holds).
struct TSprtSettings {
    double elo0 = 0;
    double elo1 = 10;
    double alpha = 0.05;
    double beta = 0.05;
};
// "elo0=A,elo1=B,alpha=C,beta=D", the keys in any order and each optional (the rest keep their
// defaults). An empty string when understood, otherwise what is wrong.
std::string ParseSprtSettings(const std::string& text, TSprtSettings& settings);

// H0 is accepted once the log-likelihood ratio falls to log(beta / (1 - alpha)), H1 once it
// reaches log((1 - beta) / alpha).
double SprtLowerBound(const TSprtSettings& settings);
double SprtUpperBound(const TSprtSettings& settings);

// The generalised log-likelihood ratio of the trinomial results: with s the mean score, v the
// variance of one game's score and s0, s1 the scores elo0 and elo1 expect,
// N (s1 - s0) (2 s - s0 - s1) / (2 v). 0 while v is 0 (no spread yet to judge by).
double SprtLogLikelihoodRatio(const TTally& tally, const TSprtSettings& settings);

// The test decides only once the first brain has both won and lost a game: until then the spread
// the ratio divides by is not measured (all wins, or all draws, have none), and one game would
// decide it.
enum class TSprtVerdict { Continue, AcceptH0, AcceptH1 };
TSprtVerdict JudgeSprt(const TTally& tally, const TSprtSettings& settings);
