// Rectangle copy and read, fill routines, and blocks extended past the image by the border rules.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "imp/impalloc.h"
#include "imp/ownrect.h"

// Copies the inclusive rectangle between corners (x0, y0) and (x1, y1) to (dstX, dstY) onward.
// Either corner may come first: a reversed axis is walked backwards, so the destination receives
// that axis mirrored. bytesPerPixel 0 selects 1-bit rows, which ignore planes.
void impCopyBlock(const char* src, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int64_t srcRowStep,
                  int64_t srcPlaneStep, char* dst, int32_t dstX, int32_t dstY, int64_t dstRowStep, int64_t dstPlaneStep,
                  int32_t bytesPerPixel, int32_t planes)
{
    // Worked example: x0 = 5 and x1 = 2 give sx = -1 and nx = 4. Source columns 5, 4, 3 and 2 land
    // in dstX .. dstX+3.
    int32_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    int32_t nx = (x1 - x0) * sx + 1, ny = (y1 - y0) * sy + 1;
    // Bits clear in the source leave the destination bit as it was, so an exact 1-bit copy needs a
    // cleared destination.
    if (bytesPerPixel == 0) {
        for (int32_t j = 0; j < ny; ++j) {
            const char* srow = src + (int64_t)(y0 + j * sy) * srcRowStep;
            char* drow = dst + (int64_t)(dstY + j) * dstRowStep;
            for (int32_t i = 0; i < nx; ++i)
                if (impGetBit(srow, x0 + i * sx))
                    impPutBit(drow, dstX + i, true);
        }
        return;
    }
    // Each plane is copied with its own plane step. Pixel-order data passes planes = 1.
    for (int32_t p = 0; p < planes; ++p) {
        const char* sp = src + p * srcPlaneStep;
        char* dp = dst + p * dstPlaneStep;
        for (int32_t j = 0; j < ny; ++j) {
            const char* srow = sp + (int64_t)(y0 + j * sy) * srcRowStep;
            char* drow = dp + (int64_t)(dstY + j) * dstRowStep + (int64_t)dstX * bytesPerPixel;
            // A forward row is contiguous on both sides, so one memcpy moves it. A reversed row
            // has to go pixel by pixel.
            if (sx > 0) {
                memcpy(drow, srow + (int64_t)x0 * bytesPerPixel, (size_t)nx * bytesPerPixel);
            } else {
                for (int32_t i = 0; i < nx; ++i)
                    memcpy(drow + (int64_t)i * bytesPerPixel, srow + (int64_t)(x0 - i) * bytesPerPixel, bytesPerPixel);
            }
        }
    }
}

// First and last row/column of tile t along an axis walked from a to b.
static void tileRange(int32_t t, int32_t ta, int32_t tb, int32_t a, int32_t b, int32_t size, int32_t* from, int32_t* to)
{
    // Worked example with size 4 walking a = 2 up to b = 9: tile 0 gives 2..3, tile 1 gives 4..7
    // and tile 2 gives 8..9. Walking down from 9 to 2 gives 9..8, then 7..4, then 3..2.
    bool up = b >= a;
    *from = t == ta ? a : (up ? t * size : t * size + size - 1);
    *to = t == tb ? b : (up ? t * size + size - 1 : t * size);
}

