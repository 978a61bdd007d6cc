#pragma once
// Owners of the X11 clipboard for tests, outside Qt's own clipboard: one that
// never answers (a hung program), one that answers with data of any type and
// format (a program that offers something other than text), xclip, a real
// program that does, and a clipboard manager that takes the text over from a
// program that ends.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <sys/types.h>

namespace testsupport {

inline xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

inline xcb_window_t selectionOwner(xcb_connection_t *connection, xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
    std::free(reply);
    return owner;
}

inline bool windowExists(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
    std::free(reply);
    return reply != nullptr;
}

// A window of no size that only holds a selection.
inline xcb_window_t selectionWindow(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return window;
}

// Tells the requestor that its request is answered in `property` (None: refused).
inline void notifySelection(xcb_connection_t *connection,
                            const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
}

// Takes the selection on a connection of its own and never reads a request.
class DeafClipboardOwner
{
public:
    explicit DeafClipboardOwner(const char *selection = "CLIPBOARD")
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_window_t window = selectionWindow(m_connection);
        m_selection = internAtom(m_connection, selection);
        xcb_set_selection_owner(m_connection, window, m_selection, XCB_CURRENT_TIME);
        m_owns = selectionOwner(m_connection, m_selection) == window;
    }
    ~DeafClipboardOwner() { xcb_disconnect(m_connection); }
    DeafClipboardOwner(const DeafClipboardOwner &) = delete;
    DeafClipboardOwner &operator=(const DeafClipboardOwner &) = delete;

    bool owns() const { return m_owns; }

    // Whether a request for the data has come, and whether the window of the
    // latest requestor still exists: a reader drops its window when it gives up.
    bool requested()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                m_requestor = reinterpret_cast<xcb_selection_request_event_t *>(event)->requestor;
            std::free(event);
        }
        return m_requestor != XCB_NONE;
    }
    bool requestorExists() { return requested() && windowExists(m_connection, m_requestor); }

private:
    xcb_window_t m_requestor = XCB_NONE;
    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    bool m_owns = false;
};

// Takes the clipboard on a connection of its own and answers every request,
// whatever target it names, with the given bytes as a property of the given
// type (an atom name) and format (8, 16 or 32; the bytes fill whole units).
// With partBytes, the bytes go in parts of that size (ICCCM's INCR), each part
// of that type and format. Requests are answered from the test's event loop.
class TypedClipboardOwner
{
public:
    TypedClipboardOwner(const QByteArray &bytes, const char *type, int format, int partBytes = 0)
        : m_bytes(bytes),
          m_format(uint8_t(format)),
          m_partBytes(partBytes)
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_window = selectionWindow(m_connection);
        m_type = internAtom(m_connection, type);
        m_incr = internAtom(m_connection, "INCR");
        const xcb_atom_t clipboard = internAtom(m_connection, "CLIPBOARD");
        xcb_set_selection_owner(m_connection, m_window, clipboard, XCB_CURRENT_TIME);
        m_owns = selectionOwner(m_connection, clipboard) == m_window;
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                       QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { drain(); });
        drain(); // requests read while waiting for the replies above
    }
    ~TypedClipboardOwner()
    {
        m_notifier.reset();
        xcb_disconnect(m_connection);
    }
    TypedClipboardOwner(const TypedClipboardOwner &) = delete;
    TypedClipboardOwner &operator=(const TypedClipboardOwner &) = delete;

    bool owns() const { return m_owns; }

    // How many requests were answered (a transfer in parts counts once it began).
    int answered()
    {
        drain();
        return m_answered;
    }
    // Whether the window of the latest requestor still exists: a reader drops
    // its window once it has taken the answer.
    bool requestorExists()
    {
        drain();
        const bool exists = m_requestor != XCB_NONE && windowExists(m_connection, m_requestor);
        drain();
        return exists;
    }

private:
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
                break;
            case XCB_PROPERTY_NOTIFY: {
                const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
                // The requestor took the last part: the next one, or the empty end.
                if (m_sending && notify->window == m_requestor && notify->atom == m_property
                    && notify->state == XCB_PROPERTY_DELETE)
                    sendPart();
                break;
            }
            default: // errors too: writes to a requestor that has gone
                break;
            }
            std::free(event);
        }
        xcb_flush(m_connection);
    }

    void answer(const xcb_selection_request_event_t &request)
    {
        m_requestor = request.requestor;
        // Clients before ICCCM 2 name no property: the target serves as one.
        m_property = request.property != XCB_ATOM_NONE ? request.property : request.target;
        m_sending = false;
        if (m_partBytes > 0) {
            // Watch the requestor's deletes before it can see the announcement.
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, m_requestor, XCB_CW_EVENT_MASK, &events);
            const uint32_t size = uint32_t(m_bytes.size());
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property,
                                m_incr, 32, 1, &size);
            m_sending = true;
            m_sent = 0;
        } else {
            write(m_bytes);
        }
        notifySelection(m_connection, request, m_property);
        ++m_answered;
    }

    void sendPart()
    {
        const QByteArray part = m_bytes.mid(m_sent, m_partBytes);
        m_sent += part.size();
        m_sending = !part.isEmpty();
        write(part);
    }

    void write(const QByteArray &bytes)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_type,
                            m_format, uint32_t(bytes.size() / (m_format / 8)), bytes.constData());
    }

    QByteArray m_bytes;
    uint8_t m_format;
    int m_partBytes;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_type = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_owns = false;
    int m_answered = 0;
    xcb_window_t m_requestor = XCB_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    bool m_sending = false;
    qsizetype m_sent = 0;
};

