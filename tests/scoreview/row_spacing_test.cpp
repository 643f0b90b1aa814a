// The rows of a painted song keep apart: no note head of one row stands inside the staff of the row beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "song/song_files.h"
#include "tests/support/test_data.h"
#include "tools/scorepng/script/edit_script.h"
#include "view_fixture.h"

TEST(RowSpacing, NoHeadOfARowStandsInTheNextRowsStaff)
{
    CScoreView view;
    ASSERT_EQ(OpenSongFile(view.score, TestDataPath("midi/TheEntertainer.mid").c_str()), 1);
    PrepareScriptView(view, 1.0);
    ScrollToMeasure(view, 0);
    view.RedrawScore(true);
    const double u = view.unit;
    int checked = 0;
    for (int t = 0; t < kMaxTracks; ++t) {
        const CTrack* track = view.score.GetTrack(t);
        const int row = view.RowOfTrack(t);
        if (!track || row < 0)
            continue;
        const double rowY = view.rowOrigin + row * view.staffSpacingPx;
        // The staff lines of the rows above and below lie 9 to 13 units under their rows' reference y.
        const double aboveBottom = rowY - view.staffSpacingPx + 13 * u, belowTop = rowY + view.staffSpacingPx + 9 * u;
        for (const NoteEvent* note = track->notes; note; note = note->next) {
            const int y = view.StaffPointOnStrip(t, note->start, note->pitch - note->accidental).y;
            if (row + 1 < view.CountRows()) {
                EXPECT_LT(y + u / 2, belowTop) << "track " << t << " tick " << note->start << " pitch " << note->pitch;
            }
            if (row > 0) {
                EXPECT_GT(y - u / 2, aboveBottom)
                    << "track " << t << " tick " << note->start << " pitch " << note->pitch;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

// The lowest head of a row and the highest head of the next row share the gap between them, on real SMAF pages.
TEST(RowSpacing, NoHeadOfARowMeetsAHeadOfTheNextRow)
{
    for (const char* file :
         {"smaf/jingle-bell.mmf", "smaf/liturgy.mmf", "smaf/score-sample.mmf", "smaf/sonatina.mmf"}) {
        SCOPED_TRACE(file);
        CScoreView view;
        ASSERT_EQ(OpenSongFile(view.score, TestDataPath(file).c_str()), 1);
        PrepareScriptView(view, 1.0);
        const double u = view.unit;
        // Per row, the top of its highest head and the bottom of its lowest one.
        std::map<int, std::pair<double, double>> extent;
        for (int t = 0; t < kMaxTracks; ++t) {
            const CTrack* track = view.score.GetTrack(t);
            const int row = view.RowOfTrack(t);
            if (!track || row < 0 || track->ClefAtMeasure(0) == 4)
                continue;
            for (const NoteEvent* note = track->notes; note; note = note->next) {
                const int y = view.StaffPointOnStrip(t, note->start, note->pitch - note->accidental).y;
                auto [it, fresh] = extent.try_emplace(row, y - u / 2, y + u / 2);
                it->second = {std::min(it->second.first, y - u / 2), std::max(it->second.second, y + u / 2)};
            }
        }
        for (const auto& [row, span] : extent)
            if (auto next = extent.find(row + 1); next != extent.end()) {
                EXPECT_LT(span.second, next->second.first) << "row " << row;
            }
    }
}
