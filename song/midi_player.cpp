// CMidiPlayback's own lifetime: the sounding-note copies it frees and the settings a song reset restores.
#include "song/midi_player.h"

namespace {

void FreeNotes(NoteEvent*& head)
{
    while (head) {
        NoteEvent* next = head->next;
        delete head;
        head = next;
    }
}

}  // namespace

CMidiPlayback::~CMidiPlayback()
{
    for (NoteEvent*& notes : m_soundingNotes)
        FreeNotes(notes);
}

void CMidiPlayback::Reset()
{
    for (NoteEvent*& notes : m_soundingNotes)
        FreeNotes(notes);
    m_timerResolution = 1;
    m_timerPeriod = 30;
}
