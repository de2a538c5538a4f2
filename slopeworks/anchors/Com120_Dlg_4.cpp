// CCom120_Dlg_4: the layout page: clicks that place anchors and mark their kind, the counts of tiers and
// columns, the survey lines of the columns, and the two grids kept scrolled together.
#include "slopeworks/anchors/Com120_Dlg_4.h"

#include "platform/window/Menu.h"
#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/Com120_KaisetuHaitiDlg.h"
#include "slopeworks/shared/GridHelpers.h"

// Keeps a grid of tick cells in step with the anchor array: a tick means an anchor is placed, and
// the cell's background colour tells its kind. A click changes the cells first, then Apply reads
// them back into the array and ShowCount counts from there. Rebuild goes the other way, from the
// array to the cells. Tiers are numbered from the bottom, so tier d sits in grid row m_nDan - d +
// 1. A one-row grid holds the survey line of each column and scrolls sideways with the first.
ZV_IMPLEMENT_DYNAMIC(CCom120_Dlg_4, CDialog)

ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_4, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_DAN, 1, OnChangeCounts, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_RETU, 1, OnChangeCounts, VTS_DISPATCH)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_GRID, 5, OnClickGrid, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_GRID, 22, OnRightClickGrid, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_GRID, 25, OnTopLeftGrid, VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_SOKUSEN, 25, OnTopLeftSokusen, VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_SOKUSEN, 4, OnChangeSokusen, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_SOKUSEN, -602, OnKeyDownSokusen, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom120_Dlg_4, IDC_ANC4_SOKUSEN, 22, OnRightClickSokusen, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

namespace {

constexpr const char* kCornerHeading = "段＼列";
constexpr const char* kCountFormat = "アンカー設置本数： %d (本)";
// The same value as VK_DELETE.
constexpr int kDeleteKey = 46;

} // namespace

CCom120_Dlg_4::CCom120_Dlg_4(CWnd* pParent) : CDialog(IDD_COM120_DLG_4, pParent) {}

// Only stores the pointer; the cells follow at the next UpdatePage(0), or in OnInitDialog if the
// window is not there yet.
void CCom120_Dlg_4::SetArray(CAncArray* grid)
{
    m_pAnc = grid;
}

void CCom120_Dlg_4::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANC4_DAN, m_editDan);
    DDX_Control(pDX, IDC_ANC4_RETU, m_editRetu);
    DDX_Control(pDX, IDC_ANC4_GRID, m_grid);
    DDX_Control(pDX, IDC_ANC4_SOKUSEN, m_gridSokusen);
    // DDX_Radio gives the position of the chosen button in its group, counted from 0, so the
    // kAncMode values have to follow the order of the buttons.
    DDX_Radio(pDX, IDC_ANC4_MODE_SETTI, m_nMode);
}

BOOL CCom120_Dlg_4::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetText(&m_grid, 0, 0, CString(kCornerHeading));
    // Without an array the page still opens, with just the corner heading and the help button set
    // up.
    if (m_pAnc != nullptr) {
        m_editDan.SetIntValue(m_pAnc->m_nDan);
        m_editRetu.SetIntValue(m_pAnc->m_nRetu);
        Rebuild();
        ShowCount();
    }
    AncAttachHelpButton(m_btnHelp, IDC_ANC4_HELP, this);
    UpdateData(FALSE);
    return TRUE;
}

void CCom120_Dlg_4::UpdatePage(int bSave)
{
    if (m_hWnd == nullptr || m_pAnc == nullptr)
        return;
    if (bSave) {
        UpdateData(TRUE);
        Apply();
        return;
    }
    m_pAnc->SortAnc(ANC_SORT_DAN);
    m_editDan.SetIntValue(m_pAnc->m_nDan);
    m_editRetu.SetIntValue(m_pAnc->m_nRetu);
    Rebuild();
    ShowCount();
    UpdateData(FALSE);
}

// Turns a cell back into a kind, the reverse of SetCell. The tick is tested first, so an unticked
// cell is "none" whatever its colour.
int CCom120_Dlg_4::ReadKind(LONG col, LONG row)
{
    if (GetValueCheck(&m_grid, col, row) != 1)
        return ANC_KIND_NONE;
    const COLORREF back = (COLORREF)GetBackColor(&m_grid, col, row);
    if (back == kAncColorInput)
        return ANC_KIND_INPUT;
    if (back == kAncColorEdit)
        return ANC_KIND_EDIT;
    // A ticked cell in any other colour, normally white, counts as interpolated.
    return ANC_KIND_HOKAN;
}

