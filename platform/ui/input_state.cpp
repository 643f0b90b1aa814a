// Mouse capture, keyboard focus, cursor position and key states.
#include "ui/wx_windows.h"

namespace {

// The window the program sees as holding the mouse capture. GetCapture clears it once that window
// is destroyed.
HWND g_capture = nullptr;
// The window the program sees as focused. It may be a hidden window whose keys are parked on its
// top-level's surface.
HWND g_focus = nullptr;
// The screen point last given to NotePointer. GetCursorPos reports it only while
// g_pointerSynthesized is true.
wxPoint g_pointer;
bool g_pointerSynthesized = false;

// Capture and focus go to the window's surface when it has one, else to its outer window.
wxWindow* InputWx(WindowState* s) { return s->surface ? static_cast<wxWindow*>(s->surface) : s->outer; }

}  // namespace

// Buttons and keys held down by synthesized input, merged into the key state queries.
bool g_syntheticDown[256] = {};

// Returns the previous holder. An unknown handle, or the window that already holds the capture,
// changes nothing.
HWND SetCapture(HWND hWnd)
{
    HWND old = g_capture;
    WindowState* s = StateOf(hWnd);
    if (!s || old == hWnd)
        return old;
    // The old holder is released first, so it still receives WM_CAPTURECHANGED before the new
    // holder is recorded.
    if (old)
        ReleaseCapture();
    wxWindow* w = InputWx(s);
    // After the toolkit capture is taken, the pointer grab is taken again without motion hints.
    // The program's capture is recorded even when no toolkit window exists.
    if (w && !w->HasCapture()) {
        w->CaptureMouse();
        KeepEveryMotionWhileCaptured(w);
    }
    g_capture = hWnd;
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = g_capture;
    if (!old)
        return TRUE;
    // Cleared before WM_CAPTURECHANGED is sent. A handler that asks GetCapture then sees none, and
    // a nested ReleaseCapture returns at once.
    g_capture = nullptr;
    if (WindowState* s = StateOf(old)) {
        wxWindow* w = InputWx(s);
        if (w && w->HasCapture())
            w->ReleaseMouse();
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    if (g_capture && !IsWindow(g_capture))
        g_capture = nullptr;
    return g_capture;
}

// Sends WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one.
void FocusChanged(HWND newFocus)
{
    if (newFocus == g_focus)
        return;
    HWND old = g_focus;
    g_focus = newFocus;
    if (old && IsWindow(old))
        SendMessage(old, WM_KILLFOCUS, (WPARAM)newFocus, 0);
    // A WM_KILLFOCUS handler that moves the focus elsewhere changes g_focus through a nested call.
    // The recheck then keeps a stale WM_SETFOCUS from reaching newFocus.
    if (newFocus && IsWindow(newFocus) && g_focus == newFocus)
        SendMessage(newFocus, WM_SETFOCUS, (WPARAM)old, 0);
}

// Returns the previous focus. A disabled window returns null and leaves the focus where it was.
// Every other known window is recorded as focused, even when it is hidden.
HWND SetFocus(HWND hWnd)
{
    HWND old = GetFocus();
    WindowState* s = StateOf(hWnd);
    if (!s)
        return old;
    if (s->style & WS_DISABLED)
        return nullptr;
    wxWindow* w = InputWx(s);
    // A hidden child cannot take toolkit focus, so its keys are parked on the top-level. A frame
    // hands focus to its surface instead of its own window.
    if (!IsWindowVisible(hWnd) && (s->style & WS_CHILD))
        ParkKeyboardFocus(hWnd);
    else if (w && s->kind != WxKind::Frame)
        w->SetFocus();
    else if (s->frame && s->surface)
        s->surface->SetFocus();
    FocusChanged(hWnd);
    return old;
}

// The toolkit gives no keys to a hidden window: its top-level's surface takes them meanwhile, and KeyTarget hands
// them on, so that a hidden window keeps the focus as far as the program can tell.
void ParkKeyboardFocus(HWND hidden)
{
    WindowState* root = StateOf(GetAncestor(hidden, GA_ROOT));
    if (root && root->surface)
        root->surface->SetFocus();
}

// Called when a window is shown. If the program's focus is that window or one of its descendants
// and is now visible, the toolkit focus moves back from the parked top-level.
void ReturnKeyboardFocus(HWND shown)
{
    HWND focus = GetFocus();
    if (!focus || (focus != shown && !IsChild(shown, focus)) || !IsWindowVisible(focus))
        return;
    if (wxWindow* w = InputWx(StateOf(focus)))
        w->SetFocus();
}

// Example: the focus is a hidden edit inside dialog D, and D's surface receives a key. The key
// goes to the edit. Anything else keeps its receiver.
HWND KeyTarget(HWND receiver)
{
    HWND focus = GetFocus();
    if (focus && focus != receiver && !IsWindowVisible(focus) && GetAncestor(focus, GA_ROOT) == receiver)
        return focus;
    return receiver;
}

HWND GetFocus()
{
    if (g_focus && !IsWindow(g_focus))
        g_focus = nullptr;
    return g_focus;
}

void NotePointer(const wxPoint& screen, bool synthesized)
{
    g_pointer = screen;
    g_pointerSynthesized = synthesized;
}

// Reports the synthesized point after NotePointer(…, true), else the real pointer in screen
// coordinates.
BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    wxPoint p = g_pointerSynthesized ? g_pointer : wxGetMousePosition();
    point->x = p.x;
    point->y = p.y;
    return TRUE;
}

