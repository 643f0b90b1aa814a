// The tonwick program: its resources, its services record and the application object.
#include "audio/program_services.h"
#include "audio/window_layer/audio_window_layer.h"
#include "converter/converter_app.h"
#include "converter/converter_values.h"
#include "kernel/resources.h"

const EmbeddedResource* TonwickResources(size_t* count);

static CConverterApp theApp;

int main(int argc, char** argv)
{
    size_t count = 0;
    const EmbeddedResource* table = TonwickResources(&count);
    // The resource table is registered before anything else so that every later step can find its
    // resources.
    RegisterResourceTable(table, count);
    ProgramServices services;
    services.values = ConverterProgramValues();
    services.mediaPost = &PostMessage;
    services.audioWindow = AudioWindowLayerHooks();
    // Installed before AfxWinMain, so the application object's start-up code already finds these
    // services.
    InstallProgramServices(services);
    return AfxWinMain(argc, argv);
}
