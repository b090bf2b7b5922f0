#pragma once

#include <cstdint>
#include <vector>

#include "engine/master/ThreatCache.h"

class TSearchThread;

// The threat searches of one thread: whether the attacker, to move, wins by force with moves that
// each threaten to win at once, so that the defender's answers are few and known.
// - By continuous fours (VCF): every attacker move makes a four, a cell where one more stone
//   completes a line; the defender must take that cell. The attacker wins when two winning cells
//   stand at once (the defender can take only one) or a line is complete.
// - By fours and threes (VCT): an attacker move may also make a three, a line from which the next
//   move makes two winning cells; the defender may then answer on any cell that spoils the threat
//   (or with a four of its own, which the attacker must answer first). After its first move the
//   attacker tries only threats in line with its last stones (MasterTunables.h).
// Both are proofs within their depth: true means a forced win, false means none was found (not
// that none exists). Each stops early when its thread must give up, and then answers false.
class TThreatSearch {
public:
    explicit TThreatSearch(TSearchThread& searchThread);
    // Ready for another move's search: what earlier positions taught is forgotten.
    void Reset() { cache.Clear(); }

    // Whether attacker wins by fours within depth of its own moves; firstMove, when given, gets the
    // first move of the win. A search with firstMove never takes its answer from the cache, since
    // the cache holds no moves.
    bool Vcf(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove = nullptr);
    // The same, by fours and threes.
    bool Vct(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove = nullptr);
    // The same, deepening up to depth (MasterTunables.h): the depth of the win found, 0 when none.
    std::int32_t DeepeningVct(std::int32_t attacker, std::int32_t depth, std::int32_t* firstMove = nullptr);
    // When attacker threatens to make two winning cells with its next move (and has no four), the
    // cells the other side may answer on, sorted by the other side's gain: each such cell, the
    // winning cells it would make, and the other side's own fours. False when there is no such
    // threat.
    bool ThreatDefences(std::int32_t attacker, std::vector<std::int32_t>& defences);

private:
    std::int32_t SettledThreat(std::int32_t attacker, std::int32_t depth, std::uint64_t key, std::int32_t* firstMove);
    bool TryFour(std::int32_t attacker, std::int32_t cell, std::int32_t depth);
    bool KnownAnswer(std::int32_t known);
    bool VctDefend(std::int32_t attacker, std::int32_t depth);
    bool VctAfterDefence(std::int32_t attacker, std::int32_t cell, std::int32_t depth);
    bool VctMoves(std::int32_t attacker, std::vector<std::int32_t>& moves);
    bool InReach(std::int32_t cell) const;
    bool TryVctMove(std::int32_t attacker, std::int32_t cell, std::int32_t depth);

    TSearchThread& thread;
    TThreatCache cache;
    // The attacker's stones of the search by fours and threes, from its first move on.
    std::vector<std::int32_t> threatLine;
};
