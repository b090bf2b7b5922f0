#include "engine/master/MasterSearch.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/master/MasterBoard.h"
#include "engine/master/TranspositionTable.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t cMaxPly = 120;
constexpr std::int32_t cMaxDepth = 60;
constexpr std::int32_t cInfinity = cMasterWinScore + 1;
// How often the clock and the stop flag are read, in nodes. A node on a 99x99 board with a long
// line costs some microseconds, so this keeps a stop well within a millisecond.
constexpr std::int64_t cPollInterval = 64;
// Attacker moves a threat search looks ahead: fours only, and fours with threes.
constexpr std::int32_t cRootVcfDepth = 16;
constexpr std::int32_t cLeafVcfDepth = 5;
constexpr std::int32_t cRootVctDepth = 6;

// A forced win found by a threat search at a leaf: the moves to it are not counted, so it scores
// below any win the main search has counted out.
constexpr std::int32_t cThreatWinPlies = 40;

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

// What one threat search found for one position and attacker: the deepest search that found no
// win and the shallowest that found one. Direct-mapped; a clash only costs a search again.
class TThreatCache {
public:
    // Room for about cells * 64 positions, a power of two up to 65536.
    explicit TThreatCache(std::int32_t cells) {
        std::size_t count = 256;
        while (count < 65536 && count < static_cast<std::size_t>(cells) * 64) count *= 2;
        slots.resize(count);
    }
    // 1 known win, 0 known failure, -1 unknown.
    std::int32_t Look(std::uint64_t key, std::int32_t depth) const {
        const Slot& slot = slots[key & (slots.size() - 1)];
        if (slot.key != key) return -1;
        if (slot.winDepth <= depth) return 1;
        if (slot.failDepth >= depth) return 0;
        return -1;
    }
    void Note(std::uint64_t key, std::int32_t depth, bool win) {
        Slot& slot = slots[key & (slots.size() - 1)];
        if (slot.key != key) slot = Slot{key, -1, 127};
        if (win)
            slot.winDepth = std::min<std::int32_t>(slot.winDepth, depth);
        else
            slot.failDepth = std::max<std::int32_t>(slot.failDepth, depth);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::int32_t failDepth = -1;
        std::int32_t winDepth = 127;
    };
    std::vector<Slot> slots;
};

constexpr std::uint64_t cVcfSalt[2] = {0x7A3C5E1F2B4D6981ULL, 0x1F9E8D7C6B5A4938ULL};
constexpr std::uint64_t cVctSalt[2] = {0x5A5AC3C31E1E8787ULL, 0x2D4B6F8091A3C5E7ULL};

// What all threads of one search share.
struct TSharedSearch {
    TTranspositionTable* table = nullptr;
    TMasterOptions options;
    const std::atomic<bool>* external = nullptr;
    std::atomic<bool> stopAll{false};
    Clock::time_point start;
    Clock::time_point deadline;
    bool hasDeadline = false;
    std::int64_t nodeBudget = 0;
};

struct TRootMove {
    std::int32_t cell = 0;
    std::int32_t score = -cInfinity;
    std::int32_t previous = -cInfinity;
};

// Lists the search needs at every node, taken from a pool and given back in reverse order, so
// that after the first nodes no list allocates.
template <class Item>
class TScratchPool {
public:
    std::vector<Item>& Take() {
        if (used == items.size()) items.push_back(std::make_unique<std::vector<Item>>());
        std::vector<Item>& list = *items[used++];
        list.clear();
        return list;
    }
    void Give() { --used; }

private:
    std::vector<std::unique_ptr<std::vector<Item>>> items;
    std::size_t used = 0;
};

template <class Item>
class TScratch {
public:
    explicit TScratch(TScratchPool<Item>& from) : pool(from), list(from.Take()) {}
    ~TScratch() { pool.Give(); }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;

private:
    TScratchPool<Item>& pool;

public:
    std::vector<Item>& list;
};

// One thread's search: its own board and move-ordering tables over the shared table.
class TSearcher {
public:
    TSearcher(const TMasterBoard& start, std::int32_t side, TSharedSearch& sharedSearch)
        : board(start), rootSide(side), shared(sharedSearch), threatCache(start.CellCount()) {
        const std::size_t cellCount = static_cast<std::size_t>(board.CellCount());
        history[0].assign(cellCount, 0);
        history[1].assign(cellCount, 0);
        for (auto& pair : killers) pair[0] = pair[1] = -1;
    }

