#pragma once

namespace krapik::compact {

// A channel value forced into 0..255.
int clampChannel(long long value);

// A channel moved by a brightness step and stopped at 0 or 255; the amount cut
// off is not remembered. Safe for any pair of ints.
int shiftChannel(int channel, int delta);

// The largest brightness step that keeps the brightest channel within 255.
int brightnessMaximum(int r, int g, int b);

} // namespace krapik::compact
