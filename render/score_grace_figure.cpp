// CScorePainter::PaintGraceFigure: one grace-note figure of a track, placed by the track's staff positions.
#include "render/score_painter.h"

#include "render/grace_figure.h"

void CScorePainter::PaintGraceFigure(int track, CDC* dc, int x, int y, const TrackRecord40* figure, double unit)
{
    const CTrack* owner = score.GetTrack(track);
    // Nothing is drawn without a track or a figure.
    if (!owner || !figure)
        return;
    GraceFigureTrack view;
    view.referencePitch = owner->referencePitch;
    // Clef code 4 at measure 0 marks a grand-staff track.
    view.grandStaff = owner->ClefAtMeasure(0) == 4;
    view.measure = score.MeasureAtTick(figure->tick);
    // A non-zero staff selects the lower staff; the lambda holds the track pointer and is only
    // used during this call.
    view.staffPosition = [owner](int staff, int m, int pitch) {
        return owner->StaffPositionOfPitchEx(staff != 0, m, pitch);
    };
    ::PaintGraceFigure(dc, view, x, y, *figure, unit);
}
