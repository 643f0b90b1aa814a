// Bilinear 8-bit decimation at any factor (AVX2, checked at run time): the plain routine's double arithmetic, the
// same operations in the same order, on eight samples at a time whose taps come in by byte shuffles. (Rational
// factors put many results exactly on whole numbers, so a faster single-precision form would need the double one
// for too many of them.)
#include <immintrin.h>

#include <algorithm>

#include "imp/impalloc.h"
#include "imp/impdecim_fast.h"

namespace {

bool wideVectorsAvailable()
{
    static const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return available;
}

// The two taps (byte offsets from a row's start) and weights of every output sample of a row, and the groups of
// eight samples whose taps lie within 32 bytes: shuffle masks for the two 16-byte loads that put the eight first
// taps in bytes 0-7 and the eight second taps in bytes 8-15.
struct LinearPlan {
    int64_t samples = 0, groups = 0;
    int64_t *o0 = nullptr, *o1 = nullptr, *window = nullptr;
    double *w0 = nullptr, *w1 = nullptr;
    uint8_t* lanes = nullptr;  // per group: low mask, high mask (16 bytes each)
    void* block = nullptr;
    LinearPlan() = default;
    LinearPlan(const LinearPlan&) = delete;
    LinearPlan& operator=(const LinearPlan&) = delete;
    ~LinearPlan() { impAlignedFree(block); }

    bool allocate(int64_t n)
    {
        samples = n;
        int64_t g = n / 8;
        block = impAlignedMalloc(32 * g + 8 * g + 32 * n + 64);
        if (!block)
            return false;
        lanes = (uint8_t*)block;
        window = (int64_t*)(lanes + 32 * g);
        o0 = window + g;
        o1 = o0 + n;
        w0 = (double*)(o1 + n);
        w1 = w0 + n;
        return true;
    }

    // Groups from the first while their taps fit two loads that stay below readable bytes.
    void group(int64_t readable)
    {
        groups = 0;
        for (int64_t g = 0; g < samples / 8; ++g) {
            int64_t lo = o0[8 * g], hi = o1[8 * g];
            for (int64_t k = 8 * g; k < 8 * g + 8; ++k) {
                lo = std::min(lo, o0[k]);
                hi = std::max(hi, o1[k]);
            }
            if (hi - lo >= 32 || lo + 32 > readable)
                break;
            uint8_t* m = lanes + 32 * g;
            for (int i = 0; i < 16; ++i) {
                int64_t tap = (i < 8 ? o0[8 * g + i] : o1[8 * g + i - 8]) - lo;
                m[i] = tap < 16 ? (uint8_t)tap : 0x80;
                m[16 + i] = tap >= 16 ? (uint8_t)(tap - 16) : 0x80;
            }
            window[g] = lo;
            groups = g + 1;
        }
    }
};

// The plain routine's sample: (p00 (1 - fx) + p01 fx) (1 - fy) + (p10 (1 - fx) + p11 fx) fy, truncated.
inline uint8_t plainSample(const uint8_t* upper, const uint8_t* lower, const LinearPlan& p, int64_t k, double v0,
                           double v1)
{
    double top = upper[p.o0[k]] * p.w0[k] + upper[p.o1[k]] * p.w1[k];
    double bottom = lower[p.o0[k]] * p.w0[k] + lower[p.o1[k]] * p.w1[k];
    return (uint8_t)(int64_t)(top * v0 + bottom * v1);
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

// The taps of eight samples of one row: the first taps in bytes 0-7, the second in bytes 8-15.
inline __m128i eightTaps(const uint8_t* row, const LinearPlan& p, int64_t g)
{
    const __m128i* m = (const __m128i*)(p.lanes + 32 * g);
    const uint8_t* w = row + p.window[g];
    return _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)w), _mm_load_si128(m)),
                        _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(w + 16)), _mm_load_si128(m + 1)));
}

// Four taps from byte 0 of the vector on, as doubles.
inline __m256d fourTaps(__m128i bytes) { return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(bytes)); }

void linearRow(uint8_t* dst, const uint8_t* upper, const uint8_t* lower, double v0, double v1, const LinearPlan& p)
{
    const __m256d y0 = _mm256_set1_pd(v0), y1 = _mm256_set1_pd(v1);
    for (int64_t g = 0; g < p.groups; ++g) {
        __m128i u = eightTaps(upper, p, g), l = eightTaps(lower, p, g), half[2];
        for (int h = 0; h < 2; ++h) {
            int64_t k = 8 * g + 4 * h;
            __m256d x0 = _mm256_loadu_pd(p.w0 + k), x1 = _mm256_loadu_pd(p.w1 + k);
            __m128i us = h ? _mm_srli_si128(u, 4) : u, ls = h ? _mm_srli_si128(l, 4) : l;
            __m256d top =
                _mm256_add_pd(_mm256_mul_pd(fourTaps(us), x0), _mm256_mul_pd(fourTaps(_mm_srli_si128(us, 8)), x1));
            __m256d bottom =
                _mm256_add_pd(_mm256_mul_pd(fourTaps(ls), x0), _mm256_mul_pd(fourTaps(_mm_srli_si128(ls, 8)), x1));
            half[h] = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(top, y0), _mm256_mul_pd(bottom, y1)));
        }
        __m128i words = _mm_packus_epi32(half[0], half[1]);
        _mm_storel_epi64((__m128i*)(dst + 8 * g), _mm_packus_epi16(words, words));
    }
    for (int64_t k = 8 * p.groups; k < p.samples; ++k)
        dst[k] = plainSample(upper, lower, p, k, v0, v1);
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool impDecimFastLinearAny8u(const ImpDecimArgs& a, const DecimAxis& cols, const DecimAxis& rows)
{
    int64_t n = a.dstChannelEnd, ps = a.srcPixelStep;
    if (!wideVectorsAvailable())
        return false;
    LinearPlan p;
    if (!p.allocate(cols.count * n))
        return false;
    for (int64_t j = 0; j < cols.count; ++j) {
        double f = cols.frac[j];
        for (int64_t c = 0; c < n; ++c) {
            int64_t k = j * n + c;
            p.o0[k] = cols.at[j] * ps + c;
            p.o1[k] = f > 0 ? p.o0[k] + ps : p.o0[k];  // a zero weight reads nothing beyond
            p.w0[k] = 1 - f;
            p.w1[k] = f;
        }
    }
    // Bytes from a region row's start that may be read: the row reaches the image's edge, less the channel offset.
    p.group(a.srcWidthExtent - (ps - 1));
    const uint8_t* src = (const uint8_t*)a.src;
    for (int64_t i = 0; i < rows.count; ++i) {
        double f = rows.frac[i];
        const uint8_t* upper = src + rows.at[i] * a.srcRowStep;
        linearRow((uint8_t*)a.dst + i * a.dstRowStep, upper, f > 0 ? upper + a.srcRowStep : upper, 1 - f, f, p);
    }
    return true;
}
