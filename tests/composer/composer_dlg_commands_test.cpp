// The main window's dispatcher and status texts on a real main window in a program folder of the test's own.
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_window.h"
#include "audio/midi_audio.h"
#include "composer/composer_dlg.h"
#include "kernel/profile.h"
#include "kernel/prompt_service.h"
#include "kernel/path_map.h"
#include "media/render_midi.h"
#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/numbered_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_data.h"
#include "tests/support/window/ui_fixture.h"

namespace {

// Each test gets a real main window created over a temporary program folder, whose data links back
// to the built program's, with its own copies of the two settings files and two ringtones already
// exported.
class MainDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GetAppFolder();
        // The program's data beside the executable, its settings files copied so that the test may change them.
        const std::filesystem::path bin = MapPath(std::string(saved));
        // The two settings files are copied so that writes stay in the test, while directories and
        // every other file with a dot in its name are linked; plain files without a dot are left
        // out.
        for (const auto& entry : std::filesystem::directory_iterator(bin)) {
            const std::string name = entry.path().filename().string();
            if (name == "common.ini" || name == "kestrin.ini")
                std::filesystem::copy_file(entry.path(), program.Linux(name));
            else if (!entry.is_regular_file() || name.find('.') != std::string::npos)
                std::filesystem::create_symlink(entry.path(), program.Linux(name));
        }
        // With tonwick-001 and tonwick-002 present, the window's new song takes the next number,
        // tonwick-003.mid.
        program.Write("Tones/tonwick-001.m4r", "x");
        program.Write("Tones/tonwick-002.m4r", "x");
        SetAppFolder(program.Win("kestrin.exe").c_str());
        // Written before Create so that the window reads the export folder and the fade-in value
        // from them.
        CSettingsFolder();
        dlg = std::make_unique<CComposerDlg>();
        ASSERT_TRUE(dlg->Create(IDD_COMPOSER));
        PumpFor(100);
    }
    void TearDown() override
    {
        dlg->DestroyWindow();
        dlg.reset();
        SetAppFolder(saved + "kestrin.exe");
    }
    void CSettingsFolder()
    {
        WritePrivateProfileString("common", "desdir", program.Win("Tones/").c_str(), program.Win("common.ini").c_str());
        WritePrivateProfileString("common", "fidein", "3", program.Win("common.ini").c_str());
    }
    // Runs a skin command through the window's own dispatcher, synchronously, and returns its
    // result.
    LRESULT Send(WPARAM id, LPARAM value = 0) { return dlg->SendMessage(WM_SKINCOMMAND, id, value); }

    TempFolder program;
    CString saved;
    std::unique_ptr<CComposerDlg> dlg;
};

TEST_F(MainDispatch, NewNamesTheSongAfterTheRingtonesAlreadyExported)
{
    EXPECT_EQ(dlg->m_scoreView.score.fileName, program.Win("Tones/tonwick-003.mid"));
    EXPECT_EQ(dlg->m_labels[LBL_STATUS_LEFT].GetText(), program.Linux("Tones/tonwick-003.mid").c_str());
    EXPECT_EQ(dlg->m_labels[LBL_STATUS_RIGHT].GetText(), "Pos:Track 1, Measure 1");
}

