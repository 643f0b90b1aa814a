// The clip-info file: its bytes, its read rules, partial writes, its path; clip seconds and the size estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "converter/clip_info_durations.h"
#include "converter/clip_info_file.h"
#include "converter/clip_range.h"
#include "kernel/path_map.h"
#include "tests/support/temp_folder.h"

namespace {

// Each call overwrites the same clip.ini, so no case sees another's keys. The 7, 1, 0 passed here
// come back as fade, fadeIn and fadeOut whenever the text lacks those keys, as the first ReadRules
// row expects.
ClipInfo Read(const TempFolder& dir, const std::string& text)
{
    dir.Write("clip.ini", text);
    return ReadClipInfoFile(dir.Win("clip.ini").c_str(), 7, 1, 0);
}

TEST(ClipInfoFile, WritesTheSixKeysInOrder)
{
    TempFolder dir;
    ClipInfo info;
    info.startPercent = 12.5;
    info.endPercent = 87.25;
    info.fade = 10;
    info.fadeIn = 1;
    info.fadeOut = 0;
    info.fixSize = 1;
    WriteClipInfoFile(dir.Win("clip.ini").c_str(), info);
    // Percents are written with six decimals and every line ends in CR LF, all under the one
    // [mervane] section.
    EXPECT_EQ(dir.Read("clip.ini"),
              "[mervane]\r\ntime1=12.500000\r\ntime2=87.250000\r\nfide=10\r\nfidein=1\r\nfideout=0\r\nfixsize=1\r\n");
}

TEST(ClipInfoFile, RangeKeysAndFadeKeyLeaveTheOthers)
{
    TempFolder dir;
    dir.Write("clip.ini",
              "[mervane]\r\ntime1=1.000000\r\ntime2=2.000000\r\nfide=3\r\nfidein=1\r\nfideout=1\r\n"
              "fixsize=0\r\n");
    // Only time1 and time2 are rewritten in place, and fide alone on the next call; the other keys
    // keep their values and their places. A zero range is written as given, since the write
    // applies none of the read rules.
    WriteClipRangeKeys(dir.Win("clip.ini").c_str(), 0.0, 0.0);
    WriteClipFadeKey(dir.Win("clip.ini").c_str(), 25);
    EXPECT_EQ(dir.Read("clip.ini"),
              "[mervane]\r\ntime1=0.000000\r\ntime2=0.000000\r\nfide=25\r\nfidein=1\r\n"
              "fideout=1\r\nfixsize=0\r\n");
}

TEST(ClipInfoFile, MarksInSecondsAreWrittenAsPercent)
{
    TempFolder dir;
    // Seconds become percents of the duration: 30 of 200 is 15 and 150 of 200 is 75. Only the two
    // range keys are written into a new file.
    EXPECT_TRUE(WriteClipMarks(dir.Win("clip.ini").c_str(), 30, 150, 200));
    EXPECT_EQ(dir.Read("clip.ini"), "[mervane]\r\ntime1=15.000000\r\ntime2=75.000000\r\n");
    // A zero duration returns false, and no file is created.
    EXPECT_FALSE(WriteClipMarks(dir.Win("none.ini").c_str(), 0, 5, 0));
    EXPECT_FALSE(std::filesystem::exists(dir.Linux("none.ini")));
}

TEST(ClipInfoFile, ReadsBackWhatWasWritten)
{
    TempFolder dir;
    ClipInfo info;
    info.startPercent = 33.333333;
    info.endPercent = 66.5;
    info.fade = 0;
    info.fadeIn = 0;
    info.fadeOut = 1;
    info.fixSize = 1;
    WriteClipInfoFile(dir.Win("clip.ini").c_str(), info);
    // Keys present in the file win over the fallbacks 5, 1, 0. The six written decimals carry
    // 33.333333 back unchanged.
    const ClipInfo back = ReadClipInfoFile(dir.Win("clip.ini").c_str(), 5, 1, 0);
    EXPECT_DOUBLE_EQ(back.startPercent, 33.333333);
    EXPECT_DOUBLE_EQ(back.endPercent, 66.5);
    EXPECT_EQ(back.fade, 0);
    EXPECT_EQ(back.fadeIn, 0);
    EXPECT_EQ(back.fadeOut, 1);
    EXPECT_EQ(back.fixSize, 1);
}

TEST(ClipInfoFile, ReadRules)
{
    struct Case {
        const char* text;
        double start, end;
        int fade, fadeIn, fadeOut;
    };
    // Traced from the rows: a start below 0 or not finite reads 0. An end above 100, at or below
    // 0, or not finite reads 100. A start past the end is pulled down to it (80 and 40 give 40 and
    // 40). Keys outside the [mervane] section are ignored.
    const Case cases[] = {
        {"", 0, 100, 7, 1, 0},  // never edited: the whole file, the dialog's fade options
        {"[mervane]\ntime1=10\ntime2=150\n", 10, 100, 7, 1, 0},
        {"[mervane]\ntime1=-3\ntime2=0\nfide=20\nfidein=0\nfideout=1\n", 0, 100, 20, 0, 1},
        {"[mervane]\ntime1=5\ntime2=-1\n", 5, 100, 7, 1, 0},
        {"[mervane]\ntime1=nan\ntime2=inf\n", 0, 100, 7, 1, 0},
        {"[mervane]\ntime1=80\ntime2=40\n", 40, 40, 7, 1, 0},  // a start beyond the end makes no negative clip
        {"[other]\ntime1=10\ntime2=20\n", 0, 100, 7, 1, 0},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        const ClipInfo info = Read(dir, c.text);
        EXPECT_DOUBLE_EQ(info.startPercent, c.start) << c.text;
        EXPECT_DOUBLE_EQ(info.endPercent, c.end) << c.text;
        EXPECT_EQ(info.fade, c.fade) << c.text;
        EXPECT_EQ(info.fadeIn, c.fadeIn) << c.text;
        EXPECT_EQ(info.fadeOut, c.fadeOut) << c.text;
    }
}

// Clip-info files live in a folder only the user may enter, never in the shared temporary folder; media files of
// one name in two folders have one each.
TEST(ClipInfoFile, PathIsTheMediaNameAndPathMarkInAPrivateFolder)
{
    // The folder is built from XDG_RUNTIME_DIR, so the expected prefix is that folder's
    // kestrin/clipinfo path in Windows form.
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    const CString a = GetClipInfoPath("C:\\music\\my song.mp3");
    const CString b = GetClipInfoPath("D:\\other\\my song.mp3");
    // Two folders with the same media name must give two paths, while asking twice for one media
    // path gives the same one.
    EXPECT_NE(a, b);
    EXPECT_EQ(GetClipInfoPath("C:\\music\\my song.mp3"), a);
    const std::string folder = ToWindowsPath(runtime + "/kestrin/clipinfo/");
    for (const CString& path : {a, b}) {
        // The name is the media name, a dash, eight mark characters (positions 12 to 19), then the
        // extension.
        const std::string name = std::string(path).substr(folder.size());
        EXPECT_EQ(std::string(path).substr(0, folder.size()), folder);
        EXPECT_EQ(name.substr(0, 12), "my song.mp3-");
        EXPECT_EQ(name.substr(20), ".mervaneclipinfo");
    }
    // lstat does not follow links, so a link standing in for either folder fails the directory
    // check. Both folders must grant owner-only access, 0700.
    for (const std::string& folder : {runtime + "/kestrin", runtime + "/kestrin/clipinfo"}) {
        struct stat st;
        ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

// A file of an earlier run, named after the media's name alone, stays readable for the media it records, and
// only for that one.
TEST(ClipInfoFile, AnEarlierRunsFileIsTakenOverByItsOwnMediaOnly)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    TempFolder media;
    const std::string older = runtime + "/kestrin/clipinfo/older take.wav.mervaneclipinfo";
    // This is called before the older file is written; the earlier test shows that this call
    // leaves the private folders in place.
    ASSERT_FALSE(GetClipInfoPath(media.Win("older take.wav").c_str()).IsEmpty());
    std::ofstream(older) << "[mervane]\ntime1=10\ntime2=50\nmediapath=" << media.Linux("older take.wav") << "\n";
    // A media file of the same name in a subfolder does not match the recorded mediapath, so it
    // reads the defaults 0 and 100.
    const ClipInfo other = ReadClipInfoFile(GetClipInfoPath(media.Win("sub/older take.wav").c_str()), 5, 0, 0);
    EXPECT_DOUBLE_EQ(other.startPercent, 0);
    EXPECT_DOUBLE_EQ(other.endPercent, 100);
    const CString own = GetClipInfoPath(media.Win("older take.wav").c_str());
    const ClipInfo read = ReadClipInfoFile(own, 5, 0, 0);
    EXPECT_DOUBLE_EQ(read.startPercent, 10);
    EXPECT_DOUBLE_EQ(read.endPercent, 50);
    // The media named in the older file reads its keys, and the unmarked file is then gone from
    // the folder.
    EXPECT_FALSE(std::filesystem::exists(older));
    // The taken-over file is removed under its mapped Linux path, so later runs start without it.
    std::filesystem::remove(MapPathLiteral(own.GetString()));
}

TEST(ClipRange, SecondsFromPercents)
{
    ClipInfo info;
    info.startPercent = 10;
    info.endPercent = 55.5;
    info.fade = 20;
    // With 200 seconds, a start of 10 percent gives 20 s. The range of 45.5 percent gives 91 s,
    // and a fade of 20 percent of that length gives 18.2 s.
    const ClipSeconds clip = ClipRangeSeconds(info, 200);
    EXPECT_DOUBLE_EQ(clip.start, 20);
    EXPECT_DOUBLE_EQ(clip.length, 91);
    EXPECT_DOUBLE_EQ(clip.fadeLength, 18.2);
    // A zero duration gives a zero length.
    const ClipSeconds none = ClipRangeSeconds(info, 0);
    EXPECT_EQ(none.length, 0);
}

TEST(ClipRange, TimeTextsAndSizeEstimate)
{
    EXPECT_STREQ(ClipTimeText(0), "00:00:00");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_STREQ(ClipTimeText(3725), "01:02:05");
    // 30 s stereo at 48 kHz and 320 kbit/s is the table's first entry; mono halves it.
    EXPECT_EQ(EstimateClipSizeKB(0, 0, 30, 1), 647);
    // Halving 647 rounds down to 323.
    EXPECT_EQ(EstimateClipSizeKB(0, 0, 30, 0), 323);
    EXPECT_EQ(EstimateClipSizeKB(8, 11, 15, 1), 37);
    // The tenth sample-rate label ("4kHz") and other indexes past the tables read the last row or column.
    EXPECT_EQ(EstimateClipSizeKB(9, 11, 30, 1), 74);
    EXPECT_EQ(EstimateClipSizeKB(8, 40, 30, 1), 74);
    // Negative indexes read the first row and column, giving the same 647 as indexes 0 and 0.
    EXPECT_EQ(EstimateClipSizeKB(-1, -1, 30, 1), 647);
}

TEST(ClipInfoDurations, KeptWhileTheFileIsUnchanged)
{
    TempFolder dir;
    dir.Write("a.wav", "abc");
    const CString path = dir.Win("a.wav").c_str();
    double duration = 0;
    // A path with no stored duration is not found, and the return is false.
    EXPECT_FALSE(FindMediaDuration(path, &duration));
    StoreMediaDuration(path, 12.5);
    ASSERT_TRUE(FindMediaDuration(path, &duration));
    EXPECT_EQ(duration, 12.5);
    // Rewriting the file with a fourth byte makes the stored duration miss.
    dir.Write("a.wav", "abcd");
    EXPECT_FALSE(FindMediaDuration(path, &duration));
}

}  // namespace
