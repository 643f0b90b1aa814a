// Internal: CMidiPlayback: a song's playback state: the timer, the per-track cursors, the sounding notes and the notify
// target.
#pragma once

#include <atomic>
#include <cstdint>

#include "kernel/windef.h"
#include "song/element_records.h"
#include "song/score.h"

class CWnd;

class CMidiPlayback {
public:
    explicit CMidiPlayback(CScore& song) : m_song(song) {}
    ~CMidiPlayback();
    CMidiPlayback(const CMidiPlayback&) = delete;
    CMidiPlayback& operator=(const CMidiPlayback&) = delete;

    void StartPlayback();
    // The Stops asked for so far; a start taken on a worker thread carries the count its Play saw.
    uint32_t StopRequests() const;
    // The start toggle of a Play given when `stopsBefore` Stops had been asked for: a Stop since cancels it.
    void StartPlaybackUnlessStopped(uint32_t stopsBefore);
    void StopPlayback();
    // The body of the song's timer callback: advances the play tick by the time passed and plays what is due.
    void OnTimer();
    void PlaybackTick(int tick);
    void RewindPlayback(int mode);
    void AllNotesOff();
    void SendChannelReset(BOOL resetControllers);
    int SendProgramChangesUpTo(int track, int tick);
    void SetNotifyTarget(CWnd* window, UINT message, UINT wParam);
    // The notify target has taken the last play position posted: the next one may go.
    void PositionTaken() { m_positionPosted = false; }

    // A song reset: no notes left sounding, the timer settings back to their defaults.
    void Reset();
    // The song's lists were cleared: no cursor may point into them.
    void ForgetCursors();
    // A tempo change was set: the tempo cursor stops following the list until playback starts again.
    void NoteTempoEdit() { m_tempoChanged = 1; }
    void SetMsPerTick(double ms) { m_msPerTick = ms; }

    bool HasSoundingNotes(int track) const { return m_soundingNotes[track] != nullptr; }
    // The period asked of the timer, in milliseconds.
    void SetTimerPeriod(uint8_t ms) { m_timerPeriod = ms; }
    // Clock time of the play tick the timer last counted from.
    double StartTime() const { return m_startTime; }

private:
    // First tick not yet done, per list kind.
    struct DueTicks {
        int note = 0;
        int control = 0;
        int tempo = 0;
    };

    // Marks the song stopped, ends its playback timer and silences the notes (with the song's lock held).
    void StopPlaybackTimer();
    // Posts lParam to the notify target (nothing while the target window is null).
    void PostPosition(LPARAM lParam) const;
    // Posts the play position in beats, unless the last one posted has not been taken yet.
    void PostPlayPosition(LPARAM beats);
    // After a rewind to tick `position` from `previousPosition`: notes from `position` on are still due,
    // controls and tempo changes up to the positions are done.
    void NoteRewind(int position, int previousPosition);
    // Before the events due at a tick are sent: a cursor whose node an edit removed (or that a newly
    // inserted earlier node now precedes) is replaced by the first node not yet done. Walks each list
    // from its head, so a freed node is never read. Afterwards everything up to `tick` counts as done.
    void ReviseCursors(int tick);

    CScore& m_song;
    CWnd* m_notifyWindow = nullptr;
    UINT m_notifyMessage = 0;
    UINT m_notifyWParam = 0;
    uint8_t m_tempoChanged = 0;
    int32_t m_songEndTick = 0;
    double m_startTime = 0.0;
    uint8_t m_timerResolution = 1;
    uint8_t m_timerPeriod = 30;
    double m_msPerTick = 6.25;
    UINT m_timerId = 0;
    uint32_t m_stopRequests = 0;
    std::atomic<bool> m_positionPosted{false};
    NoteEvent* m_soundingNotes[kMaxTracks] = {};
    TempoChange* m_tempoCursor = nullptr;
    NoteEvent* m_noteCursors[kMaxTracks] = {};
    ControlEvent* m_controlCursors[kMaxTracks] = {};
    DueTicks m_due;
};
