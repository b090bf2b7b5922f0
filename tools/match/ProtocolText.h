#pragma once

#include <string>

// The bits of Gomocup protocol text the match runner reads and quotes: a brain's answer is "X,Y"
// (0-based column and row, blanks allowed around the numbers), its first word says what kind of
// line it is, and whatever it prints is quoted back to people only as printable text.

// The first word of a line, in capitals, and what follows it with the blanks around it removed.
std::string FirstWord(const std::string& line);
std::string AfterFirstWord(const std::string& line);

// "X,Y" with optional blanks around each number; false for anything else. Numbers too large for
// any board are kept at a million, so they read as off the board rather than wrapping around.
bool ParseCell(const std::string& text, int& x, int& y);

// The line as it may appear in a message: bytes outside printable ASCII as "?", and at most
// limit characters, the cut marked with "...".
std::string PrintableText(const std::string& line, std::size_t limit = 60);
