#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// morvel-record: looks into and writes saved games from the command line, through the game's own
// reader and writer. Returns the process's exit status: 0 done, 1 the file was refused (the line
// "error: <message>" says why), 2 the command line was not understood (the usage text follows).
int RunRecordTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
