// Process-wide values of the main dialog that the shared services read and write.
#pragma once

#include "kernel/cstring.h"
#include "kernel/windef.h"

class CWnd;

// The main dialog's look as the language and skin lookups keep it: the language and skin numbers and the
// transparent colour (range) they last read, or the dialog last chose. The composer's dialog uses one transparent
// colour; the converter's a low and a high end.
struct MainDialogLook {
    int nLanguage = 0;
    int nSkin = 1;
    COLORREF crTransparent = RGB(192, 192, 192);
    COLORREF crTransparentHigh = 0;
};

// Called by the main dialog's constructor with its starting look; from then on texts are translated, skins follow
// the settings and the lookups record what they read in the look. The dialog is kept only to be told apart.
void OpenMainDialog(CWnd* dialog, const MainDialogLook& look);
// Called by the main dialog's destructor; a later main dialog (the tests make several) stays open.
void CloseMainDialog(CWnd* dialog);
// The main dialog, or null before its constructor ran.
CWnd* GetMainDialog();
// The main dialog's look; the dialog changes it when the user picks a language or a skin.
MainDialogLook& GetMainDialogLook();

// The skin's transparent colour as the erase handlers use it; RGB(192, 192, 192) at start.
extern COLORREF g_crSkinTransparent;

// Save As kinds: 0 none, 1 mid, 2 mmf, 3 sms, 4 jpg, 5 m4r, 6 mp3, 7 amr, 8 awb.
extern int g_nLastSaveAsKind;
// The path chosen by Save As for the audio kinds 5 to 8; the export writes the audio file there.
extern CString g_strExportTarget;
