// The "Button" window class: check state, pushed state, clicks (from the mouse too) with the automatic
// check and radio behaviour, the default-button style and owner drawing; and the CButton wrapper.
#include "platform/controls/Button.h"

ZV_IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

UINT ButtonType(DWORD style)
{
    return (UINT)(style & BS_TYPEMASK);
}

bool IsRadio(UINT type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsCheckBox(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsPush(UINT type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

class ButtonWindow : public CControlWindow {
public:
    BOOL UserClick() override
    {
        if (!AcceptsInput() || ButtonType(GetStyle()) == BS_GROUPBOX)
            return FALSE;
        // A push button pressed with the mouse takes the focus, as a press does (WM_LBUTTONDOWN), so
        // that a dialog telling a click from Enter in a field sees it on the button.
        if (IsPush(ButtonType(GetStyle())))
            ::SetFocus(m_hWnd);
        Click();
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        UINT type = ButtonType(GetStyle());
        switch (message) {
        case BM_GETCHECK:
            result = (IsRadio(type) || IsCheckBox(type)) ? m_check : BST_UNCHECKED;
            return TRUE;
        case BM_SETCHECK:
            SetCheck(type, (int)wParam);
            result = 0;
            return TRUE;
        case BM_GETSTATE:
            result = ((IsRadio(type) || IsCheckBox(type)) ? m_check : 0) | (m_pushed ? BST_PUSHED : 0) |
                     (::GetFocus() == m_hWnd ? BST_FOCUS : 0);
            return TRUE;
        case BM_SETSTATE:
            SetPushed(wParam != 0);
            result = 0;
            return TRUE;
        case BM_SETSTYLE:
            ModifyStyle(BS_TYPEMASK, (DWORD)wParam & BS_TYPEMASK);
            if (LOWORD(lParam))
                Invalidate(FALSE);
            result = 0;
            return TRUE;
        case BM_CLICK:
            if (AcceptsInput() && type != BS_GROUPBOX)
                Click();
            result = 0;
            return TRUE;
        case BM_SETIMAGE: {
            HANDLE previous = m_image;
            m_image = reinterpret_cast<HANDLE>(lParam);
            result = reinterpret_cast<LRESULT>(previous);
            return TRUE;
        }
        case BM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(m_image);
            return TRUE;
        case WM_GETDLGCODE:
            result = DialogCode(type);
            return TRUE;
        case WM_SETFOCUS:
            if (GetStyle() & BS_NOTIFY)
                NotifyParent(BN_SETFOCUS);
            return FALSE;
        case WM_KILLFOCUS:
            if (GetStyle() & BS_NOTIFY)
                NotifyParent(BN_KILLFOCUS);
            return FALSE;
        case WM_LBUTTONDOWN:
            // A press pushes the button and holds the mouse until the release decides on the click.
            if (AcceptsInput() && type != BS_GROUPBOX) {
                ::SetFocus(m_hWnd);
                ::SetCapture(m_hWnd);
                SetPushed(true);
            }
            result = 0;
            return TRUE;
        case WM_LBUTTONUP: {
            // A release over the button that holds the mouse clicks it; elsewhere it only lets go.
            if (::GetCapture() != m_hWnd) {
                result = 0;
                return TRUE;
            }
            bool wasPushed = m_pushed;
            ::ReleaseCapture();
            SetPushed(false);
            CRect client;
            GetClientRect(&client);
            if (wasPushed && AcceptsInput() && client.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
                Click();
            result = 0;
            return TRUE;
        }
        case WM_CAPTURECHANGED:
            SetPushed(false);
            return FALSE;
        case WM_PAINT:
            if (type != BS_OWNERDRAW)
                return FALSE;
            PaintWholeByOwner(ODT_BUTTON, m_pushed ? ODS_SELECTED : 0);
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    static LRESULT DialogCode(UINT type)
    {
        switch (type) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
        case BS_OWNERDRAW:
        case BS_USERBUTTON:
        case BS_PUSHBOX:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    }

    void SetPushed(bool pushed)
    {
        if (m_pushed != pushed) {
            m_pushed = pushed;
            Invalidate(FALSE);
        }
    }

    void SetCheck(UINT type, int check)
    {
        if (!IsRadio(type) && !IsCheckBox(type))
            return;
        bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
        int value = check == BST_INDETERMINATE && threeState ? BST_INDETERMINATE : (check ? BST_CHECKED : BST_UNCHECKED);
        if (value != m_check) {
            m_check = value;
            Invalidate(FALSE);
        }
    }

    // A click: the automatic styles change their state, then the parent hears BN_CLICKED.
    void Click()
    {
        UINT type = ButtonType(GetStyle());
        if (type == BS_AUTOCHECKBOX)
            SetCheck(type, m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        else if (type == BS_AUTO3STATE)
            SetCheck(type, (m_check + 1) % 3);
        else if (type == BS_AUTORADIOBUTTON)
            CheckInGroup();
        NotifyParent(BN_CLICKED);
    }

    // Checks this automatic radio button and clears the other radio buttons of its group.
    void CheckInGroup()
    {
        for (HWND sibling : ControlGroupOf(m_hWnd))
            if (sibling != m_hWnd && (::SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                ::SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        SetCheck(BS_AUTORADIOBUTTON, BST_CHECKED);
    }

    int m_check = BST_UNCHECKED;
    bool m_pushed = false;
    HANDLE m_image = nullptr;
};

CWnd* MakeButtonWindow() { return new ButtonWindow; }
CControlClassRegistration buttonClass(WC_BUTTON, &MakeButtonWindow);

} // namespace

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_BUTTON, lpszCaption, dwStyle, 0, rect, pParentWnd, nID);
}

UINT CButton::GetState() const { return (UINT)SendMessage(BM_GETSTATE); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, (WPARAM)bHighlight); }
int CButton::GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, (WPARAM)nCheck); }
UINT CButton::GetButtonStyle() const { return (UINT)(GetStyle() & 0xFFFF); }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, (LPARAM)bRedraw); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectDrawItem(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