// Reads the whole page into the array: kinds first, then the new counts, then the survey lines. It
// works on every cell rather than the changed one, so any handler can call it after touching the
// grid.
void CCom120_Dlg_4::Apply()
{
    const int tiers = m_editDan.GetIntValue();
    const int columns = m_editRetu.GetIntValue();
    // A count outside the limits stops everything, so the kinds and survey lines are not stored
    // either until both counts are valid.
    if (tiers < kAncMinDan || tiers > kMaxAncDan || columns < kAncMinRetu || columns > kMaxAncRetu)
        return;
    for (int dan = 1; dan <= m_pAnc->m_nDan; dan++) {
        for (int retu = 1; retu <= m_pAnc->m_nRetu; retu++) {
            CAnchor* anchor = m_pAnc->FindAnc(dan, retu);
            if (anchor == nullptr)
                continue;
            // The row is counted from the top and the tier from the bottom: with 5 tiers, tier 1
            // is row 5 and tier 5 is row 1. The array's own count is used because the cells still
            // have the old size here.
            const int kind = ReadKind(retu, m_pAnc->m_nDan - dan + 1);
            const int old = anchor->m_kind;
            // A finished interpolation stays valid only if its input is untouched. It is dropped
            // when an input anchor appears, disappears or becomes edited, and when a cell newly
            // becomes interpolated. Removing an interpolated or edited anchor, or marking an
            // interpolated one as edited, keeps it.
            if (m_pAnc->m_bHokanDone == 1) {
                const bool outdated = (kind == ANC_KIND_NONE && old == ANC_KIND_INPUT) ||
                                      (kind == ANC_KIND_INPUT && old != ANC_KIND_INPUT) ||
                                      (kind == ANC_KIND_EDIT && old == ANC_KIND_INPUT) ||
                                      (kind == ANC_KIND_HOKAN && old != ANC_KIND_HOKAN);
                if (outdated)
                    m_pAnc->m_bHokanDone = 0;
            }
            anchor->m_kind = kind;
        }
    }
    // The resize must come after the loop above, which pairs the cells with the array at its old
    // size. New counts also make the interpolation outdated.
    if (tiers != m_pAnc->m_nDan || columns != m_pAnc->m_nRetu) {
        m_pAnc->Resize(tiers, columns);
        m_pAnc->m_bHokanDone = 0;
    }
    for (int retu = 1; retu <= m_pAnc->m_nRetu; retu++)
        m_pAnc->SetSokusen(retu, GetTextStr(&m_gridSokusen, retu, 1));
}

// Writes a kind in the form ReadKind expects. Interpolated and none are both white and differ only
// by the tick.
void CCom120_Dlg_4::SetCell(LONG col, LONG row, int kind)
{
    SetValueCheck(&m_grid, col, row, kind == ANC_KIND_NONE ? 0 : 1);
    COLORREF back = kAncColorWhite;
    if (kind == ANC_KIND_INPUT)
        back = kAncColorInput;
    else if (kind == ANC_KIND_EDIT)
        back = kAncColorEdit;
    SetBackColor(&m_grid, col, row, (LONG)back);
}

// Sizes both grids from the array's counts and not from the edit boxes, so a rejected count does
// not change the layout. Call Apply first if the cells hold changes, since they are overwritten
// here.
void CCom120_Dlg_4::Rebuild()
{
    const int tiers = m_pAnc->m_nDan;
    const int columns = m_pAnc->m_nRetu;
    m_grid.SetReDraw(FALSE);
    m_grid.SetMaxRows(tiers);
    m_grid.SetMaxCols(columns);
    m_gridSokusen.SetMaxCols(columns);
    for (int retu = 1; retu <= columns; retu++)
        SetText(&m_gridSokusen, retu, 1, m_pAnc->GetSokusen(retu));
    for (int j = 0; j < tiers; j++) {
        CString heading;
        // The headings run downwards: with 4 tiers, row 1 reads 4 and row 4 reads 1, matching the
        // row formula used for the cells below.
        heading.Format("%d", tiers - j);
        SetText(&m_grid, 0, j + 1, heading);
    }
    for (int dan = 1; dan <= tiers; dan++) {
        for (int retu = 1; retu <= columns; retu++) {
            if (const CAnchor* anchor = m_pAnc->FindAnc(dan, retu))
                SetCell(retu, tiers - dan + 1, anchor->m_kind);
        }
    }
    m_grid.SetReDraw(TRUE);
}

void CCom120_Dlg_4::ShowCount()
{
    CString text;
    // The number comes from the array and not from the ticks, so Apply has to run before this for
    // a click to show.
    text.Format(kCountFormat, m_pAnc->CountSetti());
    SetDlgItemText(IDC_ANC4_COUNT, text);
}