// Reads the inclusive rectangle into dst, with reversed corners mirroring as in impCopyBlock.
// Returns 0 on success and 1 when the tile list cannot be allocated or a tile row cannot be
// fetched.
int32_t impReadRect(ImpHeader* image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, char* dst, int32_t dstX,
                    int32_t dstY, int64_t dstRowStep, int64_t dstPlaneStep, int32_t bytesPerPixel, int32_t planes)
{
    // An untiled image is copied straight from imageData. Its planes lie height * widthStep bytes
    // apart.
    if (!image->tileInfo) {
        impCopyBlock(image->imageData, x0, y0, x1, y1, image->widthStep, (int64_t)image->height * image->widthStep, dst,
                     dstX, dstY, dstRowStep, dstPlaneStep, bytesPerPixel, planes);
        return 0;
    }
    int32_t tw = image->tileInfo->width, th = image->tileInfo->height;
    int64_t tileStep = impTileRowStep(image);
    // Tile indices come from integer division. With tw = 4, column 9 falls in tile 2.
    int32_t tx0 = x0 / tw, tx1 = x1 / tw, ty0 = y0 / th, ty1 = y1 / th;
    int32_t stepX = tx1 >= tx0 ? 1 : -1, stepY = ty1 >= ty0 ? 1 : -1;
    // The tile row is fetched as count tiles in the walk direction. A failed allocation of the
    // list is reported as 1.
    int32_t count = (tx1 - tx0) * stepX + 1;
    std::vector<void*> tiles;
    try {
        tiles.resize(count);
    } catch (...) {
        return 1;
    }
    // Tile rows are walked from ty0 toward ty1 in either direction. The loop leaves only after ty1
    // has been handled or a fetch fails.
    for (int32_t ty = ty0;; ty += stepY) {
        // A true result means the fetch failed. The copy is then skipped, the row is still
        // released, and 1 is returned.
        bool failed = impFetchTileRow(image, tiles.data(), count, tx0, ty, stepX);
        if (!failed) {
            int32_t ya, yb;
            tileRange(ty, ty0, ty1, y0, y1, th, &ya, &yb);
            for (int32_t i = 0; i < count; ++i) {
                int32_t tx = tx0 + i * stepX, xa, xb;
                tileRange(tx, tx0, tx1, x0, x1, tw, &xa, &xb);
                // Tile-local corners subtract the tile origin. The destination offset counts from
                // x0 and y0, so reversed walks stay mirrored. Example with x0 = 9, x1 = 2, tw = 4:
                // tile 1 starts at xa = 7 and lands at dstX + 2.
                impCopyBlock((const char*)tiles[i], xa - tx * tw, ya - ty * th, xb - tx * tw, yb - ty * th, tileStep,
                             tileStep * th, dst, dstX + std::abs(xa - x0), dstY + std::abs(ya - y0), dstRowStep,
                             dstPlaneStep, bytesPerPixel, planes);
            }
        }
        // Tiles are handed back even when one of the row could not be had.
        impReleaseTileRow(image, tiles.data(), count, tx0, ty, stepX);
        if (failed)
            return 1;
        if (ty == ty1)
            break;
    }
    return 0;
}

// Replicates pixel (x, y) over a width x height area. Row y is widened first, because the step
// down copies that whole row.
void impFillFromCorner(char* buf, int32_t x, int32_t y, int32_t width, int32_t height, int64_t rowStep,
                       int64_t planeStep, int32_t bytesPerPixel, int32_t planes)
{
    impExtendRowsRight(buf, x, y, width, 1, rowStep, planeStep, bytesPerPixel, planes);
    impExtendRowDown(buf, x, y, width, height, rowStep, planeStep, bytesPerPixel, planes);
}

// Copies pixel x of each of the height rows into the width - 1 columns to its right. For 1-bit
// data, only set bits are written. A clear seed leaves those bits as they were.
void impExtendRowsRight(char* buf, int32_t x, int32_t y, int32_t width, int32_t height, int64_t rowStep,
                        int64_t planeStep, int32_t bytesPerPixel, int32_t planes)
{
    // For 1-bit data (bytesPerPixel 0) there is a single pass, since bit rows have no separate
    // planes.
    for (int32_t p = 0; p < (bytesPerPixel ? planes : 1); ++p) {
        for (int32_t j = 0; j < height; ++j) {
            char* row = buf + p * planeStep + (int64_t)(y + j) * rowStep;
            if (bytesPerPixel == 0) {
                if (impGetBit(row, x))
                    for (int32_t i = 1; i < width; ++i)
                        impPutBit(row, x + i, true);
                continue;
            }
            const char* seed = row + (int64_t)x * bytesPerPixel;
            for (int32_t i = 1; i < width; ++i)
                memcpy(row + (int64_t)(x + i) * bytesPerPixel, seed, bytesPerPixel);
        }
    }
}

