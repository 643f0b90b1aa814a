// CScoreView: note editing with the mouse: the staff and pitch under a point, the hit test, note entry,
// dragging and the preview note.
#include "scoreview/score_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "services/rounding.h"

namespace {

// Semitone offsets of the seven major-scale steps above a reference pitch; PitchFromY turns staff
// steps into semitones with them, counting upward directly and downward through the complement 12
// - kMajorScale[7 - r].
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
// Clef value of a two-staff track: such a track takes two rows in TrackOfRow and RowOfTrack, and
// only it has a lower staff.
constexpr int kGrandStaff = 4;
// Length in quarters of each palette value, index 0 through 6; multiplied by score.division it
// gives the note's length in ticks.
constexpr double kValueQuarters[7] = {4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 0.0625};

// The note sounding as preview, kept for the run.
uint8_t g_previewPitch = 0;
// -1 until the first preview; with g_previewPitch it lets PreviewNote skip a repeated note-on
// within one grid step.
int g_previewGridIndex = -1;

}  // namespace

// The early stop at note->start > start relies on the list being ordered by start; a match needs
// the same start, written pitch (pitch minus accidental) and staff.
bool CScoreView::HasWrittenNote(const CTrack& track, int start, int written, int lowerStaff)
{
    for (const NoteEvent* note = track.notes; note && note->start <= start; note = note->next)
        if (note->start == start && note->pitch - note->accidental == written && note->lowerStaff == lowerStaff)
            return true;
    return false;
}

// halfUnit is the pixel height of one staff step and referencePosition counts such steps down from
// originY. Example: halfUnit 4, yRef 100, y 88 gives up = 3, so the reference pitch plus 5; y 112
// gives up = -3, so minus (12 - 7) = 5; seven steps either way is one octave.
int CScoreView::PitchFromY(int y, int originY, double halfUnit, int referencePitch, int referencePosition)
{
    // A zero or negative step height would divide by zero, so the reference pitch itself is
    // answered.
    if (halfUnit <= 0)
        return std::clamp(referencePitch, 0, 127);
    int yRef = (int)(originY + referencePosition * halfUnit);
    // The nearest line or space: each step's band is centred on it.
    int up = (int)std::lround((yRef - y) / halfUnit);
    int steps = std::abs(up);
    int octave = steps / 7, r = steps % 7;
    int pitch = up >= 0 ? referencePitch + 12 * octave + kMajorScale[r]
                        : referencePitch - 12 * octave - (r == 0 ? 0 : 12 - kMajorScale[7 - r]);
    // Results are kept in the MIDI range 0 to 127.
    return std::clamp(pitch, 0, 127);
}

// A hidden track (row -1) is placed as row 0.
int CScoreView::StaffTopY(int track) const
{
    int row = std::max(0, RowOfTrack(track));
    return (int)((int)(staffTopPx + row * staffSpacingPx) - 11 * unit);
}

// A row not covered by any shown track leaves currentTrack as the answer; a grand-staff track
// covers its own row and the one after it, judged by the clef of measure 0, as RowOfTrack counts.
int CScoreView::TrackOfRow(int row) const
{
    for (int t = 0; t < kMaxTracks; ++t) {
        int first = RowOfTrack(t);
        if (first < 0)
            continue;
        int rows = score.GetTrack(t)->ClefAtMeasure(0) == kGrandStaff ? 2 : 1;
        if (row >= first && row < first + rows)
            return t;
    }
    return currentTrack;
}

// Scans rows downward from firstY until the zoomed page bottom; ties keep the earlier row. With no
// spacing the loop is skipped, the index becomes 0 and nearestRowY is left unchanged.
void CScoreView::SnapToStaffLine(int, int y, int firstY)
{
    int best = -1, bestDistance = 0;
    for (int k = 0; staffSpacingPx > 0; ++k) {
        int yk = (int)(firstY + k * staffSpacingPx);
        if (yk >= pageHeight * zoom)
            break;
        if (best < 0 || std::abs(yk - y) < bestDistance) {
            best = k;
            bestDistance = std::abs(yk - y);
            nearestRowY = yk;
        }
    }
    nearestRowIndex = std::max(0, best);
}

