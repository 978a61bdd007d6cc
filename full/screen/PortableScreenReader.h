#pragma once

#include "screen/ScreenReader.h"

class QScreen;

// The real screen through Qt alone, on any platform: the pointer through
// QCursor, the pixels through QScreen::grabWindow, monitor by monitor, in
// device-independent pixels converted to physical ones (screen/ScreenScale.h).
// Above scale 1 the pointer reaches only the positions Qt can name.
class PortableScreenReader final : public ScreenReader
{
public:
    bool canReadScreen() override;
    QPoint cursorPos() override;
    bool movePointerBy(int dx, int dy) override;
    quint32 pixel(const QPoint &at) override;
    void copyRect(const QRect &rect, QImage &into) override;

private:
    // Copies the physical rectangle `part`, lying on `screen`, into `into` at `at`.
    static bool grab(const QScreen *screen, const QRect &part, QImage &into, const QPoint &at);
};
