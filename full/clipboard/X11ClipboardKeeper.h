#pragma once

#include "clipboard/PortableClipboardKeeper.h"

#include <memory>

#include <xcb/xcb.h>

// The clipboard on X11, where it holds only a promise of its owner. Qt serves
// the text and, as the application object goes, hands it to the session's
// clipboard manager where one owns CLIPBOARD_MANAGER (ICCCM's SAVE_TARGETS):
// then the program may end at once. Otherwise it serves the text until
// another program owns the clipboard, or none does (a program that empties it).
class X11ClipboardKeeper final : public PortableClipboardKeeper
{
public:
    // A keeper where the program shows on Qt's X11 platform, or nothing.
    static std::unique_ptr<X11ClipboardKeeper> connect();

    void put(const QString &text, Settled settled, Released released) override;

private:
    explicit X11ClipboardKeeper(xcb_connection_t *connection);

    bool clipboardManagerRuns() const;

    // Qt's own connection.
    xcb_connection_t *m_connection;
};
