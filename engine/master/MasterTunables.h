#pragma once

#include <cstddef>
#include <cstdint>

// Every number of Morvel Master's play that could be tuned, once, with why it has its value. A
// change of any of them changes Master's play, and with it the signature in the README
// (`morvel-fingerprint --master`); each wants a match against the version before it.
//
// The limits of the search's own arrays (how deep, how many moves) are here too, since they bound
// what the search can see.

// ---- The board's evaluation --------------------------------------------------------------------

// A live window (one that holds none of the other side's stones) is worth more the fewer cells it
// lacks: cNearWindowValues[missing] for a window that lacks missing cells, up to five. The steps
// rise steeply near the end, since a window that lacks one or two stones forces the other side to
// answer at once; a complete window (missing 0) is a won game.
constexpr std::int32_t cNearWindowValues[] = {20000, 1000, 160, 40, 12, 6};
constexpr std::int32_t cNearWindowSteps = 6;
// Far from complete, a long line's window grows slowly with its stones: it is worth
// 1 + cFarWindowGrowth * count / lineSize, between 1 and cFarWindowGrowth + 1.
constexpr std::int32_t cFarWindowGrowth = 4;

// The evaluation for the side to move: each side's presence (the worth of its live windows, as
// above) weighed by cMoverPresence or cOtherPresence parts in cPresenceUnit, plus for each empty
// cell where a stone would make fours or threes (CellPatterns.h) the value of its class, for the
// side to move from cMoverPatternValues, for the other side from cOtherPatternValues. The side to
// move plays its threats first, so the same cell is worth more to it; the other side's are what it
// must answer. The weights were fitted to the results of Master's games (bench/master_tune.cpp,
// the way in bench/master-log.md) and kept by matches.
// A cell that makes no four is classed by its threes (two short after the stone) up to
// cPatternThreeSteps - 1; one that makes a four by its lines: whether one line gets two fours, and
// how many lines get one four, two threes or one three, each up to 2 (CellPatterns.h).
constexpr std::int32_t cPatternThreeSteps = 8;
constexpr std::int32_t cPatternLineSteps = 3;
constexpr std::int32_t cPatternFourClasses = 2 * cPatternLineSteps * cPatternLineSteps * cPatternLineSteps;
constexpr std::int32_t cPatternClasses = cPatternThreeSteps + cPatternFourClasses;
constexpr std::int32_t cPresenceUnit = 64;
constexpr std::int32_t cMoverPresence = 27;
constexpr std::int32_t cOtherPresence = 10;
// The cells without a four by their threes, then the cells with one, a row for each count of
// lines with two fours (0, 1) and with one four (0, 1, 2), a column for each count of lines with
// two threes and with one three (0, 1, 2 each); the tables keep that layout.
// clang-format off
constexpr std::int32_t cMoverPatternValues[cPatternClasses] = {
       0,   12,   27,   40,   44,   45,   80,   20,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
      36,   62,    7,  161,   16,    0,    4,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
     -16,   -1,    0,    1,    0,    0,    0,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
};
constexpr std::int32_t cOtherPatternValues[cPatternClasses] = {
       0,  -12,  -27,  -27,  -26,  -32,  -58,   -6,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
     -66,  -94,  -21, -206,  -23,   -1,   -5,    0,    0,
      -3,   -1,    0,   -1,    0,    0,    0,    0,    0,
    -210, -154,  -13, -127,  -10,    1,   -3,    0,    0,
      -8,   -1,    0,    0,    0,    0,    0,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,
};
// clang-format on

// Moves worth trying lie within this many cells (in each direction) of a stone; further away
// they neither build nor block a line soon enough to matter.
constexpr std::int32_t cNearRadius = 2;

// ---- The threat searches -----------------------------------------------------------------------

// How many moves of its own the attacker may make in a threat search. A line of fours costs the
// defender nothing to answer, so it can be followed far at the root; fours with threes branch
// widely and are followed less deep. At the leaves of the main search only short runs of fours
// are tried, since they are tried at every leaf.
// (The root's depths are the defaults of TMasterOptions::vcfDepth and vctDepth, MasterSearch.h.)
constexpr std::int32_t cRootVcfDepth = 16;
constexpr std::int32_t cRootVctDepth = 10;
constexpr std::int32_t cLeafVcfDepth = 5;
// Inside a search by fours and threes, the attacker first tries to win by fours alone, with
// cVcfPerVctDepth moves of fours for each move of the search it is in (at most cRootVcfDepth):
// fours are cheap to follow, so this finds most wins before any three is tried.
constexpr std::int32_t cVcfPerVctDepth = 2;
// The most fours the attacker tries in one position of a search by fours (more cannot stand on a
// board of 100 x 100 with any line), and the most fours and threes in one position of a search by
// fours and threes: the best by gain first, since a three that builds little rarely wins.
constexpr std::int32_t cMostVcfMoves = 512;
constexpr std::int32_t cMostVctMoves = 24;
// After its first move, the attacker of a search by fours and threes tries only threats that
// build on its line so far: cells on a line through one of its last cVctReachMoves stones of the
// search, closer to it than a line's length, so that both can stand in one window. A sequence
// that wins mostly grows from the stone just laid; threats elsewhere rarely join it, and cutting
// them lets the search go deeper in the same nodes. A win found so is still a proof, since the
// defender's answers are all tried. In matches the last stone alone did better than the last
// four, and those better than no limit (bench/master-log.md).
constexpr std::int32_t cVctReachMoves = 1;
// The root's searches by fours and threes deepen from cVctFirstDepth moves by cVctDepthStep at a
// time: one stopped by its share of the budget still answers with the wins of the depths it
// finished, and the shallow ones cost little beside the deepest.
constexpr std::int32_t cVctFirstDepth = 4;
constexpr std::int32_t cVctDepthStep = 2;
// A forced win found by a threat search at a leaf of the main search: the moves to it are not
// counted, so it scores below any win the main search has counted out, as if it took this many.
constexpr std::int32_t cThreatWinPlies = 40;
// The threat searches remember their results for about cThreatCachePerCell positions a cell of
// the board, between cThreatCacheLeast and cThreatCacheMost (powers of two).
constexpr std::int32_t cThreatCachePerCell = 64;
constexpr std::int32_t cThreatCacheLeast = 256;
constexpr std::int32_t cThreatCacheMost = 65536;

