#pragma once

#include "clipboard/ClipboardKeeperBackend.h"

#include <QObject>
#include <QString>

#include <memory>

// Puts a text on the clipboard so that other programs can paste it after
// this one is done, as "krapik-pro --pick --copy" leaves the picked code.
//
// On Windows the text goes on the clipboard as data, which the system keeps
// after the program has ended (WindowsClipboardKeeper). On X11 and Wayland
// the clipboard holds only a promise of the program that set it: where the
// session's clipboard manager takes the text over (X11's CLIPBOARD_MANAGER,
// to which Qt hands it as the application object goes), the program may end;
// elsewhere it serves the text until another program takes the clipboard
// (X11ClipboardKeeper, WaylandClipboardKeeper). Wayland takes the text only
// from the window that has the keyboard, during its user's click or key, and
// says so by offering the text back (WaylandClipboardKeeper waits for that).
class ClipboardKeeper : public QObject
{
    Q_OBJECT

public:
    explicit ClipboardKeeper(QObject *parent = nullptr);
    // With a backend of its own (tests); otherwise the one this build and
    // session offer, chosen at the first put.
    explicit ClipboardKeeper(std::unique_ptr<ClipboardKeeperBackend> backend,
                             QObject *parent = nullptr);
    ~ClipboardKeeper() override;

    // Puts the text on the clipboard, once; settled comes at once or, where
    // the desktop answers later, with the event loop running. On Wayland call
    // it while handling the user's click or key in a window that has the
    // keyboard.
    void put(const QString &text);

    bool isSettled() const { return m_settled; }
    ClipboardLasting lasting() const { return m_lasting; }
    // The text lasts while this program serves it, and nobody took it yet.
    bool isServing() const
    {
        return m_settled && m_lasting == ClipboardLasting::Served && !m_released;
    }

signals:
    void settled(ClipboardLasting lasting);
    // Another program took the clipboard, or emptied it: nothing is left to serve.
    void released();

private:
    // The first keeper this build has for this session, the portable one last.
    static std::unique_ptr<ClipboardKeeperBackend> connectBackend();

    std::unique_ptr<ClipboardKeeperBackend> m_backend;
    bool m_put = false;
    bool m_settled = false;
    bool m_released = false;
    ClipboardLasting m_lasting = ClipboardLasting::NotPut;
};
