// CScorePainter::LayoutTrackNotes: a track's notes laid out into the slot lists the painters read.
#include "render/score_painter.h"

// Bundles the song facts the note layout needs into a LayoutSong and hands the track's notes to
// noteLayout, which fills the slot lists for the measure range.
void CScorePainter::LayoutTrackNotes(int track, int firstMeasure, int lastMeasure, NoteEvent* notes)
{
    // An out-of-range track returns before any lookup, leaving the slot lists as they were.
    if (track < 0 || track >= kMaxTracks)
        return;
    LayoutSong song;
    song.measures = score.measureTable;
    song.division = score.division;
    song.lastTickMeasure = score.MeasureAtTick(score.lastUsedTick);
    const CTrack* owner = score.GetTrack(track);
    // The lambda captures the track pointer, so a missing track reads clef 0 at every tick.
    song.clefAtTick = [owner](int tick) { return owner ? owner->ClefAtTick(tick) : 0; };
    song.gridValue = score.gridValue;
    song.tripletFlag = settings.tripletEntry;
    noteLayout.LayoutTrackNotes(song, track, firstMeasure, lastMeasure, notes);
}
