#pragma once

#include "engine/master/MasterSearch.h"

class tmorvelGame;

// The position of a game as Master reads it, with the computer (code 2) to move unless told
// otherwise. Only the game's public accessors are read.
TMasterPosition MasterPositionOf(const tmorvelGame& game, std::int32_t sideToMove = 2);