// Toggles a block as one unit in two passes: the first finds out whether anything is still to be
// set, the second gives all cells the same result. With 3 of 4 cells ticked, one click ticks the
// fourth and the next clears all four.
void CCom120_Dlg_4::ClickCells(LONG col1, LONG row1, LONG col2, LONG row2)
{
    if (m_nMode == kAncModeSetti) {
        bool anyEmpty = false;
        for (LONG row = row1; row <= row2; row++)
            for (LONG col = col1; col <= col2; col++)
                anyEmpty = anyEmpty || GetValueCheck(&m_grid, col, row) != 1;
        for (LONG row = row1; row <= row2; row++) {
            for (LONG col = col1; col <= col2; col++) {
                SetValueCheck(&m_grid, col, row, anyEmpty ? 1 : 0);
                // Unticking also removes the colour, so a cell ticked again later starts as
                // interpolated. Ticking leaves the colours of cells that were already marked.
                if (!anyEmpty)
                    SetBackColor(&m_grid, col, row, (LONG)kAncColorWhite);
            }
        }
        return;
    }
    const LONG mark = (LONG)(m_nMode == kAncModeInput ? kAncColorInput : kAncColorEdit);
    bool anyUnmarked = false;
    // Only ticked cells count here, so empty places in a row or column neither force another
    // marking pass nor get a colour.
    for (LONG row = row1; row <= row2; row++)
        for (LONG col = col1; col <= col2; col++)
            anyUnmarked = anyUnmarked || (GetValueCheck(&m_grid, col, row) == 1 && GetBackColor(&m_grid, col, row) != mark);
    for (LONG row = row1; row <= row2; row++) {
        for (LONG col = col1; col <= col2; col++) {
            if (GetValueCheck(&m_grid, col, row) == 1)
                SetBackColor(&m_grid, col, row, anyUnmarked ? mark : (LONG)kAncColorWhite);
        }
    }
}

void CCom120_Dlg_4::Click(LONG col, LONG row)
{
    const LONG rows = m_grid.GetMaxRows();
    const LONG cols = m_grid.GetMaxCols();
    if (col >= 1 && row >= 1 && col <= cols && row <= rows) {
        const bool ticked = GetValueCheck(&m_grid, col, row) == 1;
        if (m_nMode == kAncModeSetti) {
            SetValueCheck(&m_grid, col, row, ticked ? 0 : 1);
            if (ticked)
                SetBackColor(&m_grid, col, row, (LONG)kAncColorWhite);
        } else {
            const LONG mark = (LONG)(m_nMode == kAncModeInput ? kAncColorInput : kAncColorEdit);
            const bool marked = GetBackColor(&m_grid, col, row) == mark;
            // A second click with the same mode takes the mark off, while a click with the other
            // mode replaces it. An unticked cell stays white, since only a placed anchor can carry
            // a mark.
            SetBackColor(&m_grid, col, row, ticked && !marked ? mark : (LONG)kAncColorWhite);
        }
    } else if (col >= 1 && col <= cols && row == 0) {
        // Row 0 and column 0 are the headings: a column heading toggles its column, a row heading
        // its row, and the corner the whole grid.
        ClickCells(col, 1, col, rows);
    } else if (col == 0 && row >= 1 && row <= rows) {
        ClickCells(1, row, cols, row);
    } else if (col == 0 && row == 0) {
        ClickCells(1, 1, cols, rows);
    }
}

void CCom120_Dlg_4::OnClickGrid(LONG col, LONG row)
{
    if (m_pAnc == nullptr)
        return;
    Click(col, row);
    // The cells already show the result of the click, so no Rebuild is needed, only the store and
    // the count.
    Apply();
    ShowCount();
}

void CCom120_Dlg_4::OnChangeCounts(IDispatch*)
{
    if (m_pAnc == nullptr)
        return;
    // Apply saves the ticks at the old size and resizes the array; only then may Rebuild give the
    // grids their new size.
    Apply();
    Rebuild();
    ShowCount();
}

void CCom120_Dlg_4::OnRightClickGrid(short clickType, LONG col, LONG row, LONG, LONG)
{
    // Clicks on the headings are ignored because the menu commands need a real cell to start from.
    if (clickType != 0 || col < 1 || row < 1)
        return;
    // The cell is remembered because the menu command reaches DeleteRow through OnCmdMsg, which
    // carries no position.
    m_nRClickRow = (int)row;
    m_nRClickCol = (int)col;
    CMenu menu;
    if (!menu.LoadMenu(IDR_ANC4_POPUP))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, at.x + 5, at.y + 5, this);
}

