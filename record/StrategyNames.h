#pragma once

#include <string>

#include "engine/Strategy.h"

// A strategy is stored in a saved game by the name of its enumeration value.
const char* StrategyName(tstrategy strategy);

// Finds the strategy of a name, without regard to ASCII letter case; false when none has it.
bool StrategyFromName(const std::string& name, tstrategy& strategy);
