// The program folder and where the converter's values make its services differ from the composer's.
#include <unistd.h>

#include <regex>

#include "converter/converter_values.h"
#include "kernel/path_map.h"
#include "services/skin_element.h"
#include "services/system_info.h"
#include "main_dialog_fixture.h"

namespace {

TEST(AppFolder, KeepsDriveAndDirectoryWithOneBackslash)
{
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\A\\B\\prog.exe", "C:\\A\\B\\"}, {"C:\\A\\B\\", "C:\\A\\B\\"}, {"\\opt\\bin\\kestrin", "\\opt\\bin\\"}};
    // The folder is the path up to and including its last backslash, so "C:\A\B\prog.exe" gives
    // "C:\A\B\", and a path that already ends in a backslash is kept whole.
    for (const Case& c : cases) {
        SetAppFolder(c.path);
        EXPECT_STREQ(GetAppFolderPath(), c.folder) << c.path;
        EXPECT_STREQ(GetAppFolder(), c.folder) << c.path;
    }
}

// Exit code 0 when a never-set program folder reads as expected with these values.
[[noreturn]] void CheckUnsetFolder(const ProgramValues& values)
{
    InstallProgramValues(values);
    char exe[4096] = {};
    // readlink adds no terminator, so the length it returns bounds the string, and one byte of the
    // buffer is kept spare.
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder = ToWindowsPath(std::string(exe, length));
    // Keeps everything up to and including the last backslash, the same shape that GetAppFolder
    // answers.
    folder = folder.substr(0, folder.rfind('\\') + 1);
    std::string expected = values.bAppFolderFromExecutable ? folder : "";
    std::exit(std::string(GetAppFolder()) == expected ? 0 : 1);
}

TEST(AppFolder, OnlyTheConverterFillsAnUnsetFolderFromItsExecutable)
{
    // The threadsafe style starts the test binary again for the child, so the folder that the test
    // above set in this process is not inherited, as it would be with a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the folder is still unset
    EXPECT_EXIT(CheckUnsetFolder(ConverterProgramValues()), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(CheckUnsetFolder(ProgramValues()), ::testing::ExitedWithCode(0), "");
}

class ConverterSkin : public MainDialogFixture {};

TEST_F(ConverterSkin, ReadsTheSkinFolderAndTheTransparentRange)
{
    // skin=3 in common.ini picks the skin-3 folders; the converter's are under skin and the
    // composer's under skin-com.
    program.Write("common.ini", "[common]\r\nskin=3\r\n");
    program.Write("skin/skin-3/skin.ini",
                  "[common]\r\ntranscolor=250,0,250\r\ntranscolor2=255,10,255\r\n[textbtn38]\r\nbgimage=set.bmp\r\n");
    program.Write("skin-com/skin-3/skin.ini", "[textbtn38]\r\nbgimage=composer.bmp\r\n");
    RegisterDialog();

    InstallProgramValues(ConverterProgramValues());
    CSkinElement element;
    // Element 38 is read from the [textbtn38] section, and its bgimage becomes a path inside the
    // skin folder.
    LoadSkinElement(38, &element);
    EXPECT_EQ(std::string(element.bgimage), program.Win("skin\\skin-3\\set.bmp"));
    EXPECT_EQ(transparent, RGB(250, 0, 250));
    EXPECT_EQ(transparentHigh, RGB(255, 10, 255));
    EXPECT_EQ(std::string(GetSkinFolder(3)), program.Win("skin\\skin-3\\"));

    // With the composer's values, the same element is read from skin-com.
    InstallProgramValues(ProgramValues());
    LoadSkinElement(38, &element);
    EXPECT_EQ(std::string(element.bgimage), program.Win("skin-com\\skin-3\\composer.bmp"));
}

}  // namespace

namespace {

TEST(SystemReport, ConverterAddsTheDirectXLine)
{
    // The composer's report has only the OS and CPU lines.
    const std::regex composer(R"(OS Info = [^\r\n]*, build = \d+\r\nCPU Info = [^\r\n]*, [^\r\n]*, [^\r\n]*\r\n)");
    char buffer[2048];
    CSystemInfo info;
    info.GetReport(buffer, sizeof buffer);
    EXPECT_TRUE(std::regex_match(buffer, composer)) << buffer;

    InstallProgramValues(ConverterProgramValues());
    info.GetReport(buffer, sizeof buffer);
    // Restored before the checks, so a failing check below still leaves later tests on the
    // composer's values.
    InstallProgramValues(ProgramValues());
    std::string report = buffer;
    const std::string directx = "DirectX Info = No DirectX installed.\r\n";
    ASSERT_GT(report.size(), directx.size());
    EXPECT_EQ(report.substr(report.size() - directx.size()), directx);

    // Eleven bytes hold the ten characters of "OS Info = " plus the terminator, so the report is
    // cut to the buffer and stays terminated.
    char small[11];
    info.GetReport(small, sizeof small);
    EXPECT_STREQ(small, "OS Info = ");
}

}  // namespace
