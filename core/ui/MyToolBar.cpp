// Making a toolbar from the host's resource.
#include "core/ui/MyToolBar.h"

// Loads a bar from a resource and lets derived bars put combos where buttons were. A button is
// turned into a separator as wide as the combo, which is then created over it under the same id.
// MyCreate has to succeed first, since without loaded buttons there is nothing to replace.
ZV_IMPLEMENT_DYNAMIC(CMyToolBar, CToolBar)

namespace {

// The combo's top in the bar, and the margin below its list.
constexpr int kComboTop = 4;
constexpr int kComboMargin = 4;
constexpr int kComboListLines = 4;
constexpr DWORD kEditComboStyle = WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL;

} // namespace

int CMyToolBar::MyCreate(CWnd* parent, unsigned int resourceId, const char* title, unsigned int id, unsigned long style)
{
    if (!Create(parent, (DWORD)style, id))
        return 0;
    if (!LoadToolBar(resourceId))
        return 0;
    SetWindowText(title ? title : "");
    return 1;
}

BOOL CMyToolBar::ButtonToSeparator(UINT buttonId, int width, CRect& itemRect)
{
    int index = m_hWnd ? CommandToIndex(buttonId) : -1;
    if (index < 0)
        return FALSE;
    SetButtonInfo(index, buttonId, TBBS_SEPARATOR, width);
    // Read after the width is set, so that the rectangle is the widened one.
    GetItemRect(index, &itemRect);
    return TRUE;
}

BOOL CMyToolBar::CreateEditCombo(CComboBox& combo, UINT comboId, LPCTSTR measureText, CDC& dc)
{
    const CSize text = dc.GetTextExtent(measureText);
    CRect rect;
    if (!ButtonToSeparator(comboId, text.cx, rect))
        return FALSE;
    const int itemHeight = rect.Height();
    rect.top = kComboTop;
    // A drop-down combo's height includes its open list: item height 22 and text height 16 give 4
    // + 22 + 64 + 4 = 94.
    rect.bottom = kComboTop + itemHeight + kComboListLines * text.cy + kComboMargin;
    return combo.Create(kEditComboStyle, rect, this, comboId);
}

CString CMyToolBar::ChosenText(CComboBox& combo)
{
    CString text;
    const int item = combo.m_hWnd ? combo.GetCurSel() : CB_ERR;
    if (item != CB_ERR)
        combo.GetLBText(item, text);
    return text;
}
