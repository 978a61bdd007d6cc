// The channel field readers of krapik-pro: whatever is typed, the commit
// yields a channel value 0..255.
#include "color/ColorCode.h"
#include "FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto in = fuzztext::split(data, size);
    const QString trimmed = krapik::TrimField(in.text);
    const QString read = krapik::Convert(trimmed, in.current, in.notation);

    FUZZ_CHECK(!read.isEmpty());
    for (const QChar c : read)
        FUZZ_CHECK(c >= u'0' && c <= u'9');
    const int value = krapik::ReadClamped(read, 0, 255, in.current);
    FUZZ_CHECK(value >= 0 && value <= 255);

    // The field rewritten from that value reads back as the same value.
    const QString shown = krapik::ChannelText(value, in.notation);
    const QString again = krapik::Convert(shown, -1, in.notation);
    FUZZ_CHECK(krapik::ReadClamped(again, 0, 255, -1) == value);

    (void)krapik::HexToDec(in.text.isEmpty() ? QStringLiteral("0") : in.text);
    return 0;
}
