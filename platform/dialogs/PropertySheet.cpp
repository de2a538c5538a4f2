// CPropertySheet: the sheet's own template, its pages in the tab control, page switching and the OK,
// Cancel and Apply buttons.
#include "platform/dialogs/PropertySheet.h"

#include "platform/dialogs/DialogTexts.h"

#include <algorithm>

ZV_IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// Layout of the sheet in dialog units: margins, the tab row above the pages and the button row.
constexpr short kSheetMargin = 7;
constexpr short kTabRowUnits = 18;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 6;
constexpr short kDefaultPageWidth = 200;
constexpr short kDefaultPageHeight = 150;

} // namespace

CPropertySheet::CPropertySheet()
{
    CommonConstruct(nullptr, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh = PROPSHEETHEADER{sizeof(PROPSHEETHEADER), PSH_DEFAULT, nullptr, nullptr, 0, iSelectPage};
}

// ---- Pages ---------------------------------------------------------------------------------------

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    m_psh.nPages = (UINT)m_pages.size();
    if (m_hWnd)
        m_tabControl.InsertItem(GetPageCount() - 1, pPage->GetCaption());
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[(size_t)nPage];
    if (m_hWnd && nPage == m_activePage && GetPageCount() > 1)
        ActivatePage(nPage == 0 ? 1 : nPage - 1, false);
    if (page->m_hWnd)
        page->DestroyWindow();
    m_pages.erase(m_pages.begin() + nPage);
    m_psh.nPages = (UINT)m_pages.size();
    if (m_activePage > nPage || m_activePage >= GetPageCount())
        --m_activePage;
    if (m_hWnd) {
        m_tabControl.DeleteItem(nPage);
        m_tabControl.SetCurSel(m_activePage);
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[(size_t)nPage] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_activePage : (int)m_psh.nStartPage; }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = (UINT)nPage;
        return TRUE;
    }
    return ActivatePage(nPage, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText;
    if (m_hWnd)
        SetWindowText(m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return m_tabControl.m_hWnd ? const_cast<CTabCtrl*>(&m_tabControl) : nullptr;
}

CRect CPropertySheet::PageRect() const
{
    CRect rect;
    if (!m_tabControl.m_hWnd)
        return rect;
    m_tabControl.GetWindowRect(&rect);
    ScreenToClient(&rect);
    const_cast<CTabCtrl&>(m_tabControl).AdjustRect(FALSE, &rect);
    return rect;
}

BOOL CPropertySheet::ActivatePage(int nPage, bool leave)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (nPage == m_activePage)
        return TRUE;
    CPropertyPage* current = GetPage(m_activePage);
    if (leave && current && current->m_hWnd && !current->OnKillActive()) {
        m_tabControl.SetCurSel(m_activePage);
        return FALSE;
    }
    CPropertyPage* page = m_pages[(size_t)nPage];
    if (!page->m_hWnd && !page->CreatePage(this, PageRect())) {
        m_tabControl.SetCurSel(m_activePage);
        return FALSE;
    }
    if (current && current->m_hWnd)
        current->ShowWindow(SW_HIDE);
    m_activePage = nPage;
    m_tabControl.SetCurSel(nPage);
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    return TRUE;
}

// ---- Running -------------------------------------------------------------------------------------