    TMasterBoard board;
    std::int32_t rootSide;
    TSharedSearch& shared;
    std::int64_t nodes = 0;
    bool stopped = false;
    // A limit of one threat search at the root: once reached, the search gives up (it proves
    // nothing) without stopping the whole move choice.
    std::int64_t localNodeLimit = 0;
    Clock::time_point localDeadline;
    bool hasLocalDeadline = false;
    bool localStopped = false;

    std::vector<std::int32_t> history[2];
    std::int32_t killers[cMaxPly + 2][2];
    std::int32_t pv[cMaxPly + 2][cMaxPly + 2];
    std::int32_t pvLength[cMaxPly + 2] = {};
    TThreatCache threatCache;
    TScratchPool<std::int32_t> cells;
    TScratchPool<std::int64_t> scoredCells;

    // Counts a node; true when the search must give up now.
    bool Tick() {
        ++nodes;
        if (stopped || localStopped) return true;
        if (shared.nodeBudget > 0 && nodes >= shared.nodeBudget) stopped = true;
        if (localNodeLimit > 0 && nodes >= localNodeLimit) localStopped = true;
        if ((nodes & (cPollInterval - 1)) == 0) {
            if (shared.stopAll.load(std::memory_order_relaxed) ||
                (shared.external && shared.external->load(std::memory_order_relaxed)))
                stopped = true;
            if (shared.hasDeadline || hasLocalDeadline) {
                const Clock::time_point now = Clock::now();
                if (shared.hasDeadline && now >= shared.deadline) stopped = true;
                if (hasLocalDeadline && now >= localDeadline) localStopped = true;
            }
        }
        return stopped || localStopped;
    }
    bool Halted() const { return stopped || localStopped; }

    void SetLocalLimit(std::int64_t extraNodes, std::int64_t milliseconds) {
        localStopped = false;
        localNodeLimit = extraNodes > 0 ? nodes + extraNodes : 0;
        hasLocalDeadline = milliseconds > 0;
        if (hasLocalDeadline) localDeadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    }
    void ClearLocalLimit() {
        localStopped = false;
        localNodeLimit = 0;
        hasLocalDeadline = false;
    }

    // ---- Threat search -------------------------------------------------------------------------

    // Continuous fours: attacker to move wins by making a four with every move, the defender's
    // answers being forced, until two winning cells stand at once or a line is complete.
    // What both threat searches settle before trying a move: 1 when the attacker has a win standing
    // (its cell in firstMove), 0 when time is up, the defender has two winning cells or the depth
    // is spent, the cached answer when there is one (not for a root search, which wants its move),
    // and -1 when the search must go on.
    std::int32_t SettledThreat(std::int32_t attacker, std::int32_t depth, std::uint64_t key, std::int32_t* firstMove) {
        if (Tick()) return 0;
        if (!board.WinCells(attacker).Empty()) {
            if (firstMove) *firstMove = board.WinCells(attacker)[0];
            return 1;
        }
        if (board.WinCells(1 - attacker).Size() >= 2 || depth <= 0) return 0;
        if (!firstMove) return threatCache.Look(key, depth);
        return -1;
    }

    bool Vcf(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove = nullptr) {
        const std::uint64_t key = board.Hash() ^ cVcfSalt[attacker];
        const std::int32_t settled = SettledThreat(attacker, depth, key, firstMove);
        if (settled >= 0) return settled == 1;
        const TMasterBoard::TCellSet& defenderWins = board.WinCells(1 - attacker);
        bool win = false;
        if (defenderWins.Size() == 1) {
            const std::int32_t block = defenderWins[0];
            if (board.FourWindows(attacker, block) > 0) win = TryFour(attacker, block, depth);
            if (win && firstMove) *firstMove = block;
        } else {
            std::int32_t moves[512];
            std::int32_t count = 0;
            for (std::int32_t cell : board.FourCells(attacker)) {
                if (count == 512) break;
                moves[count++] = cell;
            }
            // Fours that also build (several windows through the cell) first.
            std::sort(moves, moves + count, [&](std::int32_t a, std::int32_t b) {
                const std::int32_t va = board.FourWindows(attacker, a) * 4096 + board.Gain(attacker, a);
                const std::int32_t vb = board.FourWindows(attacker, b) * 4096 + board.Gain(attacker, b);
                return va != vb ? va > vb : a < b;
            });
            for (std::int32_t i = 0; i < count && !win; ++i) {
                win = TryFour(attacker, moves[i], depth);
                if (win && firstMove) *firstMove = moves[i];
                if (Halted()) return false;
            }
        }
        if (!Halted()) threatCache.Note(key, depth, win);
        return win;
    }

