// Internal: CAdvComboScrollBar: the drop-down's scroll bar; scrolling moves the list's top row.
#pragma once

#include "skinui/adv_combo_item.h"

class CAdvComboListBox;

// The list box that scrolling moves is linked through SetListBox, not the constructor.
class CAdvComboScrollBar : public CScrollBar {
public:
    void SetListBox(CAdvComboListBox* pListBox);

protected:
    afx_msg void VScroll(UINT code, UINT pos);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg LRESULT OnSetCapture(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReleaseCapture(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool HandBackCapture(CPoint point);

    // Null until SetListBox is called.
    CAdvComboListBox* m_pListBox = nullptr;
};
