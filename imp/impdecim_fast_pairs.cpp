// Two-tap 8-bit decimation by byte shuffles (SSSE3, checked at run time): bilinear with weights in whole 64ths,
// and the mean of 2 x 2 windows, each sample an exact integer form of the plain routines' double arithmetic; and
// bilinear at any other factor (AVX2), in that double arithmetic itself, the same operations in the same order.
#include <immintrin.h>

#include <algorithm>
#include <cmath>

#include "imp/impalloc.h"
#include "imp/impdecim_fast.h"

namespace {

bool shufflesAvailable()
{
    static const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    return available;
}

bool wideVectorsAvailable()
{
    static const bool available = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return available;
}

bool widestVectorsAvailable()
{
    static const bool available =
        (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                                   __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
                                   __builtin_cpu_supports("avx512vbmi"));
    return available;
}

// Bilinear weights are whole 64ths: products and sums of the double form are then exact.
constexpr int kWeightBits = 6;

// The two taps and weights of every output sample of a row (offsets in bytes from the row's start), and the
// groups of eight samples whose taps lie within 32 bytes: shuffle masks for the two 16-byte loads and the
// weight bytes, ready for one packed multiply-add.
struct PairPlan {
    int64_t samples = 0, groups = 0;
    int64_t *o0 = nullptr, *o1 = nullptr, *window = nullptr;
    int16_t *w0 = nullptr, *w1 = nullptr;
    double* d1 = nullptr;    // the second weight as a double, for the form at any factor (the first is 1 - d1)
    double* across[2] = {};  // that form's rows interpolated along, by source row parity
    int64_t acrossRow[2] = {-1, -1};
    uint8_t* lanes = nullptr;  // per group: low mask, high mask, weights (16 bytes each)
    uint8_t* picks =
        nullptr;  // per group: each sample's first and second tap offsets in bytes 0 and 1 of a 64-bit lane
    void* block = nullptr;
    PairPlan() = default;
    PairPlan(const PairPlan&) = delete;
    PairPlan& operator=(const PairPlan&) = delete;
    ~PairPlan() { impAlignedFree(block); }

    // Each array from a whole cache line: the widest vectors then never straddle two.
    bool allocate(int64_t n)
    {
        samples = n;
        int64_t g = n / 8, line = 64;
        auto lines = [&](int64_t bytes) { return (bytes + line - 1) / line * line; };
        const int64_t sizes[] = {lines(48 * g), lines(8 * g), lines(8 * n), lines(8 * n), lines(8 * n),
                                 lines(8 * n),  lines(8 * n), lines(2 * n), lines(2 * n), lines(64 * g)};
        int64_t total = 0;
        for (int64_t size : sizes)
            total += size;
        block = impAlignedMalloc(total + line);
        if (!block)
            return false;
        uint8_t* at = (uint8_t*)(((uintptr_t)block + line - 1) / line * line);
        auto take = [&](int index) {
            uint8_t* array = at;
            at += sizes[index];
            return array;
        };
        lanes = take(0);
        window = (int64_t*)take(1);
        o0 = (int64_t*)take(2);
        o1 = (int64_t*)take(3);
        d1 = (double*)take(4);
        across[0] = (double*)take(5);
        across[1] = (double*)take(6);
        w0 = (int16_t*)take(7);
        w1 = (int16_t*)take(8);
        picks = take(9);
        return true;
    }

    // Groups from the first while their taps fit two loads that stay below readable bytes. The taps of a group lie
    // in pairs (first and second tap of each sample side by side), or split: the eight first taps, then the eight
    // second ones.
    void group(int64_t readable, bool split)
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
            uint8_t* m = lanes + 48 * g;
            std::fill(picks + 64 * g, picks + 64 * g + 64, 0);
            for (int i = 0; i < 8; ++i) {
                int64_t taps[2] = {o0[8 * g + i] - lo, o1[8 * g + i] - lo};
                for (int t = 0; t < 2; ++t) {
                    int at = split ? 8 * t + i : 2 * i + t;
                    m[at] = taps[t] < 16 ? (uint8_t)taps[t] : 0x80;
                    m[16 + at] = taps[t] >= 16 ? (uint8_t)(taps[t] - 16) : 0x80;
                }
                m[32 + 2 * i] = (uint8_t)w0[8 * g + i];
                m[32 + 2 * i + 1] = (uint8_t)w1[8 * g + i];
                picks[64 * g + 8 * i] = (uint8_t)taps[0];
                picks[64 * g + 8 * i + 1] = (uint8_t)taps[1];
            }
            window[g] = lo;
            groups = g + 1;
        }
    }
};

