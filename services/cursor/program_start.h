// The start-up and exit steps both programs share: the start log, the suite switch, the single-instance check, the
// system report and the suite launcher's restart.
#pragma once

#include "kernel/cstring.h"

// 1 unless the first command-line argument is the suite switch (the suite launcher started the program).
extern int g_bStandAlone;

// Logs "Program start!", sets the program folder from the executable's path and logs it, then logs the first
// command-line argument (empty for none) and returns it.
CString LogProgramStart();
// Clears the stand-alone flag when the first command-line argument is the suite switch, in any case.
void ReadSuiteSwitch(const CString& firstArgument);
// True when a top-level window with this title exists.
bool IsProgramRunning(const char* title);
// Logs the system report.
void LogSystemReport();
// Starts the suite launcher from the program folder again and writes common.ini [TonwickSuite]
// "SuiteLaunched" = 0; the launch's result is not looked at.
void RestartSuiteLauncher();
