// The four reference dialogs of the frame quantity input.
#include "slopeworks/frames/Com106_RefDlgs.h"

#include "slopeworks/frames/Com106RefData.h"
#include "slopeworks/frames/Com106Resources.h"
#include "slopeworks/frames/WakuSuuryouHyouData.h"
#include "slopeworks/shared/GridHelpers.h"
#include "slopeworks/shared/SpreadSheet6.h"

#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"

// Offers reference values for the frame quantity input in three picking dialogs and shows an
// explanatory figure in a fourth. A picking dialog attaches its grids in OnInitDialog and, on OK,
// copies the choice into its members. CCom106_Dlg3 reads those members after DoModal has returned
// IDOK and puts them into its own fields. The figure dialog draws one bitmap and returns no
// values.
ZV_IMPLEMENT_DYNAMIC(CCom106_Dlg3_2, CDialog)
ZV_IMPLEMENT_DYNAMIC(CCom106_SanKikaku, CDialog)
ZV_IMPLEMENT_DYNAMIC(CCom106_SanHosei, CDialog)
ZV_IMPLEMENT_DYNAMIC(CCom106_Kaisetu, CDialog)

namespace {

// The bar of a name as the grids show it; -1 for a name the deformed-bar table does not have.
int BarIndexOf(const CString& name)
{
    // The name must match exactly. The -1 for an unknown name travels on to the input dialog,
    // where it clears the combo.
    for (int i = 0; i < kDeformedBarCount; ++i)
        if (name == kDeformedBars[i].name)
            return i;
    return -1;
}

} // namespace

// ---- Anchors by frame type ---------------------------------------------------------------------------
CCom106_Dlg3_2::CCom106_Dlg3_2(CWnd* pParent) : CDialog(IDD_COM106_DLG3_2, pParent) {}

BOOL CCom106_Dlg3_2::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(IDC_ANCHOR_REF_GRID, this);
    return TRUE;
}

void CCom106_Dlg3_2::OnOK()
{
    // One row describes a whole arrangement: columns 1 and 2 hold the main anchor's bar and
    // length, 3 and 4 those of the auxiliary anchor. The values are copied now because the caller
    // reads them when the grid's window is gone.
    const LONG row = m_grid.GetActiveRow();
    m_nMainBar = BarIndexOf(m_grid.GetCellTextTrimmed(1, row));
    m_nMainLength = GetTextInt(&m_grid, 2, row, 0);
    m_nSubBar = BarIndexOf(m_grid.GetCellTextTrimmed(3, row));
    m_nSubLength = GetTextInt(&m_grid, 4, row, 0);
    EndDialog(IDOK);
}

// ---- Spec names -----------------------------------------------------------------------------
CCom106_SanKikaku::CCom106_SanKikaku(int mode, CWnd* pParent)
    : CDialog(IDD_COM106_SANKIKAKU, pParent), m_nMode(mode)
{
}

BOOL CCom106_SanKikaku::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grids[0].SubclassDlgItem(IDC_KIKAKU_MORTAR_GRID, this);
    m_grids[1].SubclassDlgItem(IDC_KIKAKU_MIZUKIRI_GRID, this);
    // Both grids are attached and the mode only decides which one is visible. Any mode other than
    // 0 shows the second.
    m_grids[0].ShowWindow(m_nMode == 0 ? SW_SHOW : SW_HIDE);
    m_grids[1].ShowWindow(m_nMode == 0 ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void CCom106_SanKikaku::OnOK()
{
    // Has to choose by the same test as OnInitDialog, so that the row is taken from the visible
    // grid.
    CSpreadSheet6& grid = m_grids[m_nMode == 0 ? 0 : 1];
    m_strKikaku = grid.GetCellTextTrimmed(1, grid.GetActiveRow());
    EndDialog(IDOK);
}

// ---- Correction coefficients -------------------------------------------------------------------------
CCom106_SanHosei::CCom106_SanHosei(CWnd* pParent) : CDialog(IDD_COM106_SANHOSEI, pParent) {}

BOOL CCom106_SanHosei::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_grids[0].SubclassDlgItem(IDC_HOSEI_GRID0, this);
    m_grids[1].SubclassDlgItem(IDC_HOSEI_GRID1, this);
    for (CSpreadSheet6& grid : m_grids)
        grid.SetCellText(0, 0, "材料名");
    m_nSource = 0;
    SendDlgItemMessage(IDC_HOSEI_SOURCE, CB_SETCURSEL, (WPARAM)m_nSource);
    // Called directly because CB_SETCURSEL sends no CBN_SELCHANGE, so OnCmdMsg would not bring the
    // document text and grids up to date.
    ShowSource();
    return TRUE;
}

void CCom106_SanHosei::ShowSource()
{
    SetDlgItemText(IDC_HOSEI_DOCUMENT, kHoseiRefs[m_nSource].document);
    // Source 0 has the first grid; every other source shows the second.
    m_grids[0].ShowWindow(m_nSource == 0 ? SW_SHOW : SW_HIDE);
    m_grids[1].ShowWindow(m_nSource == 0 ? SW_HIDE : SW_SHOW);
}

BOOL CCom106_SanHosei::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == CBN_SELCHANGE && (int)nID == IDC_HOSEI_SOURCE) {
        const int chosen = (int)SendDlgItemMessage(IDC_HOSEI_SOURCE, CB_GETCURSEL);
        // CB_GETCURSEL gives -1 when nothing is selected. The check keeps m_nSource a valid index
        // of kHoseiRefs, which ShowSource and OnOK use without testing.
        if (chosen >= 0 && chosen < kHoseiSources) {
            m_nSource = chosen;
            ShowSource();
        }
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom106_SanHosei::OnOK()
{
    // The coefficients come from the table entry of the chosen source, not from the grid, so the
    // active row has no influence.
    const HOSEI_REF& source = kHoseiRefs[m_nSource];
    m_dK = source.k;
    m_dKt = source.kt;
    m_dKm = source.km;
    EndDialog(IDOK);
}

// ---- The explanation of the deducted length ----------------------------------------------------------
CCom106_Kaisetu::CCom106_Kaisetu(CWnd* pParent) : CDialog(IDD_COM106_KAISETU, pParent) {}

void CCom106_Kaisetu::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (nIDCtl != IDC_KAISETU_FIGURE || lpDrawItemStruct == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CBitmap figure;
    // If the bitmap cannot be loaded, the figure's area is left undrawn.
    if (dc == nullptr || !figure.LoadBitmap(IDB_COM106_KAISETU))
        return;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* previous = memory.SelectObject(&figure);
    const RECT& item = lpDrawItemStruct->rcItem;
    // The whole figure is stretched to the control's rectangle, so its proportions follow the
    // control.
    dc->StretchBlt(item.left, item.top, item.right - item.left, item.bottom - item.top, &memory, 0, 0,
                   kKaisetuFigureWidth, kKaisetuFigureHeight, SRCCOPY);
    // The bitmap must be out of the memory DC before it is destroyed, as GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(previous);
}
