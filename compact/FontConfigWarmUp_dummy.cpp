#include "FontConfigWarmUp.h"

// Where the fonts are not read through fontconfig (Windows), nothing to warm up.
namespace krapik::compact {

FontConfigWarmUp::FontConfigWarmUp() = default;

FontConfigWarmUp::~FontConfigWarmUp() = default;

void FontConfigWarmUp::wait() { }

} // namespace krapik::compact
