// Tiled images served through the tile callback give the same pixels as plain images, and every tile comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "imp/impblur.h"
#include "imp/impcnv2d.h"
#include "imp/impgeom.h"
#include "imp/implogic.h"
#include "imp/impsce.h"
#include "imp/impwarp.h"
#include "imp_test_util.h"
#include "imp_tiled_image.h"

namespace {

// Compares row by row over only the bytes the pixels occupy, leaving out the padding up to
// widthStep, which may differ between images.
void expectSamePixels(TestImage& a, TestImage& b)
{
    // Bits per row rounded up to whole bytes: 21 pixels × 8 bits × 3 channels = 504 bits = 63
    // bytes; a 45-pixel 1-bit row gives (45 + 7) / 8 = 6 bytes.
    int rowBytes = (a.h->width * impDepthBits(a.h->depth) * a.h->channels + 7) / 8;
    for (int y = 0; y < a.h->height; ++y)
        ASSERT_EQ(0, memcmp(a.h->imageData + y * a.h->widthStep, b.h->imageData + y * b.h->widthStep, rowBytes)) << y;
}

}  // namespace

TEST(ImpTiles, AndMatchesPlainImages)
{
    ImpModeGuard g;
    // Source and destination are tiled while the second operand pb is plain and of another size,
    // so tiled and plain inputs are mixed in one call.
    TiledImage ta(3, 8, 21, 13), td(3, 8, 19, 17);
    TestImage pa(3, 8, 21, 13), pb(3, 8, 20, 12), pd(3, 8, 19, 17);
    randomFill(pa.h, 1);
    randomFill(pb.h, 2);
    randomFill(pd.h, 3);
    // Each tiled image starts from its plain twin's pixels by copying into its backing buffer.
    memcpy(ta.backing.h->imageData, pa.h->imageData, pa.h->imageSize);
    memcpy(td.backing.h->imageData, pd.h->imageData, pd.h->imageSize);
    ImpRoiRecord ra{0, 3, 2, 15, 10}, rd{0, 5, 4, 20, 20};
    ta.h->roi = pa.h->roi = &ra;
    td.h->roi = pd.h->roi = &rd;
    impAnd(ta.h, pb.h, td.h);
    impAnd(pa.h, pb.h, pd.h);
    // The ROI records are locals, so the headers drop their pointers before the records leave
    // scope.
    ta.h->roi = pa.h->roi = td.h->roi = pd.h->roi = nullptr;
    EXPECT_EQ(impGetStatus(), 0);
    expectSamePixels(td.backing, pd);
    // fetched equal to released means every tile handed out came back; fetched above 0 shows the
    // tiled path actually ran.
    EXPECT_EQ(td.fetched, td.released);
    EXPECT_GT(td.fetched, 0);
    EXPECT_EQ(ta.fetched, ta.released);
}

TEST(ImpTiles, FailedTileReportsAndHandsBack)
{
    ImpModeGuard g;
    TiledImage ta(1, 8, 30, 20), td(1, 8, 30, 20);
    TestImage pb(1, 8, 30, 20);
    // With failAfter set on the destination, the test expects status -5 and still every tile
    // fetched before the failure, of both tiled images, to be released.
    td.failAfter = 3;
    impOr(ta.h, pb.h, td.h);
    EXPECT_EQ(impGetStatus(), -5);
    EXPECT_EQ(ta.fetched, ta.released);
    EXPECT_EQ(td.fetched, td.released);
    EXPECT_GT(td.fetched, 0);
}

