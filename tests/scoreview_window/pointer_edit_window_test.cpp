// Editing the score view with the real pointer (xdotool under the virtual display): the staves stay where they are
// on the screen for every click and drag, and the next click at the same height means the same pitch.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "scoreview/score_view.h"
#include "recording_owner.h"
#include "tests/support/window/ui_fixture.h"

namespace {

class PointerEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.CreateEx(0, nullptr, "score", WS_POPUP | WS_VISIBLE, 20, 20, 600, 400, nullptr, nullptr));
        for (int i = 0; i < kMaxTracks; ++i)
            view.score.GetTrack(i)->SetShown(i < 2);
        view.AttachToOwner(700, &owner, kViewNotifyMessage, 100);
        view.UpdateMetrics();
        view.RedrawScore(true);
        view.SetEditMode(2);
        PumpFor(50);
    }
    void TearDown() override { view.DestroyWindow(); }

    // The window point of a pitch at a tick on a track's staff.
    CPoint At(int track, int tick, int pitch) { return view.PageToWindow(view.StaffPointOnStrip(track, tick, pitch)); }
    int StaffY(int track) const { return view.PageToWindow(CPoint(0, view.StaffTopY(track))).y; }
    int NoteCount(int track) const
    {
        int count = 0;
        for (const NoteEvent* n = view.score.GetTrack(track)->notes; n; n = n->next)
            ++count;
        return count;
    }

    // Runs xdotool with `actions` while the view handles them as they come, and waits until the view has handled
    // the release: the page is laid out again then, and the owner hears of it.
    void Xdo(const std::string& actions)
    {
        owner.Take();
        const std::string command = "xdotool " + actions;
        std::atomic<int> status{-1};
        std::thread xdotool([&] { status = std::system(command.c_str()); });
        const bool handled = PumpUntil(
            [&] {
                return status >= 0 && ::GetCapture() == nullptr &&
                       std::find(owner.received.begin(), owner.received.end(),
                                 std::pair<WPARAM, LPARAM>{100, VIEW_LAYOUT_CHANGED}) != owner.received.end();
            },
            20000);
        xdotool.join();
        ASSERT_EQ(status, 0) << command;
        ASSERT_TRUE(handled) << command;
    }
    std::string MoveTo(CPoint client)
    {
        view.ClientToScreen(&client);
        return "mousemove " + std::to_string(client.x) + " " + std::to_string(client.y) + " ";
    }
    // The pointer arrives from beside the point, so that the view has seen it there before the press.
    std::string ArriveAt(CPoint client) { return MoveTo(CPoint(client.x - 1, client.y)) + MoveTo(client); }
    void ClickAt(CPoint client) { Xdo(ArriveAt(client) + "click 1"); }

    static std::set<std::string> VisibleWindows()
    {
        std::set<std::string> windows;
        if (FILE* list = popen("xdotool search --onlyvisible --name ''", "r")) {
            char line[64];
            while (fgets(line, sizeof line, list))
                windows.insert(line);
            pclose(list);
        }
        return windows;
    }

    RecordingOwner owner;
    CScoreView view;
};

TEST_F(PointerEdit, AClickOnANoteHeadLeavesTheStavesWhereTheyAre)
{
    ClickAt(At(0, 96, 71));
    ClickAt(At(0, 192, 95));
    ASSERT_EQ(NoteCount(0), 2);
    const CPoint head = At(0, 96, 71);
    const int staffY = StaffY(0);
    ClickAt(head);
    EXPECT_EQ(StaffY(0), staffY);
    // The next click at the head's height enters the head's pitch.
    ClickAt(CPoint(At(0, 288, 71).x, head.y));
    ASSERT_EQ(NoteCount(0), 3);
    EXPECT_EQ(view.score.GetTrack(0)->notes->next->next->pitch, 71);
}

