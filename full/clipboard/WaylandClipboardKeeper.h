#pragma once

#include "clipboard/PortableClipboardKeeper.h"

#include <QTimer>

#include <memory>

// The clipboard on Wayland. The compositor takes a new clipboard only from
// the client that has the keyboard, with the serial of its user's click or
// key (Qt sends the last one it saw), and ignores it otherwise without a
// word; once it has taken it, it offers the text back to that client, whose
// QClipboard reports a change it still owns. So the text counts as put only
// once that change has come; until then nothing may tell the caller it is
// there, since another client's read would find the old clipboard.
class WaylandClipboardKeeper final : public PortableClipboardKeeper
{
public:
    // A keeper where the program shows on Qt's Wayland platform, or nothing.
    static std::unique_ptr<WaylandClipboardKeeper> connect();

    void put(const QString &text, Settled settled, Released released) override;

    // How long the compositor may take to offer the text back.
    static constexpr int TimeoutMs = 1000;

private:
    WaylandClipboardKeeper() = default;

    QTimer m_timer;
};
