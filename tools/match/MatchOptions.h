#pragma once

#include <string>
#include <vector>

#include "tools/match/MatchRunner.h"

// The command line of morvel-match: options, then the two brains' commands.

extern const char* const cMatchUsage;

enum class TMatchRequest { Play, Help, Version, Wrong };

// Fills settings from the arguments (without the program's name). Wrong with a message in error
// when they are not understood.
TMatchRequest ParseMatchOptions(const std::vector<std::string>& arguments, TMatchSettings& settings,
                                std::string& error);

// A brain's command as words: split at blanks, with '...' and "..." quoting and \ escaping as a
// shell does; false for an unclosed quote or nothing but blanks.
bool SplitCommand(const std::string& text, std::vector<std::string>& words);
