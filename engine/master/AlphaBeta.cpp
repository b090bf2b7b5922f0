#include "engine/master/AlphaBeta.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <limits>
#include <utility>

#include "engine/master/CellPatterns.h"
#include "engine/master/SearchThread.h"
#include "engine/master/ThreatSearch.h"
#include "engine/master/TranspositionTable.h"

namespace {

// The table holds a position once for each side to move.
constexpr std::uint64_t cSecondSideKey = 0x9D2C5680A1B3E7F1ULL;

// A win's score counts the plies from the node where it was found; the table holds it counted from
// the position itself, so that it reads right wherever the position comes again.
std::int32_t ScoreToTable(std::int32_t score, std::int32_t ply) {
    if (score > cMasterWinThreshold) return score + ply;
    if (score < -cMasterWinThreshold) return score - ply;
    return score;
}

std::int32_t ScoreFromTable(std::int32_t score, std::int32_t ply) {
    if (score > cMasterWinThreshold) return score - ply;
    if (score < -cMasterWinThreshold) return score + ply;
    return score;
}

// Keeps the best keys offered, at most keep of them, in order.
void KeepBest(std::vector<std::int64_t>& keys, std::size_t keep, std::int64_t key) {
    if (keys.size() == keep) {
        if (key > keys.back()) return;
        keys.pop_back();
    }
    keys.insert(std::upper_bound(keys.begin(), keys.end(), key), key);
}

}  // namespace

// The ordering's view of one node's moves. A move's key holds its negated value above its cell,
// so that the keys sort as the (value, cell) pairs would, best first, and are all distinct.
class TMoveKeys {
public:
    TMoveKeys(const TMasterBoard& nodeBoard, std::int32_t nodeSide, std::int32_t nodeTableMove,
              const std::int32_t* nodeKillers, const std::int32_t* sideHistory)
        : board(nodeBoard), side(nodeSide), tableMove(nodeTableMove), history(sideHistory) {
        killers[0] = nodeKillers[0];
        killers[1] = nodeKillers[1];
    }
    // The table's move first, then by gain, history, threats and killers.
    std::int64_t Full(std::int32_t cell) const {
        if (cell == tableMove) return Key(cTableMoveOrder, cell);
        std::int32_t value = PlainValue(cell);
        if (board.FourWindows(side, cell) > 0) value += cOwnFourOrder;
        if (board.FourWindows(1 - side, cell) > 0) value += cOtherFourOrder;
        if (cell == killers[0] || cell == killers[1]) value += cKillerOrder;
        return Key(value, cell);
    }
    // From the cell's gain (read by the caller) and its history alone: no move's key is worse than
    // this, and it is the key of every move that is not Special.
    std::int64_t Plain(std::int32_t cell, std::int32_t gain) const { return Key(HistoryValue(cell) + gain, cell); }
    bool Special(std::int32_t cell) const {
        return cell == tableMove || board.FourWindows(side, cell) > 0 || board.FourWindows(1 - side, cell) > 0 ||
               cell == killers[0] || cell == killers[1];
    }
    static std::int32_t Cell(std::int64_t key) { return static_cast<std::int32_t>(key & 0xFFFFFFFF); }
    static std::int64_t Key(std::int32_t value, std::int32_t cell) {
        return static_cast<std::int64_t>(-value) * (std::int64_t{1} << 32) + cell;
    }

private:
    std::int32_t HistoryValue(std::int32_t cell) const { return std::min(history[cell], cMostHistoryOrder); }
    std::int32_t PlainValue(std::int32_t cell) const { return board.Gain(side, cell) + HistoryValue(cell); }

    const TMasterBoard& board;
    const std::int32_t side;
    const std::int32_t tableMove;
    std::int32_t killers[2];
    const std::int32_t* history;
};

TAlphaBeta::TAlphaBeta(TSearchThread& searchThread, TThreatSearch& threatSearch, std::int32_t side)
    : thread(searchThread), threats(threatSearch), rootSide(side) {
    Reset(side);
}

void TAlphaBeta::Reset(std::int32_t side) {
    rootSide = side;
    const std::size_t cellCount = static_cast<std::size_t>(thread.Board().CellCount());
    history[0].assign(cellCount, 0);
    history[1].assign(cellCount, 0);
    historyBounds[0].assign((cellCount + 63) / 64, 0);
    historyBounds[1].assign((cellCount + 63) / 64, 0);
    for (auto& pair : killers) pair[0] = pair[1] = -1;
    historyLog.clear();
    openTableMoves = 0;
    for (std::int32_t& length : pvLength) length = 0;
}

