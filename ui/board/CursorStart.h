#pragma once

#include <optional>

#include "engine/BoardCell.h"
#include "engine/TurnPlay.h"

class tmorvelGame;

// Where the keyboard cursor starts: on the last stone played (a stone waiting for the computer's
// reply is the last), or in the middle of an empty board.
TBoardCell CursorStart(const tmorvelGame& game, const std::optional<TTurnInProgress>& turn);
