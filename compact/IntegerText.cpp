/*
 * Parses numbers from text without exceptions or locale rules; a text that does not fit the
 * grammar as a whole yields no value. The templates hold the logic once for 8-bit and 16-bit
 * characters, and the public overloads at the end only choose the character type. readInteger
 * refuses decimal values that are out of range, while readHexChannel clamps large ones.
 */
#include "IntegerText.h"

namespace krapik::compact {

namespace {

// Returns 0..15, or -1 for any other character, which callers must test before using the result.
template<typename Char>
int hexDigit(Char c)
{
    if (c >= Char('0') && c <= Char('9'))
        return int(c - Char('0'));
    if (c >= Char('A') && c <= Char('F'))
        return int(c - Char('A')) + 10;
    if (c >= Char('a') && c <= Char('f'))
        return int(c - Char('a')) + 10;
    return -1;
}

template<typename Char>
bool isDecimalDigit(Char c)
{
    return c >= Char('0') && c <= Char('9');
}

template<typename Char>
std::optional<std::int32_t> readIntegerImpl(std::basic_string_view<Char> text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == Char(' '))
        ++i;

    bool negative = false;
    // At most one sign is taken; a second one, or a space after it, fails as a digit.
    if (i < n && (text[i] == Char('+') || text[i] == Char('-'))) {
        negative = text[i] == Char('-');
        ++i;
    }

    bool hex = false;
    if (i < n && text[i] == Char('$')) {
        hex = true;
        i += 1;
    } else if (i + 1 < n && text[i] == Char('0')
               && (text[i + 1] == Char('X') || text[i + 1] == Char('x'))) {
        hex = true;
        i += 2;
    }

    // Catches an empty text, spaces alone, and a sign or prefix with no digits, such as "-" or
    // "0x".
    if (i >= n)
        return std::nullopt;

    if (hex) {
        // Up to eight digits: the 32-bit pattern, so $FFFFFFFF reads as -1.
        if (n - i > 8)
            return std::nullopt;
        // Unsigned, so that shifting into the top bit is well defined.
        std::uint32_t value = 0;
        for (; i < n; ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0)
                return std::nullopt;
            value = (value << 4) | std::uint32_t(digit);
        }
        // Negation wraps modulo 2^32: "-$1" gives the pattern FFFFFFFF, which reads as -1.
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the
    // 32-bit range, so no length of digits can overflow.
    const std::int64_t limit = negative ? std::int64_t(2147483648LL) : std::int64_t(2147483647LL);
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDecimalDigit(text[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + std::int64_t(text[i] - Char('0'));
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

template<typename Char>
std::optional<int> readHexChannelImpl(std::basic_string_view<Char> text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == Char(' '))
        ++i;
    if (i >= n)
        return std::nullopt;
    int value = 0;
    // "1FF" goes 1, 31, 511 and ends as 255. The loop still runs on after that, because a later
    // bad character must refuse the text: "FFFG" gives no value.
    for (; i < n; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        // Saturate: once above 255 the value stays clamped whatever follows.
        if (value <= 255)
            value = value * 16 + digit;
    }
    return value > 255 ? 255 : value;
}

std::u16string_view view(const QString &text)
{
    // Borrows the string's buffer, so the view must not outlive text.
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

} // namespace

std::optional<std::int32_t> readInteger(std::string_view text) { return readIntegerImpl(text); }

std::optional<std::int32_t> readInteger(std::u16string_view text) { return readIntegerImpl(text); }

std::optional<std::int32_t> readInteger(const QString &text) { return readIntegerImpl(view(text)); }

std::optional<int> readHexChannel(std::u16string_view text) { return readHexChannelImpl(text); }

std::optional<int> readHexChannel(const QString &text) { return readHexChannelImpl(view(text)); }

} // namespace krapik::compact
