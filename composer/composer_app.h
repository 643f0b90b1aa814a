// CComposerApp: the composer's application object: the start-up steps, the main dialog's run and the exit steps.
#pragma once

#include "scoreview/score_view_dialogs.h"
#include "services/cursor/program_start.h"
#include "ui/ui.h"

// The main window's title, the tray tip and the key of the single-instance check.
constexpr const char* kProductTitle = "Tonwick Composer";

class CComposerApp : public CWinApp {
public:
    BOOL InitInstance() override;
};

// The song a stand-alone start names as its first argument, as a full Windows-style path; empty for none.
CString StartupSongPath(const CString& firstArgument);
// True when a top-level window titled with the product title exists.
bool IsAlreadyRunning();
// Picks the legacy numbered-text file whose first line names the language of kestrin.ini [main] "language"
// (else the first file of lan\), and makes its name the legacy language name.
void LookupLegacyLanguageFile();
// The score view's makers of the composer's track editor, text entry, choice and text input dialogs.
ScoreViewDialogFactory ComposerScoreViewDialogs();