// A second press soon after the first on nearly the same spot is a press of its own, not a double click to ignore:
// a step higher and just right of the head entered first, it enters a second note on the same beat.
TEST_F(PointerEdit, AQuickSecondPressBesideANoteEntersAChord)
{
    const CPoint first = At(0, 96, 71), above = At(0, 96, 72) + CPoint(4, 0);
    ASSERT_LE(first.y - above.y, 4);
    Xdo(ArriveAt(first) + "click 1 sleep 0.08 " + MoveTo(above) + "click 1");
    EXPECT_TRUE(PumpUntil([&] { return NoteCount(0) == 2; }, 10000)) << NoteCount(0) << " notes";
    std::set<std::pair<int, int>> notes;
    for (const NoteEvent* n = view.score.GetTrack(0)->notes; n; n = n->next)
        notes.emplace(n->start, n->pitch);
    EXPECT_EQ(notes, (std::set<std::pair<int, int>>{{96, 71}, {96, 72}}));
}

TEST_F(PointerEdit, AJustEnteredNotePressedAtOnceIsDragged)
{
    const CPoint head = At(0, 96, 71), next = At(0, 192, 71);
    std::string actions = ArriveAt(head) + "click 1 sleep 0.08 " + ArriveAt(head) + "mousedown 1 ";
    for (int i = 1; i <= 4; ++i)
        actions += MoveTo(CPoint(head.x + (next.x - head.x) * i / 4, head.y)) + "sleep 0.03 ";
    Xdo(actions + "mouseup 1");
    const CTrack& track = *view.score.GetTrack(0);
    EXPECT_TRUE(PumpUntil([&] { return track.notes && !track.notes->next && track.notes->start == 192; }, 10000));
    ASSERT_EQ(NoteCount(0), 1);
    EXPECT_EQ(track.notes->pitch, 71);
}

TEST_F(PointerEdit, ANoteDraggedTowardTheNextStaffStaysUnderThePointer)
{
    view.score.GetTrack(0)->InsertNote(false, 192, 288, 71, 96, 0, 0, 0, 0, 0, 0);
    view.RefreshScore();
    const int staffY = StaffY(0);
    const CPoint from = At(0, 192, 71), to = At(0, 192, 45);
    std::string drag = ArriveAt(from) + "mousedown 1 ";
    for (int i = 1; i <= 8; ++i)
        drag += MoveTo(CPoint(from.x, from.y + (to.y - from.y) * i / 8)) + "sleep 0.03 ";
    Xdo(drag + "mouseup 1");
    ASSERT_EQ(NoteCount(0), 1);
    EXPECT_EQ(StaffY(0), staffY);
    EXPECT_LE(std::abs(At(0, 192, view.score.GetTrack(0)->notes->pitch).y - to.y), view.unit / 2);
}

// A note nudged sideways keeps its pitch wherever on its head it is pressed: each step's band is centred on its
// line or space.
TEST_F(PointerEdit, ANoteNudgedSidewaysKeepsItsPitchWhereverItsHeadIsPressed)
{
    int start = 96;
    for (int pitch : {65, 67, 77, 79})
        for (int dy : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << pitch << " pressed " << dy);
            // Each press far from the last one, so that two are not taken for a double click.
            start = 480 - start;
            view.score.GetTrack(0)->InsertNote(false, start, start + 96, (int8_t)pitch, 96, 0, 0, 0, 0, 0, 0);
            view.RefreshScore();
            const CPoint head = At(0, start, pitch), next = At(0, start + 96, pitch);
            std::string drag = ArriveAt(CPoint(head.x, head.y + dy)) + "mousedown 1 ";
            for (int i = 1; i <= 4; ++i)
                drag += MoveTo(CPoint(head.x + (next.x - head.x) * i / 4, head.y + dy)) + "sleep 0.03 ";
            Xdo(drag + "mouseup 1");
            ASSERT_EQ(NoteCount(0), 1);
            EXPECT_EQ(view.score.GetTrack(0)->notes->start, start + 96);
            EXPECT_EQ(view.score.GetTrack(0)->notes->pitch, pitch);
            view.score.GetTrack(0)->DeleteNote(view.score.GetTrack(0)->notes);
        }
}

