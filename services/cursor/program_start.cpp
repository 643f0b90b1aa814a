// The start-up and exit steps both programs share.
#include "services/cursor/program_start.h"

#include "kernel/program_paths.h"
#include "services/app_folder.h"
#include "services/ini_file.h"
#include "services/log_writer.h"
#include "services/system_info.h"
#include "ui/shellapi.h"
#include "ui/ui.h"

// Start-up and exit steps shared by both programs. LogProgramStart sets the program folder that
// RestartSuiteLauncher builds its paths from. It also returns the first command-line argument,
// which ReadSuiteSwitch checks.
int g_bStandAlone = 1;

CString LogProgramStart()
{
    WriteLog("Program start!");
    char executable[MAX_PATH] = {};
    GetModuleFileName(nullptr, executable, MAX_PATH);
    // The folder part is stored with a trailing backslash, so later paths can append file names
    // directly.
    SetAppFolder(executable);
    WriteLog(GetAppFolder());
    const CString argument = __argc > 1 ? CString(__argv[1]) : CString();
    WriteLog(argument);
    return argument;
}

void ReadSuiteSwitch(const CString& firstArgument)
{
    CString lower = firstArgument;
    lower.MakeLower();
    // The comparison ignores case because the copy was lowered first.
    if (lower == "-tonwicksuite")
        g_bStandAlone = 0;
}

bool IsProgramRunning(const char* title)
{
    const HWND window = FindWindow(nullptr, title);
    return window && IsWindow(window);
}

void LogSystemReport()
{
    char report[2048] = {};
    CSystemInfo().GetReport(report);
    WriteLog(report);
}

void RestartSuiteLauncher()
{
    CIniFile ini(GetAppFolder() + "common.ini");
    ini.SetSection("TonwickSuite");
    ShellExecute(nullptr, "open", GetAppFolder() + "TonwickSuite.exe", nullptr, nullptr, SW_SHOWNORMAL);
    // The flag is written after the launch is requested, whatever the launch's result.
    ini.WriteInt("SuiteLaunched", 0);
}
