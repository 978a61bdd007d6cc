// The hexadecimal channel reading of krapik, checked against a plain reading
// of its rule: leading spaces, then one or more hexadecimal digits of either
// case, any number of them, clamped to 255; anything else gives no value.
#include "ChannelText.h"
#include "IntegerText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) \
            __builtin_trap(); \
    } while (0)

namespace {

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The rule read straight: significant digits beyond two always exceed 255.
std::optional<int> expected(std::u16string_view text)
{
    std::size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string_view::npos)
        return std::nullopt;
    for (std::size_t j = i; j < text.size(); ++j)
        if (digitValue(text[j]) < 0)
            return std::nullopt;
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    if (text.size() - i > 2)
        return 255;
    int value = 0;
    for (; i < text.size(); ++i)
        value = value * 16 + digitValue(text[i]);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using krapik::compact::readHexChannel;
    // Pairs of bytes as UTF-16 units, so that any character, lone surrogates included, can occur.
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += char16_t(data[i] | (data[i + 1] << 8));
    const std::optional<int> value = readHexChannel(std::u16string_view(text));

    FUZZ_CHECK(value == expected(text));
    if (value)
        FUZZ_CHECK(*value >= 0 && *value <= 255);
    // Unit for unit: fromUtf16 would take a leading U+FEFF for a byte order mark and drop it.
    const QString qtext(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
    FUZZ_CHECK(readHexChannel(qtext) == value);
    // Letters count alike in either case.
    bool ascii = true;
    for (const char16_t c : text)
        ascii = ascii && c < 128;
    if (ascii) {
        FUZZ_CHECK(readHexChannel(qtext.toUpper()) == value);
        FUZZ_CHECK(readHexChannel(qtext.toLower()) == value);
    }

    // What the field shows for a value reads back as that value, also after spaces and zeros.
    const int channel = size > 0 ? data[0] : 0;
    const QString shown = krapik::compact::hexText(channel);
    FUZZ_CHECK(readHexChannel(shown) == channel);
    FUZZ_CHECK(readHexChannel(QStringLiteral("  000") + shown) == channel);
    return 0;
}
