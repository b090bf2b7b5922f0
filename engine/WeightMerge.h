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

// Merges values[i] into weights[i] for i < count, several cells at a time (engine/VectorLanes.h);
// each lane does exactly what MergedWeight does, and each cell gets exactly one merge.
inline void MergeEach(double* weights, const double* values, std::int32_t count) {
    std::int32_t i = 0;
    for (; i + lanes::cDoubles <= count; i += lanes::cDoubles) {
        lanes::Doubles current;
        lanes::Doubles value;
        std::memcpy(&current, weights + i, sizeof current);
        std::memcpy(&value, values + i, sizeof value);
        const lanes::Doubles increased = current + 0.1;
        const lanes::Masks greater = (lanes::Masks)(value > current);
        const lanes::Masks merged = (greater & (lanes::Masks)value) | (~greater & (lanes::Masks)increased);
        std::memcpy(weights + i, &merged, sizeof merged);
    }
    for (; i < count; ++i) weights[i] = MergedWeight(weights[i], values[i]);
}
