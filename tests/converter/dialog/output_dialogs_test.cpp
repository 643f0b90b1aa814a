// The output settings and the converter's small dialogs, each driven through its real modal loop.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "converter/confirm_dlg.h"
#include "converter/convert_done_dlg.h"
#include "converter/output_settings.h"
#include "dialog_fixture.h"
#include "kernel/path_map.h"

namespace {

// Runs once the modal dialog titled `title` is up: the test's clicks on it.
std::function<void(HWND)> g_drive;
// Set together with g_drive by WhenShown; both are globals because a TIMERPROC receives no user
// data, so DriveModal can reach them only this way.
CString g_driveTitle;

// Timer callback that polls every 50 ms for a visible window with the armed title; it runs inside
// whatever message loop is pumping, including the modal dialog's own loop, which is how the test
// acts while DoModal blocks.
void CALLBACK DriveModal(HWND owner, UINT, UINT_PTR id, DWORD)
{
    HWND modal = FindWindow(nullptr, g_driveTitle);
    // Not found or not yet shown: the timer stays alive and the lookup is repeated on the next
    // tick.
    if (modal == nullptr || !IsWindowVisible(modal))
        return;
    // Killed before the drive runs, so a tick during the drive's own pumping (PumpUntil in the
    // arrow-key test) cannot start it a second time.
    KillTimer(owner, id);
    g_drive(modal);
}

// BM_CLICK is sent, not posted, so the button's handler has run on return; a click on IDOK or
// IDCANCEL ends the modal loop.
void Click(HWND dialog, int id) { SendMessage(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string ItemText(HWND dialog, int id)
{
    // Zero-filled so the result is empty when the control has no text; longer texts are cut at 511
    // characters.
    char text[512] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

class OutputDialogs : public ConverterDialog {
protected:
    // Arms the driver before the modal loop starts.
    void WhenShown(const CString& title, std::function<void(HWND)> drive)
    {
        // The globals are set before the timer starts, and this must be called before the blocking
        // DoModal or ShowOptions, which only returns once the drive has closed the dialog.
        g_driveTitle = title;
        g_drive = std::move(drive);
        SetTimer(dialog->m_hWnd, 4242, 50, &DriveModal);
    }
    // A stand-in for the desktop's opener, which records what it was asked to open.
    void RecordOpens()
    {
        // The script appends its arguments and a newline to opened.txt, one line for each call.
        program.Write("bin/xdg-open", "#!/bin/sh\necho \"$@\" >> '" + program.Linux("opened.txt") + "'\n");
        // Made executable, or the shell could not run it in place of the desktop's opener.
        std::filesystem::permissions(program.Linux("bin/xdg-open"), std::filesystem::perms::owner_all);
        m_path = std::getenv("PATH");
        // Prepended, so this script is found before any installed opener; TearDown restores the
        // saved value.
        setenv("PATH", (program.Linux("bin") + ":" + m_path).c_str(), 1);
    }
    // What the opener was asked for, once it has run (nothing after a second).
    std::string Opened()
    {
        // The opener may run after the dialog has returned, so this waits up to 1000 ms; if
        // nothing was opened, the result is empty.
        PumpUntil([&] { return !program.Read("opened.txt").empty(); }, 1000);
        return program.Read("opened.txt");
    }
    void TearDown() override
    {
        // Only restored when RecordOpens saved a value.
        if (!m_path.empty())
            setenv("PATH", m_path.c_str(), 1);
        ConverterDialog::TearDown();
    }

private:
    std::string m_path;
};

TEST_F(OutputDialogs, AFreshInstallationConvertsAtTheTablesFirstEntriesIntoTheDocumentsFolder)
{
    // Blank entries stand for a fresh installation: each index then falls back to the first table
    // entry, 48000 Hz, 320 kbit/s and one channel, and the empty desdir falls back to a Tonwick
    // folder in the documents folder.
    CSettingsIni ini;
    for (const char* key : {"sample", "bitrate", "channel"})
        ini.WriteString("format0", key, "");
    ini.WriteString("common", "desdir", "");
    g_outputFormat = 0;
    dialog->LoadOutputSettings();
    EXPECT_EQ(48000, g_sampleRate);
    EXPECT_EQ(320, g_bitRate);
    EXPECT_EQ(1, g_channels);
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string folder = std::string(documents ? documents : "") + "/Tonwick";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The export folder is kept in Windows form with a trailing backslash.
    EXPECT_EQ(ToWindowsPath(folder) + "\\", dialog->m_exportFolder.GetString());
    // Removed, because the folder lies outside the test's temporary program folder.
    std::filesystem::remove_all(folder);
}

TEST_F(OutputDialogs, IndexesBeyondTheTablesAreBroughtIntoThem)
{
    const struct {
        int sample, bitrate, rate, kbits;
    } cases[] = {{9, 12, 8000, 16}, {-1, -5, 48000, 320}, {4, 7, 22050, 96}};
    // With format 3 selected, LoadOutputSettings reads the format3 section.
    g_outputFormat = 3;
    for (const auto& c : cases) {
        CSettingsIni().WriteInt("format3", "sample", c.sample);
        CSettingsIni().WriteInt("format3", "bitrate", c.bitrate);
        dialog->LoadOutputSettings();
        EXPECT_EQ(c.rate, g_sampleRate) << c.sample;
        EXPECT_EQ(c.kbits, g_bitRate) << c.bitrate;
    }
}

TEST_F(OutputDialogs, OkStoresTheChosenFormatRateChannelsAndApplySwitch)
{
    g_outputFormat = 0;
    dialog->m_applyFadeFix = 0;
    std::string labels;
    WhenShown(GetLanguageText("option"), [&](HWND options) {
        EXPECT_EQ("Stereo", ItemText(options, 1022));
        Click(options, 1801);  // WAV
        HWND rates = GetDlgItem(options, 3031);
        EXPECT_EQ(9, SendMessage(rates, CB_GETCOUNT, 0, 0));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(options, 3032)));
        // Index 4 of the nine rates, which the assertions below read back as 22050.
        SendMessage(rates, CB_SETCURSEL, 4, 0);  // 22kHz
        // Stereo is stored as channel index 1 and loaded as two channels, while the fresh
        // installation's index 0 gave one.
        Click(options, 1022);
        // Toggles the apply switch from the 0 set above to 1.
        Click(options, 3044);
        Click(options, IDOK);
    });
    // Blocks until the drive's OK closes the dialog; WAV being format 1, its values land in the
    // format1 section.
    dialog->ShowOptions();
    CSettingsIni ini;
    EXPECT_EQ(4, ini.GetInt("format1", "sample"));
    EXPECT_EQ(1, ini.GetInt("format1", "channel"));
    EXPECT_EQ(1, ini.GetInt("common", "OutputFormat"));
    EXPECT_EQ(1, ini.GetInt("common", "ApplyFadeFix"));
    EXPECT_EQ(1, dialog->m_applyFadeFix);
    EXPECT_EQ(1, g_outputFormat);
    EXPECT_EQ(22050, g_sampleRate);
    EXPECT_EQ(2, g_channels);
}

// The bit-rate row is hidden: the rows below it close up to the template's margin of 4 units below the sample-rate
// row, whose list may stand taller than its label.
// Keys from the display: the arrows choose within the format group, Tab goes on from the format reached to the
// channels, and an arrow there chooses Mono.
TEST_F(OutputDialogs, ArrowKeysChooseTheFormatAndTheChannels)
{
    g_outputFormat = 0;
    WhenShown(GetLanguageText("option"), [&](HWND options) {
        RECT mp3;
        GetWindowRect(GetDlgItem(options, 1800), &mp3);
        // Clicks 6 px inside the MP3 radio's left edge, at its vertical centre, so the focus
        // enters the format group; Right Right Left then ends one step on, at WAV, and after Tab,
        // Right reaches Mono (1023).
        const std::string command = "xdotool mousemove --sync " + std::to_string(mp3.left + 6) + " " +
                                    std::to_string((mp3.top + mp3.bottom) / 2) +
                                    " click 1 key --delay 100 Right Right Left Tab Right";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        // Key events reach the window through the display server asynchronously, so the focus is
        // polled for up to 5 s.
        EXPECT_TRUE(PumpUntil([&] { return GetFocus() == GetDlgItem(options, 1023); }, 5000))
            << "the focus is on " << GetDlgCtrlID(GetFocus()) << ", not on Mono";
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(options, 1801)) << "WAV";
        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(options, 1023)) << "Mono";
        Click(options, IDOK);
    });
    dialog->ShowOptions();
    EXPECT_EQ(1, g_outputFormat);
    EXPECT_EQ(1, g_channels);
}

