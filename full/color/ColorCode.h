#pragma once

// Text forms of channel values and colour codes of krapik-pro, and the
// readers of what the user types into its fields. Pure functions: they take
// any text (empty, huge, control characters) and never fail.

#include "color/ColorValue.h"

#include <QString>

#include <optional>

namespace krapik {

// The notation of the code field, HEX ("7D7D7D") or DEC ("125,125,125"). The
// functions below take the code's notation also where they read or write a
// channel field, which shows the other one.
enum class Notation { Hex, Dec };

// How a notation writes a colour, one table per notation: the code row's
// caption, the longest code, how the code writes one channel and how text
// written that way is read. Every function below asks it; the channel fields
// use the other notation's writing (crosswise()).
struct NotationGrammar
{
    const char *label; // the caption beside the code field, untranslated ("HEX", "DEC")
    int codeLength; // the longest code ("7D7D7D": 6, "255,255,255": 11)
    int channelLength; // the longest channel written this way ("FF": 2, "255": 3)
    QChar separator; // between the code's channels; none: each takes channelLength
    QString (*write)(int value); // one channel, 0..255
    bool (*isDigit)(QChar c); // the characters a channel is written with
    QString (*decimal)(const QString &digits); // digits of this writing as a decimal text
};

const NotationGrammar &grammar(Notation notation);

// The notation of the channel fields while the code is in `code`.
Notation crosswise(Notation code);

// Text of one channel field: decimal while the code is HEX, two uppercase
// hexadecimal digits while the code is DEC (the notations are crosswise).
QString ChannelText(int value, Notation notation);

// "7D7D7D" (HEX) or "125,125,125" (DEC).
QString CodeText(int red, int green, int blue, Notation notation);
QString CodeText(const Channels &c, Notation notation);

// Removes leading and trailing spaces and control characters.
QString TrimField(const QString &text);

// Reads a channel field text; returns a decimal text (current value when
// the text cannot be read).
QString Convert(const QString &text, int currentValue, Notation notation);

// Value of the first two characters as hexadecimal digits ("A" -> 160,
// characters other than 0-9/A-F count 0), as decimal text.
QString HexToDec(const QString &text);

// Reads a signed 32-bit whole number; returns the text or the current
// position in decimal.
QString ConvertOther(const QString &text, int currentPosition);

// The channels of a code in the notation, each clamped into 0..255, or nothing
// when the text is not such a code. HEX: at least six characters, the first
// six hexadecimal digits (the rest is ignored); DEC: three non-empty runs of
// decimal digits joined by two commas, nothing else.
std::optional<Channels> ReadCode(const QString &text, Notation notation);

// Returns the text when it is a readable code in the notation, else currentCode.
QString ConvertCode(const QString &text, const QString &currentCode, Notation notation);

// Decimal digits (optional leading minus) read with saturation into lo..hi.
// Anything that is not such a number yields fallback.
int ReadClamped(const QString &decimal, int lo, int hi, int fallback);

// Channels of a code accepted by ConvertCode, each clamped into 0..255.
// Unreadable text yields fallback.
Channels ParseCode(const QString &code, Notation notation, const Channels &fallback);

} // namespace krapik
