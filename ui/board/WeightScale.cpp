/*
 * Finds the two table samples around a position and mixes them channel by channel.
 */
#include "ui/board/WeightScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Ten evenly spaced samples of viridis; between them the scale runs straight, so it keeps growing
// in lightness.
constexpr unsigned cSamples[] = {0x440154, 0x482878, 0x3e4989, 0x31688e, 0x26828e,
                                 0x1f9e89, 0x35b779, 0x6ece58, 0xb5de2b, 0xfde725};
constexpr int cSampleCount = sizeof(cSamples) / sizeof(cSamples[0]);

int Channel(unsigned rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

}  // namespace

QColor WeightScaleColour(double position) {
    // NaN and both infinities count as 0; clamp alone would pass NaN on to the integer cast.
    const double place = std::clamp(std::isfinite(position) ? position : 0.0, 0.0, 1.0) * (cSampleCount - 1);
    // Capped at 8 so that low + 1 stays in the table: position 1 gives place 9, low 8 and part 1,
    // exactly the last sample.
    const int low = std::min(static_cast<int>(place), cSampleCount - 2);
    const double part = place - low;
    const auto mix = [&](int shift) {
        const double from = Channel(cSamples[low], shift);
        const double to = Channel(cSamples[low + 1], shift);
        return static_cast<int>(std::lround(from + (to - from) * part));
    };
    return QColor(mix(16), mix(8), mix(0));
}
