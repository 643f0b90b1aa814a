// ProgramValues: the values and behaviours in which the shared libraries differ between the two programs.
#pragma once

#include "kernel/windef.h"

// Each program defines its record beside itself and installs it once at start (see ProgramServices). Until then
// the shared libraries use the defaults below, which are the composer's: the tests and tools rely on them.
struct ProgramValues {
    // The log file in the documents folder.
    const char* pszLogFileName = "TonwickComposer.txt";
    // A skin's folder from the program folder and the skin number.
    const char* pszSkinFolderFormat = "%sskin-com\\skin-%d\\";
    // An unset program folder is taken from the executable's path when first asked for.
    bool bAppFolderFromExecutable = false;
    // The system report ends with the DirectX line.
    bool bReportDirectX = false;
    // The skin's transparent colour is a range: "transcolor2" is its high end.
    bool bSkinTransparentRange = false;
    // The audio stream description read from ffmpeg is kept in lower case.
    bool bLowerCaseAudioInfo = false;
    // The skinned track's dialog template, its thumb cursor and the range bar's marker cursor.
    UINT nTrackTemplateId = 196;
    UINT nThumbCursorId = 153;
    UINT nRangeCursorId = 132;
    // The skinned button's font size when the skin gives none.
    int nButtonFontSize = 14;
    // A drag of the range bar's position marker is notified with 1, every other change with 0.
    bool bRangeBarMarksPositionDrags = true;
    // The range bar's strip is drawn as the skin gives it, not stretched to the bar's width.
    bool bRangeStripUnstretched = false;
    // The light edge of a bordered skinned label.
    COLORREF crLabelBorderLight = RGB(192, 192, 192);
    // The about box's dialog template.
    UINT nAboutTemplateId = 100;
    // The compact caption: its own skin element, fixed-size buttons with their own commands, placed by each
    // dialog after its own set-up; the caption height is not recorded.
    bool bCompactCaption = false;
};

// Installed once by each program at start; tests and tools install the record they need.
void InstallProgramValues(const ProgramValues& values);
const ProgramValues& GetProgramValues();
