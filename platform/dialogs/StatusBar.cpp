// CStatusBar over the status bar control: indicators, pane texts and styles, and the pane layout.
#include "platform/dialogs/StatusBar.h"

#include <algorithm>

ZV_IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr int kStatusBarHeight = 20;
constexpr int kPaneTextCellWidth = 6;

} // namespace

CStatusBar::~CStatusBar()
{
    m_control.m_hWnd = nullptr;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (!(dwStyle & CBRS_ALIGN_ANY))
        dwStyle |= CBRS_ALIGN_BOTTOM;
    return CreateBar(STATUSCLASSNAME, pParentWnd, dwCtrlStyle, dwStyle, kStatusBarHeight, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!lpIDArray || nIDCount < 0)
        return FALSE;
    BOOL allFound = TRUE;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane{lpIDArray[i], SBPS_NORMAL, 0, CString()};
        if (pane.id != ID_SEPARATOR) {
            if (!pane.text.LoadString(pane.id))
                allFound = FALSE;
            pane.width = pane.text.GetLength() * kPaneTextCellWidth;
        } else if (i == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
        }
        m_panes.push_back(pane);
    }
    UpdatePanes();
    return allFound;
}

void CStatusBar::UpdatePanes()
{
    if (!m_hWnd || m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int fixed = 0;
    for (const Pane& pane : m_panes)
        if (!(pane.style & SBPS_STRETCH))
            fixed += pane.width + kStatusPaneGap;
    std::vector<int> rights;
    int right = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        int width = (pane.style & SBPS_STRETCH) ? std::max(0, (int)client.Width() - fixed) : pane.width;
        right += (i ? kStatusPaneGap : 0) + width;
        rights.push_back(right);
    }
    CStatusBarCtrl& control = GetStatusBarCtrl();
    control.SetParts((int)rights.size(), rights.data());
    for (size_t i = 0; i < m_panes.size(); ++i)
        control.SetText(m_panes[i].text, (int)i, (int)(m_panes[i].style & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW)));
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdatePanes();
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == nIDFind)
            return (int)i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const { return IsValid(nIndex) ? m_panes[(size_t)nIndex].id : 0; }

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect && !GetStatusBarCtrl().GetRect(nIndex, lpRect))
        *lpRect = CRect();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return IsValid(nIndex) ? m_panes[(size_t)nIndex].text : CString();
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (!IsValid(nIndex))
        return FALSE;
    Pane& pane = m_panes[(size_t)nIndex];
    pane.text = lpszNewText ? lpszNewText : "";
    if (m_hWnd)
        GetStatusBarCtrl().SetText(pane.text, nIndex, (int)(pane.style & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW)));
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (!IsValid(nIndex)) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[(size_t)nIndex];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (!IsValid(nIndex))
        return;
    Pane& pane = m_panes[(size_t)nIndex];
    pane.id = nID;
    pane.style = nStyle;
    pane.width = std::max(cxWidth, 0);
    UpdatePanes();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const { return IsValid(nIndex) ? m_panes[(size_t)nIndex].style : 0; }

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (!IsValid(nIndex))
        return;
    m_panes[(size_t)nIndex].style = nStyle;
    UpdatePanes();
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}
