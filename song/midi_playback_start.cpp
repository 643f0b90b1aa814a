// Starting and stopping playback: the start toggle, which a Stop given after its Play cancels, and the stop request.
#include "media/mmsystem.h"
#include "song/midi_player.h"

void CMidiPlayback::StartPlayback()
{
    ScoreLock lock(&m_song);
    StartPlaybackUnlessStopped(m_stopRequests);
}

uint32_t CMidiPlayback::StopRequests() const
{
    ScoreLock lock(&m_song);
    return m_stopRequests;
}

void CMidiPlayback::StartPlaybackUnlessStopped(uint32_t stopsBefore)
{
    ScoreLock lock(&m_song);
    if (m_stopRequests != stopsBefore)
        return;
    m_tempoChanged = 0;
    if (m_song.playState == 1) {
        StopPlaybackTimer();
        PostPosition(0);
        return;
    }
    if (m_song.playState != 2)
        return;
    // A reset during playback stops the song without its timer: end that timer before starting another.
    const UINT leftover = m_timerId;
    m_song.Unlock();
    timeKillEvent(leftover);
    m_song.Lock();
    if (m_song.playState != 2 || m_stopRequests != stopsBefore)
        return;
    m_song.playState = 1;
    m_positionPosted = false;
    RewindPlayback(0);
    TIMECAPS caps{};
    timeGetDevCaps(&caps, sizeof caps);
    m_timerResolution = static_cast<uint8_t>(caps.wPeriodMin & 0xFF);
    m_msPerTick = 60000.0 / m_song.tempo / m_song.division;
    m_songEndTick = 0;
    timeBeginPeriod(m_timerResolution);
    m_timerId = timeSetEvent(m_timerPeriod, m_timerResolution, CScore::PlaybackTimerProc,
                             reinterpret_cast<DWORD_PTR>(&m_song), TIME_PERIODIC);
    if (m_timerId == 0) {
        // Without a timer nothing would ever move: report the song as stopped at once.
        timeEndPeriod(m_timerResolution);
        m_song.playState = 2;
        PostPosition(-1);
        return;
    }
    m_startTime = static_cast<double>(timeGetTime());
}

void CMidiPlayback::StopPlayback()
{
    ScoreLock lock(&m_song);
    ++m_stopRequests;
    if (m_song.playState == 1)
        StopPlaybackTimer();
    PostPosition(-1);
}

void CMidiPlayback::StopPlaybackTimer()
{
    m_song.playState = 2;
    const UINT id = m_timerId;
    // The callback takes the song's lock: release it while the timer is waited for.
    m_song.Unlock();
    timeKillEvent(id);
    m_song.Lock();
    timeEndPeriod(m_timerResolution);
    AllNotesOff();
}