DialogTemplate CPropertySheet::MakeSheetTemplate() const
{
    short pageWidth = 0, pageHeight = 0;
    WORD fontSize = 9;
    CString fontName;
    for (CPropertyPage* page : m_pages) {
        if (const DialogTemplate* pageTemplate = FindDialogTemplate(page->m_nIDHelp)) {
            if (!pageWidth && !pageHeight) {
                fontSize = pageTemplate->fontSize;
                fontName = pageTemplate->fontName;
            }
            pageWidth = std::max(pageWidth, pageTemplate->cx);
            pageHeight = std::max(pageHeight, pageTemplate->cy);
        }
    }
    if (!pageWidth || !pageHeight) {
        pageWidth = kDefaultPageWidth;
        pageHeight = kDefaultPageHeight;
    }
    short tabWidth = (short)(pageWidth + 4), tabHeight = (short)(pageHeight + kTabRowUnits);
    short buttonTop = (short)(kSheetMargin + tabHeight + kSheetMargin);
    short width = (short)(tabWidth + 2 * kSheetMargin);

    DialogTemplate sheet{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE,
                         m_strCaption.IsEmpty() && m_psh.pszCaption ? CString(m_psh.pszCaption) : m_strCaption,
                         0, 0, width, (short)(buttonTop + kButtonHeight + kSheetMargin), {}, fontName, fontSize};
    sheet.items.push_back({AFX_IDC_TAB_CONTROL, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", kSheetMargin, kSheetMargin,
                           tabWidth, tabHeight});
    struct ButtonSpec {
        UINT id;
        DWORD style;
        const char* text;
    };
    std::vector<ButtonSpec> buttons = {{IDOK, BS_DEFPUSHBUTTON, "OK"}, {IDCANCEL, BS_PUSHBUTTON, "ｷｬﾝｾﾙ"}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
        buttons.push_back({ID_APPLY_NOW, BS_PUSHBUTTON | WS_DISABLED, "適用(&A)"});
    if (m_psh.dwFlags & PSH_HASHELP)
        buttons.push_back({IDHELP, BS_PUSHBUTTON, "ﾍﾙﾌﾟ"});
    short left = (short)(width - kSheetMargin - (short)buttons.size() * (kButtonWidth + kButtonGap) + kButtonGap);
    for (const ButtonSpec& button : buttons) {
        sheet.items.push_back({button.id, WC_BUTTON, (DWORD)(WS_VISIBLE | WS_TABSTOP | button.style), button.text, left, buttonTop,
                               kButtonWidth, kButtonHeight});
        left = (short)(left + kButtonWidth + kButtonGap);
    }
    return sheet;
}

INT_PTR CPropertySheet::DoModal()
{
    m_activePage = -1;
    return RunModal(MakeSheetTemplate());
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    DialogTemplate sheet = MakeSheetTemplate();
    if (dwStyle != (DWORD)-1)
        sheet.style = dwStyle;
    sheet.exStyle = dwExStyle;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    m_activePage = -1;
    return CreateIndirect(sheet, m_pParentWnd);
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tabControl.SubclassDlgItem(AFX_IDC_TAB_CONTROL, this);
    for (int i = 0; i < GetPageCount(); ++i) {
        m_pages[(size_t)i]->m_pSheet = this;
        m_tabControl.InsertItem(i, m_pages[(size_t)i]->GetCaption());
    }
    int start = std::min<int>((int)m_psh.nStartPage, GetPageCount() - 1);
    ActivatePage(std::max(start, 0), false);
    return TRUE;
}

BOOL CPropertySheet::PressOK()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[(size_t)i];
        if (page->m_hWnd && !page->OnApply()) {
            ActivatePage(i, false);
            return FALSE;
        }
    }
    EndDialog(IDOK);
    return TRUE;
}

BOOL CPropertySheet::PressCancel()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnQueryCancel())
        return FALSE;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
    return TRUE;
}

BOOL CPropertySheet::PressApply()
{
    CPropertyPage* current = GetActivePage();
    if (current && current->m_hWnd && !current->OnKillActive())
        return FALSE;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && !page->OnApply())
            return FALSE;
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(FALSE);
    return TRUE;
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == BN_CLICKED && !pExtra) {
        switch (nID) {
        case IDOK:
            PressOK();
            return TRUE;
        case IDCANCEL:
            PressCancel();
            return TRUE;
        case ID_APPLY_NOW:
            PressApply();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && m_tabControl.m_hWnd && header->hwndFrom == m_tabControl.m_hWnd) {
        if (header->code == TCN_SELCHANGING) {
            CPropertyPage* current = GetActivePage();
            BOOL refuse = current && current->m_hWnd && !current->OnKillActive();
            if (pResult)
                *pResult = refuse;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            ActivatePage(m_tabControl.GetCurSel(), false);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    switch (message) {
    case PSM_GETCURRENTPAGEHWND: {
        CPropertyPage* page = GetActivePage();
        result = (LRESULT)(page ? page->m_hWnd : nullptr);
        break;
    }
    case PSM_GETTABCONTROL:
        result = (LRESULT)m_tabControl.m_hWnd;
        break;
    case PSM_SETCURSEL: {
        int index = (int)wParam;
        if (lParam)
            for (int i = 0; i < GetPageCount(); ++i)
                if (m_pages[(size_t)i]->m_hWnd == (HWND)lParam)
                    index = i;
        result = SetActivePage(index);
        break;
    }
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
            apply->EnableWindow(message == PSM_CHANGED);
        break;
    case PSM_APPLY:
        result = PressApply();
        break;
    case PSM_CANCELTOCLOSE:
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->SetWindowText(DialogTexts::kCloseButton);
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->EnableWindow(FALSE);
        break;
    default:
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
