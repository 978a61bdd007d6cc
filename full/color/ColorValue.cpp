/*
 * Packs clamped channels into a colour number and converts between such numbers and QColor,
 * dropping alpha on the way in.
 */
#include "color/ColorValue.h"

#include <algorithm>

namespace krapik {

ColorValue BuildColor(int red, int green, int blue)
{
    const auto channel = [](int value) {
        return ColorValue(std::clamp(value, 0, 255));
    };
    // Red 255, green 128, blue 0 give 0x020080FF: red is the lowest byte, the reverse of QRgb.
    return 0x02000000u | channel(blue) << 16 | channel(green) << 8 | channel(red);
}

QColor ToQColor(std::uint32_t color)
{
    const Channels c = ChannelsOf(color);
    return QColor(c.r, c.g, c.b);
}

ColorValue ColorValueOf(const QColor &color)
{
    return BuildColor(color.red(), color.green(), color.blue());
}

} // namespace krapik
