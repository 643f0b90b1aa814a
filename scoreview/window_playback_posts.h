// The composer's choice of where playback positions go: the window layer's message queue.
#pragma once

#include "song/midi_playback.h"

// The window layer's thread-safe CWnd::PostMessage as the playback engine's post function.
PlaybackPostFunction WindowPlaybackPosts();
