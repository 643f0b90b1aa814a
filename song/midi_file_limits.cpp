// What a Standard MIDI File of the song leaves out: the writer carries notes, controls, track data, tempo, time,
// key, system-exclusive set-ups and the texts of the shown tracks, nothing else.
#include "song/midi_file_limits.h"

#include "song/score.h"

namespace {

bool NoteHasShape(const NoteEvent& note)
{
    return note.stemDirection != 0 || note.tupletNumber != 0 || note.graceLink != 0 || note.lowerStaff != 0 ||
           note.headShift != 0;
}

// A .mid read back gives each track one clef at its start, chosen by the notes' mean pitch; no list at all is the
// treble clef a new track starts with, which the reader's choice stands for too.
bool ClefsAreChosen(const CTrack& track)
{
    const ClefChange* clef = track.clefs;
    if (!clef)
        return false;
    return clef->next || clef->tick != 0 || clef->clef != track.FittingClef();
}

bool TrackHoldsWhatMidiLeavesOut(const CTrack& track)
{
    if (!track.IsShown() && track.notes)
        return true;
    if (track.textEvents || track.spans || track.placedSymbols || track.curveMarks || track.records ||
        track.velocities || ClefsAreChosen(track))
        return true;
    for (const NoteEvent* note = track.notes; note; note = note->next) {
        if (NoteHasShape(*note))
            return true;
    }
    return false;
}

}  // namespace

bool HoldsWhatMidiFilesLeaveOut(const CScore& song)
{
    if (song.annotations || song.measureMarks)
        return true;
    for (double gap : song.lineGaps) {
        if (gap != 4.0)
            return true;
    }
    for (int t = 0; t <= song.trackCount - 2 && t < kMaxTracks; ++t) {
        if (TrackHoldsWhatMidiLeavesOut(*song.tracks[t]))
            return true;
        for (int value : song.measureValues[t]) {
            if (value != 1)
                return true;
        }
    }
    return false;
}