// Copies the span x .. x+width-1 of row y into the height - 1 rows below it. The 1-bit path only
// sets bits, so a target row must be cleared first for an exact copy.
void impExtendRowDown(char* buf, int32_t x, int32_t y, int32_t width, int32_t height, int64_t rowStep,
                      int64_t planeStep, int32_t bytesPerPixel, int32_t planes)
{
    for (int32_t p = 0; p < (bytesPerPixel ? planes : 1); ++p) {
        const char* first = buf + p * planeStep + (int64_t)y * rowStep;
        for (int32_t j = 1; j < height; ++j) {
            char* row = buf + p * planeStep + (int64_t)(y + j) * rowStep;
            if (bytesPerPixel == 0) {
                for (int32_t i = 0; i < width; ++i)
                    if (impGetBit(first, x + i))
                        impPutBit(row, x + i, true);
            } else {
                memcpy(row + (int64_t)x * bytesPerPixel, first + (int64_t)x * bytesPerPixel,
                       (size_t)width * bytesPerPixel);
            }
        }
    }
}

// A null buffer is accepted and ignored.
void impFreeBuffer(void* buffer)
{
    if (buffer)
        impAlignedFree(buffer);
}

// Source coordinate of an outside coordinate c under a side rule over an extent n.
static int32_t mapCoordinate(int32_t kind, int64_t c, int32_t n)
{
    // Coordinates inside the extent map to themselves under every rule.
    if (c >= 0 && c < n)
        return (int32_t)c;
    // Only the low two bits of kind choose the rule. Any rule without a case here returns -1,
    // meaning the position takes the fill value.
    switch (kind & 3) {
    case ImpBorderRepeat: return c < 0 ? 0 : n - 1;
    case ImpBorderMirror: {
        // Reflects with a period of 2n and repeats the edge pixel. With n = 4: c = -1 gives p = 7,
        // mapped to 0. c = 4 maps to 3. c = -5 gives p = 3, mapped to 3.
        int64_t p = ((c % (2 * (int64_t)n)) + 2 * (int64_t)n) % (2 * (int64_t)n);
        return (int32_t)(p < n ? p : 2 * (int64_t)n - 1 - p);
    }
    // Wraps around with period n. With n = 4, c = -1 maps to 3.
    case ImpBorderCycle: return (int32_t)(((c % n) + n) % n);
    default: return -1;
    }
}

namespace {

// Everything needed to build one bordered block. The image rows it needs are read first, a run of adjacent rows
// at a time, so a tiled image hands out each of its tiles once per block rather than once per row.
struct BlockBuilder {
    ImpHeader* image;
    char* buf;
    int64_t rowStep, planeStep;
    // bytesPerPixel 0 stands for 1-bit data throughout the builder. bytesPerChannel sets the width
    // of each fill store.
    int32_t bytesPerPixel, planes, bytesPerChannel;
    // The block's first column, in image coordinates (it may be negative), and its width in
    // pixels.
    int32_t x, width;
    // Source column of each block column for rows inside the image (0) and above (1) or below (2) it.
    std::vector<int32_t> maps[3];
    // The range of image columns used by any map built so far. hi = -1 means no column is read.
    int32_t lo = INT32_MAX, hi = -1;
    std::vector<char> rows;  // the image rows read, columns lo..hi of every plane
    // spanStep is the byte length of one read row. spanPlane is one plane of all the read rows.
    int64_t spanStep = 0, spanPlane = 0;
    std::vector<int32_t> slot;  // slot[sy - firstRow]: the read row holding image row sy

