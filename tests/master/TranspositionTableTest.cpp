#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/master/TranspositionTable.h"

// The table gives back what was stored under a key and nothing else, wherever in the table the
// entries lie: in the first and last slots of its parts of 4 KB, next to parts never written, and
// after it is emptied.
namespace {

// 64 KB: 4096 slots of 16 bytes, a key's slot its low 12 bits.
constexpr std::size_t cTableBytes = 64 * 1024;
constexpr std::uint64_t cSlots = 4096;

std::uint64_t KeyAt(std::uint64_t slot, std::uint64_t tag) {
    return (tag << 32) | slot;
}

TTranspositionTable::Entry EntryFor(std::uint64_t slot) {
    TTranspositionTable::Entry entry;
    entry.move = static_cast<std::int32_t>(slot % 900);
    entry.score = -static_cast<std::int32_t>(slot) - 7;
    entry.depth = static_cast<std::int32_t>(slot % 50) + 1;
    entry.bound = TTranspositionTable::boundExact;
    return entry;
}

TEST(MasterTranspositionTable, GivesBackOnlyWhatWasStored) {
    TTranspositionTable table;
    table.Resize(cTableBytes);
    ASSERT_EQ(table.Bytes(), cTableBytes);
    // A part is 256 slots: its first and last, a slot alone in its part, the table's last slot.
    const std::vector<std::uint64_t> stored = {0, 255, 256, 1000, cSlots - 1};
    for (std::uint64_t slot : stored) table.Store(KeyAt(slot, 0x51), EntryFor(slot));
    for (std::int32_t round = 0; round < 2; ++round) {
        for (std::uint64_t slot : stored) {
            TTranspositionTable::Entry entry;
            ASSERT_TRUE(table.Probe(KeyAt(slot, 0x51), entry)) << "slot " << slot;
            EXPECT_EQ(entry.move, EntryFor(slot).move) << "slot " << slot;
            EXPECT_EQ(entry.score, EntryFor(slot).score) << "slot " << slot;
            EXPECT_EQ(entry.depth, EntryFor(slot).depth) << "slot " << slot;
            EXPECT_EQ(entry.bound, TTranspositionTable::boundExact) << "slot " << slot;
            // The same slot under another key, a slot beside it in a written part.
            EXPECT_FALSE(table.Probe(KeyAt(slot, 0x52), entry)) << "slot " << slot;
            EXPECT_FALSE(table.Probe(KeyAt(slot ^ 1, 0x51), entry)) << "slot " << slot;
        }
        // Parts never written, the zero key among them (an empty slot reads as zeros).
        for (std::uint64_t slot : {512u, 3000u, 0u}) {
            TTranspositionTable::Entry entry;
            EXPECT_FALSE(table.Probe(KeyAt(slot, slot == 0 ? 0 : 0x51), entry)) << "slot " << slot;
        }
        if (round == 0) {
            table.Clear();
            for (std::uint64_t slot : stored) {
                TTranspositionTable::Entry entry;
                EXPECT_FALSE(table.Probe(KeyAt(slot, 0x51), entry)) << "slot " << slot << " after Clear";
            }
            for (std::uint64_t slot : stored) table.Store(KeyAt(slot, 0x51), EntryFor(slot));
        }
    }
}

}  // namespace
