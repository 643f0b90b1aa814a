// CScoreView: the clef, key signature, time signature and measure commands and what they do to the song.
#include "scoreview/score_view.h"

#include <algorithm>

#include "scoreview/clef_dialog.h"
#include "scoreview/key_signature_dialog.h"
#include "scoreview/measure_dialog.h"
#include "scoreview/time_signature_dialog.h"
#include "song/list_ops.h"

namespace {

// Semitone offsets of the major scale degrees from the tonic. A stored scale step of 5 maps to 7
// semitones above the track's reference pitch.
constexpr int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

// Walks one track fewer than trackCount, clamped to the valid range: a trackCount of 0 or 1 gives
// 0 tracks, and a large count stops at kMaxTracks.
int FileTrackCount(const CScore& score) { return std::clamp(score.trackCount - 1, 0, kMaxTracks); }

// A change the user makes at a tick replaces the one already there, so that changes do not pile up in the file.
template <typename Change>
void DropChangesAt(CScore& score, Change*& list, int tick)
{
    // The score stays locked while nodes at that tick are unlinked and deleted from the list.
    ScoreLock lock(&score);
    UnlinkAll(
        list, [tick](const Change* change) { return change->tick == tick; }, DeleteNode<Change>);
}

}  // namespace

void CScoreView::OnChangeClef()
{
    CTrack* track = score.GetTrack(currentTrack);
    // The dialog opens on the clef in force at the play position, or on 0 when the current track
    // does not exist.
    CClefDialog dialog(track ? track->ClefAtTick(score.playTick) : 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The new clef starts at the first tick of the measure holding the play position, not at the
    // play tick itself.
    int start = score.MeasureStartTick(score.MeasureAtTick(score.playTick));
    score.SetClefFrom(true, score.currentTrack, start, dialog.m_clef);
    score.modified = 1;
    RedrawAndInvalidate();
}

void CScoreView::OnChangeKeySignature()
{
    CKeySignatureDialog dialog(score.KeySignatureAt(score.playTick), this);
    if (dialog.DoModal() != IDOK)
        return;
    ApplyKeySignature(dialog.m_key, dialog.m_moveNotes, dialog.m_direction);
}

void CScoreView::ApplyKeySignature(int key, int moveNotes, int down)
{
    // With moveNotes set, the key is changed in two passes through C major (key 0). Otherwise the
    // key is replaced at the play tick and the notes keep their pitches.
    if (moveNotes) {
        int measure = score.MeasureAtTick(score.playTick);
        // The notes pass through the key without accidentals; the octave down is taken once, not at each step.
        ChangeKeyMovingNotes(0, measure, 1, 0);
        ChangeKeyMovingNotes(key, measure, 1, down);
    } else {
        DropChangesAt(score, score.keyList, score.playTick);
        score.SetKeySignatureFrom(score.playTick, static_cast<int8_t>(key), 0);
        score.RebuildKeyTable();
    }
    score.modified = 1;
    RedrawAndInvalidate();
}

void CScoreView::ChangeKeyMovingNotes(int key, int measure, int move, int down)
{
    // The first loop records each note's key accidental and scale step under the key now in force,
    // so that later passes can rebuild its pitch and accidental under the new key.
    ScoreLock lock(&score);
    int tracks = FileTrackCount(score);
    for (int t = 0; t < tracks; ++t) {
        CTrack* track = score.GetTrack(t);
        track->BuildStaffPitchTable(false, 0);
        for (NoteEvent* note = track->notes; note; note = note->next) {
            int m = score.MeasureAtTick(note->start);
            int p = track->StaffPositionFromReference(m, note->pitch - note->accidental, track->referencePitch,
                                                      track->referencePosition);
            note->keyAccidental = static_cast<int8_t>(track->KeyAccidentalAt(m, p, note->pitch, note->lowerStaff));
            note->scaleStep = static_cast<int8_t>(score.ScaleStepOfPitch(t, track->StaffPositionToPitch(p), m));
        }
    }
    // References are saved for all kMaxTracks tracks, but only the first FileTrackCount tracks
    // have their notes moved below.
    int oldReference[kMaxTracks] = {};
    if (move)
        for (int t = 0; t < kMaxTracks; ++t) {
            score.GetTrack(t)->BuildStaffPitchTable(false, measure);
            oldReference[t] = score.GetTrack(t)->referencePitch;
        }
    DropChangesAt(score, score.keyList, score.playTick);
    score.SetKeySignatureFrom(score.playTick, static_cast<int8_t>(key), 0);
    score.RebuildKeyTable();
    if (!move)
        return;
    int start = score.MeasureStartTick(measure);
    for (int t = 0; t < tracks; ++t) {
        CTrack* track = score.GetTrack(t);
        track->BuildStaffPitchTable(false, measure);
        // Example: an old reference of 60 and a new one of 62 give a shift of -2, so pitch 64
        // becomes 66. With down set the shift is 10 and 64 becomes 54. Results are clamped to
        // 0..127.
        int shift = oldReference[t] - track->referencePitch + (down ? 12 : 0);
        for (NoteEvent* note = track->notes; note; note = note->next) {
            // Notes before the first tick of the chosen measure keep their pitch and accidental.
            if (note->start < start)
                continue;
            note->pitch = static_cast<uint8_t>(std::clamp(note->pitch - shift, 0, 127));
            int m = score.MeasureAtTick(note->start);
            // The step is clamped to 1..7 so that it always indexes kMajorScale, even for a note
            // with no recorded step.
            int step = std::clamp<int>(note->scaleStep, 1, 7);
            int q = track->referencePitch + kMajorScale[step - 1];
            int position = track->StaffPositionFromReference(m, q, track->referencePitch, track->referencePosition);
            int accidental = track->KeyAccidentalAt(m, position, q, note->lowerStaff);
            // The written accidental moves by the change in key accidental. For example, a key
            // accidental that goes from 0 to 1 adds 1 to note->accidental.
            if (accidental != note->keyAccidental)
                note->accidental = static_cast<int8_t>(note->accidental + accidental - note->keyAccidental);
        }
    }
}

void CScoreView::OnChangeTimeSignature()
{
    // Numerator and power start at 4 and 2 before TimeSignatureAt is asked for the signature at
    // the play position.
    uint8_t numerator = 4, power = 2;
    score.TimeSignatureAt(score.playTick, numerator, power);
    CTimeSignatureDialog dialog(numerator, power, this);
    if (dialog.DoModal() != IDOK)
        return;
    ApplyTimeSignature(dialog.m_numerator, dialog.m_denominatorCode);
}

void CScoreView::ApplyTimeSignature(int numerator, int denominatorCode)
{
    DropChangesAt(score, score.timeList, score.playTick);
    score.SetTimeSignatureFrom(score.playTick, static_cast<uint8_t>(numerator), static_cast<uint8_t>(denominatorCode));
    score.RebuildTimeTable();
    score.modified = 1;
    // Every track is laid out again after the time list is rebuilt, then the owner is told the
    // tracks changed.
    RelayoutAllTracks();
    SendReason(VIEW_TRACKS_CHANGED);
}

void CScoreView::OnEditMeasures()
{
    CMeasureDialog dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // Mode 0 inserts and any other mode deletes dialog.m_count measures, starting at the measure
    // holding the play position.
    score.InsertDeleteMeasures(dialog.m_mode == 0, score.MeasureAtTick(score.playTick), dialog.m_count);
    // The range stays where it was marked on the song, not at the ticks the notes have left.
    ReapplyRangePercent();
    score.modified = 1;
    RefreshScore();
}
