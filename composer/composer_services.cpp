// Installing the composer's services record.
#include "composer/composer_services.h"

// Hands the base part to the program services, then installs the playback-post function and the
// score-view dialog factory.
void InstallComposerServices(const ComposerServices& services)
{
    InstallProgramServices(services);
    SetPlaybackPostFunction(services.playbackPost);
    SetScoreViewDialogFactory(services.scoreViewDialogs);
}
