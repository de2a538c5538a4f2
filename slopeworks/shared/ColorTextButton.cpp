// CColorTextButton: the button's fill, frame and text, drawn again sunken while it is pressed.
#include "slopeworks/shared/ColorTextButton.h"

#include "platform/gdi/Gdi.h"

#include <cstdlib>

namespace {

// The most of the window text a button draws.
constexpr int kMaxButtonText = 511;
// The inset of the focus rectangle from the item's edges.
constexpr int kFocusInset = 4;

void DrawCaption(CDC* pDC, const CString& text, CRect rect, COLORREF colour)
{
    // The text colour and background mode are put back because the device context belongs to the
    // caller. Transparent mode keeps the fill visible behind the letters.
    const COLORREF previous = pDC->SetTextColor(colour);
    const int mode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(mode);
    pDC->SetTextColor(previous);
}

void Fill(CDC* pDC, const CRect& rect, COLORREF colour)
{
    CBrush brush(colour);
    pDC->FillRect(&rect, &brush);
}

void DrawLine(CDC* pDC, COLORREF colour, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* previous = pDC->SelectObject(&pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    // The pen must be out of the device context before its destructor deletes it.
    pDC->SelectObject(previous);
}

} // namespace

int CColorTextButton::Attach(UINT nID, CWnd* pParent, COLORREF crBack, COLORREF crText, COLORREF crDisabled, int nBevel)
{
    // Subclassing comes first, so a failure leaves the earlier colours and depth unchanged.
    if (!SubclassDlgItem(nID, pParent))
        return 0;
    m_crBack = crBack;
    m_crText = crText;
    m_crDisabled = crDisabled;
    m_nBevel = nBevel;
    return 1;
}

void CColorTextButton::DrawFrame(CDC* pDC, CRect rect, int nBevel)
{
    const int depth = std::abs(nBevel);
    for (int i = 0; i < depth; ++i) {
        COLORREF light = RGB(255, 255, 255);
        COLORREF dark = RGB(128, 128, 128);
        if (depth != 1) {
            // From the outside in, the light side dims and the dark side deepens: at depth 3 the
            // light levels are 255, 223, 213 and the dark ones 127, 85, 63. A depth of 1 keeps
            // plain white and mid grey.
            const int lightLevel = 192 + 63 / (i + 1);
            const int darkLevel = 255 / (i + 2);
            light = PALETTERGB(lightLevel, lightLevel, lightLevel);
            dark = PALETTERGB(darkLevel, darkLevel, darkLevel);
        }
        const COLORREF topLeft = nBevel > 0 ? light : dark;
        COLORREF bottomRight = nBevel > 0 ? dark : light;
        // The innermost ring of a frame sunken deeper than 1 ends in near black below and right
        // instead of the light shade.
        if (nBevel < -1 && i == depth - 1)
            bottomRight = RGB(1, 1, 1);
        // LineTo leaves out its end point, so right and bottom are passed as they are. The lower
        // and right lines start one pixel in, leaving the top right and bottom left corners to the
        // first colour.
        DrawLine(pDC, topLeft, rect.left, rect.top, rect.right, rect.top);
        DrawLine(pDC, topLeft, rect.left, rect.top, rect.left, rect.bottom);
        DrawLine(pDC, bottomRight, rect.left + 1, rect.bottom - 1, rect.right, rect.bottom - 1);
        DrawLine(pDC, bottomRight, rect.right - 1, rect.top + 1, rect.right - 1, rect.bottom);
        rect.DeflateRect(1, 1);
    }
}

void CColorTextButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect(lpDrawItemStruct->rcItem);
    const UINT state = lpDrawItemStruct->itemState;

    char buffer[kMaxButtonText + 1];
    // The size passed includes the terminating null, so longer captions are cut at 511 bytes.
    GetWindowText(buffer, kMaxButtonText + 1);
    const CString text(buffer);

    // The fill covers the whole item, so it has to precede the frame and the caption.
    Fill(pDC, rect, m_crBack);
    DrawFrame(pDC, rect, m_nBevel);
    DrawCaption(pDC, text, rect, m_crText);

    CRect focus = rect;
    focus.DeflateRect(kFocusInset, kFocusInset);
    if (state & ODS_FOCUS) {
        pDC->DrawFocusRect(&focus);
        if (state & ODS_SELECTED) {
            // DrawFocusRect inverts pixels, and a second call on the same place would erase the
            // first. Refilling the item wipes the first one, so the rectangle drawn last shows.
            // The pressed frame is one pixel deep whatever m_nBevel is.
            Fill(pDC, rect, m_crBack);
            DrawFrame(pDC, rect, -1);
            DrawCaption(pDC, text, rect, m_crText);
            pDC->DrawFocusRect(&focus);
        }
    } else if (state & ODS_DISABLED) {
        DrawCaption(pDC, text, rect, m_crDisabled);
    }
}
