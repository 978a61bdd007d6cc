#include "screen/WindowsScreenReader.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <optional>

#include <windows.h>

namespace {

// The bounding rectangle of every monitor, in physical pixels; its corner is
// negative where a monitor lies left of or above the primary one.
QRect virtualScreen()
{
    return QRect(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                 GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

// A top-down 32-bit bitmap selected into a memory device context, made again
// only when the size asked for changes: the loupe copies the same size at
// every tick, so a tick allocates nothing. Its rows are Format_RGB32's but
// for the fourth byte, which GDI leaves as it likes.
class Bitmap
{
public:
    explicit Bitmap(HDC screen)
        : m_memory(CreateCompatibleDC(screen))
    { }
    ~Bitmap()
    {
        release();
        if (m_memory)
            DeleteDC(m_memory);
    }
    Bitmap(const Bitmap &) = delete;
    Bitmap &operator=(const Bitmap &) = delete;

    // Copies `part` of the screen into the bitmap's corner.
    bool copy(HDC screen, const QRect &part)
    {
        if (!m_memory || !fit(part.size()))
            return false;
        // CAPTUREBLT takes layered windows too, as the user sees them.
        if (!BitBlt(m_memory, 0, 0, part.width(), part.height(), screen, part.x(), part.y(),
                    SRCCOPY | CAPTUREBLT))
            return false;
        GdiFlush();
        return true;
    }

    const quint32 *row(int y) const { return m_bits + qsizetype(y) * m_size.width(); }

private:
    bool fit(const QSize &wanted)
    {
        if (m_bitmap && m_size == wanted)
            return true;
        release();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = wanted.width();
        info.bmiHeader.biHeight = -wanted.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        m_bitmap = CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_bitmap)
            return false;
        m_previous = SelectObject(m_memory, m_bitmap);
        m_bits = static_cast<const quint32 *>(bits);
        m_size = wanted;
        return true;
    }

    void release()
    {
        if (!m_bitmap)
            return;
        SelectObject(m_memory, m_previous);
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        m_bits = nullptr;
        m_size = {};
    }

    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const quint32 *m_bits = nullptr;
    QSize m_size;
};

} // namespace

// The screen's device context, covering the virtual screen, and a bitmap for
// single pixels beside the one for copies, so that the sampler's pixel and
// the loupe's copy do not take turns reallocating one bitmap.
struct WindowsScreenReader::Gdi
{
    HDC screen = GetDC(nullptr);
    Bitmap pixel{screen};
    Bitmap copy{screen};

    Gdi()
    {
        // The virtual screen is asked again only once Qt reports a change of
        // the monitors: every tick of the loupe needs it, and under Wine each
        // of its four metrics is a round trip to the server.
        const auto forget = [this] {
            m_desktop.reset();
        };
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &m_watcher,
                         [this, forget](QScreen *added) {
                             forget();
                             watch(added);
                         });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &m_watcher, forget);
        for (QScreen *each : QGuiApplication::screens())
            watch(each);
    }
    ~Gdi()
    {
        if (screen)
            ReleaseDC(nullptr, screen);
    }
    Gdi(const Gdi &) = delete;
    Gdi &operator=(const Gdi &) = delete;

    QRect desktop()
    {
        if (!m_desktop)
            m_desktop = virtualScreen();
        return *m_desktop;
    }

private:
    void watch(QScreen *each)
    {
        QObject::connect(each, &QScreen::geometryChanged, &m_watcher,
                         [this] { m_desktop.reset(); });
    }

    std::optional<QRect> m_desktop;
    // The connections end with it.
    QObject m_watcher;
};

WindowsScreenReader::WindowsScreenReader(ScreenReader &fallback)
    : NativeScreenReader(fallback)
{ }

WindowsScreenReader::~WindowsScreenReader() = default;

bool WindowsScreenReader::usable()
{
    // On Qt's offscreen platform the screens are not Windows' monitors.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("windows"))
        return false;
    if (!m_gdi)
        m_gdi = std::make_unique<Gdi>();
    return m_gdi->screen != nullptr;
}

QPoint WindowsScreenReader::cursorPos()
{
    POINT at{};
    if (!GetCursorPos(&at))
        return m_fallback.cursorPos();
    return QPoint(at.x, at.y);
}

bool WindowsScreenReader::movePointerBy(int dx, int dy)
{
    POINT at{};
    if (!GetCursorPos(&at))
        return false;
    // Never off the virtual screen; in a gap between monitors that do not
    // touch, Windows puts the pointer on the nearest one.
    const QRect desktop = m_gdi->desktop();
    const int x = std::clamp(int(at.x) + dx, desktop.left(), desktop.right());
    const int y = std::clamp(int(at.y) + dy, desktop.top(), desktop.bottom());
    return SetCursorPos(x, y);
}

quint32 WindowsScreenReader::pixel(const QPoint &at)
{
    const QRect one(at, QSize(1, 1));
    if (!m_gdi->desktop().contains(at) || !m_gdi->pixel.copy(m_gdi->screen, one))
        return InvalidColor;
    return screenColorFromRgb(m_gdi->pixel.row(0)[0]);
}

void WindowsScreenReader::copyRect(const QRect &rect, QImage &into)
{
    prepare(into, rect.size());
    if (into.isNull())
        return;
    const QRect part = rect & m_gdi->desktop();
    // Only what lies outside the virtual screen needs the black ground.
    if (part != rect)
        into.fill(qRgb(0, 0, 0));
    if (part.isEmpty())
        return;
    const QPoint at = part.topLeft() - rect.topLeft();
    if (!m_gdi->copy.copy(m_gdi->screen, part)) {
        fillBlack(into, QRect(at, part.size()));
        return;
    }
    for (int y = 0; y < part.height(); ++y) {
        const quint32 *source = m_gdi->copy.row(y);
        auto *line = reinterpret_cast<QRgb *>(into.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < part.width(); ++x)
            line[x] = 0xFF000000u | source[x];
    }
}
