#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// The transposition table Master's threads share. Each entry is two 64-bit words, the key stored
// xor the data, so that an entry torn by two threads writing at once reads as a miss instead of as
// a wrong move or score (the lockless scheme of chess engines); nothing else is locked.
//
// Its memory comes from the system as zero pages that are only made real when an entry on them is
// first written: a table sized for a long search costs nothing on a short one, and emptying it
// hands its pages back instead of writing over them. It also keeps which parts of 4 KB were ever
// written, and reads nothing of a part that was not: a read of a page not yet real costs the
// system a page fault of its own (it maps a page of zeros), before the first write's.
class TTranspositionTable {
public:
    TTranspositionTable() = default;
    ~TTranspositionTable();
    TTranspositionTable(const TTranspositionTable&) = delete;
    TTranspositionTable& operator=(const TTranspositionTable&) = delete;

    enum Bound : std::uint8_t { boundNone = 0, boundUpper = 1, boundLower = 2, boundExact = 3 };

    struct Entry {
        std::int32_t move = -1;
        std::int32_t score = 0;
        std::int32_t depth = 0;
        Bound bound = boundNone;
    };

    // Room for about bytes of entries (a power of two of them, at least 1024), all empty.
    void Resize(std::size_t bytes);
    // Empties every entry.
    void Clear();
    // A new search: older entries give way first.
    void NextGeneration() { generation = static_cast<std::uint8_t>((generation + 1) & 63); }
    std::size_t Bytes() const { return count * sizeof(Slot); }

    bool Probe(std::uint64_t key, Entry& entry) const;
    void Store(std::uint64_t key, const Entry& entry);

private:
    // No initialisers: a slot is trivially constructed, so that zero pages are empty slots without
    // a write.
    struct Slot {
        std::atomic<std::uint64_t> check;
        std::atomic<std::uint64_t> data;
    };
    static std::uint64_t Pack(const Entry& entry, std::uint8_t generation);
    void Release();
    static constexpr std::size_t cSlotsPerPart = 4096 / sizeof(Slot);
    bool PartWritten(std::size_t index) const {
        const std::size_t part = index / cSlotsPerPart;
        return (written[part / 64].load(std::memory_order_relaxed) >> (part % 64)) & 1;
    }
    void MarkWritten(std::size_t index);

    Slot* slots = nullptr;
    // A bit per part of cSlotsPerPart slots, set once any of them is written.
    std::unique_ptr<std::atomic<std::uint64_t>[]> written;
    std::size_t count = 0;
    std::uint8_t generation = 0;
};
