#pragma once

#include <cstdint>
#include <string>

// A signature of how the computer plays: a fixed set of seeded games, from the smallest board to
// the largest and with both strategies, is played as the board click drives the engine, and every
// weight map, reply and outcome is folded into one 64-bit hash. A refactoring keeps the hash; only
// an intended change of play may change it, and the commit that does so says so.
struct TBehaviourFingerprint {
    std::uint64_t hash = 0;
    std::int32_t games = 0;
    std::int32_t turns = 0;
};

TBehaviourFingerprint ComputeBehaviourFingerprint();

// The hash as sixteen lower-case hexadecimal digits.
std::string FingerprintText(std::uint64_t hash);
