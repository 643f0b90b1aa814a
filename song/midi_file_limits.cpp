// What a Standard MIDI File of the song leaves out: the writer carries notes, controls, track data, tempo, time,
// key, system-exclusive set-ups and the texts of the shown tracks, nothing else.
#include "song/midi_file_limits.h"

#include "song/score.h"

namespace {

// The head shift is left out: the layout sets it afresh whenever it paints a chord.
bool NoteHasShape(const NoteEvent& note)
{
    return note.stemDirection != 0 || note.tupletNumber != 0 || note.graceLink != 0 || note.lowerStaff != 0;
}

// A .mid read back gives each track one clef, chosen by the notes' mean pitch: a clef other than that one was
// chosen by hand. Clefs that only repeat it, wherever the measures moved them, show the same staff.
bool ClefsAreChosen(const CTrack& track)
{
    const int fitting = track.FittingClef();
    for (const ClefChange* clef = track.clefs; clef; clef = clef->next) {
        if (clef->clef != fitting)
            return true;
    }
    return false;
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
