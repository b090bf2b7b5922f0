#pragma once

#include <cstdint>
#include <string>

// A signature of how Morvel Master plays: a fixed set of games of Master against itself, each
// from a fixed opening and every move searched to a fixed node budget on one thread (so that the
// moves are the same on every machine and at every speed), folded into one 64-bit hash of every
// move and outcome. A change that keeps Master's play (a speed-up in nodes per second, a
// clean-up) keeps the hash; a change of play changes it, and its commit gives the new value.
struct TMasterSignature {
    std::uint64_t hash = 0;
    std::int32_t games = 0;
    std::int32_t moves = 0;
    // Games won by the side that moved first in the game (black), by the second side, and tied.
    std::int32_t firstWins = 0;
    std::int32_t secondWins = 0;
    std::int32_t ties = 0;
};

TMasterSignature ComputeMasterSignature();
