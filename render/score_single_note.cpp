// CScorePainter::PaintSingleNote: a note whose stem direction is set, drawn on its own.
#include "render/score_painter.h"

#include <algorithm>
#include <cstdlib>

#include "render/note_glyphs.h"
#include "services/rounding.h"

void CScorePainter::PaintSingleNote(CDC* dc, double unit, int track, int staff, const Slot& slot, double noteSpacing,
                                    int contentX, int rowY, int8_t topReference, int firstSlot, int slotCount)
{
    CTrack* owner = score.GetTrack(track);
    const int length = slot.Length();
    // Only the low byte picks the glyph; a length with no standard index draws nothing, before any
    // pen is selected.
    const int low = length & 0xFF;
    const int index = StandardLengthIndex(low);
    if (!owner || index == kNoLengthIndex)
        return;
    const double u = unit;
    // Above 10 pixels per unit the ledger, dot and accidental offsets use the large set.
    const bool large = u > 10;
    // The pen is 8% of a unit, at least 1 pixel: unit 8 gives 0.64, so 1; unit 30 gives 2.
    CPen pen(PS_SOLID, std::max(1, (int)(u * 0.08)), RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);

    const int measure = slot.Measure(), position = slot.Position();
    int x = (int)(contentX + position * noteSpacing);
    const int p = owner->StaffPositionOfPitchEx(staff != 0, measure, slot.NaturalPitch());
    // p counts half units down from the row top, and the glyph's origin is raised by 5.45 units,
    // truncated.
    const int y = (int)(rowY + p * u / 2 - (int)(5.45 * u));
    char glyph = NoteGlyph(index);
    // Tracing the three steps: the glyph is one lower when p > 22 with a stem other than -1, or
    // when p <= 22 with stem 1; otherwise the base glyph stands.
    if (low != 192) {
        if (p > 22)
            --glyph;
        if (slot.Stem() == 1 && p <= 22)
            --glyph;
        if (slot.Stem() == -1 && p > 22)
            ++glyph;
    }

    // sign is +1 below the middle position 22, -1 above it and 0 on it.
    const int sign = (p > 22) - (p < 22);
    const int extra = low == 192 ? 1 : 0;
    // One ledger line per two positions away from 22: p = 27 draws two, at rowY + 12u and + 13u; p
    // = 17 draws them at 10u and 9u.
    for (int i = 0; i < std::abs(22 - p) / 2; ++i) {
        int yi = RoundHalfAway(sign * (i + 1) * u + 11 * u + rowY);
        dc->MoveTo(x - (large ? 5 : 3) - extra, yi);
        dc->LineTo(x + (large ? 26 : 12) + extra, yi);
    }
    // Length 192 gets ledger lines one pixel longer at each end and its glyph moved 2 pixels left.
    if (low == 192)
        x -= 2;

    // Every note has the note colour at every zoom.
    dc->SetTextColor(settings.noteColour);
    const char text[2] = {glyph, ' '};
    dc->TextOut(x, y, text, 2);

    if (length < 255) {
        int8_t inForce[kAccidentalPositions];
        GetAccidentalsInForce(track, inForce, staff, slot, firstSlot, slotCount);
        const int a = slot.Accidental();
        // The in-force table is indexed from topReference; a position outside it counts as no
        // accidental in force.
        const int at = p - topReference;
        const int shown = at >= 0 && at < kAccidentalPositions ? inForce[at] : 0;
        const char accidental = AccidentalGlyph(a);
        // Drawn only when the slot's accidental differs from the one in force at that position and
        // has a glyph.
        if (shown != a && accidental != 0) {
            int ax = (int)(x - u);
            // The values 2 and -2 are set further left: 6 pixels at the large size, 2 or 4
            // otherwise.
            if (a == 2)
                ax -= large ? 6 : 2;
            if (a == -2)
                ax -= large ? 6 : 4;
            dc->TextOut(ax, y, &accidental, 1);
        }
    }

    const int dots = DotCount(index);
    // At the large size the dot is lowered 5 pixels, otherwise raised 2.
    const int dotX = x + (large ? 30 : 12), dotY = large ? y + 5 : y - 2;
    if (dots > 0)
        dc->TextOut(dotX, dotY, &kDotGlyph, 1);
    // The second dot stands half a unit right of the first at the large size, but at x + 16
    // otherwise.
    if (dots > 1)
        dc->TextOut(large ? dotX + (int)(u / 2) : x + 16, dotY, &kDotGlyph, 1);

    dc->SelectObject(oldPen);
}
