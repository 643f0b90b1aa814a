// Skins and languages: the skin in use shapes the window; choices from the settings menu write their settings once
// and relabel the texts at once.
#include <cstdlib>
#include <string>

#include "dialog_fixture.h"
#include "converter/file_list_rows.h"
#include "converter/settings_menu.h"

namespace {

CString ColumnTitle(CListCtrl& list, int column)
{
    char text[100] = {};
    LVCOLUMN info = {};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = sizeof(text);
    list.GetColumn(column, &info);
    return text;
}

TEST_F(ConverterDialog, ALanguageChoiceRelabelsTheWindowAtOnce)
{
    CSettingsIni().WriteInt("common", "curlang", 1);
    const CString english = ColumnTitle(dialog->m_fileList, 0);
    dialog->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + 1);
    EXPECT_EQ(CSettingsIni().GetInt("common", "curlang"), 2);
    EXPECT_EQ(dialog->m_language, 2);
    EXPECT_NE(ColumnTitle(dialog->m_fileList, 0), english);
    EXPECT_EQ(ColumnTitle(dialog->m_fileList, 0), GetLanguageText("filename"));
    EXPECT_NE(Log().find("Select Language -  2"), std::string::npos);
}

// The language chosen from the settings menu with the keys, as a user does: the rows' states follow it.
TEST_F(ConverterDialog, ALanguageChosenFromTheMenuRelabelsTheRowsStates)
{
    CSettingsIni().WriteInt("common", "curlang", 1);
    const CString pending = GetLanguageText("Pending"), done = GetLanguageText("Done"),
                  failed = GetLanguageText("error");
    const CString states[] = {pending, done + " - a (1).mp3", failed + " - Cancelled.", "other"};
    for (int row = 0; row < 4; ++row)
        InsertMediaRow(dialog->m_fileList, row, program.Win("media/" + std::to_string(row) + ".wav").c_str(),
                       states[row]);
    dialog->ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsWindowVisible(); }));
    CRect window;
    dialog->GetWindowRect(&window);
    // The settings button, then the menu's third entry (the languages) and the second language in it.
    const std::string command = "xdotool mousemove --sync " + std::to_string(window.left + 234) + " " +
                                std::to_string(window.top + 54) +
                                " click 1 sleep 1 key --delay 150 Down Down Down Right Down Return &";
    ASSERT_EQ(0, std::system(command.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return dialog->m_language == 2; }, 15000)) << "no language was chosen";
    PumpFor(100);
    EXPECT_NE(GetLanguageText("Pending"), pending);
    const CString relabelled[] = {GetLanguageText("Pending"), GetLanguageText("Done") + " - a (1).mp3",
                                  GetLanguageText("error") + " - Cancelled.", "other"};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(dialog->m_fileList.GetItemText(row, 1), relabelled[row]) << "row " << row;
}

// The window is cut with the transparent range of the skin in use (skin 1: "transcolor" and "transcolor2").
TEST_F(ConverterDialog, TheSkinsTransparentRangeShapesTheWindow)
{
    EXPECT_EQ(dialog->m_transLow, RGB(250, 0, 250));
    EXPECT_EQ(dialog->m_transHigh, RGB(255, 10, 255));
}

TEST_F(ConverterDialog, ChoosingTheSkinInUseWritesNothing)
{
    CSettingsIni().WriteInt("common", "skin", 1);
    dialog->SendMessage(WM_COMMAND, ID_SKIN_FIRST);
    EXPECT_EQ(Log().find("Select skin - "), std::string::npos);
    dialog->SendMessage(WM_COMMAND, ID_SKIN_FIRST + 1);
    EXPECT_EQ(CSettingsIni().GetInt("common", "skin"), 2);
    EXPECT_NE(Log().find("Select skin -  2"), std::string::npos);
}

// The export-folder label keeps showing the folder through a language and a skin change.
TEST_F(ConverterDialog, TheExportFolderStaysShownAfterALanguageOrSkinChange)
{
    const CString shown = program.Linux("export/").c_str();
    ASSERT_EQ(dialog->m_labels[LBL_EXPORT_FOLDER].GetText(), shown);
    CSettingsIni().WriteInt("common", "curlang", 1);
    CSettingsIni().WriteInt("common", "skin", 1);
    dialog->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + 1);
    EXPECT_EQ(dialog->m_labels[LBL_EXPORT_FOLDER].GetText(), shown);
    dialog->SendMessage(WM_COMMAND, ID_SKIN_FIRST + 1);
    EXPECT_EQ(dialog->m_labels[LBL_EXPORT_FOLDER].GetText(), shown);
}

// Format texts of a language file are filled in only when their directives are the ones expected; others are
// shown as they stand.
TEST_F(ConverterDialog, LanguageTextsWithOtherDirectivesAreShownAsTheyStand)
{
    std::string lang = program.Read("lang/lang002.ini");
    for (const char* line : {"x118=", "x182=", "x183="}) {
        size_t at = lang.find(std::string("\n") + line);
        ASSERT_NE(at, std::string::npos) << line;
        lang.erase(at + 1, lang.find('\n', at + 1) - at - 1);
    }
    lang += "\nx118=Fade %s%s%s%n\nx182=%s of %s: %n\nx183=File: %d %s %s\n";
    program.Write("lang/lang002.ini", lang);
    CSettingsIni().WriteInt("common", "curlang", 1);
    dialog->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + 1);
    EXPECT_EQ(dialog->m_labels[LBL_FADE].GetText(), "Fade %s%s%s%n");

    dialog->m_converting = 1;
    dialog->m_rowCount = 2;
    dialog->m_currentRowFile = "C:\\media\\song.mp3";
    dialog->ShowProgress(40);
    dialog->m_converting = 0;
    EXPECT_EQ(dialog->m_progressLabel.GetText(), "%s of %s: %n");
    EXPECT_EQ(dialog->m_progressFileLabel.GetText(), "File: %d %s %s");
}

}  // namespace
