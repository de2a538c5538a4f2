// CToolBarCtrl: the toolbar control (buttons with command ids, images, styles and states, laid out in a
// row), and its wrapper. A user's press of a button sends its command to the parent.
#pragma once

#include "platform/controls/ControlWindow.h"

class CToolBarCtrl : public CWnd {
    ZV_DECLARE_DYNAMIC(CToolBarCtrl)
public:
    CToolBarCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL EnableButton(int nID, BOOL bEnable = TRUE);
    BOOL CheckButton(int nID, BOOL bCheck = TRUE);
    BOOL PressButton(int nID, BOOL bPress = TRUE);
    BOOL HideButton(int nID, BOOL bHide = TRUE);
    BOOL Indeterminate(int nID, BOOL bIndeterminate = TRUE);
    BOOL IsButtonEnabled(int nID) const;
    BOOL IsButtonChecked(int nID) const;
    BOOL IsButtonPressed(int nID) const;
    BOOL IsButtonHidden(int nID) const;
    BOOL SetState(int nID, UINT nState);
    int GetState(int nID) const;
    BOOL AddButtons(int nNumButtons, LPTBBUTTON lpButtons);
    BOOL InsertButton(int nIndex, LPTBBUTTON lpButton);
    BOOL DeleteButton(int nIndex);
    BOOL GetButton(int nIndex, LPTBBUTTON lpButton) const;
    int GetButtonCount() const;
    UINT CommandToIndex(UINT nID) const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL SetButtonSize(CSize size);
    BOOL SetBitmapSize(CSize size);
    CSize GetButtonSize() const;
    void AutoSize();
    void SetButtonStructSize(int nSize);
};

// A toolbar resource: button size and the command ids of the buttons in order (ID_SEPARATOR, 0, for a
// separator). Registered per module like the other resources.
struct ToolBarResource {
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<UINT> ids;
};
void RegisterToolBarResource(HINSTANCE hModule, UINT id, const ToolBarResource& resource);
// Searched through the resource chain; null when no module has it.
const ToolBarResource* FindToolBarResource(UINT id);
