// The composer's values for the shared libraries.
#pragma once

#include "services/program_values.h"

const ProgramValues& ComposerProgramValues();
