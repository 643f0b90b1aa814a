// impBlur and impConvolve2D on 1920x1080 8-bit frames of one and three channels, beside OpenCV on one thread; the
// blur also from the frame in 256 x 256 tiles.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/bench_frames.h"
#include "bench/support/bench_tiles.h"
#include "imp/impblur.h"
#include "imp/impcnv2d.h"

#ifdef KESTRIN_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

// Binomial kernels: 3x3 sums to 16, 5x5 to 256.
const std::vector<int32_t> kBinomial3 = {1, 2, 1, 2, 4, 2, 1, 2, 1};
// Row-major outer product of 1 4 6 4 1 with itself: entry (r, c) is b[r] * b[c], so the second row
// is 4 times the first and the centre is 6 * 6 = 36.
const std::vector<int32_t> kBinomial5 = {1,  4, 6, 4,  1,  4,  16, 24, 16, 4, 6, 24, 36,
                                         24, 6, 4, 16, 24, 16, 4,  1,  4,  6, 4, 1};

// Arguments: window size, channels.
void BM_ImpBlur(benchmark::State& state)
{
    int size = (int)state.range(0), channels = (int)state.range(1);
    BenchFrames frames(channels, 1920, 1080, 1920, 1080);
    // The window is size by size with its anchor at size / 2, its centre: 5 gives a 5 x 5 window
    // anchored at (2, 2).
    timeImp(state, frames, "impBlur failed",
            [&](ImpHeader* src, ImpHeader* dst) { impBlur(src, dst, size, size, size / 2, size / 2); });
}

void BM_ImpBlurTiled(benchmark::State& state)
{
    int size = (int)state.range(0), channels = (int)state.range(1);
    BenchFrames frames(channels, 1920, 1080, 1920, 1080);
    BenchTiledView view(frames.src, 256);
    // The lambda ignores the plain source argument and reads the same pixels through the tiled
    // header view.h.
    timeImp(state, frames, "impBlur failed",
            [&](ImpHeader*, ImpHeader* dst) { impBlur(view.h, dst, size, size, size / 2, size / 2); });
}

void BM_ImpConvolve2D(benchmark::State& state)
{
    int size = (int)state.range(0), channels = (int)state.range(1);
    BenchFrames frames(channels, 1920, 1080, 1920, 1080);
    const std::vector<int32_t>& w = size == 3 ? kBinomial3 : kBinomial5;
    // The last argument is 4 for the 3x3 kernel and 8 for the 5x5, the exponents of 16 = 2^4 and
    // 256 = 2^8, the sums by which BM_OpenCvFilter2D divides the same weights.
    ImpKernel* kernel = impCreateConvKernel(size, size, size / 2, size / 2, w.data(), size == 3 ? 4 : 8);
    timeImp(state, frames, "impConvolve2D failed",
            [&](ImpHeader* src, ImpHeader* dst) { impConvolve2D(src, dst, &kernel, 1, IMP_SUM); });
    // Freed only after timeImp returns, since every timed call reads the kernel through &kernel.
    impDeleteConvKernel(kernel);
}

#ifdef KESTRIN_BENCH_OPENCV
void BM_OpenCvBlur(benchmark::State& state)
{
    int size = (int)state.range(0), channels = (int)state.range(1);
    cv::Mat src = openCvFrame(1920, 1080, channels), dst;
    for (auto _ : state) {
        cv::blur(src, dst, cv::Size(size, size));
        benchmark::DoNotOptimize(dst.data[0]);
    }
}

void BM_OpenCvFilter2D(benchmark::State& state)
{
    int size = (int)state.range(0), channels = (int)state.range(1);
    cv::Mat src = openCvFrame(1920, 1080, channels), dst;
    const std::vector<int32_t>& w = size == 3 ? kBinomial3 : kBinomial5;
    cv::Mat kernel(size, size, CV_32F);
    // Weight i goes to row i / size, column i % size, divided by the kernel's sum: in the 3x3
    // kernel, i = 7 gives row 2, column 1, and 2 / 16 = 0.125.
    for (int i = 0; i < size * size; ++i)
        kernel.at<float>(i / size, i % size) = (float)w[i] / (size == 3 ? 16 : 256);
    for (auto _ : state) {
        // A depth of -1 keeps the source's 8-bit depth.
        cv::filter2D(src, dst, -1, kernel);
        benchmark::DoNotOptimize(dst.data[0]);
    }
}
#endif

void cases(benchmark::internal::Benchmark* b)
{
    // Four argument pairs in this order: (3, 1), (3, 3), (5, 1), (5, 3).
    for (int size : {3, 5})
        for (int channels : {1, 3})
            b->Args({size, channels});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ImpBlur)->Apply(cases);
BENCHMARK(BM_ImpBlurTiled)->Apply(cases);
BENCHMARK(BM_ImpConvolve2D)->Apply(cases);
#ifdef KESTRIN_BENCH_OPENCV
BENCHMARK(BM_OpenCvBlur)->Apply(cases);
BENCHMARK(BM_OpenCvFilter2D)->Apply(cases);
#endif

BENCHMARK_MAIN();
