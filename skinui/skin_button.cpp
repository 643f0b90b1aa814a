// CSkinButton: set-up and the button's own hover, press and release tracking.
#include "skinui/skin_button.h"

#include "services/program_values.h"

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
END_MESSAGE_MAP()

CSkinButton::CSkinButton() : m_nFontSize(GetProgramValues().nButtonFontSize) {}

CSkinButton::~CSkinButton() = default;

// Child, visible and owner-drawn styles are always added to the caller's styles, so the button
// paints itself.
BOOL CSkinButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CButton::Create(text, style | WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id);
}

// Full set-up: stores the image source, path and font, then passes the rest down the
// SetResourceSkin chain, whose innermost form sets bind mode 2.
void CSkinButton::SetSkin(int nImageSource, int nWidth, int nHeight, CString strImagePath, UINT nResourceId,
                          UINT nToolId, BOOL bNoRedrawOnRelease, CWnd* pNotifyWnd, UINT nMsg, WPARAM nCommandId,
                          int* pGroupVar, int nGroupValue, int* pGroupVar2, int nGroupValue2, int* pSelectVar,
                          int nSelectValue, CString strTip, CString strText, CString strFontName, int nFontSize,
                          COLORREF crText)
{
    m_nImageSource = nImageSource;
    m_strImagePath = strImagePath;
    m_strFontName = strFontName;
    m_nFontSize = nFontSize;
    m_crText = crText;
    SetResourceSkin(nWidth, nHeight, nResourceId, nToolId, bNoRedrawOnRelease, pNotifyWnd, nMsg, nCommandId, pGroupVar,
                    nGroupValue, pGroupVar2, nGroupValue2, pSelectVar, nSelectValue, strTip, strText);
}

// Adds the select variable, value, tip and text on top of the twelve-argument form. It leaves the
// stored image path and font settings as they were.
void CSkinButton::SetResourceSkin(int nWidth, int nHeight, UINT nResourceId, UINT nToolId, BOOL bNoRedrawOnRelease,
                                  CWnd* pNotifyWnd, UINT nMsg, WPARAM nCommandId, int* pGroupVar, int nGroupValue,
                                  int* pGroupVar2, int nGroupValue2, int* pSelectVar, int nSelectValue, CString strTip,
                                  CString strText)
{
    SetResourceSkin(nWidth, nHeight, nResourceId, nToolId, bNoRedrawOnRelease, pNotifyWnd, nMsg, nCommandId, pGroupVar,
                    nGroupValue, pGroupVar2, nGroupValue2);
    m_pSelectVar = pSelectVar;
    m_nSelectValue = nSelectValue;
    m_strTip = strTip;
    m_strText = strText;
}

// Single-group form: clears the second group, then sets bind mode 1 after the twelve-argument form
// has set 2. The two lines only work in this order.
void CSkinButton::SetResourceSkin(int nWidth, int nHeight, UINT nResourceId, UINT nToolId, BOOL bNoRedrawOnRelease,
                                  CWnd* pNotifyWnd, UINT nMsg, WPARAM nCommandId, int* pGroupVar, int nGroupValue)
{
    SetResourceSkin(nWidth, nHeight, nResourceId, nToolId, bNoRedrawOnRelease, pNotifyWnd, nMsg, nCommandId, pGroupVar,
                    nGroupValue, nullptr, 0);
    m_nBindMode = 1;
}

// Stores size, resource, notification target and both group bindings. Bind mode 2 marks a button
// set up through this form.
void CSkinButton::SetResourceSkin(int nWidth, int nHeight, UINT nResourceId, UINT nToolId, BOOL bNoRedrawOnRelease,
                                  CWnd* pNotifyWnd, UINT nMsg, WPARAM nCommandId, int* pGroupVar, int nGroupValue,
                                  int* pGroupVar2, int nGroupValue2)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nResourceId = nResourceId;
    m_nToolId = nToolId;
    m_bNoRedrawOnRelease = bNoRedrawOnRelease;
    m_pNotifyWnd = pNotifyWnd;
    m_nNotifyMsg = nMsg;
    m_nCommandId = nCommandId;
    m_pGroupVar = pGroupVar;
    m_nGroupValue = nGroupValue;
    m_pGroupVar2 = pGroupVar2;
    m_nGroupValue2 = nGroupValue2;
    m_nBindMode = 2;
}

