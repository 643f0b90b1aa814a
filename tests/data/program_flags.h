// The program whose values set a flag of ProgramValues, by the flag's name as the sources spell it.
#pragma once

#include <string>

namespace program_data {

// "converter" when only the converter's values set the flag, "composer" when only the composer's do, else empty.
std::string FlagProgram(const std::string& flag);

}  // namespace program_data
