// Where the playback engine's position posts go.
#include <atomic>

#include "song/midi_playback.h"
#include "song/midi_player.h"

namespace {

std::atomic<PlaybackPostFunction> g_post{nullptr};

}  // namespace

void SetPlaybackPostFunction(PlaybackPostFunction post) { g_post.store(post); }

void CMidiPlayback::SetNotifyTarget(CWnd* window, UINT message, UINT wParam)
{
    m_notifyWindow = window;
    m_notifyMessage = message;
    m_notifyWParam = wParam;
}

// A window slower than the song would otherwise fall ever further behind, and a Stop the user gives would wait
// behind every position not yet shown. Stop and rewind reports always go.
void CMidiPlayback::PostPlayPosition(LPARAM beats)
{
    if (!m_positionPosted.exchange(true))
        PostPosition(beats);
}

void CMidiPlayback::PostPosition(LPARAM lParam) const
{
    PlaybackPostFunction post = g_post.load();
    if (post != nullptr && m_notifyWindow != nullptr)
        post(m_notifyWindow, m_notifyMessage, m_notifyWParam, lParam);
}
