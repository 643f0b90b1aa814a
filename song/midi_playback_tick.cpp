// The playback timer callback and the events due at each tick: tempo, controls, note-ons and note-offs, the end.
#include <atomic>
#include <cstdlib>

#include "media/mmsystem.h"
#include "song/midi_player.h"

namespace {

// Time of the last position post, shared by every song.
std::atomic<DWORD> g_lastPostTime{0};

int SongTrackCount(const CScore& song) { return song.trackCount - 1 < kMaxTracks ? song.trackCount - 1 : kMaxTracks; }

// A note counts as sounding only if a copy with the same pitch, channel, start and end is in the
// list. A cursor revised back over a sounding note therefore does not start it twice.
bool IsSounding(const NoteEvent* list, const NoteEvent& note)
{
    for (; list != nullptr; list = list->next)
        if (list->pitch == note.pitch && list->channel == note.channel && list->start == note.start &&
            list->end == note.end)
            return true;
    return false;
}

// Only nodes after this one are checked, and by pitch alone. The note-off below is withheld while
// such a later copy still sounds.
bool PitchFollows(const NoteEvent* node)
{
    for (const NoteEvent* later = node->next; later != nullptr; later = later->next)
        if (later->pitch == node->pitch)
            return true;
    return false;
}

}  // namespace

void CMidiPlayback::OnTimer()
{
    // Held for the whole tick: edits and stop requests wait, and a stop seen here ends the tick at once.
    ScoreLock lock(&m_song);
    const double now = static_cast<double>(timeGetTime());
    if (m_song.playState != 1)
        return;

    const double elapsed = now - m_startTime;
    // The elapsed time is rounded to the nearest tick. At 6.25 ms a tick, 20 ms gives 3 ticks, and
    // 22 ms gives 4 because its remainder of 3.25 exceeds half a tick.
    int ticks = static_cast<int>(elapsed / m_msPerTick);
    if (elapsed - ticks * m_msPerTick > m_msPerTick / 2)
        ++ticks;
    if (elapsed >= m_msPerTick) {
        m_song.playTick += ticks;
        m_startTime += ticks * m_msPerTick;
    }
    if (m_song.playTick == 0)
        return;

    const DWORD nowMs = static_cast<DWORD>(now);
    const DWORD last = g_lastPostTime.load();
    // The last post time is shared by every song. Taking the absolute difference means a stored
    // time later than now also counts by its distance.
    if (std::llabs(static_cast<long long>(nowMs) - static_cast<long long>(last)) > 100) {
        PostPlayPosition(m_song.TicksToBeats(m_song.playTick));
        g_lastPostTime.store(nowMs);
    }
    ReviseCursors(m_song.playTick);
    PlaybackTick(m_song.playTick);
}

void CMidiPlayback::PlaybackTick(int tick)
{
    ScoreLock lock(&m_song);
    while (m_tempoCursor != nullptr && !m_tempoChanged && m_tempoCursor->tick <= tick) {
        TempoChange* change = m_tempoCursor;
        m_tempoCursor = change->next;
        // A change passed by 8 ticks or more is skipped; at most one is applied per tick.
        if (std::abs(tick - change->tick) < 8) {
            m_song.tempo = change->bpm;
            // The new length of a tick takes effect from the next timer callback: 120 bpm at
            // division 96 gives 60000/120/96, about 5.21 ms.
            m_msPerTick = 60000.0 / m_song.tempo / m_song.division;
            break;
        }
    }

    const int songTracks = SongTrackCount(m_song);
    // Each track adds two counts: one when its note cursor is past its list, one when its sounding
    // list is empty. The song can end only when all 2 × songTracks are reached.
    int finished = 0;
    for (int i = 0; i < songTracks; ++i) {
        CTrack* track = m_song.tracks[i];
        if (m_noteCursors[i] == nullptr)
            ++finished;

        for (NoteEvent** link = &m_soundingNotes[i]; *link != nullptr;) {
            NoteEvent* node = *link;
            // A note that ends at this tick still sounds; its note-off goes at the first tick
            // after its end.
            if (node->end >= tick) {
                link = &node->next;
                continue;
            }
            if (node->start <= node->end && !PitchFollows(node))
                m_song.SendShortMessage(0x80 | node->channel, node->pitch, node->velocity);
            *link = node->next;
            delete node;
        }
        if (m_soundingNotes[i] == nullptr)
            ++finished;

        for (ControlEvent*& event = m_controlCursors[i]; event != nullptr && event->tick <= tick; event = event->next)
            m_song.SendShortMessage((event->status & 0xF0) | event->channel, event->data1, event->data2);

        // The cursor moves past every due note, so notes of a silent track are dropped rather than
        // held back. Copies are appended at the tail in start order.
        for (; m_noteCursors[i] != nullptr && m_noteCursors[i]->start <= tick;
             m_noteCursors[i] = m_noteCursors[i]->next) {
            const NoteEvent& note = *m_noteCursors[i];
            if (track == nullptr || !track->audible || IsSounding(m_soundingNotes[i], note))
                continue;
            NoteEvent* copy = new NoteEvent;
            copy->pitch = note.pitch;
            copy->velocity = note.velocity;
            copy->channel = note.channel;
            copy->start = note.start;
            copy->end = note.end;
            NoteEvent** tail = &m_soundingNotes[i];
            while (*tail != nullptr)
                tail = &(*tail)->next;
            *tail = copy;
            // Sent before the note-on, so the note plays the program in force at its start.
            SendProgramChangesUpTo(i, note.start);
            m_song.SendShortMessage(0x90 | note.channel, note.pitch, note.velocity);
        }
    }

    if (m_song.playMode == 2 && m_song.loopPlay) {
        const int low = m_song.loopStart < m_song.loopEnd ? m_song.loopStart : m_song.loopEnd;
        const int high = m_song.loopStart < m_song.loopEnd ? m_song.loopEnd : m_song.loopStart;
        // The loop stops division/48 ticks before its upper bound (2 ticks at division 96),
        // leaving playTick at the lower bound.
        if (tick < high - m_song.division / 48)
            return;
        m_song.playTick = low;
        timeKillEvent(m_timerId);
        timeEndPeriod(m_timerResolution);
        AllNotesOff();
        m_song.playState = 2;
        PostPosition(-1);
        return;
    }

    bool ended = false;
    if (finished == 2 * songTracks) {
        // Computed once per start, because StartPlaybackUnlessStopped zeroes it. It is the start
        // of the measure after the one holding the tick two before UpdateScoreLength's result.
        if (m_songEndTick == 0)
            m_songEndTick = m_song.MeasureStartTick(m_song.MeasureAtTick(m_song.UpdateScoreLength() - 2) + 1);
        if (tick >= m_songEndTick) {
            ended = true;
            if (m_song.playState == 1)
                m_song.playTick = m_songEndTick;
        }
    }
    if (m_song.playState == 1 && ended) {
        timeKillEvent(m_timerId);
        timeEndPeriod(m_timerResolution);
        AllNotesOff();
        m_song.playState = 2;
        m_song.playTick = 0;
        // Mode 1 resets the controllers and resends the controls due at the start position before
        // the next Play.
        RewindPlayback(1);
        RewindPlayback(1);
        PostPosition(-1);
    }
}
