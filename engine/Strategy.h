#pragma once

#include <cstdint>

// How the computer weighs the board: only the human's lines (it blocks), or the human's and then
// its own (it blocks and builds).
enum tstrategy : std::uint8_t {
    stgdefensive = 0,
    stgofensiveDefensive = 1,
};