TEST_F(MainDispatch, CommandsKeepTheirBounds)
{
    const struct {
        int start;
        WPARAM id;
        int* value;
        int expected;
    } cases[] = {
        {10, CMD_MORE_MEASURES_PER_LINE, &dlg->m_nMeasuresPerLine, 10},
        {1, CMD_FEWER_MEASURES_PER_LINE, &dlg->m_nMeasuresPerLine, 1},
        {9, CMD_MORE_MEASURES_PER_LINE, &dlg->m_nMeasuresPerLine, 10},
        {50, CMD_STAFF_SCALE_UP, &dlg->m_nStaffScale, 50},
        {1, CMD_STAFF_SCALE_DOWN, &dlg->m_nStaffScale, 1},
        {49, CMD_STAFF_SCALE_UP, &dlg->m_nStaffScale, 50},
    };
    // Each case starts the value at or next to a bound: 10 up stays 10, 9 up reaches 10, and 1
    // down stays 1, with 50 and 49 likewise for the staff scale. Modified is cleared first, so
    // only the measures-per-line commands are seen to set it.
    for (const auto& c : cases) {
        *c.value = c.start;
        dlg->m_scoreView.score.modified = 0;
        Send(c.id);
        EXPECT_EQ(*c.value, c.expected) << c.id << " from " << c.start;
        if (c.id == CMD_MORE_MEASURES_PER_LINE || c.id == CMD_FEWER_MEASURES_PER_LINE) {
            EXPECT_EQ(dlg->m_scoreView.score.modified, 1) << c.id;
        }
    }
    // New applies the scale by one up and one down.
    dlg->m_nStaffScale = 50;
    Send(CMD_NEW);
    // From 50 the step up is held at the bound and the step down then gives 49.
    EXPECT_EQ(dlg->m_nStaffScale, 49);
}

TEST_F(MainDispatch, TogglesFlipBetweenZeroAndOne)
{
    // The settings file holds 3, and the first toggle gives 0, so any nonzero value counts as on;
    // the next toggle gives 1.
    EXPECT_EQ(dlg->m_bFadeIn, 3);  // as the settings file has it
    Send(CMD_FADE_IN);
    EXPECT_EQ(dlg->m_bFadeIn, 0);
    Send(CMD_FADE_IN);
    EXPECT_EQ(dlg->m_bFadeIn, 1);
    Send(CMD_VALUE_MODIFIER);
    EXPECT_EQ(dlg->m_scoreView.score.dotMode, 1);
    Send(CMD_VALUE_MODIFIER);
    EXPECT_EQ(dlg->m_scoreView.score.dotMode, 0);
    Send(CMD_VALUE_MODIFIER);
    // Choosing a note value clears the dot mode that the previous command set.
    Send(CMD_NOTE_VALUE_FIRST + 2);
    EXPECT_EQ(dlg->m_scoreView.score.dotMode, 0);
}

TEST_F(MainDispatch, TheFadeTicksAreKeptForTheNextStart)
{
    Send(CMD_FADE_IN);
    Send(CMD_FADE_OUT);
    ASSERT_EQ(dlg->m_bFadeIn, 0);
    ASSERT_EQ(dlg->m_bFadeOut, 1);
    // The window is made again over the same folder, so these values can only come from what the
    // first window stored.
    dlg->DestroyWindow();
    dlg = std::make_unique<CComposerDlg>();
    ASSERT_TRUE(dlg->Create(IDD_COMPOSER));
    EXPECT_EQ(dlg->m_bFadeIn, 0);
    EXPECT_EQ(dlg->m_bFadeOut, 1);
}

TEST_F(MainDispatch, TheFixedDurationIsThirtySecondsThroughTheTempoChangesWhereverTheRangeStarts)
{
    ASSERT_EQ(dlg->m_scoreView.score.LoadMidiFile(TestDataPath("midi/bach_846.mid").c_str()), 1);
    ASSERT_EQ(dlg->m_bFixedDuration, 0);
    Send(CMD_FIXED_DURATION);
    // Range starts on the bar, with its end at 100; each must give a duration above 29.9 and at
    // most 30 seconds.
    for (double start : {0.0, 40.0, 85.0}) {
        dlg->m_rangeBar.m_dStart = start;
        dlg->m_rangeBar.m_dEnd = 100;
        Send(CMD_RANGE_BAR);
        EXPECT_GT(dlg->m_dRangeDuration, 29.9) << start;
        EXPECT_LE(dlg->m_dRangeDuration, 30.0) << start;
    }
}

