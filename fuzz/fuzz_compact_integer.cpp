// The integer reading of krapik: any bytes, as 8-bit and as UTF-16 text,
// read the same way, and a decimal result reads back unchanged.
#include "IntegerText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) \
            __builtin_trap(); \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using krapik::compact::readInteger;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto narrow = readInteger(bytes);

    const std::u16string wide(bytes.begin(), bytes.end()); // Latin-1, byte for byte
    FUZZ_CHECK(readInteger(std::u16string_view(wide)) == narrow);

    if (narrow) {
        const std::string text = std::to_string(*narrow);
        FUZZ_CHECK(readInteger(std::string_view(text)) == narrow);
    }
    (void)krapik::compact::readHexChannel(std::u16string_view(wide));
    return 0;
}