// A note dragged onto the same note, or moved to a track that has it, stays where it was: a twin would hide under
// the other's head, one drawn and two saved.
TEST_F(PointerEdit, ADragOntoTheSameNoteLeavesTheNoteBesideIt)
{
    CTrack& track = *view.score.GetTrack(0);
    track.InsertNote(false, 96, 192, 71, 96, 0, 0, 0, 0, 0, 0);
    track.InsertNote(false, 192, 288, 71, 96, 0, 0, 0, 0, 0, 0);
    view.RefreshScore();
    const CPoint from = At(0, 96, 71), onto = At(0, 192, 71);
    std::string drag = ArriveAt(from) + "mousedown 1 ";
    for (int i = 1; i <= 4; ++i)
        drag += MoveTo(CPoint(from.x + (onto.x - from.x) * i / 4, from.y)) + "sleep 0.03 ";
    Xdo(drag + "mouseup 1");
    ASSERT_EQ(NoteCount(0), 2);
    EXPECT_LT(track.notes->start, 192);
    EXPECT_EQ(track.notes->next->start, 192);
}

TEST_F(PointerEdit, MoveToTrackKeepsANoteTheOtherTrackHasAlready)
{
    view.score.EnsureTrackCount(1);
    for (int t : {0, 1})
        view.score.GetTrack(t)->InsertNote(false, 192, 288, 71, 96, 0, 0, 0, 0, 0, 0);
    view.RefreshScore();
    const CPoint head = At(0, 192, 71);
    // The note's menu by the right button, then from the keyboard its last item, "Move to track", and the first
    // track it offers: track 2.
    std::atomic<bool> done{false};
    std::thread user([&] {
        const std::set<std::string> before = VisibleWindows();
        std::system(("xdotool " + ArriveAt(head) + "click 3").c_str());
        auto shown = [&] { return VisibleWindows().size() > before.size(); };
        for (int i = 0; i < 200 && !shown(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::system("xdotool key Up sleep 0.2 key Right sleep 0.2 key Return");
        for (int i = 0; i < 200 && shown(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
    });
    const bool closed = PumpUntil([&] { return done.load(); }, 30000);
    user.join();
    ASSERT_TRUE(closed);
    PumpFor(100);
    EXPECT_EQ(NoteCount(0), 1);
    EXPECT_EQ(NoteCount(1), 1);
}

// A note dragged far below one staff and one dragged far above the next share the gap between the rows: the rows
// move apart until both heads keep clear of each other.
TEST_F(PointerEdit, NotesDraggedTowardEachOtherFromTwoRowsKeepApart)
{
    for (int t : {0, 1})
        view.score.GetTrack(t)->InsertNote(false, 192, 288, 71, 96, 0, 0, 0, 0, 0, 0);
    view.RefreshScore();
    // The first staff's note down to A2, then the second staff's up to C7, each with the pointer.
    for (auto [track, pitch] : {std::pair{0, 45}, std::pair{1, 96}}) {
        const CPoint from = At(track, 192, 71), to = At(track, 192, pitch);
        std::string drag = ArriveAt(from) + "mousedown 1 ";
        for (int i = 1; i <= 8; ++i)
            drag += MoveTo(CPoint(from.x, from.y + (to.y - from.y) * i / 8)) + "sleep 0.03 ";
        Xdo(drag + "mouseup 1");
        ASSERT_EQ(view.score.GetTrack(track)->notes->pitch, pitch);
    }
    const int low = At(0, 192, 45).y, high = At(1, 192, 96).y;
    EXPECT_GE(high - low, 2 * view.unit);
}

}  // namespace
