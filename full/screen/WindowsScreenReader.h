#pragma once

#include "screen/NativeScreenReader.h"

#include <memory>

// The real screen on Windows, through GDI: the pointer and the pixels of the
// virtual screen in physical pixels (the program is aware of each monitor's
// scaling, so Windows scales nothing for it), every monitor included, also
// those left of or above the primary one. The pointer itself is never in a
// copy: GDI does not draw it into one.
class WindowsScreenReader final : public NativeScreenReader
{
public:
    explicit WindowsScreenReader(ScreenReader &fallback);
    ~WindowsScreenReader() override;

    // Qt runs on its Windows platform and the screen's device context is there.
    bool usable() override;

    QPoint cursorPos() override;
    bool movePointerBy(int dx, int dy) override;
    quint32 pixel(const QPoint &at) override;
    void copyRect(const QRect &rect, QImage &into) override;

private:
    struct Gdi;
    std::unique_ptr<Gdi> m_gdi;
};
