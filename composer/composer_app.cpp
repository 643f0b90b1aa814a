// CComposerApp::InitInstance: start log, program folder, suite switch, single-instance check, the main dialog.
#include "composer/composer_app.h"

#include "composer/composer_dlg.h"
#include "services/log_writer.h"
#include "services/private_temp.h"
#include "skinui/skin_dialog.h"

BOOL CComposerApp::InitInstance()
{
    const CString argument = LogProgramStart();
    ReadSuiteSwitch(argument);
    g_strProductTitle = kProductTitle;
    g_strHelpPage = "help-com//help.htm";
    if (g_bStandAlone && IsAlreadyRunning())
        return FALSE;
    LogSystemReport();
    // Leftovers of earlier runs go now: the scratch files and the unfinished exports of a run that was killed.
    GetPrivateTempFolder();
    GetScratchFolder();
    {
        CComposerDlg dialog;
        dialog.m_strStartupSong = StartupSongPath(argument);
        m_pMainWnd = &dialog;
        dialog.DoModal();
        if (!g_bStandAlone)
            RestartSuiteLauncher();
        WriteLog("Program end!");
        m_pMainWnd = nullptr;
    }
    RemovePrivateTempFolder();
    return FALSE;
}
