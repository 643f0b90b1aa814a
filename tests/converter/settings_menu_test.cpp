// The settings menu: one item per installed skin and language, the current ones checked, labels in the language.
#include <gtest/gtest.h>

#include "converter/converter_values.h"
#include "converter/settings_menu.h"
#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/settings_ini.h"
#include "tests/support/temp_folder.h"

namespace {

// The settings declare three skins and three languages, but only skins 1 and 3 and languages 1 and
// 2 have files on disk.
class SettingsMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallProgramValues(ConverterProgramValues());
        SetAppFolder(program.Win("tonwick").c_str());
        // The stringtip section names the language keys for the menu's labels, which each language
        // file translates.
        program.Write("common.ini",
                      "[common]\ncurlang=1\nlanguage=3\nskin=3\ntotalskin=3\n"
                      "[stringtip]\noption=x012\nskin=x013\nlang=x014\n");
        program.Write("skin/skin-1/skin.ini", "[common]\nname=Blue\n");
        program.Write("skin/skin-3/skin.ini", "[common]\nname=Green\n");
        program.Write("lang/lang001.ini",
                      "[common]\nname=English\n[lanstring]\nx012=Options\nx013=Skin\nx014=Language\n");
        program.Write("lang/lang002.ini",
                      "[common]\nname=Deutsch\n[lanstring]\nx012=Optionen\nx013=Aussehen\nx014=Sprache\n");
        OpenMainDialog(reinterpret_cast<CWnd*>(&dialogStandIn), MainDialogLook());
    }
    void TearDown() override
    {
        CloseMainDialog(reinterpret_cast<CWnd*>(&dialogStandIn));
        // Restores the default values so that later tests do not see the converter's values.
        InstallProgramValues(ProgramValues());
    }

    // "text=id" of every item of a menu, checked ones marked with '*', sub-menus in brackets.
    static std::string Describe(CMenu& menu)
    {
        std::string out;
        // Items are joined by single spaces; a sub-menu is described recursively in brackets and
        // has no id of its own, hence the continue.
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(i, text, MF_BYPOSITION);
            out += std::string(i ? " " : "") + text.GetString();
            if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i))) {
                out += "[" + Describe(*sub) + "]";
                continue;
            }
            const UINT id = menu.GetMenuItemID(static_cast<int>(i));
            out += "=" + std::to_string(id);
            // The checked state is read by command id, not by position.
            if (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED)
                out += "*";
        }
        return out;
    }

    TempFolder program;
    int dialogStandIn = 0;
};

TEST_F(SettingsMenu, ListsInstalledSkinsAndLanguagesByTheirNumbers)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // Skin 3 and language 1 are current: ids are 11000 plus the skin number minus one, so Green is
    // 11002, and languages start at 11200.
    BuildSettingsMenu(menu, 3, 1);
    // Skin 2 and language 3 have no files: no items, and the others keep their numbers.
    EXPECT_EQ(Describe(menu), "Options=11101 Skin[Blue=11000 Green=11002*] Language[English=11200* Deutsch=11201]");
}

TEST_F(SettingsMenu, FollowsTheCurrentLanguage)
{
    CSettingsIni().WriteInt("common", "curlang", 2);
    CMenu menu;
    menu.CreatePopupMenu();
    // With curlang set to 2, the labels come from lang002.ini, and language 2 is checked.
    BuildSettingsMenu(menu, 1, 2);
    EXPECT_EQ(Describe(menu), "Optionen=11101 Aussehen[Blue=11000* Green=11002] Sprache[English=11200 Deutsch=11201*]");
}

}  // namespace