    bool TryFour(std::int32_t attacker, std::int32_t cell, std::int32_t depth) {
        const std::int32_t defender = 1 - attacker;
        board.Place(cell, attacker);
        bool win = false;
        const TMasterBoard::TCellSet& wins = board.WinCells(attacker);
        if (wins.Size() >= 2) {
            win = true;
        } else if (wins.Size() == 1) {
            const std::int32_t block = wins[0];
            board.Place(block, defender);
            win = Vcf(attacker, depth - 1);
            board.Remove(block);
        }
        board.Remove(cell);
        return win;
    }

    // Fours and threes: attacker to move wins by moves that each threaten to win or to make two
    // winning cells, whatever the defender answers. The defender's answers to a three are exactly
    // the cells that can spoil it: the cells where the attacker would make two winning cells, those
    // winning cells, and the defender's own fours.
    bool Vct(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove = nullptr) {
        const std::uint64_t key = board.Hash() ^ cVctSalt[attacker];
        const std::int32_t settled = SettledThreat(attacker, depth, key, firstMove);
        if (settled >= 0) return settled == 1;
        const std::int32_t defender = 1 - attacker;
        const TMasterBoard::TCellSet& defenderWins = board.WinCells(defender);
        bool win = false;
        if (defenderWins.Size() == 1) {
            const std::int32_t block = defenderWins[0];
            board.Place(block, attacker);
            win = VctDefend(attacker, depth - 1);
            board.Remove(block);
            if (win && firstMove) *firstMove = block;
        } else {
            std::int32_t vcfMove = -1;
            if (Vcf(attacker, std::min(depth * 2, cRootVcfDepth), &vcfMove)) {
                win = true;
                if (firstMove) *firstMove = vcfMove;
            }
            if (!win && !Halted()) {
                TScratch<std::int32_t> scratch(cells);
                std::vector<std::int32_t>& moves = scratch.list;
                for (std::int32_t cell : board.FourCells(attacker)) moves.push_back(cell);
                for (std::int32_t cell : board.ThreeCells(attacker))
                    if (!board.FourCells(attacker).Contains(cell)) moves.push_back(cell);
                std::sort(moves.begin(), moves.end(), [&](std::int32_t a, std::int32_t b) {
                    const std::int32_t va = board.Gain(attacker, a);
                    const std::int32_t vb = board.Gain(attacker, b);
                    return va != vb ? va > vb : a < b;
                });
                constexpr std::size_t cWidest = 24;
                if (moves.size() > cWidest) moves.resize(cWidest);
                for (std::int32_t cell : moves) {
                    board.Place(cell, attacker);
                    win = VctDefend(attacker, depth - 1);
                    board.Remove(cell);
                    if (Halted()) return false;
                    if (win) {
                        if (firstMove) *firstMove = cell;
                        break;
                    }
                }
            }
        }
        if (!Halted()) threatCache.Note(key, depth, win);
        return win;
    }

    // The defender to move after an attacker's move in Vct: true when every answer loses.
    bool VctDefend(std::int32_t attacker, std::int32_t depth) {
        if (Tick()) return false;
        const std::int32_t defender = 1 - attacker;
        if (!board.WinCells(defender).Empty()) return false;
        const TMasterBoard::TCellSet& wins = board.WinCells(attacker);
        if (wins.Size() >= 2) return true;
        if (wins.Size() == 1) {
            const std::int32_t block = wins[0];
            board.Place(block, defender);
            const bool win = Vct(attacker, depth);
            board.Remove(block);
            return win;
        }
        TScratch<std::int32_t> scratch(cells);
        std::vector<std::int32_t>& defences = scratch.list;
        if (!ThreatDefences(attacker, defences)) return false;
        for (std::int32_t cell : defences) {
            board.Place(cell, defender);
            const bool win = Vct(attacker, depth);
            board.Remove(cell);
            if (!win || Halted()) return false;
        }
        return true;
    }

