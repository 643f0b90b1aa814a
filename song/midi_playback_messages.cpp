// MIDI messages of playback: short messages, channel resets, program changes, all notes off.
#include "song/midi_player.h"

void CMidiPlayback::SendChannelReset(BOOL resetControllers)
{
    for (uint8_t channel = 0; channel < 16; ++channel) {
        m_song.SendShortMessage(0xB0 | channel, 123, 0);
        if (resetControllers)
            m_song.SendShortMessage(0xB0 | channel, 121, 0);
    }
}

int CMidiPlayback::SendProgramChangesUpTo(int track, int tick)
{
    ScoreLock lock(&m_song);
    int program = 0;
    if (track < 0 || track >= kMaxTracks || m_song.tracks[track] == nullptr)
        return 0;
    for (ControlEvent* event = m_song.tracks[track]->controls; event != nullptr; event = event->next) {
        if ((event->status & 0xF0) != 0xC0)
            continue;
        if (event->tick > tick)
            break;
        m_song.SendShortMessage(0xC0 | event->channel, event->data1, 0);
        program = event->data1;
    }
    return program;
}

void CMidiPlayback::AllNotesOff()
{
    ScoreLock lock(&m_song);
    // Every slot, not only the song tracks: a track count lowered while notes sounded leaves none behind.
    for (int i = 0; i < kMaxTracks; ++i) {
        NoteEvent* node = m_soundingNotes[i];
        m_soundingNotes[i] = nullptr;
        while (node != nullptr) {
            NoteEvent* next = node->next;
            m_song.SendShortMessage(0x80 | node->channel, node->pitch, node->velocity);
            delete node;
            node = next;
        }
    }
    SendChannelReset(1);
}
