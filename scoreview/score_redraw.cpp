// CScoreView: the redraw pipeline: restore the working page, mark the current row, have the painter paint, size
// the canvas.
#include "scoreview/score_view.h"

#include <algorithm>

#include "kernel/prompt_service.h"

namespace {

constexpr int kCombineCopy = 288;
constexpr int kRowMarkAmount = -100;

}  // namespace

void CScoreView::RedrawScore(bool fullPage)
{
    // The insert cross is forgotten, as the page it was drawn on is about to be restored.
    crossPoint = CPoint(-1, -1);
    // An empty page is first built at the unzoomed page size.
    if (pageBitmap.IsEmpty())
        PrepareBackgroundForRect(CRect(0, 0, pageWidth, pageHeight));
    int w = (int)(zoom * pageWidth);
    int h = (int)(zoom * pageHeight);
    if (fullPage) {
        // At the same size the clean page is copied over; at another the background is built again
        // at the zoomed size.
        if (pageBitmap.Width() == w && pageBitmap.Height() == h)
            pageBitmap.CombineFrom(0, 0, w, h, cleanPageBitmap, 0, 0, kCombineCopy);
        else
            PrepareBackground(w, h);
        editRowMark = -1;
    } else {
        // A full redraw marks no edit row; a partial one records the nearest row.
        editRowMark = nearestRowIndex;
        double s = staffSpacingPx;
        // The band reaches one spacing beyond both rows: s 80, mouse middle 300, edit row 200
        // gives top 120 and bottom 380.
        int top = (int)std::min(staffMiddleY - s, editRowY - s);
        double lowMouse = staffMiddleY + s, lowEdit = editRowY + s;
        int bottom = (int)std::max(lowMouse, lowEdit);
        // When the two rows coincide, the band reaches half a spacing further down.
        if (lowMouse == lowEdit)
            bottom = (int)(bottom + s * 0.5);
        if (top < 1)
            top = 0;
        // The band is clamped to the zoomed page: top below 1 becomes 0.
        if (bottom > zoom * pageHeight)
            bottom = (int)(zoom * pageHeight);
        pageBitmap.CombineFrom(0, top, w, bottom - top, cleanPageBitmap, 0, top, kCombineCopy);
    }
    // Marked after the restore and before painting, so the notes are drawn over the band.
    MarkCurrentTrackRow();
    // Note heads are opened only while a CDC exists; the DC is released whenever GetDc succeeded.
    if (pageBitmap.GetDc()) {
        if (CDC* dc = pageBitmap.GetCdc()) {
            painter.noteHeads.Open();
            PaintPage(dc);
            painter.noteHeads.Close();
        }
        pageBitmap.ReleaseDc(nullptr);
    }
    SetContentSize(pageWidth, pageHeight);
    // Never negative when the placement is taller than the scaled page.
    verticalScrollRange = std::max(0, scaledRect.Height() - placementRect.Height());
    ShowLayoutComplaint();
}

void CScoreView::ShowLayoutComplaint()
{
    const char* complaint = painter.noteLayout.TakeComplaint();
    // Compared by pointer; a null complaint is stored too, so the next complaint opens a box
    // again.
    if (complaint == shownLayoutComplaint)
        return;
    // Remembered before the box opens: a repaint under it meets the same complaint and stays quiet.
    shownLayoutComplaint = complaint;
    if (complaint)
        ::MessageBox(m_hWnd, complaint, GetMessageBoxTitle().c_str(), MB_OK);
}

void CScoreView::MarkCurrentTrackRow()
{
    int k = RowOfTrack(currentTrack);
    if (k < 0)
        return;
    double s = staffSpacingPx;
    // Row k's middle: with rowOrigin -24, s 80 and unit 8, row 1 lies at 144, its band 104..184.
    int y = (int)(rowOrigin + k * s + 11 * unit);
    // The band spans the working page, which is zoomed.
    RECT band = {0, (int)(y - s / 2), (int)(zoom * pageWidth), (int)(y + s / 2)};
    pageBitmap.SetRectRegion(0, &band, 0);
    pageBitmap.AdjustInRegion(kRowMarkAmount);
    pageBitmap.FreeRegion();
}

void CScoreView::PaintPage(CDC* dc)
{
    // Text glyphs are drawn without filling their background boxes.
    dc->SetBkMode(TRANSPARENT);
    PaintScore(dc);
}

void CScoreView::PaintScore(CDC* dc)
{
    if (firstVisibleBeat == 0)
        atStart = 1;
    // The strip never starts before the song: a negative first beat is taken as 0 from here on.
    if (score.division != 0)
        GetFirstVisibleMeasure();
    // Settings are copied fresh before every paint, so the painter reads the view's current zoom
    // and spacing.
    painter.settings = PaintSettings();
    painter.PaintScore(dc);
}

ScorePaintSettings CScoreView::PaintSettings() const
{
    ScorePaintSettings settings;
    settings.zoom = zoom;
    settings.unit = unit;
    settings.noteSpacing = noteSpacing;
    settings.staffSpacingPx = staffSpacingPx;
    settings.rowOrigin = rowOrigin;
    settings.firstVisibleBeat = firstVisibleBeat;
    settings.atStart = atStart;
    settings.pageWidth = pageWidth;
    settings.leftMargin = leftMargin;
    // The working bitmap's real, zoomed size rather than pageWidth.
    settings.width = pageBitmap.Width();
    settings.height = pageBitmap.Height();
    settings.noteColour = noteColour;
    // Only the first tuplet flag reaches the painter.
    settings.tripletEntry = tupletFlags[0] != 0;
    return settings;
}
