// CColorBtnDlg: placing the popup below its button, the mouse it holds, the choice of a cell, of no
// colour or of a custom colour from the system chooser, and the drawing of its cells.
#include "core/widgets/ColorBtnDlg.h"

#include "core/widgets/ColorBtn.h"
#include "core/widgets/Darvex2Resources.h"
#include "platform/dialogs/CommonDialogs.h"

namespace {

// The text of the no-colour cell.
constexpr const char* kNoColorCellText = "     NULL";

bool IsCell(UINT id) { return id >= IDC_PALETTE_FIRST_CELL && id < IDC_PALETTE_FIRST_CELL + kPaletteCells; }

} // namespace

void PromotePaletteCell(int cell)
{
    if (cell < 0 || cell >= kPaletteCells)
        return;
    auto& order = CColorBtn::m_mruOrder;
    const BYTE place = order[(size_t)cell];
    for (BYTE& other : order)
        if (other < place)
            ++other;
    order[(size_t)cell] = 1;
}

int LeastRecentPaletteCell()
{
    const auto& order = CColorBtn::m_mruOrder;
    int found = 0;
    for (int cell = 0; cell < kPaletteCells; ++cell) {
        if (order[(size_t)cell] == kPaletteCells)
            return cell;
        if (order[(size_t)cell] > order[(size_t)found])
            found = cell;
    }
    return found;
}

CColorBtnDlg::CColorBtnDlg(CWnd* pParent) : CDialog(IDD_COLOR_PALETTE, pParent) {}

BOOL CColorBtnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceBelowButton();
    SetCapture();
    return TRUE;
}

// The popup's top-left corner goes to the button's bottom-left corner; a popup that would leave the
// screen at the bottom opens above the button, and one that would leave it at the right moves left.
void CColorBtnDlg::PlaceBelowButton()
{
    if (!m_parentButton || !m_parentButton->m_hWnd)
        return;
    CRect button;
    m_parentButton->GetWindowRect(&button);
    CRect popup;
    GetWindowRect(&popup);
    CRect placed(button.left, button.bottom, button.left + popup.Width(), button.bottom + popup.Height());
    if (placed.bottom > GetSystemMetrics(SM_CYSCREEN))
        placed.OffsetRect(0, button.top - placed.bottom);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    if (placed.right > screenWidth)
        placed.OffsetRect(screenWidth - placed.right, 0);
    MoveWindow(&placed);
}

// While the popup holds the mouse, a press inside reaches the cell under it; a press outside closes
// the popup with nothing chosen. A release over a cell presses it too (a press that began on the
// colour button and ended in the popup).
void CColorBtnDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect window;
    GetWindowRect(&window);
    if (window.PtInRect(screen)) {
        CWnd* child = ChildWindowFromPoint(point);
        if (child && child != this)
            child->SendMessage(WM_LBUTTONDOWN, 0, 0);
    } else {
        ReleaseCapture();
        EndDialog(IDCANCEL);
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CColorBtnDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd* child = ChildWindowFromPoint(point, CWP_ALL);
    if (child && child != this)
        child->SendMessage(WM_LBUTTONDOWN, 0, 0);
    CDialog::OnLButtonUp(nFlags, point);
}

BOOL CColorBtnDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nCode == BN_CLICKED && !pExtra) {
        if (IsCell(nID)) {
            ChooseCell((int)(nID - IDC_PALETTE_FIRST_CELL));
            return TRUE;
        }
        if (nID == IDC_PALETTE_NO_COLOR) {
            m_selected = -1;
            ReleaseCapture();
            EndDialog(IDOK);
            return TRUE;
        }
        if (nID == IDC_PALETTE_CUSTOM) {
            ChooseCustomColor();
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CColorBtnDlg::ChooseCell(int cell)
{
    m_selected = cell;
    PromotePaletteCell(cell);
    ReleaseCapture();
    EndDialog(IDOK);
}

// The system chooser with its custom colours open: a colour already in the palette selects its first
// cell, another one replaces the least recently used cell. Cancelled, the popup goes on.
void CColorBtnDlg::ChooseCustomColor()
{
    ReleaseCapture();
    CColorDialog chooser(0, CC_FULLOPEN);
    if (chooser.DoModal() != IDOK) {
        SetCapture();
        return;
    }
    const COLORREF colour = chooser.GetColor();
    auto& table = CColorBtn::m_colorTable;
    int cell = -1;
    for (int i = 0; i < kPaletteCells && cell < 0; ++i)
        if (table[(size_t)i] == colour)
            cell = i;
    if (cell < 0) {
        cell = LeastRecentPaletteCell();
        table[(size_t)cell] = colour;
    }
    ChooseCell(cell);
}

void CColorBtnDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = lpDrawItemStruct ? CDC::FromHandle(lpDrawItemStruct->hDC) : nullptr;
    if (dc && IsCell((UINT)nIDCtl)) {
        CRect cellRect(lpDrawItemStruct->rcItem);
        cellRect.InflateRect(0, 0, 1, 1);
        CBrush fill;
        fill.CreateSolidBrush(CColorBtn::m_colorTable[(size_t)(nIDCtl - (int)IDC_PALETTE_FIRST_CELL)]);
        dc->FillRect(&cellRect, &fill);
    } else if (dc && nIDCtl == IDC_PALETTE_NO_COLOR) {
        dc->TextOut(0, 0, kNoColorCellText);
    }
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CColorBtnDlg::OnDestroy()
{
    // The mouse is not left held by a window that is going (the popup or one of its cells).
    CWnd* holder = CWnd::GetCapture();
    if (holder && (holder == this || IsChild(holder)))
        ReleaseCapture();
    CDialog::OnDestroy();
}