// Warping needs a window. The screen point is made client-relative to the app's top window or,
// failing that, to the first top-level with a frame. Returns FALSE when neither exists.
BOOL SetCursorPos(int x, int y)
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!top) {
        for (HWND h : TopLevelWindows())
            if (StateOf(h) && StateOf(h)->frame) {
                top = StateOf(h)->frame;
                break;
            }
    }
    if (!top)
        return FALSE;
    wxPoint p = top->ScreenToClient(wxPoint(x, y));
    top->WarpPointer(p.x, p.y);
    return TRUE;
}

// Only the high bit is reported, so 0x8000 reads as a negative SHORT when the key is down.
// DragDetect relies on that. Codes outside 0–255 report up.
SHORT GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 255)
        return 0;
    bool down = g_syntheticDown[vk];
    // Without the window system (headless tools and tests) only synthesized input is down.
    if (!wxTheApp)
        return down ? (SHORT)0x8000 : 0;
    wxMouseState ms = wxGetMouseState();
    switch (vk) {
    case VK_LBUTTON: down = down || ms.LeftIsDown(); break;
    case VK_RBUTTON: down = down || ms.RightIsDown(); break;
    case VK_MBUTTON: down = down || ms.MiddleIsDown(); break;
    // The toolkit does not tell the sides apart, so the left, right and generic codes all report
    // the same. A synthesized generic press also counts for either side.
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: down = down || g_syntheticDown[VK_SHIFT] || ms.ShiftDown(); break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: down = down || g_syntheticDown[VK_CONTROL] || ms.ControlDown(); break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU: down = down || g_syntheticDown[VK_MENU] || ms.AltDown(); break;
    default:
        // Only letters, digits, space, return, escape and VK_PRIOR through VK_DOWN are asked of
        // the toolkit. Other keys report synthesized presses only.
        if (int key = WxKeyOf(vk)) {
            if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN ||
                vk == VK_ESCAPE || (vk >= VK_PRIOR && vk <= VK_DOWN))
                down = down || wxGetKeyState(static_cast<wxKeyCode>(key));
        }
        break;
    }
    return down ? (SHORT)0x8000 : 0;
}

// Same value as GetAsyncKeyState, so no toggle bit is ever set.
SHORT GetKeyState(int vk) { return GetAsyncKeyState(vk); }

UINT GetDoubleClickTime() { return 500; }

// Only checks that the tracked window exists. Nothing is set up here.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) { return track && IsWindow(track->hwndTrack); }

