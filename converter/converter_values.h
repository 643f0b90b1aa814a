// The converter's values for the shared libraries.
#pragma once

#include "services/program_values.h"

const ProgramValues& ConverterProgramValues();
