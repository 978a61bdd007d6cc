#include "color/ColorCode.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace krapik {

namespace {

constexpr bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
constexpr bool isHexDigit(QChar c)
{
    return isDigit(c) || (c.unicode() >= 'A' && c.unicode() <= 'F');
}
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    if (c.unicode() >= 'A' && c.unicode() <= 'F')
        return c.unicode() - 'A' + 10;
    return 0;
}
bool allOf(const QString &text, bool (*pred)(QChar))
{
    return std::all_of(text.cbegin(), text.cend(), pred);
}
int clampChannel(int v) { return std::clamp(v, 0, 255); }
QString hex2(int v)
{
    return QStringLiteral("%1").arg(clampChannel(v), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString ChannelText(int value, Notation notation)
{
    return notation == Notation::Hex ? QString::number(clampChannel(value)) : hex2(value);
}

QString CodeText(int red, int green, int blue, Notation notation)
{
    if (notation == Notation::Hex)
        return hex2(red) + hex2(green) + hex2(blue);
    return QString::number(clampChannel(red)) + QLatin1Char(',')
           + QString::number(clampChannel(green)) + QLatin1Char(',')
           + QString::number(clampChannel(blue));
}

QString CodeText(const Channels &c, Notation notation) { return CodeText(c.r, c.g, c.b, notation); }

QString TrimField(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString Convert(const QString &text, int currentValue, Notation notation)
{
    const QString current = QString::number(currentValue);
    if (text.isEmpty())
        return current;
    if (notation == Notation::Hex)
        return allOf(text, isDigit) ? text : current;
    return allOf(text, isHexDigit) ? HexToDec(text) : current;
}

QString HexToDec(const QString &text)
{
    const int high = text.size() > 0 ? hexValue(text.at(0)) : 0;
    const int low = text.size() > 1 ? hexValue(text.at(1)) : 0;
    return QString::number(16 * high + low);
}

QString ConvertOther(const QString &text, int currentPosition)
{
    const QString current = QString::number(currentPosition);
    if (text.isEmpty() || text == QLatin1String("-"))
        return current;
    if (!(isDigit(text.at(0)) || text.at(0) == QLatin1Char('-')))
        return current;
    if (!allOf(text.mid(1), isDigit))
        return current;
    // Magnitude with saturation, so that any length of digits is safe.
    const bool negative = text.at(0) == QLatin1Char('-');
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 magnitude = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text.at(i).unicode() - '0');
        if (magnitude > limit)
            return current;
    }
    return text;
}

QString ConvertCode(const QString &text, const QString &currentCode, Notation notation)
{
    if (notation == Notation::Hex) {
        if (text.size() >= 6 && allOf(text.left(6), isHexDigit))
            return text;
        return currentCode;
    }
    if (!std::all_of(text.cbegin(), text.cend(),
                     [](QChar c) { return isDigit(c) || c == QLatin1Char(','); }))
        return currentCode;
    if (text.count(QLatin1Char(',')) != 2)
        return currentCode;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        if (part.isEmpty())
            return currentCode;
    }
    return text;
}

int ReadClamped(const QString &decimal, int lo, int hi, int fallback)
{
    if (decimal.isEmpty())
        return fallback;
    const bool negative = decimal.at(0) == QLatin1Char('-');
    const QString digits = negative ? decimal.mid(1) : decimal;
    if (digits.isEmpty() || !allOf(digits, isDigit))
        return fallback;
    // Saturate well beyond the int range; the clamp below does the rest.
    constexpr qint64 cap = qint64(1) << 40;
    qint64 magnitude = 0;
    for (QChar c : digits) {
        magnitude = std::min(cap, magnitude * 10 + (c.unicode() - '0'));
    }
    const qint64 value = negative ? -magnitude : magnitude;
    return int(std::clamp<qint64>(value, lo, hi));
}

Channels ParseCode(const QString &code, Notation notation, const Channels &fallback)
{
    if (ConvertCode(code, QString(), notation).isEmpty())
        return fallback;
    if (notation == Notation::Hex) {
        return {HexToDec(code.mid(0, 2)).toInt(), HexToDec(code.mid(2, 2)).toInt(),
                HexToDec(code.mid(4, 2)).toInt()};
    }
    const QStringList parts = code.split(QLatin1Char(','));
    return {ReadClamped(parts.at(0), 0, 255, fallback.r),
            ReadClamped(parts.at(1), 0, 255, fallback.g),
            ReadClamped(parts.at(2), 0, 255, fallback.b)};
}

} // namespace krapik
