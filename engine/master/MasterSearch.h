#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BoardCell.h"
#include "engine/master/MasterTunables.h"

// Morvel Master: a search engine for the game on any board of 3 to 100 cells a side and any line
// size, under the game's rule (whoever first fills lineSize cells in a row wins, longer lines
// included; a game where no line can be completed any more is tied). Plain C++; it knows nothing
// of tmorvelGame and works on a copy of the position.
//
// What it does with a position, in order: a win in one, the block of the other side's win in one,
// a move that leaves two winning cells, a forced win by continuous fours (VCF), a forced win by
// fours and threes (VCT), the moves that keep the other side from such a win, and then an
// alpha-beta search (principal variation search with iterative deepening, a transposition table,
// threat-first move ordering with killers and history) over moves near the stones.

// A position to move in: boardSize x boardSize cells in row order, cells[(y - 1) * boardSize + x - 1]
// holding 0 (empty), 1 (the human's stone) or 2 (the computer's), and the code of the side to move.
struct TMasterPosition {
    std::int32_t boardSize = 0;
    std::int32_t lineSize = 0;
    std::vector<std::uint8_t> cells;
    std::int32_t sideToMove = 2;
};

// How long Master may think and with what; the caller's knobs for each move, beside the options.
// - timeMs: the time for the move in milliseconds; 0 means no time limit.
// - nodes: the most nodes it may search (threat searches included); 0 means no node limit. With a
//   node limit the search runs on one thread and is deterministic: the same position, limits and
//   options give the same move on every machine, which is how levels of play and the signature
//   are fixed. With neither limit it thinks for cDefaultTimeMs (MasterTunables.h).
// - threads: helper threads search beside the main one on boards up to cLargestParallelBoard
//   cells a side when there is no node limit; 1 is one thread.
// - memoryBytes: the most the transposition table may take.
struct TMasterLimits {
    std::int64_t timeMs = 1000;
    std::int64_t nodes = 0;
    std::int32_t threads = 1;
    std::size_t memoryBytes = 64u << 20;
};

// The chosen cell (1-based engine cell; (0, 0) when there is no empty cell), its score for the
// side to move (cMasterWinScore minus the moves to the win for a forced win, the negative for a
// forced loss), the deepest completed search depth, the nodes searched, the time taken and the
// principal variation from the chosen move on.
struct TMasterResult {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t score = 0;
    std::int32_t depth = 0;
    std::int64_t nodes = 0;
    std::int64_t elapsedMs = 0;
    std::vector<TBoardCell> pv;
};

constexpr std::int32_t cMasterWinScore = 1000000000;
// Scores beyond this are forced wins (or losses) found by the search.
constexpr std::int32_t cMasterWinThreshold = cMasterWinScore - 100000;

// How Master searches: switches of the search's parts and the depths of its threat searches, for
// matches of one version against another and for weaker settings of play. The defaults are what
// full Master plays.
// - useVct: look for forced wins by fours and threes (VCT), Master's own and the other side's,
//   besides those by fours alone (VCF).
// - defendThreats: before the main search, keep only the moves after which the other side has no
//   forced win by threats (while any move holds).
// - leafVcf: at the main search's leaves, try a short search by fours for the side to move.
// - vcfDepth, vctDepth: how many moves of its own the attacker may make in the threat searches at
//   the root (by fours, and by fours and threes); shallower ones overlook longer threats.
struct TMasterOptions {
    bool useVct = true;
    bool defendThreats = true;
    bool leafVcf = true;
    std::int32_t vcfDepth = cRootVcfDepth;
    std::int32_t vctDepth = cRootVctDepth;
};

class TMasterSearchImpl;

// The engine, reusable from move to move: its transposition table is kept between calls (and
// cleared when the board or line size changes), so a game played through one object searches
// faster. One Choose runs at a time per object.
class TMasterSearch {
public:
    TMasterSearch();
    ~TMasterSearch();
    TMasterSearch(const TMasterSearch&) = delete;
    TMasterSearch& operator=(const TMasterSearch&) = delete;

    // The move for position.sideToMove. stop, when given, is read often: once it is true the
    // search returns at once with the best move found so far. Fails with std::invalid_argument
    // for sizes outside 1..cMaxBoardSize or cells that do not fit the board.
    TMasterResult Choose(const TMasterPosition& position, const TMasterLimits& limits,
                         const std::atomic<bool>* stop = nullptr);

    void SetOptions(const TMasterOptions& options);
    // Forgets what earlier searches learnt (the table, the history).
    void Clear();

private:
    std::unique_ptr<TMasterSearchImpl> impl;
};

// One move with a fresh engine.
TMasterResult ChooseMasterMove(const TMasterPosition& position, const TMasterLimits& limits,
                               const std::atomic<bool>* stop = nullptr);