    // Writes the fill value of a side into pixel i of block row r.
    void fillPixel(int32_t r, int32_t i, int32_t side)
    {
        // Sides are 0 above, 1 below, 2 left and 3 right. A 1-bit block uses only the low bit of
        // the value. Otherwise the value is stored in every element of the pixel in every plane.
        int32_t v = image->borderValue[side];
        if (bytesPerPixel == 0) {
            impPutBit(buf + r * rowStep, i, v & 1);
            return;
        }
        // In pixel order this is the channel count. In plane order it is 1.
        int32_t elems = bytesPerPixel / bytesPerChannel;
        for (int32_t p = 0; p < planes; ++p) {
            char* px = buf + p * planeStep + r * rowStep + (int64_t)i * bytesPerPixel;
            for (int32_t e = 0; e < elems; ++e)
                storeValue(px + e * bytesPerChannel, v);
        }
    }

    // Stores 1- and 2-byte values through a cast that keeps the low bytes. 4-byte values are
    // stored as float for IMP_DEPTH_32F and as the int32 pattern otherwise.
    void storeValue(char* at, int32_t v)
    {
        if (bytesPerChannel == 1)
            *at = (char)v;
        else if (bytesPerChannel == 2) {
            uint16_t h = (uint16_t)v;
            memcpy(at, &h, 2);
        } else if (image->depth == IMP_DEPTH_32F) {
            float f = (float)v;
            memcpy(at, &f, 4);
        } else
            memcpy(at, &v, 4);
    }

    // Fills a whole block row, padding included, with a side's value.
    void fillRow(int32_t r, int32_t side)
    {
        // The whole rowStep is filled, padding included. 1-bit rows become all ones or all zeros.
        if (bytesPerPixel == 0) {
            memset(buf + r * rowStep, (image->borderValue[side] & 1) ? 0xFF : 0, (size_t)rowStep);
            return;
        }
        // rowStep is a multiple of the alignment, which is at least 4, so it divides evenly into
        // 1-, 2- or 4-byte elements.
        int32_t perRow = (int32_t)(rowStep / bytesPerChannel);
        for (int32_t p = 0; p < planes; ++p)
            for (int32_t e = 0; e < perRow; ++e)
                storeValue(buf + p * planeStep + r * rowStep + (int64_t)e * bytesPerChannel, image->borderValue[side]);
    }

    // The column map of rows whose columns follow a side's rule (columnSide 0 or 1), or the left and right rules.
    void mapColumns(int32_t columnSide)
    {
        // Each map is built once per column side. Building it also widens lo and hi, so every
        // mapColumns call must come before readRows sizes its spans.
        std::vector<int32_t>& map = maps[columnSide + 1];
        if (!map.empty())
            return;
        map.resize(width);
        for (int32_t i = 0; i < width; ++i) {
            int64_t c = (int64_t)x + i;
            // Rows above or below the image use their own side's rule for every column, corners
            // included. Inside rows use side 2 left of the image and side 3 elsewhere.
            int32_t side = columnSide >= 0 ? columnSide : (c < 0 ? 2 : 3);
            map[i] = mapCoordinate(image->borderKind[side], c, image->width);
            if (map[i] >= 0) {
                lo = std::min(lo, map[i]);
                hi = std::max(hi, map[i]);
            }
        }
    }

