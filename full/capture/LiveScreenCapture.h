#pragma once

#include "capture/ScreenCapture.h"

class ScreenReader;

// A snapshot of every monitor read straight from a screen that can be read
// live (X11's root window, Windows' virtual screen: physical pixels), in one
// copy of the whole desktop, so that a pick on frozen covers works there too,
// as it does where a snapshot is all there is.
class LiveScreenCapture final : public ScreenCapture
{
public:
    explicit LiveScreenCapture(ScreenReader *live);

    ScreenPath path() const override { return ScreenPath::Direct; }
    bool available() override;
    bool capture(QList<CapturedOutput> &into) override;

private:
    ScreenReader *m_live;
};
