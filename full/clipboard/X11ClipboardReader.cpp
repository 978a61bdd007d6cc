#include "clipboard/X11ClipboardReader.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

std::unique_ptr<X11ClipboardReader> X11ClipboardReader::connect()
{
    // Even this program's own data is asked for through the server: whether
    // Qt still owns it is known only once Qt has seen a new owner's claim, and
    // asking Qt while a new owner hangs would wait on that owner.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11ClipboardReader>(
            new X11ClipboardReader(connection, screens.data->root));
}

X11ClipboardReader::X11ClipboardReader(xcb_connection_t *connection, xcb_window_t root)
    : m_connection(connection),
      m_root(root),
      m_notifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read)
{
    m_clipboard = atom("CLIPBOARD");
    m_utf8 = atom("UTF8_STRING");
    m_incr = atom("INCR");
    m_property = atom("KRAPIK_PRO_CLIPBOARD");
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { finish(std::nullopt); });
    QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
}

X11ClipboardReader::~X11ClipboardReader()
{
    cancel();
    xcb_disconnect(m_connection);
}

void X11ClipboardReader::read(QClipboard::Mode mode, Done done)
{
    cancel();
    if (xcb_connection_has_error(m_connection)) {
        done(std::nullopt);
        return;
    }
    m_done = std::move(done);
    m_selection = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : m_clipboard;
    m_window = xcb_generate_id(m_connection);
    // Property changes tell when the next part of a transfer in parts has come.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    m_timer.start(TimeoutMs);
    request(m_utf8);
    drain();
}

bool X11ClipboardReader::isPending() const { return m_window != XCB_NONE; }

void X11ClipboardReader::cancel()
{
    m_timer.stop();
    m_done = nullptr;
    m_incoming = false;
    m_data.clear();
    if (m_window != XCB_NONE) {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        m_window = XCB_NONE;
    }
}

// A round trip to the server, which always answers: only the owner may hang.
xcb_atom_t X11ClipboardReader::atom(const char *name)
{
    const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(m_connection, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

void X11ClipboardReader::request(xcb_atom_t target)
{
    m_target = target;
    xcb_convert_selection(m_connection, m_window, m_selection, target, m_property,
                          XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

// Takes up every event that has come, also those queued while waiting for a reply.
void X11ClipboardReader::drain()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        m_notifier.setEnabled(false);
        finish(std::nullopt);
    }
}

void X11ClipboardReader::handle(xcb_generic_event_t *event)
{
    if (!isPending())
        return;
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(event);
        if (notify->requestor != m_window || m_incoming)
            return;
        if (notify->property == XCB_ATOM_NONE) {
            // No owner, or no UTF-8 from it: try Latin-1 text, then there is none.
            if (m_target == m_utf8)
                request(XCB_ATOM_STRING);
            else
                finish(std::nullopt);
            return;
        }
        takeProperty(true);
        return;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
        if (m_incoming && notify->window == m_window && notify->atom == m_property
            && notify->state == XCB_PROPERTY_NEW_VALUE)
            takeProperty(false);
        return;
    }
    default:
        return;
    }
}

// Reads and deletes the property; deleting it asks the owner for the next part.
void X11ClipboardReader::takeProperty(bool first)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(
            m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxBytes / 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    xcb_flush(m_connection);
    if (!reply) {
        finish(std::nullopt);
        return;
    }
    const QByteArray part(static_cast<const char *>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    const xcb_atom_t type = reply->type;
    const uint8_t format = reply->format;
    const bool cut = reply->bytes_after > 0;
    std::free(reply);

    if (first && type == m_incr) {
        // The owner sends a large text in parts, each announced by a new value.
        m_incoming = true;
        m_data.clear();
        m_dataType = XCB_ATOM_NONE;
        return;
    }
    if (first) {
        finish(isText(type, format) ? std::optional<QString>(decoded(part, type)) : std::nullopt);
        return;
    }
    if (part.isEmpty()) { // an empty part ends the transfer
        finish(decoded(m_data, m_dataType));
        return;
    }
    if (!isText(type, format)) {
        finish(std::nullopt);
        return;
    }
    if (m_dataType == XCB_ATOM_NONE)
        m_dataType = type;
    m_data += part;
    if (cut || m_data.size() > MaxBytes)
        finish(std::nullopt); // more than any field can hold: give up rather than fill memory
}

// Only bytes of a text type are text: an owner may answer with a list of
// atoms, numbers or 16-bit units, whose bytes hold NULs and control codes.
bool X11ClipboardReader::isText(xcb_atom_t type, uint8_t format) const
{
    return format == 8 && (type == m_utf8 || type == XCB_ATOM_STRING);
}

QString X11ClipboardReader::decoded(const QByteArray &bytes, xcb_atom_t type) const
{
    return type == XCB_ATOM_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

void X11ClipboardReader::finish(const std::optional<QString> &text)
{
    if (!isPending())
        return;
    Done done = std::move(m_done);
    cancel();
    // done may start the next read: the state is clear by now.
    if (done)
        done(text);
}
