#include "engine/master/ThreatSearch.h"

#include <algorithm>
#include <cstdlib>

#include "engine/master/SearchThread.h"

namespace {

// The two searches and the two attackers keep their results apart in one cache: each has its own
// salt on the position's key.
constexpr std::uint64_t cVcfSalt[2] = {0x7A3C5E1F2B4D6981ULL, 0x1F9E8D7C6B5A4938ULL};
constexpr std::uint64_t cVctSalt[2] = {0x5A5AC3C31E1E8787ULL, 0x2D4B6F8091A3C5E7ULL};

}  // namespace

TThreatSearch::TThreatSearch(TSearchThread& searchThread)
    : thread(searchThread), cache(searchThread.Board().CellCount()) {}

// What both searches settle before trying a move: 1 when the attacker has a win standing (its cell
// in firstMove), 0 when the thread must give up, when the defender has two winning cells (it wins
// first whatever the attacker threatens) or when the depth is spent, the cached answer when there
// is one (not for a search that wants its move), and -1 when the search must go on.
std::int32_t TThreatSearch::SettledThreat(std::int32_t attacker, std::int32_t depth, std::uint64_t key,
                                          std::int32_t* firstMove) {
    if (thread.Tick()) return 0;
    const TMasterBoard& board = thread.Board();
    if (!board.WinCells(attacker).Empty()) {
        if (firstMove) *firstMove = board.WinCells(attacker)[0];
        return 1;
    }
    if (board.WinCells(1 - attacker).Size() >= 2 || depth <= 0) return 0;
    if (!firstMove) return cache.Look(key, depth);
    return -1;
}

bool TThreatSearch::Vcf(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove) {
    TMasterBoard& board = thread.Board();
    const std::uint64_t key = board.Hash() ^ cVcfSalt[attacker];
    const std::int32_t settled = SettledThreat(attacker, depth, key, firstMove);
    if (settled >= 0) return settled == 1;
    const TMasterBoard::TCellSet& defenderWins = board.WinCells(1 - attacker);
    bool win = false;
    if (defenderWins.Size() == 1) {
        // The defender has a four: the attacker must block it, and wins on only if the block is
        // a four of its own.
        const std::int32_t block = defenderWins[0];
        if (board.FourWindows(attacker, block) > 0) win = TryFour(attacker, block, depth);
        if (win && firstMove) *firstMove = block;
    } else {
        std::int32_t moves[cMostVcfMoves];
        std::int32_t count = 0;
        for (std::int32_t cell : board.FourCells(attacker)) {
            if (count == cMostVcfMoves) break;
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
            if (thread.Halted()) return false;
        }
    }
    if (!thread.Halted()) cache.Note(key, depth, win);
    return win;
}

// The attacker's four on cell and the defender's one answer, then the search by fours goes on.
// The four's winning cells are read off the board before any stone is put: two win at once, and
// with one the answer is forced. The search after the two stones answers at once at the last
// depth (the attacker's win was blocked, and the defender's stone makes none for it, so it can
// only fail) and when the cache knows the position (which had fewer than two of the defender's
// winning cells when it was noted): then its node is counted without the stones.
bool TThreatSearch::TryFour(std::int32_t attacker, std::int32_t cell, std::int32_t depth) {
    TMasterBoard& board = thread.Board();
    std::int32_t made[2];
    const std::int32_t count = board.WinCellsAfter(attacker, cell, made, 2);
    if (count != 1) return count >= 2;
    const std::int32_t block = made[0];
    const std::int32_t defender = 1 - attacker;
    if (depth <= 1) return KnownAnswer(0);
    const std::uint64_t key =
        board.Hash() ^ board.StoneKey(cell, attacker) ^ board.StoneKey(block, defender) ^ cVcfSalt[attacker];
    const std::int32_t known = cache.Look(key, depth - 1);
    if (known >= 0) return KnownAnswer(known);
    board.Place(cell, attacker);
    board.Place(block, defender);
    const bool win = Vcf(attacker, depth - 1);
    board.Remove(block);
    board.Remove(cell);
    return win;
}

// A search answered before its stones are put counts its node as it would have, and gives up the
// same.
bool TThreatSearch::KnownAnswer(std::int32_t known) {
    return !thread.Tick() && known == 1;
}

bool TThreatSearch::Vct(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove) {
    TMasterBoard& board = thread.Board();
    const std::uint64_t key = board.Hash() ^ cVctSalt[attacker];
    const std::int32_t settled = SettledThreat(attacker, depth, key, firstMove);
    if (settled >= 0) return settled == 1;
    const TMasterBoard::TCellSet& defenderWins = board.WinCells(1 - attacker);
    bool win = false;
    if (defenderWins.Size() == 1) {
        // The defender's four only delays: the forced block costs the attacker no depth, or the
        // defender's fours anywhere on the board would push the win beyond the search's depth.
        const std::int32_t block = defenderWins[0];
        win = TryVctMove(attacker, block, depth);
        if (win && firstMove) *firstMove = block;
    } else {
        std::int32_t vcfMove = -1;
        if (Vcf(attacker, std::min(depth * cVcfPerVctDepth, cRootVcfDepth), &vcfMove)) {
            win = true;
            if (firstMove) *firstMove = vcfMove;
        }
        TScratch<std::int32_t> scratch(thread.CellLists());
        std::vector<std::int32_t>& moves = scratch.list;
        if (!win && !thread.Halted()) VctMoves(attacker, moves);
        for (std::size_t i = 0; i < moves.size() && !win; ++i) {
            win = TryVctMove(attacker, moves[i], depth - 1);
            if (thread.Halted()) return false;
            if (win && firstMove) *firstMove = moves[i];
        }
    }
    if (!thread.Halted()) cache.Note(key, depth, win);
    return win;
}