    // Reads the image rows marked in `wanted` (indexed from firstRow), columns lo..hi, each run of adjacent rows
    // through one rectangle read.
    bool readRows(const std::vector<bool>& wanted, int32_t firstRow)
    {
        // Read rows are packed in order. Example: wanted = [1, 0, 1, 1] gives slots 0, -1, 1, 2,
        // and two reads, one of row firstRow and one of rows firstRow+2 .. +3 into slots 1 and 2.
        int32_t count = 0;
        slot.assign(wanted.size(), -1);
        for (size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i])
                slot[i] = count++;
        // When every mapped column is a fill (hi < 0), nothing is read and rows stays empty.
        if (count == 0 || hi < 0)
            return true;
        // 1-bit spans hold bits lo..hi starting at bit 0, which is (hi - lo + 1 + 7) / 8 bytes.
        spanStep = bytesPerPixel ? (int64_t)(hi - lo + 1) * bytesPerPixel : (hi - lo + 8) / 8;
        spanPlane = spanStep * count;
        // The buffer is zeroed because 1-bit copies only set bits.
        rows.assign((size_t)(spanPlane * planes), 0);
        for (size_t i = 0; i < wanted.size();) {
            if (!wanted[i]) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < wanted.size() && wanted[j + 1])
                ++j;
            // An adjacent run occupies consecutive slots, so one read places it from slot[i]
            // downward. A nonzero result ends the build with false.
            if (impReadRect(image, lo, firstRow + (int32_t)i, hi, firstRow + (int32_t)j, rows.data(), 0, slot[i],
                            spanStep, spanPlane, bytesPerPixel, planes))
                return false;
            i = j + 1;
        }
        return true;
    }

    // Copies image row sy (read before) into block row r, each column taking the side rule of where it lies.
    void buildRow(int32_t r, int32_t sy, int32_t firstRow, int32_t columnSide)
    {
        const std::vector<int32_t>& map = maps[columnSide + 1];
        // A null span happens only when nothing was read, which means every map entry is negative
        // and the span is never touched.
        const char* span = rows.empty() ? nullptr : rows.data() + (int64_t)slot[sy - firstRow] * spanStep;
        for (int32_t i = 0; i < width;) {
            if (map[i] < 0) {
                int64_t c = (int64_t)x + i;
                fillPixel(r, i, columnSide >= 0 ? columnSide : (c < 0 ? 2 : 3));
                ++i;
                continue;
            }
            // 1-bit columns are copied bit by bit, indexed from lo within the span.
            if (bytesPerPixel == 0) {
                impPutBit(buf + r * rowStep, i, impGetBit(span, map[i] - lo));
                ++i;
                continue;
            }
            // A run of adjacent image columns goes in one copy.
            int32_t n = 1;
            // Runs break where the map stops rising by one, as at clamped or mirrored edges.
            // Example: map 0, 0, 0, 1, 2, 3 gives runs of 1, 1 and then 4.
            while (i + n < width && map[i + n] == map[i] + n)
                ++n;
            for (int32_t p = 0; p < planes; ++p)
                memcpy(buf + p * planeStep + r * rowStep + (int64_t)i * bytesPerPixel,
                       span + p * spanPlane + (int64_t)(map[i] - lo) * bytesPerPixel, (size_t)n * bytesPerPixel);
            i += n;
        }
    }
};

}  // namespace

