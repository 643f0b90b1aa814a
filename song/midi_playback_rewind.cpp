// Rewinding playback: tempo, controller state and the per-track cursors at the start position.
#include "song/midi_player.h"

namespace {

// trackCount counts the song tracks plus one, and the result is capped at the slot count:
// trackCount 2 gives one track, 40 gives 30, and 0 gives -1, for which no loop runs.
int SongTrackCount(const CScore& song) { return song.trackCount - 1 < kMaxTracks ? song.trackCount - 1 : kMaxTracks; }

}  // namespace

void CMidiPlayback::RewindPlayback(int mode)
{
    ScoreLock lock(&m_song);
    AllNotesOff();
    if (mode == 1)
        SendChannelReset(1);
    if (mode == 2)
        SendChannelReset(0);

    // Read before playTick moves. The tempo walk starts from the list's first tempo, applies each
    // change up to this old position, and leaves the cursor on the first change after it.
    const int previous = m_song.playTick;
    m_tempoCursor = m_song.tempoList;
    if (m_tempoCursor != nullptr)
        m_song.tempo = m_tempoCursor->bpm;
    while (m_tempoCursor != nullptr && m_tempoCursor->tick <= previous) {
        m_song.tempo = m_tempoCursor->bpm;
        m_tempoCursor = m_tempoCursor->next;
    }

    for (int i = 0; i < kMaxTracks; ++i) {
        m_noteCursors[i] = nullptr;
        m_controlCursors[i] = nullptr;
    }
    const bool loopRange = m_song.playMode == 2 && m_song.loopPlay;
    // In loop mode playback restarts at the lower bound (loopStart 960 with loopEnd 480 gives
    // 480); otherwise it restarts at tick 0.
    m_song.playTick = loopRange ? (m_song.loopStart < m_song.loopEnd ? m_song.loopStart : m_song.loopEnd) : 0;

    const int songTracks = SongTrackCount(m_song);
    for (int i = 0; i < songTracks; ++i) {
        if (m_song.tracks[i] == nullptr)
            continue;
        ControlEvent* event = m_song.tracks[i]->controls;
        for (; event != nullptr && event->tick <= m_song.playTick; event = event->next) {
            if (mode == 1 || mode == 2)
                m_song.SendShortMessage((event->status & 0xF0) | event->channel, event->data1, event->data2);
        }
        m_controlCursors[i] = event;

        // The cursor stops at the first note that is sounding at the position or starts at or
        // after it. At tick 480, a note from 400 to 600 is kept and one from 0 to 240 is passed.
        NoteEvent* note = m_song.tracks[i]->notes;
        while (note != nullptr &&
               !((note->start <= m_song.playTick && m_song.playTick < note->end) || m_song.playTick <= note->start))
            note = note->next;
        m_noteCursors[i] = note;
    }
    NoteRewind(m_song.playTick, previous);
}