inline int32_t plainPair(const uint8_t* row, const PairPlan& p, int64_t k)
{
    return row[p.o0[k]] * p.w0[k] + row[p.o1[k]] * p.w1[k];
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

namespace {

// The two taps of eight samples of one row, side by side.
inline __m128i eightTapPairs(const uint8_t* row, const PairPlan& p, int64_t g)
{
    const __m128i* m = (const __m128i*)(p.lanes + 48 * g);
    const uint8_t* w = row + p.window[g];
    return _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)w), _mm_load_si128(m)),
                        _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(w + 16)), _mm_load_si128(m + 1)));
}

// Eight weighted pairs of one row as 16-bit sums.
inline __m128i eightPairs(const uint8_t* row, const PairPlan& p, int64_t g)
{
    return _mm_maddubs_epi16(eightTapPairs(row, p, g), _mm_load_si128((const __m128i*)(p.lanes + 48 * g) + 2));
}

// One destination row: (upper · v0 + lower · v1) >> shift for the bilinear form.
void linearRow(uint8_t* dst, const uint8_t* upper, const uint8_t* lower, int32_t v0, int32_t v1, const PairPlan& p)
{
    const __m128i vv = _mm_set1_epi32((v1 << 16) | v0);
    for (int64_t g = 0; g < p.groups; ++g) {
        __m128i u = eightPairs(upper, p, g), l = eightPairs(lower, p, g);
        __m128i a = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u, l), vv), 2 * kWeightBits);
        __m128i b = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u, l), vv), 2 * kWeightBits);
        __m128i words = _mm_packs_epi32(a, b);
        _mm_storel_epi64((__m128i*)(dst + 8 * g), _mm_packus_epi16(words, words));
    }
    for (int64_t k = 8 * p.groups; k < p.samples; ++k)
        dst[k] = (uint8_t)((plainPair(upper, p, k) * v0 + plainPair(lower, p, k) * v1) >> (2 * kWeightBits));
}

// One destination row of 2 x 2 means from group `from` on: (sum + 2) >> 2, as a rounding multiply by 1/4.
void meanRow(uint8_t* dst, const uint8_t* upper, const uint8_t* lower, const PairPlan& p, int64_t from)
{
    const __m128i quarter = _mm_set1_epi16(8192);
    for (int64_t g = from; g < p.groups; ++g) {
        __m128i sum = _mm_add_epi16(eightPairs(upper, p, g), eightPairs(lower, p, g));
        __m128i words = _mm_mulhrs_epi16(sum, quarter);
        _mm_storel_epi64((__m128i*)(dst + 8 * g), _mm_packus_epi16(words, words));
    }
    for (int64_t k = 8 * p.groups; k < p.samples; ++k)
        dst[k] = (uint8_t)((plainPair(upper, p, k) + plainPair(lower, p, k) + 2) >> 2);
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// Two groups at once in 256-bit lanes (AVX2, checked at run time), the rest as above.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

inline __m256i twoGroups(const uint8_t* a, const uint8_t* b)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128((const __m128i*)a)),
                                   _mm_loadu_si128((const __m128i*)b), 1);
}