TEST_F(MainDispatch, DuringAnExportNewOpenCloseAndExportWait)
{
    dlg->m_scoreView.score.fileName = "E:\\kept.mid";
    g_strExportTarget = "E:\\chosen.m4r";
    dlg->m_bExporting = 1;
    // Each of these, and the audio Save As below, must wait while an export runs: the song keeps
    // its name, the chosen target is dropped, nothing is written and the window is not closed.
    const WPARAM waiting[] = {CMD_NEW, CMD_OPEN, CMD_EXPORT, CSkinDialog::ID_CAPTION_CLOSE, CMD_CLOSE};
    for (WPARAM id : waiting)
        Send(id);
    Send(NOTIFY_SCORE_VIEW, VIEW_SAVE_AS_AUDIO);
    dlg->m_bExporting = 0;
    EXPECT_EQ(dlg->m_scoreView.score.fileName, "E:\\kept.mid");
    EXPECT_TRUE(g_strExportTarget.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(program.Linux("Tones/kept.m4r")));
    PumpFor(50);
    EXPECT_TRUE(::IsWindow(dlg->GetSafeHwnd()));
}

// The main window that runs an export, and the Save As path its message pump then asks for a second time.
CComposerDlg* g_exporting = nullptr;
std::string g_secondTarget;

TEST_F(MainDispatch, ASecondExportDuringOneIsRefusedAndTheNextOneRuns)
{
    // Any sound will do: the small General MIDI set loads fastest.
    const DWORD font = MidiRenderFontInit("/usr/share/sounds/sf2/TimGM6mb.sf2");
    ASSERT_NE(font, 0u);
    ASSERT_TRUE(MidiRenderStreamSetFont(0, font));
    dlg->OpenSong(CString(TestDataPath("midi/beat.mid").c_str()));
    g_exporting = dlg.get();
    g_secondTarget = program.Win("Tones/second.m4r");
    // The message pump of the running export delivers a second Save As of an audio type and the Export command.
    AudioWindowHooks hooks;
    // The hook captures nothing and acts once: it clears g_exporting before sending, so the nested
    // commands do not run it again.
    hooks.pump = [] {
        if (!g_exporting)
            return;
        CComposerDlg* dialog = g_exporting;
        g_exporting = nullptr;
        g_strExportTarget = g_secondTarget.c_str();
        dialog->SendMessage(WM_SKINCOMMAND, NOTIFY_SCORE_VIEW, VIEW_SAVE_AS_AUDIO);
        dialog->SendMessage(WM_SKINCOMMAND, CMD_EXPORT, 0);
    };
    SetAudioWindowHooks(hooks);
    g_nLastSaveAsKind = EXPORT_TYPE_M4R;
    g_strExportTarget = program.Win("Tones/first.m4r").c_str();
    Send(NOTIFY_SCORE_VIEW, VIEW_SAVE_AS_AUDIO);
    // Only the hook clears g_exporting, so this records whether the export's pump ran it; the
    // hooks are restored before asserting, so a failure still leaves the defaults in place.
    const bool pumped = g_exporting == nullptr;
    g_exporting = nullptr;
    SetAudioWindowHooks(DefaultAudioWindowHooks());
    ASSERT_TRUE(pumped);
    // Only the first export ran: the second Save As wrote no second.m4r, and the Export command
    // wrote nothing named after the song.
    EXPECT_TRUE(std::filesystem::exists(program.Linux("Tones/first.m4r")));
    EXPECT_FALSE(std::filesystem::exists(program.Linux("Tones/second.m4r")));
    EXPECT_FALSE(std::filesystem::exists(program.Linux("Tones/beat.m4r")));
    EXPECT_TRUE(g_strExportTarget.IsEmpty());

    // Once the export has ended the next one runs.
    g_strExportTarget = program.Win("Tones/third.m4r").c_str();
    Send(NOTIFY_SCORE_VIEW, VIEW_SAVE_AS_AUDIO);
    EXPECT_TRUE(std::filesystem::exists(program.Linux("Tones/third.m4r")));
    EXPECT_TRUE(GetRecordingPromptService().Messages().empty());
}

