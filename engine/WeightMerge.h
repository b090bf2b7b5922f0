#pragma once

#include <cstdint>
#include <cstring>

#include "engine/VectorLanes.h"

// The merge rule of the weighing: a strictly greater window value replaces a cell's weight, any
// other value adds 0.1 to it. The increment is the double nearest 0.1 added in double, so ten of
// them from 0.0 give 0.9999999999999999, and a window of value 1 then still replaces the weight;
// that rounding belongs to the weights.
inline double MergedWeight(double weight, double value) {
    const double increased = weight + 0.1;
    return value > weight ? value : increased;
}

// MergedWeight applied to weights[i] and values[i] for i < count, several cells at a time: each
// lane does exactly what MergedWeight does, and each cell gets exactly one merge. Branch-free, so
// its cost does not depend on the values.
template <class Lanes>
[[gnu::always_inline]] inline void MergeRun(double* weights, const double* values, std::int32_t count) {
    using Doubles = typename Lanes::Doubles;
    using Masks = typename Lanes::Masks;
    std::int32_t i = 0;
    for (; i + Lanes::cDoubles <= count; i += Lanes::cDoubles) {
        Doubles current;
        Doubles value;
        std::memcpy(&current, weights + i, sizeof current);
        std::memcpy(&value, values + i, sizeof value);
        const Doubles increased = current + 0.1;
        const Masks greater = (Masks)(value > current);
        const Masks merged = (greater & (Masks)value) | (~greater & (Masks)increased);
        std::memcpy(weights + i, &merged, sizeof merged);
    }
    for (; i < count; ++i) weights[i] = MergedWeight(weights[i], values[i]);
}
