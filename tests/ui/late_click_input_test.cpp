// Real X clicks (xdotool) made while a slow handler of an earlier press holds the mouse capture: each reaches the
// window it was made on, not the one that held the capture when it happened.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/window/ui_fixture.h"

namespace {

// Takes the capture on a press and lets it go on the release, as the score view does (or, as skinned buttons do,
// takes none); the first press also runs `whileHeld` before it returns, standing in for a handler the user clicks
// on past.
class Pad : public CWnd {
public:
    std::vector<UINT> buttons;
    std::string whileHeld;
    bool captures = true;

protected:
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        buttons.push_back(WM_LBUTTONDOWN);
        if (captures)
            SetCapture();
        if (!whileHeld.empty()) {
            EXPECT_EQ(std::system(whileHeld.c_str()), 0) << whileHeld;
            whileHeld.clear();
        }
    }
    afx_msg void OnLButtonUp(UINT, CPoint)
    {
        buttons.push_back(WM_LBUTTONUP);
        if (captures)
            ::ReleaseCapture();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Pad, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

std::string ClickAt(CWnd& window, CPoint at)
{
    window.ClientToScreen(&at);
    return "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1";
}

TEST(LateClickInput, AClickMadeWhileAnotherWindowHeldTheCaptureReachesTheWindowUnderIt)
{
    const std::vector<UINT> click{WM_LBUTTONDOWN, WM_LBUTTONUP};
    const struct {
        bool besideEachOther, nextCaptures;
    } cases[] = {{true, true}, {false, true}, {true, false}};
    for (auto [besideEachOther, nextCaptures] : cases) {
        SCOPED_TRACE(testing::Message() << besideEachOther << nextCaptures);
        Pad host, slow, next;
        next.captures = nextCaptures;
        ASSERT_TRUE(host.CreateEx(0, nullptr, "pads", WS_POPUP | WS_VISIBLE, 40, 40, 300, 120, nullptr, nullptr));
        // Children of one window, and two windows of their own.
        if (besideEachOther) {
            ASSERT_TRUE(slow.Create(nullptr, "slow", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &host, 1));
            ASSERT_TRUE(next.Create(nullptr, "next", WS_CHILD | WS_VISIBLE, CRect(190, 10, 290, 110), &host, 2));
        } else {
            ASSERT_TRUE(slow.CreateEx(0, nullptr, "slow", WS_POPUP | WS_VISIBLE, 40, 200, 100, 100, nullptr, nullptr));
            ASSERT_TRUE(next.CreateEx(0, nullptr, "next", WS_POPUP | WS_VISIBLE, 240, 200, 100, 100, nullptr, nullptr));
        }
        PumpFor(300);
        slow.whileHeld = ClickAt(next, CPoint(50, 50));
        const std::string first = ClickAt(slow, CPoint(50, 50));
        ASSERT_EQ(std::system(first.c_str()), 0) << first;
        PumpFor(500);
        EXPECT_EQ(slow.buttons, click);
        EXPECT_EQ(next.buttons, click);
        EXPECT_TRUE(host.buttons.empty());
        EXPECT_EQ(::GetCapture(), nullptr);
        for (Pad* pad : {&next, &slow, &host})
            if (pad->m_hWnd)
                pad->DestroyWindow();
    }
}

// Records each move's point and button state; with `captures`, takes the capture on a press and runs `whileHeld`
// before it returns, as the range bar does when its drag is handled late.
class MoveRecorder : public CWnd {
public:
    std::vector<std::pair<int, bool>> moves;  // x, left button down
    std::string whileHeld;

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point) { moves.emplace_back(point.x, (flags & MK_LBUTTON) != 0); }
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        if (whileHeld.empty())
            return;
        SetCapture();
        EXPECT_EQ(std::system(whileHeld.c_str()), 0) << whileHeld;
    }
    afx_msg void OnLButtonUp(UINT, CPoint) { ::ReleaseCapture(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MoveRecorder, CWnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// A drag handled after the button was let go, with and without the capture taken on the press: its last move
// still arrives, at the point the button was let go, saying the button is down.
TEST(LateClickInput, ADragHandledLateKeepsItsLastMove)
{
    for (bool captured : {false, true}) {
        SCOPED_TRACE(captured);
        MoveRecorder pad;
        ASSERT_TRUE(pad.CreateEx(0, nullptr, "pad", WS_POPUP | WS_VISIBLE, 40, 40, 300, 100, nullptr, nullptr));
        PumpFor(300);
        CPoint from(20, 50), middle(150, 50), to(280, 50);
        for (CPoint* p : {&from, &middle, &to})
            pad.ClientToScreen(p);
        auto at = [](CPoint p) { return " mousemove " + std::to_string(p.x) + " " + std::to_string(p.y); };
        const std::string rest = "xdotool" + at(middle) + " sleep 0.1" + at(to) + " mouseup 1";
        std::string press = "xdotool" + at(from) + " sleep 0.1 mousedown 1";
        if (captured)
            pad.whileHeld = rest;
        else
            press += rest.substr(std::string("xdotool").size());
        ASSERT_EQ(std::system(press.c_str()), 0) << press;
        PumpFor(500);
        ASSERT_FALSE(pad.moves.empty());
        EXPECT_EQ(pad.moves.back(), std::make_pair(280, true));
        pad.DestroyWindow();
    }
}

}  // namespace