bool CSkinButton::CursorInside() const
{
    POINT p;
    ::GetCursorPos(&p);
    CRect r;
    GetWindowRect(&r);
    // The window rectangle's right and bottom bounds count as inside.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

void CSkinButton::OnMouseMove(UINT flags, CPoint point)
{
    // While the left button is held, moves are ignored unless the press started on this button.
    if ((flags & MK_LBUTTON) && m_nState != STATE_PRESSED)
        return;
    // First move over the button: captures the mouse so that leaving is seen, and starts timer 0
    // at one second as a fallback. It then shows the hover look.
    if (!m_bHover) {
        SetCapture();
        SetTimer(0, 1000, nullptr);
        m_bHover = 1;
        m_nState = STATE_HOVER;
        Redraw();
    }
    // Under capture, moves outside the button still arrive. Once the pointer leaves the window
    // rectangle, the hover ends and the capture and timer are dropped.
    if (!CursorInside()) {
        m_nState = STATE_NORMAL;
        m_bHover = 0;
        ::ReleaseCapture();
        KillTimer(0);
        Redraw();
    }
    Default();
}

void CSkinButton::OnTimer(UINT_PTR id)
{
    // Ends the hover look when the pointer left without a move message reaching the button.
    if (!CursorInside()) {
        m_nState = STATE_NORMAL;
        m_bHover = 0;
        KillTimer(0);
        Redraw();
    }
    Default();
}

// A press posts the command at once only for buttons set to notify on press. It also moves the
// focus to the notification window.
void CSkinButton::OnLButtonDown(UINT flags, CPoint point)
{
    m_nState = STATE_PRESSED;
    if (m_bNotifyOnPress && m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(m_nNotifyMsg, m_nCommandId, 0);
    Redraw();
    if (m_pNotifyWnd)
        m_pNotifyWnd->SetFocus();
}

void CSkinButton::OnLButtonUp(UINT flags, CPoint point)
{
    // A release after the hover has already ended does nothing.
    if (m_nState == STATE_NORMAL)
        return;
    m_nState = STATE_HOVER;
    if (!m_bNoRedrawOnRelease)
        Redraw();
    // When the select variable already holds this button's value, choosing it again posts nothing.
    if (m_pSelectVar && *m_pSelectVar == m_nSelectValue)
        return;
    // Posts the command here unless it already went out on the press.
    if (!m_bNotifyOnPress && m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(m_nNotifyMsg, m_nCommandId, 0);
    ::ReleaseCapture();
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

// A double click only shows the pressed look. The release that follows it posts the command as
// usual.
void CSkinButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_nState = STATE_PRESSED;
    Redraw();
}

// Keys are posted to the parent, so the dialog handles them and the button does not.
void CSkinButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEYDOWN, key, flags);
}

void CSkinButton::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEYUP, key, flags);
}

BOOL CSkinButton::PreTranslateMessage(MSG* msg)
{
    // The dialog's own key handling also sees what reaches the button.
    CWnd* parent = GetParent();
    // Without a parent the answer is FALSE, so the message is dispatched normally.
    return parent ? parent->PreTranslateMessage(msg) : FALSE;
}

LRESULT CSkinButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // On each mouse move, once the tip exists and has text, the tip text is refreshed. A copy of
    // the move is relayed to the tooltip, which needs it to time showing and hiding the tip.
    if (message == WM_MOUSEMOVE && m_bTipCreated && !m_strTip.IsEmpty()) {
        m_toolTip.UpdateTipText(m_strTip, this, m_nToolId);
        MSG msg{};
        msg.hwnd = m_hWnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        m_toolTip.RelayEvent(&msg);
    }
    return CButton::WindowProc(message, wParam, lParam);
}
