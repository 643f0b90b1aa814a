// The bounds of the accidental room: a chord of thousands of notes costs, note for note, about what small chords
// do, and notes at the end of the int range are measured without overflowing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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
        view.score.GetTrack(0)->InsertNote(false, start, start + 24, static_cast<int8_t>(21 + i % 88), 90, 0, 0, 0, 0,
                                           0, 0);
    }
}

TEST(AccidentalRoomBounds, AChordOfThousandsOfNotesCostsWhatSmallChordsOfAsManyDo)
{
    constexpr int kNotes = 16000;
    CScoreView crowded, ordinary;
    FillChords(crowded, kNotes, kNotes);
    FillChords(ordinary, kNotes, 8);
    // Linear work keeps the two close; work that compares every note of a chord with every other is hundreds of
    // times more for the crowded one.
    EXPECT_LT(PassSeconds(crowded), 4 * PassSeconds(ordinary));
}

// Notes that reach the end of the int range, a sharp and a flat a second apart, are laid out and painted; the room
// they need is a width the page can hold.
TEST(AccidentalRoomBounds, NotesAtTheEndOfTheIntRangeAreMeasuredWithinIt)
{
    CScoreView view;
    view.score.division = 48;
    CTrack* track = view.score.GetTrack(0);
    track->InsertNote(false, INT32_MAX - 49, INT32_MAX, 61, 90, 1, 0, 0, 0, 0, 0);
    track->InsertNote(false, INT32_MAX - 49, INT32_MAX, 63, 90, -1, 0, 0, 0, 0, 0);
    PrepareHeadlessView(view, 800, 0, 1.0);
    view.RedrawScore(true);
    double spacings[kMeasureCount];
    view.FindAccidentalSpacings(0, spacings);
    for (double spacing : spacings)
        EXPECT_TRUE(std::isfinite(spacing) && spacing >= 0 && spacing <= 4 * view.noteSpacing) << spacing;
}

}  // namespace