// Clears ticks and colours along the row that was right-clicked, the clicked cell included; the
// row itself stays. With column 3 of 8 clicked, toLeft clears columns 1 to 3, otherwise 3 to 8.
void CCom120_Dlg_4::DeleteRow(bool toLeft)
{
    if (m_nRClickRow == -1 || m_nRClickCol == -1 || m_pAnc == nullptr)
        return;
    const LONG first = toLeft ? 1 : m_nRClickCol;
    const LONG last = toLeft ? m_nRClickCol : m_grid.GetMaxCols();
    for (LONG col = first; col <= last; col++) {
        SetValueCheck(&m_grid, col, m_nRClickRow, 0);
        SetBackColor(&m_grid, col, m_nRClickRow, (LONG)kAncColorWhite);
    }
    // Resetting the position means the command does nothing until another right click has chosen a
    // cell.
    m_nRClickRow = -1;
    m_nRClickCol = -1;
    Apply();
    ShowCount();
}

void CCom120_Dlg_4::OnTopLeftGrid(LONG oldLeft, LONG, LONG newLeft, LONG)
{
    // The event also comes for vertical scrolling, where the left column stays the same and the
    // other grid has nothing to follow.
    if (oldLeft != newLeft)
        m_gridSokusen.SetLeftCol(newLeft);
}

void CCom120_Dlg_4::OnTopLeftSokusen(LONG oldLeft, LONG, LONG newLeft, LONG)
{
    if (oldLeft != newLeft)
        m_grid.SetLeftCol(newLeft);
}

void CCom120_Dlg_4::OnChangeSokusen(LONG col, LONG)
{
    if (m_pAnc != nullptr && col >= 1 && col <= m_grid.GetMaxCols())
        m_pAnc->SetSokusen((int)col, GetTextStr(&m_gridSokusen, col, 1));
}

void CCom120_Dlg_4::OnKeyDownSokusen(short* key, short)
{
    if (key == nullptr || *key != kDeleteKey || m_gridSokusen.GetEditMode() || m_pAnc == nullptr)
        return;
    const LONG columns = m_gridSokusen.GetMaxCols();
    LONG first = m_gridSokusen.GetSelBlockCol();
    LONG last = m_gridSokusen.GetSelBlockCol2();
    // A column of -1 is taken as a selection of the whole row, so every survey line is cleared.
    if (first == -1 || last == -1) {
        first = 1;
        last = columns;
    }
    if (first < 0 || first > columns || last < 0 || last > columns)
        return;
    m_grid.SetReDraw(FALSE);
    // A selection starting at the heading column 0 begins at column 1 instead. The array is
    // changed only for cells that SetCellClear really cleared.
    for (LONG col = first < 1 ? 1 : first; col <= last; col++) {
        if (SetCellClear(&m_gridSokusen, col, 1))
            m_pAnc->SetSokusen((int)col, CString());
    }
    m_grid.SetReDraw(TRUE);
}

void CCom120_Dlg_4::OnRightClickSokusen(short, LONG, LONG, LONG, LONG)
{
    AncTrackGridMenu(this);
}

BOOL CCom120_Dlg_4::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == 0 /* menu or BN_CLICKED */) {
        switch (nID) {
        case ID_ANC4_DELETE_LEFT: DeleteRow(true); return TRUE;
        case ID_ANC4_DELETE_RIGHT: DeleteRow(false); return TRUE;
        // Cut, copy and paste come from the survey line grid's menu and act on that grid alone.
        // Cut and paste then copy the cell texts into the array.
        case ID_ANC_GRID_CUT:
            m_gridSokusen.ClipboardCut();
            if (m_pAnc != nullptr)
                for (LONG col = m_gridSokusen.GetCol(); col <= m_gridSokusen.GetCol2(); col++)
                    m_pAnc->SetSokusen((int)col, GetTextStr(&m_gridSokusen, col, 1));
            return TRUE;
        case ID_ANC_GRID_COPY: m_gridSokusen.ClipboardCopy(); return TRUE;
        case ID_ANC_GRID_PASTE:
            m_gridSokusen.ClipboardPaste();
            if (m_pAnc != nullptr)
                for (LONG col = m_gridSokusen.GetSelBlockCol(); col <= m_gridSokusen.GetSelBlockCol2(); col++)
                    m_pAnc->SetSokusen((int)col, GetTextStr(&m_gridSokusen, col, 1));
            return TRUE;
        case IDC_ANC4_HELP: {
            CCom120_KaisetuHaitiDlg help(this);
            help.DoModal();
            return TRUE;
        }
        case IDC_ANC4_MODE_SETTI:
        case IDC_ANC4_MODE_INPUT:
        case IDC_ANC4_MODE_EDIT:
            // The mode is read as soon as a radio button is clicked, because Click and ClickCells
            // look only at m_nMode.
            UpdateData(TRUE);
            return TRUE;
        default: break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CCom120_Dlg_4::PreTranslateMessage(MSG* pMsg)
{
    // A message the helper has handled is reported as done, so the dialog's default handling does
    // not see it as well.
    if (AncEnterToNextControl(this, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
