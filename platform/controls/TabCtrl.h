// CTabCtrl: the tab control with its items and current tab, and its wrapper. A user's click on a tab
// asks the parent first (TCN_SELCHANGING, which may refuse), then reports TCN_SELCHANGE.
#pragma once

#include "platform/controls/ControlWindow.h"

class CTabCtrl : public CWnd {
    ZV_DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetCurSel() const;
    int SetCurSel(int nItem);        // the previous tab; no notification
    int GetCurFocus() const;
    void SetCurFocus(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    // bLarger FALSE: the window rectangle becomes the display area below the tabs; TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
};