void TAlphaBeta::GenerateMoves(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                               std::vector<std::int32_t>& moves) {
    const TMasterBoard& board = thread.Board();
    moves.clear();
    TScratch<std::int32_t> scratch(thread.CellLists());
    std::vector<std::int32_t>& defences = scratch.list;
    if (threats.ThreatDefences(1 - side, defences)) {
        // Any other move lets the other side make two winning cells and win.
        moves = defences;
        for (std::int32_t cell : board.FourCells(side))
            if (std::find(moves.begin(), moves.end(), cell) == moves.end()) moves.push_back(cell);
    } else if (limit > 0 && board.NearCells().Size() > limit) {
        RankNearCells(side, ply, tableMove, limit, moves);
        return;
    } else {
        moves.assign(board.NearCells().begin(), board.NearCells().end());
        if (moves.empty()) {
            for (std::int32_t cell = 0; cell < board.CellCount(); ++cell)
                if (board.IsEmpty(cell)) moves.push_back(cell);
        }
    }
    OrderMoves(side, ply, tableMove, limit, moves);
}

// Sorted by value, ties by cell, so that the order does not depend on the sets' history beyond
// what the same moves give. With a limit only the best keys are kept, in order, as they come: on a
// big board most of a node's near cells are worse than the limit's last.
void TAlphaBeta::OrderMoves(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                            std::vector<std::int32_t>& moves) {
    const TMoveKeys keys(thread.Board(), side, tableMove, NodeKillers(ply), history[side].data());
    std::vector<std::int64_t>& best = orderKeys;
    best.clear();
    const std::size_t keep = limit > 0 ? std::min(moves.size(), static_cast<std::size_t>(limit)) : moves.size();
    if (keep == moves.size()) {
        for (std::int32_t cell : moves) best.push_back(keys.Full(cell));
        std::sort(best.begin(), best.end());
    } else {
        for (std::int32_t cell : moves) KeepBest(best, keep, keys.Full(cell));
    }
    moves.clear();
    for (const std::int64_t key : best) moves.push_back(TMoveKeys::Cell(key));
}

// The same order of the near cells, cut to the best limit of them (fewer than there are), without
// a copy of them and reading most of them only in part. Every cell's key is at best its plain key,
// and is that unless the cell is special (the table's move, a four's cell, a killer): the special
// near cells, few, go in first with their full keys, and then any other cell whose plain key
// cannot make the cut is passed over.
void TAlphaBeta::RankNearCells(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                               std::vector<std::int32_t>& moves) {
    const TMasterBoard& board = thread.Board();
    const TMasterBoard::TCellSet& near = board.NearCells();
    const std::int32_t* nodeKillers = NodeKillers(ply);
    const TMoveKeys keys(board, side, tableMove, nodeKillers, history[side].data());
    std::vector<std::int64_t>& best = orderKeys;
    best.clear();
    const auto keep = static_cast<std::size_t>(limit);
    auto offer = [&](std::int32_t cell) {
        if (cell >= 0 && near.Contains(cell)) KeepBest(best, keep, keys.Full(cell));
    };
    // Each special cell once: the table's move, the fours' cells, then the killers.
    offer(tableMove);
    for (std::int32_t cell : board.FourCells(side))
        if (cell != tableMove) offer(cell);
    for (std::int32_t cell : board.FourCells(1 - side))
        if (cell != tableMove && board.FourWindows(side, cell) == 0) offer(cell);
    for (std::int32_t k = 0; k < 2; ++k) {
        const std::int32_t killer = nodeKillers[k];
        if (killer >= 0 && killer != tableMove && board.FourWindows(side, killer) == 0 &&
            board.FourWindows(1 - side, killer) == 0)
            offer(killer);
    }
    RankPlainCells(side, keys, keep);
    moves.clear();
    for (const std::int64_t key : best) moves.push_back(TMoveKeys::Cell(key));
}

