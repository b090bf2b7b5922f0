#pragma once

#include <QColor>

// A sequential colour scale that players with any common colour vision deficiency read in order:
// viridis, from dark blue-violet through teal and green to light yellow, growing steadily in
// lightness. position runs from 0 (lowest) to 1 (highest) and is clamped.
QColor WeightScaleColour(double position);
