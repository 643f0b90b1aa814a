// Internal: bands of output rows for filters that read a bordered block per band: memory stays one band high.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imp/ownrect.h"

// Band boundaries fall on multiples of a whole number of tile rows counted from image row 0, so a band covers whole
// destination tiles. Every band but the first and the last is at least `margin` rows high: when a band is written
// before the block of the band after next is read, that block reaches no further up than the band in between.
struct ImpRowBands {
    int32_t origin, height;
    ImpRowBands(int32_t firstRow, int32_t tileHeight, int32_t margin)
        : origin(firstRow), height(tileHeight * std::max(1, (margin + tileHeight - 1) / tileHeight))
    {
    }
    // Rows of the band that starts `offset` rows into a region of `total` rows.
    int32_t rows(int32_t offset, int32_t total) const
    {
        int32_t row = origin + offset;
        return std::min((row / height + 1) * height - row, total - offset);
    }
};

// Walks the bands of `total` rows: write(block, step, offset, rows) for each, its block from fetch(offset, rows,
// &step) made before the band above it is written. Bands that end past `lateEnd` have their blocks made before any
// band is written: in place, the rows a block reads past the image's bottom under a cycling or mirroring border come
// from rows above, written by then. False when a block cannot be made or a write fails.
template <class Fetch, class Write>
bool impWalkBands(const ImpRowBands& bands, int32_t total, int32_t lateEnd, Fetch fetch, Write write)
{
    std::vector<int32_t> starts;
    for (int32_t oy = 0; oy < total; oy += bands.rows(oy, total))
        starts.push_back(oy);
    size_t n = starts.size();
    std::vector<char*> blocks(n, nullptr);
    std::vector<int32_t> steps(n, 0);
    auto rowsOf = [&](size_t i) { return (i + 1 < n ? starts[i + 1] : total) - starts[i]; };
    auto make = [&](size_t i) {
        if (!blocks[i])
            blocks[i] = fetch(starts[i], rowsOf(i), &steps[i]);
        return blocks[i] != nullptr;
    };
    bool ok = true;
    for (size_t i = n; i-- > 0 && ok && starts[i] + rowsOf(i) > lateEnd;)
        ok = make(i);
    for (size_t i = 0; i < n && ok; ++i) {
        ok = make(i) && (i + 1 == n || make(i + 1)) && write(blocks[i], steps[i], starts[i], rowsOf(i));
        impFreeBuffer(blocks[i]);
        blocks[i] = nullptr;
    }
    for (char* b : blocks)
        impFreeBuffer(b);
    return ok;
}
