#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Strategy.h"

class tgameInfo;

// Piskvork's game records (.psq), in which Gomocup publishes its games: the header line
// "Piskvorky WxH, A:B, H", then one "x,y,time" line per stone in play order, 1-based column and
// row, the first mover first; after the moves Piskvork may write the players' names, an error
// code (-1) and the rule, all of which a reader passes over. A .psq carries neither a line size
// nor a strategy, so turning one into a saved game takes them from the caller.

// The game as a .psq: "Piskvorky NxN, 11:11, 0" and a line "x,y,0" for each stone, the human's
// first. Fails with an AppError when the record does not replay stone for stone (a cell off the
// board or taken, a turn without a reply before the last one), which a .psq cannot show.
std::string PsqFromRecord(const tgameInfo& record);

// Fills record from a .psq: the first mover is the human and the moves alternate; a last move
// with no reply gets the reply the game itself records, (0, 0) when that stone filled the board
// without completing a line and (-1, -1) otherwise. Lines may end in LF or CR LF. Fails with an
// AppError naming the line at the first fault; record is then left as it was. A line is at most
// cLongestPsqLine bytes: a record's lines are moves and names, and a longer one is no record's.
constexpr std::size_t cLongestPsqLine = 4096;
void RecordFromPsq(std::istream& in, std::int32_t lineSize, tstrategy strategy, tgameInfo& record);

// The game of a .psq file, as RecordFromPsq reads it. A file that is not a regular one that can be
// read fails with "Cannot open file NAME", as a saved game does.
void ReadPsqFile(const std::string& fileName, std::int32_t lineSize, tstrategy strategy, tgameInfo& record);
// The game as a .psq file (PsqFromRecord), written as saved games are: into a temporary file that
// takes the target's place only once it is whole.
void WritePsqFile(const std::string& fileName, const tgameInfo& record);

// The options of from-psq: --line N and --defensive, from arguments[first] on.
struct TPsqOptions {
    std::int32_t lineSize = 5;
    tstrategy strategy = stgofensiveDefensive;
};
// An empty string when the options are understood, otherwise what is wrong with them.
std::string ParsePsqOptions(const std::vector<std::string>& arguments, std::size_t first, TPsqOptions& options);

// The commands: morvel-record psq GAME.mvl, and from-psq GAME.psq OUT.mvl [options]. Both fail
// with an AppError; from-psq writes nothing then.
int PrintPsq(const std::string& gameFile, std::ostream& out);
int WriteGameFromPsq(const std::string& psqFile, const std::string& gameFile, const TPsqOptions& options);
