// CComposerDlg: the one dispatcher of the main window's commands and notifications, with New and Open.
#include <algorithm>
#include <cstdlib>

#include "audio/midi_audio.h"
#include "composer/composer_dlg.h"
#include "composer/export_name.h"
#include "services/composer_globals.h"
#include "services/log_writer.h"
#include "services/settings_ini.h"
#include "ui/shellapi.h"

namespace {

// Commands that would start a second export, replace the song or close the window; while an export runs they
// would pull the song or the window from under it.
bool WaitsForExport(WPARAM id, LPARAM value)
{
    // Also blocks the save-as-audio notification, since OnViewNotification turns it into a second
    // ExportRingtone call.
    switch (id) {
    case CSkinDialog::ID_CAPTION_CLOSE:
    case CMD_CLOSE:
    case CMD_NEW:
    case CMD_OPEN:
    case CMD_EXPORT: return true;
    case NOTIFY_SCORE_VIEW: return value == VIEW_SAVE_AS_AUDIO;
    default: return false;
    }
}

int Toggled(int flag) { return (flag + 1) % 2; }

// The horizontal bar's range: 200 measures of the first measure's beats.
int BeatRange(const CScore& song) { return song.measureTable[0].numerator * 200; }

void OnViewNotification(CComposerDlg& dlg, LPARAM reason)
{
    CScoreView& view = dlg.m_scoreView;
    CPositionMarkerBar& bar = dlg.m_markerBar;
    switch (reason) {
    case VIEW_SCROLLED:
        // The marker bar's ticks are refilled from the view's beat positions so they follow the
        // scroll. The repaint waits for the bar's window, which may not exist yet.
        view.GetBeatXs(bar.m_nTicks, bar.m_nTickCount, bar.m_nMajorTickInterval, bar.m_nTickCapacity);
        if (bar.GetSafeHwnd())
            bar.Invalidate();
        break;
    case VIEW_MOUSE_MOVED:
        if (bar.GetSafeHwnd())
            bar.SetPlayPosition(view.GetSnappedMouseX());
        break;
    case VIEW_TRACKS_CHANGED: {
        const int range = view.verticalScrollRange;
        dlg.m_vScrollBar.SetScrollRange(0, range, FALSE);
        // The view's y scroll is taken as a magnitude and capped at the range: a y of -350 with a
        // range of 300 puts the thumb at 300.
        dlg.m_vScrollBar.SetScrollPos(std::min(std::abs(view.GetScrollPosition().y), range), TRUE);
        dlg.m_hScrollBar.SetScrollRange(0, BeatRange(view.score), FALSE);
        dlg.m_hScrollBar.SetScrollPos(view.firstVisibleBeat, TRUE);
        // Sent, not posted, so the marker bar's ticks are refreshed through the VIEW_SCROLLED case
        // before the range texts below.
        dlg.SendMessage(WM_SKINCOMMAND, NOTIFY_SCORE_VIEW, VIEW_SCROLLED);
        // The range bar cursor is the play tick as a percent of the length: tick 480 of 1920 gives
        // 25.0. A zero length leaves the cursor where it was rather than divide by zero.
        if (const int length = view.score.UpdateScoreLength())
            dlg.m_rangeBar.m_dPos = view.score.playTick * 100.0 / length;
        dlg.m_rangeBar.Invalidate(FALSE);
        dlg.ApplyFadeTime(FALSE);
        dlg.UpdateRangeTexts(FALSE);
        break;
    }
    case VIEW_TRACK_LIST_CHANGED: dlg.UpdateTrackPanel(); break;
    case VIEW_SAVE_AS_AUDIO: {
        // The target is copied and the global cleared before the export, which pumps messages, so
        // no later notification finds it left over.
        const CString target = g_strExportTarget;
        g_strExportTarget.Empty();
        dlg.ExportRingtone(target);
        break;
    }
    default: break;
    }
}

}  // namespace

