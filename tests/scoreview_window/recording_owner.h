// A window that records the reasons and cursor posts the score view sends its owner.
#pragma once

#include <utility>
#include <vector>

#include "scoreview/score_view.h"
#include "tests/support/window/ui_fixture.h"

using Posts = std::vector<std::pair<WPARAM, LPARAM>>;

class RecordingOwner : public CWnd {
public:
    RecordingOwner() { EXPECT_TRUE(CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr)); }
    ~RecordingOwner() override { DestroyWindow(); }
    Posts Take()
    {
        PumpFor(30);
        return std::exchange(received, {});
    }
    Posts received;

protected:
    afx_msg LRESULT OnNotify100(WPARAM code, LPARAM value)
    {
        received.emplace_back(code, value);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
