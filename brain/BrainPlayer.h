#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Strategy.h"

class tmorvelGame;
struct TTurnOutcome;

// Who chooses the brain's moves: the session keeps the protocol and the position, and asks its
// player for the computer's half of each turn (the brain's stones are the computer's, code 2).
class TBrainPlayer {
public:
    virtual ~TBrainPlayer() = default;
    // The answer to ABOUT, without its line end.
    virtual std::string About() const = 0;
    // An INFO line's key (in lower case) and value; a player uses what it needs.
    virtual void Info(std::string_view /*key*/, std::string_view /*value*/) {}
    // The computer's half of a turn on game, through the turn operation (PlayReply or PlaceReply):
    // its stone, HasWon(false), IsTie. outcome.replied is false when the board had no empty cell.
    virtual void Reply(tmorvelGame& game, TTurnOutcome& outcome) = 0;
};

// The game's own move choice, with the strategy given: its ChooseMove on the current board.
std::unique_ptr<TBrainPlayer> MakeMorvelPlayer(tstrategy strategy);
// Morvel Master, thinking within the time and memory the manager's INFO lines allow (level 0), or
// one of its levels (1 to cMasterLevelCount), each named in ABOUT; a level below the top thinks to
// its own node budget instead of the manager's time.
std::unique_ptr<TBrainPlayer> MakeMasterPlayer(std::int32_t level = 0);
