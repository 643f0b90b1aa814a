// OpenSongFile's request: the caller's steps after a read and after a failed one, with the kind the file was read as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/path_map.h"
#include "kernel/prompt_service.h"
#include "song/score.h"
#include "song/song_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_data.h"

namespace {

// A format-1 MIDI file announcing three chunks that holds two: one note is read before the read fails.
std::string CutMidiFile()
{
    // The header announces format 1, three tracks and 96 ticks a quarter. Only two MTrk chunks
    // follow: an empty one, then 12 bytes holding a note on middle C and its note off 96 ticks
    // later. The third chunk is missing.
    const unsigned char bytes[] = {'M', 'T', 'h', 'd',  0,  0,  0,  6,    0,    1,  0,   3,    0,    96,  'M', 'T',
                                   'r', 'k', 0,   0,    0,  4,  0,  0xFF, 0x2F, 0,  'M', 'T',  'r',  'k', 0,   0,
                                   0,   12,  0,   0x90, 60, 64, 96, 0x80, 60,   64, 0,   0xFF, 0x2F, 0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace

// Each file that opens must report its kind to afterRead exactly once. Any call to afterFailedRead
// fails the test; it returns true only to satisfy its bool result.
TEST(SongOpenRequest, AfterReadHearsTheKindOfEachReadFile)
{
    const struct {
        const char* file;
        int kind;
    } cases[] = {{"midi/beat.mid", SONG_KIND_MID}, {"smaf/sonatina.mmf", SONG_KIND_MMF}};
    for (const auto& c : cases) {
        CScore song;
        std::vector<int> kinds;
        SongOpenRequest request;
        // Captures kinds by reference so the calls can be checked after OpenSongFile returns.
        request.afterRead = [&](int kind) { kinds.push_back(kind); };
        request.afterFailedRead = [](int, int) {
            ADD_FAILURE();
            return true;
        };
        EXPECT_EQ(OpenSongFile(song, ToWindowsPath(TestDataPath(c.file)).c_str(), request), 1) << c.file;
        EXPECT_EQ(kinds, std::vector<int>{c.kind}) << c.file;
    }
}

TEST(SongOpenRequest, AFailedReadEndsInAnEmptySongUnlessTheCallerKeepsWhatWasRead)
{
    TempFolder folder;
    folder.Write("cut.mid", CutMidiFile());
    for (bool keep : {false, true}) {
        CScore song;
        int failedKind = -1;
        int failedResult = -1;
        SongOpenRequest request;
        request.afterRead = [](int) { ADD_FAILURE(); };
        // Records the kind and read result it is given. Returning true asks for an empty song;
        // returning false keeps the note already read, which the check on track 0 below tells
        // apart.
        request.afterFailedRead = [&](int kind, int readResult) {
            failedKind = kind;
            failedResult = readResult;
            return !keep;
        };
        EXPECT_EQ(OpenSongFile(song, folder.Win("cut.mid").c_str(), request), 0);
        EXPECT_EQ(failedKind, SONG_KIND_MID);
        EXPECT_EQ(failedResult, 0);
        EXPECT_EQ(song.GetTrackNotes(0) != nullptr, keep) << "keep " << keep;
        // Clears recorded prompts so the next pass starts with none.
        GetRecordingPromptService().Clear();
    }
}
