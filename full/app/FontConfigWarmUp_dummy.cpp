#include "app/FontConfigWarmUp.h"

// Where the fonts are not read through fontconfig (Windows), nothing to warm up.
namespace krapik::pro {

FontConfigWarmUp::FontConfigWarmUp() = default;

FontConfigWarmUp::~FontConfigWarmUp() = default;

void FontConfigWarmUp::wait() { }

} // namespace krapik::pro
