#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/BoardCell.h"
#include "engine/master/MasterSearch.h"

// What Morvel Master makes of the game after its reply, with the player to move, for players who
// want to learn from it (View > Master's View): who stands better or who can force a win, and the
// moves it expects next. Plain C++ on Master's own types; it runs on the search's thread.
enum class TMasterVerdict { Even, BetterForHuman, BetterForComputer, ComputerWins, HumanWins };

struct TMasterOutlook {
    TMasterVerdict verdict = TMasterVerdict::Even;
    // For ComputerWins: how many more stones the computer needs, its winning stone included.
    std::int32_t moves = 0;
    // The moves Master expects next, the player's first, each on a cell empty after the reply; at
    // most cMostExpectedMoves of them.
    std::vector<TBoardCell> expected;
};

constexpr std::size_t cMostExpectedMoves = 6;

// Master's evaluation is fitted to the results of its games (MasterTunables.h) on a scale where a
// lead of about 250 is one step of the logistic curve: a lead within cEvenScore wins fewer than
// three games in four, too little to call; beyond it one side has built more.
constexpr std::int32_t cEvenScore = 300;

// The outlook after reply, Master's search result for its move (reply.x, reply.y), on afterReply:
// the position with that move played and the player (code 1) to move. Where the search settled the
// move without a score to read (a forced block, the one move that does not lose) Master looks at
// the position again for the player, within a fixed node budget; where it found a forced win
// without counting its moves (a win by threats) or without the line to it, it plays the win out,
// Master for both sides, to count them and to find the moves it expects. A win it cannot play out
// again is told as the side's advantage only. stop, when given, ends those searches at once (the
// outlook is then of no use).
TMasterOutlook FindMasterOutlook(const TMasterPosition& afterReply, const TMasterResult& reply,
                                 const std::atomic<bool>* stop = nullptr);
