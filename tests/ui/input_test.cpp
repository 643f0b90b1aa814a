// Input: synthesized mouse and keys reach the handlers in client coordinates with VK codes; pre-translation order.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/window/ui_fixture.h"

namespace {

// The order in which pre-translation and the key handler run; Pair and the tests clear it before
// each check.
std::vector<std::string> g_log;

// Records the last button-down point and flags, each key-down code and each character; its
// pre-translation logs key-downs and returns FALSE so they go on to the handler.
class ChildWnd : public CWnd {
public:
    CPoint down;
    UINT downFlags = 0;
    std::vector<UINT> keys;
    std::vector<UINT> chars;

protected:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN)
            g_log.push_back("child");
        return FALSE;
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint p)
    {
        // down starts at (0, 0) and the tests take a change from it as the sign that the press
        // arrived, so a press at (0, 0) itself would not be seen.
        down = p;
        downFlags = flags;
        // Capture is taken on the press and given back on the release; the test checks that none
        // is held afterwards.
        SetCapture();
    }
    afx_msg void OnLButtonUp(UINT, CPoint) { ReleaseCapture(); }
    afx_msg void OnKeyDown(UINT ch, UINT, UINT)
    {
        g_log.push_back("handler");
        keys.push_back(ch);
    }
    afx_msg void OnChar(UINT ch, UINT, UINT) { chars.push_back(ch); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChildWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

class OwnerWnd : public CWnd {
public:
    // When true, the owner's pre-translation returns TRUE and the key-down is not dispatched to
    // the child.
    bool eatKeys = false;

protected:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN) {
            g_log.push_back("owner");
            return eatKeys;
        }
        return FALSE;
    }
};

// An owner popup with a child at client (20, 10); the constructor waits until the child is
// visible, gives it the focus and clears the log, so each test starts with keys going to the child
// and an empty log.
struct Pair {
    OwnerWnd owner;
    ChildWnd child;
    Pair()
    {
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 50, 60, 200, 150, nullptr, nullptr);
        child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 10, 180, 140), &owner, 100);
        owner.UpdateWindow();
        child.UpdateWindow();
        PumpUntil([&] { return child.IsWindowVisible(); });
        PumpFor(50);
        child.SetFocus();
        g_log.clear();
    }
};

TEST(Input, MousePressArrivesInClientCoordinatesWithButtonFlags)
{
    Pair p;
    // ClickAt turns the client point into screen coordinates for the synthesized input.
    ClickAt(p.child, 30, 40);
    ASSERT_TRUE(PumpUntil([&] { return p.child.down != CPoint(0, 0); }));
    EXPECT_EQ(p.child.down, CPoint(30, 40));
    EXPECT_TRUE(p.child.downFlags & MK_LBUTTON);
    EXPECT_EQ(GetCapture(), nullptr);  // released on the button-up
}

TEST(Input, KeysBringVirtualKeyCodesAndCharacters)
{
    Pair p;
    PressKey('A');
    PressKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return p.child.keys.size() == 2; }));
    EXPECT_EQ(p.child.keys, (std::vector<UINT>{'A', VK_RETURN}));
    // With no shift held, 'A' brings the character 'a', and Return brings '\r'.
    EXPECT_EQ(p.child.chars, (std::vector<UINT>{'a', '\r'}));
}

TEST(Input, PreTranslationRunsUpTheParentsBeforeTheHandler)
{
    Pair p;
    PressKey(VK_SPACE);
    // Three entries: the child's pre-translation, the owner's, then the handler.
    ASSERT_TRUE(PumpUntil([&] { return g_log.size() == 3; }));
    EXPECT_EQ(g_log, (std::vector<std::string>{"child", "owner", "handler"}));

    // An owner that takes the key keeps it from the child.
    p.owner.eatKeys = true;
    g_log.clear();
    PressKey(VK_SPACE);
    // Nothing is expected to arrive, so there is no condition to wait for, only a fixed pump.
    PumpFor(30);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child", "owner"}));
    // The one key from the first press: the second never reached the handler.
    EXPECT_EQ(p.child.keys.size(), 1u);
}

}  // namespace

