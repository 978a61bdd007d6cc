/*
 * Reads pixels and the pointer from the X root window with xcb requests on the connection Qt
 * already has open. usable() comes first: it finds the connection and has setUp() record the root
 * window, its depth and its size, which the reads then use. Pixel reads are checked against or
 * clipped to desktop() and end in requestImage and takeImage, split so that a pointer query can
 * travel along with an image request. Where the pointer query fails, the fallback reader answers.
 */
#include "screen/X11ScreenReader.h"

#include "screen/ScreenPath.h"
#include "screen/ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>

namespace {

// The list is compared as a whole in desktop(), so a mere change of order also counts as a change
// and costs one more geometry request.
QList<QRect> currentMonitors()
{
    QList<QRect> rects;
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        rects.append(physicalGeometry(screen));
    return rects;
}

} // namespace

bool X11ScreenReader::usable()
{
    if (!qGuiApp)
        return false;
    // Null when Qt runs on a platform other than X11, which makes this reader unusable.
    auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = native ? native->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return false;
    // The checks run once per connection. setUp() stores the connection before anything can fail,
    // so a negative answer is also kept until Qt has another connection.
    if (connection != m_connection)
        setUp(connection);
    return m_usable;
}

void X11ScreenReader::setUp(xcb_connection_t *c)
{
    m_connection = c;
    m_usable = false;
    char *host = nullptr;
    int displayNumber = 0;
    int screenNumber = 0;
    // Zero means the display name could not be parsed; the first screen is taken then.
    if (!xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber))
        screenNumber = 0;
    std::free(host);
    const xcb_setup_t *setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The roots can only be walked in order. If the server has fewer than the number asked for,
    // rem reaches 0 and the reader stays unusable.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    const xcb_screen_t *screen = it.data;
    m_root = screen->root;
    m_depth = screen->root_depth;
    m_rootRect = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    m_monitors = currentMonitors();
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (m_depth != 24 && m_depth != 32))
        return;
    // Only the usual 32-bit pixel of 8-bit channels, red on top, is copied
    // directly; anything else goes the portable way.
    bool format = false;
    // Depth counts the meaningful bits, bits_per_pixel the space a pixel takes: depth 24 may be
    // stored in 24 or 32 bits, and takeImage steps through the data in whole 32-bit words.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == m_depth)
            format = f.data->bits_per_pixel == 32;
    }
    bool visual = false;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual) {
                visual = v.data->red_mask == 0xFF0000u && v.data->green_mask == 0xFF00u
                         && v.data->blue_mask == 0xFFu;
            }
        }
    }
    m_usable = format && visual;
    // A trial read of one pixel shows whether the server hands out the root's contents at all. It
    // needs m_depth and m_connection set, since takeImage uses both.
    QImage probe(1, 1, QImage::Format_RGB32);
    m_rootReadable = m_usable && getImage(QRect(0, 0, 1, 1), probe, QPoint(0, 0));
}

QRect X11ScreenReader::desktop()
{
    // Asking Qt for its monitors on each call is what notices a change; the server is asked for
    // the root's size only when the list differs. If that request fails, the former rectangle
    // stays.
    QList<QRect> now = currentMonitors();
    if (now != m_monitors) {
        m_monitors = std::move(now);
        xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(
                m_connection, xcb_get_geometry(m_connection, m_root), nullptr);
        if (geometry)
            m_rootRect = QRect(0, 0, geometry->width, geometry->height);
        std::free(geometry);
    }
    return m_rootRect;
}

xcb_get_image_cookie_t X11ScreenReader::requestImage(const QRect &part) const
{
    // The protocol carries positions and sizes in 16 bits, and the server refuses a rectangle that
    // reaches outside the root, so callers clip or check against desktop() first. The last
    // argument selects all bit planes.
    return xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, qint16(part.x()),
                         qint16(part.y()), quint16(part.width()), quint16(part.height()), ~0u);
}

