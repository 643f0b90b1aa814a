// CScorePainter: the note pass of one staff: its laid-out events, measure by measure, gathered into single
// events, chords and beamed groups for their painters, then the staff's ties.
#include "render/score_painter.h"

#include <algorithm>
#include <vector>

#include "render/note_glyphs.h"

namespace {

// A length above 255 marks a rest, and the low byte holds its length.
bool IsRest(const Slot& slot) { return slot.Length() > 255; }

int DrawnLength(const Slot& slot) { return slot.Tuplet() != 0 ? DrawnTupletLength(slot.Length()) : slot.Length(); }

// The unit being gathered: the entries waiting in the pending list.
struct Gathering {
    int beat = 0;
    // Entries with an explicit stem add nothing here, so they never close a beat on their own.
    int accumulated = 0;  // 48ths the unit covers, counted from its entries at new positions
    int tuplet = 0;       // the tuplet number of a tuplet unit, else 0
    // The count of distinct positions in a tuplet unit, compared with the tuplet number to close
    // it.
    int positions = 0;
    int spanEnd = 0;  // a tuplet unit ends here
    // Starts at -1, so the first entry of a measure can never count as a chord member.
    int lastPosition = -1;
    int lastLength = 0;  // the previous entry's drawn length
};

}  // namespace

// Copies the staff's slot list, then hands each painted measure its slice. That slice is the run
// of consecutive entries whose measure is m, skipping any entries of earlier measures. A false
// from a measure clears the pending list and restores black before the whole paint stops.
bool CScorePainter::PaintStaffEvents(CDC* dc, const StaffPass& pass)
{
    CTrack* track = score.GetTrack(pass.track);
    CSlotList& slots = noteSlots[pass.track][pass.staff];
    const int count = slots.Count();
    if (!track || count == 0 || firstPaintedMeasure >= pass.lastUsedMeasure)
        return true;
    std::vector<Slot> entries((size_t)count);
    for (int i = 0; i < count; ++i)
        entries[(size_t)i] = slots.GetAt(i);

    const bool lower = pass.staff != 0;
    // Stops at whichever comes first: the painted end, the staff's last laid-out measure, or the
    // strip's capacity.
    const int last = std::min({endPaintedMeasure, pass.lastUsedMeasure, kStripMeasureCount});
    int index = 0;
    for (int m = firstPaintedMeasure; m < last; ++m) {
        // Rebuilt for each measure before any staff position of that measure is read.
        track->BuildStaffPitchTable(lower, m);
        while (index < count && entries[(size_t)index].Measure() < m)
            ++index;
        int n = 0;
        while (index + n < count && entries[(size_t)(index + n)].Measure() == m)
            ++n;
        MeasurePass measure;
        measure.staff = &pass;
        measure.measure = m;
        measure.contentX = ContentX(m);
        measure.spacing = MeasureSpacing(m);
        measure.firstSlot = index;
        measure.slotCount = n;
        // The staff position of pitch 127, the base that the single-event painter subtracts to
        // index the accidental table.
        measure.topReference = (int8_t)track->StaffPositionOfPitchEx(lower, m, 127);
        if (!PaintMeasureEvents(dc, measure, entries.data() + index)) {
            pendingSlots.RemoveAll();
            dc->SetTextColor(RGB(0, 0, 0));
            return false;
        }
        index += n;
    }
    dc->SetTextColor(RGB(0, 0, 0));
    PaintStaffTies(dc, pass);
    return true;
}

