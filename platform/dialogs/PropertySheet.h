// CPropertySheet: a modal (or modeless) dialog of tabbed pages with OK, Cancel and Apply buttons. Its
// window is built from the largest page; a page's window is made when the page is first shown. The
// user's tab clicks go through the pages' OnKillActive and OnSetActive.
#pragma once

#include "platform/dialogs/PropertyPage.h"
#include "platform/controls/TabCtrl.h"

#include <vector>

struct PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;       // PSH_NOAPPLYNOW, PSH_HASHELP
    HWND hwndParent;
    LPCTSTR pszCaption;
    UINT nPages;
    UINT nStartPage;
};

class CPropertySheet : public CDialog {
    ZV_DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // FALSE when the page is unknown or the current page refuses to be left.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;

    INT_PTR DoModal() override;
    // A modeless sheet.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);

    // The buttons' work: OK applies every shown page and ends with IDOK; Cancel ends with IDCANCEL;
    // Apply applies without ending. FALSE when a page refused.
    BOOL PressOK();
    BOOL PressCancel();
    BOOL PressApply();

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETHEADER m_psh;

protected:
    // The sheet's own template: the tab control sized for the largest page and the buttons below it.
    DialogTemplate MakeSheetTemplate() const;

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    // Shows page nPage (creating its window), after the current page agreed to be left when leave.
    BOOL ActivatePage(int nPage, bool leave);
    CRect PageRect() const;

    std::vector<CPropertyPage*> m_pages;
    int m_activePage = -1;
    CString m_strCaption;
    CTabCtrl m_tabControl;
};
