#pragma once

#include <cstdint>
#include <utility>

// The compiler's generic vector types, one set per lane width. Every lane does what the scalar code
// does, one IEEE operation per element, so the results are the same bit for bit at every width.
//
// Code built on them is written once, as templates over the width, and marked always_inline: it
// then takes the instruction set of the function it is inlined into, and every copy of a template
// of one width is the same code whatever file it comes from. The program is built for the x86-64
// baseline; the wide lanes run only inside functions marked [[gnu::target("avx2")]], called only
// where ProcessorHasAvx2 says so.
namespace lanes {
// The lanes of one register width: Doubles of that width, Masks and Ints as wide, and CellInts,
// one 32-bit board cell for each lane of Doubles, and SlotBytes, one byte for each lane of Ints. The vector types are
// spelt out per width below (a vector size cannot hang on a template parameter), the rest follows from them.
template <class DoublesOfWidth, class MasksOfWidth, class IntsOfWidth, class CellIntsOfWidth, class SlotBytesOfWidth>
struct TLanes {
    using Doubles = DoublesOfWidth;
    using Masks = MasksOfWidth;
    using Ints = IntsOfWidth;
    using CellInts = CellIntsOfWidth;
    using SlotBytes = SlotBytesOfWidth;
    static constexpr int cBytes = static_cast<int>(sizeof(Doubles));
    static constexpr int cDoubles = cBytes / static_cast<int>(sizeof(double));
    static constexpr int cInts = cBytes / static_cast<int>(sizeof(std::int32_t));
    // The lanes of Doubles by number, for code that names each one.
    static constexpr std::make_index_sequence<cDoubles> cDoubleLanes{};
};

// 16 bytes: the x86-64 baseline (SSE2), on every processor the program runs on.
using TBaseline = TLanes<double __attribute__((vector_size(16))), std::int64_t __attribute__((vector_size(16))),
                         std::int32_t __attribute__((vector_size(16))), std::int32_t __attribute__((vector_size(8))),
                         std::uint8_t __attribute__((vector_size(4)))>;
// 32 bytes: AVX2, twice the merges per instruction.
using TAvx2 = TLanes<double __attribute__((vector_size(32))), std::int64_t __attribute__((vector_size(32))),
                     std::int32_t __attribute__((vector_size(32))), std::int32_t __attribute__((vector_size(16))),
                     std::uint8_t __attribute__((vector_size(8)))>;

// Whether this processor runs AVX2 code and the system keeps its registers; asked once.
bool ProcessorHasAvx2();
}  // namespace lanes