TEST(ImpTiles, CopySetAndXorMatchPlainImages)
{
    ImpModeGuard g;
    TiledImage ts(1, 8, 20, 18), td(1, 8, 20, 18);
    TestImage ps(1, 8, 20, 18), pd(1, 8, 20, 18);
    randomFill(ps.h, 4);
    memcpy(ts.backing.h->imageData, ps.h->imageData, ps.h->imageSize);
    // Source and destination regions sit at different offsets but share the 14×12 size.
    ImpRoiRecord rs{0, 1, 3, 14, 12}, rd{0, 4, 2, 14, 12};
    ts.h->roi = ps.h->roi = &rs;
    td.h->roi = pd.h->roi = &rd;
    impCopy(ts.h, td.h);
    impCopy(ps.h, pd.h);
    EXPECT_EQ(impGetStatus(), 0);
    expectSamePixels(td.backing, pd);
    // Each operation is compared right after it runs, so a mismatch points at one of copy, set or
    // xor.
    impSet(td.h, 77);
    impSet(pd.h, 77);
    expectSamePixels(td.backing, pd);
    impXorS(ts.h, td.h, 0x5A);
    impXorS(ps.h, pd.h, 0x5A);
    expectSamePixels(td.backing, pd);
    ts.h->roi = ps.h->roi = td.h->roi = pd.h->roi = nullptr;
    EXPECT_EQ(td.fetched, td.released);
    EXPECT_GT(td.fetched, 0);
    EXPECT_EQ(ts.fetched, ts.released);
    EXPECT_GT(ts.fetched, 0);
}

TEST(ImpTiles, ResizeIntoTiledDestination)
{
    ImpModeGuard g;
    for (int mode : {IMP_INTER_NN, IMP_INTER_LINEAR, IMP_INTER_CUBIC}) {
        TestImage src(3, 8, 11, 9);
        randomFill(src.h, 5);
        TiledImage td(3, 8, 21, 17);
        TestImage pd(3, 8, 21, 17);
        // The factor pairs are destination over source sizes: 21/11 across and 17/9 down, taking
        // 11×9 to 21×17.
        impResize(src.h, td.h, 21, 11, 17, 9, mode);
        impResize(src.h, pd.h, 21, 11, 17, 9, mode);
        EXPECT_EQ(impGetStatus(), 0);
        expectSamePixels(td.backing, pd);
        EXPECT_EQ(td.fetched, td.released);
        EXPECT_GT(td.fetched, 0);
    }
}

TEST(ImpTiles, ResizeFromTiledSourceAwayFromEdges)
{
    ImpModeGuard g;
    for (int mode : {IMP_INTER_NN, IMP_INTER_LINEAR}) {
        TiledImage ts(1, 8, 65, 65);
        TestImage ps(1, 8, 65, 65);
        randomFill(ps.h, 6);
        memcpy(ts.backing.h->imageData, ps.h->imageData, ps.h->imageSize);
        TestImage a(1, 8, 129, 129), b(1, 8, 129, 129);
        // Doubling 65 to 129 across and down; the test name limits the claim to pixels away from
        // the edges.
        impResize(ts.h, a.h, 129, 65, 129, 65, mode);
        impResize(ps.h, b.h, 129, 65, 129, 65, mode);
        EXPECT_EQ(impGetStatus(), 0);
        expectSamePixels(a, b);
        EXPECT_EQ(ts.fetched, ts.released);
        EXPECT_GT(ts.fetched, 0);
    }
}

TEST(ImpTiles, DecimateTiledSourceAndDestination)
{
    ImpModeGuard g;
    for (int mode : {IMP_INTER_NN, IMP_INTER_LINEAR, IMP_INTER_SUPER}) {
        TiledImage ts(1, 8, 40, 36), td(1, 8, 20, 12);
        TestImage ps(1, 8, 40, 36), pd(1, 8, 20, 12);
        randomFill(ps.h, 7);
        memcpy(ts.backing.h->imageData, ps.h->imageData, ps.h->imageSize);
        // Factors 1/2 across and 1/3 down take 40×36 to 20×12.
        impDecimate(ts.h, td.h, 1, 2, 1, 3, mode);
        impDecimate(ps.h, pd.h, 1, 2, 1, 3, mode);
        EXPECT_EQ(impGetStatus(), 0) << mode;
        expectSamePixels(td.backing, pd);
        EXPECT_EQ(ts.fetched, ts.released);
        EXPECT_GT(ts.fetched, 0);
        EXPECT_EQ(td.fetched, td.released);
        EXPECT_GT(td.fetched, 0);
    }
}

