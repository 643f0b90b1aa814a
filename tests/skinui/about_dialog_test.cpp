// The about box: its texts in both programs' templates, the mail and log folder commands, and how it closes.
#include "skinui/about_dialog.h"

#include <cstdlib>

#include "services/documents_folder.h"
#include "services/log_writer.h"
#include "skin_dialog_fixture.h"

namespace {

// Answers an empty text when the dialog has no control with that id.
CString Text(CWnd& dlg, int id)
{
    CString text;
    if (CWnd* control = dlg.GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

// Puts a recording xdg-open first on the search path, so that opening addresses and folders can be seen.
class RecordingOpener {
public:
    explicit RecordingOpener(const SkinTempFolder& folder) : m_log(folder.Linux() + "/opened.txt")
    {
        std::string bin = folder.Linux() + "/bin";
        std::filesystem::create_directories(bin);
        // The script appends its first argument as one line to opened.txt, so the test sees what
        // the program asked to open and nothing is actually opened.
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_log << "'\n";
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        // The script's folder is put first so this xdg-open is found before any other; the
        // destructor restores the old search path.
        setenv("PATH", (bin + ":" + m_oldPath).c_str(), 1);
    }
    ~RecordingOpener() { setenv("PATH", m_oldPath.c_str(), 1); }
    std::string Opened()
    {
        // Waits for the script's file to appear, then reads only its first line; if the file never
        // appears, the line stays empty.
        PumpUntil([&] { return std::filesystem::exists(m_log); });
        std::ifstream in(m_log);
        std::string line;
        std::getline(in, line);
        return line;
    }

private:
    std::string m_log;
    std::string m_oldPath;
};

TEST_F(SkinDialogTest, AboutBoxTextsInBothPrograms)
{
    // The version line starts with this title.
    g_strProductTitle = "Kestrin";
    for (const ProgramValues& program : {ProgramValues(), ConverterProgramValues()}) {
        InstallProgramValues(program);
        CAboutDialog dlg("About title", nullptr);
        // Each program builds the box from its own template id, and the texts below are expected
        // to be the same in both.
        ASSERT_TRUE(dlg.Create(program.nAboutTemplateId));
        EXPECT_EQ(Text(dlg, IDOK), "Fine");
        EXPECT_EQ(Text(dlg, 510), "Kestrin - Ver 2.00");
        EXPECT_EQ(Text(dlg, 511), CString(g_szBrandText) + "All rights kept.");
        EXPECT_EQ(Text(dlg, 512), CString("Write to ") + g_szSupportMail);
        EXPECT_EQ(Text(dlg, 3041), "Log folder");
        CRect picture;
        dlg.GetDlgItem(128)->GetWindowRect(&picture);
        // Picture control 128 is expected to have an empty window rectangle in both templates.
        EXPECT_TRUE(picture.IsRectEmpty());
        // A child-mode caption: the close button only, in either program.
        EXPECT_TRUE(dlg.m_btnClose.GetSafeHwnd());
        EXPECT_FALSE(dlg.m_btnMinimize.GetSafeHwnd());
        EXPECT_EQ(dlg.m_nCaptionMode, CSkinDialog::CAPTION_CHILD);
        dlg.DestroyWindow();
    }
}

TEST_F(SkinDialogTest, AboutBoxMailLineOpensAMailAddress)
{
    RecordingOpener opener(program);
    CAboutDialog dlg("About", nullptr);
    ASSERT_TRUE(dlg.Create(100));
    // Shown and pumped so the mail line has a screen position to click.
    dlg.ShowWindow(SW_SHOW);
    PumpFor(50);
    CRect mail;
    dlg.GetDlgItem(512)->GetWindowRect(&mail);
    // ClickAt takes the dialog's client coordinates, so the control's screen rectangle is
    // converted first.
    dlg.ScreenToClient(&mail);
    ClickAt(dlg.GetSafeHwnd(), mail.CenterPoint().x, mail.CenterPoint().y);
    EXPECT_EQ(opener.Opened(), std::string("mailto:") + g_szSupportMail);
    dlg.DestroyWindow();
}

TEST_F(SkinDialogTest, AboutBoxLogButtonOpensTheLogFolder)
{
    RecordingOpener opener(program);
    // A documents folder of the test's own, holding the log folder.
    std::string documents = program.Linux() + "/documents";
    std::filesystem::create_directories(documents + "/quaverly");
    const char* old = std::getenv("XDG_DOCUMENTS_DIR");
    std::string oldDocuments = old ? old : "";
    setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    CAboutDialog dlg("About", nullptr);
    ASSERT_TRUE(dlg.Create(100));
    // The click arrives as a BN_CLICKED command rather than a mouse click, so the box needs no
    // showing or pumping.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(3041, BN_CLICKED), (LPARAM)dlg.GetDlgItem(3041)->GetSafeHwnd());
    std::string folder = MapPath(GetDocumentsFolder() + "\\" + g_strLogSubFolder);
    // Compared after lexical normalization, so doubled separators or "." segments in either path
    // don't count.
    EXPECT_EQ(std::filesystem::path(opener.Opened()).lexically_normal(),
              std::filesystem::path(documents + "/quaverly/").lexically_normal());
    EXPECT_EQ(std::filesystem::path(folder).lexically_normal(),
              std::filesystem::path(documents + "/quaverly/").lexically_normal());
    dlg.DestroyWindow();
    // Restores the documents folder variable, or removes it if it was unset before.
    if (old)
        setenv("XDG_DOCUMENTS_DIR", oldDocuments.c_str(), 1);
    else
        unsetenv("XDG_DOCUMENTS_DIR");
}

// The modal box answers the key pressed once it is up; the caption's about command opens it without parent.
struct ModalProbe {
    // The probe's state is static because timer callbacks are plain functions with no object to
    // carry it.
    static inline WORD key = 0;
    static inline CString title;
    static inline bool hadParent = true;
    static void CALLBACK Press(HWND, UINT, UINT_PTR id, DWORD)
    {
        // Killed at once so the probe acts only once for each SetTimer.
        KillTimer(nullptr, id);
        // The box gives its first control the focus when it opens.
        CWnd* wnd = CWnd::FromHandle(GetFocus());
        // Walks from the focused control up through its parents until it reaches the about box.
        while (wnd && !dynamic_cast<CAboutDialog*>(wnd))
            wnd = wnd->GetParent();
        auto* about = dynamic_cast<CAboutDialog*>(wnd);
        if (!about) {
            // Ends the modal loop, so the test fails instead of waiting.
            PostQuitMessage(0);
            return;
        }
        title = about->m_strTitle;
        hadParent = about->GetParent() != nullptr;
        // The key is pressed while the box's modal loop runs, so DoModal answers that key's
        // result.
        PressKey(key);
        // A key that leaves the box open fails the test instead of leaving it waiting.
        box = about->GetSafeHwnd();
        // If the key leaves the box open, GiveUp ends it with IDABORT after 2000 ms, and the
        // result check then fails.
        giveUp = SetTimer(nullptr, 0, 2000, GiveUp);
    }
    static inline HWND box = nullptr;
    static inline UINT_PTR giveUp = 0;
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        if (IsWindow(box))
            EndDialog(box, IDABORT);
    }
};

TEST_F(SkinDialogTest, AboutBoxClosesWithEnterAndEscape)
{
    RecordingOpener opener(program);
    const struct {
        WORD key;
        INT_PTR result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        ModalProbe::key = c.key;
        // Set before DoModal, which returns only once the box closes, so the timer fires inside
        // the box's modal loop.
        SetTimer(nullptr, 0, 200, ModalProbe::Press);
        CAboutDialog dlg("About", nullptr);
        EXPECT_EQ(dlg.DoModal(), c.result);
        // Stops a pending GiveUp so it cannot end a later case's box.
        KillTimer(nullptr, ModalProbe::giveUp);
        MSG quit;
        // A WM_QUIT left in the queue means the probe found no about box and posted the quit.
        EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
}

TEST_F(SkinDialogTest, AboutCommandOpensTheBoxWithoutParentTitledByTheAboutTip)
{
    TestSkinDialog main(CSkinDialog::CAPTION_MAIN);
    ASSERT_TRUE(main.Open());
    ModalProbe::key = VK_ESCAPE;
    ModalProbe::title = "";
    SetTimer(nullptr, 0, 200, ModalProbe::Press);
    // On a main-caption dialog this command opens the box modally, and SendMessage returns once
    // the probe's Escape closes it.
    main.SendMessage(WM_SKINCOMMAND, 42, 0);
    KillTimer(nullptr, ModalProbe::giveUp);
    MSG quit;
    EXPECT_FALSE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The box's title is the tip text for command 42, and the box has no parent window.
    EXPECT_EQ(ModalProbe::title, "Tip 42");
    EXPECT_FALSE(ModalProbe::hadParent);
}

}  // namespace