namespace {

// On a left press, posts a non-client press on the caption, so the window moves with the pointer
// until release as if its caption were dragged.
class DragWnd : public CWnd {
protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint p)
    {
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
        CWnd::OnLButtonDown(flags, p);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DragWnd, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void MouseStep(DWORD flags, POINT screen)
{
    // Maps a screen point onto the 0 to 65535 scale of absolute input, e.g. x = 960 on a
    // 1920-pixel screen gives (960 * 65536 + 65535) / 1920 = 32802.
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = (LONG)(((int64_t)screen.x * 65536 + 65535) / sw);
    in.mi.dy = (LONG)(((int64_t)screen.y * 65536 + 65535) / sh);
    // The move flag comes with every step, so a press or release happens at the given point.
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
}

TEST(Input, CaptionPressPostedFromAClickDragsTheWindow)
{
    DragWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "drag", WS_POPUP | WS_VISIBLE, 100, 100, 150, 100, nullptr, nullptr));
    w.UpdateWindow();
    PumpFor(50);
    CRect before;
    w.GetWindowRect(&before);
    POINT p{before.left + 20, before.top + 20};
    // Press, pump so the move begins, move by (30, 20), then release there.
    MouseStep(MOUSEEVENTF_LEFTDOWN, p);
    PumpFor(30);
    MouseStep(0, POINT{p.x + 30, p.y + 20});
    MouseStep(MOUSEEVENTF_LEFTUP, POINT{p.x + 30, p.y + 20});
    CRect after;
    ASSERT_TRUE(PumpUntil([&] {
        w.GetWindowRect(&after);
        return after.left != before.left;
    }));
    // The window moves by the pointer's (30, 20) offset and keeps its size.
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(after.Width(), before.Width());
}

TEST(Input, SizingBegunThroughATransparentChildHoldsThePointer)
{
    // The parent starts a bottom-right sizing from a press that a plain static in its corner passed on.
    class SizeWnd : public CWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Every left press on this window, including one that the grip passes on, starts a
            // bottom-right sizing.
            if (message == WM_LBUTTONDOWN)
                PostMessage(WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, lParam);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "size", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr));
    CStatic grip;
    // A 16-pixel square static in the bottom-right corner of the 200 by 150 window.
    ASSERT_TRUE(grip.Create("", WS_CHILD | WS_VISIBLE, CRect(184, 134, 200, 150), &w, 1));
    PumpFor(50);
    CRect before;
    w.GetWindowRect(&before);
    // Six pixels in from the bottom-right corner, which is inside the grip.
    POINT p{before.right - 6, before.bottom - 6};
    MouseStep(MOUSEEVENTF_LEFTDOWN, p);
    PumpFor(30);
    MouseStep(0, POINT{p.x + 40, p.y + 30});
    MouseStep(MOUSEEVENTF_LEFTUP, POINT{p.x + 40, p.y + 30});
    CRect after;
    ASSERT_TRUE(PumpUntil([&] {
        w.GetWindowRect(&after);
        return after.Width() != before.Width();
    }));
    // The size grows by the pointer's (40, 30) movement and the top-left corner stays where it
    // was.
    EXPECT_EQ(after.Size(), before.Size() + CSize(40, 30));
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    w.DestroyWindow();
}

}  // namespace

namespace {

TEST(Input, DisabledOwnerTakesNoInput)
{
    Pair p;
    // With the owner disabled, neither the click nor the key below reaches the child.
    p.owner.EnableWindow(FALSE);
    ClickAt(p.child, 30, 40);
    PressKey('B');
    PumpFor(60);
    EXPECT_EQ(p.child.down, CPoint(0, 0));
    EXPECT_TRUE(p.child.keys.empty());
    p.owner.EnableWindow(TRUE);
    // A different point from the first click, so that it shows this click, not the earlier one,
    // arrived.
    ClickAt(p.child, 31, 41);
    ASSERT_TRUE(PumpUntil([&] { return p.child.down != CPoint(0, 0); }));
    EXPECT_EQ(p.child.down, CPoint(31, 41));
}

}  // namespace

