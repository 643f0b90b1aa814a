// Standard MIDI File writer: whole files compared byte for byte with hand-built expectations.
#include <gtest/gtest.h>

#include <string>

#include "song/score.h"
#include "song_test_files.h"

namespace {

const Bytes kEmptyTexts = {0x00, 0xFF, 0x03, 0x01, 0x00, 0x00, 0xFF, 0x03, 0x01, 0x00, 0x00, 0xFF, 0x01, 0x01, 0x00,
                           0x00, 0xFF, 0x01, 0x01, 0x00, 0x00, 0xFF, 0x02, 0x01, 0x00, 0x00, 0xFF, 0x01, 0x00};

// A new song's own tempo, 100 bpm (600000 microseconds), at tick 0.
const Bytes kNewSongTempo = {0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0};

// The folder names one file two ways. The save goes through the Windows form and the read-back
// through the Linux form. A failed save is recorded by the EXPECT, but the read still runs, so the
// later byte comparison fails as well.
Bytes Saved(CScore& song, const TempFolder& folder)
{
    std::string path = folder.Win("out.mid");
    EXPECT_EQ(song.SaveMidiFile(path.c_str()), 1);
    return ReadBytes(folder.Linux("out.mid"));
}

}  // namespace

TEST(MidiWriter, NewSongWithNotesByteForByte)
{
    TempFolder folder;
    CScore song;
    CTrack* t = song.GetTrack(0);
    // Two notes start at tick 0 and one starts at 96, exactly where the first two end. This tests
    // the order of equal-tick events.
    t->InsertNote(false, 0, 96, 60, 100, 0, 0, 0, 0, 0, 0);
    t->InsertNote(false, 0, 96, 64, 100, 0, 0, 0, 0, 0, 0);
    t->InsertNote(false, 96, 192, 60, 100, 0, 0, 0, 0, 0, 0);
    // 120 bpm is written as 500000 microseconds per quarter, which is 0x07A120 below.
    song.SetTempoAt(false, 120, 0);

    Bytes conductor = kEmptyTexts;
    Append(conductor, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    // 4/4 in file form: the numerator 4, the denominator as the power of two 2, 0x24 = 36 clocks
    // and 8 thirty-seconds.
    Append(conductor, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08});
    Append(conductor, {0x00, 0xFF, 0x2F, 0x00});
    Bytes track = {0x00, 0xFF, 0x03, 0x01, 0x00};
    Append(track, {0x00, 0xC0, 0x00});        // the track's own program change at 0
    Append(track, {0x00, 0x90, 0x40, 0x64});  // E4 before C4 at the same tick
    Append(track, {0x00, 0x3C, 0x64});        // running status
    // A delta of 0x60 is 96 ticks. The note-off carries the note's velocity 100 (0x64) rather than
    // zero.
    Append(track, {0x60, 0x80, 0x40, 0x64});
    Append(track, {0x00, 0x3C, 0x64});  // the note-off at 96 before the next note-on
    Append(track, {0x00, 0x90, 0x3C, 0x64});
    Append(track, {0x60, 0x80, 0x3C, 0x64});
    Append(track, {0x00, 0xFF, 0x2F, 0x00});
    // Tracks 1-3 are shown but lie beyond the track count: neither counted nor written.
    EXPECT_EQ(Saved(song, folder), MidiFile(1, 2, 96, {conductor, track}));
}

