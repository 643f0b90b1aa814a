// CAboutDialog: the about box's texts, its mail link and the log folder button.
#include "skinui/about_dialog.h"

#include "services/documents_folder.h"
#include "services/language_text.h"
#include "services/log_writer.h"
#include "services/program_values.h"
#include "ui/shellapi.h"

const char* const g_szBrandText = "Quaverly Software. ";
const char* const g_szSupportMail = "support@quaverly.example";

BEGIN_MESSAGE_MAP(CAboutDialog, CSkinDialog)
ON_STN_CLICKED(IDC_ABOUT_MAIL, OnMailLink)
ON_BN_CLICKED(IDC_ABOUT_LOG_FOLDER, OnOpenLogFolder)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CString strTitle, CWnd* pParent)
    : CSkinDialog(GetProgramValues().nAboutTemplateId, pParent, strTitle, CAPTION_CHILD)
{
}

CAboutDialog::~CAboutDialog() = default;

namespace {

void SetText(CWnd* dlg, int id, const CString& text)
{
    // The templates of both programs may lack a control; only the ones present get their text.
    if (CWnd* control = dlg->GetDlgItem(id))
        control->SetWindowText(text);
}

}  // namespace

// Runs the base set-up first, then fills each text from the language file. The version line joins
// the product title and version globals, so a version of "2.00" reads "<title> - Ver 2.00".
BOOL CAboutDialog::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetText(this, IDOK, GetLanguageText("ok"));
    SetText(this, IDC_ABOUT_VERSION, g_strProductTitle + " - Ver " + g_strProductVersion);
    SetText(this, IDC_ABOUT_RIGHTS, CString(g_szBrandText) + GetLanguageText("rightreserved"));
    CString mail;
    mail.Format("%s %s", (LPCTSTR)GetLanguageText("clickemail"), g_szSupportMail);
    SetText(this, IDC_ABOUT_MAIL, mail);
    SetText(this, IDC_ABOUT_LOG_FOLDER, GetLanguageText("openlogbtn"));
    // With the compact caption the base set-up made no caption buttons, so this dialog makes them
    // once its own texts are in place.
    if (GetProgramValues().bCompactCaption)
        CreateCaptionButtons();
    // The picture control, when the template has one, is shrunk to nothing in the top left corner
    // so that it shows nothing.
    if (CWnd* picture = GetDlgItem(IDC_ABOUT_PICTURE))
        picture->MoveWindow(0, 0, 0, 0);
    return TRUE;
}

// Hands a mailto: address built from the support address to the shell, which opens the user's
// registered mail handler.
void CAboutDialog::OnMailLink()
{
    CString address;
    address.Format("mailto:%s", g_szSupportMail);
    ShellExecute(m_hWnd, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Opens the log subfolder of the documents folder in the shell. The two are joined with a
// backslash.
void CAboutDialog::OnOpenLogFolder()
{
    ShellExecute(m_hWnd, "open", GetDocumentsFolder() + "\\" + g_strLogSubFolder, nullptr, nullptr, SW_SHOWNORMAL);
}
