// Paint time of the spectrum palette against a memory floor measured in the
// same run: writing the palette's 24-bit picture three times with memset.
#include "ColorSpectra.h"
#include "TColorSpectra.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::pair<int, int>> kSizes = {{192, 96}, {1920, 1080}};

std::size_t PictureBytes(int w, int h)
{
    return static_cast<std::size_t>(ColorSpectra::RowLength(w)) * h;
}

// Full paint at the main window's settings: the property write invalidates
// the picture, repaint() regenerates it and copies it to the backing store.
void BM_SpectraPaint(benchmark::State &state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    TColorSpectra control;
    control.resize(w, h);
    control.setBlend(0.5f);
    control.setBlackWhiteHeight(0);
    control.show();
    QApplication::processEvents();
    bool mirrored = false;
    for (auto _ : state) {
        mirrored = !mirrored;
        control.setPhotoPlateOrder(mirrored);
        control.repaint();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PictureBytes(w, h)));
}

// The floor: the same number of bytes as the 24-bit picture, written three times.
void BM_SpectraFloor(benchmark::State &state)
{
    const std::size_t bytes = PictureBytes(int(state.range(0)), int(state.range(1)));
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]);
    int value = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            std::memset(buffer.get(), ++value & 0xFF, bytes);
            benchmark::DoNotOptimize(buffer.get());
            benchmark::ClobberMemory();
        }
    }
}

// Keeps the fastest repetition of every benchmark (the machine may be busy
// with other work; the minimum is the least disturbed figure) and prints
// the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const auto it = m_ms.find(name);
            if (it == m_ms.end() || ms < it->second)
                m_ms[name] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nSpectrum palette paint against the floor (3 x memset of the picture bytes),\n"
                    "fastest repetition of each, wall-clock time\n");
        for (const auto &[w, h] : kSizes) {
            char paintName[64], floorName[64];
            std::snprintf(paintName, sizeof paintName, "BM_SpectraPaint/%d/%d", w, h);
            std::snprintf(floorName, sizeof floorName, "BM_SpectraFloor/%d/%d", w, h);
            const auto paint = m_ms.find(paintName);
            const auto floor = m_ms.find(floorName);
            if (paint == m_ms.end() || floor == m_ms.end())
                continue;
            std::printf("%5d x %-5d paint %8.3f ms   floor %8.3f ms   ratio %6.2f\n", w, h,
                        paint->second, floor->second, paint->second / floor->second);
        }
    }

private:
    std::map<std::string, double> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (const auto &[w, h] : kSizes) {
        benchmark::RegisterBenchmark("BM_SpectraPaint", BM_SpectraPaint)
            ->Args({w, h})->Unit(benchmark::kMillisecond)->Repetitions(5);
        benchmark::RegisterBenchmark("BM_SpectraFloor", BM_SpectraFloor)
            ->Args({w, h})->Unit(benchmark::kMillisecond)->Repetitions(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
