// CTrackListCtrl: the owner-drawn track list of the track edit dialog, with its in-place instrument box,
// in-place value scroll bar with its typed values, show-all header click, drag reordering and instrument preview
// note.
#include "composer/track_list_ctrl.h"

#include <algorithm>
#include <cstdlib>

#include "song/instrument_names.h"
#include "song/midi_device.h"

namespace {

constexpr int kInstrumentBoxId = 100;
constexpr int kValueBarId = 101;
constexpr int kTrackImagesId = 159;
// Timer id 0 ends the instrument preview note one second after it starts.
constexpr int kPreviewTimer = 0;
constexpr int kPreviewNote = 72;
constexpr int kPreviewChannel = 15;
// The box lists programs 0 to 128, so an entry's index in the box is its program number.
constexpr int kPrograms = 129;
// Typing stops growing after three digits; for example, "999" is still clamped by TakeTypedValue
// to the column's bound.
constexpr int kTypedDigits = 3;

// The highest value each value column takes through its scroll bar.
int UpperBound(int column)
{
    // Every clamp uses 1 as the lower bound, so a channel runs 1..16, a volume 1..127 and any
    // other value column 1..40.
    switch (column) {
    case CTrackListCtrl::kChannel: return 16;
    case CTrackListCtrl::kVolume: return 127;
    default: return 40;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CTrackListCtrl, CListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(NM_CLICK, CTrackListCtrl::OnClick)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, CTrackListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, CTrackListCtrl::OnBeginDrag)
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

void CTrackListCtrl::SetNotify(CWnd* notify, UINT message, WPARAM code)
{
    // The target of the message posted when a drag reorders rows.
    m_pNotify = notify;
    m_nMessage = message;
    m_nCode = code;
}

int CTrackListCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CListCtrl::OnCreate(cs) == -1)
        return -1;
    // Without WS_VISIBLE the box stays hidden until an instrument cell of a shown row is clicked.
    m_instrumentBox.Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 100, 300), this, kInstrumentBoxId);
    for (int program = 0; program < kPrograms; ++program) {
        CString entry;
        entry.Format("%d %s", program, LocalInstrumentName(program));
        m_instrumentBox.AddString(entry);
    }
    // Created hidden and zero-sized; PlaceValueBar gives it its size and place over the edited
    // cell.
    m_valueBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kValueBarId);
    // Red pixels of the 16-pixel images are the mask colour; images 0 and 1 mark a hidden and a
    // shown track.
    m_imageList.Create(kTrackImagesId, 16, 0, RGB(255, 0, 0));
    SetImageList(&m_imageList, LVSIL_STATE);
    return 0;
}

void CTrackListCtrl::CloseEditors()
{
    // The cell gets the plain English or Chinese instrument name, not the box's "number name"
    // entry; without a valid selection it gets the box's own text.
    if (m_instrumentBox.IsWindowVisible()) {
        const int program = m_instrumentBox.GetCurSel();
        CString name;
        if (program >= 0 && program < kPrograms)
            name = g_englishInstrumentNames ? InstrumentName(program) : ChineseInstrumentName(program);
        else
            m_instrumentBox.GetWindowText(name);
        SetItemText(m_nEditRow, kInstrument, name);
        m_instrumentBox.ShowWindow(SW_HIDE);
    }
    // A value still being typed is committed before the bar hides, so clicking elsewhere keeps it.
    if (m_bValueBarOpen)
        TakeTypedValue();
    m_valueBar.ShowWindow(SW_HIDE);
    m_bValueBarOpen = false;
}

void CTrackListCtrl::TakeTypedValue()
{
    // With nothing typed, the cell keeps whatever the bar's steps last wrote.
    if (m_strTyped.IsEmpty())
        return;
    CString text;
    // For example, "200" typed in the volume column becomes 127, and "0" becomes 1.
    text.Format("%d", std::clamp(atoi(m_strTyped), 1, UpperBound(m_nEditColumn)));
    m_strTyped.Empty();
    SetItemText(m_nEditRow, m_nEditColumn, text);
}

