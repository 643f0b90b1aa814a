// CScore's playback members: each hands over to the song's playback object.
#include <thread>

#include "song/midi_device.h"
#include "song/midi_player.h"

void CScore::StartPlaybackThread()
{
    // The worker only starts or stops the timer; it reaches windows through posts alone. A Stop given before it
    // runs cancels the start.
    const uint32_t stopsBefore = m_playback->StopRequests();
    std::thread([this, stopsBefore] { m_playback->StartPlaybackUnlessStopped(stopsBefore); }).detach();
}

void CScore::StartPlayback() { m_playback->StartPlayback(); }

void CScore::StopPlayback() { m_playback->StopPlayback(); }

void CScore::PlaybackPositionTaken() { m_playback->PositionTaken(); }

void CScore::PlaybackTimerProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    reinterpret_cast<CScore*>(user)->m_playback->OnTimer();
}

void CScore::PlaybackTick(int tick) { m_playback->PlaybackTick(tick); }

void CScore::RewindPlayback(int mode) { m_playback->RewindPlayback(mode); }

void CScore::SendShortMessage(uint8_t status, uint8_t data1, uint8_t data2) { SendMidiBytes(status, data1, data2); }

void CScore::AllNotesOff() { m_playback->AllNotesOff(); }

void CScore::SendChannelReset(BOOL resetControllers) { m_playback->SendChannelReset(resetControllers); }

int CScore::SendProgramChangesUpTo(int track, int tick) { return m_playback->SendProgramChangesUpTo(track, tick); }

void CScore::SetNotifyTarget(CWnd* window, UINT message, UINT wParam)
{
    m_playback->SetNotifyTarget(window, message, wParam);
}