// ---- The main search ---------------------------------------------------------------------------

// The deepest iteration and the deepest ply (with forced answers, which cost no depth) the
// principal variation search reaches.
constexpr std::int32_t cMaxDepth = 60;
constexpr std::int32_t cMaxPly = 120;
// How many moves a node searches: all at the root (there the threat filter has already cut them),
// the best cWideMoves by order within cWidePlies of the root, and the best cNarrowMoves deeper.
// Good moves in this game are few and the ordering finds them; the rest are rarely better.
constexpr std::int32_t cWidePlies = 2;
constexpr std::int32_t cWideMoves = 20;
constexpr std::int32_t cNarrowMoves = 12;
// On huge boards the root keeps only the best cMostRootMoves of its ordered moves.
constexpr std::int32_t cMostRootMoves = 40;

// Move ordering: after the table's move, the move's gain for the side (its own windows grown and
// the other side's killed), plus a bonus for a four of its own (it forces an answer), for the
// block of a cell where the other side would make a four, for a killer move of the same ply, and
// the history of cut-offs, capped so that it orders quiet moves without outweighing threats.
constexpr std::int32_t cTableMoveOrder = 1 << 30;
constexpr std::int32_t cOwnFourOrder = 2000;
constexpr std::int32_t cOtherFourOrder = 600;
constexpr std::int32_t cKillerOrder = 300;
constexpr std::int32_t cMostHistoryOrder = 400;

// Late move reductions: a quiet move (no four, no win standing) from the cReducedFrom-th on, at a
// depth of at least cReducedDepth, is searched one ply shallower first; from the cReducedMoreFrom-th
// on at a depth of at least cReducedMoreDepth two plies. A reduced move that beats alpha is
// searched again at full depth.
constexpr std::int32_t cReducedFrom = 3;
constexpr std::int32_t cReducedDepth = 3;
constexpr std::int32_t cReducedMoreFrom = 8;
constexpr std::int32_t cReducedMoreDepth = 5;

// ---- Time, threads, memory ---------------------------------------------------------------------

// With neither a time nor a node limit, the search takes this long.
constexpr std::int64_t cDefaultTimeMs = 1000;
// The share of the move's budget (one part in so many) each threat search at the root may take:
// the search by fours for Master's own win and for the other side's, the search by fours and
// threes for each. Together they leave the main search at least half.
constexpr std::int64_t cRootVcfShare = 16;
constexpr std::int64_t cRootVctShare = 8;
// Time as strong engines use it: the hard limit is the move's time, where every search stops; a
// new iteration is begun only while it is likely to get far enough to count. An iteration takes
// about cIterationGrowth percent of the one before (between about 250 and 650 from one depth to
// the next, the odd depths costing more), and its first move, the best so far, about
// cFirstMoveShare percent of it. Once that first move is searched the iteration's best move
// counts, even if the rest is cut off at the hard limit, so a new iteration is begun when the
// time left likely holds its first move. Time not used on a move is lost when each move has its
// own time, so the estimate leans towards beginning.
constexpr std::int64_t cIterationGrowth = 300;
constexpr std::int64_t cFirstMoveShare = 20;
// Helper threads run on boards up to this size; on larger boards the nodes are slow and the
// threads would mostly repeat each other's work.
constexpr std::int32_t cLargestParallelBoard = 20;
constexpr std::int32_t cMostThreads = 64;
// The transposition table takes at most this much a cell of the board (a small board fills no
// larger table), and at least cLeastTableBytes.
constexpr std::size_t cTableBytesPerCell = 64 * 1024;
constexpr std::size_t cLeastTableBytes = 16 * 1024;
// How often, in nodes, the clock and the stop flag are read. A node on a 99x99 board with a long
// line costs some microseconds, so this keeps a stop well within a millisecond.
constexpr std::int64_t cPollInterval = 64;
