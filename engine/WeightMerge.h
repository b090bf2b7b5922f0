#pragma once

#include <cstdint>

// The merge rule of the weighing: a strictly greater window value replaces a cell's weight, any
// other value adds 0.1 to it. The increment is the double nearest 0.1 added in double, so ten of
// them from 0.0 give 0.9999999999999999, and a window of value 1 then still replaces the weight;
// that rounding belongs to the weights.
inline double MergedWeight(double weight, double value) { return value > weight ? value : weight + 0.1; }

// Merges values[i] into weights[i] for i < count. The cells are distinct, so the compiler may
// process them side by side; each cell still gets exactly one merge here.
inline void MergeEach(double* __restrict weights, const double* __restrict values, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) weights[i] = MergedWeight(weights[i], values[i]);
}

// Merges one value into count consecutive weights.
inline void MergeAll(double* __restrict weights, double value, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) weights[i] = MergedWeight(weights[i], value);
}
