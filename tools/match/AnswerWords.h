#pragma once

#include <string>

// A brain's line says what it is by its first word (OK, MESSAGE, DEBUG, ERROR, SUGGEST, ...); a
// move is the whole line "X,Y", read with the shared protocol text parser.

// The first word of a line, in capitals, and what follows it with the blanks around it removed.
std::string FirstWord(const std::string& line);
std::string AfterFirstWord(const std::string& line);
