// CScoreView: note arithmetic, accidentals in force and grace-note figures, over the renderer's modules.
#include "scoreview/score_view.h"

// When no track exists at that index, the reference pitch falls back to 60, so the step is still
// turned into a pitch instead of failing.
uint8_t CScoreView::PitchFromStep(int track, int step, int octaves, int8_t direction) const
{
    const CTrack* owner = score.GetTrack(track);
    return ::PitchFromStep(owner ? owner->referencePitch : 60, step, octaves, direction);
}

NoteRecord CScoreView::MakeNoteRecord(const NoteEvent& note) const { return ::MakeNoteRecord(note, score.division); }

// The answer depends on the song's division and grid value and on whether the first tuplet flag is
// set, so the same note can test differently after the grid changes.
bool CScoreView::IsTupletNote(const NoteEvent& note) const
{
    return ::IsTupletNote(note, score.division, score.gridValue, tupletFlags[0] != 0);
}

bool CScoreView::IsSameSlot(const Slot& a, const Slot& b) { return ::IsSameSlot(a, b); }

void CScoreView::GetAccidentalsInForce(int track, int8_t (&table)[kAccidentalPositions], int staff, const Slot& target,
                                       int firstSlot, int slotCount)
{
    painter.GetAccidentalsInForce(track, table, staff, target, firstSlot, slotCount);
}

void CScoreView::PaintGraceFigure(int track, CDC* dc, int x, int y, const TrackRecord40* figure, double unit)
{
    painter.PaintGraceFigure(track, dc, x, y, figure, unit);
}
