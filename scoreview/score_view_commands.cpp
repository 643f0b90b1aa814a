// CScoreView: the settings, view, playback and track commands the composer calls.
#include "scoreview/score_view.h"

#include <algorithm>

#include "kernel/prompt_service.h"
#include "scoreview/midi_device_dialog.h"
#include "services/rounding.h"
#include "song/midi_device.h"

namespace {

// The strip divides by the spacing: it never reaches zero.
constexpr double kMinNoteSpacing = 0.1;
// Each call of ChangeNoteSpacing moves the spacing by this step, so the spacing runs in steps of
// 0.1 down to the minimum.
constexpr double kSpacingStep = 0.1;

// Set while a beat scroll redraws, so that a scroll asked for meanwhile is dropped.
bool g_scrollingBeats = false;

}  // namespace

// The window is invalidated only once it exists, and with FALSE so its background is not erased
// before the repaint.
void CScoreView::RedrawAndInvalidate()
{
    RedrawScore(true);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CScoreView::SetPageSize(int width, int height)
{
    pageWidth = width;
    pageHeight = height;
    SetContentSize(width, height);
}

// The second argument is ignored.
void CScoreView::SetStaffScale(double scale, int)
{
    score.staffScale = scale;
    RefreshScore();
}

// Every line gets the same measure count, and every line gap is reset to 4.0.
void CScoreView::SetMeasuresPerLine(int n)
{
    measuresPerLine = n;
    for (int i = 0; i < kLineCount; ++i) {
        score.measuresPerLine[i] = n;
        score.lineGaps[i] = 4.0;
    }
    RefreshScore();
}

// Sets only the mode number; nothing is redrawn here.
void CScoreView::SetEditMode(int mode) { editMode = mode; }

// Group 137 splits its value into ranges: under 10 is palette slot 0, 10 to 19 is the dot mode (13
// gives 3), and 20 or more clears all tuplet flags, then sets one for 21 to 25 (23 sets flag 2).
// Groups 138 to 142 fill slots 1 to 5, and group 155 stores its value less 1050 in slot 6.
void CScoreView::SetPaletteChoice(int group, int value)
{
    if (group == 137) {
        if (value < 10) {
            paletteChoice[0] = value;
        } else if (value < 20) {
            score.dotMode = value - 10;
        } else {
            std::fill(std::begin(tupletFlags), std::end(tupletFlags), 0);
            if (value >= 21 && value <= 25)
                tupletFlags[value - 21] = 1;
        }
    } else if (group >= 138 && group <= 142) {
        paletteChoice[group - 137] = value;
    } else if (group == 155) {
        paletteChoice[6] = value - 1050;
    }
}

void CScoreView::SetSymbolNumber(int n) { symbolNumber = n; }

void CScoreView::SetShowHandles(int flag)
{
    showHandles = flag;
    RedrawAndInvalidate();
}

void CScoreView::SetGridValue(int value)
{
    score.gridValue = value;
    RefreshScore();
}

// Tempo times division is the ticks per minute, worked out in 64 bits. For example, tempo 120 and
// division 480 give 57600, so 115200 ticks give 120 seconds. A zero tempo or division gives 0, and
// the result is truncated.
int CScoreView::TicksToSeconds(int ticks) const
{
    const int64_t perMinute = static_cast<int64_t>(score.tempo) * score.division;
    return perMinute ? static_cast<int>(static_cast<int64_t>(ticks) * 60 / perMinute) : 0;
}

void CScoreView::ZoomTo(double z)
{
    SetZoomKeepCentre(z);
    UpdateMetrics();
    RedrawAndInvalidate();
    for (LPARAM reason : {VIEW_SCROLLED, VIEW_MOUSE_MOVED, VIEW_LAYOUT_CHANGED, VIEW_ZOOMED})
        SendReason(reason);
}

void CScoreView::ZoomToFit()
{
    FitZoom();
    UpdateMetrics();
    RedrawAndInvalidate();
    for (LPARAM reason : {VIEW_SCROLLED, VIEW_MOUSE_MOVED, VIEW_LAYOUT_CHANGED, VIEW_ZOOMED})
        SendReason(reason);
}

// Unlike the other zooms, a reset also reports that the tracks changed.
void CScoreView::ZoomReset()
{
    ResetZoom();
    UpdateMetrics();
    RedrawAndInvalidate();
    for (LPARAM reason : {VIEW_SCROLLED, VIEW_MOUSE_MOVED, VIEW_LAYOUT_CHANGED, VIEW_ZOOMED, VIEW_TRACKS_CHANGED})
        SendReason(reason);
}

// The page count is worked out after the redraw, from the page bitmap's width.
void CScoreView::RefreshScore()
{
    UpdateMetrics();
    RedrawAndInvalidate();
    UpdatePageCount();
    for (LPARAM reason : {VIEW_MOUSE_MOVED, VIEW_LAYOUT_CHANGED, VIEW_TRACKS_CHANGED})
        SendReason(reason);
}

void CScoreView::RefreshScoreKeepingStaff(int track)
{
    // The staff under the pointer stays where it is on the screen, so that the next click at the same height
    // means the same pitch.
    const int staffY = PageToWindow(CPoint(0, StaffTopY(track))).y;
    // The flag holds only while this refresh runs.
    keepStaffPlace = true;
    RefreshScore();
    keepStaffPlace = false;
    // Scrolling by the difference between the staff's old and new window heights puts it back
    // where it was.
    ScrollBy(0, staffY - PageToWindow(CPoint(0, StaffTopY(track))).y);
    if (m_hWnd)
        Invalidate(FALSE);
}

// A page shows as many beats as the ticks across its width hold, and the page count rounds up. For
// example, 16 beats a page and a 40-beat song give (40+15)/16 = 3 pages. A page that shows no
// whole beat counts as 1.
void CScoreView::UpdatePageCount()
{
    int division = std::max<int>(1, score.division);
    int shown = (StripXToTick(pageBitmap.Width(), 0) - StripXToTick(0, 0)) / division;
    int songBeats = score.UpdateScoreLength() / division;
    pageCount = shown > 0 ? std::max(1, (songBeats + shown - 1) / shown) : 1;
}

// UpdateWindow paints at once while the flag is still set, so a scroll asked for during that paint
// is dropped.
void CScoreView::ScrollBeats(int delta)
{
    if (g_scrollingBeats)
        return;
    g_scrollingBeats = true;
    PostCursorX(1);
    firstVisibleBeat = std::clamp(firstVisibleBeat + delta, 0, lastBeat);
    atStart = firstVisibleBeat == 0;
    RedrawScore(true);
    if (m_hWnd) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    g_scrollingBeats = false;
}

void CScoreView::SetCursorTick(int tick)
{
    score.playTick = tick;
    // A zero division scrolls to beat 0.
    ScrollToBeat(score.division ? tick / score.division : 0);
}

void CScoreView::ScrollToBeat(int beat)
{
    firstVisibleBeat = std::clamp(beat, 0, lastBeat);
    atStart = firstVisibleBeat == 0;
    RedrawAndInvalidate();
    SendReason(VIEW_TRACKS_CHANGED);
}

void CScoreView::ChangeNoteSpacing(int wider)
{
    double spacing = noteSpacing + (wider ? kSpacingStep : -kSpacingStep);
    // The small allowance lets repeated subtraction land on the minimum despite rounding error.
    if (spacing < kMinNoteSpacing - 1e-9)
        return;
    noteSpacing = spacing;
    RelayoutAllTracks();
    SendReason(VIEW_TRACKS_CHANGED);
}

// The loop bounds are the percentages of the current score length, rounded half away from zero: a
// length of 9600 with 25 and 75 gives 2400 and 7200. The percentages are kept so that
// ReapplyRangePercent can recompute them after the length changes.
void CScoreView::SetRangePercent(double start, double end)
{
    score.playMode = 2;
    rangePercent[0] = start;
    rangePercent[1] = end;
    int length = score.UpdateScoreLength();
    score.loopStart = RoundHalfAway(length * start / 100);
    score.loopEnd = RoundHalfAway(length * end / 100);
    RedrawAndInvalidate();
}

void CScoreView::ReapplyRangePercent() { SetRangePercent(rangePercent[0], rangePercent[1]); }

void CScoreView::Play(int loop)
{
    // The row and scroll position saved here are what Stop restores.
    savedRow = currentRow;
    savedScroll = GetScrollPosition();
    playCursorX = -1;
    score.loopPlay = loop;
    score.StartPlaybackThread();
}

void CScoreView::Stop()
{
    score.StopPlayback();
    currentRow = savedRow;
    ScrollTo(savedScroll.x, savedScroll.y);
    UpdateMetrics();
    RedrawAndInvalidate();
    for (LPARAM reason : {VIEW_SCROLLED, VIEW_MOUSE_MOVED, VIEW_LAYOUT_CHANGED, VIEW_STOPPED})
        SendReason(reason);
}

// Adding shows the track after the highest shown one, not the first hidden one, and does nothing
// when that would pass the last track. Removing hides the current track, but never the last one
// shown.
void CScoreView::AddOrRemoveTrack(int add)
{
    int shown = score.CountShownTracks();
    if (add) {
        if (shown >= kMaxTracks)
            return;
        int last = -1;
        for (int i = 0; i < kMaxTracks; ++i)
            if (score.GetTrack(i)->IsShown())
                last = i;
        if (last + 1 >= kMaxTracks)
            return;
        score.GetTrack(last + 1)->SetShown(true);
    } else {
        if (shown <= 1)
            return;
        if (CTrack* track = score.GetTrack(score.currentTrack))
            track->SetShown(false);
    }
    UpdateMetrics();
    RedrawAndInvalidate();
    SendReason(VIEW_TRACKS_CHANGED);
}

void CScoreView::ShowTrackEditor()
{
    if (score.playState == 1) {
        AfxMessageBox("Stop playing first !!!", MB_ICONQUESTION);
        return;
    }
    // Hidden tracks among the first trackCount - 1 get track number 0 before the tables are
    // filled.
    for (int i = 0; i <= score.trackCount - 2 && i < kMaxTracks; ++i)
        if (!score.GetTrack(i)->IsShown())
            score.GetTrack(i)->trackNumber = 0;
    FillTrackTables();
    if (trackEditDialog && trackEditDialog->Window()) {
        CWnd* window = trackEditDialog->Window();
        window->CenterWindow(CWnd::GetDesktopWindow());
        window->ShowWindow(SW_SHOW);
    }
    // The score is marked modified even when no dialog window is shown.
    score.modified = 1;
}

// The per-track tables are filled for every track before the dialog rebuilds its rows from them.
void CScoreView::FillTrackTables()
{
    for (int i = 0; i < kMaxTracks; ++i) {
        const CTrack* track = score.GetTrack(i);
        trackNames[i] = track->GetInstrumentName();
        trackShown[i] = track->IsShown();
        trackNumber[i] = track->trackNumber;
        trackVolume[i] = track->GetVolume();
        trackChannel[i] = track->GetChannel();
    }
    if (trackEditDialog)
        trackEditDialog->FillRows();
}

void CScoreView::OnMidiDevices() { ChooseMidiDevice(this); }

BOOL CScoreView::PreTranslateMessage(MSG* msg) { return CCanvasView::PreTranslateMessage(msg); }
