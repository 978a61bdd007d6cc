#pragma once
// Turns fuzzer bytes into the texts a user could type or paste.
#include "color/ColorCode.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzztext {

// The first byte picks the notation and a current value; the rest is the
// text, read as UTF-8 (invalid sequences become replacement characters, as
// they do when text arrives from the clipboard).
struct Input
{
    krapik::Notation notation = krapik::Notation::Hex;
    int current = 0;
    QString text;
};

inline Input split(const std::uint8_t *data, std::size_t size)
{
    Input in;
    if (size == 0)
        return in;
    in.notation = (data[0] & 1) == 0 ? krapik::Notation::Hex : krapik::Notation::Dec;
    in.current = data[0];
    in.text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                static_cast<qsizetype>(size - 1));
    return in;
}

} // namespace fuzztext

#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) { \
            __builtin_trap(); \
        } \
    } while (0)
