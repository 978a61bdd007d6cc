#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace krapik::compact {

// Reads a whole text as a signed 32-bit integer: optional leading spaces, an
// optional sign, then either decimal digits or "$"/"0X" followed by one to
// eight hexadecimal digits (read as a 32-bit pattern). Anything else, text
// after the number included, and decimal values outside the signed 32-bit
// range give no value. Safe for any input.
std::optional<std::int32_t> readInteger(std::string_view text);
std::optional<std::int32_t> readInteger(std::u16string_view text);
std::optional<std::int32_t> readInteger(const QString &text);

// Reads a channel field typed in hexadecimal: optional leading spaces, then one
// or more hexadecimal digits, any number of them. The value is clamped into
// 0..255. Anything else gives no value.
std::optional<int> readHexChannel(std::u16string_view text);
std::optional<int> readHexChannel(const QString &text);

} // namespace krapik::compact
