// Save and Save As: the writer chosen by type, the file name kept, and the path chosen for audio types.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "kernel/prompt_service.h"
#include "song/score.h"
#include "song/song_files.h"
#include "song_test_files.h"

namespace {

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override { GetRecordingPromptService().Clear(); }
    RecordingPromptService& prompts = GetRecordingPromptService();
    TempFolder folder;
    CScore song;
};

}  // namespace

TEST_F(SaveTest, KindsFromTheLastThreeLetters)
{
    EXPECT_EQ(SongFileKindOf("a.MID"), SONG_KIND_MID);
    EXPECT_EQ(SongFileKindOf("a.Mmf"), SONG_KIND_MMF);
    EXPECT_EQ(SongFileKindOf("x.sms"), SONG_KIND_SMS);
    EXPECT_EQ(SongFileKindOf("x.m4r"), SONG_KIND_M4R);
    EXPECT_EQ(SongFileKindOf("x.awb"), SONG_KIND_AWB);
    EXPECT_EQ(SongFileKindOf("x.txt"), SONG_KIND_NONE);
    EXPECT_EQ(SongFileKindOf("id"), SONG_KIND_NONE);
}

TEST_F(SaveTest, SaveAsMidiKeepsTheChosenCase)
{
    std::string path = folder.Win("Song.MID");
    prompts.QueueFileAnswer(path);
    CString chosen;
    EXPECT_EQ(song.SaveAs(&chosen), SONG_KIND_MID);
    EXPECT_EQ(song.fileName, path.c_str());
    EXPECT_TRUE(std::filesystem::exists(folder.Linux("Song.MID")));
    EXPECT_EQ(chosen, path.c_str());
    ASSERT_EQ(prompts.FilePrompts().size(), 1u);
    FilePromptRequest request = prompts.FilePrompts()[0];
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, "mid");
    EXPECT_EQ(request.filter,
              "Tonwick(*.m4r)|*.m4r|SMAF Files (*.mmf)|*.mmf|MP3 File(*.mp3)|*.mp3|Midi Files (*.mid)|*.mid||");
    EXPECT_EQ(request.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));

    // Save then writes the same file again by its name.
    std::filesystem::remove(folder.Linux("Song.MID"));
    EXPECT_EQ(song.Save(), SONG_KIND_MID);
    EXPECT_TRUE(std::filesystem::exists(folder.Linux("Song.MID")));
}

TEST_F(SaveTest, SaveAsAudioReturnsThePathWithoutRenamingTheSong)
{
    song.fileName = "C:\\songs\\tune.sms";
    std::string path = folder.Win("Ring.m4r");
    prompts.QueueFileAnswer(path);
    CString chosen;
    EXPECT_EQ(song.SaveAs(&chosen), SONG_KIND_M4R);
    EXPECT_EQ(song.fileName, "C:\\songs\\tune.sms");
    EXPECT_EQ(chosen, path.c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.Linux("Ring.m4r")));
}

TEST_F(SaveTest, CancelAndTypesThatWriteNothing)
{
    prompts.QueueFileAnswer(std::nullopt);
    song.fileName = "keep.mid";
    CString chosen = "untouched";
    EXPECT_EQ(song.SaveAs(&chosen), 0);
    EXPECT_EQ(song.fileName, "keep.mid");
    EXPECT_EQ(chosen, "untouched");

    song.fileName = folder.Win("picture.jpg").c_str();
    EXPECT_EQ(song.Save(), SONG_KIND_JPG);
    EXPECT_FALSE(std::filesystem::exists(folder.Linux("picture.jpg")));

    song.fileName = folder.Win("tune.sms").c_str();
    EXPECT_EQ(song.Save(), SONG_KIND_SMS);
    EXPECT_TRUE(std::filesystem::exists(folder.Linux("tune.sms")));
}

TEST_F(SaveTest, UnnamedSongSaveAsks)
{
    prompts.QueueFileAnswer(folder.Win("first.sms"));
    EXPECT_EQ(song.Save(), SONG_KIND_SMS);
    EXPECT_TRUE(std::filesystem::exists(folder.Linux("first.sms")));
}

// Save writes no audio type: a ringtone name chosen for an unnamed song saves nothing, and the question before
// Close, Open and New must not take it for a save.
TEST_F(SaveTest, AnUnnamedSongGivenARingtoneNameIsNotSaved)
{
    song.modified = 1;
    prompts.QueueFileAnswer(folder.Win("first.m4r"));
    EXPECT_EQ(song.Save(), SONG_KIND_NONE);
    EXPECT_TRUE(song.fileName.IsEmpty());
    EXPECT_EQ(song.modified, 1);
    EXPECT_FALSE(std::filesystem::exists(folder.Linux("first.m4r")));
}

