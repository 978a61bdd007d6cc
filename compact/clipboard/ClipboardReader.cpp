/*
 * Passes every read to one backend, chosen at the first read and then kept.
 */
#include "clipboard/ClipboardReader.h"

#include "clipboard/PortableClipboardReader.h"

#ifdef KRAPIK_HAVE_XCB
#include "clipboard/X11ClipboardReader.h"
#endif
#ifdef KRAPIK_HAVE_WIN32
#include "clipboard/WindowsClipboardReader.h"
#endif

ClipboardReader::ClipboardReader(QObject *parent)
    : QObject(parent)
{ }

ClipboardReader::~ClipboardReader() = default;

std::unique_ptr<ClipboardBackend> ClipboardReader::connectBackend()
{
#ifdef KRAPIK_HAVE_XCB
    // Null means this backend cannot serve the session, so the next one is tried.
    if (std::unique_ptr<ClipboardBackend> x11 = X11ClipboardReader::connect())
        return x11;
#endif
#ifdef KRAPIK_HAVE_WIN32
    if (std::unique_ptr<ClipboardBackend> windows = WindowsClipboardReader::connect())
        return windows;
#endif
    return std::make_unique<PortableClipboardReader>();
}

void ClipboardReader::read(QClipboard::Mode mode, Done done)
{
    // Kept between reads, since only the backend holding a pending read can drop it.
    if (!m_backend)
        m_backend = connectBackend();
    m_backend->read(mode, std::move(done));
}

// No backend exists before the first read.
bool ClipboardReader::isPending() const { return m_backend && m_backend->isPending(); }
