// CScoreView: construction, destruction, the owner and the child dialogs.
#include "scoreview/score_view.h"

#include <cstring>

#include "services/rounding.h"
#include "song/midi_device.h"

// Rewritten by every view's constructor, so the last view constructed sets the values.
LOGFONTA g_defaultTextFont = {};
COLORREF g_defaultTextColour = 0xFF0000;

BEGIN_MESSAGE_MAP(CScoreView, CCanvasView)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_MESSAGE(kViewNotifyMessage, CScoreView::OnViewNotify)
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND_RANGE(CScoreView::kMenuAccidentalFirst, CScoreView::kMenuAccidentalFirst + 4, CScoreView::OnNoteAccidental)
ON_COMMAND_RANGE(CScoreView::kMenuStemUp, CScoreView::kMenuStemDown, CScoreView::OnNoteStem)
ON_COMMAND_RANGE(CScoreView::kMenuMoveFirst, CScoreView::kMenuMoveLast, CScoreView::OnMoveNoteToTrack)
END_MESSAGE_MAP()

CScoreView::CScoreView()
{
    score.NewSong(1, 4, 2);
    for (int i = 0; i < kLineCount; ++i) {
        score.measuresPerLine[i] = measuresPerLine;
        // Every line starts with the view's measures per line and a gap of 4.
        score.lineGaps[i] = 4.0;
    }
    // 10 × 8 gives 80 pixels, matching the header's default.
    staffSpacingPx = staffSpacing * unit;
    for (int i = 0; i < kMaxTracks; ++i) {
        LayoutTrackMeasures(i);
        // Tracks are numbered from 1; channels cycle 0..15, so index 16 reuses channel 0.
        trackNumber[i] = i + 1;
        trackVolume[i] = 100;
        trackChannel[i] = i % 16;
        if (CTrack* track = score.GetTrack(i)) {
            track->trackNumber = i + 1;
            track->SetChannel(i % 16);
        }
    }
    score.SetNotifyTarget(this, kViewNotifyMessage, kPlaybackNotifyCode);

    LOGFONTA& font = g_defaultTextFont;
    font = {};
    // The font scales with the unit: unit 8 gives height 24 and width 8.
    font.lfHeight = RoundHalfAway(3 * unit);
    font.lfWidth = RoundHalfAway(unit);
    font.lfWeight = 350;
    font.lfCharSet = 1;
    font.lfOutPrecision = 1;
    font.lfClipPrecision = 32;
    font.lfPitchAndFamily = 18;
    std::strcpy(font.lfFaceName, "Arial");
    g_defaultTextColour = 0xFF0000;
    // The destructor clears the global only while it still names this score, so a later view's
    // pointer survives.
    g_pScore = &score;
}

CScoreView::~CScoreView()
{
    if (g_pScore == &score)
        g_pScore = nullptr;
    CloseMidiDevices();
}

void CScoreView::AttachToOwner(int backgroundBase, CWnd* window, UINT message, UINT code)
{
    if (m_hWnd) {
        // Timers start only when the window exists: id 0 every 100 ms, id 1 every 300 ms.
        SetTimer(0, 100, nullptr);
        SetTimer(1, 300, nullptr);
    }
    // MIDI is opened from the settings even with no window.
    OpenMidiFromSettings(this);
    backgroundResourceBase = backgroundBase;
    notifyWindow = window;
    notifyMessage = message;
    notifyCode = code;
}

void CScoreView::SendReason(LPARAM reason)
{
    // With no owner window the reason is dropped.
    if (notifyWindow)
        notifyWindow->SendMessage(notifyMessage, notifyCode, reason);
}

void CScoreView::CreateChildDialogs()
{
    const ScoreViewDialogFactory& factory = GetScoreViewDialogFactory();
    // Each dialog is made only when the factory has a maker that returns one; textEntryCreated is
    // set either way.
    if (factory.makeTrackEdit) {
        trackEditDialog = factory.makeTrackEdit();
        if (trackEditDialog) {
            trackEditDialog->Create(this);
            // The arrays pass as pointers to the view's own track tables.
            trackEditDialog->SetTracks(this, kViewNotifyMessage, kTrackEditNotifyCode, trackNames, trackShown,
                                       trackNumber, trackVolume, trackChannel);
        }
    }
    if (factory.makeTextEntry) {
        textEntryDialog = factory.makeTextEntry();
        if (textEntryDialog) {
            textEntryDialog->Create(this);
            textEntryDialog->SetNotify(this, kViewNotifyMessage, kTextEntryNotifyCode);
        }
    }
    textEntryCreated = 1;
}