TEST_F(MainDispatch, RangeTextsFollowTheMarkedRange)
{
    CScore& song = dlg->m_scoreView.score;
    // At 120 beats a minute with 480 ticks a beat, 960 ticks make one second, so each case's start
    // and end are in seconds; for example, 3725 s reads 01:02:05.
    song.tempo = 120;
    song.division = 480;
    const struct {
        int start, end;
        int channel;
        const char *startText, *endText, *length, *size;
    } cases[] = {
        {0, 3725, 1, "00:00:00", "01:02:05", "01:02:05", "57489 KB"},
        {30, 60, 1, "00:00:30", "00:01:00", "00:00:30", "463 KB"},
        {30, 60, 0, "00:00:30", "00:01:00", "00:00:30", "231 KB"},
    };
    for (const auto& c : cases) {
        song.loopStart = c.start * 960;
        song.loopEnd = c.end * 960;
        dlg->m_nExportSample = 1;
        dlg->m_nExportBitrate = 5;
        // The size grows with the length, 57489 KB for 3725 s against 463 KB for 30 s, and mono
        // gives about half of stereo's 463 KB.
        dlg->m_nExportChannel = c.channel;
        dlg->UpdateRangeTexts(FALSE);
        EXPECT_EQ(dlg->m_labels[LBL_RANGE_START].GetText(), c.startText);
        EXPECT_EQ(dlg->m_labels[LBL_RANGE_END].GetText(), c.endText);
        EXPECT_EQ(dlg->m_labels[LBL_DURATION].GetText(), c.length);
        EXPECT_EQ(dlg->m_labels[LBL_SIZE].GetText(), c.size) << c.end;
    }
}

TEST_F(MainDispatch, LeftStatusShowsThePathTheLastExportOrNewFilename)
{
    const struct {
        const char* path;
        const char* last;
        const char* shown;
    } cases[] = {{"E:\\a.mid", "E:\\b.m4r", "/a.mid"}, {"", "E:\\b.m4r", "/b.m4r"}, {"", "", "New filename!"}};
    // The song's path is shown when set, else the last export, else the fixed text; sending
    // CMD_NONE is enough for the row to be refreshed.
    for (const auto& c : cases) {
        dlg->m_scoreView.score.fileName = c.path;
        dlg->m_strLastOutput = c.last;
        Send(CMD_NONE);
        EXPECT_EQ(dlg->m_labels[LBL_STATUS_LEFT].GetText(), c.shown);
    }
}

// What the lower part of the main window shows (the panel's labels and toggles, Export and the status row).
std::vector<uint32_t> LowerPart(CComposerDlg& dialog)
{
    // Keeps the captured rows from the range bar's bottom edge to the end of the capture, with the
    // bar's rectangle first turned into the window's client coordinates.
    const Capture shot = CaptureWindow(dialog.m_hWnd);
    CRect bar;
    dialog.m_rangeBar.GetWindowRect(&bar);
    dialog.ScreenToClient(&bar);
    return std::vector<uint32_t>(shot.pixels.begin() + (size_t)bar.bottom * shot.width, shot.pixels.end());
}

TEST_F(MainDispatch, ALanguageChangeRepaintsEveryTextAsAFreshStartWouldShowIt)
{
    Send(CMD_LOWER_PANEL);  // the lower panel, with its captions, labels and toggles
    dlg->ShowWindow(SW_SHOW);
    PumpFor(100);
    // Language 2 is the one the checks below expect to be Chinese.
    dlg->ApplyAppearance(2, GetMainDialogLook().nSkin, 0);
    PumpFor(200);
    const std::vector<uint32_t> switched = LowerPart(*dlg);
    EXPECT_STREQ(g_strLegacyLanguage, "Chinese");
    EXPECT_STREQ(GetNumberedText(202), "空白背景");

    // A window made after the switch is the reference, and the switched window must match it pixel
    // for pixel.
    auto fresh = std::make_unique<CComposerDlg>();
    ASSERT_TRUE(fresh->Create(IDD_COMPOSER));
    fresh->SendMessage(WM_SKINCOMMAND, CMD_LOWER_PANEL, 0);
    fresh->ShowWindow(SW_SHOW);
    PumpFor(200);
    EXPECT_TRUE(switched == LowerPart(*fresh)) << "old texts stay on the switched window";
    fresh->DestroyWindow();
    // Set back so that later tests start in English.
    g_strLegacyLanguage = "English";
}

}  // namespace

