// Process-wide values of the main dialog.
#include "services/composer_globals.h"

// Process-wide main-dialog state: the open dialog, null until OpenMainDialog runs, and the look
// that the lookups update through the reference GetMainDialogLook returns.
static CWnd* g_pMainDialog = nullptr;
static MainDialogLook g_mainDialogLook;

COLORREF g_crSkinTransparent = RGB(192, 192, 192);
int g_nLastSaveAsKind = 0;
CString g_strExportTarget;

void OpenMainDialog(CWnd* dialog, const MainDialogLook& look)
{
    g_pMainDialog = dialog;
    g_mainDialogLook = look;
}

void CloseMainDialog(CWnd* dialog)
{
    // If an older dialog closes after a newer one opened, the newer one stays registered.
    if (g_pMainDialog == dialog)
        g_pMainDialog = nullptr;
}

CWnd* GetMainDialog() { return g_pMainDialog; }

MainDialogLook& GetMainDialogLook() { return g_mainDialogLook; }
