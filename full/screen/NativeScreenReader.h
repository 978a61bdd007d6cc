#pragma once

#include "screen/ScreenReader.h"

// A reader that talks to one platform's display server itself, where Qt would
// round to device-independent pixels or see fewer monitors than there are.
// Each is built only where its platform is (screen/CMakeLists.txt) and used only
// while it can read the session it runs in; QtScreenReader picks it. What it
// cannot answer it hands to the portable reader it was given.
class NativeScreenReader : public ScreenReader
{
public:
    explicit NativeScreenReader(ScreenReader &fallback)
        : m_fallback(fallback)
    { }

    // Whether it reads this session now. Asked before every use: the
    // application, and with it the connection to the server, may change.
    virtual bool usable() = 0;

protected:
    ScreenReader &m_fallback;
};