// "Save it?" answered Yes before a new song: a save that fails says why and keeps the song, changes and all.
TEST_F(MainDispatch, ASaveThatFailsBeforeNewKeepsTheSong)
{
    program.Write("Tones/readonly.sms", "old");
    // Made read-only so that the first case's save fails; the second case fails because its folder
    // does not exist.
    std::filesystem::permissions(program.Linux("Tones/readonly.sms"), std::filesystem::perms::owner_read);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Tones/readonly.sms", "This is a readonly file."},
        {"Tones/no such folder/song.mid", "Save file failed !!!"},
    };
    for (const auto& c : cases) {
        CScore& song = dlg->m_scoreView.score;
        song.fileName = program.Win(c.name).c_str();
        song.modified = 1;
        RecordingPromptService& prompts = GetRecordingPromptService();
        prompts.Clear();
        // Yes answers the save prompt; the second recorded message is the error, and the song
        // keeps its name and its modified mark.
        prompts.QueueMessageAnswer(IDYES);
        Send(CMD_NEW);
        EXPECT_EQ(song.fileName, program.Win(c.name)) << c.name;
        EXPECT_EQ(song.modified, 1) << c.name;
        ASSERT_EQ(prompts.Messages().size(), 2u) << c.name;
        EXPECT_EQ(prompts.Messages()[1].text, c.message);
    }
    EXPECT_EQ(program.Read("Tones/readonly.sms"), "old");
}

// After a long song, scrolled and with a range marked, New shows what a window that has just started shows; an
// Open that fails does not give the broken file's name to the empty song it leaves.
TEST_F(MainDispatch, NewAndAFailedOpenShowTheSongThatIsOpen)
{
    // The texts of a window that has just started, to compare against after the command.
    const ComposerLabel shown[] = {LBL_RANGE_START, LBL_RANGE_END, LBL_DURATION, LBL_SIZE, LBL_STATUS_LEFT};
    std::vector<std::string> fresh;
    for (ComposerLabel label : shown)
        fresh.push_back(dlg->m_labels[label].GetText().GetString());

    std::filesystem::copy_file(TestDataPath("midi/bach_846.mid"), program.Linux("Tones/bach.mid"));
    dlg->OpenSong(program.Win("Tones/bach.mid").c_str());
    // The range, the score view and the scroll bar are all moved, so the command must reset each
    // one.
    dlg->m_rangeBar.m_dStart = 20.0;
    dlg->m_rangeBar.m_dEnd = 60.0;
    dlg->m_scoreView.SetRangePercent(20.0, 60.0);
    dlg->m_scoreView.ScrollToBeat(200);
    dlg->m_hScrollBar.SetScrollPos(200);
    Send(3027);
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(dlg->m_labels[shown[i]].GetText().GetString(), fresh[i]) << shown[i];
    EXPECT_EQ(dlg->m_rangeBar.m_dStart, 0.0);
    EXPECT_EQ(dlg->m_rangeBar.m_dEnd, 100.0);
    EXPECT_EQ(dlg->m_scoreView.firstVisibleBeat, 0);
    EXPECT_EQ(dlg->m_hScrollBar.GetScrollPos(), 0);

    program.Write("Tones/broken.mid", "not a song");
    // OK dismisses the error for the unreadable file.
    GetRecordingPromptService().QueueMessageAnswer(IDOK);
    dlg->OpenSong(program.Win("Tones/broken.mid").c_str());
    EXPECT_EQ(dlg->m_labels[LBL_STATUS_LEFT].GetText().Find("broken"), -1) << dlg->m_labels[LBL_STATUS_LEFT].GetText();
}
