// The "Static" window class: text through the default window procedure, images, owner drawing and the
// clicked notification of SS_NOTIFY texts; and the CStatic wrapper.
#include "platform/controls/Static.h"

// Handles the input, image and owner-draw side of a static control and declines other messages,
// ordinary painting included, by returning FALSE. Clicks and double clicks reach the parent only
// when the style has SS_NOTIFY. The wrapper turns its image calls into messages to the window, and
// for owner-drawn controls it gets the drawing request back through OnChildNotify.
ZV_IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

class StaticWindow : public CControlWindow {
public:
    BOOL UserClick() override
    {
        if (!AcceptsInput() || !(GetStyle() & SS_NOTIFY))
            return FALSE;
        NotifyParent(STN_CLICKED);
        return TRUE;
    }
    BOOL UserDoubleClick(int) override
    {
        if (!AcceptsInput() || !(GetStyle() & SS_NOTIFY))
            return FALSE;
        NotifyParent(STN_DBLCLK);
        return TRUE;
    }

protected:
    BOOL HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case STM_SETICON:
        case STM_SETIMAGE: {
            // Icon and bitmap share one slot, and the image type in wParam is not looked at, so
            // setting either replaces the other. The old handle goes back to the caller and is not
            // destroyed here.
            HANDLE previous = m_image;
            m_image = reinterpret_cast<HANDLE>(message == STM_SETICON ? (LPARAM)wParam : lParam);
            result = reinterpret_cast<LRESULT>(previous);
            Invalidate();
            return TRUE;
        }
        case STM_GETICON:
        case STM_GETIMAGE:
            result = reinterpret_cast<LRESULT>(m_image);
            return TRUE;
        case WM_GETDLGCODE:
            result = DLGC_STATIC;
            return TRUE;
        case WM_PAINT:
            // The type is a number in the low bits, not a flag: SS_OWNERDRAW is 0x0D and SS_CENTER
            // is 0x01, so a plain bit test would take centred text for owner drawing.
            if ((GetStyle() & SS_TYPEMASK) != SS_OWNERDRAW)
                return FALSE;
            PaintWholeByOwner(ODT_STATIC, 0);
            result = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

private:
    HANDLE m_image = nullptr;
};

CWnd* MakeStaticWindow() { return new StaticWindow; }
CControlClassRegistration staticClass(WC_STATIC, &MakeStaticWindow);

} // namespace

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControlFor(*this, WC_STATIC, lpszText, dwStyle, 0, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }

// Does nothing unless a derived class overrides it.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectDrawItem(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
