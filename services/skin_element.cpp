// Skin-element lookup in the current skin's skin.ini.
#include "services/skin_element.h"

#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/ini_file.h"
#include "services/language_text.h"
#include "services/program_values.h"

// Loads one button's settings from the current skin. While a main dialog exists, the skin number
// comes from common.ini (0 or missing means skin 1) and is recorded in the dialog's look together
// with the transparent colour. Otherwise skin 1 is used and g_crSkinTransparent becomes 0.
// ColourOf turns a red,green,blue entry read as left,top,width into a colour: for 10,20,30,
// Width() gives 30, so the result is RGB(10, 20, 30). The title, tip and font name are translated.
// A font name containing a dot is taken as a file and replaced by the skin folder plus the
// untranslated name.
static COLORREF ColourOf(const CRect& numbers) { return RGB(numbers.left, numbers.top, numbers.Width()); }

CString GetSkinFolder(int skin)
{
    CString folder;
    folder.Format(GetProgramValues().pszSkinFolderFormat, GetAppFolder().GetString(), skin);
    return folder;
}

void LoadSkinElement(int element, CSkinElement* out)
{
    const bool mainDialog = GetMainDialog() != nullptr;
    MainDialogLook& look = GetMainDialogLook();
    int skin = 1;
    if (mainDialog) {
        CIniFile common(GetAppFolder() + "common.ini");
        common.SetSection("common");
        skin = common.GetInt("skin", 0);
        if (skin == 0)
            skin = 1;
        look.nSkin = skin;
    }

    CString folder = GetSkinFolder(skin);
    CIniFile ini(folder + "skin.ini");
    const RECT zero = {0, 0, 0, 0};

    ini.SetSection("common");
    CRect trans = ini.GetRect("transcolor", zero);
    if (mainDialog) {
        look.crTransparent = ColourOf(trans);
        if (GetProgramValues().bSkinTransparentRange)
            look.crTransparentHigh = ColourOf(ini.GetRect("transcolor2", zero));
        g_crSkinTransparent = look.crTransparent;
    } else {
        g_crSkinTransparent = 0;
    }

    CString section;
    section.Format("textbtn%02d", element);
    ini.SetSection(section);
    out->position = ini.GetRect("position", zero);
    out->bgimage = folder + ini.GetString("bgimage", "NULL");
    out->title = TranslateText(ini.GetString("title", "NULL"));
    out->tip = TranslateText(ini.GetString("tip", "NULL"));
    out->fntname = TranslateText(ini.GetString("fntname", "NULL"));
    out->fntsize = ini.GetInt("fntsize", 0);
    out->fntcolorNumbers = ini.GetRect("fntcolor", zero);
    out->fntcolor = ColourOf(out->fntcolorNumbers);
    if (out->fntname.Find('.') >= 0)
        out->fntname = folder + ini.GetString("fntname", "NULL");
}
