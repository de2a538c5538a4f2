// CColorTextButton: an owner-drawn push button with a background colour of its own, a text colour, a
// text colour for the disabled button and a graded three-dimensional frame of a chosen depth (rings of
// one pixel; a negative depth draws the frame sunken).
#pragma once

#include "platform/controls/Button.h"

class CColorTextButton : public CButton {
public:
    CColorTextButton() = default;
    ~CColorTextButton() override = default;

    // Subclasses dialog item nID of pParent, which the template makes an owner-drawn button, and keeps
    // the colours and the depth. 0 (nothing kept) when the item cannot be subclassed, else 1.
    int Attach(UINT nID, CWnd* pParent, COLORREF crBack, COLORREF crText, COLORREF crDisabled, int nBevel);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The frame of depth nBevel on rect: rings of one pixel from the outside in, light above and left
    // and dark below and right when raised, the other way round when sunken.
    static void DrawFrame(CDC* pDC, CRect rect, int nBevel);

protected:
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crDisabled = 0;
    int m_nBevel = 0;
};