BOOL DragDetect(HWND hWnd, POINT point)
{
    // The press turns into a drag once the button is still held after leaving the drag rectangle.
    POINT screen = point;
    // Distances are measured in screen coordinates. Example: a press at screen (100,100) becomes a
    // drag at (105,100), because 5 > 4.
    ClientToScreen(hWnd, &screen);
    // Releasing the button first returns FALSE. Taking WM_QUIT off the queue also ends the wait
    // with FALSE.
    while (GetKeyState(VK_LBUTTON) < 0) {
        POINT now;
        GetCursorPos(&now);
        if (std::abs(now.x - screen.x) > 4 || std::abs(now.y - screen.y) > 4)
            return TRUE;
        MSG m;
        // Messages are dispatched while waiting, so windows keep painting. An empty queue sleeps 5
        // ms instead of spinning.
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
            wxMilliSleep(5);
        else if (m.message == WM_QUIT)
            return FALSE;
        else
            DispatchMessage(&m);
    }
    return FALSE;
}

// Starts a move or size drag for a hit-test code. It needs the left button down and a surface.
void BeginTrackMove(WindowState* s, int hit)
{
    // A maximised window is neither moved nor sized by a drag: it stays over the whole work area.
    if (GetKeyState(VK_LBUTTON) >= 0 || !s->surface || IsZoomed(s->hwnd))
        return;
    s->tracking = true;
    s->trackHit = hit;
    POINT cursor;
    GetCursorPos(&cursor);
    // The starting cursor and rectangle are kept, so each motion applies its total offset from
    // them rather than adding up steps.
    s->trackStart = wxPoint(cursor.x, cursor.y);
    s->trackRect = s->frame ? wxRect(s->frame->GetPosition(), s->frame->GetSize()) : s->outer->GetRect();
    // The capture keeps motion arriving while the pointer leaves the window during the drag.
    if (!s->surface->HasCapture())
        s->surface->CaptureMouse();
    SendMessage(s->hwnd, WM_ENTERSIZEMOVE, 0, 0);
}

void ContinueTrackMove(WindowState* s, const wxMouseEvent& e)
{
    HWND h = s->hwnd;
    wxPoint now = static_cast<wxWindow*>(e.GetEventObject())->ClientToScreen(e.GetPosition());
    // Example: start (200,150), now (230,140) gives dx=30, dy=-10. HTCAPTION moves the rectangle
    // by both. HTLEFT adds 30 to x and takes 30 off the width.
    int dx = now.x - s->trackStart.x, dy = now.y - s->trackStart.y;
    wxRect r = s->trackRect;
    switch (s->trackHit) {
    case HTCAPTION: r.Offset(dx, dy); break;
    case HTRIGHT: r.width += dx; break;
    case HTBOTTOM: r.height += dy; break;
    case HTBOTTOMRIGHT:
        r.width += dx;
        r.height += dy;
        break;
    case HTLEFT:
        r.x += dx;
        r.width -= dx;
        break;
    case HTTOP:
        r.y += dy;
        r.height -= dy;
        break;
    case HTTOPLEFT:
        r.x += dx;
        r.width -= dx;
        r.y += dy;
        r.height -= dy;
        break;
    case HTTOPRIGHT:
        r.width += dx;
        r.y += dy;
        r.height -= dy;
        break;
    case HTBOTTOMLEFT:
        r.x += dx;
        r.width -= dx;
        r.height += dy;
        break;
    }
    // Only sizing asks the window for limits. The defaults are the system minimum and 100000, and
    // the window may change them in WM_GETMINMAXINFO.
    if (s->trackHit != HTCAPTION) {
        MINMAXINFO mmi{};
        mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
        mmi.ptMaxTrackSize = POINT{100000, 100000};
        SendMessage(h, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        r.width = std::clamp<int>(r.width, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        r.height = std::clamp<int>(r.height, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    }
    if (e.GetEventType() == wxEVT_MOTION || e.GetEventType() == wxEVT_LEFT_UP)
        SetWindowPos(h, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    // The drag also ends on any event where the left button is no longer down, even when the
    // release itself was not seen.
    if (e.GetEventType() == wxEVT_LEFT_UP || !e.LeftIsDown()) {
        // Looked up again because the window may have been destroyed by handlers run from
        // SetWindowPos.
        if ((s = StateOf(h)) == nullptr)
            return;
        s->tracking = false;
        if (s->surface && s->surface->HasCapture())
            s->surface->ReleaseMouse();
        SendMessage(h, WM_EXITSIZEMOVE, 0, 0);
    }
}
