#pragma once

// Text forms of channel values and colour codes of krapik-pro, and the
// readers of what the user types into its fields. Pure functions: they take
// any text (empty, huge, control characters) and never fail.

#include "color/ColorValue.h"

#include <QString>

namespace krapik {

// The notation of the code field, HEX ("7D7D7D") or DEC ("125,125,125"). The
// functions below take the code's notation also where they read or write a
// channel field, which shows the other one.
enum class Notation { Hex, Dec };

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

// Returns the text when it is a readable code in the notation, else currentCode.
QString ConvertCode(const QString &text, const QString &currentCode, Notation notation);

// Decimal digits (optional leading minus) read with saturation into lo..hi.
// Anything that is not such a number yields fallback.
int ReadClamped(const QString &decimal, int lo, int hi, int fallback);

// Channels of a code accepted by ConvertCode, each clamped into 0..255.
// Unreadable text yields fallback.
Channels ParseCode(const QString &code, Notation notation, const Channels &fallback);

} // namespace krapik
