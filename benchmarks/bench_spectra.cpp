// Paint time of the spectrum palette against a memory floor measured in the
// same run: writing the palette's 24-bit picture three times with memset.
#include "controls/ColorSpectra.h"
#include "controls/TColorSpectra.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The floor: the number of bytes of the 24-bit picture, written three times
// with memset, into three separate buffers as a paint writes several
// picture-sized bitmaps. (Written into one buffer three times, the picture
// may stay in the processor's cache between the passes, which a paint's
// bitmaps cannot; that figure is printed alongside.)
void Floor(benchmark::State &state, int buffers)
{
    const std::size_t bytes = PictureBytes(int(state.range(0)), int(state.range(1)));
    std::vector<std::unique_ptr<unsigned char[]>> memory;
    for (int i = 0; i < buffers; ++i) {
        memory.emplace_back(new unsigned char[bytes]);
        std::memset(memory.back().get(), 0, bytes);
    }
    int value = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 3; ++pass) {
            unsigned char *target = memory[pass % buffers].get();
            std::memset(target, ++value & 0xFF, bytes);
            benchmark::DoNotOptimize(target);
            benchmark::ClobberMemory();
        }
    }
}

void BM_SpectraFloor(benchmark::State &state) { Floor(state, 3); }

void BM_SpectraFloorOneBuffer(benchmark::State &state) { Floor(state, 1); }

// Collects the wall-clock time of every repetition and prints, per size,
// the median paint time, the median floor and their ratio. The median keeps
// a repetition disturbed by other work on the machine (or a floor that
// happened to stay in the cache) from deciding the figure.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double ms = run.GetAdjustedRealTime()
                              / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            m_ms[run.run_name.function_name + "/" + run.run_name.args].push_back(ms);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nSpectrum palette paint against the floor: memset of the picture's 24-bit\n"
                    "bytes three times, into three buffers (floor) and into one (floor 1 buf).\n"
                    "Median of the repetitions, wall-clock time.\n");
        for (const auto &[w, h] : kSizes) {
            char paintName[64], floorName[64], oneName[64];
            std::snprintf(paintName, sizeof paintName, "BM_SpectraPaint/%d/%d", w, h);
            std::snprintf(floorName, sizeof floorName, "BM_SpectraFloor/%d/%d", w, h);
            std::snprintf(oneName, sizeof oneName, "BM_SpectraFloorOneBuffer/%d/%d", w, h);
            const double paint = Median(paintName);
            const double floor = Median(floorName);
            const double one = Median(oneName);
            if (paint <= 0 || floor <= 0 || one <= 0)
                continue;
            std::printf("%5d x %-5d paint %7.3f ms  floor %7.3f ms  ratio %6.2f  |  floor 1 buf "
                        "%7.3f ms  ratio %6.2f\n",
                        w, h, paint, floor, paint / floor, one, paint / one);
        }
    }

private:
    double Median(const std::string &name) const
    {
        const auto it = m_ms.find(name);
        if (it == m_ms.end() || it->second.empty())
            return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> m_ms;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (const auto &[w, h] : kSizes) {
        benchmark::RegisterBenchmark("BM_SpectraPaint", BM_SpectraPaint)
                ->Args({w, h})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5);
        benchmark::RegisterBenchmark("BM_SpectraFloor", BM_SpectraFloor)
                ->Args({w, h})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5);
        benchmark::RegisterBenchmark("BM_SpectraFloorOneBuffer", BM_SpectraFloorOneBuffer)
                ->Args({w, h})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
