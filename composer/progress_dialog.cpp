// CProgressDialog: the modeless export progress window (template 189) fed with progress messages by the
// renderer and the ffmpeg runner.
#include "composer/progress_dialog.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
ON_MESSAGE(CProgressDialog::kProgressMessage, CProgressDialog::OnProgress)
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(CWnd* parent) : CDialog(IDD, parent) {}

void CProgressDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kBarId, m_progress);
}

BOOL CProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        CRect own, around;
        GetWindowRect(&own);
        parent->GetWindowRect(&around);
        const CPoint centre = around.CenterPoint();
        MoveWindow(centre.x - own.Width() / 2, centre.y - own.Height() / 2, own.Width(), own.Height());
    }
    return TRUE;
}

LRESULT CProgressDialog::OnProgress(WPARAM what, LPARAM value)
{
    if (what == kStages) {
        m_nStages = static_cast<int>(std::clamp<LPARAM>(value, 1, 100));
        m_nStage = -1;
    } else if (what == kRange) {
        if (m_nStages > 1 && m_nStage + 1 < m_nStages) {
            ++m_nStage;
        } else {
            m_nStages = 1;
            m_nStage = 0;
        }
        m_nRange = static_cast<unsigned int>(value);
        m_nPosition = 0;
        if (m_nStage == 0) {
            // Each run starts its own bar, and its percentage at "0%"; the later runs of an export continue it.
            m_progress.SetRange(0, static_cast<short>(LOWORD(m_nStages > 1 ? 100 : value)));
            m_progress.SetPos(0);
            SetDlgItemText(kPercentId, "0%");
        }
    } else if (what == kPosition && value >= m_nPosition) {
        // Within a run the bar only moves forward; this also keeps out the runner's -1 (done) and -2 (failed).
        if (m_nRange == 0)
            m_nRange = 100;
        m_nPosition = value;
        unsigned int percent = static_cast<unsigned int>(value) * 100 / m_nRange;
        int pos = static_cast<int>(value);
        if (m_nStages > 1) {
            // A run's share of the whole bar.
            percent = (std::max(m_nStage, 0) * 100 + std::min(percent, 100u)) / static_cast<unsigned int>(m_nStages);
            pos = static_cast<int>(percent);
        }
        m_progress.SetPos(pos);
        CString text;
        text.Format("%u%%", percent);
        SetDlgItemText(kPercentId, text);
    }
    return 0;
}
