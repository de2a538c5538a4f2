// Menus: CMenu over menu handles kept by the layer, built in code or loaded from the resource registry,
// and TrackPopupMenu answered from a script.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <vector>

class CWnd;

class CMenu : public CObject {
public:
    CMenu();
    ~CMenu() override;                  // destroys the menu it holds
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The object attached to a menu handle; for a menu nothing is attached to (a loaded menu's
    // popups) a wrapper the layer keeps until the menu is destroyed. Null for an unknown handle.
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);      // from the resource chain
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();                   // its popups are destroyed with it

    CMenu* GetSubMenu(int nPos) const;
    // nIDNewItem is the popup's HMENU for MF_POPUP items.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);      // a removed popup lives on
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);      // a deleted popup is destroyed
    // The previous state (MF_ENABLED / MF_GRAYED / MF_DISABLED, MF_CHECKED / MF_UNCHECKED), or
    // (UINT)-1 when there is no such item. MF_BYCOMMAND searches the popups too.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    // -1 when the menu does not exist.
    int GetMenuItemCount() const;
    // 0 for a separator, (UINT)-1 for a popup or a position outside the menu.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The item's flags; a popup has its item count in the high byte. (UINT)-1 when there is no item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;

    // Shows the menu at (x, y) for pWnd: the window receives WM_INITMENUPOPUP, then the scripted
    // answer chooses. With TPM_RETURNCMD the chosen id is returned (0 when none); otherwise the
    // choice is sent to pWnd as WM_COMMAND and the result is TRUE. An answer that is not an enabled
    // command item of the menu, and an empty script, dismiss the menu.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    friend struct MenuRegistry;
    bool m_bWrapper = false;              // kept by the layer for FromHandle
};

BOOL IsMenu(HMENU hMenu);
BOOL DestroyMenu(HMENU hMenu);

// The script of TrackPopupMenu: command ids chosen one per call (0 dismisses).
void PushTrackPopupMenuAnswer(UINT id);
void ClearTrackPopupMenuScript();

struct PopupMenuRecord {
    HMENU menu;
    UINT flags;
    int x;
    int y;
    HWND owner;
    UINT chosen;                          // 0 when dismissed
};
const std::vector<PopupMenuRecord>& GetPopupMenuLog();
void ClearPopupMenuLog();
