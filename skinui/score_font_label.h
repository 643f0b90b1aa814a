// CScoreFontLabel: one character of the music font, drawn at a zoom factor in a white box.
#pragma once

#include <cstring>

#include "ui/ui.h"

// The font description and colour the label draws with; the label takes every font attribute but height and
// width from the description. By default the music font's face with every other attribute 0, in black.
struct ScoreFontLook {
    LOGFONT font{};
    COLORREF note = RGB(0, 0, 0);
    ScoreFontLook() { std::strncpy(font.lfFaceName, "8888 8888", LF_FACESIZE - 1); }
};

class CScoreFontLabel : public CWnd {
public:
    void SetZoom(int n);
    double GetZoom() const { return m_dZoom; }
    // The font height that a paint at the current zoom uses.
    int FontHeight() const { return (int)(20.8 * m_dZoom); }
    // Paints the whole label into the client rectangle as WM_PAINT does, with the default look.
    void Paint(CDC* dc, const ScoreFontLook& look = ScoreFontLook());

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    double m_dZoom = 1.0;
};
