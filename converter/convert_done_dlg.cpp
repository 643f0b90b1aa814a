// CConvertDoneDlg: the summary of a finished batch and the hand-over to the export folder or the first output.
#include "converter/convert_done_dlg.h"

#include "kernel/path_map.h"
#include "services/language_text.h"
#include "services/log_writer.h"
#include "ui/shellapi.h"

namespace {

// The static text that DDX_Text fills with m_summary when the dialog starts.
constexpr UINT kSummary = 3045;
// These three ids must stay consecutive and in the order of Choice, because ON_CONTROL_RANGE spans
// kOpenExport to kContinue and OnChoice subtracts kOpenExport from the clicked id.
constexpr UINT kOpenExport = 3046;  // choices 0, 1, 2 in radio order
constexpr UINT kOpenOutput = 3047;
constexpr UINT kContinue = 3048;

}  // namespace

BEGIN_MESSAGE_MAP(CConvertDoneDlg, CSkinDialog)
ON_CONTROL_RANGE(BN_CLICKED, kOpenExport, kContinue, OnChoice)
END_MESSAGE_MAP()

CConvertDoneDlg::CConvertDoneDlg(int total, int done, CString usedTime, CString exportFolder, CString firstOutputFile,
                                 CString title, CWnd* parent, CString failures)
    : CSkinDialog(263, parent, title, CAPTION_CHILD), m_exportFolder(exportFolder), m_firstOutputFile(firstOutputFile)
{
    // The labels come in the user's language. For example, total 5, done 3 and used time 00:01:02
    // give "<task>:5, <donenumber>:3, <usedtime> 00:01:02" followed by a line break.
    m_summary.Format("%s:%d, %s:%d, %s %s\r\n", GetLanguageText("task").GetString(), total,
                     GetLanguageText("donenumber").GetString(), done, GetLanguageText("usedtime").GetString(),
                     usedTime.GetString());
    // With nothing converted no ringtone was saved anywhere.
    if (done > 0)
        m_summary += GetLanguageText("exportfoldertip") + DisplayPath(exportFolder.GetString()).c_str();
    // The failures get their own line break only after the export tip; with nothing done, the
    // formatted counts already end in one.
    if (!failures.IsEmpty())
        m_summary += (done > 0 ? "\r\n" : "") + failures;
}

CString ConvertDoneTitle(int done) { return GetLanguageText(done > 0 ? "kvtdone" : "kvtnone"); }

CConvertDoneDlg::~CConvertDoneDlg() = default;

void CConvertDoneDlg::DoDataExchange(CDataExchange* dx)
{
    CSkinDialog::DoDataExchange(dx);
    DDX_Text(dx, kSummary, m_summary);
}

BOOL CConvertDoneDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(kOpenOutput, GetLanguageText("openitunes"));
    SetDlgItemText(kOpenExport, GetLanguageText("openexport"));
    SetDlgItemText(kContinue, GetLanguageText("closecontinue1"));
    SetDlgItemText(IDCANCEL, GetLanguageText("next"));
    // The checked radio matches m_choice's starting value, so ending the dialog without a click
    // opens the export folder.
    CheckRadioButton(kOpenExport, kContinue, kOpenExport);
    CreateCaptionButtons();
    return TRUE;
}

// For example, id 3047 gives 3047 - 3046 = 1, which is OPEN_FIRST_OUTPUT.
void CConvertDoneDlg::OnChoice(UINT id) { m_choice = static_cast<int>(id - kOpenExport); }

void CConvertDoneDlg::OnCancel()
{
    // The dialog is ended before the choice is acted on; CLOSE_AND_CONTINUE matches neither
    // branch, so it only closes.
    CSkinDialog::OnCancel();
    if (m_choice == OPEN_EXPORT_FOLDER) {
        ShellExecute(nullptr, "open", m_exportFolder, nullptr, nullptr, SW_SHOWNORMAL);
    } else if (m_choice == OPEN_FIRST_OUTPUT) {
        // The ringtone opens in the desktop's program for it; with no output there is nothing to hand over.
        if (!m_firstOutputFile.IsEmpty())
            ShellExecute(nullptr, "open", m_firstOutputFile, nullptr, nullptr, SW_SHOWNORMAL);
        else
            WriteLog("No output file to open");
    }
}
