// A real X click (xdotool) reaches a modal dialog while another thread posts it messages faster than their
// handler runs, as playback positions do on a slow machine.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/window/ui_fixture.h"

namespace {

const char kTemplate[] =
    "DIALOG 0, 0, 120, 80\n"
    "STYLE WS_POPUP | WS_VISIBLE\n"
    "BEGIN\n"
    "END\n";

const EmbeddedResource kResources[] = {
    {"DIALOG", "9911", reinterpret_cast<const unsigned char*>(kTemplate), (unsigned)std::strlen(kTemplate)},
};

struct RegisterTestResources {
    RegisterTestResources() { RegisterResourceTable(kResources, 1); }
} g_register;

constexpr UINT kPosition = WM_APP + 1;
constexpr UINT_PTR kGiveUpTimer = 1;

using Clock = std::chrono::steady_clock;

class FloodedDialog : public CDialog {
public:
    FloodedDialog() : CDialog(9911) {}
    ~FloodedDialog() override
    {
        flooding = false;
        if (producer.joinable())
            producer.join();
        if (clicker.joinable())
            clicker.join();
    }
    std::atomic<bool> flooding{true};
    bool clickedDuringTheFlood = false;
    std::atomic<int> handled{0};

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        HWND self = m_hWnd;
        // Two posts each millisecond, each taking two to handle, until the click or for twenty seconds at most.
        producer = std::thread([this, self] {
            const auto end = Clock::now() + std::chrono::seconds(20);
            while (flooding && Clock::now() < end) {
                ::PostMessage(self, kPosition, 0, 0);
                ::PostMessage(self, kPosition, 0, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            flooding = false;
        });
        CRect r;
        GetWindowRect(&r);
        const std::string command = "xdotool mousemove " + std::to_string(r.CenterPoint().x) + " " +
                                    std::to_string(r.CenterPoint().y) + " click 1";
        // The click comes once the flood is well under way, however slowly the machine handles it.
        clicker = std::thread([this, command] {
            const auto end = Clock::now() + std::chrono::seconds(20);
            while (handled <= 100 && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        });
        SetTimer(kGiveUpTimer, 40000, nullptr);
        return TRUE;
    }
    afx_msg LRESULT OnPosition(WPARAM, LPARAM)
    {
        ++handled;
        const auto until = Clock::now() + std::chrono::milliseconds(2);
        while (Clock::now() < until) {
        }
        return 0;
    }
    afx_msg void OnLButtonDown(UINT, CPoint)
    {
        clickedDuringTheFlood = flooding;
        flooding = false;
        EndDialog(IDOK);
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(IDCANCEL); }
    DECLARE_MESSAGE_MAP()

private:
    std::thread producer, clicker;
};

BEGIN_MESSAGE_MAP(FloodedDialog, CDialog)
ON_MESSAGE(kPosition, OnPosition)
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(PostedFloodInput, AClickIsHandledWhileMessagesArePostedFasterThanTheyAreHandled)
{
    FloodedDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.clickedDuringTheFlood);
    EXPECT_GT(dialog.handled, 100);
    PumpFor(100);  // what is still queued goes to a window that is gone
}

}  // namespace
