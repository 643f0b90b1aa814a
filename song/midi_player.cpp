// CMidiPlayback's own lifetime: the sounding-note copies it frees and the settings a song reset restores.
#include "song/list_ops.h"
#include "song/midi_player.h"

namespace {

void FreeNotes(NoteEvent*& head)
{
    UnlinkAll(
        head, [](const NoteEvent*) { return true; }, DeleteNode<NoteEvent>);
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
