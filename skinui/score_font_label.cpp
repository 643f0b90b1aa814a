// CScoreFontLabel: its zoom and the painting of the character "A" with the music font, in a given look.
#include "skinui/score_font_label.h"

BEGIN_MESSAGE_MAP(CScoreFontLabel, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CScoreFontLabel::SetZoom(int n)
{
    // Step 0 is treated as step 1, so it gives the zoom 0.88 rather than 0.4.
    if (n == 0)
        n = 1;
    // Maps step n linearly from 0.2 toward 5.0 over 20 steps, then doubles it. For example n=10
    // gives 2*(4.8*10/20+0.2) = 5.2, and FontHeight then gives (int)(20.8*5.2) = 108.
    m_dZoom = 2.0 * ((5.0 - 0.2) * n / 20.0 + 0.2);
    // Before the window exists there is nothing to redraw, so the zoom is only stored.
    if (m_hWnd)
        Invalidate(TRUE);
}

void CScoreFontLabel::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CScoreFontLabel::Paint(CDC* dc, const ScoreFontLook& look)
{
    dc->SetBkMode(TRANSPARENT);
    CRect r;
    GetClientRect(&r);
    LOGFONT lf = look.font;
    // Height follows the zoom and width is half the height.
    lf.lfHeight = FontHeight();
    lf.lfWidth = lf.lfHeight / 2;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    CBrush white(RGB(255, 255, 255));
    CBrush* oldBrush = dc->SelectObject(&white);
    dc->Rectangle(&r);
    CSize size = dc->GetTextExtent("A", 1);
    dc->SetTextColor(look.note);
    dc->TextOut(r.Width() / 2 - size.cx / 2, r.Height() / 2 - size.cy / 2, "A", 1);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldFont);
}
