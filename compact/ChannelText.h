#pragma once

#include <QString>

#include <cstdint>

namespace krapik::compact {

// Notation of the code field. A plain enum over int: the window's state keeps
// it as the numbers 1 and 2 it is known by, and they still compare with it.
enum CodeMode : int { Hex = 1, Dec = 2 };

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// A channel in decimal, without leading zeros.
QString decText(int channel);

// A channel as at least two uppercase hexadecimal digits ("00", "0A", "FF").
QString hexText(int channel);

// The colour code built from the three channel field texts: hexadecimal texts
// joined with nothing between them, decimal texts joined by single commas.
QString codeText(CodeMode mode, const QString &r, const QString &g, const QString &b);

// The 32-bit colour value 0x02BBGGRR, formed by reading "$02" followed by the
// blue, green and red hexadecimal texts.
std::uint32_t colorValue(int r, int g, int b);

// The channels of a colour value; the top byte is ignored.
Rgb channelsOf(std::uint32_t colorValue);

} // namespace krapik::compact