BOOL CTrackListCtrl::PreTranslateMessage(MSG* msg)
{
    // Keys are only intercepted while the value bar is open and the message is for the list or the
    // bar.
    if (!m_bValueBarOpen || (msg->hwnd != m_hWnd && msg->hwnd != m_valueBar.m_hWnd))
        return CListCtrl::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_CHAR && key >= '0' && key <= '9') {
        // The first digit remembers the cell's text, so Backspace can bring it back.
        if (m_strTyped.IsEmpty())
            m_strUntyped = GetItemText(m_nEditRow, m_nEditColumn);
        if (m_strTyped.GetLength() < kTypedDigits)
            m_strTyped += static_cast<char>(key);
        SetItemText(m_nEditRow, m_nEditColumn, m_strTyped);
        return TRUE;
    }
    // Backspace with nothing typed goes on to the list's normal handling.
    if (msg->message == WM_KEYDOWN && key == VK_BACK && !m_strTyped.IsEmpty()) {
        m_strTyped.Delete(m_strTyped.GetLength() - 1);
        // Every typed digit taken back shows the value from before again.
        SetItemText(m_nEditRow, m_nEditColumn, m_strTyped.IsEmpty() ? m_strUntyped : m_strTyped);
        return TRUE;
    }
    // Return takes a typed value rather than closing the dialog.
    if (msg->message == WM_KEYDOWN && key == VK_RETURN && !m_strTyped.IsEmpty()) {
        TakeTypedValue();
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CTrackListCtrl::OnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    // Every click first commits and closes any open editor, even a click that then opens another
    // one.
    CloseEditors();
    const int row = click->iItem;
    // A click below the last row has no item and ends here.
    if (row < 0)
        return;
    // The show column toggles between "0" and "1"; the editors open only on rows that are shown.
    const bool shown = GetItemText(row, kShow) == "1";
    switch (click->iSubItem) {
    case kShow: SetItemText(row, kShow, shown ? "0" : "1"); break;
    case kInstrument:
        if (shown)
            OpenInstrumentBox(row);
        break;
    case kChannel:
    case kVolume:
    case kPriority:
        if (shown)
            OpenValueBar(row, click->iSubItem);
        break;
    }
}

void CTrackListCtrl::OpenInstrumentBox(int row)
{
    CRect cell;
    GetSubItemRect(row, kInstrument, LVIR_BOUNDS, cell);
    // The 300-pixel height includes the dropped-down list.
    m_instrumentBox.MoveWindow(cell.left, cell.top, cell.Width(), 300);
    const CString name = GetItemText(row, kInstrument);
    int program = 0;
    // The cell's text is matched against the local names; with no match the box opens with no
    // selection.
    while (program < kPrograms && name != LocalInstrumentName(program))
        ++program;
    m_instrumentBox.SetCurSel(program < kPrograms ? program : -1);
    m_nEditRow = row;
    m_nEditColumn = kInstrument;
    m_instrumentBox.ShowWindow(SW_SHOW);
}

void CTrackListCtrl::OpenValueBar(int row, int column)
{
    // A new edit never continues digits typed for another cell.
    m_strTyped.Empty();
    m_nEditRow = row;
    m_nEditColumn = column;
    m_bValueBarOpen = true;
    PlaceValueBar();
}