// Returns an aligned buffer of height rows of width pixels, starting at image position (x, y).
// Parts outside the image are built by each side's border rule. Planes lie rowStep * height apart.
// *rowStep receives the row step. Returns null on bad arguments, an oversized row or a failed
// allocation or read. Free the buffer with impFreeBuffer.
char* impGetBorderedBlock(ImpHeader* image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* rowStep)
{
    if (!image || width < 1 || height < 1)
        return nullptr;
    // dataOrder 0 keeps channels interleaved in one plane. dataOrder 1 gives each channel its own
    // plane.
    if (image->dataOrder != 0 && image->dataOrder != 1)
        return nullptr;
    uint32_t d = (uint32_t)image->depth;
    if (d != 1 && d != 8 && d != 16 && d != 32 && d != 0x80000008u && d != 0x80000010u && d != 0x80000020u)
        return nullptr;
    int32_t a = image->alignment;
    if (a != 4 && a != 8 && a != 16 && a != 32)
        return nullptr;
    BlockBuilder b{};
    b.image = image;
    b.planes = image->dataOrder == 1 ? image->channels : 1;
    b.bytesPerChannel = impBytesPerChannel(image->depth);
    b.bytesPerPixel = b.bytesPerChannel * (image->dataOrder == 0 ? image->channels : 1);
    // 1-bit rows hold width * channels bits rounded up to bytes. Example: width 10 with 1 channel
    // needs 2 bytes.
    int64_t rowBytes = d == 1 ? ((int64_t)width * image->channels + 7) / 8 : (int64_t)width * b.bytesPerPixel;
    // The row is rounded up to the alignment. Example: 30 bytes at alignment 8 give a rowStep of
    // 32.
    b.rowStep = (rowBytes + a - 1) / a * a;
    if (b.rowStep > INT32_MAX)
        return nullptr;
    b.planeStep = b.rowStep * height;
    b.x = x;
    b.width = width;
    b.buf = static_cast<char*>(impAlignedMalloc(b.planes * b.planeStep + 16));
    if (!b.buf)
        return nullptr;
    // The 1-bit plane is cleared because bit copies and extensions only set bits.
    if (d == 1)
        memset(b.buf, 0, (size_t)b.planeStep);
    *rowStep = (int32_t)b.rowStep;
    // A block wholly inside the image is one rectangle read.
    if (x >= 0 && y >= 0 && (int64_t)x + width <= image->width && (int64_t)y + height <= image->height) {
        if (impReadRect(image, x, y, x + width - 1, y + height - 1, b.buf, 0, 0, b.rowStep, b.planeStep,
                        b.bytesPerPixel, b.planes)) {
            impAlignedFree(b.buf);
            return nullptr;
        }
        return b.buf;
    }
    // What each block row takes: a side's fill, the row before it, or image row source[r] by the rules of side[r].
    enum Take { Fill, Repeat, Row };
    // take, source and side are decided for every row first. This lets the needed image rows be
    // gathered and read in runs before any row is built.
    std::vector<Take> take(height);
    std::vector<int32_t> source(height, 0), side(height, -1);
    int32_t firstRow = INT32_MAX, lastRow = -1;
    for (int32_t r = 0; r < height; ++r) {
        int64_t iy = (int64_t)y + r;
        // side is 0 for rows above the image, 1 for rows below and -1 for rows inside.
        side[r] = iy < 0 ? 0 : iy >= image->height ? 1 : -1;
        int32_t kind = side[r] < 0 ? -1 : image->borderKind[side[r]] & 3;
        // Only the first block row on a repeating side is built from the image. Example: height
        // 100, y = 97, 6 rows: row r = 3 (iy = 100) takes image row 99, and rows 4 and 5 copy the
        // row before them.
        take[r] = Row;
        if (kind == ImpBorderFill)
            take[r] = Fill;
        else if (kind == ImpBorderRepeat && r > 0 && ((side[r] == 0 && iy > y) || (side[r] == 1 && iy > image->height)))
            take[r] = Repeat;  // every repeated row equals the one before it
        else
            source[r] = side[r] < 0 ? (int32_t)iy : mapCoordinate(kind, iy, image->height);
        // Only rows built from the image need a column map and a place in the read range.
        if (take[r] == Row) {
            b.mapColumns(side[r]);
            firstRow = std::min(firstRow, source[r]);
            lastRow = std::max(lastRow, source[r]);
        }
    }
    bool ok = true;
    if (lastRow >= 0) {
        // Wanted rows may have gaps, for example mirrored rows far from the inside rows. readRows
        // reads each adjacent run separately.
        std::vector<bool> wanted(lastRow - firstRow + 1, false);
        for (int32_t r = 0; r < height; ++r)
            if (take[r] == Row)
                wanted[source[r] - firstRow] = true;
        ok = b.readRows(wanted, firstRow);
    }
    // Rows are built in order because a Repeat row copies the finished row above it. A failed read
    // skips the loop entirely.
    for (int32_t r = 0; r < height && ok; ++r) {
        if (take[r] == Fill) {
            b.fillRow(r, side[r]);
        } else if (take[r] == Repeat) {
            // The target 1-bit row is cleared because the extension only sets bits.
            if (b.bytesPerPixel == 0)
                memset(b.buf + r * b.rowStep, 0, (size_t)b.rowStep);
            // A height of 2 copies row r - 1 into row r once.
            impExtendRowDown(b.buf, 0, r - 1, width, 2, b.rowStep, b.planeStep, b.bytesPerPixel, b.planes);
        } else {
            b.buildRow(r, source[r], firstRow, side[r]);
        }
    }
    if (!ok) {
        impAlignedFree(b.buf);
        return nullptr;
    }
    return b.buf;
}
