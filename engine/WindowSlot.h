#pragma once

#include <cstdint>

#include "engine/GameLimits.h"

// Where a window's value stands in a side's table of window values: the free-ended values first,
// then the blocked ones, each indexed by count + 1, the count being -1 for a window that holds an
// opponent stone. The sweeps and the slots kept stone by stone (engine/WindowSlots.cpp) both index
// it so.
constexpr std::int32_t cValueSlots = cMaxBoardSize + 2;

inline std::int32_t WindowSlot(std::int32_t ownStones, bool opponentInside, bool blocked) {
    return (opponentInside ? 0 : ownStones + 1) + (blocked ? cValueSlots : 0);
}