// Bit 0 of flags asks only for the measure: the snap and the staff choice are skipped and the
// measure index is answered; otherwise currentTrack, the staff under the point and staffLineY are
// set, which UpdatePitchUnderMouse reads next.
int CScoreView::LocateStaffUnderPoint(int flags, int x, int y)
{
    int firstY = (int)(rowOrigin + 11 * unit);
    if (!(flags & 1))
        SnapToStaffLine(x, y, firstY);
    int row = 0, bestDistance = -1;
    for (int k = 0; staffSpacingPx > 0; ++k) {
        int yk = (int)(firstY + k * staffSpacingPx);
        // Row 0 is always considered; ties go to the later row, unlike in SnapToStaffLine.
        if (yk >= pageBitmap.Height() && k > 0)
            break;
        if (bestDistance < 0 || std::abs(yk - y) <= bestDistance) {
            row = k;
            bestDistance = std::abs(yk - y);
        }
    }
    int tick = std::max(0, StripXToTick(x, y));
    mouseMeasure = score.MeasureAtTick(tick);
    currentMeasure = mouseMeasure;
    if (flags & 1)
        return mouseMeasure;
    currentTrack = TrackOfRow(row);
    int origin = (int)(rowOrigin + std::max(0, RowOfTrack(currentTrack)) * staffSpacingPx);
    const CTrack* track = score.GetTrack(currentTrack);
    // The lower staff is taken below half a row spacing past origin + 11 units. Example: origin
    // 100, unit 8, spacing 120 gives a threshold of 248; y 250 chooses it, with staffLineY 220.
    if (track && track->ClefAtTick(tick) == kGrandStaff && y > (int)(origin + 11 * unit) + staffSpacingPx / 2) {
        staffLineY = (int)(origin + staffSpacingPx);
        lowerStaffUnderMouse = 1;
    } else {
        staffLineY = origin;
        lowerStaffUnderMouse = 0;
    }
    staffMiddleY = (int)(staffLineY + 11 * unit);
    return staffMiddleY;
}

// Needs LocateStaffUnderPoint first, for currentTrack, the staff, staffLineY and mouseMeasure; the
// pitch table is built for that staff and measure before the reference pitch and position are
// read.
void CScoreView::UpdatePitchUnderMouse(int y)
{
    CTrack* track = score.GetTrack(currentTrack);
    if (!track)
        return;
    track->BuildStaffPitchTable(lowerStaffUnderMouse != 0, mouseMeasure);
    pitchUnderMouse =
        static_cast<uint8_t>(PitchFromY(y, staffLineY, unit / 2, track->referencePitch, track->referencePosition));
}

// With no layout yet (noteSpacing 0) nothing can be hit. The first hit in track order, then list
// order, wins and becomes currentTrack. An upper-staff head is hit within 4 px and 3 semitones, a
// lower-staff head within 2 px and 1 semitone, and only on the staff under the mouse.
int CScoreView::FindNoteOnStrip(int x, int y)
{
    if (noteSpacing == 0)
        return 0;
    int tick = std::max(0, StripXToTick(x, y));
    int m = score.MeasureAtTick(tick);
    if (hoveredNote)
        hoveredNote->marked = 0;
    hoveredNote = nullptr;
    for (int t = 0; t < kMaxTracks; ++t) {
        CTrack* track = score.GetTrack(t);
        if (!track->IsShown())
            continue;
        track->BuildStaffPitchTable(lowerStaffUnderMouse != 0, m);
        int upper = PitchFromY(y, StaffTopY(t), unit / 2, track->referencePitch, track->referencePosition);
        int lower = upper;
        if (track->ClefAtMeasure(m) == kGrandStaff) {
            track->BuildStaffPitchTable(lowerStaffUnderMouse != 0, m);
            lower =
                PitchFromY(y - 1, staffLineY, RoundHalfAway(unit / 2), track->referencePitch, track->referencePosition);
        }
        for (NoteEvent* note = track->notes; note; note = note->next) {
            // The head is hit where it is painted: at its own tick, which a tuplet's or an off-grid note's is.
            int headX = TickToStripX(note->start) - 2 + note->headShift;
            int written = note->pitch - note->accidental;
            bool lowerNote = track->ClefAtTick(note->start) == kGrandStaff && note->lowerStaff;
            bool hit = lowerNote ? std::abs(headX - x) < 3 && std::abs(written - lower) < 2
                                 : std::abs(headX - x) < 5 && std::abs(written - upper) < 4;
            if (hit && note->lowerStaff == lowerStaffUnderMouse) {
                hoveredNote = note;
                currentTrack = t;
                return 1;
            }
        }
    }
    return 0;
}

