// Reordering tracks in the score view's track editor with the real pointer: the rows move with their tracks, and
// tracks the user did not touch keep their channels.
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "composer/composer_app.h"
#include "composer/track_edit_dialog.h"
#include "scoreview/score_view.h"
#include "scoreview/score_view_dialogs.h"
#include "tests/support/window/ui_fixture.h"

namespace {

class TrackReorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GetScoreViewDialogFactory();
        SetScoreViewDialogFactory(ComposerScoreViewDialogs());
        ASSERT_TRUE(view.CreateEx(0, nullptr, "score", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr));
        view.CreateChildDialogs();
        ASSERT_NE(view.trackEditDialog, nullptr);
    }
    void TearDown() override
    {
        view.DestroyWindow();
        SetScoreViewDialogFactory(saved);
    }

    ScoreViewDialogFactory saved;
    CScoreView view;
};

// A new song's tenth track is empty on the drum channel with a piano: a reorder of other rows leaves it there.
TEST_F(TrackReorder, AReorderKeepsTheChannelOfATrackLeftAlone)
{
    CTrack* tenth = view.score.GetTrack(9);
    ASSERT_EQ(tenth->GetChannel(), 9);
    ASSERT_NE(tenth->GetProgram(), 128);
    for (int i = 0; i < 10; ++i) {
        view.score.GetTrack(i)->SetShown(true);
        view.score.GetTrack(i)->trackNumber = i + 1;
    }
    view.score.EnsureTrackCount(9);
    CTrack* third = view.score.GetTrack(2);
    view.ShowTrackEditor();
    auto& dialog = static_cast<CTrackEditDialog&>(*view.trackEditDialog->Window());
    ASSERT_TRUE(PumpUntil([&] { return dialog.IsWindowVisible(); }));
    PumpFor(200);
    ASSERT_EQ(dialog.m_list.GetItemText(9, CTrackListCtrl::kChannel), "10");

    // The third row dragged by its instrument onto the first.
    CRect from, to;
    dialog.m_list.GetSubItemRect(2, CTrackListCtrl::kInstrument, LVIR_BOUNDS, from);
    dialog.m_list.GetSubItemRect(0, CTrackListCtrl::kInstrument, LVIR_BOUNDS, to);
    CPoint start = from.CenterPoint(), end = to.CenterPoint();
    dialog.m_list.ClientToScreen(&start);
    dialog.m_list.ClientToScreen(&end);
    std::string drag = "xdotool mousemove " + std::to_string(start.x - 1) + " " + std::to_string(start.y) +
                       " mousemove " + std::to_string(start.x) + " " + std::to_string(start.y) + " mousedown 1";
    for (int y = start.y - 4; y > end.y; y -= 4)
        drag += " mousemove " + std::to_string(start.x) + " " + std::to_string(y) + " sleep 0.02";
    drag += " mousemove " + std::to_string(end.x) + " " + std::to_string(end.y) + " mouseup 1";
    // The program handles the pointer as it moves, as it would for a user.
    std::atomic<int> status{-1};
    std::thread user([&] { status = std::system(drag.c_str()); });
    const bool moved = PumpUntil([&] { return status >= 0 && view.score.GetTrack(1) == third; }, 20000);
    user.join();
    ASSERT_EQ(status, 0) << drag;
    ASSERT_TRUE(moved);

    EXPECT_EQ(view.score.GetTrack(9), tenth);
    EXPECT_EQ(tenth->GetChannel(), 9);
    EXPECT_EQ(dialog.m_list.GetItemText(9, CTrackListCtrl::kChannel), "10");
}

}  // namespace
