// CPropertyPage: one page of a property sheet, a child dialog made from its template when the page is
// first shown. Leaving the page reads its controls back (OnKillActive); the sheet's OK and Apply reach
// every page that was shown through OnApply.
#pragma once

#include "platform/dialogs/Dialog.h"

#define PSP_DEFAULT 0x0000
#define PSP_USETITLE 0x0008
#define PSP_HASHELP 0x0020

struct PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    LPCTSTR pszTitle;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    ZV_DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);

    // The tab's text: the caption string when one was given, else the template's caption.
    CString GetCaption() const;
    // Asks the sheet to enable (TRUE) or disable its Apply button.
    void SetModified(BOOL bChanged = TRUE);
    void CancelToClose();
    CPropertySheet* GetSheet() const { return m_pSheet; }
    BOOL IsCreated() const { return m_hWnd != nullptr; }

    virtual BOOL OnSetActive();      // shows the members again when the page comes back
    virtual BOOL OnKillActive();     // UpdateData(TRUE): FALSE keeps the page
    virtual BOOL OnApply();          // OnOK(), TRUE
    virtual void OnOK();             // nothing: a page does not end the sheet
    virtual void OnCancel();         // nothing
    virtual void OnReset();          // OnCancel()
    virtual BOOL OnQueryCancel();    // TRUE

    PROPSHEETPAGE m_psp;

private:
    friend class CPropertySheet;
    // Creates the page's window inside the sheet at the given rectangle.
    BOOL CreatePage(CPropertySheet* sheet, const CRect& rect);

    UINT m_nIDCaption;
    CPropertySheet* m_pSheet = nullptr;
    bool m_bFirstSetActive = true;
    CString m_strCaption;
};
