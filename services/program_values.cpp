// The process's program values.
#include "services/program_values.h"

// Constant-initialised, so that values read while other statics are constructed are already the defaults.
static constinit ProgramValues g_programValues;

void InstallProgramValues(const ProgramValues& values) { g_programValues = values; }

const ProgramValues& GetProgramValues() { return g_programValues; }
