// CPropertyPage: creation inside its sheet, the caption of its tab, and the page's overridables.
#include "platform/dialogs/PropertyPage.h"

#include "platform/dialogs/PropertySheet.h"

ZV_IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption)
{
    m_psp = PROPSHEETPAGE{sizeof(PROPSHEETPAGE), PSP_DEFAULT, nullptr};
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

CString CPropertyPage::GetCaption() const
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    const DialogTemplate* pageTemplate = FindDialogTemplate(m_nIDHelp);
    return pageTemplate ? pageTemplate->caption : CString();
}

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet, const CRect& rect)
{
    const DialogTemplate* pageTemplate = FindDialogTemplate(m_nIDHelp);
    if (!pageTemplate || !sheet || !sheet->m_hWnd)
        return FALSE;
    DialogTemplate child = *pageTemplate;
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER | WS_VISIBLE)) |
                  WS_CHILD | DS_CONTROL;
    child.x = child.y = 0;
    m_pSheet = sheet;
    m_bFirstSetActive = true;
    m_bModal = FALSE;
    if (!CreateFromTemplate(child, sheet, false))
        return FALSE;
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd);
}

void CPropertyPage::CancelToClose()
{
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(PSM_CANCELTOCLOSE);
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
