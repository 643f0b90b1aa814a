// The converter's start-up checks (suite switch, single instance) and its frame timer.
#include <gtest/gtest.h>

#include "converter/startup_checks.h"
#include "converter/frame_timer.h"
#include "tests/support/window/ui_fixture.h"

namespace {

// One parameter row: the name of the test instance, the command-line text handed to
// ReadSuiteSwitch, and the g_bStandAlone value expected after the call.
struct SwitchCase {
    const char* name;
    const char* argument;
    int standAlone;
};

class SuiteSwitch : public ::testing::TestWithParam<SwitchCase> {
protected:
    // g_bStandAlone is a global shared by every test in the process, so each case puts it back to
    // 1 whatever ReadSuiteSwitch left in it.
    void TearDown() override { g_bStandAlone = 1; }
};

TEST_P(SuiteSwitch, OnlyTheSwitchInAnyCaseMarksAStartByTheSuite)
{
    // Setting the flag to 1 first means an expected 1 holds whether ReadSuiteSwitch writes 1 or
    // leaves the flag alone, and no earlier case's value leaks in.
    g_bStandAlone = 1;
    ReadSuiteSwitch(GetParam().argument);
    EXPECT_EQ(g_bStandAlone, GetParam().standAlone);
}

// Only "-tonwicksuite" in any letter case clears the flag; an empty argument, a trailing "2" and a
// missing dash all leave it at 1, so the match is on the whole dashed switch.
INSTANTIATE_TEST_SUITE_P(Cases, SuiteSwitch,
                         ::testing::Values(SwitchCase{"Switch", "-tonwicksuite", 0},
                                           SwitchCase{"SwitchInCapitals", "-TonwickSuite", 0},
                                           SwitchCase{"None", "", 1}, SwitchCase{"Longer", "-tonwicksuite2", 1},
                                           SwitchCase{"NoDash", "tonwicksuite", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SingleInstance, AWindowWithTheProductTitleMeansTheConverterRuns)
{
    EXPECT_EQ(IsConverterRunning(), 0);
    // A title that merely starts like the product title must not count, so the check compares the
    // whole title.
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, nullptr, "Tonwick Converter 2", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(IsConverterRunning(), 0);
    CWnd running;
    ASSERT_TRUE(running.CreateEx(0, nullptr, g_productTitle, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(IsConverterRunning(), 1);
    // Once the titled window is gone the check answers 0 again, so each call looks at the windows
    // open at that moment.
    running.DestroyWindow();
    EXPECT_EQ(IsConverterRunning(), 0);
    other.DestroyWindow();
}

TEST(FrameTimer, StateCommandsAnswerZeroAndUnknownOnesMinusOne)
{
    // Commands 0 and 2 answer 0, while command 5 answers the application time rather than a
    // status.
    EXPECT_EQ(QueryTimer(0), 0);
    EXPECT_EQ(QueryTimer(2), 0);
    // Stopped: the application time stands still, and a second stop changes nothing.
    const double stopped = QueryTimer(5);
    EXPECT_EQ(QueryTimer(2), 0);
    EXPECT_EQ(QueryTimer(5), stopped);
    // Advancing a stopped timer moves its time on by a tenth of a second.
    EXPECT_EQ(QueryTimer(3), 0);
    EXPECT_NEAR(QueryTimer(5), stopped + 0.1, 1e-9);
    // 7 and -1 fall outside the known commands and answer -1.
    EXPECT_EQ(QueryTimer(1), 0);
    EXPECT_EQ(QueryTimer(7), -1);
    EXPECT_EQ(QueryTimer(-1), -1);
}

TEST(FrameTimer, PausesNestAndTheLastResumeStarts)
{
    QueryTimer(0);
    // PauseFrameTimer answers the nesting depth: two pauses give 1 then 2, and each resume counts
    // down, so only the last one, at 0, lets time run.
    EXPECT_EQ(PauseFrameTimer(TRUE), 1);
    const double paused = QueryTimer(5);
    EXPECT_EQ(PauseFrameTimer(TRUE), 2);
    EXPECT_EQ(PauseFrameTimer(FALSE), 1);
    // After one of two resumes the depth is still 1 and the time read equals the one taken at the
    // first pause.
    EXPECT_EQ(QueryTimer(5), paused);
    EXPECT_EQ(PauseFrameTimer(FALSE), 0);
}

}  // namespace