LRESULT CComposerDlg::OnUserMessage(WPARAM id, LPARAM value)
{
    CScore& song = m_scoreView.score;
    // A blocked command is logged and goes no further, and a blocked save-as-audio also drops its
    // target. Caption close returns 0 at once, so the window stays open; the other blocked
    // commands still refresh the status and reach the base handler.
    if (m_bExporting && WaitsForExport(id, value)) {
        WriteLog("Wait for the export to end - ", static_cast<int>(id));
        if (id == NOTIFY_SCORE_VIEW)
            g_strExportTarget.Empty();
        if (id == ID_CAPTION_CLOSE)
            return 0;
        UpdateStatusTexts();
        return CSkinDialog::OnSkinCommand(id, value);
    }
    switch (id) {
    case CMD_FADE_IN:
    case CMD_FADE_OUT: {
        const bool in = id == CMD_FADE_IN;
        // Both fade buttons share one path: the flag is picked by reference, toggled, saved under
        // [common] as "fidein" or "fideout", and its button redrawn.
        int& flag = in ? m_bFadeIn : m_bFadeOut;
        flag = Toggled(flag);
        CSettingsIni().WriteInt("common", in ? "fidein" : "fideout", flag);
        (in ? m_btnFadeIn : m_btnFadeOut).Redraw();
        ApplyRangeBarRange();
        m_rangeBar.Invalidate(FALSE);
        WriteLog(in ? (flag ? "Fade in check" : "Fade in uncheck") : (flag ? "Fade out check" : "Fade out uncheck"));
        break;
    }
    case CMD_FADE_TIME:
        ApplyFadeTime(TRUE);
        m_rangeBar.Invalidate(FALSE);
        break;
    case CMD_FIXED_DURATION:
        ToggleFixedDuration();
        m_btnFixedDuration.Redraw();
        break;
    case CMD_OPEN_EXPORT_FOLDER:
        ShellExecute(GetSafeHwnd(), "open", m_strExportFolder, nullptr, nullptr, SW_SHOWNORMAL);
        WriteLog("Open export folder - ", m_strExportFolder);
        break;
    case CMD_NOTE_VALUE_FIRST:
    case CMD_NOTE_VALUE_FIRST + 1:
    case CMD_NOTE_VALUE_FIRST + 2:
    case CMD_NOTE_VALUE_FIRST + 3:
    case CMD_NOTE_VALUE_FIRST + 4:
    case CMD_NOTE_VALUE_LAST:
        // The id gives note value 0..5, e.g. 49 is value 2. The dot modifier is then turned off,
        // so each pick of a note value also clears it.
        m_scoreView.SetPaletteChoice(PALETTE_NOTE, static_cast<int>(id) - CMD_NOTE_VALUE_FIRST);
        m_scoreView.SetPaletteChoice(PALETTE_NOTE, PALETTE_NOTE_MODIFIER_OFF);
        break;
    case CMD_VALUE_MODIFIER:
        // Toggles the modifier from the song's state: dotMode 1 turns it off, and any other value
        // turns it on.
        m_scoreView.SetPaletteChoice(PALETTE_NOTE,
                                     song.dotMode == 1 ? PALETTE_NOTE_MODIFIER_OFF : PALETTE_NOTE_MODIFIER_ON);
        break;
    case CMD_ADD_TRACK:
        m_scoreView.AddOrRemoveTrack(1);
        UpdateTrackPanel();
        break;
    case CMD_REMOVE_TRACK:
        // The add command passes 1 and the remove command 0; after a removal the track panel is
        // also repainted.
        m_scoreView.AddOrRemoveTrack(0);
        UpdateTrackPanel();
        m_trackPanel.Invalidate();
        break;
    case CMD_LOWER_PANEL:
        m_bLowerPanel = Toggled(m_bLowerPanel);
        m_btnLowerPanel.Redraw();
        LayoutControls();
        break;
    case CMD_TEMPO:
        song.SetTempoAt(false, song.tempo, 0);
        m_tempoLabel.SetTempo(song.tempo);
        song.modified = 1;
        ApplyFadeTime(FALSE);
        UpdateRangeTexts(FALSE);
        break;
    case CMD_CLOSE: OnCloseCommand(); break;
    case CMD_PLAY:
    case CMD_PLAY_PART: m_scoreView.Play(static_cast<int>(id) - CMD_PLAY); break;
    case CMD_STOP: m_scoreView.Stop(); break;
    case CMD_MEASURES: m_scoreView.OnEditMeasures(); break;
    case CMD_MORE_MEASURES_PER_LINE:
    case CMD_FEWER_MEASURES_PER_LINE:
        // Clamped to 1..10. At 10 the More command keeps 10, yet it still marks the song modified
        // and sends the layout change.
        m_nMeasuresPerLine = std::clamp(m_nMeasuresPerLine + (id == CMD_MORE_MEASURES_PER_LINE ? 1 : -1), 1, 10);
        m_scoreView.SetMeasuresPerLine(m_nMeasuresPerLine);
        song.modified = 1;
        SendMessage(WM_SKINCOMMAND, NOTIFY_SCORE_VIEW, VIEW_LAYOUT_CHANGED);
        break;
    case CMD_STAFF_SCALE_UP:
    case CMD_STAFF_SCALE_DOWN:
        m_nStaffScale = std::clamp(m_nStaffScale + (id == CMD_STAFF_SCALE_UP ? 1 : -1), 1, 50);
        m_scoreView.SetStaffScale(m_nStaffScale, 2);
        break;
    case CMD_MIDI_DEVICES: m_scoreView.OnMidiDevices(); break;
    case CMD_EDIT_MODE_FIRST:
    case CMD_EDIT_MODE_FIRST + 1:
    case CMD_EDIT_MODE_LAST:
        // Commands 3011..3013 become edit modes 0..2, and the palette is switched to match the
        // mode.
        m_scoreView.SetEditMode(static_cast<int>(id) - CMD_EDIT_MODE_FIRST);
        ShowPaletteForEditMode();
        break;
    case CMD_SCROLL_BEATS_FIRST:
    case CMD_SCROLL_BEATS_LAST: m_scoreView.ScrollBeats(static_cast<int>(id) - CMD_SCROLL_BEATS_FIRST); break;
    case CMD_NEW: NewSong(); break;
    case CMD_OPEN: OpenSong(); break;
    case CMD_SAVE: m_scoreView.Save(); break;
    case CMD_SAVE_AS: m_scoreView.SaveAs(); break;
    case CMD_TRACK_EDITOR:
        // The track editor opens only in view mode 0; in any other mode the command just refreshes
        // the status.
        if (m_nViewMode == 0)
            m_scoreView.ShowTrackEditor();
        break;
    case CMD_HOME_PAGE: ShellExecute(GetSafeHwnd(), "open", g_strHomePage, nullptr, nullptr, SW_SHOWNORMAL); break;
    case CMD_NOTE_ZOOM: OnNoteZoom(); break;
    case CMD_APPEARANCE: OnAppearance(); break;
    case CMD_CLEF: m_scoreView.OnChangeClef(); break;
    case CMD_KEY_SIGNATURE: m_scoreView.OnChangeKeySignature(); break;
    case CMD_TIME_SIGNATURE: m_scoreView.OnChangeTimeSignature(); break;
    case CMD_ZOOM_IN:
    case CMD_ZOOM_OUT: m_scoreView.ChangeNoteSpacing(id == CMD_ZOOM_IN ? 1 : 0); break;
    case CMD_ZOOM_TO_FIT: m_scoreView.ZoomToFit(); break;
    case CMD_ZOOM_RESET: m_scoreView.ZoomReset(); break;
    case CMD_PRINT: PreparePrintout(); break;
    case CMD_TOOL_GROUP:
        m_bToolGroup = Toggled(m_bToolGroup);
        ApplyPanelVisibility();
        break;
    case CMD_RANGE_BAR:
        if (value == RANGE_BAR_CURSOR)
            ApplyRangeBarCursor();
        else
            ApplyRangeBarRange();
        break;
    case CMD_EXPORT:
        // The Export button sets the last save kind to M4R and passes an empty path. The score
        // view's save-as-audio route instead passes the target it left in g_strExportTarget.
        g_nLastSaveAsKind = EXPORT_TYPE_M4R;
        ExportRingtone(CString());
        break;
    case CMD_EXPORT_SETTINGS: ChooseExportFolder(); break;
    case NOTIFY_SCORE_VIEW: OnViewNotification(*this, value); break;
    case NOTIFY_MARKER_BAR:
        if (value == 0)
            m_scoreView.RefreshScore();
        else
            m_scoreView.SetLeftMargin(static_cast<int>(value));
        break;
    case ID_CAPTION_CLOSE:
        // A declined save prompt returns 0 here, before the base handler, so the base handler
        // never sees the close; otherwise the code goes on to the base like the other codes.
        if (!m_scoreView.PromptSaveIfStopped())
            return 0;
        break;
    case NOTIFY_GRID: {
        // Grid values 3038..3041 map to 2, 4, 8 and 16; e.g. 3040 gives 8, and any value outside
        // the range gives 4.
        const int grids[] = {2, 4, 8, 16};
        m_scoreView.SetGridValue(value >= GRID_VALUE_FIRST && value <= GRID_VALUE_LAST ? grids[value - GRID_VALUE_FIRST]
                                                                                       : 4);
        break;
    }
    case PALETTE_NOTE:
        // From 40 up the value also sets the grid, e.g. 48 sets grid 8. The raw value is then
        // handed to the palette as well.
        if (value >= PALETTE_NOTE_GRID)
            m_scoreView.SetGridValue(static_cast<int>(value) - PALETTE_NOTE_GRID);
        m_scoreView.SetPaletteChoice(PALETTE_NOTE, static_cast<int>(value));
        break;
    case PALETTE_TOOL: m_scoreView.SetPaletteChoice(PALETTE_TOOL, static_cast<int>(value)); break;
    case PALETTE_SYMBOL:
        // Symbol numbers start at 50, so 53 is symbol 3. Values 40 and 41 turn the handles off and
        // on, and other values are palette choices.
        if (value >= PALETTE_SYMBOL_NUMBER)
            m_scoreView.SetSymbolNumber(static_cast<int>(value) - PALETTE_SYMBOL_NUMBER);
        else if (value == PALETTE_SYMBOL_HIDE_HANDLES || value == PALETTE_SYMBOL_SHOW_HANDLES)
            m_scoreView.SetShowHandles(static_cast<int>(value) - PALETTE_SYMBOL_HIDE_HANDLES);
        else
            m_scoreView.SetPaletteChoice(PALETTE_SYMBOL, static_cast<int>(value));
        break;
    case PALETTE_SYMBOL + 1:
    case PALETTE_SYMBOL + 2:
    case PALETTE_LAST_TOOL: m_scoreView.SetPaletteChoice(static_cast<int>(id), static_cast<int>(value)); break;
    case PALETTE_RANGE:
        // 1446 and 1447 set range-measure value 0 and 1. 1448 and 1449 switch the three-state
        // option to 0 or 1, or back to -1 if it already held that value. Other values do nothing.
        if (value == PALETTE_RANGE_MEASURE_FIRST || value == PALETTE_RANGE_MEASURE_LAST)
            m_scoreView.SetRangeMeasureValue(static_cast<int>(value) - PALETTE_RANGE_MEASURE_FIRST);
        else if (value == PALETTE_RANGE_TOGGLE_ZERO)
            m_scoreView.threeStateOption = m_scoreView.threeStateOption == 0 ? -1 : 0;
        else if (value == PALETTE_RANGE_TOGGLE_ONE)
            m_scoreView.threeStateOption = m_scoreView.threeStateOption == 1 ? -1 : 1;
        break;
    case NOTIFY_EDIT_MODE:
        m_scoreView.SetEditMode(static_cast<int>(value));
        ApplyPanelVisibility();
        break;
    case NOTIFY_PAGE:
        // The value picks the setter by range: 9999 sets the staff top, 10012 staff spacing 12,
        // 20012 bottom margin 12 and 30012 line gap 12.
        if (value == PAGE_REFRESH)
            m_scoreView.RefreshScore();
        else if (value < PAGE_STAFF_SPACING)
            m_scoreView.SetStaffTop(static_cast<int>(value));
        else if (value < PAGE_BOTTOM_MARGIN)
            m_scoreView.SetStaffSpacing(static_cast<int>(value) - PAGE_STAFF_SPACING);
        else if (value < PAGE_LINE_GAP)
            m_scoreView.SetBottomMargin(static_cast<int>(value) - PAGE_BOTTOM_MARGIN);
        else
            m_scoreView.SetLineGap(static_cast<int>(value) - PAGE_LINE_GAP);
        break;
    default: break;
    }
    // Every code that is not blocked ends here, handled or not: the status texts are refreshed,
    // then the skin dialog does its own handling.
    UpdateStatusTexts();
    return CSkinDialog::OnSkinCommand(id, value);
}

