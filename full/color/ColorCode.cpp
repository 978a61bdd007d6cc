/*
 * Turns channel values into hexadecimal or decimal text and reads typed text back, falling back to
 * a given value or nothing when it is unreadable. Two constant tables hold each notation's writer,
 * digit test and converter, and functions that take a notation choose a table through grammar().
 * Codes are read by splitting them into channels, testing the digits, converting them to decimal
 * text and passing that to ReadClamped. No state is kept between calls.
 */
#include "color/ColorCode.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace krapik {

namespace {

// Accepts ASCII digits only, unlike QChar::isDigit, because the readers subtract '0' from what
// passes.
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
    // Pads to two digits, so 5 gives "05": a HEX code has no separator and relies on this fixed
    // width.
    return QStringLiteral("%1").arg(clampChannel(v), 2, 16, QLatin1Char('0')).toUpper();
}
QString decimal(int v) { return QString::number(clampChannel(v)); }
QString sameText(const QString &digits) { return digits; }

// clang-format off
constexpr NotationGrammar HexGrammar{
    QT_TRANSLATE_NOOP("CodeRow", "HEX"), 6, 2, QChar(), hex2, isHexDigit, HexToDec};
constexpr NotationGrammar DecGrammar{
    QT_TRANSLATE_NOOP("CodeRow", "DEC"), 11, 3, QChar(u','), decimal, isDigit, sameText};
// clang-format on

} // namespace

const NotationGrammar &grammar(Notation notation)
{
    return notation == Notation::Hex ? HexGrammar : DecGrammar;
}

Notation crosswise(Notation code) { return code == Notation::Hex ? Notation::Dec : Notation::Hex; }

QString ChannelText(int value, Notation notation)
{
    return grammar(crosswise(notation)).write(value);
}

QString CodeText(int red, int green, int blue, Notation notation)
{
    const NotationGrammar &code = grammar(notation);
    QString text = code.write(red);
    for (int value : {green, blue}) {
        if (!code.separator.isNull())
            text += code.separator;
        text += code.write(value);
    }
    return text;
}

QString CodeText(const Channels &c, Notation notation) { return CodeText(c.r, c.g, c.b, notation); }

QString TrimField(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= ' ')
        ++first;
    // The bound last > first makes a text of nothing but blanks end as an empty one.
    while (last > first && text.at(last - 1).unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

QString Convert(const QString &text, int currentValue, Notation notation)
{
    // The field uses the opposite notation. With a DEC code, "7D" becomes 7 * 16 + 13 = "125", and
    // lowercase "7d" is refused; with a HEX code, digits come back as typed, even above 255.
    const NotationGrammar &field = grammar(crosswise(notation));
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), field.isDigit))
        return QString::number(currentValue);
    return field.decimal(text);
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
    // The negative range reaches one further: "-2147483648" is accepted, while "2147483648" gives
    // the current position.
    const qint64 limit = negative ? qint64(std::numeric_limits<qint32>::max()) + 1
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 magnitude = 0;
    for (qsizetype i = negative ? 1 : 0; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text.at(i).unicode() - '0');
        // Checking after each digit keeps the magnitude below 2.2e10, far inside 64 bits, however
        // long the text is.
        if (magnitude > limit)
            return current;
    }
    return text;
}

std::optional<Channels> ReadCode(const QString &text, Notation notation)
{
    const NotationGrammar &code = grammar(notation);
    QStringList channels;
    if (code.separator.isNull()) {
        for (int i = 0; i < 3; ++i)
            channels.append(text.mid(i * code.channelLength, code.channelLength));
        // Past the end, mid gives short or empty pieces, so a full last piece proves the first two
        // are full. "7D7D7" leaves "7" and is refused.
        if (channels.last().size() < code.channelLength)
            return std::nullopt;
    } else {
        // Empty parts are kept by split, so "1,,2" passes the count of three and is refused in the
        // loop below.
        channels = text.split(code.separator);
        if (channels.size() != 3)
            return std::nullopt;
    }
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString &channel = channels.at(i);
        if (channel.isEmpty() || !std::all_of(channel.cbegin(), channel.cend(), code.isDigit))
            return std::nullopt;
        // Out-of-range channels are clamped, not refused: "300,0,0" reads as 255, 0, 0.
        values[i] = ReadClamped(code.decimal(channel), 0, 255, 0);
    }
    return Channels{values[0], values[1], values[2]};
}

QString ConvertCode(const QString &text, const QString &currentCode, Notation notation)
{
    // The accepted text comes back unclamped, so "300,0,0" stays as typed until ParseCode reads
    // it.
    return ReadCode(text, notation) ? text : currentCode;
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
        // The magnitude is at most 2^40 before each step, so ten times that still fits in 64 bits.
        magnitude = std::min(cap, magnitude * 10 + (c.unicode() - '0'));
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // std::clamp requires lo not to exceed hi. With 0..255, "-5" gives 0 and "999" gives 255.
    return int(std::clamp<qint64>(value, lo, hi));
}

Channels ParseCode(const QString &code, Notation notation, const Channels &fallback)
{
    return ReadCode(code, notation).value_or(fallback);
}

} // namespace krapik
