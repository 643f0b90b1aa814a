// MIDI rendering and the ringtone export on the real renderer and ffmpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "audio/ffmpeg_process.h"
#include "audio/midi_audio.h"
#include "audio_test_util.h"
#include "tests/support/test_data.h"
#include "kernel/path_map.h"
#include "kernel/prompt_service.h"
#include "media/render_midi.h"
#include "media/smf_tempo_map.h"
#include "services/private_temp.h"

// The test's own environment, copied for the spawned export with PATH replaced.
extern char** environ;

using namespace audiotest;

namespace {

CWnd* const kProgress = reinterpret_cast<CWnd*>(0x2000);

// End of the last note of the song, from the note list made by another program.
double LastNoteEnd(const std::string& notesPath)
{
    // Lines starting with "track" are skipped; other lines give pitch, start and stop. Lines that
    // do not parse as three numbers are ignored, and a missing file or one with no notes gives 0.
    std::ifstream in(notesPath);
    double end = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("track", 0) == 0)
            continue;
        std::istringstream fields(line);
        double pitch, start, stop;
        if (fields >> pitch >> start >> stop)
            end = std::max(end, stop);
    }
    return end;
}

// A Standard MIDI File of the given format and track bodies (end-of-track events included by the caller).
std::vector<uint8_t> Smf(int format, const std::vector<std::vector<uint8_t>>& tracks)
{
    // The 14-byte header chunk: length 6, the format, a track count written in its low byte only
    // (so at most 255 tracks), and a division of 0x01E0.
    std::vector<uint8_t> out = {
        'M',  'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<uint8_t>(format), 0, static_cast<uint8_t>(tracks.size()),
        0x01, 0xE0};  // 480 ticks a quarter
    for (const std::vector<uint8_t>& body : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // Each track's length is written big-endian, most significant byte first, as the format
        // requires.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(body.size() >> shift));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

// Piano, one note held to the end of the song at tick 960 (one second at the default 120 bpm).
const std::vector<uint8_t> kHeldNote = {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x87, 0x40, 0xFF, 0x2F, 0x00};

// The 16-bit samples of a wave file with a 44-byte header.
std::vector<int16_t> Samples(const std::string& wavePath)
{
    // Skips the 44-byte header and reads little-endian byte pairs. A stereo file gives left and
    // right samples interleaved, and a trailing odd byte is dropped.
    std::vector<uint8_t> bytes = ReadBytes(wavePath);
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

// ffmpeg's measure of a file's level: "max_volume" or "mean_volume" in dB.
double Volume(const std::string& path, const std::string& which)
{
    // The path reaches sh as $0, so the shell quotes it and it is never pasted into the command
    // text. volumedetect prints its figures on stderr, hence 2>&1.
    std::string out =
        RunCapture({"sh", "-c", "ffmpeg -hide_banner -nostats -i \"$0\" -af volumedetect -f null - 2>&1", path});
    size_t at = out.find(which + ": ");
    // A missing figure reads as 0.0, the same as a real level of 0 dB.
    return at == std::string::npos ? 0.0 : std::atof(out.c_str() + at + which.size() + 2);
}

class MidiExport : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The renderer and its sound font are set up once for the whole suite and freed in
        // TearDownTestSuite.
        ASSERT_EQ(InitBassMidi(), 1);
        // Some sound is all these tests need: the small General MIDI set loads fastest.
        DWORD small = MidiRenderFontInit("/usr/share/sounds/sf2/TimGM6mb.sf2");
        ASSERT_NE(small, 0u);
        ASSERT_TRUE(MidiRenderStreamSetFont(0, small));
    }
    static void TearDownTestSuite() { FreeBass(); }
    void SetUp() override
    {
        context.pProgressDialog = kProgress;
        GetRecordingPromptService().Clear();
        // Each test's documents folder lies inside its own temporary folder, so Leftovers can see
        // what an export leaves there; TearDown drops the variable again.
        setenv("XDG_DOCUMENTS_DIR", dir.Linux("documents").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_DOCUMENTS_DIR"); }
    // Temporary files a run left behind: waves and logs in the documents folder, partial outputs.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> found;
        // Walks the whole temporary folder, documents folder included, and collects names starting
        // with tmpmid2wave or checkffmpegtxt, or holding .part anywhere.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Linux(""))) {
            std::string name = entry.path().filename().string();
            if (name.rfind("tmpmid2wave", 0) == 0 || name.rfind("checkffmpegtxt", 0) == 0 ||
                name.find(".part") != std::string::npos)
                found.push_back(name);
        }
        return found;
    }
    TempFolder dir;
    RecordedWindows windows;
    // What the composer passes with its exports: here, a progress dialog whose messages are recorded.
    MidiExportContext context;
    const std::string bach = TestDataPath("midi/bach_846.mid");
};

TEST_F(MidiExport, TempoMapTimesMatchTheNoteListAndEndAtTheLastEvent)
{
    SmfTempoMap map;
    ASSERT_TRUE(ReadSmfTempoMap(bach, &map));
    // The last notes stop at tick 119040; the first track's end follows 32 slow quarters later.
    EXPECT_NEAR(map.TickToSeconds(119040), LastNoteEnd(TestDataPath("midi/bach_846.notes.txt")), 0.001);
    // 134400 − 119040 = 15360 ticks, which is 32 quarters of 480 ticks; at 2.222222 s a quarter,
    // they add about 71.1 s after the last note.
    EXPECT_EQ(map.endTick, 134400u);
    EXPECT_NEAR(map.EndSeconds(), map.TickToSeconds(119040) + 32 * 2.222222, 0.001);
}

TEST_F(MidiExport, RenderWritesExactHeaderSizesAndPostsProgress)
{
    ASSERT_EQ(RenderMidiFile(CString(bach.c_str()), CString(dir.Win("song.wav")), nullptr, kProgress), 1);
    std::vector<uint8_t> bytes = ReadBytes(dir.Linux("song.wav"));
    ASSERT_GT(bytes.size(), 44u);
    // The RIFF size at byte 4 is the file size less 8, and the data size at byte 40 is the file
    // size less 44. Byte 24 holds the sample rate, byte 22 the channel count and byte 34 the bits
    // per sample.
    EXPECT_EQ(Get32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Get32(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(Get32(bytes, 24), 44100u);
    EXPECT_EQ(bytes[22], 2);
    EXPECT_EQ(bytes[34], 16);
    SmfTempoMap map;
    ASSERT_TRUE(ReadSmfTempoMap(bach, &map));
    // 176400 bytes a second is 44100 frames × 2 channels × 2 bytes, so the data length gives the
    // rendered seconds, which must match the tempo map's end.
    EXPECT_NEAR((bytes.size() - 44) / 176400.0, map.EndSeconds(), 0.001);

    std::vector<LPARAM> values = windows.Values();
    ASSERT_GE(values.size(), 3u);
    // The first post, with wParam 0, carries the range 100. The loop starts at the second value,
    // so the later values must never fall back, and the last must be 100.
    EXPECT_EQ(windows.posts.front().wParam, 0u);
    EXPECT_EQ(values.front(), 100);
    EXPECT_EQ(values.back(), 100);
    for (size_t i = 2; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
    // The dialog is shown when the render starts and hidden when it ends.
    EXPECT_EQ(windows.shows, (std::vector<int>{SW_SHOWNORMAL, SW_HIDE}));
}

// One export type, with what ffprobe must report for it as text, for example channels "1" for AMR.
struct Target {
    const char* ext;
    int type;
    const char* codec;
    const char* channels;
    const char* rate;
    const char* magic;  // start of an AMR file
    int maxKbps;        // highest bit rate the file may have; 0: not checked
};

// Test listings name a target by its extension.
void PrintTo(const Target& target, std::ostream* out) { *out << target.ext; }

class MidiExportType : public MidiExport, public ::testing::WithParamInterface<Target> {};

// One export per case, so that ctest can run them side by side.
TEST_P(MidiExportType, ExportsTheSongWithTheRightStreamAndDuration)
{
    const Target& t = GetParam();
    SmfTempoMap map;
    ASSERT_TRUE(ReadSmfTempoMap(bach, &map));
    std::string out = dir.Linux(std::string("bach.") + t.ext);
    ASSERT_EQ(ExportMidiAudio(CString(bach.c_str()), CString(dir.Win(std::string("bach.") + t.ext)), t.type, context),
              1);
    EXPECT_EQ(Probe(out, "stream=codec_name"), t.codec);
    EXPECT_EQ(Probe(out, "stream=channels"), t.channels);
    EXPECT_EQ(Probe(out, "stream=sample_rate"), t.rate);
    // A ringtone's size: AAC at 128 kb/s, not the several hundred a quality setting gives.
    if (t.maxKbps) {
        // ffprobe reports bits per second, hence maxKbps × 1000; m4r may reach 130 kb/s.
        EXPECT_LE(std::atoi(Probe(out, "stream=bit_rate").c_str()), t.maxKbps * 1000);
    }
    double duration;
    if (t.magic) {
        // AMR files carry no duration; their 20 ms frames count it exactly.
        std::string packets = RunCapture({"ffprobe", "-v", "error", "-count_packets", "-select_streams", "a:0",
                                          "-show_entries", "stream=nb_read_packets", "-of", "default=nw=1:nk=1", out});
        // Each AMR frame lasts 20 ms, so for example 3000 packets make 60 s.
        duration = std::atof(packets.c_str()) * 0.02;
        std::vector<uint8_t> bytes = ReadBytes(out);
        std::string magic = t.magic;
        // The file must begin with the target's magic text.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + magic.size()), magic);
    } else {
        duration = std::atof(Probe(out, "format=duration").c_str());
    }
    // The output's length must be within 0.2 s of the tempo map's end.
    EXPECT_NEAR(duration, map.EndSeconds(), 0.2);
    EXPECT_TRUE(GetRecordingPromptService().Messages().empty());
    EXPECT_EQ(windows.Values().back(), 100);
    EXPECT_EQ(windows.shows.back(), SW_HIDE);
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
    // One bar over both runs: the dialog hears of two runs before the render's range.
    ASSERT_GE(windows.posts.size(), 2u);
    // A post with wParam 2 and lParam 2 comes first, then the render's range post with wParam 0.
    EXPECT_EQ(windows.posts[0].wParam, 2u);
    EXPECT_EQ(windows.posts[0].lParam, 2);
    EXPECT_EQ(windows.posts[1].wParam, 0u);
}

// Each case is named by its extension, such as
// Types/MidiExportType.ExportsTheSongWithTheRightStreamAndDuration/mp3.
INSTANTIATE_TEST_SUITE_P(Types, MidiExportType,
                         ::testing::Values(Target{"m4r", EXPORT_TYPE_M4R, "aac", "2", "44100", nullptr, 130},
                                           Target{"mp3", EXPORT_TYPE_MP3, "mp3", "2", "44100", nullptr, 0},
                                           Target{"amr", EXPORT_TYPE_AMR, "amr_nb", "1", "8000", "#!AMR\n", 0},
                                           Target{"awb", EXPORT_TYPE_AWB, "amr_wb", "1", "16000", "#!AMR-WB\n", 0}),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.ext); });

TEST_F(MidiExport, AFailedRenderStopsBeforeFfmpeg)
{
    // Eight bytes of text and no MIDI header: the render fails, nothing is posted, no output
    // appears and the user gets exactly one message.
    WriteBytes(dir.Linux("bad.mid"), {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'});
    EXPECT_EQ(ExportMidiAudio(CString(dir.Win("bad.mid")), CString(dir.Win("bad.mp3")), EXPORT_TYPE_MP3, context), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Linux("bad.mp3")));
    EXPECT_TRUE(windows.posts.empty());
    auto messages = GetRecordingPromptService().Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can't run BASS_MIDI_StreamCreateFile!");
}

TEST_F(MidiExport, WithoutProgressDialogNothingIsPostedAndUnknownTypesGetNoOptions)
{
    // 4 is not a type with options, so the result is empty. The call without a context writes a
    // plain 16-bit wave and, having no progress dialog, posts and shows nothing.
    EXPECT_EQ(GetExportOptions(4), CString());
    ASSERT_EQ(ExportMidiAudio(CString(TestDataPath("midi/beat.mid").c_str()), CString(dir.Win("beat.wav")), 0), 1);
    EXPECT_EQ(Probe(dir.Linux("beat.wav"), "stream=codec_name"), "pcm_s16le");
    EXPECT_TRUE(windows.posts.empty());
    EXPECT_TRUE(windows.shows.empty());
}

TEST_F(MidiExport, RenderIsNormalisedToMinusOneDbfsWithoutClippingAndEndsWithoutAClick)
{
    for (const char* song : {"midi/bach_846.mid", "midi/TheEntertainer.mid", "midi/beat.mid"}) {
        std::string wave = dir.Linux("level.wav");
        ASSERT_EQ(
            RenderMidiFile(CString(TestDataPath(song).c_str()), CString(dir.Win("level.wav")), nullptr, kProgress), 1)
            << song;
        double peak = Volume(wave, "max_volume");
        std::printf("%s: peak %.1f dBFS, mean %.1f dBFS\n", song, peak, Volume(wave, "mean_volume"));
        EXPECT_NEAR(peak, -1.0, 0.15) << song;
        std::vector<int16_t> samples = Samples(wave);
        // Any sample of magnitude 32767 or more counts as clipped; -32768 counts too, since its
        // absolute value as an int is 32768.
        size_t clipped = std::count_if(samples.begin(), samples.end(), [](int16_t v) { return std::abs(v) >= 32767; });
        EXPECT_EQ(clipped, 0u) << song;
    }

    // A note still sounding when the song ends fades out over the last milliseconds, to silence.
    WriteBytes(dir.Linux("held.mid"), Smf(0, {kHeldNote}));
    ASSERT_EQ(RenderMidiFile(CString(dir.Win("held.mid")), CString(dir.Win("held.wav")), nullptr, kProgress), 1);
    std::vector<int16_t> samples = Samples(dir.Linux("held.wav"));
    // kHeldNote ends at tick 960, one second, so the file holds 44100 frames of two channels.
    ASSERT_EQ(samples.size(), 2u * 44100);  // the length is kept
    EXPECT_EQ(samples[samples.size() - 1], 0);
    EXPECT_EQ(samples[samples.size() - 2], 0);
    // fromEnd and toEnd count frames back from the end, each doubled for the two interleaved
    // channels. At 44100 Hz, 1323 frames are 30 ms, 441 are 10 ms and 22 are about half a
    // millisecond.
    auto loudest = [&](size_t fromEnd, size_t toEnd) {
        int peak = 0;
        for (size_t i = samples.size() - 2 * fromEnd; i < samples.size() - 2 * toEnd; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    };
    int beforeTheFade = loudest(1323, 441);  // 30 ms to 10 ms before the end
    EXPECT_GT(beforeTheFade, 1000);
    // The last half millisecond must stay below a tenth of the loudest level heard 30 to 10 ms
    // before the end.
    EXPECT_LT(loudest(22, 0), beforeTheFade / 10);  // the last half millisecond
}

TEST_F(MidiExport, SongsWithoutSoundAreNotExportedAndTheOlderFileStays)
{
    std::vector<uint8_t> cut = Smf(0, {kHeldNote});
    // 26 bytes keep the 14-byte header, the 8-byte track header and four body bytes: a delta, the
    // program change with its program, and the next delta. The track's length still claims 12
    // bytes.
    cut.resize(26);  // the track stops after its program change
    // "no tracks" is format 1 with a count of 0. "no notes" holds a program change and, 480 ticks
    // later (0x83 0x60), its end-of-track.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"no tracks", Smf(1, {})},
        {"no notes", Smf(0, {{0x00, 0xC0, 0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00}})},
        {"cut off", cut},
    };
    for (const auto& [what, bytes] : cases) {
        GetRecordingPromptService().Clear();
        WriteBytes(dir.Linux("song.mid"), bytes);
        // A file already at the output path; a refused export must leave it byte for byte, and
        // each case must bring the user exactly one message.
        WriteBytes(dir.Linux("song.m4r"), {'o', 'l', 'd'});
        EXPECT_EQ(ExportMidiAudio(CString(dir.Win("song.mid")), CString(dir.Win("song.m4r")), EXPORT_TYPE_M4R, context),
                  0)
            << what;
        EXPECT_EQ(ReadBytes(dir.Linux("song.m4r")), (std::vector<uint8_t>{'o', 'l', 'd'})) << what;
        EXPECT_EQ(GetRecordingPromptService().Messages().size(), 1u) << what;
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

TEST_F(MidiExport, AnExportStoppedHalfWayKeepsTheOlderFile)
{
    WriteBytes(dir.Linux("bach.mp3"), {'o', 'l', 'd'});
    // Cancels at the first pump while ffmpeg runs, which is after the render, part-way through
    // encoding.
    windows.pumpAction = [] {
        if (CFfmpegProcess::IsRunning())
            CFfmpegProcess::Cancel();
    };
    EXPECT_EQ(ExportMidiAudio(CString(bach.c_str()), CString(dir.Win("bach.mp3")), EXPORT_TYPE_MP3, context), 0);
    EXPECT_EQ(ReadBytes(dir.Linux("bach.mp3")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

TEST_F(MidiExport, FailuresTellTheUserWhy)
{
    const std::string beat = TestDataPath("midi/beat.mid");
    const std::string empty = dir.Linux("empty");
    std::filesystem::create_directory(empty);
    struct Case {
        CString output;
        const char* path;  // PATH while exporting; null: unchanged
        std::string cause;
    } cases[] = {
        {CString(dir.Win("no-folder/beat.m4r")), nullptr, "No such file or directory"},
        {CString(dir.Win("beat.m4r")), empty.c_str(), "Can't start ffmpeg: No such file or directory"},
    };
    // PATH is saved and set back after each case. The second case points it at an empty folder so
    // that no ffmpeg can be found.
    std::string path = getenv("PATH");
    for (const Case& c : cases) {
        GetRecordingPromptService().Clear();
        if (c.path)
            setenv("PATH", c.path, 1);
        int result = ExportMidiAudio(CString(beat.c_str()), c.output, EXPORT_TYPE_M4R, context);
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(result, 0);
        auto messages = GetRecordingPromptService().Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find(c.cause), std::string::npos) << messages[0].text;
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

// The other program's export runs while this one renders, with the same documents folder.
std::string g_otherSong, g_otherOutput;
bool g_otherDone = false;

TEST_F(MidiExport, TwoExportsAtOnceEachWriteTheirOwnSong)
{
    const std::string beat = TestDataPath("midi/beat.mid");
    // The pump lambda captures nothing, so the song, the output and the done flag reach it through
    // globals.
    g_otherSong = beat;
    g_otherOutput = dir.Linux("other.mp3");
    g_otherDone = false;
    // The other export runs to its end inside the first pump call only, while this export is still
    // under way.
    windows.pumpAction = [] {
        if (g_otherDone)
            return;
        g_otherDone = true;
        RunCapture({AUDIOTOOL_PATH, "export", g_otherSong, g_otherOutput});
    };
    ASSERT_EQ(ExportMidiAudio(CString(bach.c_str()), CString(dir.Win("mine.mp3")), EXPORT_TYPE_MP3, context), 1);
    ASSERT_TRUE(g_otherDone);
    const std::pair<std::string, std::string> exports[] = {{bach, "mine.mp3"}, {beat, "other.mp3"}};
    for (const auto& [song, output] : exports) {
        SmfTempoMap map;
        ASSERT_TRUE(ReadSmfTempoMap(song, &map));
        // Each output must be as long as its own song, so neither export picked up the other's
        // wave.
        EXPECT_NEAR(std::atof(Probe(dir.Linux(output), "format=duration").c_str()), map.EndSeconds(), 0.2) << output;
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>());
}

}  // namespace

// What the pump saw while ffmpeg encoded: the waves in the scratch folder, this run's records of files elsewhere.
std::vector<std::string> g_seenWaves, g_seenRecords;

// With an error_code, a missing folder yields an empty list instead of throwing. Only names
// starting with prefix are kept.
std::vector<std::string> NamesIn(const CString& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(MapPathLiteral(folder.GetString()), error))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(MidiExport, TheWaveIsRenderedOnDiskAndThePartBeingEncodedIsRecorded)
{
    g_seenWaves.clear();
    g_seenRecords.clear();
    windows.pumpAction = [] {
        // Looks only while ffmpeg runs, and stops looking once a record has been seen, so the
        // lists show the folders during encoding.
        if (!CFfmpegProcess::IsRunning() || !g_seenRecords.empty())
            return;
        g_seenWaves = NamesIn(GetScratchFolder(), "tmpmid2wave");
        g_seenRecords = NamesIn(GetPrivateTempFolder(), "file-");
    };
    ASSERT_EQ(ExportMidiAudio(CString(bach.c_str()), CString(dir.Win("bach.m4r")), EXPORT_TYPE_M4R, context), 1);
    // The disk's cache folder, not the runtime folder in memory.
    EXPECT_EQ(MapPathLiteral(GetScratchFolder().GetString()).rfind(std::string(getenv("HOME")) + "/.cache/", 0), 0u);
    ASSERT_EQ(g_seenWaves.size(), 1u);
    ASSERT_EQ(g_seenRecords.size(), 1u);
    // The record names the output's part file, "bach.part-" followed by a suffix, behind the
    // "file-" prefix.
    EXPECT_EQ(g_seenRecords[0].rfind("file-bach.part-", 0), 0u) << g_seenRecords[0];
    EXPECT_TRUE(NamesIn(GetPrivateTempFolder(), "file-").empty());  // forgotten once in place
    // Once the export is done, neither the record nor the wave remains.
    EXPECT_TRUE(NamesIn(GetScratchFolder(), "tmpmid2wave").empty());
}

TEST_F(MidiExport, APartLeftByAKilledExportGoesAtTheNextStart)
{
    // An ffmpeg that never ends holds the other program's export in its encoding.
    const std::string bin = dir.Linux("bin");
    std::filesystem::create_directory(bin);
    // A script named ffmpeg that sleeps 600 s, placed first in the child's PATH, so the child's
    // encoding never finishes.
    std::ofstream(bin + "/ffmpeg") << "#!/bin/sh\nexec sleep 600\n";
    std::filesystem::permissions(bin + "/ffmpeg", std::filesystem::perms::owner_all);
    std::vector<std::string> environment = {"PATH=" + bin + ":" + getenv("PATH")};
    // Every variable other than PATH is passed on unchanged.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PATH=", 5) != 0)
            environment.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string args[] = {AUDIOTOOL_PATH, "export", TestDataPath("midi/beat.mid"), dir.Linux("beat.m4r")};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // With the default group 0, the child leads a new process group whose id is its pid, so
    // kill(-pid) below also reaches the script it starts.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data()), 0);
    posix_spawnattr_destroy(&attributes);
    auto parts = [&] { return NamesIn(CString(dir.Win().c_str()), "beat.part-"); };
    // Polls every 10 ms, up to 6000 times (60 s), until the export's part file appears.
    for (int waited = 0; waited < 6000 && parts().empty(); ++waited)
        usleep(10000);
    ASSERT_EQ(parts().size(), 1u);
    // SIGKILL gives the export no chance to clean up, so its part file stays behind.
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // Dropping the private temp folder and making it again must clear away the part file the
    // killed run left.
    RemovePrivateTempFolder();
    GetPrivateTempFolder();  // what a program's start does
    EXPECT_TRUE(parts().empty());
}
