#pragma once

#include "screen/NativeScreenReader.h"
#include "screen/PortableScreenReader.h"

#include <memory>
#include <vector>

class QScreen;

// The real screen, through whichever reader this build has for the session:
// a native one where it reads the session now (on X11 X11ScreenReader, in
// physical pixels of the root window, every head of the desktop; on Windows
// WindowsScreenReader, in physical pixels of the virtual screen), otherwise
// the portable PortableScreenReader through QCursor and QScreen::grabWindow,
// monitor by monitor.
class QtScreenReader final : public ScreenReader
{
public:
    enum class Backend { Automatic, Portable };

    explicit QtScreenReader(Backend backend = Backend::Automatic);
    ~QtScreenReader() override;

    bool canReadScreen() override;
    QPoint cursorPos() override;
    bool movePointerBy(int dx, int dy) override;
    quint32 pixel(const QPoint &at) override;
    void copyRect(const QRect &rect, QImage &into) override;
    QPoint cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied) override;

    // A monitor's rectangle in physical desktop coordinates.
    static QRect physicalGeometry(const QScreen *screen);

private:
    // The first native reader that reads this session now, else the portable one.
    ScreenReader &reader();

    PortableScreenReader m_portable;
    std::vector<std::unique_ptr<NativeScreenReader>> m_natives;
};
