// A tiled view of a benchmark frame, for timing the library's tiled-source paths beside the plain ones.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "imp/impalloc.h"

// The frame cut into square tiles held in memory, as a caller keeping its tiles at hand would serve them; the
// time of a tiled call is then the library's own. Reads only: the view is a source.
struct BenchTiledView {
    BenchTiledView(ImpHeader* frame, int tile)
    {
        auto* spec = (ImpTileSpec*)impAlignedMalloc(sizeof(ImpTileSpec));
        *spec = ImpTileSpec{&BenchTiledView::callBack, 0, nullptr, tile, tile};
        h = impCreateImageHeader(frame->channels, 0, frame->depth, "RGB", "BGR", 0, 0, 4, frame->width, frame->height,
                                 nullptr, nullptr, this, spec);
        columns = (frame->width + tile - 1) / tile;
        int rows = (frame->height + tile - 1) / tile, bpp = frame->channels;
        int32_t step = impRowStep(0, frame->depth, frame->alignment, frame->channels, tile);
        tiles.resize((size_t)columns * rows);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                std::vector<char>& t = tiles[(size_t)row * columns + col];
                t.assign((size_t)step * tile, 0);
                int pixels = std::min(tile, frame->width - col * tile);
                for (int y = 0; y < tile && row * tile + y < frame->height; ++y)
                    std::memcpy(&t[(size_t)y * step],
                                frame->imageData + (int64_t)(row * tile + y) * frame->widthStep + col * tile * bpp,
                                (size_t)pixels * bpp);
            }
    }
    ~BenchTiledView() { impReleaseImageParts(h, 31); }
    BenchTiledView(const BenchTiledView&) = delete;
    BenchTiledView& operator=(const BenchTiledView&) = delete;

    static void callBack(ImpHeader* image, int32_t col, int32_t row, int32_t mode)
    {
        auto* self = (BenchTiledView*)image->userTag;
        if (mode == IMP_TILE_READ)
            image->tileInfo->tileData = self->tiles[(size_t)row * self->columns + col].data();
    }

    ImpHeader* h = nullptr;
    int columns = 0;
    std::vector<std::vector<char>> tiles;
};