std::int32_t TThreatSearch::DeepeningVct(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove) {
    for (std::int32_t next = std::min(cVctFirstDepth, depth);; next = std::min(next + cVctDepthStep, depth)) {
        if (Vct(attacker, next, firstMove)) return next;
        if (thread.Halted() || next >= depth) return 0;
    }
}

// The attacker's fours and threes worth trying, the best by gain first; after its first move
// only those in reach of its line (MasterTunables.h).
bool TThreatSearch::VctMoves(std::int32_t attacker, std::vector<std::int32_t>& moves) {
    const TMasterBoard& board = thread.Board();
    for (std::int32_t cell : board.FourCells(attacker))
        if (InReach(cell)) moves.push_back(cell);
    for (std::int32_t cell : board.ThreeCells(attacker))
        if (!board.FourCells(attacker).Contains(cell) && InReach(cell)) moves.push_back(cell);
    std::sort(moves.begin(), moves.end(), [&](std::int32_t a, std::int32_t b) {
        const std::int32_t va = board.Gain(attacker, a);
        const std::int32_t vb = board.Gain(attacker, b);
        return va != vb ? va > vb : a < b;
    });
    if (moves.size() > static_cast<std::size_t>(cMostVctMoves)) moves.resize(cMostVctMoves);
    return !moves.empty();
}

bool TThreatSearch::InReach(std::int32_t cell) const {
    if (threatLine.empty()) return true;
    const TMasterBoard& board = thread.Board();
    const std::int32_t x = board.X(cell);
    const std::int32_t y = board.Y(cell);
    const std::size_t first = threatLine.size() > static_cast<std::size_t>(cVctReachMoves)
                                  ? threatLine.size() - static_cast<std::size_t>(cVctReachMoves)
                                  : 0;
    for (std::size_t i = first; i < threatLine.size(); ++i) {
        const std::int32_t dx = std::abs(board.X(threatLine[i]) - x);
        const std::int32_t dy = std::abs(board.Y(threatLine[i]) - y);
        const bool alongLine = dx == 0 || dy == 0 || dx == dy;
        if (alongLine && std::max(dx, dy) < board.LineSize()) return true;
    }
    return false;
}

// The attacker's stone on cell, kept on its line while the defender's answers are searched with
// depth moves left.
bool TThreatSearch::TryVctMove(std::int32_t attacker, std::int32_t cell, std::int32_t depth) {
    TMasterBoard& board = thread.Board();
    board.Place(cell, attacker);
    threatLine.push_back(cell);
    const bool win = VctDefend(attacker, depth);
    threatLine.pop_back();
    board.Remove(cell);
    return win;
}

// The defender to move after an attacker's move of the search by fours and threes: true when
// every answer loses.
bool TThreatSearch::VctDefend(std::int32_t attacker, std::int32_t depth) {
    if (thread.Tick()) return false;
    TMasterBoard& board = thread.Board();
    const std::int32_t defender = 1 - attacker;
    if (!board.WinCells(defender).Empty()) return false;
    const TMasterBoard::TCellSet& wins = board.WinCells(attacker);
    if (wins.Size() >= 2) return true;
    if (wins.Size() == 1) return VctAfterDefence(attacker, wins[0], depth);
    TScratch<std::int32_t> scratch(thread.CellLists());
    std::vector<std::int32_t>& defences = scratch.list;
    // A move that threatens nothing lets the defender play anything: no proof.
    if (!ThreatDefences(attacker, defences)) return false;
    for (std::int32_t cell : defences) {
        const bool win = VctAfterDefence(attacker, cell, depth);
        if (!win || thread.Halted()) return false;
    }
    return true;
}

// The search by fours and threes after the defender's stone on cell, which leaves the attacker no
// winning cell (it had none, or only the one the stone takes; a stone makes none for the other
// side). It answers at once at depth 0 (a failure) and when the cache knows the position (which
// had fewer than two of the defender's winning cells when it was noted): then its node is counted
// without the stone.
bool TThreatSearch::VctAfterDefence(std::int32_t attacker, std::int32_t cell, std::int32_t depth) {
    TMasterBoard& board = thread.Board();
    const std::int32_t defender = 1 - attacker;
    if (depth <= 0) return KnownAnswer(0);
    const std::int32_t known = cache.Look(board.Hash() ^ board.StoneKey(cell, defender) ^ cVctSalt[attacker], depth);
    if (known >= 0) return KnownAnswer(known);
    board.Place(cell, defender);
    const bool win = Vct(attacker, depth);
    board.Remove(cell);
    return win;
}

bool TThreatSearch::ThreatDefences(std::int32_t attacker, std::vector<std::int32_t>& defences) {
    const TMasterBoard& board = thread.Board();
    TScratch<std::int32_t> scratch(thread.CellLists());
    std::vector<std::int32_t>& doubles = scratch.list;
    board.DoubleFourCells(attacker, doubles);
    if (doubles.empty()) return false;
    const std::int32_t defender = 1 - attacker;
    for (std::int32_t cell : doubles) {
        defences.push_back(cell);
        // A stone makes at most two winning cells along each of the four directions.
        std::int32_t made[8];
        const std::int32_t count = board.WinCellsAfter(attacker, cell, made, 8);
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
