#pragma once

#include <cstddef>
#include <string>

#include "protocol/ProtocolText.h"

// Reads the lines of a file descriptor one at a time, as the Gomoku AI protocol sends them: a line
// ends at LF, at CR LF or at a lone CR, and the last one may have no end at all. Any byte value is
// kept as it is. A line longer than cLongestLine keeps its first cLongestLine bytes and is marked
// as cut; the rest of it is read and dropped, so no line can make the reader grow without bound.
class TLineReader {
public:
    static constexpr std::size_t cLongestLine = cLongestProtocolLine;

    explicit TLineReader(int descriptor);

    // The next line, without its end; false at the end of the input (or when reading fails).
    // An empty line ("\r\n" gives one, not two) is returned like any other.
    bool Next(std::string& line, bool& truncated);

private:
    bool Fill();

    int descriptor;
    char buffer[4096];
    std::size_t begin = 0;
    std::size_t end = 0;
    bool lastWasCarriageReturn = false;
    bool finished = false;
};
