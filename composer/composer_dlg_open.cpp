// CComposerDlg: opening a song, the appearance chooser, the note zoom and the page settings of a new song.
#include <cmath>

#include "composer/appearance_dialog.h"
#include "composer/composer_dlg.h"
#include "composer/legacy_language.h"
#include "scoreview/note_zoom_dialog.h"
#include "services/app_folder.h"
#include "services/composer_globals.h"
#include "services/default_printer.h"
#include "services/ini_file.h"
#include "services/registry_version.h"
#include "services/settings_ini.h"
#include "ui/file_dialog.h"

// Handles the file and view commands. OnOpenSong offers to save, takes a .mid, .mmf or .sms file
// and resets the view to it. The appearance chooser writes a changed language or skin to
// common.ini and re-lays out the controls. The note zoom rescales the song's times, the paper and
// printout methods set up the page, and DrawVersionText paints the version. The appearance dialog
// counts languages and skins from 0, the main look from 1.
void CComposerDlg::OnOpenSong(CString path)
{
    // When the save prompt returns false, the current song stays and nothing is opened.
    if (!m_scoreView.PromptSaveIfStopped())
        return;
    if (path.IsEmpty()) {
        CFileDialog dialog(TRUE, "mid", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           "Music Files(*.mid,*.mmf)|*.mid;*.mmf|MIDI Files (*.mid)|*.mid|SMAF Files (*.mmf)|*.mmf||",
                           this);
        if (dialog.DoModal() != IDOK)
            return;
        path = dialog.GetPathName();
    }
    // Only the last three characters count, in any case: "Song.MID" passes and "song.midi" is
    // dropped silently; "sms" is accepted although the dialog's filters do not offer it.
    CString extension = path.Right(3);
    extension.MakeLower();
    if (extension != "mid" && extension != "mmf" && extension != "sms")
        return;
    // A nonzero result leaves the view as it was.
    if (m_scoreView.OpenScoreFile(path) != 0)
        return;
    SetViewMode(0);
    m_scoreView.Stop();
    m_scoreView.ZoomReset();
    m_scoreView.ScrollTo(0, 0);
    // Sent, not posted, so the track-dependent controls are refreshed before this returns.
    SendMessage(WM_SKINCOMMAND, NOTIFY_SCORE_VIEW, VIEW_TRACKS_CHANGED);
}

void CComposerDlg::OnAppearance()
{
    const MainDialogLook& look = GetMainDialogLook();
    // Language 1 is shown as entry 0; the chosen index gets 1 added back before it is applied.
    CAppearanceDialog dialog(look.nLanguage - 1, look.nSkin - 1, nullptr);
    if (dialog.DoModal() == IDCANCEL)
        return;
    ApplyAppearance(dialog.m_nLanguage + 1, dialog.m_nSkin + 1, dialog.m_nBackground);
}

void CComposerDlg::ApplyAppearance(int language, int skin, int background)
{
    CIniFile ini(GetAppFolder() + "common.ini");
    ini.SetSection("common");
    bool changed = false;
    MainDialogLook& look = GetMainDialogLook();
    if (language != look.nLanguage) {
        look.nLanguage = language;
        ini.WriteInt("curlang", look.nLanguage);
        FollowCurrentLanguage();
        changed = true;
    }
    if (skin != look.nSkin) {
        look.nSkin = skin;
        ini.WriteInt("skin", look.nSkin);
        changed = true;
    }
    // The background is written and reloaded every time, even when the language and skin stay the
    // same.
    CSettingsIni().WriteInt("main", "background", background);
    m_scoreView.LoadBackground();
    if (changed) {
        LayoutControls();
        // The controls were re-skinned where they stand, which repaints nothing by itself: every one is painted
        // afresh on its erased background, so that no old caption stays under or instead of the new one.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void CComposerDlg::OnNoteZoom()
{
    CScore& song = m_scoreView.score;
    CNoteZoomDialog dialog(song.timeScale, nullptr);
    if (dialog.DoModal() == IDCANCEL)
        return;
    // The dialog gives a percentage, so 150 becomes a scale of 1.5; an unchanged scale returns
    // without marking the song modified.
    const double scale = dialog.m_percent / 100.0;
    if (scale == song.timeScale)
        return;
    song.ScaleTimes(scale);
    // The range stays where it was marked on the song, not at the ticks the notes have left.
    m_scoreView.ReapplyRangePercent();
    m_scoreView.RefreshScore();
    song.modified = 1;
}

void CComposerDlg::ReadPaperSettings()
{
    CIniFile ini(GetAppFolder() + "kestrin.ini");
    ini.SetSection("main");
    m_nDpi = ini.GetInt("dpi", 360);
    const int paper = ini.GetInt("curpaper", 2);
    ini.SetSection("paper");
    CString key;
    // With the default paper 2 the keys are paperx02 and papery02, defaulting to 210 by 310.
    key.Format("paperx%02d", paper);
    m_nPaperWidth = ini.GetInt(key, 210);
    key.Format("papery%02d", paper);
    m_nPaperHeight = ini.GetInt(key, 310);
    // The page takes the size of the view's window; the paper keys do not reach it.
    CRect view;
    m_scoreView.GetWindowRect(&view);
    m_scoreView.SetPageSize(view.Width(), view.Height());
    m_scoreView.ZoomReset();
}

void CComposerDlg::PreparePrintout()
{
    int paperWidth = 0, paperHeight = 0;
    CreateDefaultPrinterDC(this, &paperWidth, &paperHeight);
    const int pageWidth = m_scoreView.pageWidth, pageHeight = m_scoreView.pageHeight;
    if (paperHeight > 0 && pageWidth > 0 && pageHeight > 0) {
        // Shrinks one paper side to the page's proportions: paper 2000x3000 and page 800x1000
        // (0.667 < 0.8) give height 2000*1000/800 = 2500. The guard keeps zero sizes out of the
        // divisions.
        if (static_cast<double>(paperWidth) / paperHeight < static_cast<double>(pageWidth) / pageHeight)
            paperHeight = paperWidth * pageHeight / pageWidth;
        else
            paperWidth = paperHeight * pageWidth / pageHeight;
    }
    // Steps once through every page at zoom 2 with the edit handles hidden, then shows them again,
    // fits the zoom and goes back to the first page.
    m_scoreView.ZoomTo(2.0);
    m_scoreView.suppressEditHandles = 1;
    m_scoreView.pageIndex = 0;
    for (int page = 0; page < m_scoreView.pageCount; ++page)
        m_scoreView.ScrollBeats(1);
    m_scoreView.suppressEditHandles = 0;
    m_scoreView.ZoomToFit();
    m_scoreView.pageIndex = 0;
    m_scoreView.ScrollBeats(1);
}

void CComposerDlg::DrawVersionText(CDC* dc)
{
    CIniFile ini(GetAppFolder() + "kestrin.ini");
    ini.SetSection("main");
    CString version;
    // The text shows the square root of the stored value, so the default 4.0 gives "version 2.00".
    version.Format("version %4.2f", std::sqrt(ini.GetDouble("vers", 4.0)));
    // The registry is written each time this draws.
    WriteRegistryVersion(g_strProductTitle, version);
    CFont font;
    font.CreateFont(12, 5, 0, 0, 550, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->TextOut(237, 12, version);
    dc->SelectObject(old);
}