// Multi-channel sources in both data orders, exact and inexact factors, tiles wider than tall.
TEST(ImpTiles, DecimateMultiChannelTiledSource)
{
    ImpModeGuard g;
    struct Case {
        int channels, order, xDst, xSrc, yDst, ySrc;
    };
    const Case cases[] = {
        {2, 1, 1, 2, 1, 2}, {3, 1, 2, 3, 2, 3}, {2, 1, 3, 7, 2, 5}, {3, 0, 1, 2, 1, 3}, {3, 0, 2, 3, 1, 2}};
    for (const Case& c : cases)
        for (int mode : {IMP_INTER_NN, IMP_INTER_LINEAR, IMP_INTER_SUPER}) {
            SCOPED_TRACE(testing::Message() << c.channels << " channels, order " << c.order << ", " << c.xDst << ":"
                                            << c.xSrc << " x " << c.yDst << ":" << c.ySrc << ", mode " << mode);
            // Destination sizes truncate: for 3:7 by 2:5, 33 × 3 / 7 = 14 and 29 × 2 / 5 = 11.
            const int w = 33, h = 29, dw = w * c.xDst / c.xSrc, dh = h * c.yDst / c.ySrc;
            // Tiles 16 wide by 8 tall; the last argument sets the data order, 1 or 0 as listed in
            // the cases.
            TiledImage ts(c.channels, 8, w, h, 16, 8, c.order);
            TestImage ps(c.channels, 8, w, h, c.order), pd(c.channels, 8, dw, dh, c.order);
            TestImage td(c.channels, 8, dw, dh, c.order);
            randomFill(ps.h, 11);
            memcpy(ts.backing.h->imageData, ps.h->imageData, ps.h->imageSize);
            impDecimate(ts.h, td.h, c.xDst, c.xSrc, c.yDst, c.ySrc, mode);
            impDecimate(ps.h, pd.h, c.xDst, c.xSrc, c.yDst, c.ySrc, mode);
            ASSERT_EQ(impGetStatus(), 0);
            // Both destinations are plain images of the same layout, so the whole buffers are
            // compared at once.
            EXPECT_EQ(0, memcmp(td.h->imageData, pd.h->imageData, pd.h->imageSize));
            EXPECT_EQ(ts.fetched, ts.released);
        }
}

TEST(ImpTiles, BitImagesWithMasksAndUnequalTiles)
{
    ImpModeGuard g;
    // Six seeds vary both the pixels and the ROI offsets drawn from rng.
    for (unsigned seed = 0; seed < 6; ++seed) {
        std::mt19937 rng(seed);
        // Tiles of 8×16 against 16×8, so the source and destination tile grids never line up.
        TiledImage ta(1, 1, 45, 30, 8, 16), td(1, 1, 40, 33, 16, 8);
        TestImage pa(1, 1, 45, 30), pb(1, 1, 41, 29), pd(1, 1, 40, 33), mask(1, 1, 40, 33);
        randomFill(pa.h, seed + 10);
        randomFill(pb.h, seed + 20);
        randomFill(pd.h, seed + 30);
        randomFill(mask.h, seed + 40);
        memcpy(ta.backing.h->imageData, pa.h->imageData, pa.h->imageSize);
        memcpy(td.backing.h->imageData, pd.h->imageData, pd.h->imageSize);
        ImpRoiRecord ra{0, (int)(rng() % 9), (int)(rng() % 9), 30, 25},
            rd{0, (int)(rng() % 11), (int)(rng() % 7), 30, 25};
        ImpRoiRecord rm{0, (int)(rng() % 5), (int)(rng() % 5), 40, 40};
        ta.h->roi = pa.h->roi = &ra;
        td.h->roi = pd.h->roi = &rd;
        mask.h->roi = &rm;
        // The mask applies to the destination; both runs share the same mask image and its ROI.
        td.h->maskImage = pd.h->maskImage = mask.h;
        impOr(ta.h, pb.h, td.h);
        impOr(pa.h, pb.h, pd.h);
        impXorS(ta.h, td.h, 1);
        impXorS(pa.h, pd.h, 1);
        td.h->maskImage = pd.h->maskImage = nullptr;
        ta.h->roi = pa.h->roi = td.h->roi = pd.h->roi = mask.h->roi = nullptr;
        ASSERT_EQ(impGetStatus(), 0);
        expectSamePixels(td.backing, pd);
        EXPECT_EQ(td.fetched, td.released);
        EXPECT_EQ(ta.fetched, ta.released);
    }
}

