#include "pick/QtScreenReader.h"

#include "pick/ScreenPath.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(KRAPIK_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define KRAPIK_USE_XCB 1
#endif

namespace {

void fillBlack(QImage &image, const QRect &area)
{
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + r.left(), line + r.left() + r.width(), qRgb(0, 0, 0));
    }
}

} // namespace

// What the direct X11 path needs; looked up again whenever the application
// (and so the connection) changes.
struct QtScreenReader::X11
{
#ifdef KRAPIK_USE_XCB
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    quint8 depth = 0;
    bool usable = false;
    // XWayland refuses reads of its root window; a plain X server never does.
    bool rootReadable = false;
    // The root window covers the whole virtual desktop, also where Qt knows
    // of fewer monitors than there are (Xinerama heads without RandR), so
    // the pixels are read wherever the root has them.
    QRect rootRect;
    // Qt's monitors when rootRect was last read: the root is resized only
    // together with them, so it is asked again only when they change.
    QList<QRect> monitors;

    void setUp(xcb_connection_t *c)
    {
        connection = c;
        usable = false;
        char *host = nullptr;
        int displayNumber = 0;
        int screenNumber = 0;
        if (!xcb_parse_display(nullptr, &host, &displayNumber, &screenNumber))
            screenNumber = 0;
        std::free(host);
        const xcb_setup_t *setup = xcb_get_setup(c);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (!it.rem)
            return;
        const xcb_screen_t *screen = it.data;
        root = screen->root;
        depth = screen->root_depth;
        rootRect = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        monitors = currentMonitors();
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32))
            return;
        // Only the usual 32-bit pixel of 8-bit channels, red on top, is copied
        // directly; anything else goes the portable way.
        bool format = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            if (f.data->depth == depth)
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
        usable = format && visual;
        QImage probe(1, 1, QImage::Format_RGB32);
        rootReadable = usable && getImage(QRect(0, 0, 1, 1), probe, QPoint(0, 0));
    }

    static QList<QRect> currentMonitors()
    {
        QList<QRect> rects;
        const auto screens = QGuiApplication::screens();
        for (const QScreen *screen : screens)
            rects.append(QtScreenReader::physicalGeometry(screen));
        return rects;
    }

    // The root window's rectangle, read again after the monitors changed.
    QRect desktop()
    {
        QList<QRect> now = currentMonitors();
        if (now != monitors) {
            monitors = std::move(now);
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr);
            if (geometry)
                rootRect = QRect(0, 0, geometry->width, geometry->height);
            std::free(geometry);
        }
        return rootRect;
    }

    xcb_get_image_cookie_t requestImage(const QRect &part) const
    {
        return xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, qint16(part.x()),
                             qint16(part.y()), quint16(part.width()), quint16(part.height()),
                             ~0u);
    }

    // Takes the image asked for by requestImage into `into` at `at`.
    bool takeImage(xcb_get_image_cookie_t cookie, const QRect &part, QImage &into,
                   const QPoint &at) const
    {
        xcb_generic_error_t *error = nullptr;
        xcb_get_image_reply_t *reply = xcb_get_image_reply(connection, cookie, &error);
        std::free(error);
        if (!reply)
            return false;
        const int w = part.width();
        const auto *data = reinterpret_cast<const quint32 *>(xcb_get_image_data(reply));
        const bool whole = reply->depth == depth
                           && xcb_get_image_data_length(reply) >= w * part.height() * 4;
        if (whole) {
            for (int row = 0; row < part.height(); ++row) {
                const quint32 *src = data + row * w;
                auto *dst = reinterpret_cast<QRgb *>(into.scanLine(at.y() + row)) + at.x();
                for (int col = 0; col < w; ++col)
                    dst[col] = 0xFF000000u | src[col];
            }
        }
        std::free(reply);
        return whole;
    }

    // Copies one rectangle lying wholly on the root window into `into` at `at`.
    bool getImage(const QRect &part, QImage &into, const QPoint &at) const
    {
        return takeImage(requestImage(part), part, into, at);
    }

    bool cursor(QPoint &pos) const
    {
        return takeCursor(xcb_query_pointer(connection, root), pos);
    }

    bool takeCursor(xcb_query_pointer_cookie_t cookie, QPoint &pos) const
    {
        xcb_query_pointer_reply_t *reply = xcb_query_pointer_reply(connection, cookie, nullptr);
        if (!reply)
            return false;
        const bool onThisScreen = reply->same_screen;
        pos = QPoint(reply->root_x, reply->root_y);
        std::free(reply);
        return onThisScreen;
    }
