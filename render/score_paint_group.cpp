// CScorePainter: a gathered group of two or more events: its stem direction, its split into the notes that follow
// it and those whose stem is set the other way, and its tuplet bracket.
#include "render/score_painter.h"

#include <cstdlib>

#include "render/note_glyphs.h"

void CScorePainter::PaintEventGroup(CDC* dc, const MeasurePass& pass, const Slot* slots, int count)
{
    const StaffPass& staff = *pass.staff;
    CTrack* track = score.GetTrack(staff.track);
    if (!track || count <= 0)
        return;
    count = count < kGroupSlotCapacity ? count : kGroupSlotCapacity;
    // The note farthest from the middle line decides: on or below it the stems go up.
    int farthest = 0;
    for (int i = 0; i < count; ++i) {
        int d = track->StaffPositionOfPitchEx(staff.staff != 0, slots[i].Measure(), slots[i].NaturalPitch()) - 22;
        if (std::abs(d) > std::abs(farthest))
            farthest = d;
    }
    const int direction = farthest >= 0 ? 1 : -1;
    Slot sameSlots[kGroupSlotCapacity], oppositeSlots[kGroupSlotCapacity];
    int same = 0, opposite = 0;
    for (int i = 0; i < count; ++i) {
        Slot slot = slots[i];
        if (slot.Tuplet() != 0)
            slot.Length() = DrawnTupletLength(slot.Length());
        if (slot.Stem() != 0 && slot.Stem() != direction)
            oppositeSlots[opposite++] = slot;
        else
            sameSlots[same++] = slot;
    }
    // Each half is painted in the measure of its first note.
    if (same > 0) {
        MeasurePass half = pass;
        half.measure = sameSlots[0].Measure();
        PaintGroupHalf(dc, half, sameSlots, same, direction, false, settings.unit);
    }
    if (opposite > 0) {
        MeasurePass half = pass;
        half.measure = oppositeSlots[0].Measure();
        PaintGroupHalf(dc, half, oppositeSlots, opposite, -direction, true, settings.unit);
    }
    // A beamed tuplet shows its number too: the bracket of its first event.
    if (slots[0].Tuplet() >= 3 && pass.spacing != 0 &&
        (int)(pass.contentX + slots[0].Position() * pass.spacing) >= staff.x0 + StripRoom(90, settings.zoom))
        PaintTupletBracket(dc, pass, slots[0], slots[0].Length() & 0xFF);
    dc->SetTextColor(RGB(0, 0, 0));
    groupUnbeamed = 1;
}