void meanRowWide(uint8_t* dst, const uint8_t* upper, const uint8_t* lower, const PairPlan& p)
{
    const __m256i quarter = _mm256_set1_epi16(8192), ones = _mm256_set1_epi8(1);
    int64_t g = 0;
    for (; g + 2 <= p.groups; g += 2) {
        const uint8_t* m = p.lanes + 48 * g;
        __m256i lowMask = twoGroups(m, m + 48), highMask = twoGroups(m + 16, m + 64);
        auto pairs = [&](const uint8_t* row) {  // every weight of a 2 x 2 mean is 1
            const uint8_t *a = row + p.window[g], *b = row + p.window[g + 1];
            __m256i taps = _mm256_or_si256(_mm256_shuffle_epi8(twoGroups(a, b), lowMask),
                                           _mm256_shuffle_epi8(twoGroups(a + 16, b + 16), highMask));
            return _mm256_maddubs_epi16(taps, ones);
        };
        __m256i words = _mm256_mulhrs_epi16(_mm256_add_epi16(pairs(upper), pairs(lower)), quarter);
        __m256i bytes = _mm256_packus_epi16(words, words);
        _mm_storeu_si128((__m128i*)(dst + 8 * g),
                         _mm_unpacklo_epi64(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1)));
    }
    meanRow(dst, upper, lower, p, g);
}

// Four of the taps, picked into the low byte of each 64-bit lane by `pick`, as doubles: a byte b under the exponent
// of 2^52 is the double 2^52 + b exactly.
inline __m256d fourDoubles(__m256i taps, __m256i pick)
{
    const __m256i exponent = _mm256_set1_epi64x(0x4330000000000000);
    __m256d v = _mm256_castsi256_pd(_mm256_or_si256(_mm256_shuffle_epi8(taps, pick), exponent));
    return _mm256_sub_pd(v, _mm256_castsi256_pd(exponent));
}

// The double form p0 (1 - fx) + p1 fx of the grouped samples of a source row.
void doubleAcross(double* out, const uint8_t* row, const PairPlan& p)
{
    // The taps lie split: the first tap of sample s in byte s, the second in byte 8 + s. Each half of a 256-bit
    // shuffle picks from its own copy of the sixteen bytes.
    const char z = (char)0x80;
    const __m256i first[2] = {_mm256_setr_epi8(0, z, z, z, z, z, z, z, 1, z, z, z, z, z, z, z, 2, z, z, z, z, z, z, z,
                                               3, z, z, z, z, z, z, z),
                              _mm256_setr_epi8(4, z, z, z, z, z, z, z, 5, z, z, z, z, z, z, z, 6, z, z, z, z, z, z, z,
                                               7, z, z, z, z, z, z, z)};
    const __m256i second[2] = {_mm256_setr_epi8(8, z, z, z, z, z, z, z, 9, z, z, z, z, z, z, z, 10, z, z, z, z, z, z, z,
                                                11, z, z, z, z, z, z, z),
                               _mm256_setr_epi8(12, z, z, z, z, z, z, z, 13, z, z, z, z, z, z, z, 14, z, z, z, z, z, z,
                                                z, 15, z, z, z, z, z, z, z)};
    // The plan's arrays in locals: the stores below may alias anything, which would have them read again each time.
    const uint8_t* lanes = p.lanes;
    const int64_t* window = p.window;
    const double* d1 = p.d1;
    const __m256d one = _mm256_set1_pd(1);
    for (int64_t g = 0, groups = p.groups; g < groups; ++g) {
        const __m128i* m = (const __m128i*)(lanes + 48 * g);
        const uint8_t* w = row + window[g];
        __m256i taps = _mm256_broadcastsi128_si256(
            _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)w), _mm_load_si128(m)),
                         _mm_shuffle_epi8(_mm_loadu_si128((const __m128i*)(w + 16)), _mm_load_si128(m + 1))));
        for (int h = 0; h < 2; ++h) {
            __m256d fx = _mm256_loadu_pd(d1 + 8 * g + 4 * h);
            _mm256_storeu_pd(out + 8 * g + 4 * h,
                             _mm256_add_pd(_mm256_mul_pd(fourDoubles(taps, first[h]), _mm256_sub_pd(one, fx)),
                                           _mm256_mul_pd(fourDoubles(taps, second[h]), fx)));
        }
    }
}

