// A program folder in a temporary folder, and a stand-in main dialog registered with the services.
#pragma once

#include <gtest/gtest.h>

#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/program_values.h"
#include "tests/support/env_guard.h"
#include "tests/support/temp_folder.h"

class MainDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppFolder((program.Win("prog.exe")).c_str());
        // The settings a test writes go to a config folder of its own, so no later test reads them.
        env.Set("XDG_CONFIG_HOME", program.Linux("config").c_str());
        GetMainDialogLook() = kStartLook;
    }
    void TearDown() override
    {
        CloseMainDialog(StandIn());
        InstallProgramValues(ProgramValues());
    }

    // The services only compare the dialog pointer with null and with the dialog that closes.
    void RegisterDialog() { OpenMainDialog(StandIn(), kStartLook); }
    CWnd* StandIn() { return reinterpret_cast<CWnd*>(&dialogStandIn); }

    static constexpr MainDialogLook kStartLook = {
        .nLanguage = -1, .nSkin = -1, .crTransparent = 0x123456, .crTransparentHigh = 0x654321};
    TempFolder program;
    EnvGuard env;
    int dialogStandIn = 0;
    // What the lookups record in the main dialog's look.
    int& language = GetMainDialogLook().nLanguage;
    int& skin = GetMainDialogLook().nSkin;
    COLORREF& transparent = GetMainDialogLook().crTransparent;
    COLORREF& transparentHigh = GetMainDialogLook().crTransparentHigh;
};
