// CScorePainter::PaintGraceChain: the grace notes a main note carries, as scale-degree digits above it, with
// their accidentals, duration underlines, octave dots and the hook that joins them to the main note.
#include "render/score_painter.h"

#include <algorithm>
#include <cstdlib>

#include "render/music_font_resource.h"

namespace {

// Semitone offsets above the reference pitch of scale degrees 1 to 7; a digit shown is its index
// here plus one.
constexpr int kScaleSemitones[7] = {0, 2, 4, 5, 7, 9, 11};

// Returns the index 0..6 of an in-scale semitone, or -1 for the five that fall between degrees (1,
// 3, 6, 8, 10).
int ScaleIndex(int semitone)
{
    for (int i = 0; i < 7; ++i)
        if (kScaleSemitones[i] == semitone)
            return i;
    return -1;
}

// The scale degree (1..7) of a semitone above the reference; one outside the scale takes the step a semitone
// away: upward under a flat key, downward otherwise.
int ScaleDegree(int semitone, bool flatKey)
{
    int index = ScaleIndex(semitone);
    if (index < 0)
        index = ScaleIndex(flatKey ? (semitone + 1) % 12 : (semitone + 11) % 12);
    return index < 0 ? 1 : index + 1;
}

}  // namespace

void CScorePainter::PaintGraceChain(CDC* dc, int track, int mainPitch, int measure, int position, int8_t graceLink,
                                    double unit, int x, int y, int firstSlot, int slotCount, const Slot& slot,
                                    int8_t topReference)
{
    CTrack* owner = score.GetTrack(track);
    // The link's size above 10 is the number of grace notes, and its sign places them: -13 is
    // three notes before the main note, 13 three after it.
    const int n = std::abs(graceLink) - 10;
    if (!owner || n <= 0 || measure < 0 || measure >= kMeasureCount)
        return;
    // A unit of 10 or more selects the larger set of fonts and pixel offsets throughout.
    const bool large = unit >= 10;
    const int tick = score.TickAtMeasurePosition(measure, position);

    // The chain: the notes before the main note start where its slot does; those after follow the note that
    // carries the link.
    auto snap = [this](int tick) { return SnapTick(tick, score.division, score.gridValue); };
    NoteEvent* note = score.GetTrackNotes(track);
    if (graceLink < -10) {
        while (note && snap(note->start) != tick)
            note = note->next;
    } else {
        // The carrying note has a positive link, the main pitch, and a snapped span, up to its
        // successor's end, that covers the tick; the chain starts at the note after it.
        while (note && !(note->graceLink > 10 && note->next && snap(note->start) <= tick &&
                         tick <= snap(note->next->end) && note->pitch == mainPitch))
            note = note->next;
        if (note)
            note = note->next;
    }
    if (!note)
        return;

    CFont digitFont, signFont;
    digitFont.CreateFont(large ? 48 : 12, large ? 18 : 8, 0, 0, 450, 0, 0, 0, 1, 1, 32, 0, 18, "Arial");
    signFont.CreateFont(large ? 190 : 58, large ? 28 : 14, 0, 0, 480, 0, 0, 0, 1, 1, 32, 0, 0x12, kMusicFontFace);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CFont* oldFont = dc->SelectObject(&digitFont);
    const COLORREF colour = dc->GetTextColor();

    const MeasureInfo& info = score.measureTable[measure];
    const bool flatKey = info.keyKind == KEY_FLATS;
    const int gap = large ? 10 : 2, step = large ? 30 : 10, rise = large ? 50 : 14;
    const int division = score.division;
    int8_t inForce[kAccidentalPositions];
    // The main note's slot stands in the list of its own staff.
    int staff = 0;
    // If the slot is found in the lower staff's list within this measure's range, the accidentals
    // in force are read for staff 1.
    for (int k = 0; k < slotCount && staff == 0; ++k)
        if (::IsSameSlot(noteSlots[track][1].GetAt(firstSlot + k), slot))
            staff = 1;
    GetAccidentalsInForce(track, inForce, staff, slot, firstSlot, slotCount);
    int mostLines = 0, mostBelow = 0;
    for (int i = 0; i < n && note; ++i, note = note->next) {
        // The staff position is found from the natural pitch, so the accidental does not shift the
        // digit; d is then semitones above the reference.
        const int natural = note->pitch - note->accidental;
        const int place =
            owner->StaffPositionFromReference(measure, natural, owner->referencePitch, owner->referencePosition);
        const int d = owner->StaffPositionToPitch(place) - owner->referencePitch;
        // Floor division for negative d: d = -3 gives octave 0 and semitone 3, adjusted to octave
        // -1 and semitone 9, which is degree 6 with one dot below.
        int octave = d / 12, semitone = std::abs(d) % 12;
        if (d < 0 && semitone != 0) {
            octave -= 1;
            semitone = 12 - semitone;
        }
        const char digit = (char)('0' + ScaleDegree(semitone, flatKey));
        // Notes before the main note end left of x, the first farthest out; with the small unit
        // and n = 3 they stand at x-33, x-23 and x-13. Notes after it run rightward.
        const int xi =
            graceLink < 0 ? x + (large ? 8 : -3) - (n - i) * step : x + (large ? -5 : 4) + i * step + (large ? 45 : 12);
        const int yi = y - rise;
        dc->TextOut(xi, yi, &digit, 1);

        const int at = place - topReference;
        const int shown = at >= 0 && at < kAccidentalPositions ? inForce[at] : 0;
        // Only a single sharp or flat that differs from the one in force at its staff position
        // gets a sign. A position outside the table counts as having none.
        if (shown != note->accidental && (note->accidental == 1 || note->accidental == -1)) {
            const char sign = note->accidental == -1 ? 0x61 : 0x5F;
            dc->SelectObject(&signFont);
            dc->TextOut(xi - 8, yi, &sign, 1);
            dc->SelectObject(&digitFont);
        }

        const int length = note->end - note->start;
        // With a division of 96, a length of 48 gets one underline, 12 gets three, and any other
        // length gets two.
        const int lines = division > 0 && length == division / 2 ? 1 : division > 0 && length == division / 8 ? 3 : 2;
        const int lineStep = large ? 5 : 2;
        for (int k = 0; k < lines; ++k) {
            const int ly = yi + (large ? 48 : 12) + k * lineStep;
            dc->MoveTo(xi, ly);
            dc->LineTo(xi + (large ? 30 : 10), ly);
        }
        for (int k = 0; k < std::abs(octave); ++k) {
            // Dots below are pushed past the underlines; dots above stack upward from the digit.
            const int dy =
                octave < 0 ? (large ? 13 : 5) + k * lineStep + lines * lineStep : -((large ? 38 : 9) + k * lineStep);
            dc->TextOut(xi + gap, yi + dy, ".", 1);
        }
        // The deepest underlines and low dots push the hook's start down so that it clears them.
        mostLines = std::max(mostLines, lines);
        if (octave < 0)
            mostBelow = std::max(mostBelow, -octave);
    }

    // The hook from the digits down and across to the main note.
    const int half = n * step / 2;
    // The hook stands at the middle of the digit run, half its width from the run's outer end.
    const int bx = graceLink < 0 ? (large ? 2 : -3) - half : (large ? -9 : 4) + half + (large ? 48 : 12);
    const int hx = x + bx;
    const int unitStep = large ? 5 : 2;
    const int hy = y - (large ? -2 : 1) + mostLines * unitStep + mostBelow * unitStep;
    const int hookY = hy + (large ? 12 : 3);
    dc->MoveTo(hx, hy);
    dc->LineTo(hx, hookY);
    // The crossing ends just left of the main note for notes before it, or to its right for notes
    // after it.
    dc->LineTo(graceLink < 0 ? x - 2 : x + (large ? 32 : 12), hookY);

    dc->SetTextColor(colour);
    // Restoring the old font and pen deselects the local ones before they are destroyed.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}