bool X11ScreenReader::takeImage(xcb_get_image_cookie_t cookie, const QRect &part, QImage &into,
                                const QPoint &at) const
{
    xcb_generic_error_t *error = nullptr;
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection, cookie, &error);
    // xcb hands over ownership of the error as well as of the reply; freeing null does nothing.
    std::free(error);
    if (!reply)
        return false;
    const int w = part.width();
    const auto *data = reinterpret_cast<const quint32 *>(xcb_get_image_data(reply));
    // Rows of 32-bit pixels have no padding, so 200 by 100 pixels need 200 * 100 * 4 = 80000
    // bytes. A shorter reply or another depth is rejected before anything is written, leaving
    // `into` as it was.
    const bool whole
            = reply->depth == m_depth && xcb_get_image_data_length(reply) >= w * part.height() * 4;
    if (whole) {
        for (int row = 0; row < part.height(); ++row) {
            const quint32 *src = data + row * w;
            auto *dst = reinterpret_cast<QRgb *>(into.scanLine(at.y() + row)) + at.x();
            // The server does not define the fourth byte at depth 24, while Format_RGB32 expects
            // 0xFF there.
            for (int col = 0; col < w; ++col)
                dst[col] = 0xFF000000u | src[col];
        }
    }
    std::free(reply);
    return whole;
}

bool X11ScreenReader::getImage(const QRect &part, QImage &into, const QPoint &at) const
{
    return takeImage(requestImage(part), part, into, at);
}

bool X11ScreenReader::takeCursor(xcb_query_pointer_cookie_t cookie, QPoint &pos) const
{
    xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(m_connection, cookie, nullptr);
    if (!reply)
        return false;
    // False when the pointer is on another X screen: the position then does not belong to this
    // root, and the caller must not use `pos`.
    const bool onThisScreen = reply->same_screen;
    pos = QPoint(reply->root_x, reply->root_y);
    std::free(reply);
    return onThisScreen;
}

bool X11ScreenReader::canReadScreen()
{
    // The probe's answer comes from setUp(), so no request goes out here, and it is false until
    // usable() has run.
    return liveScreenReadable(QGuiApplication::platformName(),
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), m_rootReadable);
}

QPoint X11ScreenReader::cursorPos()
{
    QPoint pos;
    if (takeCursor(xcb_query_pointer(m_connection, m_root), pos))
        return pos;
    return m_fallback.cursorPos();
}

bool X11ScreenReader::movePointerBy(int dx, int dy)
{
    // Relative to wherever the pointer is, in the root's physical pixels:
    // no round trip and no scale factor in between.
    xcb_warp_pointer(m_connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, qint16(dx), qint16(dy));
    // xcb only buffers requests; without the flush the pointer would not move until something else
    // sent the buffer. The true below means the request was sent, not that the server confirmed a
    // move.
    xcb_flush(m_connection);
    return true;
}

QPoint X11ScreenReader::cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied)
{
    copied = false;
    if (!guess.isEmpty() && desktop().contains(guess)) {
        // Both requests go out together and are answered in one exchange.
        const xcb_query_pointer_cookie_t pointer = xcb_query_pointer(m_connection, m_root);
        const xcb_get_image_cookie_t image = requestImage(guess);
        QPoint pos;
        if (takeCursor(pointer, pos)) {
            // Prepared only once the pointer is known, so a failed query leaves `into` alone. If
            // the image fails, the position is still good and `copied` stays false.
            prepare(into, guess.size());
            copied = takeImage(image, guess, into, QPoint(0, 0));
            return pos;
        }
        // The image was already requested; unless its reply is discarded, xcb keeps it waiting for
        // someone to collect it.
        xcb_discard_reply(m_connection, image.sequence);
    }
    return cursorPos();
}

quint32 X11ScreenReader::pixel(const QPoint &at)
{
    QImage image(1, 1, QImage::Format_RGB32);
    if (!desktop().contains(at) || !getImage(QRect(at, QSize(1, 1)), image, QPoint(0, 0)))
        return InvalidColor;
    return screenColorFromRgb(image.pixel(0, 0));
}

void X11ScreenReader::copyRect(const QRect &rect, QImage &into)
{
    prepare(into, rect.size());
    if (into.isNull())
        return;
    const QRect part = rect & desktop();
    // Only what lies outside the root window needs the black ground.
    if (part != rect)
        into.fill(qRgb(0, 0, 0));
    // takeImage writes nothing when it fails, so a reused image would go on showing the previous
    // copy if this part were not blackened.
    if (!part.isEmpty() && !getImage(part, into, part.topLeft() - rect.topLeft()))
        fillBlack(into, QRect(part.topLeft() - rect.topLeft(), part.size()));
}
