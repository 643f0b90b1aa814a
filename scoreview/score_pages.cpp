// Paging a song through a score view without a window.
#include "scoreview/score_pages.h"

#include <algorithm>

void PrepareHeadlessView(CScoreView& view, int width, int height, double zoom)
{
    // The song length is updated before the page size, zoom and metrics are set, so no window is
    // needed.
    view.score.UpdateScoreLength();
    view.clientRect.SetRect(0, 0, width, height);
    view.SetZoom(zoom);
    view.UpdateMetrics();
}

void ScrollToMeasure(CScoreView& view, int measure)
{
    // Division is floored at 1, so a song with division 0 cannot divide by zero.
    int division = std::max<int>(1, view.score.division);
    view.firstVisibleBeat = view.score.MeasureStartTick(measure) / division;
    view.atStart = view.firstVisibleBeat == 0 ? 1 : 0;
}

int NextPageMeasure(CScoreView& view, int asked)
{
    int end = view.endPaintedMeasure;
    int next = end;
    // When more than one measure is painted and the last one's closing bar falls past the page
    // width, the next page starts at that cut measure.
    if (end - 1 > view.firstPaintedMeasure && view.BarX(end) > view.pageBitmap.Width())
        next = end - 1;
    // The result is always past both the first painted measure and the asked one, so a page walk
    // always moves forward.
    return std::max({next, view.firstPaintedMeasure + 1, asked + 1});
}

int LastSongMeasure(const CScoreView& view) { return view.score.MeasureAtTick(view.score.lastUsedTick); }

std::vector<uint32_t> PagePixels(const CPageBitmap& page)
{
    const ImageLibBitmap& record = page.Record();
    // One zero-filled entry per pixel, returned as is when the bitmap has no memory.
    std::vector<uint32_t> pixels((size_t)page.Width() * page.Height());
    if (!record.memory)
        return pixels;
    for (int y = 0; y < page.Height(); ++y) {
        const uint8_t* row = record.memory + (size_t)y * record.bytesPerLine;
        for (int x = 0; x < page.Width(); ++x) {
            const uint8_t* p = row + 3 * x;
            // Rows are bytesPerLine apart with three bytes per pixel; bytes 0, 1 and 2 land in
            // bits 0, 8 and 16.
            pixels[(size_t)y * page.Width() + x] = p[0] | p[1] << 8 | p[2] << 16;
        }
    }
    return pixels;
}