// A clipboard manager as ICCCM has it (Klipper and the like): it owns
// CLIPBOARD_MANAGER, and when a program that ends asks it to SAVE_TARGETS, it
// takes the clipboard's text from that program, owns the clipboard itself and
// serves the text from then on. Requests are answered from the test's event loop.
class FakeClipboardManager
{
public:
    FakeClipboardManager()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_window = selectionWindow(m_connection);
        m_manager = internAtom(m_connection, "CLIPBOARD_MANAGER");
        m_saveTargets = internAtom(m_connection, "SAVE_TARGETS");
        m_clipboard = internAtom(m_connection, "CLIPBOARD");
        m_utf8 = internAtom(m_connection, "UTF8_STRING");
        m_property = internAtom(m_connection, "KRAPIK_SAVED");
        xcb_set_selection_owner(m_connection, m_window, m_manager, XCB_CURRENT_TIME);
        m_owns = selectionOwner(m_connection, m_manager) == m_window;
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                       QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { drain(); });
    }
    ~FakeClipboardManager()
    {
        m_notifier.reset();
        xcb_disconnect(m_connection);
    }
    FakeClipboardManager(const FakeClipboardManager &) = delete;
    FakeClipboardManager &operator=(const FakeClipboardManager &) = delete;

    bool owns() const { return m_owns; }
    // The text taken over, once a program has handed it over.
    QByteArray saved()
    {
        drain();
        return m_saved;
    }

private:
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                request(*reinterpret_cast<xcb_selection_request_event_t *>(event));
                break;
            case XCB_SELECTION_NOTIFY:
                converted(*reinterpret_cast<xcb_selection_notify_event_t *>(event));
                break;
            default:
                break;
            }
            std::free(event);
        }
        xcb_flush(m_connection);
    }

    void request(const xcb_selection_request_event_t &request)
    {
        if (request.selection == m_manager && request.target == m_saveTargets) {
            // Take the text from the clipboard's owner first; answer once it came.
            m_saving = request;
            xcb_convert_selection(m_connection, m_window, m_clipboard, m_utf8, m_property,
                                  XCB_CURRENT_TIME);
            return;
        }
        xcb_atom_t property = XCB_NONE;
        if (request.selection == m_clipboard && !m_saved.isNull()) {
            property = request.property != XCB_ATOM_NONE ? request.property : request.target;
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                m_utf8, 8, uint32_t(m_saved.size()), m_saved.constData());
        }
        notifySelection(m_connection, request, property);
    }

    void converted(const xcb_selection_notify_event_t &event)
    {
        if (event.requestor != m_window || event.selection != m_clipboard || !m_saving)
            return;
        if (event.property != XCB_NONE) {
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                    m_connection,
                    xcb_get_property(m_connection, 1, m_window, m_property,
                                     XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                    nullptr);
            if (reply) {
                m_saved = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                     xcb_get_property_value_length(reply));
                std::free(reply);
            }
        }
        const bool saved = !m_saved.isNull();
        if (saved)
            xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        notifySelection(m_connection, *m_saving, saved ? m_saving->property : xcb_atom_t(XCB_NONE));
        m_saving.reset();
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    xcb_atom_t m_saveTargets = XCB_ATOM_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::optional<xcb_selection_request_event_t> m_saving;
    QByteArray m_saved;
    bool m_owns = false;
};

// xclip in the foreground holding the given bytes; ready() once it owns the clipboard.
class XclipOwner
{
public:
    explicit XclipOwner(const QByteArray &bytes, const QString &target = QString())
    {
        QStringList arguments{QStringLiteral("-quiet"), QStringLiteral("-selection"),
                              QStringLiteral("clipboard"), QStringLiteral("-i")};
        if (!target.isEmpty())
            arguments << QStringLiteral("-t") << target;
        m_process.start(QStringLiteral("xclip"), arguments);
        if (!m_process.waitForStarted(10000))
            return;
        m_process.write(bytes);
        m_process.closeWriteChannel();
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
        // xclip takes the clipboard once it has read all its input.
        const xcb_window_t before = selectionOwner(connection, clipboard);
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            const xcb_window_t owner = selectionOwner(connection, clipboard);
            if (owner != XCB_NONE && owner != before) {
                m_ready = true;
                break;
            }
            m_process.waitForBytesWritten(50);
            QTest::qWait(20);
        }
        xcb_disconnect(connection);
    }
    ~XclipOwner()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool ready() const { return m_ready; }

    // Stops or resumes the program, as a hung one and one that recovers.
    void pause(bool stop) { ::kill(pid_t(m_process.processId()), stop ? SIGSTOP : SIGCONT); }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace testsupport
