// The composer's own dialogs behind the score view's dialog seam: track editor, text entry, choice and text input.
#include <memory>

#include "composer/choice_dialog.h"
#include "composer/composer_app.h"
#include "composer/input_text_dialog.h"
#include "composer/text_entry_dialog.h"
#include "composer/track_edit_dialog.h"
#include "scoreview/score_view_dialogs.h"

namespace {

// Forwards every ITrackEditDialog call unchanged to the CTrackEditDialog it owns. Create makes it
// modeless on the given parent, and the dialog object lives as long as this seam.
class TrackEditSeam : public ITrackEditDialog {
public:
    BOOL Create(CWnd* parent) override { return dialog.Create(CTrackEditDialog::IDD, parent); }
    CWnd* Window() override { return &dialog; }
    void SetTracks(CWnd* notifyWindow, UINT message, UINT code, CString* names, int* shown, int* numbers, int* volumes,
                   int* channels) override
    {
        dialog.SetTracks(notifyWindow, message, code, names, shown, numbers, volumes, channels);
    }
    void FillRows() override { dialog.FillRows(); }
    void ReadRows() override { dialog.ReadRows(); }

private:
    CTrackEditDialog dialog;
};

class TextEntrySeam : public ITextEntryDialog {
public:
    BOOL Create(CWnd* parent) override { return dialog.Create(CTextEntryDialog::IDD, parent); }
    CWnd* Window() override { return &dialog; }
    void SetNotify(CWnd* window, UINT message, UINT code) override { dialog.SetNotify(window, message, code); }
    void SetText(const CString& text) override { dialog.SetText(text); }
    // The text is read from the dialog's m_strText member as it stands, with no data exchange
    // first.
    CString GetText() override { return dialog.m_strText; }

private:
    CTextEntryDialog dialog;
};

}  // namespace

ScoreViewDialogFactory ComposerScoreViewDialogs()
{
    ScoreViewDialogFactory factory;
    // Each maker builds a new seam per call, and the caller owns it through the unique_ptr.
    factory.makeTrackEdit = [] { return std::make_unique<TrackEditSeam>(); };
    factory.makeTextEntry = [] { return std::make_unique<TextEntrySeam>(); };
    // choice goes both ways: it presets the radio and takes the dialog's value back whatever
    // DoModal returns, Cancel included.
    factory.runChoice = [](CWnd* parent, int& choice) {
        CChoiceDialog dialog(parent);
        dialog.m_nChoice = choice;
        const int result = (int)dialog.DoModal();
        choice = dialog.m_nChoice;
        return result;
    };
    factory.runInputText = [](CWnd* parent, CString& text) {
        CInputTextDialog dialog(text, parent);
        const int result = (int)dialog.DoModal();
        // Unlike the choice runner, this one writes the text back only on OK.
        if (result == IDOK)
            text = dialog.m_strText;
        return result;
    };
    return factory;
}
