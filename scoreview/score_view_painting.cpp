// CScoreView: the painter's members the composer and the tests call, each handed to the painter with the view's
// present settings.
#include "scoreview/score_view.h"

// The painter's settings are overwritten with the view's present ones before each paint call, so
// the drawing never uses settings left from an earlier call. The second int parameter is unnamed
// and is not passed on.
void CScoreView::PaintMeasureMarks(CDC* dc, int, int firstMeasure, int lastMeasure, int y, double unit, int extend)
{
    painter.settings = PaintSettings();
    painter.PaintMeasureMarks(dc, firstMeasure, lastMeasure, y, unit, extend);
}

// These geometry queries hand the settings to the painter as an argument and leave
// painter.settings untouched, which lets them stay const members.
int CScoreView::BarX(int measure) const { return painter.BarX(measure, PaintSettings()); }

int CScoreView::ContentX(int measure) const { return painter.ContentX(measure, PaintSettings()); }

double CScoreView::MeasureSpacing(int measure) const { return painter.MeasureSpacing(measure, PaintSettings()); }

// PaintSingleNote and PaintGraceChain refresh painter.settings first, like the other paint calls,
// then pass every argument on in the same order.
void CScoreView::PaintSingleNote(CDC* dc, double unit, int track, int staff, const Slot& slot, double noteSpacing,
                                 int contentX, int rowY, int8_t topReference, int firstSlot, int slotCount)
{
    painter.settings = PaintSettings();
    painter.PaintSingleNote(dc, unit, track, staff, slot, noteSpacing, contentX, rowY, topReference, firstSlot,
                            slotCount);
}

void CScoreView::PaintGraceChain(CDC* dc, int track, int mainPitch, int measure, int position, int8_t graceLink,
                                 double unit, int x, int y, int firstSlot, int slotCount, const Slot& slot,
                                 int8_t topReference)
{
    painter.settings = PaintSettings();
    painter.PaintGraceChain(dc, track, mainPitch, measure, position, graceLink, unit, x, y, firstSlot, slotCount, slot,
                            topReference);
}

// Unlike the paint calls, this member and the two after it forward straight to the painter without
// refreshing painter.settings first.
int CScoreView::CountTupletSubdivisions(int track, int staff, int measure, int position, int span, int* maxOctaves,
                                        int parts)
{
    return painter.CountTupletSubdivisions(track, staff, measure, position, span, maxOctaves, parts);
}

int CScoreView::TupletBracketPosition(bool preferNearest, int track, int staff, int measure, int position, int span)
{
    return painter.TupletBracketPosition(preferNearest, track, staff, measure, position, span);
}

void CScoreView::SetNoteHeadShift(int track, int pitch, int measure, int position, int8_t shift)
{
    painter.SetNoteHeadShift(track, pitch, measure, position, shift);
}

// The fifth parameter is unnamed and dropped, so the painter receives y, size and staff directly
// after endMeasure.
void CScoreView::PaintTrackRecords(CDC* dc, int track, int firstMeasure, int endMeasure, int, int y, int size,
                                   int staff)
{
    painter.settings = PaintSettings();
    painter.PaintTrackRecords(dc, track, firstMeasure, endMeasure, y, size, staff);
}
