// CColorBtn: the owner-drawn push button that shows a colour (a swatch, or a text for no colour) with a
// drop-down mark, and opens the palette popup when clicked. The 20 palette colours and their
// recently-used order are shared by every colour button of the process and kept in the application
// profile (section "Color_Settings") or an archive when the host asks.
#pragma once

#include "core/widgets/ColorBtnDlg.h"
#include "platform/controls/Button.h"
#include "platform/gdi/Gdi.h"

#include <array>

class CArchive;

// Cells of the shared palette.
constexpr int kPaletteCells = 20;
// m_color values that are no colour.
constexpr int kColorNone = -1;      // "no colour", shown as a text
constexpr int kColorMixed = -2;     // several values with no single colour, shown as a text

class CColorBtn : public CButton {
public:
    CColorBtn();
    ~CColorBtn() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Storing writes the 80 bytes of the table and the 20 bytes of the order, loading reads them back;
    // the shared palette whatever button it is called on. A load that ends early throws the archive's
    // end-of-file exception and leaves the palette as it was.
    void Serialize(CArchive& ar) override;

    // The palette from the profile: 1 when both entries were there and taken; else the palette is Reset
    // and 0 is returned. An entry longer than its array (80 and 20 bytes) is refused like a missing one.
    static int Load();
    // Writes both entries; 1 when both writes succeed (a failed table write skips the order).
    static int Store();
    // The static colours of the system palette and their order.
    static void Reset();

    // The colour shown: a COLORREF, kColorNone or kColorMixed. Owners read and write it directly.
    int m_color = 0xFFFFFF;

    // The shared palette: colours of the cells, and the place of each cell in the recently-used order
    // (1 most recently used .. 20 least recently used).
    static std::array<COLORREF, kPaletteCells> m_colorTable;
    static std::array<BYTE, kPaletteCells> m_mruOrder;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Runs the palette; a choice confirmed with OK becomes the colour shown.
    void OnClicked();

private:
    void DrawFrame(CDC& dc, CRect& rect, bool pushed);
    void DrawArrow(CDC& dc, const CRect& rect, bool disabled);
    void DrawContent(CDC& dc, const CRect& rect);
    void DrawFocus(CDC& dc, const CRect& rect);

    // Selected before drawing, kept while DrawItem runs.
    CPen* m_pOldPen = nullptr;
    CBrush* m_pOldBrush = nullptr;
    // The drawing tools, made once for the button's life.
    CPen m_penBlack;
    CPen m_penDarkGray;
    CPen m_penWhite;
    CBrush m_brushFace;
    CBrush m_brushNull;
    CPen m_penNull;

    CColorBtnDlg m_dlg;
};
