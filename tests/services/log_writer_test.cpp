// The log: banner and size check once per run, numbered lines, the converter's file name.
// Each run of the writer happens in a child process, as its once-per-run state is process-wide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "converter/converter_values.h"
#include "services/log_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Splits on CR LF only, so "a\r\n\r\n" gives {"a", ""}; any text after the last CR LF is dropped
// and flagged by the check below.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

class LogWriter : public ::testing::Test {
protected:
    // The fast style forks this process at EXPECT_EXIT, so each child starts from this process's
    // state, in which the writer has never run because only children call it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }

    // Runs writes in a fresh process whose documents folder is the temporary folder.
    template <class Writes>
    void RunInChild(Writes writes)
    {
        // The empty pattern accepts any standard error output; only exit code 0 is checked, so a
        // writer that crashes or exits some other way fails the test.
        EXPECT_EXIT(
            {
                setenv("XDG_DOCUMENTS_DIR", docs.Linux().c_str(), 1);
                writes();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }

    // The log lands in the quaverly subfolder of this folder.
    TempFolder docs;
};

TEST_F(LogWriter, BannerOnceThenNumberedLines)
{
    RunInChild([] {
        // The parts are joined with nothing between them, so "a", "b" and six empty strings give
        // "ab".
        WriteLog("a", "b", "", "", "", "", "", "");
        WriteLogLine("");
        WriteLog("Open files - ", 3);
        WriteLogNumbers(1, -2, 3, 4);
    });
    std::vector<std::string> lines = SplitLines(docs.Read("quaverly/TonwickComposer.txt"));
    // There are thirteen lines: a star row, five 70-character rows, a star row, an empty line and
    // the time line, then the four written lines numbered from 0.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], std::string(70, '*'));
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(lines[i].size(), 70u) << i;
    EXPECT_EQ(lines[6], std::string(70, '*'));
    EXPECT_EQ(lines[7], "");
    EXPECT_TRUE(std::regex_match(lines[8], std::regex(R"(Current Time = \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    // "Open files - " and 3 are joined with a space, which gives two spaces before the 3; numbers
    // are joined with ", ".
    const char* expected[] = {"0: \\d\\d:\\d\\d:\\d\\d ab", "1: \\d\\d:\\d\\d:\\d\\d ",
                              "2: \\d\\d:\\d\\d:\\d\\d Open files -  3", "3: \\d\\d:\\d\\d:\\d\\d 1, -2, 3, 4"};
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(std::regex_match(lines[9 + i], std::regex(expected[i]))) << lines[9 + i];
}

TEST_F(LogWriter, SecondRunAppendsWithItsOwnBanner)
{
    RunInChild([] { WriteLogLine("first run"); });
    RunInChild([] { WriteLogLine("second run"); });
    std::vector<std::string> lines = SplitLines(docs.Read("quaverly/TonwickComposer.txt"));
    // There are twenty lines because each run writes its own nine banner lines and one numbered
    // line, and numbering starts again at 0 in the second run.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_TRUE(std::regex_match(lines[9], std::regex("0: .* first run")));
    EXPECT_EQ(lines[10], std::string(70, '*'));
    EXPECT_TRUE(std::regex_match(lines[19], std::regex("0: .* second run")));
}

TEST_F(LogWriter, OversizedLogIsDeletedAtTheFirstLine)
{
    struct Case {
        size_t size;
        bool kept;
    } cases[] = {{600000, false}, {0x80000, true}, {0x80001, false}};
    for (const Case& c : cases) {
        // Each case overwrites the file with that many 'o' bytes before its run.
        docs.Write("quaverly/TonwickComposer.txt", std::string(c.size, 'o'));
        RunInChild([] { WriteLogLine("x"); });
        std::string log = docs.Read("quaverly/TonwickComposer.txt");
        EXPECT_EQ(log.compare(0, 1, c.kept ? "o" : "*"), 0) << c.size;
        EXPECT_EQ(log.size() > c.size, c.kept) << c.size;
    }
}

TEST_F(LogWriter, UnopenableLogLosesTheLineQuietly)
{
    // A folder where the log file should be: neither open mode works.
    docs.Write("quaverly/TonwickComposer.txt/keep", "");
    // Both lines come in one run, so a write after a failed open must also return and let the
    // child exit with 0.
    RunInChild([] {
        WriteLogLine("lost");
        WriteLogLine("lost too");
    });
    EXPECT_EQ(docs.Read("quaverly/TonwickComposer.txt/keep"), "");
}

TEST_F(LogWriter, ConverterWritesTonwickTxt)
{
    RunInChild([] {
        // Installing the converter's values before the first line sends the whole run's log to
        // Tonwick.txt.
        InstallProgramValues(ConverterProgramValues());
        WriteLogLine("converter");
    });
    EXPECT_NE(docs.Read("quaverly/Tonwick.txt").find(" converter\r\n"), std::string::npos);
    EXPECT_EQ(docs.Read("quaverly/TonwickComposer.txt"), "");
}

}  // namespace