// The Options dialog, placed by no template, opens centred on the main dialog.
TEST_F(OutputDialogs, OptionsOpenCentredOnTheMainDialog)
{
    // Zero-initialised, so if the drive never ran the centres disagree and the test fails.
    RECT options{}, main{};
    WhenShown(GetLanguageText("option"), [&](HWND shown) {
        GetWindowRect(shown, &options);
        Click(shown, IDCANCEL);
    });
    dialog->GetWindowRect(&main);
    dialog->ShowOptions();
    // A tolerance of one pixel allows for halving odd widths and heights.
    EXPECT_NEAR((main.left + main.right) / 2, (options.left + options.right) / 2, 1);
    EXPECT_NEAR((main.top + main.bottom) / 2, (options.top + options.bottom) / 2, 1);
}

TEST_F(OutputDialogs, TheRowsBelowTheHiddenBitRateRowCloseUp)
{
    bool shown = false;
    WhenShown(GetLanguageText("option"), [&](HWND options) {
        shown = true;
        // Control rectangles in the options dialog's client coordinates, comparable with
        // GetClientRect.
        auto rect = [options](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(options, id), &r);
            MapWindowPoints(nullptr, options, reinterpret_cast<LPPOINT>(&r), 2);
            return r;
        };
        RECT margin = {0, 0, 4, 4};
        // 4 dialog units converted to pixels for this dialog's font; margin.bottom holds the
        // vertical margin.
        MapDialogRect(options, &margin);
        RECT client;
        GetClientRect(options, &client);
        const RECT quality = rect(3038), apply = rect(3044), ok = rect(IDOK);
        // The row ends at whichever is lower, the label or the list beside it.
        const long sampleRow = std::max(rect(3039).bottom, rect(3031).bottom);
        EXPECT_NEAR(margin.bottom, quality.bottom - sampleRow, 1);
        EXPECT_NEAR(margin.bottom, apply.top - quality.bottom, 1);
        EXPECT_NEAR(margin.bottom, client.bottom - ok.bottom, 1);
        Click(options, IDCANCEL);
    });
    dialog->ShowOptions();
    EXPECT_TRUE(shown);
}

