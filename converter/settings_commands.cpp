// CConverterDlg: the settings button's menu and the handlers of its skin and language choices.
#include "converter/converter_dlg.h"
#include "converter/file_list_rows.h"
#include "converter/settings_menu.h"
#include "services/log_writer.h"
#include "services/settings_ini.h"

// The number stored in common.ini [common], 1 when unset.
static int CurrentNumber(const char* key)
{
    // An unset, zero or negative value reads as 1, the first skin or language.
    const int n = CSettingsIni().GetInt("common", key);
    return n > 0 ? n : 1;
}

void CConverterDlg::ShowSettingsMenu()
{
    // Reread from the settings file so the menu checks the stored choices.
    m_skin = CurrentNumber("skin");
    m_language = CurrentNumber("curlang");
    CMenu menu;
    menu.CreatePopupMenu();
    BuildSettingsMenu(menu, m_skin, m_language);
    // Element 38 is the settings button; the menu opens at its top-left corner, turned into screen
    // coordinates by adding the window's origin.
    LoadSkinElement(38, &m_skinElement);
    CRect window;
    GetWindowRect(&window);
    menu.TrackPopupMenu(TPM_LEFTALIGN, window.left + m_skinElement.position.left,
                        window.top + m_skinElement.position.top, this);
    WriteLog("Click Setting");
}

void CConverterDlg::OnSelectSkin(UINT id)
{
    // The first id is skin 1: id 11002 gives 11002 - 10999 = 3.
    const int skin = static_cast<int>(id) - (ID_SKIN_FIRST - 1);
    // Choosing the current skin again does nothing, sparing a full relayout.
    if (skin == CurrentNumber("skin"))
        return;
    CSettingsIni().WriteInt("common", "skin", skin);
    m_skin = skin;
    ApplySkinLayout();
    WriteLog("Select skin - ", skin);
}

void CConverterDlg::OnSelectLanguage(UINT id)
{
    const int language = static_cast<int>(id) - (ID_LANGUAGE_FIRST - 1);
    if (language == CurrentNumber("curlang"))
        return;
    // The state words are taken in the old language before the switch, so the rows' texts can be
    // matched and replaced with the new language's words.
    const RowStateWords before = CurrentRowStateWords();
    // Written before ApplySkinLayout, which reads the language's texts.
    CSettingsIni().WriteInt("common", "curlang", language);
    m_language = language;
    ApplySkinLayout();
    RelabelRowStates(m_fileList, before, CurrentRowStateWords());
    WriteLog("Select Language - ", language);
}
