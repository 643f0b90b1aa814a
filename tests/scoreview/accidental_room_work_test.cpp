// The work of the accidental room: a chord of thousands of notes costs, note for note, about what small chords do.
#include <gtest/gtest.h>

#include "tests/support/work_time.h"
#include "view_fixture.h"

namespace {

// The least processor time of a few passes over the song's first track.
double PassSeconds(const CScoreView& view)
{
    double spacings[kMeasureCount];
    return LeastSeconds(5, [&] { view.FindAccidentalSpacings(0, spacings); });
}

// notes notes on 88 pitches in turn, chord notes to a sixteenth: each natural comes back with the accidental
// that it did not have last, so every note shows one.
void FillChords(CScoreView& view, int notes, int chord)
{
    TrackAppendScope appending(view.score);
    for (int i = 0; i < notes; ++i) {
        const int start = i / chord * 24;
        view.score.GetTrack(0)->InsertNote(false, start, start + 24, static_cast<int8_t>(21 + i % 88), 90, 0, 0, 0,
                                           0, 0, 0);
    }
}

TEST(AccidentalRoomWork, AChordOfThousandsOfNotesCostsWhatSmallChordsOfAsManyDo)
{
    constexpr int kNotes = 16000;
    CScoreView crowded, ordinary;
    FillChords(crowded, kNotes, kNotes);
    FillChords(ordinary, kNotes, 8);
    // Linear work keeps the two close; work that compares every note of a chord with every other is hundreds of
    // times more for the crowded one.
    EXPECT_LT(PassSeconds(crowded), 4 * PassSeconds(ordinary));
}

}  // namespace
