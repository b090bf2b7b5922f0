#pragma once

#include <cstdint>
#include <vector>

#include "engine/master/MasterSearch.h"
#include "engine/master/MasterTunables.h"

class TSearchThread;
class TThreatSearch;
class TMoveKeys;

// Above every score the search can give: the window of a search that knows nothing yet.
constexpr std::int32_t cInfinity = cMasterWinScore + 1;

// A move of the root with its score in the iteration now running and in the one before.
struct TRootMove {
    std::int32_t cell = 0;
    std::int32_t score = -cInfinity;
    std::int32_t previous = -cInfinity;
};

// One thread's principal variation search over the moves near the stones, on its thread's board,
// for rootSide to move at the root.
//
// Scores are for the side to move at a node (negamax): cMasterWinScore less the plies to a win
// counted out, the negative for a loss, the board's evaluation at the leaves. The first move of a
// node is searched with the full window and the others with a null window, again with the full one
// when they beat it; quiet late moves are searched shallower first (late move reductions). A
// forced answer (the block of a four) costs no depth. At a leaf, a short search by fours may still
// prove a win. The moves are ordered by the shared table's move, threats, killers and history.
class TAlphaBeta {
public:
    TAlphaBeta(TSearchThread& searchThread, TThreatSearch& threatSearch, std::int32_t side);
    // Ready for another move's search for side, as if new: no killers, no history.
    void Reset(std::int32_t side);

    // One iteration over the root moves at depth; the moves are left sorted best first. Returns
    // false when it was stopped before the first move was searched to the end. A stopped
    // iteration leaves the best move it has fully searched first.
    bool SearchRoot(std::vector<TRootMove>& rootMoves, std::int32_t depth);
    // The moves worth searching for side, best first, at most limit of them (0: all). Where the
    // other side threatens to make two winning cells, only the cells that spoil the threat and
    // side's own fours.
    void GenerateMoves(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                       std::vector<std::int32_t>& moves);
    // The principal variation of the last iteration, from the root's move on.
    const std::int32_t* PrincipalVariation() const { return pv[0]; }
    std::int32_t PrincipalVariationLength() const { return pvLength[0]; }

private:
    // What a node searches: its depth, its window, its distance from the root and whether it is on
    // the principal variation (searched with a full window).
    struct TNodeWindow {
        std::int32_t depth;
        std::int32_t alpha;
        std::int32_t beta;
        std::int32_t ply;
        bool pvNode;
    };
    std::int32_t Search(std::int32_t side, std::int32_t depth, std::int32_t alpha, std::int32_t beta, std::int32_t ply,
                        bool pvNode);
    // The stages of a node, each true with score when it settles the node.
    bool SettledByBoard(std::int32_t side, std::int32_t ply, std::int32_t& score) const;
    bool SettledByTable(const TNodeWindow& node, std::uint64_t key, std::int32_t& tableMove, std::int32_t& score);
    bool NodeMoves(std::int32_t side, const TNodeWindow& node, std::int32_t tableMove, std::vector<std::int32_t>& moves,
                   bool& forced, std::int32_t& score);
    std::int32_t SearchMove(std::int32_t side, const TNodeWindow& node, std::int32_t cell, std::size_t index,
                            bool forced);
    // Puts moves in the order they are searched (the table's move, then by gain, threats, killers
    // and history), cut to the best limit of them (0: all).
    void OrderMoves(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                    std::vector<std::int32_t>& moves);
    // The most moves a node at ply searches (0: all).
    static std::int32_t MoveLimit(std::int32_t ply) {
        return ply == 0 ? 0 : ply <= cWidePlies ? cWideMoves : cNarrowMoves;
    }
    bool TableMoveLeads(std::int32_t side, std::int32_t tableMove) const;
    void GenerateAfterTableMove(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::size_t mark,
                                std::vector<std::int32_t>& moves);
    void RankNearCells(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                       std::vector<std::int32_t>& moves);
    void RankPlainCells(std::int32_t side, const TMoveKeys& keys, std::size_t keep);
    // The ply's two killers, none (-1) beyond the deepest ply.
    const std::int32_t* NodeKillers(std::int32_t ply) const { return ply <= cMaxPly ? killers[ply] : cNoKillers; }
    std::int32_t Evaluate(std::int32_t side) const;
    void NoteCutoff(std::int32_t side, std::int32_t cell, std::int32_t depth, std::int32_t ply, bool forced);
    void TakeLine(std::int32_t ply, std::int32_t cell);

    TSearchThread& thread;
    TThreatSearch& threats;
    std::int32_t rootSide;
    // Per side and cell, how often the move refuted the move before it (weighted by depth), and per
    // block of 64 cells the most any of them adds to a move's order (a bound that never falls).
    std::vector<std::int32_t> history[2];
    std::vector<std::int32_t> historyBounds[2];
    // Per ply, the last two moves that refuted the move before them there.
    std::int32_t killers[cMaxPly + 2][2];
    static constexpr std::int32_t cNoKillers[2] = {-1, -1};
    // The principal variation found at each ply, as in a triangular table.
    std::int32_t pv[cMaxPly + 2][cMaxPly + 2];
    std::int32_t pvLength[cMaxPly + 2] = {};
    // The history gained while nodes search their table's move before generating their other moves
    // (openTableMoves of them), so that those are ordered as they would have been before.
    struct THistoryNote {
        std::int32_t side;
        std::int32_t cell;
        std::int32_t amount;
    };
    std::vector<THistoryNote> historyLog;
    std::int32_t openTableMoves = 0;
    // The ordering's keys of the moves of a node, kept from node to node so as to allocate once.
    std::vector<std::int64_t> orderKeys;
    // The near cells' blocks by their best keys, likewise kept.
    std::vector<std::int64_t> blockKeys;
};
