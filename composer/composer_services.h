// ComposerServices: the composer's services record, the shared members with the score view's.
#pragma once

#include "audio/program_services.h"
#include "scoreview/score_view_dialogs.h"
#include "song/midi_playback.h"

// The score view's members live here, not in ProgramServices: the converter's level cannot name them.
struct ComposerServices : ProgramServices {
    PlaybackPostFunction playbackPost = nullptr;
    ScoreViewDialogFactory scoreViewDialogs;
};

void InstallComposerServices(const ComposerServices& services);
