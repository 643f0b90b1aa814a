// Blur and convolution of one image in place equal the call into a separate image when a cycling bottom border
// brings in rows from the top: the rows a late band reads are taken before the bands above it are written.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imp/impblur.h"
#include "imp/impcnv2d.h"
#include "imp_test_util.h"
#include "imp_tiled_image.h"

TEST(ImpInPlace, BordersThatBringRowsFromAboveReadThemUnwritten)
{
    ImpModeGuard g;
    const int width = 23, height = 150;  // more rows than one band
    const int32_t weights[15] = {1, 2, 3, 2, 1, 4, 9, 5, 1, 7, 2, 6, 3, 8, 1};
    ImpKernel* kernel = impCreateConvKernel(3, 5, 1, 1, weights, 4);
    struct Case {
        bool blur, tiled;
        int roiY;  // the region runs from this row to the bottom
    };
    const Case cases[] = {{true, false, 0}, {false, false, 0}, {true, false, 2}, {true, true, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.blur ? "blur" : "convolution") << ", from row " << c.roiY
                                        << (c.tiled ? ", tiled" : ""));
        TestImage src(1, 8, width, height), want(1, 8, width, height);
        TiledImage tiled(1, 8, width, height, 8, 16);
        randomFill(src.h, 17);
        std::memcpy(want.h->imageData, src.h->imageData, src.h->imageSize);
        std::memcpy(tiled.backing.h->imageData, src.h->imageData, src.h->imageSize);
        ImpHeader* same = c.tiled ? tiled.h : src.h;
        for (ImpHeader* h : {src.h, want.h, same}) {
            impSetImageBorder(h, ImpBorderCycle, IMP_SIDE_TOP | IMP_SIDE_BOTTOM | IMP_SIDE_LEFT | IMP_SIDE_RIGHT, 0);
            if (c.roiY && !h->roi)
                h->roi = impAllocateRoi(0, 0, c.roiY, width, height - c.roiY);
        }
        if (c.blur) {
            impBlur(src.h, want.h, 3, 7, 1, 2);
            impBlur(same, same, 3, 7, 1, 2);
        } else {
            impConvolve2D(src.h, want.h, &kernel, 1, IMP_SUM);
            impConvolve2D(same, same, &kernel, 1, IMP_SUM);
        }
        ASSERT_EQ(impGetStatus(), 0);
        const ImpHeader* got = c.tiled ? tiled.backing.h : src.h;
        EXPECT_EQ(0, std::memcmp(got->imageData, want.h->imageData, want.h->imageSize));
        EXPECT_EQ(tiled.fetched, tiled.released);
    }
    impDeleteConvKernel(kernel);
}
