/*
 * Passes each screen question on to a reader that reader() picks anew for every call, so a change
 * of session takes effect at the next call. ScreenReader::system() hands out one shared instance.
 */
#include "screen/QtScreenReader.h"

#include "screen/ScreenScale.h"

#ifdef KRAPIK_HAVE_XCB
#include "screen/X11ScreenReader.h"
#endif
#ifdef KRAPIK_HAVE_GDI
#include "screen/WindowsScreenReader.h"
#endif

QtScreenReader::QtScreenReader(Backend backend)
{
    // With no native readers in the list, reader() falls through to m_portable.
    if (backend == Backend::Portable)
        return;
        // The native readers this build has; each hands what it cannot answer to
        // the portable one.
#ifdef KRAPIK_HAVE_XCB
    m_natives.push_back(std::make_unique<X11ScreenReader>(m_portable));
#endif
#ifdef KRAPIK_HAVE_GDI
    m_natives.push_back(std::make_unique<WindowsScreenReader>(m_portable));
#endif
}

// Members go in reverse order of declaration, so the native readers are destroyed before
// m_portable, to which they were given a reference.
QtScreenReader::~QtScreenReader() = default;

ScreenReader &QtScreenReader::reader()
{
    for (const std::unique_ptr<NativeScreenReader> &native : m_natives) {
        if (native->usable())
            return *native;
    }
    return m_portable;
}

bool QtScreenReader::canReadScreen() { return reader().canReadScreen(); }

QPoint QtScreenReader::cursorPos() { return reader().cursorPos(); }

bool QtScreenReader::movePointerBy(int dx, int dy) { return reader().movePointerBy(dx, dy); }

quint32 QtScreenReader::pixel(const QPoint &at) { return reader().pixel(at); }

void QtScreenReader::copyRect(const QRect &rect, QImage &into) { reader().copyRect(rect, into); }

QPoint QtScreenReader::cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied)
{
    return reader().cursorPosWithCopy(guess, into, copied);
}

// The leading :: is needed: without it the name would find this member and call itself without
// end.
QRect QtScreenReader::physicalGeometry(const QScreen *screen) { return ::physicalGeometry(screen); }

// The real screen lives beside its reader, so the interface knows no implementation.
ScreenReader &ScreenReader::system()
{
    // Built at the first call, not at program start.
    static QtScreenReader reader;
    return reader;
}
