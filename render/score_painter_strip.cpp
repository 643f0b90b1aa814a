// CScorePainter: places on the painted strip (bar lines, content starts, spacing), the strip view the tick
// mapping reads, and the shown tracks in row order.
#include "render/score_painter.h"

#include <algorithm>

#include "render/visible_tracks.h"

int CScorePainter::BarX(int measure, const ScorePaintSettings& at) const
{
    // The first painted measure's content offset is subtracted, so the strip starts at that
    // measure whatever its place in the song; its content then begins at the strip origin plus the
    // zoomed room.
    return stripOriginX + StripRoom(100, at.zoom) +
           MeasureBarX(score.measureTable, measureX, at.noteSpacing, measure, at.zoom) -
           measureX[firstPaintedMeasure].content;
}

double CScorePainter::MeasureSpacing(int measure, const ScorePaintSettings& at) const
{
    return ::MeasureSpacing(measureX, measure, at.noteSpacing);
}

int CScorePainter::ContentX(int measure, const ScorePaintSettings& at) const
{
    // An index past either end of the strip table reads the first or last measure's offsets.
    int m = std::clamp(measure, 0, kStripMeasureCount - 1);
    // For the first painted measure this is stripOriginX plus the room: the same base that BarX
    // builds on.
    return stripOriginX + StripRoom(100, at.zoom) + measureX[m].content - measureX[firstPaintedMeasure].content;
}

int CScorePainter::FirstVisibleMeasure() const
{
    int beat = settings.firstVisibleBeat;
    return ::GetFirstVisibleMeasure(score.measureTable, score.division, beat);
}

StripView CScorePainter::MakeStripView(const ScorePaintSettings& at, int firstVisibleMeasure) const
{
    StripView view;
    view.measures = score.measureTable;
    view.division = score.division;
    // The view holds a pointer to the painter's table, not a copy, so it sees later layouts and
    // must not outlive the painter.
    view.measureX = &measureX;
    view.stripOriginX = stripOriginX;
    view.firstVisibleMeasure = firstVisibleMeasure;
    view.noteSpacing = at.noteSpacing;
    view.zoom = at.zoom;
    return view;
}

int CScorePainter::GetNthVisibleTrack(int n) const
{
    // The flags are rebuilt on each call; a missing track counts as hidden, so n counts only
    // existing shown tracks.
    bool shown[kMaxTracks];
    for (int i = 0; i < kMaxTracks; ++i) {
        const CTrack* track = score.GetTrack(i);
        shown[i] = track && track->IsShown();
    }
    return ::GetNthVisibleTrack(shown, n);
}
