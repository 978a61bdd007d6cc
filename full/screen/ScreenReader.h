#pragma once

#include "color/ColorValue.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

// The one way into the real screen: the pointer position, one pixel, a
// rectangle. Coordinates are physical pixels of the virtual desktop (on X11
// the root window's), so a reading never lands on a neighbour of the pixel
// the user points at, whatever the scale factor. Tests inject a fake.
class ScreenReader
{
public:
    // What a pixel that cannot be read reports: all 32 bits set.
    static constexpr quint32 InvalidColor = 0xFFFFFFFFu;

    virtual ~ScreenReader();

    // Whether this session lets the program read the screen live, pixels and
    // pointer. Where it does not, every pixel reads as InvalidColor and a
    // caller must not take that for a colour.
    virtual bool canReadScreen();

    // The pointer position.
    virtual QPoint cursorPos() = 0;

    // Moves the real pointer by physical pixels, for aiming from the
    // keyboard. False where the pointer cannot be moved (Wayland lets no
    // client warp it).
    virtual bool movePointerBy(int dx, int dy);

    // The colour of one screen pixel as 0x00BBGGRR, or InvalidColor when it
    // cannot be read (outside the desktop, no screen, the server refuses).
    virtual quint32 pixel(const QPoint &at) = 0;

    // Copies the screen rectangle into `into` (Format_RGB32, rect's size).
    // `into` is reallocated only when its size or format differ, so a caller
    // that keeps its image allocates nothing per copy. Whatever lies outside
    // the desktop, or cannot be read, is black.
    virtual void copyRect(const QRect &rect, QImage &into) = 0;

    // The pointer position, read in the same exchange with the display server
    // as a copy of `guess` into `into`: a caller that expects the pointer to
    // be where it was saves a round trip when it is. `copied` tells whether
    // `into` now holds `guess`; a reader may decline (this one does).
    virtual QPoint cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied);

    // The same into a new image.
    QImage grab(const QRect &rect);

    // The process-wide reader of the real screen. Needs a QGuiApplication.
    static ScreenReader &system();

protected:
    // Makes `into` a Format_RGB32 image of `size`, reusing it when it fits.
    static void prepare(QImage &into, const QSize &size);
    // Black over the part of `into` that could not be read.
    static void fillBlack(QImage &into, const QRect &area);
};

// Screen readers and their fakes speak in screen colours.
using krapik::rgbFromScreenColor;
using krapik::screenColorFromRgb;
