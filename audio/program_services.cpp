// Installing a program's services record.
#include "audio/program_services.h"

void InstallProgramServices(const ProgramServices& services)
{
    InstallProgramValues(services.values);
    SetMediaPostFunction(services.mediaPost);
    SetAudioWindowHooks(services.audioWindow);
}
