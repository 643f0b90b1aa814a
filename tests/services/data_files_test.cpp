// The shipped program-folder files: every text key and every skin text resolves in both languages.
#include <filesystem>
#include <fstream>
#include <vector>

#include "converter/converter_values.h"
#include "kernel/path_map.h"
#include "kernel/profile.h"
#include "kernel/program_paths.h"
#include "services/ini_file.h"
#include "services/language_text.h"
#include "services/skin_element.h"
#include "main_dialog_fixture.h"

namespace {

// Names listed by the profile functions: NUL-separated, ended by a second NUL.
std::vector<std::string> ProfileList(const char* section, const std::string& file)
{
    std::vector<char> buffer(65536);
    // A null key name asks for every key in the section, and a null section asks for every section
    // name; the returned length leaves out the closing NUL.
    DWORD length = GetPrivateProfileString(section, nullptr, "", buffer.data(), buffer.size(), file.c_str());
    std::vector<std::string> names;
    // Each step skips the name just read plus its NUL: for "a\0bc\0\0" the length is 5, so the
    // loop reads "a" at 0, then "bc" at 2, and stops at 5.
    for (DWORD i = 0; i < length; i += names.back().size() + 1)
        names.emplace_back(buffer.data() + i);
    return names;
}

// Each test gets its own copy of the shipped data files in the fixture's program folder, so
// language switches never write to the shipped files.
class DataFiles : public MainDialogFixture {
protected:
    void SetUp() override
    {
        MainDialogFixture::SetUp();
        // The build copies the data files beside the executables; a copy keeps them unchanged.
        std::string shipped = MapPath(GetProgramFolder());
        for (const char* name : {"common.ini", "lang", "skin", "skin-com"})
            std::filesystem::copy(shipped + "/" + name, program.Linux("") + name,
                                  std::filesystem::copy_options::recursive);
        RegisterDialog();
    }

    // Writes curlang into the copied common.ini, which the text lookups that follow read.
    void UseLanguage(int number)
    {
        CIniFile common((program.Win("common.ini")).c_str());
        common.SetSection("common");
        common.WriteInt("curlang", number);
    }
};

TEST_F(DataFiles, EveryTextKeyResolvesInEachLanguage)
{
    std::vector<std::string> keys = ProfileList("stringtip", program.Win("common.ini"));
    // The lower bound keeps a missing or empty section from passing with nothing checked.
    ASSERT_GT(keys.size(), 50u);
    for (int language : {1, 2}) {
        UseLanguage(language);
        // A key with no text in the chosen language comes back as the literal "NULL".
        for (const std::string& key : keys)
            EXPECT_STRNE(GetLanguageText(key.c_str()), "NULL") << key << " in language " << language;
    }
    UseLanguage(2);
    EXPECT_STREQ(GetLanguageText("ok"), "确定");
    UseLanguage(1);
    EXPECT_STREQ(GetLanguageText("ok"), "OK");
}

TEST_F(DataFiles, EverySkinTextResolvesInBothPrograms)
{
    // Runs once per program's values, so GetSkinFolder(1) is read under each program's settings.
    for (const ProgramValues& values : {ProgramValues(), ConverterProgramValues()}) {
        InstallProgramValues(values);
        std::string skinFile(GetSkinFolder(1) + "skin.ini");
        std::vector<std::string> sections = ProfileList(nullptr, skinFile);
        ASSERT_GT(sections.size(), 40u);
        for (int language : {1, 2}) {
            UseLanguage(language);
            for (const std::string& section : sections) {
                // Only sections whose names start with "textbtn" are checked.
                if (section.rfind("textbtn", 0) != 0)
                    continue;
                CSkinElement element;
                // The number after the 7-character prefix picks the element, so "textbtn12" loads
                // element 12.
                LoadSkinElement(std::atoi(section.c_str() + 7), &element);
                EXPECT_NE(element.title[0], 'x') << section;
                EXPECT_NE(element.tip[0], 'x') << section;
                EXPECT_GT(element.position.Width(), 0) << section;
            }
        }
    }
}

}  // namespace
