// impResize of a 1920x1080 BGR frame to 1280x720 and 960x540, beside OpenCV's resize on one thread, and from the
// frame in 256 x 256 tiles beside the plain frame.
#include <benchmark/benchmark.h>

#include "bench/support/bench_frames.h"
#include "bench/support/bench_tiles.h"
#include "imp/impgeom.h"

#ifdef KESTRIN_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

void BM_ImpResize(benchmark::State& state)
{
    int dstW = (int)state.range(0), dstH = (int)state.range(1), mode = (int)state.range(2);
    BenchFrames frames(3, 1920, 1080, dstW, dstH);
    // Each axis is given as destination size then source size; 1280 of 1920 and 720 of 1080 are
    // both 2/3, and 960 and 540 are both 1/2.
    timeImp(state, frames, "impResize failed",
            [&](ImpHeader* src, ImpHeader* dst) { impResize(src, dst, dstW, 1920, dstH, 1080, mode); });
}

void BM_ImpResizeTiled(benchmark::State& state)
{
    int dstW = (int)state.range(0), dstH = (int)state.range(1), mode = (int)state.range(2);
    BenchFrames frames(3, 1920, 1080, dstW, dstH);
    BenchTiledView view(frames.src, 256);
    // Reads the same frame through the tiled header view.h, ignoring the plain source argument.
    timeImp(state, frames, "impResize failed",
            [&](ImpHeader*, ImpHeader* dst) { impResize(view.h, dst, dstW, 1920, dstH, 1080, mode); });
}

#ifdef KESTRIN_BENCH_OPENCV
void BM_OpenCvResize(benchmark::State& state)
{
    int dstW = (int)state.range(0), dstH = (int)state.range(1), mode = (int)state.range(2);
    cv::Mat src = openCvFrame(1920, 1080, 3);
    // Allocated once at the target size, so cv::resize reuses it in every iteration.
    cv::Mat dst(dstH, dstW, CV_8UC3);
    // Mode 0 maps to nearest, 1 to linear and any other value to cubic.
    int flag = mode == 0 ? cv::INTER_NEAREST : mode == 1 ? cv::INTER_LINEAR : cv::INTER_CUBIC;
    for (auto _ : state) {
        cv::resize(src, dst, dst.size(), 0, 0, flag);
        benchmark::DoNotOptimize(dst.data[0]);
    }
}
#endif

void sizes(benchmark::internal::Benchmark* b)
{
    // Six cases: each mode at both target sizes, 1280x720 before 960x540.
    for (int mode : {0, 1, 2}) {
        b->Args({1280, 720, mode});
        b->Args({960, 540, mode});
    }
    b->ArgNames({"w", "h", "mode"})->Unit(benchmark::kMillisecond);
}

}  // namespace

// All three benchmarks share these six cases, so each impResize row has a tiled row and, when
// OpenCV is built in, an OpenCV row with the same arguments.
BENCHMARK(BM_ImpResize)->Apply(sizes);
BENCHMARK(BM_ImpResizeTiled)->Apply(sizes);
#ifdef KESTRIN_BENCH_OPENCV
BENCHMARK(BM_OpenCvResize)->Apply(sizes);
#endif

BENCHMARK_MAIN();
