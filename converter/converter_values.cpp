// The converter's values for the shared libraries: its log, its skins with a transparent range, ffmpeg's audio
// description in lower case and the skinned controls' compact caption.
#include "converter/converter_values.h"

#include "skinui/about_dialog.h"

const ProgramValues& ConverterProgramValues()
{
    static const ProgramValues values = {
        .pszLogFileName = "Tonwick.txt",
        .pszSkinFolderFormat = "%sskin\\skin-%d\\",
        .bAppFolderFromExecutable = true,
        .bReportDirectX = true,
        .bSkinTransparentRange = true,
        .bLowerCaseAudioInfo = true,
        .nTrackTemplateId = 500,
        .nThumbCursorId = 254,
        .nRangeCursorId = 256,
        .nButtonFontSize = 16,
        .bRangeBarMarksPositionDrags = false,
        .bRangeStripUnstretched = true,
        .crLabelBorderLight = RGB(255, 255, 255),
        .nAboutTemplateId = CAboutDialog::IDD_CONVERTER,
        .bCompactCaption = true,
    };
    return values;
}
