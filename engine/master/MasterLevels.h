#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/master/MasterSearch.h"

// Morvel Master's levels, for players who want an opponent of their own strength. The top level
// is Master itself under the time it is given; every other level is fixed by a node budget and
// its own settings, so it plays the same games on any machine and answers within a second on a
// 20x20 board. A lower level is weak the way a human player is: it reads fewer moves ahead (a
// smaller budget, which also cuts its threat searches short), and now and then it prefers a
// plausible move of its own sight to the one its search found, the sight being the cells where a
// stone gains most at once, which overlooks the longer threats the search would have seen. Every
// level takes a win in one and blocks a four, and plays only near the stones.
//
// The ratings are measured, not guessed: the README tells how (a ladder of node-budget games from
// balanced openings, anchored on the game's own styles and a one-ply greedy player).
struct TMasterLevel {
    // What the menu calls it, with its rating to the nearest ten: "Beginner (about 510)".
    const char* name;
    std::int32_t rating;
    // Half the width of the rating's 95% interval.
    std::int32_t margin;
    // The node budget of each move; 0 for full Master under the time given.
    std::int64_t nodes;
    // In how many moves of a thousand the level prefers its own sight's move to the search's.
    std::int32_t slipPerMille;
    // Among how many of the cells its sight ranks highest it picks that move.
    std::int32_t slipWidth;
};

constexpr std::int32_t cMasterLevelCount = 14;

// Level 1 (the weakest) to cMasterLevelCount (full Master).
const TMasterLevel& MasterLevel(std::int32_t level);
// "Beginner (about 510)": the name and the rating to the nearest ten, as the menu shows it.
std::string MasterLevelCaption(std::int32_t level);

// The move of level for position.sideToMove, through search (whose table it keeps using from move
// to move). limits apply to the top level only; every other level searches on one thread under
// its own node budget, and so gives the same move for the same game on every run. stop, when
// given, ends the search at once, as for Choose.
TMasterResult ChooseLevelMove(TMasterSearch& search, std::int32_t level, const TMasterPosition& position,
                              const TMasterLimits& limits, const std::atomic<bool>* stop = nullptr);
// The same for a level of one's own, as the ladder tries them out.
TMasterResult ChooseMoveAtLevel(TMasterSearch& search, const TMasterLevel& level, const TMasterPosition& position,
                                const TMasterLimits& limits, const std::atomic<bool>* stop = nullptr);