TEST(ImpTiles, SixteenBitSetWithChannelOfInterest)
{
    ImpModeGuard g;
    TiledImage td(3, 16, 30, 20);
    TestImage pd(3, 16, 30, 20);
    // Channel 2 with the region at (3, 5): the checks below show that only the channel indexed 1
    // is written.
    ImpRoiRecord r{2, 3, 5, 20, 12};
    td.h->roi = pd.h->roi = &r;
    impSet(td.h, 0x1234);
    impSet(pd.h, 0x1234);
    td.h->roi = pd.h->roi = nullptr;
    expectSamePixels(td.backing, pd);
    // At the region's top-left pixel channel 1 holds the set value and channel 0 stays 0,
    // untouched by impSet.
    EXPECT_EQ(pd.at16(3, 5, 1), 0x1234);
    EXPECT_EQ(pd.at16(3, 5, 0), 0);
}

namespace {

// Tile requests of a tall image: the longest run of tile reads with no tile written in between.
struct TileCounter {
    // run counts reads since the last write, longest is the largest such run, and reads is the
    // total of all reads.
    int run = 0, longest = 0, reads = 0;
    // The callback is a plain static function, so it reaches the counter of the running case
    // through this pointer.
    static TileCounter* current;
    static void callBack(ImpHeader* image, int32_t col, int32_t row, int32_t mode)
    {
        if (mode == IMP_TILE_READ) {
            ++current->reads;
            current->longest = std::max(current->longest, ++current->run);
        } else if (mode == IMP_TILE_WRITE) {
            current->run = 0;
        }
        // Every request is passed on to TiledImage's own callback, so fetching, release and their
        // counts still happen.
        TiledImage::callBack(image, col, row, mode);
    }
};
TileCounter* TileCounter::current = nullptr;

}  // namespace

// Tiled blur and convolution read the source a band of tile rows at a time: between two tiles written no more
// than a few tile rows' worth of rows are read, however tall the image, and the pixels are those of untiled images.
TEST(ImpTiles, FiltersWorkInBandsOfTileRows)
{
    ImpModeGuard g;
    // 256 / 32 = 8 tiles in each tile row.
    const int width = 256, height = 1024, tile = 32, cols = width / tile;
    const int32_t binomial[25] = {1, 4, 6, 4, 1, 4, 16, 24, 16, 4, 6, 24, 36, 24, 6, 4, 16, 24, 16, 4, 1, 4, 6, 4, 1};
    ImpKernel* kernel = impCreateConvKernel(5, 5, 2, 2, binomial, 8);
    for (bool blur : {true, false})
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << (blur ? "blur" : "convolution") << (inPlace ? " in place" : ""));
            TiledImage ts(1, 8, width, height, tile), td(1, 8, width, height, tile);
            TestImage plain(1, 8, width, height), want(1, 8, width, height);
            randomFill(plain.h, 31);
            std::memcpy(ts.backing.h->imageData, plain.h->imageData, plain.h->imageSize);
            std::memcpy(td.backing.h->imageData, plain.h->imageData, plain.h->imageSize);
            TileCounter counter;
            TileCounter::current = &counter;
            // Both images report to the one counter, so source reads and destination writes fall
            // into a single sequence.
            ts.h->tileInfo->callBack = td.h->tileInfo->callBack = TileCounter::callBack;
            // In place, the destination image also serves as the source.
            ImpHeader* s = inPlace ? td.h : ts.h;
            if (blur) {
                impBlur(plain.h, want.h, 5, 5, 2, 2);
                impBlur(s, td.h, 5, 5, 2, 2);
            } else {
                impConvolve2D(plain.h, want.h, &kernel, 1, IMP_SUM);
                impConvolve2D(s, td.h, &kernel, 1, IMP_SUM);
            }
            ASSERT_EQ(impGetStatus(), 0);
            EXPECT_EQ(ts.fetched, ts.released);
            EXPECT_EQ(td.fetched, td.released);
            // A band's block spans at most three tile rows and asks for each of its tiles once.
            EXPECT_LE(counter.longest, 3 * tile * cols);
            // In total 3 × 1024 / 32 × 8 = 768 reads, three for each of the 256 tiles.
            EXPECT_LE(counter.reads, 3 * height / tile * cols);
            expectSamePixels(td.backing, want);
        }
    impDeleteConvKernel(kernel);
}

