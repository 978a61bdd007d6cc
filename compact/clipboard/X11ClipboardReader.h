#pragma once

#include "clipboard/ClipboardBackend.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <memory>

// The clipboard on X11: a connection of its own and, per read, a small hidden
// window that asks the owner to convert the selection into a property of it.
// A new window for every read means a late answer to a dropped read lands on
// a window that no longer exists, never on the current one.
class X11ClipboardReader final : public QObject, public ClipboardBackend
{
public:
    // A reader on a connection of its own, or nothing where the program does
    // not run on X11 or the server cannot be reached.
    static std::unique_ptr<X11ClipboardReader> connect();

    ~X11ClipboardReader() override;

    void read(QClipboard::Mode mode, Done done) override;
    bool isPending() const override;

private:
    X11ClipboardReader(xcb_connection_t *connection, xcb_window_t root);

    void cancel();
    xcb_atom_t atom(const char *name);
    void request(xcb_atom_t target);
    void drain();
    void handle(xcb_generic_event_t *event);
    void takeProperty(bool first);
    bool isText(xcb_atom_t type, uint8_t format) const;
    QString decoded(const QByteArray &bytes, xcb_atom_t type) const;
    void finish(const std::optional<QString> &text);

    static constexpr int MaxBytes = 64 * 1024 * 1024;

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    QSocketNotifier m_notifier;
    QTimer m_timer;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;

    Done m_done;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_target = XCB_ATOM_NONE;
    bool m_incoming = false;
    xcb_atom_t m_dataType = XCB_ATOM_NONE; // of the first part of a transfer in parts
    QByteArray m_data;
};