// The near cells that are not special, by their plain keys, after the special ones in best. A
// block's best plain key is at best its first cell's with its bounds of gain and history: where
// the board keeps those, the blocks are visited best bound first, so that the cut soon stands near
// its final value, and once a block's bound cannot make it, neither can any block after it.
void TAlphaBeta::RankPlainCells(std::int32_t side, const TMoveKeys& keys, std::size_t keep) {
    const TMasterBoard& board = thread.Board();
    std::vector<std::int64_t>& best = orderKeys;
    // The worst key kept once keep are, before that above every key.
    std::int64_t cut = best.size() == keep ? best.back() : std::numeric_limits<std::int64_t>::max();
    auto visitBlock = [&](std::int32_t block) {
        board.VisitNearBlock(side, block, [&](std::int32_t cell, std::int32_t gain) {
            const std::int64_t plain = keys.Plain(cell, gain);
            if (plain > cut || keys.Special(cell)) return;
            KeepBest(best, keep, plain);
            if (best.size() == keep) cut = best.back();
        });
    };
    std::vector<std::int64_t>& blocks = blockKeys;
    blocks.clear();
    for (std::int32_t block = 0; block < board.NearBlockCount(); ++block) {
        if (board.NearBlockEmpty(block)) continue;
        if (!board.KeepsNearGainBounds()) {
            visitBlock(block);
            continue;
        }
        const std::int32_t bound = board.NearGainBound(side, block) + historyBounds[side][block];
        blocks.push_back(TMoveKeys::Key(bound, block * 64));
    }
    // A heap, best key on top: only the few blocks before the cut are taken off it, in order.
    std::make_heap(blocks.begin(), blocks.end(), std::greater<>());
    for (auto end = blocks.end(); end != blocks.begin() && blocks.front() <= cut; --end) {
        std::pop_heap(blocks.begin(), end, std::greater<>());
        visitBlock(TMoveKeys::Cell(*(end - 1)) / 64);
    }
}

std::int32_t TAlphaBeta::Evaluate(std::int32_t side) const {
    const TMasterBoard& board = thread.Board();
    std::int32_t value =
        (board.PresenceTotal(side) * cMoverPresence - board.PresenceTotal(1 - side) * cOtherPresence) / cPresenceUnit;
    VisitCellPatterns(board, side, [&](std::int32_t patternClass) { value += cMoverPatternValues[patternClass]; });
    VisitCellPatterns(board, 1 - side, [&](std::int32_t patternClass) { value += cOtherPatternValues[patternClass]; });
    return value;
}

// A move that refuted the move before it becomes this ply's first killer and gains history; a
// forced answer teaches nothing about quiet moves.
void TAlphaBeta::NoteCutoff(std::int32_t side, std::int32_t cell, std::int32_t depth, std::int32_t ply, bool forced) {
    if (!forced && ply <= cMaxPly && killers[ply][0] != cell) {
        killers[ply][1] = killers[ply][0];
        killers[ply][0] = cell;
    }
    history[side][cell] += depth * depth;
    std::int32_t& bound = historyBounds[side][static_cast<std::size_t>(cell) / 64];
    bound = std::max(bound, std::min(history[side][cell], cMostHistoryOrder));
    if (openTableMoves > 0) historyLog.push_back(THistoryNote{side, cell, depth * depth});
}

// cell is the best move at ply so far: the line from ply on is cell and the line below it.
void TAlphaBeta::TakeLine(std::int32_t ply, std::int32_t cell) {
    pv[ply][ply] = cell;
    for (std::int32_t next = ply + 1; next < pvLength[ply + 1]; ++next) pv[ply][next] = pv[ply + 1][next];
    pvLength[ply] = std::max(ply + 1, pvLength[ply + 1]);
}

// The game's end, and what one move decides: a win standing for the side to move, or two for the
// other side (only one can be blocked).
bool TAlphaBeta::SettledByBoard(std::int32_t side, std::int32_t ply, std::int32_t& score) const {
    const TMasterBoard& board = thread.Board();
    if (!board.WinCells(side).Empty()) {
        score = cMasterWinScore - ply - 1;
    } else if (board.OpenWindows() == 0 || board.IsFull()) {
        score = 0;
    } else if (board.WinCells(1 - side).Size() >= 2) {
        score = -(cMasterWinScore - ply - 2);
    } else if (ply >= cMaxPly) {
        score = Evaluate(side);
    } else {
        return false;
    }
    return true;
}

// The table's move is tried first even when its depth is too shallow to end the node; its score
// ends the node only off the principal variation, so that the line found stays whole.
bool TAlphaBeta::SettledByTable(const TNodeWindow& node, std::uint64_t key, std::int32_t& tableMove,
                                std::int32_t& score) {
    const TMasterBoard& board = thread.Board();
    TTranspositionTable::Entry entry;
    tableMove = -1;
    if (!thread.Table().Probe(key, entry)) return false;
    tableMove = entry.move;
    // Another position with the same slot may leave a move that is not playable here.
    if (tableMove >= board.CellCount() || (tableMove >= 0 && !board.IsEmpty(tableMove))) tableMove = -1;
    score = ScoreFromTable(entry.score, node.ply);
    if (node.pvNode || entry.depth < node.depth) return false;
    return entry.bound == TTranspositionTable::boundExact ||
           (entry.bound == TTranspositionTable::boundLower && score >= node.beta) ||
           (entry.bound == TTranspositionTable::boundUpper && score <= node.alpha);
}

