#pragma once

// The 32-bit colour numbers krapik-pro passes between its parts: red in bits
// 0-7, green in bits 8-15, blue in bits 16-23. A colour value, as handed to a
// control, carries 2 in the top byte (0x02BBGGRR); a screen colour carries 0
// (0x00BBGGRR), and a pixel that cannot be read reports all 32 bits set.

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace krapik {

using ColorValue = std::uint32_t;

struct Channels
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Channels &, const Channels &) = default;
};

// 0x02BBGGRR; channel values are clamped into 0..255.
ColorValue BuildColor(int red, int green, int blue);

// The three channel bytes of a colour value or a screen colour; the top byte
// is ignored, so an unreadable pixel gives 255, 255, 255.
constexpr Channels ChannelsOf(std::uint32_t color)
{
    return {int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu)};
}

// The opaque colour of the three channel bytes; the top byte is ignored.
QColor ToQColor(std::uint32_t color);

// 0x02BBGGRR of a colour's red, green and blue.
ColorValue ColorValueOf(const QColor &color);

// The screen colour 0x00BBGGRR of a QRgb pixel (alpha dropped), and back to an
// opaque QRgb.
constexpr std::uint32_t screenColorFromRgb(QRgb rgb)
{
    return (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
}

constexpr QRgb rgbFromScreenColor(std::uint32_t color)
{
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

} // namespace krapik
