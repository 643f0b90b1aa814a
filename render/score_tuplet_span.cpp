// CScorePainter: what the notes of a tuplet span tell its bracket: the fullest subdivision and the bracket's side.
#include "render/score_painter.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Bounds the per-part arrays; parts is clamped to 1..9 before any use.
constexpr int kMaxSubdivisions = 9;

// Both span functions skip slots with no pitch or a length above 255.
bool IsNoteSlot(const Slot& slot) { return slot.NaturalPitch() != 0 && slot.Length() <= 255; }

}  // namespace

int CScorePainter::CountTupletSubdivisions(int track, int staff, int measure, int position, int span, int* maxOctaves,
                                           int parts)
{
    // Cleared first, so the out value is 0 even when the call returns early.
    if (maxOctaves)
        *maxOctaves = 0;
    const CTrack* owner = score.GetTrack(track);
    parts = std::clamp(parts, 1, kMaxSubdivisions);
    if (!owner || span <= 0 || staff < 0 || staff > 1)
        return 0;
    // The span starts at the multiple of span at or below position: position 100, span 48 gives
    // 96.
    const int start = (position / span) * span;
    // Span 48 in 3 parts gives sub 16: positions 96..111 fall in part 0, 112..127 in part 1,
    // 128..143 in part 2.
    const int sub = std::max(1, span / parts);
    int count[kMaxSubdivisions] = {}, octaves[kMaxSubdivisions] = {};
    CSlotList& slots = noteSlots[track][staff];
    for (int i = 0, n = slots.Count(); i < n; ++i) {
        const Slot slot = slots.GetAt(i);
        if (slot.Measure() != measure || !IsNoteSlot(slot) || slot.Position() < start ||
            slot.Position() >= start + span)
            continue;
        // The min catches an uneven split: span 10, parts 3 gives sub 3, and offset 9 goes to part
        // 2 rather than 3.
        const int part = std::min((slot.Position() - start) / sub, parts - 1);
        ++count[part];
        // Only pitches above the track's reference count, in whole octaves: 14 semitones above
        // gives 1.
        if (slot.NaturalPitch() > owner->referencePitch)
            octaves[part] = std::max(octaves[part], (slot.NaturalPitch() - owner->referencePitch) / 12);
    }
    if (maxOctaves)
        *maxOctaves = *std::max_element(octaves, octaves + parts);
    // The largest note count in any one part; 0 when the span holds no note.
    return *std::max_element(count, count + parts);
}

int CScorePainter::TupletBracketPosition(bool preferNearest, int track, int staff, int measure, int position, int span)
{
    const CTrack* owner = score.GetTrack(track);
    // A missing track, empty span or staff other than 0 or 1 puts the bracket at the middle
    // position 22.
    if (!owner || span <= 0 || staff < 0 || staff > 1)
        return 22;
    const int start = (position / span) * span;
    int above = 0, aboveDistance = 0, below = 0, belowDistance = 0, nearest = 0, nearestDistance = -1;
    CSlotList& slots = noteSlots[track][staff];
    for (int i = 0, n = slots.Count(); i < n; ++i) {
        const Slot slot = slots.GetAt(i);
        if (slot.Measure() != measure || !IsNoteSlot(slot) || slot.Position() + 1 <= start ||
            slot.Position() >= start + span)
            continue;
        const int q = owner->StaffPositionOfPitchEx(staff != 0, measure, slot.NaturalPitch());
        const int d = std::abs(q - 22);
        // Position 22 qualifies for both sides; with >=, a later note of equal distance replaces
        // an earlier one.
        if (q < 23 && d >= aboveDistance) {
            above = q;
            aboveDistance = d;
        }
        if (q >= 22 && d >= belowDistance) {
            below = q;
            belowDistance = d;
        }
        // Strict <, so the first note at the smallest distance is kept.
        if (nearestDistance < 0 || d < nearestDistance) {
            nearest = q;
            nearestDistance = d;
        }
    }
    if (nearestDistance < 0)
        return 22;  // no note in the span: the bracket stands by the middle line
    if (!preferNearest)
        return aboveDistance >= belowDistance ? above : below;
    // Notes at 18 and 25 give above 18 (distance 4) and below 25 (distance 3); since below >= 22
    // and above reaches farther, 25 is returned.
    if (above == 22 || below >= 22)
        return aboveDistance > belowDistance ? below : above;
    // Reached only when every note lies above the middle: the one closest to it.
    return nearest;
}