TEST(MidiWriter, ControlRecordsWithoutAChannelStatusAreLeftOut)
{
    // Records of status 0 (kept by older score files), a system status and a note status
    // have no control form: written, their bytes would shift every later event.
    TempFolder folder;
    CScore song;
    CTrack* t = song.GetTrack(0);
    // Only the 0xB0 record at tick 30 has a channel form. The records at 0, 10 and 20 must vanish
    // without leaving any bytes.
    t->InsertControl(0x00, 0x05, 0x00, 0);
    t->InsertControl(0xF0, 0x01, 0x02, 10);
    t->InsertControl(0x90, 0x3C, 0x40, 20);
    t->InsertControl(0xB0, 0x07, 0x50, 30);
    t->InsertNote(false, 0, 96, 60, 100, 0, 0, 0, 0, 0, 0);

    Bytes conductor = kEmptyTexts;
    Append(conductor, kNewSongTempo);
    Append(conductor, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08, 0x00, 0xFF, 0x2F, 0x00});
    Bytes track = {0x00, 0xFF, 0x03, 0x01, 0x00};
    Append(track, {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64});
    // A delta of 30 after the note-on at 0.
    Append(track, {0x1E, 0xB0, 0x07, 0x50});
    // 30 + 0x42 (66) = 96, the end of the note.
    Append(track, {0x42, 0x80, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(Saved(song, folder), MidiFile(1, 2, 96, {conductor, track}));
}

TEST(MidiWriter, TicksStayWithinFourByteDeltas)
{
    TempFolder folder;
    CScore song;
    CTrack* t = song.GetTrack(0);
    t->InsertNote(false, 0, 96, 60, 100, 0, 0, 0, 0, 0, 0);
    // This start lies far past what four delta bytes can reach from the previous event.
    t->InsertNote(false, 0x7FFFFF00, 0x7FFFFF60, 62, 100, 0, 0, 0, 0, 0, 0);

    Bytes conductor = kEmptyTexts;
    Append(conductor, kNewSongTempo);
    Append(conductor, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08, 0x00, 0xFF, 0x2F, 0x00});
    Bytes track = {0x00, 0xFF, 0x03, 0x01, 0x00};
    Append(track, {0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x64, 0x60, 0x80, 0x3C, 0x64});
    // FF FF FF 1F decodes to 0x0FFFFF9F. Added to the note-off at 96, this gives 0x0FFFFFFF, the
    // largest tick a four-byte quantity can hold. The note's end is clamped to the same tick,
    // which is why the note-off below has a delta of zero.
    Append(track, {0xFF, 0xFF, 0xFF, 0x1F, 0x90, 0x3E, 0x64});  // held at the last tick a delta reaches
    Append(track, {0x00, 0x80, 0x3E, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(Saved(song, folder), MidiFile(1, 2, 96, {conductor, track}));

    CScore again;
    // The return value is not checked; the assertions on the notes below catch a failed read.
    again.LoadMidiFile(folder.Win("out.mid").c_str());
    ASSERT_NE(again.GetTrack(0)->notes, nullptr);
    ASSERT_NE(again.GetTrack(0)->notes->next, nullptr);
    EXPECT_EQ(again.GetTrack(0)->notes->next->start, kMaxFileTick);
}

TEST(MidiWriter, SignaturesTextsAndData)
{
    TempFolder folder;
    CScore song;
    // A key of one flat, written as the signed byte 0xFF followed by 0x00.
    song.SetKeySignatureFrom(0, -1, 0);
    song.SetTempoAt(false, 100, 0);
    song.copyright = std::string(200, 'c').c_str();
    song.furtherTexts = std::string(250, 'f').c_str();
    const uint8_t sysEx[] = {0x41, 0x10, 0xF7};
    song.InsertSysEx(10, sizeof sysEx, sysEx);
    CTrack* t = song.GetTrack(0);
    t->SetName("Lead");
    t->InsertControl(0xB0, 7, 90, 0);
    // A pitch-bend record at tick 5: 0xE0 with the bytes 0 and 64.
    t->InsertControl(0xE0, 0, 64, 5);
    uint8_t data[200];
    for (int i = 0; i < 200; ++i)
        data[i] = static_cast<uint8_t>(i & 0x7F);
    // This data event is written as 0xF0, then its length as a variable-length quantity, then the
    // 200 bytes unchanged, one tick after the bend at 5.
    t->InsertDataEvent(6, 200, data);

    Bytes conductor = {0x00, 0xFF, 0x03, 0x01, 0x00, 0x00, 0xFF, 0x03, 0x01, 0x00,
                       0x00, 0xFF, 0x01, 0x01, 0x00, 0x00, 0xFF, 0x01, 0x01, 0x00};
    // 0x81 0x49 is 201: the 200 'c' bytes plus the zero byte appended below.
    Append(conductor, {0x00, 0xFF, 0x02, 0x81, 0x49});
    Append(conductor, Bytes(200, 'c'));
    Append(conductor, {0x00});
    // 250 bytes of further text become text events of 100, 100 and 50 bytes, none of them ending
    // in a zero.
    for (int piece : {100, 100, 50}) {
        Append(conductor, {0x00, 0xFF, 0x01, static_cast<uint8_t>(piece)});
        Append(conductor, Bytes(piece, 'f'));
    }
    Append(conductor, {0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0});  // 600000 microseconds
    Append(conductor, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08});
    Append(conductor, {0x00, 0xFF, 0x59, 0x02, 0xFF, 0x00});
    // The system-exclusive message sits at tick 10, so its delta is 0x0A. Its length of 3 covers
    // the data up to and including 0xF7.
    Append(conductor, {0x0A, 0xF0, 0x03, 0x41, 0x10, 0xF7});
    Append(conductor, {0x00, 0xFF, 0x2F, 0x00});

    // The name event is 5 bytes long: "Lead" and a terminating zero.
    Bytes track = {0x00, 0xFF, 0x03, 0x05, 'L', 'e', 'a', 'd', 0x00};
    Append(track, {0x00, 0xC0, 0x00});        // program change: two bytes
    Append(track, {0x00, 0xB0, 0x07, 0x5A});  // controller: three
    Append(track, {0x05, 0xE0, 0x00, 0x40});
    Append(track, {0x01, 0xF0, 0x81, 0x48});  // a data length of 200 as a variable-length quantity
    Append(track, Bytes(data, data + 200));
    Append(track, {0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(Saved(song, folder), MidiFile(1, 2, 96, {conductor, track}));
}

TEST(MidiWriter, ControllerCancelsRunningStatusAndHiddenTracksAreSkipped)
{
    TempFolder folder;
    CScore song;
    // With a track count of 4, tracks 0 to 3 are candidates. Track 1 is hidden, so only tracks 0
    // and 2 follow the conductor.
    song.trackCount = 4;
    song.GetTrack(1)->SetShown(false);
    CTrack* t = song.GetTrack(2);
    t->InsertNote(false, 0, 10, 60, 80, 0, 0, 0, 0, 0, 0);
    t->InsertNote(false, 20, 30, 60, 80, 0, 0, 0, 0, 0, 0);
    t->InsertControl(0xB0, 10, 64, 15);
    Bytes out = Saved(song, folder);
    ASSERT_GT(out.size(), 14u);
    // Header byte 11 is the low byte of the chunk count.
    EXPECT_EQ(out[11], 3);  // conductor + tracks 0 and 2
    // Track 2 writes channel 2 statuses (0x92, 0x82, 0xB2). The note-on at tick 20 repeats 0x92
    // even though the last note status was also a channel-2 status, because the controller at 15
    // came between them. Each delta is traced in order: 0, 10, 5 (to 15), 5 (to 20), 10 (to 30).
    Bytes expected = {0x00, 0xFF, 0x03, 0x01, 0x00, 0x00, 0xC2, 0x28, 0x00, 0x92, 0x3C, 0x50, 0x0A, 0x82, 0x3C, 0x50,
                      0x05, 0xB2, 0x0A, 0x40, 0x05, 0x92, 0x3C, 0x50, 0x0A, 0x82, 0x3C, 0x50, 0x00, 0xFF, 0x2F, 0x00};
    // Only the last chunk is compared; the header and conductor are covered by other tests.
    Bytes tail(out.end() - static_cast<long>(expected.size()), out.end());
    EXPECT_EQ(tail, expected);
}

TEST(MidiWriter, FailedWriteIsReportedAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    CScore song;
    // A folder in the target's place cannot be replaced by the new file.
    std::filesystem::create_directory(folder.Linux("taken.mid"));
    EXPECT_EQ(song.SaveMidiFile(folder.Win("taken.mid").c_str()), 0);
    // The failed save leaves the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Linux("taken.mid")));
    // A target inside folders that do not exist must also fail, returning 0.
    EXPECT_EQ(song.SaveMidiFile(folder.Win("missing\\folder\\x.mid").c_str()), 0);
    EXPECT_EQ(song.SaveMidiFile(folder.Win("good.mid").c_str()), 1);
    // Only regular files are counted, so the directory taken.mid does not count. A count of one
    // means that neither failed attempt left a file behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Linux()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST(MidiWriter, LoopRangeWritesItsNotesFromTheRangeStart)
{
    TempFolder folder;
    CScore song;
    CTrack* t = song.GetTrack(0);
    // The range is ticks 96 to 300, and written ticks are measured from 96. The note at 96 has a
    // delta of 0 and the controller at 120 has a delta of 24 (0x18).
    t->InsertNote(false, 0, 90, 59, 100, 0, 0, 0, 0, 0, 0);  // before the range
    t->InsertNote(false, 96, 200, 60, 100, 0, 0, 0, 0, 0, 0);
    t->InsertNote(false, 250, 400, 62, 100, 0, 0, 0, 0, 0, 0);  // its note-off lies past the range
    t->InsertNote(false, 350, 380, 64, 100, 0, 0, 0, 0, 0, 0);  // after the range
    t->InsertControl(0xB0, 10, 64, 50);
    t->InsertControl(0xB0, 10, 64, 120);
    t->InsertControl(0xB0, 10, 64, 320);
    song.playMode = 2;
    song.loopStart = 96;
    song.loopEnd = 300;
    Bytes out = Saved(song, folder);
    Bytes expected = {0x00, 0xFF, 0x03, 0x01, 0x00, 0x00, 0xC0, 0x00,  // program at the range start
                      0x00, 0xB0, 0x0A, 0x40,                          // the controller set before it
                      0x00, 0x90, 0x3C, 0x64, 0x18, 0xB0, 0x0A, 0x40, 0x50, 0x80,
                      0x3C, 0x64, 0x32, 0x90, 0x3E, 0x64, 0x1A, 0xC0, 0x00,  // a sixteenth before the range end
                      0x7C, 0x80, 0x3E, 0x64,                                // the controller past the end is left out
                      0x00, 0xFF, 0x2F, 0x00};
    ASSERT_GE(out.size(), expected.size());
    EXPECT_EQ(Bytes(out.end() - static_cast<long>(expected.size()), out.end()), expected);
    EXPECT_EQ(t->controls->next->next->next->next, nullptr);  // the song's own list is untouched
}

TEST(MidiWriter, ARangeStartsWithEachTracksProgramAndControllersAsSetBeforeIt)
{
    TempFolder folder;
    CScore song;
    CTrack* t = song.GetTrack(0);
    t->InsertNote(false, 96, 200, 60, 100, 0, 0, 0, 0, 0, 0);
    // Of the records before tick 96, only the last value of each controller is carried to the
    // range start: volume 30, pan 0, bank 1 and sustain 0, with the program set to 48 (0x30) and
    // the bend to 80 (0x50).
    t->InsertControl(0xB0, 7, 100, 0);
    t->InsertControl(0xB0, 7, 30, 20);  // a quiet track
    t->InsertControl(0xB0, 10, 0, 30);  // hard left
    t->InsertControl(0xB0, 0, 1, 35);   // bank select, then its program
    t->InsertControl(0xC0, 48, 0, 40);
    t->InsertControl(0xE0, 0, 80, 45);
    t->InsertControl(0xB0, 64, 127, 50);
    t->InsertControl(0xB0, 64, 0, 60);  // the sustain pedal released again
    t->InsertControl(0xB0, 91, 40, 150);
    song.playMode = 2;
    song.loopStart = 96;
    song.loopEnd = 300;
    Bytes track = {0x00, 0xFF, 0x03, 0x01, 0x00};
    // The carried events appear in the tick order of the records that survive: ticks 20, 30, 35,
    // 40, 45 and 60, all with delta 0.
    Append(track, {0x00, 0xB0, 0x07, 0x1E, 0x00, 0xB0, 0x0A, 0x00, 0x00, 0xB0, 0x00, 0x01, 0x00, 0xC0, 0x30});
    Append(track, {0x00, 0xE0, 0x00, 0x50, 0x00, 0xB0, 0x40, 0x00});
    // The reverb at 150 is 54 ticks (0x36) into the range. The note-off at 200 follows 50 ticks
    // (0x32) later.
    Append(track, {0x00, 0x90, 0x3C, 0x64, 0x36, 0xB0, 0x5B, 0x28, 0x32, 0x80, 0x3C, 0x64});
    Append(track, {0x4C, 0xC0, 0x00, 0x00, 0xFF, 0x2F, 0x00});  // the program a sixteenth before the end
    const Bytes out = Saved(song, folder);
    ASSERT_GE(out.size(), track.size());
    EXPECT_EQ(Bytes(out.end() - static_cast<long>(track.size()), out.end()), track);
}

namespace {

// The data of the first track chunk (the conductor) of a written file.
Bytes ConductorOf(const Bytes& file)
{
    // Below 22 bytes there is no room for the 14-byte header plus a chunk tag and length, so an
    // empty result is returned.
    if (file.size() < 22)
        return Bytes();
    // Bytes 18 to 21 hold the first track chunk's length, big-endian, after its four-byte tag. The
    // copy below is clamped to the bytes actually present.
    const size_t length = (size_t(file[18]) << 24) | (size_t(file[19]) << 16) | (size_t(file[20]) << 8) | file[21];
    return Bytes(file.begin() + 22, file.begin() + 22 + static_cast<long>(std::min(length, file.size() - 22)));
}

}  // namespace

TEST(MidiWriter, ARangeStartsWithTheTempoTimeAndKeyInForceThereAndShiftsTheChangesInside)
{
    TempFolder folder;
    CScore song;
    song.SetTempoAt(false, 120, 0);
    // The tempo in force at the range start of 96 is this 60 bpm, not the 120 set at 0. It is
    // written as 1000000 microseconds, 0x0F4240, at delta 0.
    song.SetTempoAt(true, 60, 48);
    song.SetTempoAt(true, 90, 150);
    song.SetTempoAt(true, 200, 400);  // after the range
    // A 3/4 signature from 48 is likewise in force at 96, so it is moved to the range start.
    song.SetTimeSignatureFrom(48, 3, 2);
    song.SetKeySignatureFrom(0, -1, 0);
    song.SetKeySignatureFrom(200, 2, 0);
    const uint8_t sysEx[] = {0x41, 0x10, 0xF7};
    // The message at tick 10 lies before the range but is still written, at delta 0.
    song.InsertSysEx(10, sizeof sysEx, sysEx);  // a set-up before the range
    song.GetTrack(0)->InsertNote(false, 96, 300, 60, 100, 0, 0, 0, 0, 0, 0);
    song.playMode = 2;
    song.loopStart = 96;
    song.loopEnd = 300;

    Bytes conductor = kEmptyTexts;
    Append(conductor, {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40});  // 60 bpm, set at 48
    Append(conductor, {0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x24, 0x08});
    Append(conductor, {0x00, 0xFF, 0x59, 0x02, 0xFF, 0x00});
    Append(conductor, {0x00, 0xF0, 0x03, 0x41, 0x10, 0xF7});
    // 60000000 / 90 is 666666.67, written as 666666 (0x0A2C2A).
    Append(conductor, {0x36, 0xFF, 0x51, 0x03, 0x0A, 0x2C, 0x2A});  // 90 bpm at 150, 54 ticks into the range
    // The key change at 200 is 104 ticks into the range: 54 + 50 (0x32).
    Append(conductor, {0x32, 0xFF, 0x59, 0x02, 0x02, 0x00});
    Append(conductor, {0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(ConductorOf(Saved(song, folder)), conductor);
}

TEST(MidiWriter, TheFileStartsWithTheTempoTheSongPlaysAt)
{
    const struct {
        const char* name;
        int firstChangeTick;  // -1: the song has no tempo changes
        Bytes tempos;
    } cases[] = {
        {"a new song at its own tempo", -1, kNewSongTempo},
        {"a first change later than 0 keeps the file default before it",
         48,
         {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        CScore song;
        // The song's own tempo is 100 bpm before any changes are set.
        ASSERT_EQ(song.tempo, 100);
        // Only the second case adds a change, at tick 48, with 60 bpm.
        if (c.firstChangeTick >= 0)
            song.SetTempoAt(false, 60, c.firstChangeTick);
        Bytes conductor = kEmptyTexts;
        Append(conductor, c.tempos);
        Bytes out = ConductorOf(Saved(song, folder));
        ASSERT_GE(out.size(), conductor.size());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(conductor.size())), conductor);

        CScore again;
        ASSERT_EQ(again.LoadMidiFile(folder.Win("out.mid").c_str()), 1);
        ASSERT_NE(again.tempoList, nullptr);
        EXPECT_EQ(again.tempoList->tick, 0);
        // With a change at 48, the tempo written at 0 is 120 rather than the song's 100, and
        // reading the file back gives 120 at tick 0.
        EXPECT_EQ(again.tempoList->bpm, c.firstChangeTick < 0 ? 100 : 120);
    }
}

TEST(MidiWriter, SecondsFollowTheTempoChangesAsTheFilePlaysThem)
{
    CScore song;  // division 96
    const struct {
        int tick;
        double seconds;
    } cases[] = {{0, 0}, {96, 0.6}, {960, 6.0}};  // a new song plays at its own 100 bpm
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(song.SecondsAtTick(c.tick), c.seconds) << c.tick;
    // Once a change exists, the time before it plays at 120 bpm, so the first 96 ticks take 0.5 s.
    song.SetTempoAt(false, 60, 96);  // 120 bpm before the first change
    song.SetTempoAt(true, 240, 192);
    EXPECT_DOUBLE_EQ(song.SecondsAtTick(96), 0.5);
    // From 96 to 192 at 60 bpm takes 1 s, giving 1.5 s. From 192 to 288 at 240 bpm takes 0.25 s,
    // giving 1.75 s.
    EXPECT_DOUBLE_EQ(song.SecondsAtTick(192), 1.5);
    EXPECT_DOUBLE_EQ(song.SecondsAtTick(288), 1.75);
}