// Every operation reading a tiled source asks for each tile a few times at most, however many rows a tile holds:
// the blocks it reads are gathered a tile at a time, not a row at a time. Where the operation reads no sample past
// the image's edges the way an untiled call does, the pixels are those of the untiled call.
TEST(ImpTiles, TiledSourcesHandOutEachTileAFewTimes)
{
    ImpModeGuard g;
    // 256 / 64 = 4 tiles a side, 16 tiles in all.
    const int side = 256, tile = 64, tiles = (side / tile) * (side / tile);
    // The six values are handed to impWarpAffine as its transform matrix.
    const double turn[6] = {0.9, 0.3, -0.3, 0.9, 40, -20};
    const int32_t binomial[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    ImpKernel* kernel = impCreateConvKernel(3, 3, 1, 1, binomial, 4);
    struct Case {
        const char* name;
        std::function<void(ImpHeader*, ImpHeader*)> call;
        int dstSide;
        bool samePixels;
    };
    // dstSide follows the factors: 256 × 5 / 4 = 320, 256 × 3 / 7 = 109 (truncated), 256 × 2 / 3 =
    // 170.
    const Case cases[] = {
        {"resize cubic", [](ImpHeader* s, ImpHeader* d) { impResize(s, d, 5, 4, 5, 4, IMP_INTER_CUBIC); }, 320, false},
        {"resize linear", [](ImpHeader* s, ImpHeader* d) { impResize(s, d, 3, 7, 3, 7, IMP_INTER_LINEAR); }, 109, true},
        {"warp linear", [&](ImpHeader* s, ImpHeader* d) { impWarpAffine(s, d, turn, IMP_INTER_LINEAR); }, side, false},
        {"decimate super", [](ImpHeader* s, ImpHeader* d) { impDecimate(s, d, 3, 7, 3, 7, IMP_INTER_SUPER); }, 109,
         true},
        {"decimate cubic", [](ImpHeader* s, ImpHeader* d) { impDecimate(s, d, 2, 3, 2, 3, IMP_INTER_CUBIC); }, 170,
         false},
        {"blur", [](ImpHeader* s, ImpHeader* d) { impBlur(s, d, 5, 5, 2, 2); }, side, true},
        {"convolution", [&](ImpHeader* s, ImpHeader* d) { impConvolve2D(s, d, &kernel, 1, IMP_SUM); }, side, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiledImage ts(3, 8, side, side, tile);
        TestImage plain(3, 8, side, side), want(3, 8, c.dstSide, c.dstSide), got(3, 8, c.dstSide, c.dstSide);
        randomFill(plain.h, 5);
        memcpy(ts.backing.h->imageData, plain.h->imageData, plain.h->imageSize);
        // The tiled call runs first and is checked for status and tile counts; the plain call runs
        // only for cases marked samePixels.
        c.call(ts.h, got.h);
        ASSERT_EQ(impGetStatus(), 0);
        EXPECT_EQ(ts.fetched, ts.released);
        // At most nine fetches per tile: 9 × 16 = 144, however many rows a tile holds.
        EXPECT_LE(ts.fetched, 9 * tiles);
        if (c.samePixels) {
            c.call(plain.h, want.h);
            expectSamePixels(got, want);
        }
    }
    impDeleteConvKernel(kernel);
}