void CTrackListCtrl::PlaceValueBar()
{
    CRect cell, header, client;
    GetSubItemRect(m_nEditRow, m_nEditColumn, LVIR_BOUNDS, cell);
    // The top visible row bounds the editable area: a cell scrolled above it or below the client
    // area hides the bar.
    GetItemRect(GetTopIndex(), &header, LVIR_BOUNDS);
    GetClientRect(&client);
    if (cell.top < header.top || cell.bottom > client.bottom) {
        m_valueBar.ShowWindow(SW_HIDE);
        return;
    }
    // The bar has the system's scroll-bar width and sits flush against the cell's right edge.
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const CRect place(cell.right - width, cell.top, cell.right, cell.bottom);
    CRect now;
    m_valueBar.GetWindowRect(&now);
    ScreenToClient(&now);
    // A bar already in place is left alone: it keeps the keyboard focus it may have.
    if (m_valueBar.IsWindowVisible() && now == place)
        return;
    m_valueBar.MoveWindow(place);
    m_valueBar.ShowWindow(SW_SHOW);
}

void CTrackListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    // The list's own scroll bar arrives with a null bar, so only messages from the value bar step
    // a value.
    if (bar == nullptr || bar->m_hWnd != m_valueBar.m_hWnd) {
        CListCtrl::OnVScroll(code, pos, bar);
        // The bar stays over the cell it edits while that row is in view.
        if (m_bValueBarOpen)
            PlaceValueBar();
        return;
    }
    // A step goes on from a typed value.
    m_strTyped.Empty();
    // A cell that is not a number reads as 0 and is clamped to 1.
    int value = atoi(GetItemText(m_nEditRow, m_nEditColumn));
    // The upper arrow raises the value; for example, volume 127 plus one is clamped back to 127.
    // Thumb codes change nothing but the clamp.
    if (code == SB_LINEUP || code == SB_PAGEUP)
        ++value;
    else if (code == SB_LINEDOWN || code == SB_PAGEDOWN)
        --value;
    value = std::clamp(value, 1, UpperBound(m_nEditColumn));
    CString text;
    text.Format("%d", value);
    SetItemText(m_nEditRow, m_nEditColumn, text);
}

// The wheel and the keys scroll the list too: the bar follows its row. The wheel over the bar steps its value
// only; the list under it stays.
BOOL CTrackListCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // The cursor point arrives in screen coordinates, as does the bar's window rectangle.
    CRect bar;
    m_valueBar.GetWindowRect(&bar);
    if (m_valueBar.IsWindowVisible() && bar.PtInRect(point))
        return TRUE;
    const BOOL handled = CListCtrl::OnMouseWheel(flags, delta, point);
    if (m_bValueBarOpen)
        PlaceValueBar();
    return handled;
}

void CTrackListCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // Arrow and page keys scroll the list; the bar then follows its row or hides.
    CListCtrl::OnKeyDown(ch, repeat, flags);
    if (m_bValueBarOpen)
        PlaceValueBar();
}

void CTrackListCtrl::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (reinterpret_cast<NMLISTVIEW*>(header)->iSubItem != kShow)
        return;
    // One flag toggles all rows together, whatever their individual states were.
    m_bAllShown = !m_bAllShown;
    for (int row = 0; row < GetItemCount(); ++row)
        SetItemText(row, kShow, m_bAllShown ? "1" : "0");
}

BOOL CTrackListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A selection in the open instrument box plays the chosen program as a preview; picking the
    // same program again plays nothing.
    if (reinterpret_cast<HWND>(lParam) == m_instrumentBox.m_hWnd && m_instrumentBox.IsWindowVisible()) {
        const int program = m_instrumentBox.GetCurSel();
        if (program >= 0 && program < kPrograms && program != m_nPreviewProgram) {
            m_nPreviewProgram = program;
            // The timer starts before the note so that OnTimer can stop it one second later.
            SetTimer(kPreviewTimer, 1000, nullptr);
            PlayPreviewNote(kPreviewChannel, program, kPreviewNote, 100);
        }
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

void CTrackListCtrl::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer) {
        CListCtrl::OnTimer(id);
        return;
    }
    // The timer is killed after its first tick, so each preview note is stopped once.
    PlayPreviewNote(kPreviewChannel, m_nPreviewProgram, kPreviewNote, 0);
    KillTimer(kPreviewTimer);
    PlayPreviewNote(kPreviewChannel, 0, kPreviewNote, 0);
}

