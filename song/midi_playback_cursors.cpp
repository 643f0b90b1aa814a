// Playback cursors that survive edits: each tick finds its cursors again from the list heads.
#include "song/midi_player.h"

namespace {

int TickOf(const NoteEvent* note) { return note->start; }
int TickOf(const ControlEvent* control) { return control->tick; }
int TickOf(const TempoChange* tempo) { return tempo->tick; }

// The cursor itself when it is still in the list before the first node due, else that node.
template <typename Node>
Node* Revise(Node* head, Node* cursor, int firstDue)
{
    for (Node* node = head; node != nullptr; node = node->next) {
        if (node == cursor || TickOf(node) >= firstDue)
            return node;
    }
    return nullptr;
}

}  // namespace

void CMidiPlayback::NoteRewind(int position, int previousPosition)
{
    m_due = {position, position + 1, previousPosition + 1};
}

void CMidiPlayback::ReviseCursors(int tick)
{
    const DueTicks due = m_due;
    m_due = {tick + 1, tick + 1, tick + 1};
    m_tempoCursor = Revise(m_song.tempoList, m_tempoCursor, due.tempo);
    for (int i = 0; i < kMaxTracks; ++i) {
        CTrack* track = m_song.tracks[i];
        m_noteCursors[i] = track ? Revise(track->notes, m_noteCursors[i], due.note) : nullptr;
        m_controlCursors[i] = track ? Revise(track->controls, m_controlCursors[i], due.control) : nullptr;
    }
}

void CMidiPlayback::ForgetCursors()
{
    for (int i = 0; i < kMaxTracks; ++i) {
        m_noteCursors[i] = nullptr;
        m_controlCursors[i] = nullptr;
    }
    m_tempoCursor = nullptr;
}
