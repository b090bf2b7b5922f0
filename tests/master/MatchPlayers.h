#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/BoardCell.h"
#include "engine/Strategy.h"
#include "engine/master/MasterLevels.h"
#include "engine/master/MasterSearch.h"

// Players for games against Morvel Master, each choosing a move for the side to move of a
// position: Master itself, the game's own move choice in either style (on a mirrored game when it
// plays the human's stones), and a one-ply greedy player. Shared by the tests and the match tool.
class TMatchPlayer {
public:
    virtual ~TMatchPlayer() = default;
    virtual std::string Name() const = 0;
    // An empty cell of the position; (0, 0) when there is none.
    virtual TBoardCell Move(const TMasterPosition& position) = 0;
    // A new game begins.
    virtual void NewGame() {}
};

class TMasterMatchPlayer : public TMatchPlayer {
public:
    TMasterMatchPlayer(const TMasterLimits& limits, const TMasterOptions& options = TMasterOptions{},
                       std::string name = "master");
    std::string Name() const override { return name; }
    TBoardCell Move(const TMasterPosition& position) override;
    void NewGame() override { search.Clear(); }
    const TMasterResult& LastResult() const { return last; }
    // How it used its time: all its moves, and those it searched (an iteration of the main search
    // completed; the others were decided before it, a win, a forced block, a threat).
    struct TTimeUse {
        std::int64_t moves = 0;
        std::int64_t elapsedMs = 0;
        std::int64_t searchedMoves = 0;
        std::int64_t searchedMs = 0;
    };
    const TTimeUse& TimeUse() const { return timeUse; }

private:
    TMasterLimits limits;
    TMasterSearch search;
    std::string name;
    TMasterResult last;
    TTimeUse timeUse;
};

// One of Master's levels, or a level of one's own as the ladder tries them out. The limits are
// those of the top level (full Master), whose time makes it the one level that is not played the
// same on every run.
class TLevelMatchPlayer : public TMatchPlayer {
public:
    TLevelMatchPlayer(const TMasterLevel& level, const TMasterLimits& topLimits, std::string name);
    std::string Name() const override { return name; }
    TBoardCell Move(const TMasterPosition& position) override;
    void NewGame() override { search.Clear(); }

private:
    TMasterLevel level;
    TMasterLimits limits;
    TMasterSearch search;
    std::string name;
};

// The game's ChooseMove with the given strategy, its own stones being the side to move's.
class TStylePlayer : public TMatchPlayer {
public:
    explicit TStylePlayer(tstrategy chosen) : strategy(chosen) {}
    std::string Name() const override { return strategy == stgdefensive ? "defensive" : "ofensive"; }
    TBoardCell Move(const TMasterPosition& position) override;

private:
    tstrategy strategy;
};

// Plays the cell that raises its evaluation most after one move: a win at once, else the largest
// gain of its own windows plus the other side's windows it kills. Equal gains are broken at
// random, from its seed.
class TGreedyPlayer : public TMatchPlayer {
public:
    explicit TGreedyPlayer(std::uint32_t seed) : random(seed) {}
    std::string Name() const override { return "greedy"; }
    TBoardCell Move(const TMasterPosition& position) override;

private:
    std::mt19937 random;
};

// One game from an opening (stones placed alternately, code 1 first): first plays code 1, second
// code 2, the side to move after the opening being the one whose turn it is. Returns the winner's
// code, or 0 for a tie; a player that gives an illegal cell loses.
struct TMatchGame {
    std::int32_t winner = 0;
    std::int32_t moves = 0;
    std::vector<TBoardCell> record;
};
TMatchGame PlayMatchGame(TMatchPlayer& first, TMatchPlayer& second, std::int32_t boardSize, std::int32_t lineSize,
                         const std::vector<TBoardCell>& opening);

// A seeded opening of count stones near the middle of the board, alternately of each side.
std::vector<TBoardCell> RandomOpening(std::int32_t boardSize, std::int32_t count, std::mt19937& random);