#endif
};

QtScreenReader::QtScreenReader(Backend backend)
    : m_backend(backend), m_x11(new X11)
{
}

QtScreenReader::~QtScreenReader()
{
    delete m_x11;
}

QtScreenReader::X11 *QtScreenReader::x11()
{
#ifdef KRAPIK_USE_XCB
    if (m_backend != Backend::Automatic || !qGuiApp)
        return nullptr;
    auto *native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = native ? native->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    if (connection != m_x11->connection)
        m_x11->setUp(connection);
    return m_x11->usable ? m_x11 : nullptr;
#else
    return nullptr;
#endif
}

bool QtScreenReader::canReadScreen()
{
    if (!qGuiApp)
        return false;
    bool rootReadable = true;
#ifdef KRAPIK_USE_XCB
    if (X11 *x = x11())
        rootReadable = x->rootReadable;
#endif
    return liveScreenReadable(QGuiApplication::platformName(),
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), rootReadable);
}

QRect QtScreenReader::physicalGeometry(const QScreen *screen)
{
    // Qt keeps a monitor's top-left corner in physical pixels and divides
    // only its size by the scale factor.
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * ratio), qRound(g.height() * ratio)));
}

QPoint QtScreenReader::cursorPos()
{
#ifdef KRAPIK_USE_XCB
    if (X11 *x = x11()) {
        QPoint pos;
        if (x->cursor(pos))
            return pos;
    }
#endif
    // Device-independent position: map it back to physical pixels of its
    // monitor, as closely as Qt lets us.
    const QPoint logical = QCursor::pos();
    const QScreen *screen = QGuiApplication::screenAt(logical);
    if (!screen)
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    return origin + QPoint(qRound((logical.x() - origin.x()) * ratio),
                           qRound((logical.y() - origin.y()) * ratio));
}

bool QtScreenReader::movePointerBy(int dx, int dy)
{
#ifdef KRAPIK_USE_XCB
    if (X11 *x = x11()) {
        // Relative to wherever the pointer is, in the root's physical pixels:
        // no round trip and no scale factor in between.
        xcb_warp_pointer(x->connection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, qint16(dx), qint16(dy));
        xcb_flush(x->connection);
        return true;
    }
#endif
    // QCursor places the pointer in device-independent pixels: above scale 1
    // this reaches the nearest position Qt can name, not every physical pixel.
    if (!canReadScreen())
        return false;
    const QPoint from = cursorPos();
    QPoint target = from + QPoint(dx, dy);
    // Off every monitor the pointer stops at the edge of its own, as the X
    // server stops it at the edge of the desktop.
    QScreen *screen = nullptr;
    const auto screens = QGuiApplication::screens();
    for (QScreen *candidate : screens) {
        if (physicalGeometry(candidate).contains(target))
            screen = candidate;
    }
    for (QScreen *candidate : screens) {
        if (!screen && physicalGeometry(candidate).contains(from)) {
            screen = candidate;
            const QRect area = physicalGeometry(candidate);
            target = QPoint(std::clamp(target.x(), area.left(), area.right()),
                            std::clamp(target.y(), area.top(), area.bottom()));
        }
    }
    if (!screen)
        return false;
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QPoint logical = origin + QPoint(qRound((target.x() - origin.x()) / ratio),
                                           qRound((target.y() - origin.y()) / ratio));
    if (logical == QCursor::pos(screen))
        return false;
    QCursor::setPos(screen, logical);
    return true;
}

