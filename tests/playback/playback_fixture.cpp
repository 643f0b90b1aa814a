// A song playing on the recording device under the manual clock, with the position posts recorded.
#include "playback_fixture.h"

// RecordPost is handed to SetPlaybackPostFunction as a plain function, so it reaches the fixture
// only through these statics; s_postMutex guards s_posts between the appends in RecordPost and the
// copies taken by Posts.
std::mutex PlaybackTest::s_postMutex;
std::vector<Post> PlaybackTest::s_posts;
std::atomic<bool> PlaybackTest::s_takePositions{true};
CScore* PlaybackTest::s_song = nullptr;

// The address of a function-local static is the same on every call, so RecordPost can compare what
// it receives with what SetUp passed to SetNotifyTarget.
CWnd* FakeWindow()
{
    static int anchor;
    return reinterpret_cast<CWnd*>(&anchor);
}

// Unless a test has cleared s_takePositions, each post is reported as taken at once, so the song
// can post the next position without waiting.
void PlaybackTest::RecordPost(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EXPECT_EQ(FakeWindow(), window);
    EXPECT_EQ(static_cast<UINT>(0x0400 + 100), message);
    EXPECT_EQ(201u, wParam);
    std::lock_guard<std::mutex> lock(s_postMutex);
    s_posts.push_back({timeGetTime(), lParam});
    if (s_takePositions && s_song)
        s_song->PlaybackPositionTaken();
}

void PlaybackTest::SetUp()
{
    midiOutUseRecordingDevice(true);
    timeUseManualClock(true);
    ASSERT_EQ(MMSYSERR_NOERROR, OpenMidiOutHandle(0));
    SetPlaybackPostFunction(RecordPost);
    s_song = &song;
    s_takePositions = true;
    song.Reset();
    song.SetNotifyTarget(FakeWindow(), 0x0400 + 100, 201);
    // Posts are spaced by a clock shared by all songs: begin each test well clear of the last one.
    timeAdvanceManualClock(1000);
    // Clearing after Reset and the clock advance drops whatever they sent or posted, so each test
    // sees only its own messages and posts.
    midiOutClearRecording();
    std::lock_guard<std::mutex> lock(s_postMutex);
    s_posts.clear();
}

void PlaybackTest::TearDown()
{
    // The song is stopped while the post function and s_song are still set, since a stop sends
    // messages and posts -1.
    song.StopPlayback();
    s_song = nullptr;
    CloseMidiDevices();
    SetPlaybackPostFunction(nullptr);
    timeUseManualClock(false);
    midiOutUseRecordingDevice(false);
}

void PlaybackTest::PlayUntilStopped(DWORD limitMs)
{
    // One-millisecond steps let each timer callback fire at its own moment; the loop ends once
    // playState leaves 1.
    for (DWORD t = 0; t < limitMs && song.playState == 1; t += 1)
        timeAdvanceManualClock(1);
}

std::vector<RecordedMidiMessage> PlaybackTest::MessagesOf(BYTE statusType, BYTE pitch) const
{
    std::vector<RecordedMidiMessage> out;
    // The status is matched on its high nibble, so every channel counts: 0x643C91 has type 0x90
    // and pitch 0x3C, which is 60.
    for (const RecordedMidiMessage& m : midiOutRecordedMessages())
        if ((m.message & 0xF0) == statusType && ((m.message >> 8) & 0xFF) == pitch)
            out.push_back(m);
    return out;
}

std::vector<DWORD> PlaybackTest::AllMessages() const
{
    std::vector<DWORD> out;
    for (const RecordedMidiMessage& m : midiOutRecordedMessages())
        out.push_back(m.message);
    return out;
}

std::vector<Post> PlaybackTest::Posts() const
{
    std::lock_guard<std::mutex> lock(s_postMutex);
    return s_posts;
}
