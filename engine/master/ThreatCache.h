#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/master/MasterTunables.h"

// What the threat searches found for one position and attacker: the deepest search that found no
// win and the shallowest that found one, so that a search to a depth in between is run and one
// outside is answered at once. Direct-mapped by the position's key; a clash only costs a search
// again.
class TThreatCache {
public:
    explicit TThreatCache(std::int32_t cells) {
        std::size_t count = cThreatCacheLeast;
        while (count < static_cast<std::size_t>(cThreatCacheMost) &&
               count < static_cast<std::size_t>(cells) * cThreatCachePerCell)
            count *= 2;
        slots.resize(count);
    }
    // Forgets every result, keeping its room.
    void Clear() { std::fill(slots.begin(), slots.end(), TSlot{}); }
    // 1 a known win, 0 a known failure, -1 unknown.
    std::int32_t Look(std::uint64_t key, std::int32_t depth) const {
        const TSlot& slot = slots[key & (slots.size() - 1)];
        if (slot.key != key) return -1;
        if (slot.winDepth <= depth) return 1;
        if (slot.failDepth >= depth) return 0;
        return -1;
    }
    void Note(std::uint64_t key, std::int32_t depth, bool win) {
        TSlot& slot = slots[key & (slots.size() - 1)];
        if (slot.key != key) slot = TSlot{key, cNoFailure, cNoWin};
        if (win)
            slot.winDepth = std::min<std::int32_t>(slot.winDepth, depth);
        else
            slot.failDepth = std::max<std::int32_t>(slot.failDepth, depth);
    }

private:
    static constexpr std::int32_t cNoFailure = -1;
    static constexpr std::int32_t cNoWin = 127;
    struct TSlot {
        std::uint64_t key = 0;
        std::int32_t failDepth = cNoFailure;
        std::int32_t winDepth = cNoWin;
    };
    std::vector<TSlot> slots;
};
