// CConverterApp::InitInstance: the start-up steps and the main dialog's run.
#include "converter/converter_app.h"

#include "converter/clip_info_sweep.h"
#include "converter/converter_dlg.h"
#include "converter/startup_checks.h"
#include "services/private_temp.h"
#include "skinui/skin_dialog.h"

BOOL CConverterApp::InitInstance()
{
    if (!AfxSocketInit())
        return FALSE;
    AfxEnableControlContainer();
    ReadSuiteSwitch(LogProgramStart());
    // The skinned boxes, the about box's version line among them, name the program by this title.
    g_strProductTitle = g_productTitle;
    if (g_bStandAlone && IsConverterRunning())
        return FALSE;
    LogSystemReport();
    if (!AfxOleInit())
        return FALSE;
    // Leftovers of earlier runs go now, not when a file is first added: the preview waves of a run that was
    // killed, and the clip-info files of media that are gone.
    GetPrivateTempFolder();
    GetScratchFolder();
    RemoveStaleClipInfoFiles();
    CConverterDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    LeaveClipInfoFolder();
    return TRUE;
}
