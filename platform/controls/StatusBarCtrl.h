// CStatusBarCtrl: the status bar control (parts with their right edges and texts, simple mode), and its
// wrapper.
#pragma once

#include "platform/controls/ControlWindow.h"

class CStatusBarCtrl : public CWnd {
    ZV_DECLARE_DYNAMIC(CStatusBarCtrl)
public:
    CStatusBarCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetText(LPCTSTR lpszText, int nPane, int nType);
    CString GetText(int nPane, int* pType = nullptr) const;
    int GetTextLength(int nPane, int* pType = nullptr) const;
    // Right edges of the parts; -1 reaches the right border.
    BOOL SetParts(int nParts, int* pWidths);
    int GetParts(int nParts, int* pParts) const;
    BOOL GetRect(int nPane, LPRECT lpRect) const;
    void SetSimple(BOOL bSimple = TRUE);
};
