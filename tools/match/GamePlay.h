#pragma once

#include <string>
#include <vector>

#include "tools/match/Referee.h"

// One game between two brains, with the runner as the manager: both are started for the game and
// ended after it, each told the limits (INFO), shown the position when it is first to move (BOARD
// ... DONE, or BEGIN on an empty board) and the opponent's moves after that (TURN X,Y). The
// referee judges every answer: a move off the board or on a taken cell, an answer that is no move,
// ERROR, a crash, or a move later than its time loses the game for that side.

struct TMatchBrain {
    std::string name;                  // as the results name it, e.g. "brain 1"
    std::vector<std::string> command;  // the program and its arguments
};

struct TGameSettings {
    int boardSize = 15;
    int turnTime = 1000;      // milliseconds a move: timeout_turn
    long long matchTime = 0;  // milliseconds a side for the whole game: timeout_match
    int tolerance = 1000;     // milliseconds beyond either limit before an answer is late
    int startTime = 5000;     // milliseconds to answer START
    int endGrace = 1000;      // milliseconds to end after END before being killed
    long long maxMemory = 0;  // bytes, 0 for no limit: max_memory, passed on, not enforced
};

enum class TWinner { Black, White, Nobody };

enum class TEnding {
    Five,         // the winner made five or more in a row
    FullBoard,    // a draw
    Timeout,      // the loser answered late or not at all
    Crash,        // the loser ended or closed its output
    IllegalMove,  // the loser played off the board or on a taken cell, or gave no move
    BrainError,   // the loser answered ERROR or UNKNOWN
};

struct TGameResult {
    TWinner winner = TWinner::Nobody;
    TEnding ending = TEnding::FullBoard;
    std::string detail;                // for a fault: what the losing brain did
    std::vector<TProtocolCell> moves;  // every stone in play order, the opening's included
    std::size_t openingStones = 0;
    // Per side (black, white): the milliseconds its moves took, and how many it made.
    long long thinking[2] = {0, 0};
    int movesMade[2] = {0, 0};
};

// Plays one game from the opening's stones (black's first). Throws TBrainStartError naming the
// brain when one cannot be run or does not take START.
TGameResult PlayGame(const TMatchBrain& black, const TMatchBrain& white, const std::vector<TProtocolCell>& opening,
                     const TGameSettings& settings);

// "five in a row", "full board", "timeout", "crash", "illegal move", "error".
std::string EndingName(TEnding ending);
