// The code field reader of krapik-pro: an accepted code gives three channel
// values 0..255, and the code written back from them is accepted again and
// names the same colour; a refused code leaves the colour as it was.
#include "color/ColorCode.h"
#include "FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto in = fuzztext::split(data, size);
    const krapik::Channels before{in.current, 255 - in.current, in.current / 2};
    const QString current = krapik::CodeText(before, in.notation);

    const QString read = krapik::ConvertCode(in.text, current, in.notation);
    FUZZ_CHECK(read == in.text || read == current);

    const krapik::Channels after = krapik::ParseCode(read, in.notation, before);
    for (const int c : {after.r, after.g, after.b})
        FUZZ_CHECK(c >= 0 && c <= 255);
    if (read == current)
        FUZZ_CHECK(after == before);

    const QString normal = krapik::CodeText(after, in.notation);
    FUZZ_CHECK(krapik::ConvertCode(normal, QString(), in.notation) == normal);
    FUZZ_CHECK(krapik::ParseCode(normal, in.notation, {}) == after);
    return 0;
}
