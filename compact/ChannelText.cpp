/*
 * Converts channels to field texts and to a packed colour value and back. The packing goes through
 * hexText and readInteger, so the order in which the texts are joined decides the byte order.
 */
#include "ChannelText.h"

#include "IntegerText.h"

namespace krapik::compact {

QString decText(int channel) { return QString::number(channel); }

QString hexText(int channel)
{
    // Padding only widens: 10 becomes "0A", but 256 would stay "100".
    return QString::number(channel, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString codeText(CodeMode mode, const QString &r, const QString &g, const QString &b)
{
    if (mode == CodeMode::Hex)
        return r + g + b;
    return r + QLatin1Char(',') + g + QLatin1Char(',') + b;
}

std::uint32_t colorValue(int r, int g, int b)
{
    // Red lands in the lowest byte: 255, 128, 0 gives "$020080FF".
    const QString text = QStringLiteral("$02") + hexText(b) + hexText(g) + hexText(r);
    // Eight hexadecimal digits always read; channels outside 0..255 never get here.
    return static_cast<std::uint32_t>(readInteger(text).value_or(0));
}

Rgb channelsOf(std::uint32_t colorValue)
{
    return {int(colorValue & 0xFFu), int((colorValue >> 8) & 0xFFu),
            int((colorValue >> 16) & 0xFFu)};
}

} // namespace krapik::compact
