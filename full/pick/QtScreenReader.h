#pragma once

#include "pick/ScreenReader.h"

class QScreen;

// The real screen. On X11 it talks to the server directly (the pointer and
// the pixels of the root window, in physical pixels), so a scale factor never
// shifts a reading onto a neighbouring pixel, and every head of the desktop
// is read, also those Qt does not report as monitors. Elsewhere it goes
// through QCursor and QScreen::grabWindow, monitor by monitor.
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
    struct X11;

    X11 *x11();
    bool grabPortable(const QScreen *screen, const QRect &part, QImage &into, const QPoint &at);

    Backend m_backend;
    X11 *m_x11 = nullptr;
};