// Uses pitchUnderMouse, so UpdatePitchUnderMouse must run first. Answers 1 when at least one note
// went in, else 0 with nothing sounded or marked modified.
int CScoreView::InsertNoteAtPoint(int, int x, int y)
{
    CTrack* track = score.GetTrack(currentTrack);
    if (!track)
        return 0;
    int tick = std::max(0, StripXToTick(x, y));
    int m = score.MeasureAtTick(tick);
    uint8_t lower = track->ClefAtTick(tick) == kGrandStaff ? lowerStaffUnderMouse : 0;
    track->BuildStaffPitchTable(lower != 0, m);
    int value = std::clamp(paletteChoice[0], 0, 6);
    double d = kValueQuarters[value] * score.division;
    // Dot mode 1 adds half the length, mode 2 a half and a quarter with integer halves: d 480
    // becomes 720 or 480 + 240 + 120 = 840.
    if (score.dotMode == 1) {
        d = d * 3 / 2;
    } else if (score.dotMode == 2) {
        int h = (int)(d / 2);
        d = d + h + h / 2;
    }
    int position =
        track->StaffPositionFromReference(m, pitchUnderMouse, track->referencePitch, track->referencePosition);
    int accidental = track->KeyAccidentalAt(m, position, pitchUnderMouse, lower != 0);

    const int units[5] = {1, 2, 2, 2, 4};
    const double scales[5] = {2.0 / 3.0, 4.0 / 5.0, 4.0 / 6.0, 4.0 / 7.0, 8.0 / 9.0};
    const int counts[5] = {3, 5, 6, 7, 9};
    int count = 1;
    // The first set tuplet flag wins: the tick is moved back to a group boundary u ticks apart
    // from the measure start, and count notes of the scaled length fill u exactly. Example:
    // eighths at division 480, triplet, tick 1000: d 240, u 480, start 960, notes at 960, 1120 and
    // 1280, 160 each.
    for (int i = 0; i < 5; ++i)
        if (tupletFlags[i]) {
            int u = (int)(2 * d) * units[i];
            int start = score.MeasureStartTick(m);
            int p = u > 0 ? (tick - start) / u * u : 0;
            tick = start + p;
            d = d * scales[i];
            count = counts[i];
            break;
        }
    int velocity = track->VelocityAtTick(tick);
    int next = tick;
    int entered = 0;
    for (int i = 0; i < count; ++i) {
        int start = next, end = (int)(start + d);
        // Each start is derived from tick rather than from the previous end, so rounding of d does
        // not add up over the group.
        next = (int)(tick + (i + 1) * d);
        // A click beside a head would put an identical note on top of it.
        if (HasWrittenNote(*track, start, pitchUnderMouse - accidental, lower))
            continue;
        ++entered;
        track->InsertNote(false, start, end, (int8_t)pitchUnderMouse, (uint8_t)velocity, (int8_t)accidental, 0, lower,
                          0, count == 1 ? 0 : count, 0);
        score.EnsureTrackCount(currentTrack);
        // The inserted note is found again by its exact span, staff and written pitch, and
        // unmarked, so the undo record carries the pitch, velocity and accidental the track
        // stored.
        for (const NoteEvent* note = track->notes; note; note = note->next)
            if (note->start == start && note->end == end && note->lowerStaff == lower && !note->marked &&
                note->pitch - note->accidental == pitchUnderMouse - accidental) {
                PushUndoNoteInserted(start, end, note->pitch, note->velocity, note->accidental);
                break;
            }
    }
    if (!entered)
        return 0;
    previewChannel = static_cast<uint8_t>(track->GetChannel());
    PreviewNote(true, pitchUnderMouse, next, currentTrack);
    score.modified = 1;
    lastEnteredPitch = pitchUnderMouse;
    editTrack = currentTrack;
    return 1;
}

