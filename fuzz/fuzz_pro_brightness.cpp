// The brightness field reader of krapik-pro: its result is always a signed
// 32-bit number, either the text itself or the current position.
#include "color/ColorCode.h"
#include "FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto in = fuzztext::split(data, size);
    const int position = in.current - 128;
    const QString trimmed = krapik::TrimField(in.text);
    const QString read = krapik::ConvertOther(trimmed, position);

    FUZZ_CHECK(read == trimmed || read == QString::number(position));
    bool ok = false;
    const qlonglong value = read.toLongLong(&ok);
    FUZZ_CHECK(ok);
    FUZZ_CHECK(value >= INT32_MIN && value <= INT32_MAX);
    FUZZ_CHECK(krapik::ReadClamped(read, -255, 255, 9999)
               == static_cast<int>(std::clamp<qlonglong>(value, -255, 255)));
    return 0;
}