// One destination row of the double form: (upper (1 - fy) + lower fy), truncated, up to a whole number of eights;
// gives where it stopped. (Rational factors put many results exactly on whole numbers, so a single-precision form
// would need the double one for too many of them.)
int64_t doubleDown(uint8_t* dst, const double* upper, const double* lower, double v0, double v1, int64_t samples)
{
    const __m256d y0 = _mm256_set1_pd(v0), y1 = _mm256_set1_pd(v1);
    int64_t k = 0;
    for (; k + 8 <= samples; k += 8) {
        __m128i half[2];
        for (int h = 0; h < 2; ++h) {
            __m256d v = _mm256_add_pd(_mm256_mul_pd(_mm256_loadu_pd(upper + k + 4 * h), y0),
                                      _mm256_mul_pd(_mm256_loadu_pd(lower + k + 4 * h), y1));
            half[h] = _mm256_cvttpd_epi32(v);
        }
        __m128i words = _mm_packus_epi32(half[0], half[1]);
        _mm_storel_epi64((__m128i*)(dst + k), _mm_packus_epi16(words, words));
    }
    return k;
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

// The same two steps eight doubles at a time (AVX-512, checked at run time).
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx512vbmi"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl,avx512bw,avx512vbmi")
#endif

namespace {

// Every lane: the masked forms of the conversions, whose unmasked forms leave their pass-through undefined.
constexpr __mmask8 all = 0xff;

// The double form p0 (1 - fx) + p1 fx of group g of a source row: each tap picked straight into a 64-bit lane, the
// second one byte up, as 256 p1; (256 p1)(fx / 256) is the same product, both scalings being exact.
inline __m512d eightAcross(const uint8_t* row, const uint8_t* picks, const int64_t* window, const double* d1, int64_t g)
{
    const __mmask64 byte0 = 0x0101010101010101, byte1 = 0x0202020202020202;
    __m512i w = _mm512_maskz_loadu_epi8(0xffffffff, row + window[g]);  // the 32 bytes of the taps' window
    __m512i pick = _mm512_load_si512(picks + 64 * g);
    __m512d first = _mm512_cvtepi64_pd(_mm512_maskz_permutexvar_epi8(byte0, pick, w));
    __m512d second = _mm512_cvtepi64_pd(_mm512_maskz_permutexvar_epi8(byte1, pick, w));
    __m512d fx = _mm512_loadu_pd(d1 + 8 * g);
    return _mm512_add_pd(_mm512_mul_pd(first, _mm512_sub_pd(_mm512_set1_pd(1), fx)),
                         _mm512_mul_pd(second, _mm512_mul_pd(fx, _mm512_set1_pd(1.0 / 256))));
}

// Eight samples (upper (1 - fy) + lower fy), truncated; each lies in 0..255, so its low byte is the sample.
inline void eightDown(uint8_t* dst, __m512d upper, __m512d lower, __m512d y0, __m512d y1)
{
    const __m256i lowBytes = _mm256_setr_epi8(0, 4, 8, 12, 16, 20, 24, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                              0, 0, 0, 0, 0, 0, 0, 0, 0);
    __m512d v = _mm512_add_pd(_mm512_mul_pd(upper, y0), _mm512_mul_pd(lower, y1));
    __m256i words = _mm512_maskz_cvttpd_epi32(all, v);
    _mm_storel_epi64((__m128i*)dst, _mm256_castsi256_si128(_mm256_maskz_permutexvar_epi8(~0u, lowBytes, words)));
}

void doubleAcrossWidest(double* out, const uint8_t* row, const PairPlan& p)
{
    const uint8_t* picks = p.picks;
    const int64_t* window = p.window;
    const double* d1 = p.d1;
    // Unrolled, the loads of one group overlap the arithmetic of the one before.
#pragma GCC unroll 4
    for (int64_t g = 0, groups = p.groups; g < groups; ++g)
        _mm512_storeu_pd(out + 8 * g, eightAcross(row, picks, window, d1, g));
}

int64_t doubleDownWidest(uint8_t* dst, const double* upper, const double* lower, double v0, double v1, int64_t samples)
{
    const __m512d y0 = _mm512_set1_pd(v0), y1 = _mm512_set1_pd(v1);
    int64_t k = 0;
#pragma GCC unroll 4
    for (; k + 8 <= samples; k += 8)
        eightDown(dst + k, _mm512_loadu_pd(upper + k), _mm512_loadu_pd(lower + k), y0, y1);
    return k;
}

// The grouped samples of one destination row straight from its two source rows, when neither is kept for another.
void doubleBothWidest(uint8_t* dst, const uint8_t* upper, const uint8_t* lower, double v0, double v1, const PairPlan& p)
{
    const uint8_t* picks = p.picks;
    const int64_t* window = p.window;
    const double* d1 = p.d1;
    const __m512d y0 = _mm512_set1_pd(v0), y1 = _mm512_set1_pd(v1);
#pragma GCC unroll 2
    for (int64_t g = 0, groups = p.groups; g < groups; ++g)
        eightDown(dst + 8 * g, eightAcross(upper, picks, window, d1, g), eightAcross(lower, picks, window, d1, g), y0,
                  y1);
}

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace {

// Pixel order with the processed channels packed in each destination pixel.
bool packedPixels(const ImpDecimArgs& a)
{
    int64_t n = a.dstChannelEnd;
    return shufflesAvailable() && a.dstChannelStep == 1 && a.srcChannelStep == 1 && n >= 1 && n == a.dstPixelStep &&
           n <= a.srcPixelStep && a.srcWidthExtent > 0;
}

// Bytes from a region row's start that may be read: the row reaches the image's edge, less the channel offset.
int64_t readable(const ImpDecimArgs& a) { return a.srcWidthExtent - (a.srcPixelStep - 1); }

bool wholeSixtyFourths(double f) { return std::floor(f * 64) == f * 64; }

inline double oneAcross(const uint8_t* row, const PairPlan& p, int64_t k)
{
    return row[p.o0[k]] * (1 - p.d1[k]) + row[p.o1[k]] * p.d1[k];
}

// The double form along source row `index`, kept for the next destination row too (a row and the one below it
// differ in parity).
const double* doubleAcrossRow(const uint8_t* src, int64_t rowStep, int64_t index, PairPlan& p, bool widest)
{
    double* out = p.across[index & 1];
    if (p.acrossRow[index & 1] == index)
        return out;
    p.acrossRow[index & 1] = index;
    const uint8_t* row = src + index * rowStep;
    if (widest)
        doubleAcrossWidest(out, row, p);
    else
        doubleAcross(out, row, p);
    for (int64_t k = 8 * p.groups; k < p.samples; ++k)
        out[k] = oneAcross(row, p, k);
    return out;
}

// One destination row of the double form, (upper (1 - fy) + lower fy) truncated.
void doubleDownRow(uint8_t* dst, const double* upper, const double* lower, double v0, double v1, int64_t samples,
                   bool widest)
{
    int64_t k =
        widest ? doubleDownWidest(dst, upper, lower, v0, v1, samples) : doubleDown(dst, upper, lower, v0, v1, samples);
    for (; k < samples; ++k)
        dst[k] = (uint8_t)(int64_t)(upper[k] * v0 + lower[k] * v1);
}

// One destination row of the double form from source rows `top` and `bottom`: kept rows along where a neighbouring
// destination row shares one, else straight from the source.
void doubleRow(uint8_t* dst, const uint8_t* src, int64_t rowStep, int64_t top, int64_t bottom, bool shared, double v0,
               double v1, PairPlan& p, bool widest)
{
    shared = shared || p.acrossRow[top & 1] == top || p.acrossRow[bottom & 1] == bottom;
    if (!widest || shared) {
        const double* upper = doubleAcrossRow(src, rowStep, top, p, widest);
        const double* lower = bottom != top ? doubleAcrossRow(src, rowStep, bottom, p, widest) : upper;
        doubleDownRow(dst, upper, lower, v0, v1, p.samples, widest);
        return;
    }
    const uint8_t *upper = src + top * rowStep, *lower = src + bottom * rowStep;
    doubleBothWidest(dst, upper, lower, v0, v1, p);
    for (int64_t k = 8 * p.groups; k < p.samples; ++k)
        dst[k] = (uint8_t)(int64_t)(oneAcross(upper, p, k) * v0 + oneAcross(lower, p, k) * v1);
}

}  // namespace

bool impDecimFastLinear8u(const ImpDecimArgs& a, const DecimAxis& cols, const DecimAxis& rows)
{
    if (!packedPixels(a))
        return false;
    bool sixtyFourths = true;
    for (int64_t j = 0; j < cols.count; ++j)
        sixtyFourths = sixtyFourths && wholeSixtyFourths(cols.frac[j]);
    for (int64_t i = 0; i < rows.count; ++i)
        sixtyFourths = sixtyFourths && wholeSixtyFourths(rows.frac[i]);
    if (!sixtyFourths && !wideVectorsAvailable())
        return false;
    int64_t n = a.dstChannelEnd, ps = a.srcPixelStep;
    PairPlan p;
    if (!p.allocate(cols.count * n))
        return false;
    for (int64_t j = 0; j < cols.count; ++j) {
        double f = cols.frac[j];
        int16_t w1 = sixtyFourths ? (int16_t)(f * 64) : 0;
        for (int64_t c = 0; c < n; ++c) {
            int64_t k = j * n + c;
            p.o0[k] = cols.at[j] * ps + c;
            p.o1[k] = f > 0 ? p.o0[k] + ps : p.o0[k];  // a zero weight reads nothing beyond
            p.w0[k] = (int16_t)(64 - w1);
            p.w1[k] = w1;
            p.d1[k] = f;
        }
    }
    p.group(readable(a), !sixtyFourths);
    bool widest = !sixtyFourths && widestVectorsAvailable();
    const uint8_t* src = (const uint8_t*)a.src;
    for (int64_t i = 0; i < rows.count; ++i) {
        double f = rows.frac[i];
        const uint8_t* upper = src + rows.at[i] * a.srcRowStep;
        const uint8_t* lower = f > 0 ? upper + a.srcRowStep : upper;
        uint8_t* dst = (uint8_t*)a.dst + i * a.dstRowStep;
        if (sixtyFourths) {
            int32_t v1 = (int32_t)(f * 64);
            linearRow(dst, upper, lower, 64 - v1, v1, p);
        } else {
            int64_t top = rows.at[i], bottom = f > 0 ? top + 1 : top;
            bool shared = i + 1 < rows.count && rows.at[i + 1] <= bottom;
            doubleRow(dst, src, a.srcRowStep, top, bottom, shared, 1 - f, f, p, widest);
        }
    }
    return true;
}

bool impDecimFastSuperHalf8u(const ImpDecimArgs& a, int64_t x0, int64_t y0, int64_t cols, int64_t rows)
{
    if (!packedPixels(a))
        return false;
    int64_t n = a.dstChannelEnd, ps = a.srcPixelStep;
    PairPlan p;
    if (!p.allocate(cols * n))
        return false;
    for (int64_t j = 0; j < cols; ++j)
        for (int64_t c = 0; c < n; ++c) {
            int64_t k = j * n + c;
            p.o0[k] = (x0 + 2 * j) * ps + c;
            p.o1[k] = p.o0[k] + ps;
            p.w0[k] = p.w1[k] = 1;
        }
    p.group(readable(a), false);
    bool wide = wideVectorsAvailable();
    const uint8_t* src = (const uint8_t*)a.src;
    for (int64_t i = 0; i < rows; ++i) {
        const uint8_t* upper = src + (y0 + 2 * i) * a.srcRowStep;
        uint8_t* dst = (uint8_t*)a.dst + i * a.dstRowStep;
        if (wide)
            meanRowWide(dst, upper, upper + a.srcRowStep, p);
        else
            meanRow(dst, upper, upper + a.srcRowStep, p, 0);
    }
    return true;
}