// Fails on a non-positive denominator, a beat length that rounds to 0, or a tuplet span of 0 or
// less.
bool CScorePainter::PaintMeasureEvents(CDC* dc, const MeasurePass& pass, const Slot* entries)
{
    const MeasureInfo& info = score.measureTable[pass.measure];
    if (info.denominator <= 0)
        return false;
    // Beat length in 48ths per whole of 192. A denominator of 4 gives 48 and 8 gives 24, while
    // anything above 192 gives 0.
    const int beatLength = 192 / info.denominator;
    if (beatLength <= 0)
        return false;
    pendingSlots.RemoveAll();
    Gathering gathered;
    for (int i = 0; i < pass.slotCount; ++i) {
        const Slot& entry = entries[i];
        const int position = entry.Position();
        const int tuplet = entry.Tuplet();
        const int length = DrawnLength(entry);
        const int baseLength = entry.Length() & 0xFF;
        int span = 0;
        if (tuplet != 0) {
            // The whole tuplet's span. A triplet of base length 16 asks NearestNoteLength for 48.
            span = NearestNoteLength(tuplet * baseLength);
            if (span <= 0)
                return false;
        }
        const int beat = position / beatLength;
        const bool explicitStem = entry.Stem() != 0;
        if (IsRest(entry)) {
            // A rest stands alone: the unit before it is complete.
            PaintPendingUnit(dc, pass);
            gathered = Gathering();
            PaintSingleEvent(dc, pass, entry, baseLength);
            continue;
        }
        // Explicit-stem notes with a drawn length from 48 to 192 are painted at once. They leave
        // the pending unit untouched, so that unit stays open across them.
        if (explicitStem && length >= 48 && length <= 192) {
            PaintSingleNote(dc, settings.unit, pass.staff->track, pass.staff->staff, entry, pass.spacing, pass.contentX,
                            pass.staff->rowY, pass.topReference, pass.firstSlot, pass.slotCount);
            continue;
        }
        // Each pass either starts a new unit, inserts into the current one, or flushes the current
        // unit and tries again with an empty list.
        for (;;) {
            const int pending = pendingSlots.Count();
            if (pending == 0) {
                gathered = Gathering();
                gathered.beat = beat;
                gathered.accumulated = explicitStem ? 0 : baseLength;
                gathered.tuplet = tuplet;
                gathered.positions = 1;
                // The end of the span holding this entry. Position 20 with span 48 gives 48.
                gathered.spanEnd = tuplet != 0 ? (position / span) * span + span : 0;
                pendingSlots.InsertAt(0, entry);
                break;
            }
            // A full list closes the unit. A new beat also closes it, unless the entry is a
            // tuplet.
            bool close = pending >= kGroupSlotCapacity || (beat != gathered.beat && tuplet == 0);
            // An entry at the previous entry's position joins as a chord member and skips the
            // length tests below.
            const bool chordMember = position == gathered.lastPosition;
            if (!close && !chordMember) {
                close = (gathered.tuplet != 0 && gathered.positions >= gathered.tuplet) ||
                        (gathered.tuplet != 0 && position >= gathered.spanEnd) ||
                        (gathered.tuplet == 0 && gathered.accumulated >= beatLength) || gathered.lastLength == 32 ||
                        length >= beatLength || (gathered.lastLength == 16 && length == 32) ||
                        // Notes of a quarter and longer have no beam, and tuplets are beamed only among themselves.
                        length >= 48 || gathered.lastLength >= 48 || (gathered.tuplet != 0) != (tuplet != 0);
            }
            if (close) {
                PaintPendingUnit(dc, pass);
                continue;
            }
            // Ordered by position; the members of a chord highest first.
            int at = 0;
            const int pitch = entry.NaturalPitch() + entry.Accidental();
            while (at < pending) {
                Slot other = pendingSlots.GetAt(at);
                if (other.Position() > position ||
                    (other.Position() == position && other.NaturalPitch() + other.Accidental() < pitch))
                    break;
                ++at;
            }
            pendingSlots.InsertAt(at, entry);
            if (!chordMember) {
                if (!explicitStem)
                    gathered.accumulated += baseLength;
                if (tuplet != 0) {
                    ++gathered.positions;
                    gathered.spanEnd = (position / span) * span + span;
                }
            }
            break;
        }
        gathered.lastPosition = position;
        gathered.lastLength = length;
        // The last entry, or one at a position above 255, flushes its unit at once. The flush
        // after the loop then finds an empty list.
        if (i == pass.slotCount - 1 || position > 255)
            PaintPendingUnit(dc, pass);
    }
    PaintPendingUnit(dc, pass);
    return true;
}

void CScorePainter::PaintPendingUnit(CDC* dc, const MeasurePass& pass)
{
    // One entry is painted alone, with its drawn length and its low byte as base length. Two or
    // more go to the group painter, which raises tuplet lengths itself. An empty list is only
    // cleared.
    const int count = std::min(pendingSlots.Count(), kGroupSlotCapacity);
    if (count == 1) {
        Slot slot = pendingSlots.GetAt(0);
        const int baseLength = slot.Length() & 0xFF;
        slot.Length() = DrawnLength(slot);
        PaintSingleEvent(dc, pass, slot, baseLength);
    } else if (count > 1) {
        Slot slots[kGroupSlotCapacity];
        for (int i = 0; i < count; ++i)
            slots[i] = pendingSlots.GetAt(i);
        PaintEventGroup(dc, pass, slots, count);
    }
    pendingSlots.RemoveAll();
}