// The other side's four leaves one move, which is searched without spending depth (forced);
// otherwise a move that makes two winning cells wins, and at the horizon a short run of fours may
// still. True when that settles the node's score without searching moves.
bool TAlphaBeta::NodeMoves(std::int32_t side, const TNodeWindow& node, std::int32_t tableMove,
                           std::vector<std::int32_t>& moves, bool& forced, std::int32_t& score) {
    const TMasterBoard& board = thread.Board();
    forced = false;
    if (board.WinCells(1 - side).Size() == 1) {
        moves.push_back(board.WinCells(1 - side)[0]);
        forced = true;
        return false;
    }
    for (std::int32_t cell : board.FourCells(side))
        if (board.MakesDoubleFour(side, cell)) {
            score = cMasterWinScore - node.ply - 3;
            return true;
        }
    if (node.depth <= 0) {
        if (thread.Options().leafVcf && !board.FourCells(side).Empty() && threats.Vcf(side, cLeafVcfDepth))
            score = cMasterWinScore - node.ply - cThreatWinPlies;
        else
            score = thread.Halted() ? 0 : Evaluate(side);
        return true;
    }
    if (TableMoveLeads(side, tableMove))
        moves.push_back(tableMove);
    else
        GenerateMoves(side, node.ply, tableMove, MoveLimit(node.ply), moves);
    return false;
}

// GenerateMoves puts the table's move first whenever it gives it: when the move is a near cell and
// the other side threatens no two winning cells.
bool TAlphaBeta::TableMoveLeads(std::int32_t side, std::int32_t tableMove) const {
    const TMasterBoard& board = thread.Board();
    if (tableMove < 0 || !board.NearCells().Contains(tableMove)) return false;
    for (std::int32_t cell : board.FourCells(1 - side))
        if (board.MakesDoubleFour(1 - side, cell)) return false;
    return true;
}

// The node's other moves, generated as they would have been before the table's move was searched:
// the history it has gained below since (from mark on in the log) is taken off while they are
// ordered.
void TAlphaBeta::GenerateAfterTableMove(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::size_t mark,
                                        std::vector<std::int32_t>& moves) {
    for (std::size_t i = mark; i < historyLog.size(); ++i)
        history[historyLog[i].side][historyLog[i].cell] -= historyLog[i].amount;
    TScratch<std::int32_t> scratch(thread.CellLists());
    GenerateMoves(side, ply, tableMove, MoveLimit(ply), scratch.list);
    for (std::size_t i = mark; i < historyLog.size(); ++i)
        history[historyLog[i].side][historyLog[i].cell] += historyLog[i].amount;
    assert(!scratch.list.empty() && scratch.list[0] == tableMove);
    moves.insert(moves.end(), scratch.list.begin() + 1, scratch.list.end());
}

// One move of a node searched: the first with the full window (the ordering expects it best), the
// others only shown worse with a null window, first reduced when they are quiet and late, and again
// with the full window when they beat it.
std::int32_t TAlphaBeta::SearchMove(std::int32_t side, const TNodeWindow& node, std::int32_t cell, std::size_t index,
                                    bool forced) {
    TMasterBoard& board = thread.Board();
    const std::int32_t other = 1 - side;
    board.Place(cell, side);
    const std::int32_t childDepth = forced ? node.depth : node.depth - 1;
    std::int32_t score;
    if (index == 0) {
        score = -Search(other, childDepth, -node.beta, -node.alpha, node.ply + 1, node.pvNode);
    } else {
        // A move that makes a four forces the answer and is never reduced.
        const bool tactical = board.FourWindows(side, cell) > 0 || board.WinCells(side).Size() > 0;
        const auto late = static_cast<std::int32_t>(index);
        const std::int32_t reduction = (!tactical && late >= cReducedFrom && node.depth >= cReducedDepth)
                                           ? 1 + (late >= cReducedMoreFrom && node.depth >= cReducedMoreDepth)
                                           : 0;
        score = -Search(other, childDepth - reduction, -node.alpha - 1, -node.alpha, node.ply + 1, false);
        if (score > node.alpha && (reduction > 0 || (node.pvNode && score < node.beta)))
            score = -Search(other, childDepth, -node.beta, -node.alpha, node.ply + 1, node.pvNode);
    }
    board.Remove(cell);
    return score;
}