namespace {

// Counts wheel messages only while handle is true; otherwise DefWindowProc passes the wheel to the
// parent.
class WheelWnd : public CWnd {
public:
    int wheels = 0;
    bool handle = false;

protected:
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint)
    {
        ++wheels;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL && !handle)
            return DefWindowProc(message, wParam, lParam);  // passed on to the parent
        return CWnd::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WheelWnd, CWnd)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TEST(Input, WheelFromTheDisplayGoesToTheWindowUnderThePointerAndUpItsParents)
{
    WheelWnd top, passer, handler;
    // top and handler count wheels; passer hands them on to top.
    top.handle = handler.handle = true;
    top.CreateEx(0, nullptr, "wheel", WS_POPUP | WS_VISIBLE, 50, 60, 240, 120, nullptr, nullptr);
    passer.Create(nullptr, "passer", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 110, 110), &top, 1);
    handler.Create(nullptr, "handler", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(130, 10, 230, 110), &top, 2);
    ASSERT_TRUE(PumpUntil([&] { return handler.IsWindowVisible(); }));
    PumpFor(100);
    // The focus is always on the other child: the wheel follows the pointer, not the keyboard.
    struct Case {
        WheelWnd* under;
        WheelWnd* focused;
        int topWheels, handlerWheels;
    } cases[] = {{&handler, &passer, 0, 1}, {&passer, &handler, 1, 1}};
    for (const Case& c : cases) {
        c.focused->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == c.focused->m_hWnd; }));
        CRect r;
        c.under->GetWindowRect(&r);
        // Under X11 button 5 is one wheel step down; --sync waits until the pointer has reached
        // the point.
        const std::string command = "xdotool mousemove --sync " + std::to_string(r.CenterPoint().x) + " " +
                                    std::to_string(r.CenterPoint().y) + " click 5";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(PumpUntil([&] { return top.wheels == c.topWheels && handler.wheels == c.handlerWheels; }, 3000))
            << "over " << c.under->m_hWnd << ": top " << top.wheels << ", handler " << handler.wheels;
        EXPECT_EQ(passer.wheels, 0) << "a window that does not scroll passes the wheel on";
    }
}

// An edit whose handler keeps every key-down to itself.
class KeyEatingEdit : public CEdit {
public:
    std::vector<UINT> chars;

protected:
    // The empty handler does not call the edit's own, so the edit gets no key-down.
    afx_msg void OnKeyDown(UINT, UINT, UINT) {}
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        chars.push_back(ch);
        // The base handler inserts the character, which is what makes the text "k".
        CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyEatingEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(Input, SwallowedKeyDownStillBringsTheCharacter)
{
    CWnd host;
    host.CreateEx(0, nullptr, "keys", WS_POPUP | WS_VISIBLE, 50, 60, 200, 80, nullptr, nullptr);
    KeyEatingEdit edit;
    edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 40), &host, 5);
    PumpFor(50);
    edit.SetFocus();
    PumpFor(30);
    PressKey('K');
    ASSERT_TRUE(PumpUntil([&] { return !edit.chars.empty(); }));
    // PumpUntil translates each message before dispatching it, so the character arrives even
    // though the key-down handler did nothing.
    EXPECT_EQ(edit.chars, (std::vector<UINT>{'k'}));
    CString text;
    EXPECT_TRUE(PumpUntil([&] {
        edit.GetWindowText(text);
        return text == "k";
    }));
}

}  // namespace

namespace {

// An edit whose class has its own paint handler, as the skinned combo's edit does.
class PaintingEdit : public CEdit {
public:
    int paints = 0;

protected:
    afx_msg void OnPaint()
    {
        ++paints;
        // Default lets the edit's own procedure draw its text and caret.
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingEdit, CEdit)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Input, EditWhoseClassPaintsKeepsItsTextBox)
{
    CWnd host;
    host.CreateEx(0, nullptr, "painted edit", WS_POPUP | WS_VISIBLE, 50, 60, 200, 80, nullptr, nullptr);
    PaintingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 190, 40), &host, 6));
    edit.SetWindowText("ab");
    PumpFor(50);
    edit.SetFocus();
    // The caret goes after "ab", so the typed 'c' is appended.
    edit.SetSel(2, 2);
    PumpFor(30);
    PressKey('C');
    CString text;
    EXPECT_TRUE(PumpUntil([&] {
        edit.GetWindowText(text);
        return text == "abc";
    }));
    EXPECT_STREQ(text, "abc");
}

}  // namespace
