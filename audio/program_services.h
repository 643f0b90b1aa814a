// ProgramServices: what each program hands the shared libraries at start, filled in its main and installed in one
// call.
#pragma once

#include "audio/audio_window.h"
#include "media/media_window_post.h"
#include "services/program_values.h"

// The members both programs give; the composer adds its score view's in ComposerServices. The window
// layer's own hooks (device contexts, waits, prompts) are installed by the window layer's start-up.
struct ProgramServices {
    ProgramValues values;
    MediaPostFunction mediaPost = nullptr;
    AudioWindowHooks audioWindow;
};

// Installs every member; tests and tools install only the members they need, through their own setters.
void InstallProgramServices(const ProgramServices& services);
