/*
 * Channel arithmetic that saturates through one shared clamp.
 */
#include "ChannelShift.h"

#include <algorithm>

namespace krapik::compact {

int clampChannel(long long value) { return int(std::clamp(value, 0LL, 255LL)); }

int shiftChannel(int channel, int delta)
{
    // Widened before adding, so the sum of two extreme ints cannot overflow.
    return clampChannel(static_cast<long long>(channel) + static_cast<long long>(delta));
}

int brightnessMaximum(int r, int g, int b)
{
    // Clamping first keeps the result in 0..255: a channel of 300 counts as 255 and leaves 0.
    return 255 - std::max({clampChannel(r), clampChannel(g), clampChannel(b)});
}

} // namespace krapik::compact