TEST_F(OutputDialogs, CancelLeavesTheSettingsAsTheyWere)
{
    g_outputFormat = 2;
    CSettingsIni().WriteInt("common", "OutputFormat", 2);
    dialog->m_applyFadeFix = 0;
    // Compared as a string, so a key that was absent before must stay absent.
    const CString applyBefore = CSettingsIni().GetString("common", "ApplyFadeFix");
    WhenShown(GetLanguageText("option"), [](HWND options) {
        Click(options, 1805);
        Click(options, 3044);
        Click(options, IDCANCEL);
    });
    dialog->ShowOptions();
    EXPECT_EQ(2, g_outputFormat);
    EXPECT_EQ(2, CSettingsIni().GetInt("common", "OutputFormat"));
    EXPECT_EQ(applyBefore, CSettingsIni().GetString("common", "ApplyFadeFix"));
    EXPECT_EQ(0, dialog->m_applyFadeFix);
}

TEST_F(OutputDialogs, TheConfirmationAsksInTheUsersLanguage)
{
    // DoModal returns the id of the button the drive clicked, for OK and for Cancel alike.
    for (int answer : {IDOK, IDCANCEL}) {
        WhenShown("Quit?", [answer](HWND confirm) {
            EXPECT_EQ("Really?", ItemText(confirm, 4557));
            EXPECT_EQ("OK", ItemText(confirm, IDOK));
            EXPECT_EQ("Cancel", ItemText(confirm, IDCANCEL));
            Click(confirm, answer);
        });
        EXPECT_EQ(answer, CConfirmDlg("Quit?", "Really?", dialog).DoModal());
    }
}

TEST_F(OutputDialogs, TheBatchSummaryAndItsHandOvers)
{
    RecordOpens();
    const CString folder = program.Win("export\\").c_str();
    const CString output = program.Win("export\\a.mp3").c_str();
    program.Write("export/a.mp3", "x");
    const struct {
        int radio;
        CString firstOutput;
        std::string opened;
    } cases[] = {{3046, output, program.Linux("export/") + "\n"},
                 {3047, output, program.Linux("export/a.mp3") + "\n"},
                 {3047, "", ""},
                 {3048, output, ""}};
    for (const auto& c : cases) {
        // Cleared so each case's Opened sees only the call made by that case.
        std::filesystem::remove(program.Linux("opened.txt"));
        CConvertDoneDlg done(3, 2, "00:01:05", folder, c.firstOutput, "Finished", dialog);
        // The summary is built in the constructor, before DoModal; the folder given in Windows
        // form is shown as its Linux path.
        EXPECT_EQ("Tasks:3, Done:2, Time used 00:01:05\r\nThe ringtone was saved in:" + program.Linux("export/"),
                  done.m_summary.GetString());
        WhenShown("Finished", [&](HWND shown) {
            EXPECT_EQ("Next", ItemText(shown, IDCANCEL));
            Click(shown, c.radio);
            Click(shown, IDCANCEL);
        });
        // The dialog ends with IDCANCEL whichever radio was chosen: 3046 opens the folder, 3047
        // opens the first output only when there is one, and 3048 opens nothing.
        EXPECT_EQ(IDCANCEL, done.DoModal());
        EXPECT_EQ(c.opened, Opened()) << c.radio;
    }
}

// With no row done the dialog says so and names no folder a ringtone was saved in; the failed rows' reasons follow
// the counts.
TEST_F(OutputDialogs, ABatchWithNothingDoneSaysThatNoRingtoneWasMade)
{
    const CString folder = program.Win("export\\").c_str();
    // With no row done, the summary ends after the counts line, with no saved-in line.
    EXPECT_STREQ(CConvertDoneDlg(1, 0, "00:00:02", folder, "", ConvertDoneTitle(0), dialog).m_summary,
                 "Tasks:1, Done:0, Time used 00:00:02\r\n");
    // The failed rows' reasons come after the saved-in line.
    EXPECT_STREQ(
        CConvertDoneDlg(2, 1, "00:00:03", folder, "", ConvertDoneTitle(1), dialog, "b.mp3: Gone.\r\n").m_summary,
        ("Tasks:2, Done:1, Time used 00:00:03\r\nThe ringtone was saved in:" + program.Linux("export/") +
         "\r\nb.mp3: Gone.\r\n")
            .c_str());
    EXPECT_STREQ(ConvertDoneTitle(0), "No ringtone was made");
    EXPECT_STREQ(ConvertDoneTitle(1), "Ringtone finished");
}

}  // namespace