TEST_F(SaveTest, AFileNobodyMayWriteIsRefusedByEveryWriter)
{
    // Refused whoever runs the program, the superuser included.
    for (const char* name : {"ro.sms", "ro.mid", "ro.mmf"}) {
        prompts.Clear();
        WriteBytes(folder.Linux(name), {1, 2, 3});
        std::filesystem::permissions(folder.Linux(name), std::filesystem::perms::owner_read);
        EXPECT_EQ(SaveSongFile(song, folder.Win(name).c_str()), 0) << name;
        ASSERT_EQ(prompts.Messages().size(), 1u) << name;
        EXPECT_EQ(prompts.Messages().back().text, "This is a readonly file.");
        EXPECT_EQ(ReadBytes(folder.Linux(name)), (Bytes{1, 2, 3})) << name;
    }
}

TEST_F(SaveTest, SavingWritesThroughALinkAndKeepsModeOwnerAndGroup)
{
    WriteBytes(folder.Linux("real.mid"), {1, 2, 3});
    std::filesystem::permissions(folder.Linux("real.mid"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The superuser can give the file a group of its own; anyone else keeps theirs.
    gid_t group = geteuid() == 0 ? getgid() + 4321 : getgid();
    ASSERT_EQ(chown(folder.Linux("real.mid").c_str(), geteuid(), group), 0);
    std::filesystem::create_directory(folder.Linux("links"));
    std::filesystem::create_symlink("../real.mid", folder.Linux("links/song.mid"));

    ASSERT_EQ(SaveSongFile(song, folder.Win("links/song.mid").c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Linux("links/song.mid")));
    Bytes written = ReadBytes(folder.Linux("real.mid"));
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), (Bytes{'M', 'T', 'h', 'd'}));
    struct stat st;
    ASSERT_EQ(stat(folder.Linux("real.mid").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Linux("links")),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left

    // A link to a file not made yet creates it where the link points.
    std::filesystem::create_symlink("new.mid", folder.Linux("ahead.mid"));
    ASSERT_EQ(SaveSongFile(song, folder.Win("ahead.mid").c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Linux("new.mid")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Linux("ahead.mid")));
}

namespace {

// Notes of a song file as it opens again.
int NotesIn(const std::string& path)
{
    CScore song;
    if (OpenSongFile(song, path.c_str()) != 1)
        return -1;
    int count = 0;
    for (int t = 0; t < kMaxTracks; ++t)
        for (const NoteEvent* note = song.GetTrackNotes(t); note; note = note->next)
            ++count;
    return count;
}

// Four quarter notes, one a beat, the middle two marked as the range (play mode 2).
void FourNotesWithTheMiddleMarked(CScore& song)
{
    for (int beat = 0; beat < 4; ++beat)
        song.GetTrack(0)->InsertNote(false, beat * 96, beat * 96 + 90, 60, 100, 0, 0, 0, 0, 0, 0);
    song.playMode = 2;
    song.loopStart = 96;
    song.loopEnd = 200;
}

}  // namespace

// The song's own file always gets all of the song. Save As of a marked range writes the range, as a ringtone
// is made, but that file does not become the song's: its name and "modified" stay, so the question still asks.
TEST_F(SaveTest, SaveWritesTheWholeSongAndSaveAsOfARangeKeepsTheSongsName)
{
    const struct {
        const char* name;
        bool range;
        int notes;
        bool renamed;
        int modified;
    } cases[] = {
        {"range.mid", true, 2, false, 1}, {"range.mmf", true, 2, false, 1}, {"range.sms", true, 4, true, 0},
        {"whole.mid", false, 4, true, 0}, {"whole.mmf", false, 4, true, 1},
    };
    for (const auto& c : cases) {
        CScore song;
        FourNotesWithTheMiddleMarked(song);
        if (!c.range)
            song.loopStart = 0, song.loopEnd = song.UpdateScoreLength();
        const std::string own = folder.Win(std::string("own-") + c.name + ".mid");
        song.fileName = own.c_str();
        song.modified = 1;
        prompts.QueueFileAnswer(folder.Win(c.name));
        song.SaveAs();
        EXPECT_EQ(NotesIn(folder.Linux(c.name)), c.notes) << c.name;
        EXPECT_EQ(song.fileName, c.renamed ? folder.Win(c.name).c_str() : own.c_str()) << c.name;
        EXPECT_EQ(song.modified, c.modified) << c.name;
        EXPECT_EQ(song.playMode, 2) << c.name;

        // Save writes every note to the song's file, and the range stays marked.
        song.fileName = own.c_str();
        song.modified = 1;
        song.loopStart = 96;
        song.loopEnd = 200;
        EXPECT_EQ(song.Save(), SONG_KIND_MID) << c.name;
        EXPECT_EQ(NotesIn(folder.Linux(std::string("own-") + c.name + ".mid")), 4) << c.name;
        EXPECT_EQ(song.modified, 0) << c.name;
        EXPECT_EQ(song.playMode, 2) << c.name;
        EXPECT_EQ(song.loopEnd, 200) << c.name;
    }
    EXPECT_TRUE(prompts.Messages().empty());
}

// A .mmf holds the song's first five seconds (800 ticks at 100 bpm): Save writes over the song's .mmf only when
// the song fits, and otherwise asks for a name; a .mmf chosen there that is still too short is written but does
// not become the song's file, and Save then answers that nothing was saved.
TEST_F(SaveTest, ASongLongerThanAMmfIsNotSavedOverItsMmf)
{
    const struct {
        int lastNoteStart;
        bool fits;
    } cases[] = {{700, true}, {900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastNoteStart);
        CScore song;
        song.GetTrack(0)->InsertNote(false, 0, 90, 60, 100, 0, 0, 0, 0, 0, 0);
        song.GetTrack(0)->InsertNote(false, c.lastNoteStart, c.lastNoteStart + 90, 62, 100, 0, 0, 0, 0, 0, 0);
        WriteBytes(folder.Linux("tune.mmf"), {1, 2, 3});
        song.fileName = folder.Win("tune.mmf").c_str();
        song.modified = 1;
        prompts.Clear();
        prompts.QueueFileAnswer(folder.Win("other.mmf"));
        const int saved = song.Save();
        EXPECT_EQ(prompts.FilePrompts().size(), c.fits ? 0u : 1u);
        EXPECT_EQ(ReadBytes(folder.Linux("tune.mmf")) == (Bytes{1, 2, 3}), !c.fits);
        EXPECT_EQ(NotesIn(folder.Linux(c.fits ? "tune.mmf" : "other.mmf")), c.fits ? 2 : 1);
        EXPECT_EQ(saved, c.fits ? SONG_KIND_MMF : SONG_KIND_NONE);
        EXPECT_EQ(song.fileName, folder.Win("tune.mmf").c_str());
        EXPECT_EQ(song.modified, 1);
        std::filesystem::remove(folder.Linux("other.mmf"));
    }
}

// A whole-song .mid clears "modified" only when the song holds nothing the file leaves out.
TEST_F(SaveTest, AMidSaveKeepsTheSongModifiedWhenTheFileLeavesSomethingOut)
{
    const struct {
        const char* what;
        void (*add)(CScore& song);
        int modified;
    } cases[] = {
        {"nothing", [](CScore&) {}, 0},
        {"the clef the notes give, in measure 2", [](CScore& s) { s.SetClefFrom(true, 0, 384, CLEF_G); }, 0},
        {"a placed symbol", [](CScore& s) { s.GetTrack(0)->InsertPlacedSymbol(3, 0, 1.0, 2.0, 0); }, 1},
        {"a curve", [](CScore& s) { s.GetTrack(0)->InsertCurveMark(CurveMark{}); }, 1},
        {"a note text",
         [](CScore& s) {
             TextAnnotation text;
             text.tick = 96;
             s.InsertTextAnnotation(text);
         },
         1},
        {"a repeat mark", [](CScore& s) { s.InsertMeasureMark(0, 1); }, 1},
        {"a moved line", [](CScore& s) { s.lineGaps[3] = 7.5; }, 1},
        {"a head the layout shifted", [](CScore& s) { s.GetTrack(0)->notes->headShift = 3; }, 0},
        {"a stem turned down", [](CScore& s) { s.GetTrack(0)->notes->stemDirection = -1; }, 1},
        {"a clef chosen in measure 2", [](CScore& s) { s.SetClefFrom(true, 0, 384, CLEF_BASS); }, 1},
        {"a hidden track with notes",
         [](CScore& s) {
             s.EnsureTrackCount(1);
             s.GetTrack(1)->InsertNote(false, 0, 90, 48, 100, 0, 0, 0, 0, 0, 0);
             s.GetTrack(1)->SetShown(false);
         },
         1},
    };
    for (const auto& c : cases) {
        CScore song;
        song.GetTrack(0)->InsertNote(false, 0, 90, 72, 100, 0, 0, 0, 0, 0, 0);
        c.add(song);
        song.fileName = folder.Win("song.mid").c_str();
        song.modified = 1;
        EXPECT_EQ(song.Save(), SONG_KIND_MID) << c.what;
        EXPECT_EQ(song.modified, c.modified) << c.what;
    }
}
