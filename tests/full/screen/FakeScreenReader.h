#pragma once

#include "screen/ScreenReader.h"

#include <QList>
#include <QPair>

// A screen for tests. By default every pixel encodes its own coordinates
// (see coordinateColor), so a reading tells where it was taken; solid areas
// can be painted over that. Monitors default to one 1280 x 1024 at (0, 0);
// what lies outside every monitor reads as black in a copy and as the
// invalid colour as a single pixel, like the real screen.
class FakeScreenReader : public ScreenReader
{
public:
    explicit FakeScreenReader(const QRect &desktop = QRect(0, 0, 1280, 1024))
        : monitors{desktop}
    { }

    // Coordinates up to 4095 x 2047; never black.
    static QRgb coordinateColor(int x, int y)
    {
        return qRgb(x & 0xFF, y & 0xFF, 0x80 | (x >> 8 & 0x0F) | (y >> 8 & 0x07) << 4);
    }
    static QPoint coordinateOf(QRgb rgb)
    {
        const int b = qBlue(rgb);
        return QPoint(qRed(rgb) | (b & 0x0F) << 8, qGreen(rgb) | (b >> 4 & 0x07) << 8);
    }
    static bool isCoordinateColor(QRgb rgb) { return qBlue(rgb) & 0x80; }

    // Paints a solid area over what lies there (later areas on top).
    void fill(const QRect &area, QRgb color) { areas.append({area, color}); }

    bool onMonitor(const QPoint &p) const
    {
        for (const QRect &m : monitors) {
            if (m.contains(p))
                return true;
        }
        return false;
    }

    // What the screen shows at p, black outside every monitor or when unreadable.
    QRgb shown(const QPoint &p) const
    {
        if (!readable || !onMonitor(p))
            return qRgb(0, 0, 0);
        for (auto it = areas.crbegin(); it != areas.crend(); ++it) {
            if (it->first.contains(p))
                return it->second;
        }
        return coordinateColor(p.x(), p.y());
    }

    // A session that hides the screen (Wayland): no live reading at all.
    bool canReadScreen() override { return liveReadable; }

    QPoint cursorPos() override
    {
        ++cursorReads;
        return cursor;
    }

    // The pointer moves as the X server moves it; a Wayland session refuses.
    bool movePointerBy(int dx, int dy) override
    {
        if (!pointerMovable)
            return false;
        cursor += QPoint(dx, dy);
        return true;
    }

    quint32 pixel(const QPoint &at) override
    {
        ++pixelReads;
        if (!readable || !onMonitor(at))
            return InvalidColor;
        return screenColorFromRgb(shown(at));
    }

    void copyRect(const QRect &rect, QImage &into) override
    {
        ++copies;
        lastCopy = rect;
        prepare(into, rect.size());
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x)
                into.setPixel(x, y, shown(rect.topLeft() + QPoint(x, y)));
        }
    }

    // Takes the guess like the real screen does, so that callers meet both a
    // right and a wrong guess.
    QPoint cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied) override
    {
        copyRect(guess, into);
        copied = true;
        return cursorPos();
    }

    QPoint cursor{0, 0};
    bool readable = true;
    bool liveReadable = true;
    bool pointerMovable = true;
    QList<QRect> monitors;
    QList<QPair<QRect, QRgb>> areas;

    int cursorReads = 0;
    int pixelReads = 0;
    int copies = 0;
    QRect lastCopy;
};