void CComposerDlg::NewSong()
{
    if (!m_scoreView.PromptSaveIfStopped())
        return;
    ReadPaperSettings();
    m_scoreView.NewScore(1);
    // The range and the scroll position are the new song's, as after Open.
    ResetRangeBar();
    m_scoreView.ScrollTo(0, 0);
    m_scoreView.ScrollToBeat(0);
    CScore& song = m_scoreView.score;
    // The measures per line and the tempo controls are taken from the new song, not kept from the
    // old one.
    m_nMeasuresPerLine = song.measuresPerLine[0];
    m_tempoSlider.Invalidate(FALSE);
    m_tempoLabel.SetTempo(song.tempo);
    // Up one and back: the staff scale is applied to the new song.
    SendMessage(WM_SKINCOMMAND, CMD_STAFF_SCALE_UP, 0);
    SendMessage(WM_SKINCOMMAND, CMD_STAFF_SCALE_DOWN, 0);
    m_hScrollBar.SetScrollRange(0, BeatRange(song), TRUE);
    UpdateTrackPanel();
    ApplyFadeTime(FALSE);
    UpdateRangeTexts(FALSE);
    // The new song is named from the export folder, and the old song's export target and last
    // output name are cleared.
    song.fileName = NextDefaultSongName(m_strExportFolder);
    g_strExportTarget.Empty();
    m_strLastOutput.Empty();
}

void CComposerDlg::OpenSong(const CString& path)
{
    // OnOpenSong reports nothing back, so the refresh below runs whether or not a song was opened.
    // Unlike NewSong, it keeps the scroll position and staff scale but lays out the controls
    // again.
    OnOpenSong(path);
    ResetRangeBar();
    CScore& song = m_scoreView.score;
    m_nMeasuresPerLine = song.measuresPerLine[0];
    m_tempoSlider.Invalidate(FALSE);
    m_tempoLabel.SetTempo(song.tempo);
    LayoutControls();
    m_hScrollBar.SetScrollRange(0, BeatRange(song), TRUE);
    ApplyFadeTime(FALSE);
    UpdateRangeTexts(FALSE);
    g_strExportTarget.Empty();
    m_strLastOutput.Empty();
}
