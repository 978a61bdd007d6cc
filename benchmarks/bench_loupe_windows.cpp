// One loupe tick on Windows (TMagnifier::CaptureScreen at ZoomLevel 11,
// reading the real screen through GDI) against its floor measured in the same
// run: one raw BitBlt of the same 23 x 11 rectangle from the screen's device
// context into a memory bitmap. Then where a tick's time goes: the pointer
// read and the repaint. Google Benchmark is not at hand for Windows, so the
// loop is this file's own: interleaved repetitions, the median and the fastest.
// Run under Wine: scripts/bench.sh loupe (natively on Windows as it is).
#include "pick/TMagnifier.h"
#include "screen/ScreenReader.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWindow>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QPoint pointer(300, 300);
constexpr int ZoomLevel = 11;
const QRect source(pointer.x() - ZoomLevel, pointer.y() - ZoomLevel / 2, 2 * ZoomLevel + 1,
                   ZoomLevel);
constexpr int Repetitions = 7;
// Each repetition runs a case this long, so that one slow moment of the
// shared machine is a small part of it.
constexpr qint64 RepetitionNanoseconds = 300'000'000;

// The floor: the raw GDI copy alone, into a DIB section as the reader's own.
class RawCopy
{
public:
    RawCopy()
        : m_screen(GetDC(nullptr)),
          m_memory(CreateCompatibleDC(m_screen))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = source.width();
        info.bmiHeader.biHeight = -source.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void *bits = nullptr;
        m_bitmap = CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_previous = SelectObject(m_memory, m_bitmap);
    }
    ~RawCopy()
    {
        SelectObject(m_memory, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_memory);
        ReleaseDC(nullptr, m_screen);
    }
    RawCopy(const RawCopy &) = delete;
    RawCopy &operator=(const RawCopy &) = delete;

    bool usable() const { return m_screen && m_memory && m_bitmap; }

    void copy()
    {
        BitBlt(m_memory, 0, 0, source.width(), source.height(), m_screen, source.x(), source.y(),
               SRCCOPY | CAPTUREBLT);
        GdiFlush();
    }

private:
    HDC m_screen = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

struct Case
{
    const char *name;
    std::function<void()> run;
    std::vector<double> microseconds; // per iteration, one figure per repetition
};

// Runs the case for one repetition's time: microseconds per iteration.
double repetition(const Case &c)
{
    QElapsedTimer timer;
    timer.start();
    qint64 iterations = 0;
    while (timer.nsecsElapsed() < RepetitionNanoseconds) {
        c.run();
        ++iterations;
    }
    return timer.nsecsElapsed() / 1000.0 / double(iterations);
}

double median(const std::vector<double> &v)
{
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        std::fprintf(stderr, "bench_loupe_windows: needs Qt's windows platform\n");
        return 1;
    }
    RawCopy raw;
    if (!raw.usable()) {
        std::fprintf(stderr, "bench_loupe_windows: no device context of the screen\n");
        return 1;
    }

    TMagnifier magnifier;
    magnifier.move(600, 600);
    magnifier.show();
    QElapsedTimer exposed;
    exposed.start();
    while (exposed.elapsed() < 5000 && !magnifier.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    magnifier.setZoomLevel(ZoomLevel);
    QCursor::setPos(pointer);
    QCoreApplication::processEvents();
    magnifier.CaptureScreen();
    if (magnifier.SourceRect() != source) {
        std::fprintf(stderr, "bench_loupe_windows: the loupe copies %d,%d %dx%d, not the floor's\n",
                     magnifier.SourceRect().x(), magnifier.SourceRect().y(),
                     magnifier.SourceRect().width(), magnifier.SourceRect().height());
        return 1;
    }

    QImage copied;
    std::vector<Case> cases{
            {"floor", [&] { raw.copy(); }, {}},
            {"capture", [&] { magnifier.CaptureScreen(); }, {}},
            {"pointer read",
             [] {
                 POINT at{};
                 GetCursorPos(&at);
             },
             {}},
            {"repaint", [&] { magnifier.repaint(); }, {}},
            {"virtual screen",
             [] {
                 GetSystemMetrics(SM_XVIRTUALSCREEN);
                 GetSystemMetrics(SM_YVIRTUALSCREEN);
                 GetSystemMetrics(SM_CXVIRTUALSCREEN);
                 GetSystemMetrics(SM_CYVIRTUALSCREEN);
             },
             {}},
            {"reader copy", [&] { ScreenReader::system().copyRect(source, copied); }, {}},
    };
    // Interleaved, each case taking its turn first, so that a slow stretch of
    // the machine falls on all of them alike.
    for (int r = 0; r < Repetitions; ++r) {
        for (size_t i = 0; i < cases.size(); ++i) {
            Case &c = cases[(i + r) % cases.size()];
            c.microseconds.push_back(repetition(c));
        }
    }

    const struct
    {
        const char *name;
        double (*of)(const std::vector<double> &);
    } statistics[] = {{"median", median}, {"fastest", fastest}};
    for (const auto &statistic : statistics) {
        auto figure = [&](size_t i) {
            return statistic.of(cases[i].microseconds);
        };
        std::printf("%s: floor (raw BitBlt of 23x11) %.1f us; capture %.1f us, capture/floor %.2f "
                    "(target <= 3); parts: pointer read %.1f us, repaint %.1f us, virtual screen "
                    "%.1f us, copy through the reader %.1f us\n",
                    statistic.name, figure(0), figure(1), figure(1) / figure(0), figure(2),
                    figure(3), figure(4), figure(5));
    }
    return 0;
}