std::int32_t TAlphaBeta::Search(std::int32_t side, std::int32_t depth, std::int32_t alpha, std::int32_t beta,
                                std::int32_t ply, bool pvNode) {
    pvLength[ply] = ply;
    if (thread.Tick()) return 0;
    std::int32_t score = 0;
    if (SettledByBoard(side, ply, score)) return score;
    TNodeWindow node{depth, alpha, beta, ply, pvNode};
    const std::uint64_t key = thread.Board().Hash() ^ (side ? cSecondSideKey : 0);
    std::int32_t tableMove = -1;
    if (SettledByTable(node, key, tableMove, score)) return score;

    TScratch<std::int32_t> moveScratch(thread.CellLists());
    std::vector<std::int32_t>& moves = moveScratch.list;
    bool forced = false;
    if (NodeMoves(side, node, tableMove, moves, forced, score)) return score;
    if (moves.empty()) return Evaluate(side);

    std::int32_t best = -cInfinity;
    std::int32_t bestMove = moves[0];
    // A table's move alone among the moves leads them, and the others are generated only when it
    // does not cut the node off, as it mostly does.
    const bool othersLater = !forced && moves.size() == 1 && moves[0] == tableMove;
    const std::size_t mark = historyLog.size();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const bool beforeOthers = othersLater && i == 0;
        openTableMoves += beforeOthers;
        score = SearchMove(side, node, moves[i], i, forced);
        openTableMoves -= beforeOthers;
        // A stopped child's score means nothing; the caller throws this node's away as well.
        if (thread.Halted()) return best > -cInfinity ? best : 0;
        // The first move cuts the node off exactly when it reaches beta.
        if (beforeOthers && score < beta) GenerateAfterTableMove(side, ply, tableMove, mark, moves);
        if (score <= best) continue;
        best = score;
        bestMove = moves[i];
        if (score <= node.alpha) continue;
        node.alpha = score;
        TakeLine(ply, moves[i]);
        if (score >= beta) {
            NoteCutoff(side, moves[i], depth, ply, forced);
            break;
        }
    }
    // What the log holds matters only to the nodes still searching their table's moves.
    if (openTableMoves == 0) historyLog.clear();

    // A score at or above beta is a lower bound (a cut-off), one at or below the window's start an
    // upper bound (every move failed low), one in between exact.
    TTranspositionTable::Entry store;
    store.move = bestMove;
    store.score = ScoreToTable(best, ply);
    store.depth = depth;
    store.bound = best >= beta   ? TTranspositionTable::boundLower
                  : best > alpha ? TTranspositionTable::boundExact
                                 : TTranspositionTable::boundUpper;
    thread.Table().Store(key, store);
    return best;
}

bool TAlphaBeta::SearchRoot(std::vector<TRootMove>& rootMoves, std::int32_t depth) {
    TMasterBoard& board = thread.Board();
    const std::int32_t side = rootSide;
    std::int32_t alpha = -cInfinity;
    const std::int32_t beta = cInfinity;
    // Every root move gets a score of its own (the caller's stop rules count the moves that hold),
    // so the root searches with a moving alpha and an open beta.
    for (TRootMove& move : rootMoves) {
        move.previous = move.score;
        move.score = -cInfinity;
    }
    bool any = false;
    for (std::size_t i = 0; i < rootMoves.size(); ++i) {
        TRootMove& move = rootMoves[i];
        board.Place(move.cell, side);
        std::int32_t score;
        if (i == 0) {
            score = -Search(1 - side, depth - 1, -beta, -alpha, 1, true);
        } else {
            score = -Search(1 - side, depth - 1, -alpha - 1, -alpha, 1, false);
            if (score > alpha && !thread.Stopped()) score = -Search(1 - side, depth - 1, -beta, -alpha, 1, true);
        }
        board.Remove(move.cell);
        // Only the choice's own stop ends the root: a threat search's local limit never applies here.
        if (thread.Stopped()) break;
        any = true;
        move.score = score;
        if (score > alpha) {
            alpha = score;
            TakeLine(0, move.cell);
            // The new best goes first, so that a stopped iteration still leaves it on top.
            std::rotate(rootMoves.begin(), rootMoves.begin() + static_cast<std::ptrdiff_t>(i),
                        rootMoves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
    if (!any) return false;
    if (!thread.Stopped()) {
        std::stable_sort(rootMoves.begin(), rootMoves.end(),
                         [](const TRootMove& a, const TRootMove& b) { return a.score > b.score; });
    }
    return true;
}
