/*
 * Passes one text to a clipboard backend and turns the backend's two callbacks into state and
 * signals. The backend is either handed in or chosen at the first put(), in a fixed order where a
 * null from connect() moves on to the next.
 */
#include "clipboard/ClipboardKeeper.h"

#include "clipboard/PortableClipboardKeeper.h"

#ifdef KRAPIK_HAVE_XCB
#include "clipboard/X11ClipboardKeeper.h"
#endif
#ifdef KRAPIK_HAVE_WAYLAND
#include "clipboard/WaylandClipboardKeeper.h"
#endif
#ifdef KRAPIK_HAVE_WIN32
#include "clipboard/WindowsClipboardKeeper.h"
#endif

ClipboardKeeper::ClipboardKeeper(QObject *parent)
    : QObject(parent)
{ }

ClipboardKeeper::ClipboardKeeper(std::unique_ptr<ClipboardKeeperBackend> backend, QObject *parent)
    : QObject(parent),
      m_backend(std::move(backend))
{ }

ClipboardKeeper::~ClipboardKeeper() = default;

std::unique_ptr<ClipboardKeeperBackend> ClipboardKeeper::connectBackend()
{
#ifdef KRAPIK_HAVE_XCB
    if (std::unique_ptr<ClipboardKeeperBackend> x11 = X11ClipboardKeeper::connect())
        return x11;
#endif
#ifdef KRAPIK_HAVE_WAYLAND
    if (std::unique_ptr<ClipboardKeeperBackend> wayland = WaylandClipboardKeeper::connect())
        return wayland;
#endif
#ifdef KRAPIK_HAVE_WIN32
    if (std::unique_ptr<ClipboardKeeperBackend> windows = WindowsClipboardKeeper::connect())
        return windows;
#endif
    return std::make_unique<PortableClipboardKeeper>();
}

void ClipboardKeeper::put(const QString &text)
{
    // A second call is ignored, even if the first ended as NotPut.
    if (m_put)
        return;
    m_put = true;
    if (!m_backend)
        m_backend = connectBackend();
    m_backend->put(
            text,
            [this](ClipboardLasting lasting) {
                // The state is stored before the signal, so slots that ask isServing() or
                // lasting() see the new values; the callback may run before put() returns.
                m_settled = true;
                m_lasting = lasting;
                emit settled(lasting);
            },
            [this] {
                m_released = true;
                emit released();
            });
}