    // When attacker threatens to make two winning cells with its next move (and has no four), the
    // cells the other side may answer on: each such cell, the winning cells it would make, and the
    // other side's own fours. False when there is no such threat.
    bool ThreatDefences(std::int32_t attacker, std::vector<std::int32_t>& defences) {
        TScratch<std::int32_t> scratch(cells);
        std::vector<std::int32_t>& doubles = scratch.list;
        board.DoubleFourCells(attacker, doubles);
        if (doubles.empty()) return false;
        const std::int32_t defender = 1 - attacker;
        for (std::int32_t cell : doubles) {
            defences.push_back(cell);
            std::int32_t made[16];
            const std::int32_t count = board.WinCellsAfter(attacker, cell, made, 16);
            defences.insert(defences.end(), made, made + count);
        }
        for (std::int32_t cell : board.FourCells(defender)) defences.push_back(cell);
        std::sort(defences.begin(), defences.end());
        defences.erase(std::unique(defences.begin(), defences.end()), defences.end());
        std::sort(defences.begin(), defences.end(), [&](std::int32_t a, std::int32_t b) {
            const std::int32_t va = board.Gain(defender, a);
            const std::int32_t vb = board.Gain(defender, b);
            return va != vb ? va > vb : a < b;
        });
        return true;
    }

    // ---- Main search ---------------------------------------------------------------------------

    std::int32_t MoveOrderValue(std::int32_t side, std::int32_t cell, std::int32_t ply, std::int32_t tableMove) const {
        if (cell == tableMove) return 1 << 30;
        std::int32_t value = board.Gain(side, cell);
        if (board.FourWindows(side, cell) > 0) value += 2000;
        if (board.FourWindows(1 - side, cell) > 0) value += 600;
        if (ply <= cMaxPly && (killers[ply][0] == cell || killers[ply][1] == cell)) value += 300;
        value += std::min(history[side][cell], 400);
        return value;
    }

