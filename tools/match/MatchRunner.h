#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/match/GamePlay.h"
#include "tools/match/MatchStatistics.h"

// A match: games between two brains, the first brain black in the odd-numbered games and white in
// the even ones, each pair of games from the same opening; played one at a time or several at once,
// each result printed as it comes in, and stopped early when a sequential test has decided.

struct TMatchSettings {
    TMatchBrain first{"brain 1", {}};
    TMatchBrain second{"brain 2", {}};
    TGameSettings game;
    int games = 100;
    std::uint32_t seed = 1;
    bool openings = true;  // false: every game from the empty board
    // The openings of a book (--openings) in place of the built-in ones, and the book's file.
    std::vector<std::vector<TProtocolCell>> book;
    std::string bookFile;
    bool sprt = false;
    TSprtSettings sprtSettings;
    std::string psqFolder;  // where each game is saved as a .psq; empty for nowhere
    int concurrency = 1;
};

// The games lost by a fault of one brain, by kind.
struct TFaults {
    int timeouts = 0;
    int crashes = 0;
    int illegalMoves = 0;
    int errors = 0;
};

struct TMatchOutcome {
    TTally tally;  // the first brain's view
    TFaults firstFaults;
    TFaults secondFaults;
    // Milliseconds each brain took for its moves (from the request to the answer), and its moves.
    long long firstThinking = 0;
    int firstMoves = 0;
    long long secondThinking = 0;
    int secondMoves = 0;
    TSprtVerdict verdict = TSprtVerdict::Continue;
};

// Plays the match, printing a line for each game to out. Throws TBrainStartError when a brain
// cannot be run or does not take START (the games in progress are played out first), and
// std::runtime_error when a record cannot be written.
TMatchOutcome RunMatch(const TMatchSettings& settings, std::ostream& out);

// The summary after the games: results, score, Elo difference, faults and the test.
void PrintSummary(const TMatchSettings& settings, const TMatchOutcome& outcome, std::ostream& out);
// The lines before the games: what is played, and by whom.
void PrintHeading(const TMatchSettings& settings, std::ostream& out);
