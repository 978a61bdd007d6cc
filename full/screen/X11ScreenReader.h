#pragma once

#include "screen/NativeScreenReader.h"

#include <QList>

#include <xcb/xcb.h>

// The real screen on X11, read straight from the server on Qt's own
// connection: the pointer and the pixels of the root window, in physical
// pixels, so a scale factor never shifts a reading onto a neighbouring pixel,
// and every head of the desktop is read, also those Qt does not report as
// monitors.
class X11ScreenReader final : public NativeScreenReader
{
public:
    using NativeScreenReader::NativeScreenReader;

    // Qt runs on an X server whose root window has the usual 32-bit pixel.
    // The reads below are for after it said so.
    bool usable() override;

    bool canReadScreen() override;
    QPoint cursorPos() override;
    bool movePointerBy(int dx, int dy) override;
    quint32 pixel(const QPoint &at) override;
    void copyRect(const QRect &rect, QImage &into) override;
    QPoint cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied) override;

private:
    // Looks up what the reads need on a new connection.
    void setUp(xcb_connection_t *c);
    // The root window's rectangle, read again after the monitors changed.
    QRect desktop();

    xcb_get_image_cookie_t requestImage(const QRect &part) const;
    // Takes the image asked for by requestImage into `into` at `at`.
    bool takeImage(xcb_get_image_cookie_t cookie, const QRect &part, QImage &into,
                   const QPoint &at) const;
    // Copies one rectangle lying wholly on the root window into `into` at `at`.
    bool getImage(const QRect &part, QImage &into, const QPoint &at) const;
    bool takeCursor(xcb_query_pointer_cookie_t cookie, QPoint &pos) const;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    quint8 m_depth = 0;
    bool m_usable = false;
    // XWayland refuses reads of its root window; a plain X server never does.
    bool m_rootReadable = false;
    // The root window covers the whole virtual desktop, also where Qt knows
    // of fewer monitors than there are (Xinerama heads without RandR), so
    // the pixels are read wherever the root has them.
    QRect m_rootRect;
    // Qt's monitors when m_rootRect was last read: the root is resized only
    // together with them, so it is asked again only when they change.
    QList<QRect> m_monitors;
};
