// CDialogEx: the class library's extended dialog; here a dialog with a background colour setting.
#pragma once

#include "platform/dialogs/Dialog.h"

class CDialogEx : public CDialog {
    ZV_DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}

    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }

private:
    COLORREF m_backgroundColor = (COLORREF)CLR_DEFAULT;
};
