/*
 * Runs FcInit() on a background thread that wait() joins.
 */
#include "FontConfigWarmUp.h"

#ifdef KRAPIK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace krapik::compact {

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef KRAPIK_HAVE_FONTCONFIG
    m_thread = std::thread([] { FcInit(); });
#endif
}

// Destroying a std::thread that is still joinable would terminate the program.
FontConfigWarmUp::~FontConfigWarmUp() { wait(); }

void FontConfigWarmUp::wait()
{
    // False after an earlier wait(), so repeated calls are harmless.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace krapik::compact