    // The moves worth searching for side, best first, at most limit of them (0: all).
    void GenerateMoves(std::int32_t side, std::int32_t ply, std::int32_t tableMove, std::int32_t limit,
                       std::vector<std::int32_t>& moves) {
        moves.clear();
        TScratch<std::int32_t> scratch(cells);
        std::vector<std::int32_t>& defences = scratch.list;
        if (ThreatDefences(1 - side, defences)) {
            // The other side threatens two winning cells: only the cells that spoil every such
            // threat, or a four of ours, can hold.
            moves = defences;
            for (std::int32_t cell : board.FourCells(side))
                if (std::find(moves.begin(), moves.end(), cell) == moves.end()) moves.push_back(cell);
        } else {
            moves.assign(board.NearCells().begin(), board.NearCells().end());
            if (moves.empty()) {
                for (std::int32_t cell = 0; cell < board.CellCount(); ++cell)
                    if (board.IsEmpty(cell)) moves.push_back(cell);
            }
        }
        std::vector<std::pair<std::int32_t, std::int32_t>> scored;
        scored.reserve(moves.size());
        for (std::int32_t cell : moves) scored.emplace_back(-MoveOrderValue(side, cell, ply, tableMove), cell);
        const std::size_t keep = limit > 0 ? std::min(scored.size(), static_cast<std::size_t>(limit)) : scored.size();
        std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(keep), scored.end());
        moves.clear();
        for (std::size_t i = 0; i < keep; ++i) moves.push_back(scored[i].second);
    }

    std::int32_t Evaluate(std::int32_t side) const {
        // The side to move gets to add its stone first, which the sums alone do not see.
        return board.Evaluate(side) + board.PresenceTotal(side) / 8;
    }

    std::int32_t Search(std::int32_t side, std::int32_t depth, std::int32_t alpha, std::int32_t beta, std::int32_t ply,
                        bool pvNode) {
        pvLength[ply] = ply;
        if (Tick()) return 0;
        const std::int32_t other = 1 - side;
        if (!board.WinCells(side).Empty()) return cMasterWinScore - ply - 1;
        if (board.OpenWindows() == 0 || board.IsFull()) return 0;
        const std::int32_t otherWins = board.WinCells(other).Size();
        if (otherWins >= 2) return -(cMasterWinScore - ply - 2);
        if (ply >= cMaxPly) return Evaluate(side);

        const std::uint64_t key = board.Hash() ^ (side ? 0x9D2C5680A1B3E7F1ULL : 0);
        TTranspositionTable::Entry entry;
        std::int32_t tableMove = -1;
        if (shared.table->Probe(key, entry)) {
            tableMove = entry.move;
            if (tableMove >= board.CellCount() || (tableMove >= 0 && !board.IsEmpty(tableMove))) tableMove = -1;
            const std::int32_t score = ScoreFromTable(entry.score, ply);
            if (!pvNode && entry.depth >= depth) {
                if (entry.bound == TTranspositionTable::boundExact) return score;
                if (entry.bound == TTranspositionTable::boundLower && score >= beta) return score;
                if (entry.bound == TTranspositionTable::boundUpper && score <= alpha) return score;
            }
        }

        TScratch<std::int32_t> moveScratch(cells);
        std::vector<std::int32_t>& moves = moveScratch.list;
        bool forced = false;
        if (otherWins == 1) {
            moves.push_back(board.WinCells(other)[0]);
            forced = true;
        } else {
            for (std::int32_t cell : board.FourCells(side))
                if (board.MakesDoubleFour(side, cell)) return cMasterWinScore - ply - 3;
            if (depth <= 0) {
                if (shared.options.leafVcf && !board.FourCells(side).Empty() && Vcf(side, cLeafVcfDepth))
                    return cMasterWinScore - ply - cThreatWinPlies;
                if (Halted()) return 0;
                return Evaluate(side);
            }
            const std::int32_t limit = ply == 0 ? 0 : ply <= 2 ? 20 : 12;
            GenerateMoves(side, ply, tableMove, limit, moves);
        }

        const std::int32_t alphaStart = alpha;
        std::int32_t best = -cInfinity;
        std::int32_t bestMove = moves.empty() ? -1 : moves[0];
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const std::int32_t cell = moves[i];
            board.Place(cell, side);
            // A forced answer costs no depth: the line it answers is searched to the same depth.
            const std::int32_t childDepth = forced ? depth : depth - 1;
            std::int32_t score;
            if (i == 0) {
                score = -Search(other, childDepth, -beta, -alpha, ply + 1, pvNode);
            } else {
                const bool tactical = board.FourWindows(side, cell) > 0 || board.WinCells(side).Size() > 0;
                const std::int32_t reduction = (!tactical && i >= 3 && depth >= 3) ? 1 + (i >= 8 && depth >= 5) : 0;
                score = -Search(other, childDepth - reduction, -alpha - 1, -alpha, ply + 1, false);
                if (score > alpha && (reduction > 0 || (pvNode && score < beta)))
                    score = -Search(other, childDepth, -beta, -alpha, ply + 1, pvNode);
            }
            board.Remove(cell);
            if (stopped || localStopped) return best > -cInfinity ? best : 0;
            if (score > best) {
                best = score;
                bestMove = cell;
                if (score > alpha) {
                    alpha = score;
                    pv[ply][ply] = cell;
                    for (std::int32_t next = ply + 1; next < pvLength[ply + 1]; ++next)
                        pv[ply][next] = pv[ply + 1][next];
                    pvLength[ply] = std::max(ply + 1, pvLength[ply + 1]);
                    if (score >= beta) {
                        if (!forced && ply <= cMaxPly && killers[ply][0] != cell) {
                            killers[ply][1] = killers[ply][0];
                            killers[ply][0] = cell;
                        }
                        history[side][cell] += depth * depth;
                        break;
                    }
                }
            }
        }
        if (moves.empty()) return Evaluate(side);

        TTranspositionTable::Entry store;
        store.move = bestMove;
        store.score = ScoreToTable(best, ply);
        store.depth = depth;
        store.bound = best >= beta        ? TTranspositionTable::boundLower
                      : best > alphaStart ? TTranspositionTable::boundExact
                                          : TTranspositionTable::boundUpper;
        shared.table->Store(key, store);
        return best;
    }

    // One iteration over the root moves at depth; the moves are left sorted best first. Returns
    // false when it was stopped before the first move was searched to the end.
    bool SearchRoot(std::vector<TRootMove>& rootMoves, std::int32_t depth) {
        const std::int32_t side = rootSide;
        std::int32_t alpha = -cInfinity;
        const std::int32_t beta = cInfinity;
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
                if (score > alpha && !stopped) score = -Search(1 - side, depth - 1, -beta, -alpha, 1, true);
            }
            board.Remove(move.cell);
            if (stopped) break;
            any = true;
            move.score = score;
            if (score > alpha) {
                alpha = score;
                pv[0][0] = move.cell;
                for (std::int32_t next = 1; next < pvLength[1]; ++next) pv[0][next] = pv[1][next];
                pvLength[0] = std::max(1, pvLength[1]);
                // The new best goes first, so that a stopped iteration still leaves it on top.
                std::rotate(rootMoves.begin(), rootMoves.begin() + static_cast<std::ptrdiff_t>(i),
                            rootMoves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            }
        }
        if (!any) return false;
        if (!stopped) {
            std::stable_sort(rootMoves.begin(), rootMoves.end(),
                             [](const TRootMove& a, const TRootMove& b) { return a.score > b.score; });
        }
        return true;
    }
};

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

