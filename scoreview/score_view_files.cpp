// CScoreView: new song, open, save and the questions asked before a song is left.
#include "scoreview/score_view.h"

#include "kernel/prompt_service.h"
#include "services/composer_globals.h"
#include "services/language_text.h"
#include "song/smaf_contents_info.h"
#include "song/song_files.h"
#include "ui/ui.h"

namespace {

constexpr const char* kOpenFailed = "Open file failed !!!";

// The wait cursor while a file is read; whatever way the open ends, the cursor before it comes back.
class WaitCursor {
public:
    WaitCursor() : m_old(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_old); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_old;
};

}  // namespace

void CScoreView::NewScore(int resetView)
{
    score.Reset();
    ClearUndoHistory();
    for (int i = 0; i < kMaxTracks; ++i) {
        LayoutTrackMeasures(i);
        score.GetTrack(i)->trackNumber = i + 1;
        trackNumber[i] = i + 1;
    }
    measuresPerLine = 2;
    for (int i = 0; i < kLineCount; ++i) {
        score.measuresPerLine[i] = 2;
        score.lineGaps[i] = 4.0;
    }
    ForgetHoveredNote();
    if (!resetView)
        return;
    PrepareBackgroundForRect(CRect(0, 0, pageWidth, pageHeight));
    ResetZoom();
    UpdateMetrics();
    score.modified = 0;
    currentRow = 1;
    ResetContentsInfo(GetSharedContentsInfo());
    RefreshScore();
}

int CScoreView::PromptSaveIfStopped()
{
    if (score.playState == 1) {
        AfxMessageBox("Stop playing first !!!", MB_ICONQUESTION);
        return 0;
    }
    if (score.modified)
        return AskSaveChanges();
    return 1;
}

int CScoreView::AskSaveChanges()
{
    int answer = AfxMessageBox(GetLanguageText("IDS_SAVEMESSAGE"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return 0;
    if (answer == IDYES) {
        // A save that did not happen keeps the song open; the writer has said why.
        if (score.Save() == SONG_KIND_NONE)
            return 0;
    } else
        score.modified = 0;
    return 1;
}

int CScoreView::OpenScoreFile(CString path)
{
    ClearUndoHistory();
    ForgetHoveredNote();
    WaitCursor wait;
    firstVisibleBeat = 0;
    currentRow = 1;
    for (int& number : trackNumber)
        number = 0;

    SongOpenRequest request;
    // A SMAF file that fails is left as its reader left it, and the open answers with the reader's result.
    int smafResult = 0;
    request.afterFailedRead = [this, &smafResult](int kind, int readResult) {
        if (kind == SONG_KIND_MMF) {
            smafResult = readResult;
            return false;
        }
        ::MessageBox(m_hWnd, kOpenFailed, nullptr, MB_OK);
        return true;
    };
    const int opened = OpenSongFile(score, path, request);
    if (opened == -1) {
        ZoomToFit();
        return -1;
    }
    if (opened == 0) {
        // What is open now is an empty song without a file, not the file that failed.
        score.fileName.Empty();
        if (smafResult != 0)
            return smafResult;
        LayoutStrip();
        RedrawScore(true);
        if (m_hWnd)
            Invalidate(TRUE);
        return -1;
    }

    score.RewindPlayback(1);
    for (int i = 0; i < kMaxTracks; ++i)
        trackNumber[i] = score.GetTrack(i)->trackNumber;
    // The zoom's reset below lays the song out and paints it, once it is all in place.
    PrepareBackgroundForRect(CRect(0, 0, pageWidth, pageHeight));
    ZoomReset();
    score.loopStart = 0;
    score.loopEnd = score.UpdateScoreLength();
    if (m_hWnd)
        Invalidate(TRUE);
    return 0;
}

int CScoreView::Save() { return score.Save(); }

int CScoreView::SaveAs()
{
    CString chosenPath;
    int result = score.SaveAs(&chosenPath);
    // The composer's export reads the last choice: its type, and for an audio type the file to write.
    if (!chosenPath.IsEmpty())
        g_nLastSaveAsKind = result;
    if (IsAudioKind(result))
        g_strExportTarget = chosenPath;
    if (result >= 5)
        SendReason(VIEW_SAVE_AS_AUDIO);
    return result;
}
