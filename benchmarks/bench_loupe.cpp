// One loupe capture at ZoomLevel 11 against the real X screen, beside its
// floor: one raw copy of the same 23 x 11 rectangle through the same screen
// reader. Then the CPU the loupe takes while active at 100 ms, over 10 s.
// Run under an X server: scripts/bench.sh loupe
#include "screen/ScreenReader.h"
#include "pick/TMagnifier.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

TMagnifier *loupe = nullptr;

// The least disturbed repetition: on a busy machine the others mostly
// measure waiting for a core.
double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
const QPoint pointer(300, 300);

void BM_FloorCopyRect(benchmark::State &state)
{
    ScreenReader &screen = ScreenReader::system();
    const QRect rect(pointer.x() - 11, pointer.y() - 5, 23, 11);
    QImage image;
    for (auto _ : state) {
        screen.copyRect(rect, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FloorCopyRect)->ComputeStatistics("min", fastest);

void BM_CaptureScreen(benchmark::State &state)
{
    for (auto _ : state)
        loupe->CaptureScreen();
}
BENCHMARK(BM_CaptureScreen)->ComputeStatistics("min", fastest);

// The same while the pointer moves between ticks: one more exchange with the
// server, as the rectangle around the last centre no longer fits.
void BM_CaptureScreenMovingPointer(benchmark::State &state)
{
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCursor::setPos(pointer + QPoint(++step % 2 * 40, 0));
        state.ResumeTiming();
        loupe->CaptureScreen();
    }
    QCursor::setPos(pointer);
}
BENCHMARK(BM_CaptureScreenMovingPointer)->ComputeStatistics("min", fastest);

// Where a capture's time goes.
void BM_PartCursorPos(benchmark::State &state)
{
    ScreenReader &screen = ScreenReader::system();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.cursorPos());
}
BENCHMARK(BM_PartCursorPos);

void BM_PartRepaint(benchmark::State &state)
{
    for (auto _ : state)
        loupe->repaint();
}
BENCHMARK(BM_PartRepaint);

void BM_PartStretch(benchmark::State &state)
{
    QImage capture(23, 11, QImage::Format_RGB32);
    capture.fill(Qt::red);
    QImage work(192, 96, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&work);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(work.rect(), capture);
    }
}
BENCHMARK(BM_PartStretch);

// Keeps each benchmark's time per iteration for the ratio.
class Reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                nanoseconds[run.run_name.function_name + "_median"] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median" || run.aggregate_name == "min")
                nanoseconds[run.run_name.function_name + "_" + run.aggregate_name]
                        = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The machine may be busy: compare medians of interleaved repetitions.
    // Flags given on the command line come later and win.
    std::vector<char *> args{argv[0], const_cast<char *>("--benchmark_repetitions=7"),
                             const_cast<char *>("--benchmark_enable_random_interleaving=true"),
                             const_cast<char *>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int benchmarkArgc = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&benchmarkArgc, args.data());

    TMagnifier magnifier;
    loupe = &magnifier;
    magnifier.move(600, 600);
    magnifier.show();
    QElapsedTimer exposed;
    exposed.start();
    while (exposed.elapsed() < 2000 && !magnifier.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    magnifier.setZoomLevel(11);
    QCursor::setPos(pointer);
    QCoreApplication::processEvents();

    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *statistic : {"median", "min"}) {
        auto figure = [&](const char *name) {
            return reporter.nanoseconds[std::string(name) + "_" + statistic];
        };
        const double floor = figure("BM_FloorCopyRect");
        const double still = figure("BM_CaptureScreen");
        const double moving = figure("BM_CaptureScreenMovingPointer");
        if (floor <= 0 || still <= 0)
            continue;
        std::printf("%s: floor (raw 23x11 copy) %.1f us; capture %.1f us, capture/floor %.2f "
                    "(target <= 3)",
                    statistic, floor / 1000, still / 1000, still / floor);
        if (moving > 0)
            std::printf("; with the pointer moving %.1f us, %.2f", moving / 1000, moving / floor);
        std::printf("\n");
    }

    // The loupe left active at its usual interval.
    magnifier.setInterval(100);
    magnifier.setActive(true);
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf("active loupe at 100 ms: %.3f s CPU in %.1f s, %.2f %% of one core "
                "(target < 2 %%)\n",
                cpu, wall.elapsed() / 1000.0, 100.0 * cpu / (wall.elapsed() / 1000.0));
    magnifier.setActive(false);
    benchmark::Shutdown();
    return 0;
}