// Every call first sends a note-off for the last preview pitch; on false stops there. A program
// change for the track at that tick precedes the note-on. Example: division 480, gridValue 16 give
// step 480, so ticks 0 to 479 share grid index 0 and a drag within them does not retrigger.
void CScoreView::PreviewNote(bool on, int pitch, int tick, int trackIndex)
{
    const CTrack* track = score.GetTrack(trackIndex);
    int step = std::max(1, (int)(score.division * score.gridValue * 3 / 48));
    int gridIndex = tick / step;
    int velocity = track ? track->VelocityAtTick(tick) : 96;
    if (on && pitch == g_previewPitch && gridIndex == g_previewGridIndex)
        return;
    g_previewGridIndex = gridIndex;
    uint8_t channel = previewChannel & 0x0F;
    score.SendShortMessage(0x80 | channel, g_previewPitch, (uint8_t)velocity);
    if (!on)
        return;
    g_previewPitch = static_cast<uint8_t>(pitch);
    int program = score.SendProgramChangesUpTo(trackIndex, tick);
    score.SendShortMessage(0xC0 | channel, (uint8_t)program, 0);
    score.SendShortMessage(0x90 | channel, g_previewPitch, (uint8_t)velocity);
}

// Refused while playState is 1 and, with a beep, when no note is hovered. The note is deleted and
// put back with the pitch under the mouse and no accidental; a tuplet note keeps its start and end
// and only changes pitch.
NoteEvent* CScoreView::DragNote(int x, int y, double dragUnit)
{
    if (score.playState == 1)
        return nullptr;
    int tick = std::max(0, StripXToTick((int)(x - dragUnit / 2), y));
    if (!hoveredNote) {
        ::MessageBeep(MB_ICONQUESTION);
        return nullptr;
    }
    NoteEvent original;
    CopyNote(*hoveredNote, original);
    // The saved copy is unlinked so it can be put back on its own when the new place is refused.
    original.next = original.prev = nullptr;
    NoteEvent copy = original;
    DeleteNote(false, currentTrack, copy);
    ForgetHoveredNote();
    copy.accidental = 0;
    copy.pitch = pitchUnderMouse;
    // The drag stops at the song's end, where note entry stops too.
    if (score.MeasureAtTick(tick) >= kLastEntryMeasure)
        tick = std::max(0, score.MeasureStartTick(kLastEntryMeasure) - (copy.end - copy.start));
    if (copy.tupletNumber == 0) {
        copy.end = copy.end - copy.start + tick;
        copy.start = tick;
    }
    CTrack* track = score.GetTrack(currentTrack);
    // A place the track refuses (the span of a note with grace notes) leaves the note where it was, and so does a
    // place where the same note stands already: it would hide under that note's head.
    if (track &&
        (HasWrittenNote(*track, copy.start, copy.pitch, copy.lowerStaff) || !track->InsertNoteCopy(false, copy)))
        track->InsertNoteCopy(false, original);
    PreviewNote(true, copy.pitch, copy.start, currentTrack);
    // hoveredNote was forgotten before the insert, so the note is found again by its marked flag;
    // the undo records then follow it from the original.
    ReselectMarkedNote(currentTrack);
    if (hoveredNote) {
        FollowUndoRecords(currentTrack, original, currentTrack, *hoveredNote);
        // The dragged note stays the one under the mouse, so that the next move does not look for another staff.
        hitKind = 1;
    }
    RedrawAndInvalidate();
    score.modified = 1;
    return hoveredNote;
}

// Only the first marked note is taken; a missing track leaves no hovered note.
void CScoreView::ReselectMarkedNote(int trackIndex)
{
    if (hoveredNote)
        hoveredNote->marked = 0;
    hoveredNote = nullptr;
    const CTrack* track = score.GetTrack(trackIndex);
    for (NoteEvent* note = track ? track->notes : nullptr; note && !hoveredNote; note = note->next)
        if (note->marked)
            hoveredNote = note;
}

// A grand-staff track shifts the point up by 3.5 units; a missing track falls back to a fixed
// staff position.
CPoint CScoreView::StaffPointOnStrip(int trackIndex, int tick, int pitch)
{
    CTrack* track = score.GetTrack(trackIndex);
    int m = score.MeasureAtTick(tick);
    int p = track ? track->StaffPositionOfPitchEx(false, m, pitch) : 22;
    int s = track && track->ClefAtTick(tick) == kGrandStaff ? -1 : 0;
    int row = std::max(0, RowOfTrack(trackIndex));
    int y = (int)(rowOrigin + row * staffSpacingPx + p * unit / 2 + (int)(s * 7 * unit) / 2);
    return CPoint(TickToStripX(tick), y);
}