void CTrackListCtrl::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    m_bDragging = TRUE;
    // The target starts at the dragged row, so a drag released without moving posts that row as
    // both source and target.
    m_nDragRow = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    m_nTargetRow = m_nDragRow;
    // The capture brings the button-up here even when it happens outside the list.
    SetCapture();
}

void CTrackListCtrl::SetDropLine(int row)
{
    // The line is part of its row's painting, so that it goes away exactly with the next paint.
    for (int changed : {m_nLineRow, row})
        if (changed != kNoLine)
            RedrawItems(changed, changed);
    m_nLineRow = row;
}

void CTrackListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging) {
        // Outside the rows HitTest is negative and the target stays where it was.
        const int row = HitTest(point);
        if (row >= 0 && row != m_nTargetRow) {
            m_nTargetRow = row;
            // Dropping on the row just above puts the row where it already is: no line.
            SetDropLine(row != m_nDragRow - 1 ? row : kNoLine);
        }
    }
    CListCtrl::OnMouseMove(flags, point);
}

void CTrackListCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = FALSE;
        ReleaseCapture();
        SetDropLine(kNoLine);
        // The source row goes in the upper part and the target in the low byte: row 3 dropped on
        // row 7 posts 3 * 256 + 7 = 775.
        if (m_pNotify)
            m_pNotify->PostMessage(m_nMessage, m_nCode, m_nDragRow * 256 + m_nTargetRow);
    }
    CListCtrl::OnLButtonUp(flags, point);
}

CString CTrackListCtrl::FitText(CDC* dc, const CString& text, int width)
{
    // Characters are removed from the end until the text plus "..." fits; when none fits, only
    // "..." is left.
    if (dc->GetTextExtent(text).cx <= width)
        return text;
    std::string cut(text);
    while (!cut.empty() && dc->GetTextExtent(CString(cut + "...")).cx > width)
        cut.pop_back();
    return CString(cut + "...");
}

void CTrackListCtrl::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    const int row = static_cast<int>(dis->itemID);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const CRect bounds(dis->rcItem);
    dc->FillSolidRect(&bounds, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->SetBkMode(TRANSPARENT);
    // Bits 12 to 15 of the item state hold the state image's index.
    const int stateImage = static_cast<int>(GetItemState(row, LVIS_STATEIMAGEMASK) >> 12);
    const int imageTop = bounds.top + (bounds.Height() - 16) / 2;
    ImageList_DrawEx(m_imageList, stateImage, dis->hDC, bounds.left, imageTop, 16, 16, CLR_NONE, CLR_NONE,
                     ILD_TRANSPARENT);
    int left = bounds.left;
    // Exactly six columns are painted, whatever the list holds.
    const int columns = 6;
    for (int column = 0; column < columns; ++column) {
        const int width = GetColumnWidth(column);
        CRect cell(left, bounds.top, left + width, bounds.bottom);
        left += width;
        if (column == kShow) {
            // The show column is painted as image 1 for "1" and image 0 otherwise, never as text.
            ImageList_DrawEx(m_imageList, GetItemText(row, kShow) == "1" ? 1 : 0, dis->hDC, cell.left + 2, imageTop, 16,
                             16, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
            continue;
        }
        if (column == kTrack)
            cell.left += 16;  // beside the state image
        // The margin is subtracted before fitting: 4 pixels in the track column, 12 in the others.
        const int margin = column == kTrack ? 4 : 12;
        const CString text = FitText(dc, GetItemText(row, column), cell.Width() - margin);
        CRect textRect(cell.left + 2, cell.top, cell.right - 2, cell.bottom);
        dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&bounds);
    // The drop line is a one-pixel black line along the bottom of the row under the cursor.
    if (row == m_nLineRow)
        dc->FillSolidRect(bounds.left, bounds.bottom - 1, bounds.Width(), 1, RGB(0, 0, 0));
}
