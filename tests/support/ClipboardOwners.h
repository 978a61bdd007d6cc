#pragma once
// Owners of the X11 clipboard for tests, outside Qt's own clipboard: one that
// never answers (a hung program) and xclip, a real program that does.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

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
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_NONE);
    std::free(reply);
    return owner;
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
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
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
    bool requestorExists()
    {
        if (!requested())
            return false;
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, m_requestor), nullptr);
        std::free(reply);
        return reply != nullptr;
    }

private:
    xcb_window_t m_requestor = XCB_NONE;
    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    bool m_owns = false;
};

// xclip in the foreground holding the given bytes; ready() once it owns the clipboard.
class XclipOwner
{
public:
    explicit XclipOwner(const QByteArray &bytes, const QString &target = QString())
    {
        QStringList arguments{QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                              QStringLiteral("-i")};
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