class TMasterSearchImpl {
public:
    TTranspositionTable table;
    std::int32_t tableBoardSize = 0;
    std::int32_t tableLineSize = 0;
    std::size_t tableBytes = 0;
    TMasterOptions options;

    TMasterResult Choose(const TMasterPosition& position, const TMasterLimits& limits, const std::atomic<bool>* stop);

private:
    void PrepareTable(std::int32_t boardSize, std::int32_t lineSize, std::size_t bytes);
};

void TMasterSearchImpl::PrepareTable(std::int32_t boardSize, std::int32_t lineSize, std::size_t bytes) {
    // A small board needs only a small table, and a big table costs time to clear.
    const std::size_t cells = static_cast<std::size_t>(boardSize) * static_cast<std::size_t>(boardSize);
    std::size_t wanted = std::min(bytes, cells * 4096 * 16);
    wanted = std::max<std::size_t>(wanted, 16 * 1024);
    if (boardSize != tableBoardSize || lineSize != tableLineSize || wanted != tableBytes) {
        table.Resize(wanted);
        tableBoardSize = boardSize;
        tableLineSize = lineSize;
        tableBytes = wanted;
    }
    table.NextGeneration();
}

TMasterResult TMasterSearchImpl::Choose(const TMasterPosition& position, const TMasterLimits& limits,
                                        const std::atomic<bool>* stop) {
    const Clock::time_point start = Clock::now();
    const std::int32_t size = position.boardSize;
    if (size < 1 || size > 100) throw std::invalid_argument("Master: board size " + std::to_string(size));
    if (position.lineSize < 1 || position.lineSize > 100)
        throw std::invalid_argument("Master: line size " + std::to_string(position.lineSize));
    if (position.cells.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        throw std::invalid_argument("Master: the cells do not fit the board");
    if (position.sideToMove != 1 && position.sideToMove != 2)
        throw std::invalid_argument("Master: the side to move is 1 or 2");

    TMasterResult result;
    auto finish = [&](std::int32_t cell, std::int32_t score, std::int64_t nodes) {
        if (cell >= 0) {
            result.x = cell % size + 1;
            result.y = cell / size + 1;
            if (result.pv.empty()) result.pv.push_back(TBoardCell{result.x, result.y});
        }
        result.score = score;
        result.nodes += nodes;
        result.elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        return result;
    };

    const std::int32_t side = position.sideToMove - 1;
    const std::int32_t other = 1 - side;
    const std::int32_t lineSize = position.lineSize;
    if (lineSize > size) {
        // No window at all: every cell is as good as any other.
        for (std::int32_t cell = 0; cell < size * size; ++cell)
            if (position.cells[static_cast<std::size_t>(cell)] == 0) return finish(cell, 0, 0);
        return finish(-1, 0, 0);
    }
    TMasterBoard board(size, lineSize);
    std::int32_t firstEmpty = -1;
    for (std::int32_t cell = 0; cell < size * size; ++cell) {
        const std::uint8_t code = position.cells[static_cast<std::size_t>(cell)];
        if (code == 1 || code == 2)
            board.Place(cell, code - 1);
        else if (code != 0)
            throw std::invalid_argument("Master: a cell holds " + std::to_string(code));
        else if (firstEmpty < 0)
            firstEmpty = cell;
    }
    if (firstEmpty < 0) return finish(-1, 0, 0);
    if (board.StoneCount() == 0) {
        const std::int32_t middle = (size - 1) / 2;
        return finish(board.Cell(middle, middle), 0, 0);
    }
    if (board.HasLine()) {
        // The game is over; any empty cell answers.
        const std::int32_t cell = board.NearCells().Empty() ? firstEmpty : board.NearCells()[0];
        return finish(cell, 0, 0);
    }
    // The smallest cell of a set, so that the choice does not depend on the set's history.
    auto smallest = [](const TMasterBoard::TCellSet& set) { return *std::min_element(set.begin(), set.end()); };
    if (!board.WinCells(side).Empty()) return finish(smallest(board.WinCells(side)), cMasterWinScore - 1, 0);
    if (!board.WinCells(other).Empty()) {
        // The one move that does not lose at once (or, with two winning cells, none does).
        const bool lost = board.WinCells(other).Size() >= 2;
        return finish(smallest(board.WinCells(other)), lost ? -(cMasterWinScore - 2) : 0, 0);
    }

    PrepareTable(size, lineSize, limits.memoryBytes);
    TSharedSearch shared;
    shared.table = &table;
    shared.options = options;
    shared.external = stop;
    shared.start = start;
    shared.nodeBudget = limits.nodes;
    std::int64_t timeMs = limits.timeMs;
    if (timeMs <= 0 && limits.nodes <= 0) timeMs = 1000;
    shared.hasDeadline = timeMs > 0;
    shared.deadline = start + std::chrono::milliseconds(timeMs);

    TSearcher main(board, side, shared);
    // The threat searches before the main search each get a share of the budget; the main search
    // keeps at least half of it.
    auto nodeShare = [&](std::int64_t divisor) {
        return limits.nodes > 0 ? std::max<std::int64_t>(limits.nodes / divisor, 1) : 0;
    };
    auto timeShare = [&](std::int64_t divisor) { return timeMs > 0 ? std::max<std::int64_t>(timeMs / divisor, 1) : 0; };

    {
        std::vector<std::int32_t> doubles;
        board.DoubleFourCells(side, doubles);
        if (!doubles.empty()) return finish(*std::min_element(doubles.begin(), doubles.end()), cMasterWinScore - 3, 0);
    }
    // A forced win by fours: play it.
    {
        main.SetLocalLimit(nodeShare(16), timeShare(16));
        std::int32_t move = -1;
        if (main.Vcf(side, cRootVcfDepth, &move) && move >= 0) {
            main.ClearLocalLimit();
            return finish(move, cMasterWinScore - cThreatWinPlies, main.nodes);
        }
        main.ClearLocalLimit();
        if (main.stopped) return finish(board.NearCells().Empty() ? firstEmpty : board.NearCells()[0], 0, main.nodes);
    }

    std::vector<std::int32_t> candidates;
    main.GenerateMoves(side, 0, -1, 0, candidates);
    if (candidates.size() == 1) return finish(candidates[0], 0, main.nodes);

    if (options.useVct) {
        main.SetLocalLimit(nodeShare(8), timeShare(8));
        std::int32_t move = -1;
        const bool win = main.Vct(side, cRootVctDepth, &move);
        main.ClearLocalLimit();
        if (win && move >= 0) return finish(move, cMasterWinScore - cThreatWinPlies, main.nodes);
    }

    // The moves after which the other side has no forced win by fours (or by fours and threes),
    // when it has one now; if every move loses so, all stay and the search picks the longest
    // resistance.
    if (options.defendThreats && !main.stopped) {
        for (const bool withThrees : {false, true}) {
            if (withThrees && !options.useVct) break;
            main.SetLocalLimit(nodeShare(withThrees ? 8 : 16), timeShare(withThrees ? 8 : 16));
            const bool threat = withThrees ? main.Vct(other, cRootVctDepth) : main.Vcf(other, cRootVcfDepth);
            if (threat && !main.Halted()) {
                std::vector<std::int32_t> holding;
                for (std::int32_t cell : candidates) {
                    main.board.Place(cell, side);
                    const bool loses = withThrees ? main.Vct(other, cRootVctDepth) : main.Vcf(other, cRootVcfDepth);
                    main.board.Remove(cell);
                    if (main.Halted()) break;
                    if (!loses) holding.push_back(cell);
                }
                if (!main.Halted() && !holding.empty()) candidates = holding;
            }
            main.ClearLocalLimit();
            if (main.stopped) break;
        }
        if (candidates.size() == 1) return finish(candidates[0], 0, main.nodes);
    }
    if (main.stopped) return finish(candidates[0], 0, main.nodes);

    std::vector<TRootMove> rootMoves;
    for (std::int32_t cell : candidates) rootMoves.push_back(TRootMove{cell, -cInfinity, -cInfinity});
    // Huge boards: the root keeps the most promising moves only.
    if (rootMoves.size() > 40) rootMoves.resize(40);

    const std::int32_t empties = size * size - board.StoneCount();
    const std::int32_t maxDepth = Clamp(empties, 1, cMaxDepth);
    const bool parallel = limits.threads > 1 && limits.nodes <= 0 && size <= 20;
    std::vector<std::thread> helpers;
    std::vector<std::unique_ptr<TSearcher>> helperSearchers;
    if (parallel) {
        const std::int32_t count = std::min(limits.threads, 64) - 1;
        for (std::int32_t i = 0; i < count; ++i) {
            helperSearchers.push_back(std::make_unique<TSearcher>(main.board, side, shared));
            TSearcher* helper = helperSearchers.back().get();
            std::vector<TRootMove> helperMoves = rootMoves;
            // Helpers start one iteration deeper on alternate threads and in another move order,
            // so that they fill the table with what the main thread will need next.
            const std::int32_t offset = 1 + (i % 2);
            helpers.emplace_back([helper, helperMoves, offset, maxDepth, i]() mutable {
                if (helperMoves.size() > 1)
                    std::rotate(helperMoves.begin(),
                                helperMoves.begin() + (1 + i) % static_cast<std::int32_t>(helperMoves.size()),
                                helperMoves.end());
                for (std::int32_t depth = offset; depth <= maxDepth && !helper->stopped; ++depth)
                    helper->SearchRoot(helperMoves, depth);
            });
        }
    }

    std::int32_t bestCell = rootMoves[0].cell;
    std::int32_t bestScore = 0;
    std::vector<std::int32_t> bestPv{bestCell};
    for (std::int32_t depth = 1; depth <= maxDepth; ++depth) {
        const bool complete = main.SearchRoot(rootMoves, depth);
        if (complete) {
            bestCell = rootMoves[0].cell;
            bestScore = rootMoves[0].score;
            if (main.pvLength[0] > 0 && main.pv[0][0] == bestCell)
                bestPv.assign(main.pv[0], main.pv[0] + main.pvLength[0]);
            else
                bestPv.assign(1, bestCell);
            if (!main.stopped) result.depth = depth;
        }
        if (main.stopped) break;
        if (bestScore > cMasterWinThreshold || bestScore < -cMasterWinThreshold) break;
        // Only one move does not lose: no need to look further.
        std::int32_t holding = 0;
        for (const TRootMove& move : rootMoves) holding += move.score > -cMasterWinThreshold;
        if (holding <= 1) break;
        // An iteration takes longer than all before it; one that cannot finish is not begun.
        if (shared.hasDeadline) {
            const std::int64_t spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (spent * 2 > timeMs) break;
        }
    }
    shared.stopAll.store(true);
    std::int64_t helperNodes = 0;
    for (std::thread& helper : helpers) helper.join();
    for (const auto& helper : helperSearchers) helperNodes += helper->nodes;

    result.pv.clear();
    for (std::int32_t cell : bestPv) result.pv.push_back(TBoardCell{cell % size + 1, cell / size + 1});
    return finish(bestCell, bestScore, main.nodes + helperNodes);
}

TMasterSearch::TMasterSearch() : impl(std::make_unique<TMasterSearchImpl>()) {}

TMasterSearch::~TMasterSearch() = default;

TMasterResult TMasterSearch::Choose(const TMasterPosition& position, const TMasterLimits& limits,
                                    const std::atomic<bool>* stop) {
    return impl->Choose(position, limits, stop);
}

void TMasterSearch::SetOptions(const TMasterOptions& options) {
    impl->options = options;
}

void TMasterSearch::Clear() {
    impl->table.Clear();
}

TMasterResult ChooseMasterMove(const TMasterPosition& position, const TMasterLimits& limits,
                               const std::atomic<bool>* stop) {
    TMasterSearch search;
    return search.Choose(position, limits, stop);
}
