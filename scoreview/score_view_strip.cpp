// CScoreView: ticks to strip x and back, the grid, and the cursor x reported to the owner.
#include "scoreview/score_view.h"

StripView CScoreView::MakeStripView() { return painter.MakeStripView(PaintSettings(), GetFirstVisibleMeasure()); }

int CScoreView::TickToStripX(int tick) { return ::TickToStripX(MakeStripView(), tick); }

int CScoreView::StripXToTick(int x, int)
{
    GridSnap grid;
    // Snapping applies only in edit modes 1 and 2 or while dragState is 1. The triplet grid value
    // is used when the first tuplet flag is set. The second parameter is unused.
    grid.on = editMode == 1 || editMode == 2 || dragState == 1;
    grid.gridValue = score.gridValue;
    grid.tripletGridValue = score.tripletGridValue;
    grid.triplet = tupletFlags[0] != 0;
    return ::StripXToTick(MakeStripView(), grid, x);
}

int CScoreView::GetCursorStripX() { return TickToStripX(score.playTick); }

void CScoreView::PostCursorX(int sign)
{
    // The owner receives x times sign: OnLButtonUp posts -1, so the same x arrives negated, while
    // FollowPlayback posts 1.
    int x = GetCursorStripX();
    if (notifyWindow)
        notifyWindow->PostMessage(notifyMessage, notifyCode, x * sign);
}

// Snapping here uses only division and gridValue, with no triplet grid.
int CScoreView::SnapTick(int tick) const { return ::SnapTick(tick, score.division, score.gridValue); }

void CScoreView::ToMusicDigits(char* text) { ::ToMusicDigits(text); }
