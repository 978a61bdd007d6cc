// Picking on Wayland, in a headless sway or KWin session (scripts/bench.sh
// frozen; KRAPIK_COMPOSITOR says which):
// - the time from a pick's start to the frozen covers shown, against one bare
//   capture of the same screen the same way in the same run: the wlroots
//   screen copy on sway, KWin's ScreenShot2 on KWin (which grants it by the
//   desktop entry the script installs for this binary);
// - the cost of one pointer move over a cover (the enlarged view next to the
//   pointer recaptured from the snapshot and repainted), against a plain copy
//   of the same 23 x 11 rectangle from the snapshot.
#include "pick/FrozenPick.h"
#ifdef KRAPIK_HAVE_PORTAL
#include "capture/KWinScreenshot.h"
#endif
#include "pick/ScreenCover.h"
#include "screen/SnapshotScreenReader.h"
#include "pick/TMagnifier.h"
#include "capture/WaylandScreencopy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <functional>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double median;
    double fastest;
};

// The machine may be busy: the median and the least disturbed repetition.
Figures figures(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.front()};
}

// A reader that never reads: the covers need no live screen.
class NoScreen final : public ScreenReader
{
public:
    bool canReadScreen() override { return false; }
    QPoint cursorPos() override { return QPoint(); }
    quint32 pixel(const QPoint &) override { return InvalidColor; }
    void copyRect(const QRect &rect, QImage &into) override
    {
        prepare(into, rect.size());
        into.fill(0);
    }
};

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Each figure out at once: Qt 6.4's Wayland client now and then hangs at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        std::fprintf(stderr, "run inside a Wayland session: scripts/bench.sh frozen\n");
        return 1;
    }
    // Something on the screen, as a user's desktop has.
    QWidget window;
    window.resize(400, 300);
    window.show();
    waitUntil([&] { return window.windowHandle()->isExposed(); }, 5000);

    constexpr int Repetitions = 15;
    const bool onKWin = qgetenv("KRAPIK_COMPOSITOR") == "kwin";
    const ScreenPath expected = onKWin ? ScreenPath::KWinScreenshot : ScreenPath::WaylandCapture;
    std::unique_ptr<ScreenCapture> bare;
#ifdef KRAPIK_HAVE_PORTAL
    if (onKWin)
        bare = std::make_unique<KWinScreenshot>();
#endif
    if (!bare)
        bare = std::make_unique<WaylandScreencopy>();
    NoScreen noScreen;
    FrozenPick pick(&noScreen);

    // One bare capture, through the event loop as a pick gets it; its time.
    const auto bareCapture = [&]() -> double {
        QElapsedTimer clock;
        clock.start();
        bool captured = false;
        bool answered = false;
        bare->startCapture([&](CaptureStatus status, const QList<CapturedOutput> &outputs) {
            answered = true;
            captured = status == CaptureStatus::Done && !outputs.isEmpty();
        });
        waitUntil([&] { return answered; }, 10000);
        if (!captured) {
            std::fprintf(stderr, "no %s in this session\n", screenPathName(expected));
            return -1;
        }
        return clock.nsecsElapsed() / 1e6;
    };
    // A pick's start to every cover exposed; its time. The covers stay up.
    const auto pickStart = [&]() -> double {
        QElapsedTimer clock;
        clock.start();
        ScreenPath path = ScreenPath::None;
        const QMetaObject::Connection shownPath = QObject::connect(
                &pick, &FrozenPick::shown, [&path](ScreenPath taken) { path = taken; });
        pick.begin(11);
        waitUntil([&] { return !pick.pending(); }, 5000);
        QObject::disconnect(shownPath);
        if (path != expected) {
            std::fprintf(stderr, "the pick took %s\n", screenPathName(path));
            return -1;
        }
        const QList<ScreenCover *> covers = pick.covers();
        const bool shown = waitUntil(
                [&] {
                    return std::all_of(covers.begin(), covers.end(), [](ScreenCover *cover) {
                        return cover->windowHandle() && cover->windowHandle()->isExposed();
                    });
                },
                5000);
        return shown ? clock.nsecsElapsed() / 1e6 : -1;
    };

    std::vector<double> captureMs, coverMs;
    for (int i = 0; i < Repetitions; ++i) {
        // Interleaved, so that both meet the same load, and in turns first,
        // so that neither always follows the covers' going.
        for (int turn = 0; turn < 2; ++turn) {
            if ((i + turn) % 2 == 0) {
                const double ms = bareCapture();
                if (ms < 0)
                    return 1;
                captureMs.push_back(ms);
            } else {
                const double ms = pickStart();
                if (ms < 0)
                    return 1;
                coverMs.push_back(ms);
                pick.finish();
                QCoreApplication::processEvents();
            }
        }
    }
    const Figures capture = figures(captureMs);
    const Figures cover = figures(coverMs);
    std::printf("floor (one bare capture of the screen, %s): %.2f ms median, %.2f ms fastest\n",
                screenPathName(expected), capture.median, capture.fastest);
    std::printf("start of a pick to the covers shown: %.2f ms median, %.2f ms fastest; "
                "/ floor %.2f, %.2f\n",
                cover.median, cover.fastest, cover.median / capture.median,
                cover.fastest / capture.fastest);

    // Pointer moves over the covers of one more pick.
    if (pickStart() < 0)
        return 1;
    ScreenCover *target = pick.covers().first();
    auto *reader = static_cast<SnapshotScreenReader *>(pick.reader());
    constexpr int Moves = 400;
    std::vector<double> moveUs, copyUs, lensUs;
    QImage copy;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Moves; ++i) {
            const QPointF at(200 + i % 50, 200 + i % 30);
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
        }
        moveUs.push_back(clock.nsecsElapsed() / 1e3 / Moves);

        clock.restart();
        for (int i = 0; i < Moves; ++i)
            reader->copyRect(QRect(200 + i % 50 - 11, 200 + i % 30 - 5, 23, 11), copy);
        copyUs.push_back(clock.nsecsElapsed() / 1e3 / Moves);

        // Where a move's time goes: the lens's own capture, stretch and repaint.
        clock.restart();
        for (int i = 0; i < Moves; ++i)
            target->lens()->CaptureScreen();
        lensUs.push_back(clock.nsecsElapsed() / 1e3 / Moves);
        QCoreApplication::processEvents();
    }
    const Figures move = figures(moveUs);
    const Figures plain = figures(copyUs);
    const Figures lens = figures(lensUs);
    std::printf("floor (plain 23x11 copy from the snapshot): %.2f us median, %.2f us fastest\n",
                plain.median, plain.fastest);
    std::printf("one pointer move over the cover (enlarged view recaptured and repainted): "
                "%.1f us median, %.1f us fastest; / floor %.1f, %.1f\n",
                move.median, move.fastest, move.median / plain.median,
                move.fastest / plain.fastest);
    std::printf("part: the lens's capture, stretch and repaint: %.1f us median, %.1f us fastest\n",
                lens.median, lens.fastest);
    pick.finish();
    return 0;
}
