// The "ToolbarWindow32" window class: buttons, their states and row layout, and a user's press of a
// button; the CToolBarCtrl wrapper; and the toolbar resources of each module.
#include "platform/controls/ToolBarCtrl.h"

#include "platform/window/Resources.h"

#include <algorithm>
#include <map>
#include <vector>

// Keeps an ordered list of TBBUTTON records and answers messages that address a button either by
// position or by command identifier; IndexOf translates the latter. Both a user's press and the
// state messages edit fsState, and positions on the row are computed from the list when asked, so
// hiding or deleting a button needs no separate layout step. The wrapper's methods pack arguments
// into messages. Apart from the window, a map keyed by module and identifier holds toolbar
// resources, which must be registered before they can be found.
ZV_IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)

namespace {

class ToolBarWindow : public CControlWindow {
public:
    // A press of the button at index: a check button changes its state (a check-group button becomes
    // the checked one of its group), then the parent receives the button's command.
    BOOL UserSelect(int index, UINT) override
    {
        if (!AcceptsInput() || !IsValid(index))
            return FALSE;
        // The reference stays good only while m_buttons does not grow or shrink, so nothing here
        // may insert or delete before the command is built.
        TBBUTTON& button = m_buttons[(size_t)index];
        if ((button.fsStyle & TBSTYLE_SEP) || !(button.fsState & TBSTATE_ENABLED) || (button.fsState & TBSTATE_HIDDEN))
            return FALSE;
        // TBSTYLE_CHECKGROUP is TBSTYLE_CHECK and TBSTYLE_GROUP together, so both bits are
        // compared, and this test comes first because the plain check test below would match as
        // well.
        if ((button.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
            // Clears the whole run of neighbouring group buttons. With separators at 0 and 4 and
            // group buttons at 1 to 3, a press on 3 starts at 1, clears 1 to 3 and then checks 3;
            // pressing a checked button leaves it checked.
            for (int i = GroupStart(index); i < (int)m_buttons.size() && IsGroupButton(i); ++i)
                m_buttons[(size_t)i].fsState &= (BYTE)~TBSTATE_CHECKED;
            button.fsState |= TBSTATE_CHECKED;
        } else if (button.fsStyle & TBSTYLE_CHECK) {
            button.fsState ^= TBSTATE_CHECKED;
        }
        Invalidate(FALSE);
        // Sent after the state change, so a handler asking TB_ISBUTTONCHECKED gets the new state.
        // MAKEWPARAM cuts the identifier to 16 bits.
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED), (LPARAM)m_hWnd);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // A position for the insert, delete, get and rectangle messages; the state messages below
        // pass the same number as a command identifier.
        int index = (int)wParam;
        switch (message) {
        case TB_ENABLEBUTTON:
            result = ChangeState(index, TBSTATE_ENABLED, LOWORD(lParam) != 0);
            return TRUE;
        case TB_CHECKBUTTON:
            result = ChangeState(index, TBSTATE_CHECKED, LOWORD(lParam) != 0);
            return TRUE;
        case TB_PRESSBUTTON:
            result = ChangeState(index, TBSTATE_PRESSED, LOWORD(lParam) != 0);
            return TRUE;
        case TB_HIDEBUTTON:
            result = ChangeState(index, TBSTATE_HIDDEN, LOWORD(lParam) != 0);
            return TRUE;
        case TB_INDETERMINATE:
            result = ChangeState(index, TBSTATE_INDETERMINATE, LOWORD(lParam) != 0);
            return TRUE;
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED:
        case TB_ISBUTTONPRESSED:
        case TB_ISBUTTONHIDDEN: {
            BYTE bit = message == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                       : message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                       : message == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED
                                                       : TBSTATE_HIDDEN;
            int at = IndexOf((UINT)wParam);
            // An unknown identifier answers 0, the same as a bit that is off.
            result = at < 0 ? 0 : (m_buttons[(size_t)at].fsState & bit) != 0;
            return TRUE;
        }
        case TB_SETSTATE: {
            int at = IndexOf((UINT)wParam);
            if (at >= 0) {
                // Replaces the whole state byte, unlike the single-bit messages above: passing
                // TBSTATE_CHECKED alone also disables the button.
                m_buttons[(size_t)at].fsState = (BYTE)LOWORD(lParam);
                Invalidate(FALSE);
            }
            result = at >= 0;
            return TRUE;
        }
        case TB_GETSTATE: {
            int at = IndexOf((UINT)wParam);
            // -1 cannot be mistaken for a state, which is a byte from 0 to 255.
            result = at < 0 ? -1 : m_buttons[(size_t)at].fsState;
            return TRUE;
        }
        case TB_ADDBUTTONS: {
            const TBBUTTON* buttons = reinterpret_cast<const TBBUTTON*>(lParam);
            if (!buttons) {
                result = FALSE;
                return TRUE;
            }
            m_buttons.insert(m_buttons.end(), buttons, buttons + wParam);
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        }
        case TB_INSERTBUTTON: {
            const TBBUTTON* button = reinterpret_cast<const TBBUTTON*>(lParam);
            if (!button || index < -1) {
                result = FALSE;
                return TRUE;
            }
            // -1 appends, and an index past the end is pulled back to it: with 3 buttons, 10
            // inserts at 3.
            int at = index == -1 ? (int)m_buttons.size() : std::min(index, (int)m_buttons.size());
            m_buttons.insert(m_buttons.begin() + at, *button);
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        }
        case TB_DELETEBUTTON:
            if (!IsValid(index)) {
                result = FALSE;
                return TRUE;
            }
            m_buttons.erase(m_buttons.begin() + index);
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        case TB_GETBUTTON:
            if (!IsValid(index) || !lParam) {
                result = FALSE;
                return TRUE;
            }
            *reinterpret_cast<TBBUTTON*>(lParam) = m_buttons[(size_t)index];
            result = TRUE;
            return TRUE;
        case TB_BUTTONCOUNT:
            result = (LRESULT)m_buttons.size();
            return TRUE;
        case TB_COMMANDTOINDEX:
            result = IndexOf((UINT)wParam);
            return TRUE;
        case TB_GETITEMRECT:
            if (!IsValid(index) || !lParam) {
                result = FALSE;
                return TRUE;
            }
            *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
            result = TRUE;
            return TRUE;
        case TB_SETBUTTONSIZE:
            // A zero width or height is raised to 1, which keeps ordinary buttons from getting an
            // empty rectangle.
            m_buttonSize = CSize(std::max<int>(LOWORD(lParam), 1), std::max<int>(HIWORD(lParam), 1));
            Invalidate(FALSE);
            result = TRUE;
            return TRUE;
        case TB_GETBUTTONSIZE:
            result = MAKELRESULT(m_buttonSize.cx, m_buttonSize.cy);
            return TRUE;
        case TB_SETBITMAPSIZE:
            m_bitmapSize = CSize(LOWORD(lParam), HIWORD(lParam));
            result = TRUE;
            return TRUE;
        case TB_AUTOSIZE:
        case TB_BUTTONSTRUCTSIZE:
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    bool IsValid(int index) const { return index >= 0 && index < (int)m_buttons.size(); }

    // Finds the first button with this identifier; later duplicates are out of reach by
    // identifier. Separators are skipped, so one whose idCommand happens to match is not returned.
    int IndexOf(UINT id) const
    {
        for (size_t i = 0; i < m_buttons.size(); ++i)
            if (!(m_buttons[i].fsStyle & TBSTYLE_SEP) && (UINT)m_buttons[i].idCommand == id)
                return (int)i;
        return -1;
    }

    // Sets or clears one bit and leaves the others; FALSE means that no button has the identifier.
    // Callers pass the TBSTATE bit that their message stands for.
    LRESULT ChangeState(int id, BYTE bit, bool on)
    {
        int at = IndexOf((UINT)id);
        if (at < 0)
            return FALSE;
        BYTE& state = m_buttons[(size_t)at].fsState;
        state = on ? (BYTE)(state | bit) : (BYTE)(state & ~bit);
        Invalidate(FALSE);
        return TRUE;
    }

    // A separator ends a group, as does a button without both the check and the group bit.
    bool IsGroupButton(int index) const
    {
        const TBBUTTON& button = m_buttons[(size_t)index];
        return !(button.fsStyle & TBSTYLE_SEP) && (button.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
    }

    // Walks left while the neighbour belongs to the group, stopping at index 0; the index passed
    // in is expected to be a group button itself.
    int GroupStart(int index) const
    {
        while (index > 0 && IsGroupButton(index - 1))
            --index;
        return index;
    }

    // Buttons side by side from the left; a separator is as wide as its image index says (the
    // platform's convention), or the default; hidden buttons take no room.
    RECT ItemRect(int index) const
    {
        int left = 0;
        // Runs up to and including index, so the last round yields the rectangle. With 24-wide
        // buttons and a separator of iBitmap 8 between two, the spans are 0 to 24, 24 to 32 and 32
        // to 56. A hidden button gets a rectangle of width 0.
        for (int i = 0; i <= index; ++i) {
            const TBBUTTON& button = m_buttons[(size_t)i];
            int width = (button.fsState & TBSTATE_HIDDEN) ? 0
                        : (button.fsStyle & TBSTYLE_SEP) ? (button.iBitmap > 0 ? button.iBitmap : kDefaultToolSeparatorWidth)
                                                         : (int)m_buttonSize.cx;
            if (i == index)
                return CRect(left, 0, left + width, m_buttonSize.cy);
            left += width;
        }
        // Reached only for a negative index, which the caller has already refused.
        return CRect();
    }

    std::vector<TBBUTTON> m_buttons;
    CSize m_buttonSize{kDefaultToolButtonWidth, kDefaultToolButtonHeight};
    CSize m_bitmapSize{16, 15};
};

CWnd* MakeToolBarWindow() { return new ToolBarWindow; }
CControlClassRegistration toolBarClass(TOOLBARCLASSNAME, &MakeToolBarWindow);

std::map<std::pair<HINSTANCE, UINT>, ToolBarResource>& ToolBarResources()
{
    // A local static is built at the first call, so registration also works when it runs from
    // another file's static initialiser.
    static std::map<std::pair<HINSTANCE, UINT>, ToolBarResource> resources;
    return resources;
}

} // namespace

void RegisterToolBarResource(HINSTANCE hModule, UINT id, const ToolBarResource& resource)
{
    // A second registration under the same module and identifier replaces the first.
    ToolBarResources()[{hModule, id}] = resource;
}

// Returns a pointer into the map; std::map nodes stay put, so later registrations of other
// resources do not invalidate it. The first module in the chain that has the identifier wins, and
// null means that none has it.
const ToolBarResource* FindToolBarResource(UINT id)
{
    for (HINSTANCE module : AfxGetResourceChain()) {
        auto it = ToolBarResources().find({module, id});
        if (it != ToolBarResources().end())
            return &it->second;
    }
    return nullptr;
}

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, TOOLBARCLASSNAME, "", dwStyle, 0, rect, pParentWnd, nID);
}

