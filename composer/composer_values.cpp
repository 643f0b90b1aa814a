// The composer's values for the shared libraries: its log, its skins and the skinned controls' full caption.
#include "composer/composer_values.h"

#include "skinui/about_dialog.h"

const ProgramValues& ComposerProgramValues()
{
    static const ProgramValues values = {
        .pszLogFileName = "TonwickComposer.txt",
        .pszSkinFolderFormat = "%sskin-com\\skin-%d\\",
        .bAppFolderFromExecutable = false,
        .bReportDirectX = false,
        .bSkinTransparentRange = false,
        .bLowerCaseAudioInfo = false,
        .nTrackTemplateId = 196,
        .nThumbCursorId = 153,
        .nRangeCursorId = 132,
        .nButtonFontSize = 14,
        .bRangeBarMarksPositionDrags = true,
        .bRangeStripUnstretched = false,
        .crLabelBorderLight = RGB(192, 192, 192),
        .nAboutTemplateId = CAboutDialog::IDD,
        .bCompactCaption = false,
    };
    return values;
}
