#include "engine/master/TranspositionTable.h"

#include <cstdlib>
#include <new>
#include <type_traits>

#if defined(__unix__)
#include <sys/mman.h>
#endif

// data: bits 0..31 the score, 32..47 the move + 1 (0 for none), 48..55 the depth, 56..57 the
// bound, 58..63 the generation.

namespace {

// Zeroed memory that the system makes real page by page as it is first written: an anonymous
// mapping where there is one, else calloc (which the C library serves so for large blocks).
void* ZeroPages(std::size_t bytes) {
#if defined(__unix__)
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
#else
    void* block = std::calloc(bytes, 1);
    if (!block) throw std::bad_alloc();
    return block;
#endif
}

void FreePages(void* block, std::size_t bytes) {
#if defined(__unix__)
    munmap(block, bytes);
#else
    (void)bytes;
    std::free(block);
#endif
}

}  // namespace

TTranspositionTable::~TTranspositionTable() {
    Release();
}

void TTranspositionTable::Release() {
    if (slots) FreePages(slots, count * sizeof(Slot));
    slots = nullptr;
    count = 0;
    written.reset();
}

void TTranspositionTable::Resize(std::size_t bytes) {
    static_assert(std::is_trivially_default_constructible_v<Slot>, "zero pages must be empty slots as they stand");
    std::size_t wanted = 1024;
    while (wanted * 2 * sizeof(Slot) <= bytes) wanted *= 2;
    Release();
    slots = new (ZeroPages(wanted * sizeof(Slot))) Slot[wanted];
    count = wanted;
    const std::size_t parts = (wanted + cSlotsPerPart - 1) / cSlotsPerPart;
    written.reset(new std::atomic<std::uint64_t>[(parts + 63) / 64]());
}

void TTranspositionTable::Clear() {
    if (count > 0) Resize(count * sizeof(Slot));
}

std::uint64_t TTranspositionTable::Pack(const Entry& entry, std::uint8_t generation) {
    const std::uint64_t score = static_cast<std::uint32_t>(entry.score);
    const std::uint64_t move = static_cast<std::uint64_t>(entry.move + 1) & 0xFFFF;
    const std::uint64_t depth = static_cast<std::uint64_t>(entry.depth < 0 ? 0 : entry.depth > 255 ? 255 : entry.depth);
    return score | (move << 32) | (depth << 48) | (static_cast<std::uint64_t>(entry.bound) << 56) |
           (static_cast<std::uint64_t>(generation) << 58);
}

bool TTranspositionTable::Probe(std::uint64_t key, Entry& entry) const {
    if (count == 0) return false;
    const std::size_t index = key & (count - 1);
    if (!PartWritten(index)) return false;
    const Slot& slot = slots[index];
    const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
    const std::uint64_t check = slot.check.load(std::memory_order_relaxed);
    if ((check ^ data) != key || data == 0) return false;
    entry.score = static_cast<std::int32_t>(static_cast<std::uint32_t>(data & 0xFFFFFFFFu));
    entry.move = static_cast<std::int32_t>((data >> 32) & 0xFFFF) - 1;
    entry.depth = static_cast<std::int32_t>((data >> 48) & 0xFF);
    entry.bound = static_cast<Bound>((data >> 56) & 3);
    return true;
}

void TTranspositionTable::Store(std::uint64_t key, const Entry& entry) {
    if (count == 0) return;
    const std::size_t index = key & (count - 1);
    Slot& slot = slots[index];
    // A slot of a part never written is empty, and is not read.
    const bool known = PartWritten(index);
    const std::uint64_t old = known ? slot.data.load(std::memory_order_relaxed) : 0;
    const std::uint64_t oldCheck = known ? slot.check.load(std::memory_order_relaxed) : 0;
    const bool sameKey = (oldCheck ^ old) == key;
    const std::int32_t oldDepth = static_cast<std::int32_t>((old >> 48) & 0xFF);
    const std::uint8_t oldGeneration = static_cast<std::uint8_t>(old >> 58);
    // A deeper result of this search stays unless the same position comes with a result as deep.
    if (old != 0 && oldGeneration == generation && entry.bound != boundExact &&
        entry.depth + (sameKey ? 1 : 0) < oldDepth)
        return;
    Entry kept = entry;
    // Keep the best move known for the position when the new result has none.
    if (kept.move < 0 && sameKey) kept.move = static_cast<std::int32_t>((old >> 32) & 0xFFFF) - 1;
    const std::uint64_t data = Pack(kept, generation);
    slot.data.store(data, std::memory_order_relaxed);
    slot.check.store(key ^ data, std::memory_order_relaxed);
    if (!known) MarkWritten(index);
}

// Marked after the slot is written: a thread that sees the part unwritten meanwhile misses, as it
// would if it had read the slot a moment earlier.
void TTranspositionTable::MarkWritten(std::size_t index) {
    const std::size_t part = index / cSlotsPerPart;
    written[part / 64].fetch_or(std::uint64_t{1} << (part % 64), std::memory_order_relaxed);
}
