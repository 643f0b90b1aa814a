// impDecimate of a 1920x1080 BGR frame in every mode at 1/2, 2/3 and other factors, from a plain and a tiled frame,
// beside OpenCV's resize on one thread.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_frames.h"
#include "bench/support/bench_tiles.h"
#include "imp/impgeom.h"

#ifdef KESTRIN_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// From the plain frame, or from a view of it in 256 x 256 tiles when tiled.
void BM_ImpDecimate(benchmark::State& state, int mode, int num, int den, bool tiled)
{
    BenchFrames frames(3, 1920, 1080, 1920 * num / den, 1080 * num / den);
    BenchTiledView view(frames.src, 256);
    auto decimate = [&](ImpHeader* src, ImpHeader* dst) {
        impDecimate(tiled ? view.h : src, dst, num, den, num, den, mode);
    };
    decimate(frames.src, frames.dst);  // warm: short interleaved repetitions would time page faults
    timeImp(state, frames, "impDecimate failed", decimate);
}

#ifdef KESTRIN_BENCH_OPENCV
void BM_OpenCvResize(benchmark::State& state, int flag, int num, int den)
{
    cv::Mat src = openCvFrame(1920, 1080, 3);
    cv::Mat dst(1080 * num / den, 1920 * num / den, CV_8UC3);
    cv::resize(src, dst, dst.size(), 0, 0, flag);
    for (auto _ : state) {
        cv::resize(src, dst, dst.size(), 0, 0, flag);
        benchmark::DoNotOptimize(dst.data[0]);
    }
}
#endif

}  // namespace

// Each case beside its OpenCV counterpart, one after the other, so that machine load falls on both alike; a tiled
// case stands beside the plain one. Both factors exact (1/2, 1/3) turn LINEAR and CUBIC into nearest sampling.
int main(int argc, char** argv)
{
    struct Case {
        const char* name;
        int mode, num, den;
        bool tiled;
        const char* cvName;
        int cvFlag;
    };
#ifdef KESTRIN_BENCH_OPENCV
    const int nearest = cv::INTER_NEAREST, linear = cv::INTER_LINEAR, cubic = cv::INTER_CUBIC, area = cv::INTER_AREA;
#else
    const int nearest = 0, linear = 0, cubic = 0, area = 0;
#endif
    const Case cases[] = {
        {"NN/1:2", IMP_INTER_NN, 1, 2, false, "NEAREST/1:2", nearest},
        {"NN/2:3", IMP_INTER_NN, 2, 3, false, "NEAREST/2:3", nearest},
        {"LINEAR/2:3", IMP_INTER_LINEAR, 2, 3, false, "LINEAR/2:3", linear},
        {"CUBIC/2:3", IMP_INTER_CUBIC, 2, 3, false, "CUBIC/2:3", cubic},
        {"SUPER/1:2", IMP_INTER_SUPER, 1, 2, false, "AREA/1:2", area},
        {"SUPER/2:3", IMP_INTER_SUPER, 2, 3, false, "AREA/2:3", area},
        {"tiled/LINEAR/2:3", IMP_INTER_LINEAR, 2, 3, true, nullptr, 0},
        {"tiled/CUBIC/2:3", IMP_INTER_CUBIC, 2, 3, true, nullptr, 0},
        {"tiled/SUPER/2:3", IMP_INTER_SUPER, 2, 3, true, nullptr, 0},
        {"LINEAR/3:7", IMP_INTER_LINEAR, 3, 7, false, "LINEAR/3:7", linear},
        {"LINEAR/5:11", IMP_INTER_LINEAR, 5, 11, false, "LINEAR/5:11", linear},
        {"LINEAR/2:5", IMP_INTER_LINEAR, 2, 5, false, "LINEAR/2:5", linear},
        {"LINEAR/7:8", IMP_INTER_LINEAR, 7, 8, false, "LINEAR/7:8", linear},
        {"SUPER/3:7", IMP_INTER_SUPER, 3, 7, false, "AREA/3:7", area},
        {"SUPER/5:11", IMP_INTER_SUPER, 5, 11, false, "AREA/5:11", area},
        {"SUPER/1:3", IMP_INTER_SUPER, 1, 3, false, "AREA/1:3", area},
        {"SUPER/2:5", IMP_INTER_SUPER, 2, 5, false, "AREA/2:5", area},
        {"SUPER/7:8", IMP_INTER_SUPER, 7, 8, false, "AREA/7:8", area},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark((std::string("impDecimate/") + c.name).c_str(), BM_ImpDecimate, c.mode, c.num,
                                     c.den, c.tiled)
            ->Unit(benchmark::kMillisecond);
#ifdef KESTRIN_BENCH_OPENCV
        if (c.cvName)
            benchmark::RegisterBenchmark((std::string("cv::resize/") + c.cvName).c_str(), BM_OpenCvResize, c.cvFlag,
                                         c.num, c.den)
                ->Unit(benchmark::kMillisecond);
#endif
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
