// The process's program values.
#include "services/program_values.h"

namespace {

ProgramValues& Installed()
{
    static ProgramValues values;
    return values;
}

}  // namespace

void InstallProgramValues(const ProgramValues& values) { Installed() = values; }

const ProgramValues& GetProgramValues() { return Installed(); }
