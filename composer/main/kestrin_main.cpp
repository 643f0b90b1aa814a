// The kestrin program: its services record and the application object.
#include "audio/window_layer/audio_window_layer.h"
#include "composer/composer_app.h"
#include "composer/composer_services.h"
#include "composer/composer_values.h"
#include "scoreview/window_playback_posts.h"

// theApp is a static object, so it exists before main runs; every field of the services record is
// set and installed before AfxWinMain starts the application.
static CComposerApp theApp;

int main(int argc, char** argv)
{
    ComposerServices services;
    services.values = ComposerProgramValues();
    services.mediaPost = &PostMessage;
    services.audioWindow = AudioWindowLayerHooks();
    services.playbackPost = WindowPlaybackPosts();
    services.scoreViewDialogs = ComposerScoreViewDialogs();
    InstallComposerServices(services);
    return AfxWinMain(argc, argv);
}
