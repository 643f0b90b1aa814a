// The flags of the two programs' values, by name.
#include "program_flags.h"

#include <map>

#include "composer/composer_values.h"
#include "converter/converter_values.h"

namespace program_data {

std::string FlagProgram(const std::string& flag)
{
    // Pointers to members let one table read the same flag from both programs' values.
    static const std::map<std::string, bool ProgramValues::*> flags = {
        {"bAppFolderFromExecutable", &ProgramValues::bAppFolderFromExecutable},
        {"bReportDirectX", &ProgramValues::bReportDirectX},
        {"bSkinTransparentRange", &ProgramValues::bSkinTransparentRange},
        {"bLowerCaseAudioInfo", &ProgramValues::bLowerCaseAudioInfo},
        {"bRangeBarMarksPositionDrags", &ProgramValues::bRangeBarMarksPositionDrags},
        {"bRangeStripUnstretched", &ProgramValues::bRangeStripUnstretched},
        {"bCompactCaption", &ProgramValues::bCompactCaption},
    };
    const auto found = flags.find(flag);
    // An unknown name answers empty, the same as a flag both programs agree on.
    if (found == flags.end())
        return "";
    const bool composer = ComposerProgramValues().*found->second;
    const bool converter = ConverterProgramValues().*found->second;
    // Composer false with converter true gives "converter", the reverse gives "composer", equal
    // values give "".
    return composer == converter ? "" : converter ? "converter" : "composer";
}

}  // namespace program_data
