// CToolBar over the toolbar control: creation as a control bar, resources, and button information.
#include "platform/dialogs/ToolBar.h"

ZV_IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

constexpr int kToolBarBorder = 3;

// The class library's view of a button: the enabled state appears inverted as TBBS_DISABLED.
UINT StyleOfButton(const TBBUTTON& button)
{
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void ApplyStyle(TBBUTTON& button, UINT style)
{
    button.fsStyle = (BYTE)LOWORD(style);
    button.fsState = (BYTE)(HIWORD(style) ^ TBSTATE_ENABLED);
}

} // namespace

CToolBar::~CToolBar()
{
    m_control.m_hWnd = nullptr;
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    return CreateBar(TOOLBARCLASSNAME, pParentWnd, dwCtrlStyle, dwStyle, kDefaultToolButtonHeight + 2 * kToolBarBorder, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const ToolBarResource* resource = FindToolBarResource(nIDResource);
    if (!resource || !m_hWnd)
        return FALSE;
    SetSizes(CSize(resource->buttonWidth + 7, resource->buttonHeight + 7), CSize(resource->buttonWidth, resource->buttonHeight));
    return SetButtons(resource->ids.data(), (int)resource->ids.size());
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    return IS_INTRESOURCE(lpszResourceName) ? LoadToolBar((UINT)(ULONG_PTR)lpszResourceName) : FALSE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (!m_hWnd || nIDCount < 0)
        return FALSE;
    CToolBarCtrl& control = GetToolBarCtrl();
    while (control.GetButtonCount() > 0)
        control.DeleteButton(0);
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button{};
        button.fsState = TBSTATE_ENABLED;
        if (!lpIDArray || lpIDArray[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = kDefaultToolSeparatorWidth;
        } else {
            button.idCommand = (int)lpIDArray[i];
            button.iBitmap = image++;
        }
        if (!control.InsertButton(-1, &button))
            return FALSE;
    }
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    GetToolBarCtrl().SetBitmapSize(CSize(sizeImage));
    GetToolBarCtrl().SetButtonSize(CSize(sizeButton));
}

void CToolBar::SetHeight(int cyHeight)
{
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    MoveWindow(rect.left, rect.top, rect.Width(), cyHeight);
}

int CToolBar::CommandToIndex(UINT nIDFind) const { return (int)GetToolBarCtrl().CommandToIndex(nIDFind); }

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button{};
    if (!GetToolBarCtrl().GetButton(nIndex, &button))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (lpRect && !GetToolBarCtrl().GetItemRect(nIndex, lpRect))
        *lpRect = CRect();
}

int CToolBar::GetCount() const { return GetToolBarCtrl().GetButtonCount(); }

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button{};
    return GetToolBarCtrl().GetButton(nIndex, &button) ? StyleOfButton(button) : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button{};
    if (!GetToolBarCtrl().GetButton(nIndex, &button))
        return;
    ApplyStyle(button, nStyle);
    GetToolBarCtrl().DeleteButton(nIndex);
    GetToolBarCtrl().InsertButton(nIndex, &button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button{};
    if (!GetToolBarCtrl().GetButton(nIndex, &button)) {
        nID = 0;
        nStyle = 0;
        iImage = 0;
        return;
    }
    nID = (UINT)button.idCommand;
    nStyle = StyleOfButton(button);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button{};
    if (!GetToolBarCtrl().GetButton(nIndex, &button))
        return;
    button.idCommand = (int)nID;
    button.iBitmap = iImage;
    ApplyStyle(button, nStyle);
    GetToolBarCtrl().DeleteButton(nIndex);
    GetToolBarCtrl().InsertButton(nIndex, &button);
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}
