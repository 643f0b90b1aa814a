// CScoreView::PageHold: layouts and redraws held back over an action of many steps and done once at its end.
#include "scoreview/score_view.h"

CScoreView::PageHold::PageHold(CScoreView& view) : m_view(view) { ++m_view.pageHolds; }

CScoreView::PageHold::~PageHold()
{
    CScoreView& v = m_view;
    if (--v.pageHolds > 0 || !(v.heldLayout || v.heldRedraw))
        return;
    if (v.heldLayout)
        v.LayoutStrip();
    v.heldLayout = v.heldRedraw = false;
    v.RedrawScore(true);
    // What was read from the strip or the page while they were held back is read again.
    v.UpdatePageCount();
    if (v.m_hWnd)
        v.Invalidate(FALSE);
    v.SendReason(VIEW_TRACKS_CHANGED);
}
