// The score view with the composer's own dialogs, under the real pointer: a click that enters nothing keeps the
// staves in place; a reorder in the track editor keeps the channels of tracks the user did not touch.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "composer/composer_app.h"
#include "composer/track_edit_dialog.h"
#include "scoreview/score_view.h"
#include "scoreview/score_view_dialogs.h"
#include "notify_owner.h"
#include "tests/support/window/ui_fixture.h"

namespace {

class ComposerScoreView : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GetScoreViewDialogFactory();
        SetScoreViewDialogFactory(ComposerScoreViewDialogs());
        ASSERT_TRUE(view.CreateEx(0, nullptr, "score", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr));
        view.CreateChildDialogs();
        ASSERT_NE(view.trackEditDialog, nullptr);
        view.AttachToOwner(700, &owner, kNotifyMessage, 100);
    }
    void TearDown() override
    {
        view.DestroyWindow();
        SetScoreViewDialogFactory(saved);
    }

    // Runs xdotool while the view handles the pointer as it moves, as it would for a user, until `done` holds.
    bool Xdo(const std::string& actions, const std::function<bool()>& done)
    {
        std::atomic<int> status{-1};
        std::thread user([&] { status = std::system(("xdotool " + actions).c_str()); });
        const bool handled = PumpUntil([&] { return status >= 0 && done(); }, 20000);
        user.join();
        return status == 0 && handled;
    }
    std::string MoveTo(CPoint client)
    {
        view.ClientToScreen(&client);
        return "mousemove " + std::to_string(client.x) + " " + std::to_string(client.y) + " ";
    }
    // A click at a window point of the view, answered when the view has laid its page out again.
    bool ClickAt(CPoint client)
    {
        owner.Take();
        return Xdo(MoveTo(CPoint(client.x - 1, client.y)) + MoveTo(client) + "click 1", [&] {
            return std::find(owner.posts.begin(), owner.posts.end(),
                             std::pair<WPARAM, LPARAM>{100, VIEW_LAYOUT_CHANGED}) != owner.posts.end();
        });
    }
    static std::set<std::string> VisibleWindows()
    {
        std::set<std::string> windows;
        if (FILE* list = popen("xdotool search --onlyvisible --name ''", "r")) {
            char line[64];
            while (fgets(line, sizeof line, list))
                windows.insert(std::string(line, strcspn(line, "\n")));
            pclose(list);
        }
        return windows;
    }
    // On two shown staves, B4 and then B6 on the first, each by a click: the staves stand where the first click
    // found them, not where a fresh layout would put them.
    bool EnterAMiddleAndAHighNote()
    {
        for (int i = 0; i < kMaxTracks; ++i)
            view.score.GetTrack(i)->SetShown(i < 2);
        view.UpdateMetrics();
        view.RedrawScore(true);
        view.SetEditMode(2);
        return ClickAt(At(96, 71)) && ClickAt(At(192, 95));
    }
    CPoint At(int tick, int pitch) { return view.PageToWindow(view.StaffPointOnStrip(0, tick, pitch)); }
    int StaffY() const { return view.PageToWindow(CPoint(0, view.StaffTopY(0))).y; }

    ScoreViewDialogFactory saved;
    NotifyOwner owner;
    CScoreView view;
};

// Beside a head a click enters no second note; it hides the text entry and lays the page out again with the staff
// under the pointer where it was, so that the next click at that height enters the same pitch.
TEST_F(ComposerScoreView, AClickBesideANoteHeadLeavesTheStavesWhereTheyAre)
{
    ASSERT_TRUE(EnterAMiddleAndAHighNote());
    const CPoint head = At(96, 71);
    const int staffY = StaffY();
    ASSERT_TRUE(ClickAt(CPoint(head.x + 6, head.y)));
    EXPECT_EQ(StaffY(), staffY);
    ASSERT_TRUE(ClickAt(CPoint(At(288, 71).x, head.y)));
    const NoteEvent* third = view.score.GetTrack(0)->notes->next->next;
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pitch, 71);
}

// A track text asked for by a dialog at a click keeps the staff in place too.
TEST_F(ComposerScoreView, ATextPlacedByItsDialogLeavesTheStavesWhereTheyAre)
{
    ASSERT_TRUE(EnterAMiddleAndAHighNote());
    const int staffY = StaffY();
    view.SetEditMode(3);
    view.SetPaletteChoice(155, 1051);
    // The click, then the text typed into the dialog it shows once that is there.
    const CPoint at = At(240, 62);
    std::atomic<bool> typed{false};
    owner.Take();
    std::thread user([&] {
        const std::set<std::string> before = VisibleWindows();
        std::system(("xdotool " + MoveTo(CPoint(at.x - 1, at.y)) + MoveTo(at) + "click 1").c_str());
        std::string dialog;
        for (int i = 0; i < 400 && dialog.empty(); ++i) {
            for (const std::string& window : VisibleWindows())
                if (!before.count(window))
                    dialog = window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::system(("xdotool windowfocus --sync " + dialog + " type la").c_str());
        std::system("xdotool key Return");
        typed = true;
    });
    const bool placed = PumpUntil(
        [&] {
            return typed && view.score.GetTrack(0)->textEvents &&
                   std::find(owner.posts.begin(), owner.posts.end(),
                             std::pair<WPARAM, LPARAM>{100, VIEW_LAYOUT_CHANGED}) != owner.posts.end();
        },
        30000);
    user.join();
    ASSERT_TRUE(placed);
    EXPECT_STREQ(view.score.GetTrack(0)->textEvents->text, "la");
    EXPECT_EQ(StaffY(), staffY);
}

// A new song's tenth track is empty on the drum channel with a piano: a reorder of other rows leaves it there.
TEST_F(ComposerScoreView, AReorderKeepsTheChannelOfATrackLeftAlone)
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
    std::string drag = "mousemove " + std::to_string(start.x - 1) + " " + std::to_string(start.y) + " mousemove " +
                       std::to_string(start.x) + " " + std::to_string(start.y) + " mousedown 1";
    for (int y = start.y - 4; y > end.y; y -= 4)
        drag += " mousemove " + std::to_string(start.x) + " " + std::to_string(y) + " sleep 0.02";
    drag += " mousemove " + std::to_string(end.x) + " " + std::to_string(end.y) + " mouseup 1";
    ASSERT_TRUE(Xdo(drag, [&] { return view.score.GetTrack(1) == third; })) << drag;

    EXPECT_EQ(view.score.GetTrack(9), tenth);
    EXPECT_EQ(tenth->GetChannel(), 9);
    EXPECT_EQ(dialog.m_list.GetItemText(9, CTrackListCtrl::kChannel), "10");
}

}  // namespace
