// Dialog helper functions: items by id, checks, radio groups, dialog units, keyboard navigation, EndDialog.
#include <cstdio>
#include <cstdlib>

#include "ui/wx_windows.h"

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int maxCount)
{
    return (UINT)GetWindowText(GetDlgItem(dialog, id), text, maxCount);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    char buffer[16];
    // Signed values are printed through an int cast, so 0xFFFFFFFF shows as "-1"; the longest
    // text, "-2147483648", fits the 16 bytes with its NUL.
    std::snprintf(buffer, sizeof(buffer), isSigned ? "%d" : "%u", isSigned ? (int)value : value);
    return SetDlgItemText(dialog, id, buffer);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first so that every early return below reports failure.
    if (translated)
        *translated = FALSE;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    char buffer[64] = {};
    GetWindowText(item, buffer, sizeof(buffer));
    const char* p = buffer;
    while (*p == ' ' || *p == '\t')
        ++p;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    if (end == p)
        return 0;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Spaces and tabs may surround the number, but anything else rejects it: "12 " gives 12, while
    // "12a" gives 0 with translated FALSE.
    if (*end)
        return 0;
    // Unsigned reads reject negatives ("-1" gives 0, not translated); a signed "-1" passes and
    // comes back as the UINT 0xFFFFFFFF.
    if (isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX))
        return 0;
    if (translated)
        *translated = TRUE;
    return (UINT)v;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return (UINT)SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0); }

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    // Ids in the range that have no control are skipped; a checkId outside the range unchecks them
    // all.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND item = GetDlgItem(dialog, id))
            SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessage(item, message, wParam, lParam) : 0;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    WindowState* s = StateOf(dialog);
    if (!s)
        return FALSE;
    // Only marks the dialog and keeps its result; the window is not destroyed here. DialogEnded
    // and DialogResultOf read these fields.
    s->dialogEnded = true;
    s->dialogResult = result;
    NotifyDialogEnded();
    return TRUE;
}

bool DialogEnded(HWND dialog)
{
    WindowState* s = StateOf(dialog);
    // A window that no longer exists counts as ended, so a loop waiting on it still stops.
    return !s || s->dialogEnded;
}

INT_PTR DialogResultOf(HWND dialog)
{
    WindowState* s = StateOf(dialog);
    return s && s->dialogEnded ? s->dialogResult : -1;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    WindowState* s = StateOf(dialog);
    if (!s || !rect)
        return FALSE;
    // Same rounding as dialog creation, half away from zero: 50 units with baseUnitX 6 give (300 +
    // 2) / 4 = 75 pixels.
    auto mx = [&](LONG v) { return (LONG)(((int64_t)v * s->baseUnitX + (v >= 0 ? 2 : -2)) / 4); };
    auto my = [&](LONG v) { return (LONG)(((int64_t)v * s->baseUnitY + (v >= 0 ? 4 : -4)) / 8); };
    *rect = RECT{mx(rect->left), my(rect->top), mx(rect->right), my(rect->bottom)};
    return TRUE;
}

// A fixed pair, not taken from any font; per-dialog units live in baseUnitX and baseUnitY.
LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> all = ChildrenOf(dialog);
    auto isStop = [](HWND c) {
        WindowState* s = StateOf(c);
        return s && (s->style & WS_TABSTOP) && (s->style & WS_VISIBLE) && !(s->style & WS_DISABLED);
    };
    const int count = (int)all.size();
    // at equals count when control is null or not a child of the dialog.
    const int at = (int)(std::find(all.begin(), all.end(), control) - all.begin());
    // From a control that is no stop itself (a radio button reached with the arrows) the search starts where it
    // stands; from none, at the first or the last control.
    const int start = at < count ? at : (previous ? count : -1);
    for (int step = 1; step <= count; ++step) {
        // The double modulo keeps the index in range for negative values: start 0, previous, step
        // 1, count 3 gives ((-1 % 3) + 3) % 3 = 2. Each control is tried once, the starting one
        // last.
        const int i = ((start + (previous ? -step : step)) % count + count) % count;
        if (isStop(all[i]))
            return all[i];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> all = ChildrenOf(dialog);
    auto it = std::find(all.begin(), all.end(), control);
    if (it == all.end())
        return nullptr;
    auto first = it;
    // A group runs from the nearest WS_GROUP control at or before this one up to the next WS_GROUP
    // control; stepping wraps inside it.
    while (first != all.begin() && !(StateOf(*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != all.end() && !(StateOf(*last)->style & WS_GROUP))
        ++last;
    if (previous)
        return it == first ? *(last - 1) : *(it - 1);
    return (it + 1) == last ? *first : *(it + 1);
}

namespace {

// An arrow on a radio button checks the next (Down, Right) or previous (Up, Left) one of its group that can be
// chosen, and moves the focus there; answers whether one was found.
bool StepRadioGroup(HWND radio, int key)
{
    const BOOL previous = key == VK_UP || key == VK_LEFT;
    HWND parent = GetParent(radio);
    // The loop ends when it comes back round to radio, so a group with no other choosable button
    // answers false.
    for (HWND item = GetNextDlgGroupItem(parent, radio, previous); item && item != radio;
         item = GetNextDlgGroupItem(parent, item, previous)) {
        if (IsWindowVisible(item) && IsWindowEnabled(item) &&
            (SendMessage(item, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
            SetFocus(item);
            SendMessage(item, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)
        return FALSE;
    int key = (int)msg->wParam;
    const bool arrow = msg->message == WM_KEYDOWN && key >= VK_LEFT && key <= VK_DOWN;
    if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB && !arrow)
        return FALSE;
    // The control is asked with the key message itself in lParam, so it can claim only the keys it
    // wants.
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, (LPARAM)msg);
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    if (arrow)
        return !(code & DLGC_WANTARROWS) && (code & DLGC_RADIOBUTTON) && StepRadioGroup(msg->hwnd, key);
    if (msg->message == WM_CHAR)
        return TRUE;  // the key-down did the work
    if (key == VK_TAB) {
        if (code & DLGC_WANTTAB)
            return FALSE;
        // With Shift held the focus moves backwards through the tab stops.
        HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
        if (next)
            SetFocus(next);
        return TRUE;
    }
    int id = IDCANCEL;
    if (key == VK_RETURN) {
        // Return on a push button clicks that button; otherwise the default id from DM_GETDEFID is
        // used when its high word is DC_HASDEFID, else IDOK. Escape keeps IDCANCEL.
        LRESULT focusCode = SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0);
        if (msg->hwnd != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            id = GetDlgCtrlID(msg->hwnd);
        else {
            LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        }
    }
    HWND item = GetDlgItem(dialog, id);
    // A disabled target swallows the key without sending a command.
    if (item && !IsWindowEnabled(item))
        return TRUE;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)item);
    return TRUE;
}