QPoint QtScreenReader::cursorPosWithCopy(const QRect &guess, QImage &into, bool &copied)
{
    copied = false;
#ifdef KRAPIK_USE_XCB
    X11 *x = x11();
    if (x && !guess.isEmpty() && x->desktop().contains(guess)) {
        // Both requests go out together and are answered in one exchange.
        const xcb_query_pointer_cookie_t pointer = xcb_query_pointer(x->connection, x->root);
        const xcb_get_image_cookie_t image = x->requestImage(guess);
        QPoint pos;
        if (x->takeCursor(pointer, pos)) {
            prepare(into, guess.size());
            copied = x->takeImage(image, guess, into, QPoint(0, 0));
            return pos;
        }
        xcb_discard_reply(x->connection, image.sequence);
    }
#else
    Q_UNUSED(guess);
    Q_UNUSED(into);
#endif
    return cursorPos();
}

quint32 QtScreenReader::pixel(const QPoint &at)
{
    const QRect one(at, QSize(1, 1));
    QImage image(1, 1, QImage::Format_RGB32);
#ifdef KRAPIK_USE_XCB
    if (X11 *x = x11()) {
        if (!x->desktop().contains(at) || !x->getImage(one, image, QPoint(0, 0)))
            return InvalidColor;
        return screenColorFromRgb(image.pixel(0, 0));
    }
#endif
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (!physicalGeometry(screen).contains(at))
            continue;
        return grabPortable(screen, one, image, QPoint(0, 0)) ? screenColorFromRgb(image.pixel(0, 0))
                                                               : InvalidColor;
    }
    return InvalidColor;
}

void QtScreenReader::copyRect(const QRect &rect, QImage &into)
{
    prepare(into, rect.size());
    if (into.isNull())
        return;
#ifdef KRAPIK_USE_XCB
    if (X11 *x = x11()) {
        const QRect part = rect & x->desktop();
        // Only what lies outside the root window needs the black ground.
        if (part != rect)
            into.fill(qRgb(0, 0, 0));
        if (!part.isEmpty() && !x->getImage(part, into, part.topLeft() - rect.topLeft()))
            fillBlack(into, QRect(part.topLeft() - rect.topLeft(), part.size()));
        return;
    }
#endif
    const auto screens = QGuiApplication::screens();
    bool covered = false;
    for (const QScreen *screen : screens) {
        if (physicalGeometry(screen).contains(rect)) {
            covered = true;
            break;
        }
    }
    // Only what lies between or outside the monitors needs the black ground.
    if (!covered)
        into.fill(qRgb(0, 0, 0));
    for (const QScreen *screen : screens) {
        const QRect part = rect & physicalGeometry(screen);
        if (part.isEmpty())
            continue;
        const QPoint at = part.topLeft() - rect.topLeft();
        if (!grabPortable(screen, part, into, at))
            fillBlack(into, QRect(at, part.size()));
    }
}

bool QtScreenReader::grabPortable(const QScreen *screen, const QRect &part, QImage &into,
                                  const QPoint &at)
{
    // grabWindow takes device-independent coordinates relative to the
    // monitor: grab the smallest such rectangle around the physical one, then
    // cut the physical pixels out of it.
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QRect rel = part.translated(-origin);
    const int left = int(std::floor(rel.left() / ratio));
    const int top = int(std::floor(rel.top() / ratio));
    const int right = int(std::ceil((rel.right() + 1) / ratio));
    const int bottom = int(std::ceil((rel.bottom() + 1) / ratio));
    QScreen *target = const_cast<QScreen *>(screen);
    const QPixmap grabbed = target->grabWindow(0, left, top, right - left, bottom - top);
    if (grabbed.isNull())
        return false;
    const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint offset(rel.left() - qRound(left * ratio), rel.top() - qRound(top * ratio));
    const QRect source(offset, part.size());
    if (!image.rect().contains(source))
        return false;
    for (int row = 0; row < part.height(); ++row) {
        std::memcpy(reinterpret_cast<QRgb *>(into.scanLine(at.y() + row)) + at.x(),
                    reinterpret_cast<const QRgb *>(image.constScanLine(offset.y() + row))
                        + offset.x(),
                    size_t(part.width()) * sizeof(QRgb));
    }
    return true;
}

// The real screen lives beside its reader, so the interface knows no implementation.
ScreenReader &ScreenReader::system()
{
    static QtScreenReader reader;
    return reader;
}
