/*
 * Puts text through Qt and holds back the verdict until the clipboard reports a change or the time
 * runs out. Put ties both events to one settle function, and whichever comes first decides.
 * Success also starts the base class's watch for a later loss.
 */
#include "clipboard/WaylandClipboardKeeper.h"

#include <QClipboard>
#include <QGuiApplication>

std::unique_ptr<WaylandClipboardKeeper> WaylandClipboardKeeper::connect()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    return std::unique_ptr<WaylandClipboardKeeper>(new WaylandClipboardKeeper);
}

void WaylandClipboardKeeper::put(const QString &text, Settled settled, Released released)
{
    if (!setText(text)) {
        settled(ClipboardLasting::NotPut);
        return;
    }
    // Either the compositor's offer of our text, or the time is up.
    auto answered = std::make_shared<bool>(false);
    // Each connection below stores its own copy of this function, so the flag sits behind a shared
    // pointer; the later event then finds it set and does nothing.
    const auto settle = [this, answered, settled, released](ClipboardLasting lasting) {
        if (*answered)
            return;
        *answered = true;
        m_timer.stop();
        if (lasting == ClipboardLasting::Served)
            watch(released);
        settled(lasting);
    };
    // Connected after setText, so a change signalled within that call is not mistaken for the
    // answer.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, this,
                     [this, settle](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard)
                             settle(ownsClipboard() ? ClipboardLasting::Served
                                                    : ClipboardLasting::NotPut);
                     });
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this,
                     [settle] { settle(ClipboardLasting::NotPut); });
    m_timer.start(TimeoutMs);
}