// The flag travels in a low word, so a BOOL such as 0x10000 would arrive as 0.
BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable) { return (BOOL)SendMessage(TB_ENABLEBUTTON, (WPARAM)nID, MAKELPARAM(bEnable, 0)); }
BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck) { return (BOOL)SendMessage(TB_CHECKBUTTON, (WPARAM)nID, MAKELPARAM(bCheck, 0)); }
BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress) { return (BOOL)SendMessage(TB_PRESSBUTTON, (WPARAM)nID, MAKELPARAM(bPress, 0)); }
BOOL CToolBarCtrl::HideButton(int nID, BOOL bHide) { return (BOOL)SendMessage(TB_HIDEBUTTON, (WPARAM)nID, MAKELPARAM(bHide, 0)); }
BOOL CToolBarCtrl::Indeterminate(int nID, BOOL bIndeterminate)
{
    return (BOOL)SendMessage(TB_INDETERMINATE, (WPARAM)nID, MAKELPARAM(bIndeterminate, 0));
}
BOOL CToolBarCtrl::IsButtonEnabled(int nID) const { return (BOOL)SendMessage(TB_ISBUTTONENABLED, (WPARAM)nID); }
BOOL CToolBarCtrl::IsButtonChecked(int nID) const { return (BOOL)SendMessage(TB_ISBUTTONCHECKED, (WPARAM)nID); }
BOOL CToolBarCtrl::IsButtonPressed(int nID) const { return (BOOL)SendMessage(TB_ISBUTTONPRESSED, (WPARAM)nID); }
BOOL CToolBarCtrl::IsButtonHidden(int nID) const { return (BOOL)SendMessage(TB_ISBUTTONHIDDEN, (WPARAM)nID); }
BOOL CToolBarCtrl::SetState(int nID, UINT nState) { return (BOOL)SendMessage(TB_SETSTATE, (WPARAM)nID, MAKELPARAM(nState, 0)); }
int CToolBarCtrl::GetState(int nID) const { return (int)SendMessage(TB_GETSTATE, (WPARAM)nID); }
BOOL CToolBarCtrl::AddButtons(int nNumButtons, LPTBBUTTON lpButtons)
{
    return (BOOL)SendMessage(TB_ADDBUTTONS, (WPARAM)nNumButtons, (LPARAM)lpButtons);
}
BOOL CToolBarCtrl::InsertButton(int nIndex, LPTBBUTTON lpButton)
{
    return (BOOL)SendMessage(TB_INSERTBUTTON, (WPARAM)nIndex, (LPARAM)lpButton);
}
BOOL CToolBarCtrl::DeleteButton(int nIndex) { return (BOOL)SendMessage(TB_DELETEBUTTON, (WPARAM)nIndex); }
BOOL CToolBarCtrl::GetButton(int nIndex, LPTBBUTTON lpButton) const
{
    return (BOOL)SendMessage(TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)lpButton);
}
int CToolBarCtrl::GetButtonCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }
// No match comes back as -1 turned unsigned, so compare with (UINT)-1 rather than testing for less
// than zero.
UINT CToolBarCtrl::CommandToIndex(UINT nID) const { return (UINT)SendMessage(TB_COMMANDTOINDEX, (WPARAM)nID); }
BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return (BOOL)SendMessage(TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
}
// Width and height get 16 bits each, width in the low word, the same order GetButtonSize unpacks.
BOOL CToolBarCtrl::SetButtonSize(CSize size) { return (BOOL)SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
BOOL CToolBarCtrl::SetBitmapSize(CSize size) { return (BOOL)SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(size.cx, size.cy)); }
CSize CToolBarCtrl::GetButtonSize() const
{
    DWORD size = (DWORD)SendMessage(TB_GETBUTTONSIZE);
    return CSize(LOWORD(size), HIWORD(size));
}
void CToolBarCtrl::AutoSize() { SendMessage(TB_AUTOSIZE); }
void CToolBarCtrl::SetButtonStructSize(int nSize) { SendMessage(TB_BUTTONSTRUCTSIZE, (WPARAM)nSize); }
