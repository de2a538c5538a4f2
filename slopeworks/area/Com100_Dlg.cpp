// The slope area input dialog: its set-up, the two grids and the block they show, the change handling
// that keeps the block laid out and previewed, the file, block and settings buttons, and the preview's
// hit test and rotation drag.
#include "slopeworks/area/Com100_Dlg.h"

#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100.h"
#include "slopeworks/area/Com100_Dlgs.h"
#include "slopeworks/area/SlopeAreaFile.h"
#include "slopeworks/shared/GridHelpers.h"
#include "slopeworks/shared/MarumeString.h"
#include "slopeworks/shared/Darvex5Resources.h"
#include "slopeworks/shared/NoValue.h"

#include "core/geometry/Angles.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/Dc.h"
#include "platform/window/InputMethod.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

CString CCom100_Dlg::m_FileName;
CString CCom100_Dlg::m_FilePath;
int CCom100_Dlg::m_bTriangleGetMode = 0;

namespace {

// Columns of the ABC grid.
constexpr LONG kColA = 1, kColB = 2, kColC = 3;
constexpr LONG kColKakkoA = 4, kColKakkoC = 6;
constexpr LONG kColDirection = 7, kColStep = 8, kColShape = 9;
// Columns of the xyz grid.
constexpr LONG kColZ = 3, kColNo = 4, kColXyzDirection = 8;

constexpr short kKeyEnter = 13;
constexpr short kKeyDelete = 0x2E;
constexpr LONG kCellTypeButtonCell = 7;
constexpr COLORREF kStopTextColour = RGB(255, 0, 0);

CString IntText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Addresses the block of cells and switches block mode on.
void Block(CSpreadSheet6& grid, LONG col, LONG row, LONG col2, LONG row2)
{
    grid.SetCol(col);
    grid.SetRow(row);
    grid.SetCol2(col2);
    grid.SetRow2(row2);
    grid.SetBlockMode(TRUE);
}

// Change events suspended while the dialog writes many cells.
struct QuietGrid {
    explicit QuietGrid(CSpreadSheet6& grid) : grid(grid)
    {
        grid.SetReDraw(FALSE);
        grid.SetEventEnabled(0, 0);
    }
    ~QuietGrid()
    {
        grid.SetEventEnabled(0, 1);
        grid.SetReDraw(TRUE);
    }
    CSpreadSheet6& grid;
};

} // namespace

ZV_BEGIN_EVENTSINK_MAP(CCom100_Dlg, CDialog)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 3, OnButtonClickedVex5Spread1, VTS_I4 VTS_I4 VTS_I2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 4, OnChangeVex5Spread1, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 5, OnClickVex5Spread1, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 17, OnLeaveCellVex5Spread1, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, 22, OnRightClickVex5Spread1, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, -602, OnKeyDownVex5Spread1, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_ABC, -603, OnKeyPressVex5Spread1, VTS_PI2)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, 17, OnLeaveCellVex5Spread2, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, 22, OnRightClickVex5Spread2, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom100_Dlg, IDC_COM100_GRID_XYZ, -603, OnKeyPressVex5Spread2, VTS_PI2)
ZV_END_EVENTSINK_MAP()

CCom100_Dlg::CCom100_Dlg(CWnd* pParent) : CDialog(IDD_COM100, pParent)
{
    m_bTriangleGetMode = 0;
}

void CCom100_Dlg::SetBlockArray(CBlockArray* blocks)
{
    m_pBlockArray = blocks;
    if (blocks != nullptr && blocks->GetSize() == 0)
        blocks->Add(new CTriangleBlock(kCom100FirstBlockName));
}

void CCom100_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM100_BLOCK_COMBO, m_BlockCombo);
    DDX_Check(pDX, IDC_COM100_ADD_DRAWING, m_AddDrawing);
    DDX_Check(pDX, IDC_COM100_ADD_TABLE, m_AddTable);
    DDX_Control(pDX, IDC_COM100_GRID_ABC, m_SpreadAbc);
    DDX_Control(pDX, IDC_COM100_GRID_XYZ, m_SpreadXyz);
    DDX_Radio(pDX, IDC_COM100_MODE_ABC, m_InputMode);
}

BOOL CCom100_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // 1.
    if (m_pBlockArray == nullptr) {
        m_ownBlocks = std::make_unique<CBlockArray>();
        SetBlockArray(m_ownBlocks.get());
    }
    // 2.
    m_CurBlock = m_pBlockArray->m_CurBlock;
    CTriangleBlock* block = GetCurTrBlock();
    if (block != nullptr) {
        SetSpreadStyle();
        SetSpreadStyle2();
    }
    // 3.
    m_RotateCursor = ::LoadCursor(AfxGetModuleHandleByName(kDarvex5ResourceModule),
                                  MAKEINTRESOURCE(IDC_COM100_ROTATE_CURSOR));
    m_ArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
    ResetBlockNameCombo(m_pBlockArray);
    UpdateUIAddbutton();
    ImmOff();
    // 4.
    if (block != nullptr) {
        m_InputMode = block->m_InputMode == 1 ? 1 : 0;
        UpdateData(FALSE);
        ToggleSpreadShow(m_InputMode);
        LayoutCurrent();
    }
    SetSpreadFocus();
    return FALSE;
}

void CCom100_Dlg::OnOK() {}

// ---- Small operations ---------------------------------------------------------------------------------

CTriangleBlock* CCom100_Dlg::GetCurTrBlock() const
{
    return m_pBlockArray != nullptr ? m_pBlockArray->GetBlock(m_CurBlock) : nullptr;
}

int CCom100_Dlg::GetTriangleCount() const
{
    const CTriangleBlock* block = GetCurTrBlock();
    return block != nullptr ? (int)block->GetSize() : 0;
}

void CCom100_Dlg::ResetBlockNameCombo(CBlockArray* blocks)
{
    if (m_BlockCombo.m_hWnd == nullptr || blocks == nullptr)
        return;
    m_BlockCombo.ResetContent();
    for (int i = 0; i < (int)blocks->GetSize(); ++i)
        m_BlockCombo.AddString(blocks->GetBlock(i)->m_Name);
    m_BlockCombo.SetCurSel(m_CurBlock);
}

void CCom100_Dlg::UpdateUIAddbutton()
{
    if (m_hWnd == nullptr)
        return;
    const bool anyOutput = IsDlgButtonChecked(IDC_COM100_ADD_DRAWING) == BST_CHECKED ||
                           IsDlgButtonChecked(IDC_COM100_ADD_TABLE) == BST_CHECKED;
    if (CWnd* button = GetDlgItem(IDC_COM100_ADD_STROKE))
        button->EnableWindow(anyOutput && GetTriangleCount() > 0);
}

CSpreadSheet6* CCom100_Dlg::GetActiveSpreadCtrl()
{
    return m_InputMode == 1 ? &m_SpreadXyz : &m_SpreadAbc;
}

void CCom100_Dlg::SetSpreadFocus()
{
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    if (m_hWnd != nullptr && grid->m_hWnd != nullptr)
        GotoDlgCtrl(grid);
}

void CCom100_Dlg::ImmOff()
{
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    if (grid->m_hWnd == nullptr)
        return;
    HIMC context = ImmGetContext(grid->m_hWnd);
    if (context != nullptr) {
        ImmSetOpenStatus(context, FALSE);
        ImmReleaseContext(grid->m_hWnd, context);
    }
}

void CCom100_Dlg::ToggleSpreadShow(int mode)
{
    if (m_hWnd == nullptr)
        return;
    m_SpreadAbc.ShowWindow(mode == 1 ? SW_HIDE : SW_SHOW);
    m_SpreadXyz.ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
    if (mode == 1)
        ArrayToSpread2();
    else
        ArrayToSpread();
}

void CCom100_Dlg::UpdateSpreadAndPreview()
{
    if (m_InputMode == 0) {
        OnChangeVex5Spread1(1, 1);
        return;
    }
    SpreadToArray2(0, 1);
    if (CTriangleBlock* block = GetCurTrBlock())
        block->MakeFromPoints(m_pBlockArray);
    ArrayToSpread2();
    LayoutCurrent();
    DrawPrev();
}

void CCom100_Dlg::DlgToStatic(CPoint* point, CRect* client)
{
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    if (preview == nullptr)
        return;
    ClientToScreen(point);
    preview->ScreenToClient(point);
    preview->GetClientRect(client);
}

void CCom100_Dlg::LayoutCurrent()
{
    CTriangleBlock* block = GetCurTrBlock();
    m_StopIndex = block != nullptr ? block->Layout() : -1;
}

void CCom100_Dlg::SendModified(WPARAM state)
{
    if (CWnd* main = GetMainWndPtr())
        main->SendMessage(WM_CAD_AREA_MODIFIED, state, 0);
}

// ---- The grids ----------------------------------------------------------------------------------------

void CCom100_Dlg::SetSpreadStyle()
{
    static const char* const titles[kCom100AbcCols] = {"A", "B", "C", "( A )", "( B )", "( C )", "方向", "段差", "形状"};
    m_Updating = 1;
    m_SpreadAbc.SetReDraw(FALSE);
    m_SpreadAbc.SetMaxCols(kCom100AbcCols);
    m_SpreadAbc.SetMaxRows(kCom100GridRows);
    for (LONG col = 1; col <= kCom100AbcCols; ++col) {
        m_SpreadAbc.SetCellText(col, 0, titles[col - 1]);
        // The sides hold "%8.3lf" (8 characters) whole.
        m_SpreadAbc.SetColWidth(col, col <= kColKakkoC ? 8.5 : 5.0);
    }
    // Direction, step and shape are two- and three-state cells the user clicks.
    Block(m_SpreadAbc, kColDirection, 1, kColShape, kCom100GridRows);
    m_SpreadAbc.SetCellType(kCellTypeButtonCell);
    m_SpreadAbc.SetBlockMode(FALSE);
    m_SpreadAbc.SetReDraw(TRUE);
    m_Updating = 0;
    ArrayToSpread();
}

void CCom100_Dlg::SetSpreadStyle2()
{
    static const char* const titles[kCom100XyzCols] = {"x", "y", "z", "No.", "A", "B", "C", "方向"};
    m_Updating = 1;
    m_SpreadXyz.SetReDraw(FALSE);
    m_SpreadXyz.SetMaxCols(kCom100XyzCols);
    m_SpreadXyz.SetMaxRows(kCom100GridRows);
    for (LONG col = 1; col <= kCom100XyzCols; ++col) {
        m_SpreadXyz.SetCellText(col, 0, titles[col - 1]);
        // Coordinates and sides of "%.3lf" to 9 characters ("-1234.567") whole.
        m_SpreadXyz.SetColWidth(col, col == kColNo || col == kColXyzDirection ? 5.0 : 9.5);
    }
    for (LONG row = 1; row <= kCom100GridRows; ++row)
        m_SpreadXyz.SetCellText(0, row, IntText((int)row));
    // Only the coordinates are entered.
    SetLock(&m_SpreadXyz, kColNo, 1, kColXyzDirection, kCom100GridRows, 1);
    m_SpreadXyz.SetReDraw(TRUE);
    m_Updating = 0;
    ArrayToSpread2();
}

void CCom100_Dlg::ArrayToSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadAbc.m_hWnd == nullptr)
        return;
    if (block->m_InputMode == 1 && m_InputMode == 1) {
        ArrayToSpread2();
        return;
    }
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = 1; row <= kCom100GridRows; ++row) {
            m_SpreadAbc.SetCellText(0, row, IntText((int)((long long)block->m_Head + row - 1)));
            const CTriangle* t = block->GetTriangle((int)row - 1);
            const double values[6] = {t ? t->m_A : -1.0,      t ? t->m_B : -1.0,      t ? t->m_C : -1.0,
                                      t ? t->m_KakkoA : -1.0, t ? t->m_KakkoB : -1.0, t ? t->m_KakkoC : -1.0};
            for (LONG col = kColA; col <= kColKakkoC; ++col)
                m_SpreadAbc.SetCellText(col, row, SideCellText(values[col - 1]));
            m_SpreadAbc.SetCellText(kColDirection, row, IntText(t ? t->m_Direction : kTriangleLeft));
            m_SpreadAbc.SetCellText(kColStep, row, IntText(t ? t->m_Step : kStepNone));
            m_SpreadAbc.SetCellText(kColShape, row, IntText(t ? t->m_Shape : kShapeTriangle));
        }
    }
    m_SpreadAbc.Refresh();
}

int CCom100_Dlg::SpreadToArray(int row, int all)
{
    if (m_Updating)
        return -1;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadAbc.m_hWnd == nullptr)
        return -1;
    if (m_InputMode == 1)
        return SpreadToArray2(row, all);
    auto sidesOf = [&](LONG r, double& a, double& b, double& c) {
        a = m_SpreadAbc.GetCellDouble(kColA, r);
        b = m_SpreadAbc.GetCellDouble(kColB, r);
        c = m_SpreadAbc.GetCellDouble(kColC, r);
        return TakesSides(a, b, c);
    };
    auto fillFromRow = [&](CTriangle* t, LONG r) {
        t->m_KakkoA = m_SpreadAbc.GetCellDouble(kColKakkoA, r);
        t->m_KakkoB = m_SpreadAbc.GetCellDouble(kColKakkoA + 1, r);
        t->m_KakkoC = m_SpreadAbc.GetCellDouble(kColKakkoC, r);
        t->m_Direction = std::atoi(m_SpreadAbc.GetCellText(kColDirection, r));
        t->m_Step = std::atoi(m_SpreadAbc.GetCellText(kColStep, r));
        t->m_Shape = std::atoi(m_SpreadAbc.GetCellText(kColShape, r));
    };
    double a = 0.0, b = 0.0, c = 0.0;
    if (all) {
        // The rows in order up to the first that breaks the side rules. With every row of the grid
        // filled, the triangles beyond the grid (a longer block from a file or from figures) stay.
        std::vector<CTriangle*> rows;
        LONG r = 1;
        for (; r <= kCom100GridRows; ++r) {
            if (!sidesOf(r, a, b, c))
                break;
            auto* t = new CTriangle(a, b, c);
            fillFromRow(t, r);
            rows.push_back(t);
        }
        std::vector<CTriangle*> beyond;
        if (r > kCom100GridRows) {
            for (int i = kCom100GridRows; i < (int)block->GetSize(); ++i)
                beyond.push_back(block->GetTriangle(i));
            block->RemoveAt(kCom100GridRows, block->GetSize() - kCom100GridRows);
        }
        block->RemoveAllTriangles();
        for (CTriangle* t : rows)
            block->AddTriangle(t);
        for (CTriangle* t : beyond)
            block->AddTriangle(t);
    } else if (row >= 1 && row <= kCom100GridRows && sidesOf(row, a, b, c)) {
        if (block->GetSize() == row - 1)
            block->AddTriangle(new CTriangle(a, b, c));
        if (CTriangle* t = block->GetTriangle(row - 1))
            fillFromRow(t, row);
    }
    block->SetSelTriangle(std::max<LONG>(m_SpreadAbc.GetActiveRow() - 1, 0));
    return 0;
}

void CCom100_Dlg::ArrayToSpread2()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadXyz.m_hWnd == nullptr)
        return;
    {
        QuietGrid quiet(m_SpreadXyz);
        auto coordinate = [](double v) {
            CString text;
            if (v != kEmptyCellDouble)
                text.Format("%.3lf", v);
            return text;
        };
        for (LONG row = 1; row <= kCom100GridRows; ++row) {
            const CSurveyPoint& p = block->m_Points[row - 1];
            m_SpreadXyz.SetCellText(1, row, coordinate(p.x));
            m_SpreadXyz.SetCellText(2, row, coordinate(p.y));
            m_SpreadXyz.SetCellText(kColZ, row, coordinate(p.z));
            const CTriangle* t = row >= 3 ? block->GetTriangle((int)row - 3) : nullptr;
            CString texts[5];
            if (t != nullptr) {
                texts[0] = IntText((int)row - 2);
                texts[1].Format("%.3lf", t->m_A);
                texts[2].Format("%.3lf", t->m_B);
                texts[3].Format("%.3lf", t->m_C);
                texts[4] = IntText(t->m_Direction);
            } else if (row >= 3) {
                texts[4] = "0";
            }
            for (LONG col = kColNo; col <= kColXyzDirection; ++col)
                m_SpreadXyz.SetCellText(col, row, texts[col - kColNo]);
        }
    }
    m_SpreadXyz.Refresh();
}

int CCom100_Dlg::SpreadToArray2(int row, int all)
{
    if (m_Updating)
        return -1;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || m_SpreadXyz.m_hWnd == nullptr)
        return -1;
    const LONG first = all ? 1 : row, last = all ? kCom100GridRows : row;
    for (LONG r = std::max<LONG>(first, 1); r <= std::min<LONG>(last, kCom100GridRows); ++r) {
        CSurveyPoint& p = block->m_Points[r - 1];
        p.x = m_SpreadXyz.GetCellDouble(1, r);
        p.y = m_SpreadXyz.GetCellDouble(2, r);
        p.z = m_SpreadXyz.GetCellDouble(kColZ, r);
    }
    return 0;
}

// ---- Events of the ABC grid ------------------------------------------------------------------------

void CCom100_Dlg::OnChangeVex5Spread1(LONG col, LONG row)
{
    if (m_Updating || m_InputMode != 0)
        return;
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    // 1.
    m_SpreadAbc.SetReDraw(FALSE);
    SpreadToArray((int)row, col == kColStep ? 0 : 1);
    // 2. A side A that is no step of its own on the side C before it.
    CTriangle* t = block->GetTriangle((int)row - 1);
    const CTriangle* above = row > 1 ? block->GetTriangle((int)row - 2) : nullptr;
    if (t != nullptr && above != nullptr) {
        if (t->m_A <= 0.0 || above->m_C <= 0.0 || t->m_A == above->m_C) {
            m_SpreadAbc.SetCellText(kColStep, row, "2");
            t->m_Step = kStepNone;
        } else if (t->m_Step == kStepNone) {
            m_SpreadAbc.SetCellText(kColStep, row, "0");
            t->m_Step = kStepUp;
        }
    }
    // 3.
    if (t != nullptr && col == kColDirection)
        t->m_Direction = m_SpreadAbc.GetCellText(kColDirection, row) == "0" ? kTriangleLeft : kTriangleRight;
    if (t != nullptr && col == kColShape)
        t->m_Shape = m_SpreadAbc.GetCellText(kColShape, row) == "0" ? kShapeTriangle : kShapeTrapezoid;
    // 4.
    LayoutCurrent();
    if (col < kColKakkoA || col > kColKakkoC)
        DrawPrev();
    // 5. The directions as the placed corners run.
    if (m_StopIndex == -1) {
        for (int i = 0; i < (int)block->GetSize() && i < kCom100GridRows; ++i)
            m_SpreadAbc.SetCellText(kColDirection, i + 1, block->GetTriangle(i)->GetOrientation() != 0 ? "1" : "0");
    }
    // 6.
    m_SpreadAbc.SetReDraw(TRUE);
    m_SpreadAbc.Refresh();
    UpdateUIAddbutton();
    SendModified(1);
}

void CCom100_Dlg::OnButtonClickedVex5Spread1(LONG col, LONG row, short state)
{
    (void)state;
    if (col == kColDirection || col == kColShape) {
        // The control turns the cell and raises its change.
        m_SpreadAbc.SetCol(col);
        m_SpreadAbc.SetRow(row);
        m_SpreadAbc.SetComboList("");
        return;
    }
    if (col != kColStep)
        return;
    {
        QuietGrid quiet(m_SpreadAbc);
        const double a = m_SpreadAbc.GetCellDouble(kColA, row);
        const double previousC = row > 1 ? m_SpreadAbc.GetCellDouble(kColC, row - 1) : 0.0;
        if (row == 1 || a <= 0.0 || previousC <= 0.0 || a == previousC)
            m_SpreadAbc.SetCellText(kColStep, row, "2");
        else
            m_SpreadAbc.SetCellText(kColStep, row, m_SpreadAbc.GetCellText(kColStep, row) == "2" ? "0" : "1");
    }
    OnChangeVex5Spread1(kColStep, row);
}

void CCom100_Dlg::OnLeaveCellVex5Spread1(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel)
{
    (void)col;
    if (newRow > row && row >= 1 && m_SpreadAbc.GetCellText(kColB, row).IsEmpty() &&
        m_SpreadAbc.GetCellText(kColC, row).IsEmpty()) {
        *cancel = TRUE;
        return;
    }
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr || newRow < 1)
        return;
    if ((newCol >= kColKakkoA && newCol <= kColDirection) || newCol == kColShape)
        return;
    if (newCol == kColStep) {
        const double a = m_SpreadAbc.GetCellDouble(kColA, newRow);
        if (newRow == 1 || a == -1.0 || a == m_SpreadAbc.GetCellDouble(kColC, newRow - 1))
            return;
    }
    block->SetSelTriangle((int)newRow - 1);
    DrawPrev();
}

void CCom100_Dlg::OnKeyPressVex5Spread1(short* key)
{
    if (*key != kKeyEnter)
        return;
    const LONG col = m_SpreadAbc.GetActiveCol(), row = m_SpreadAbc.GetActiveRow();
    if (row >= kCom100GridRows)
        return;
    const bool copy = m_pBlockArray != nullptr && m_pBlockArray->m_CopyCtoA == 1;
    if (col == kColC) {
        if (copy) {
            m_SpreadAbc.SetCellText(kColA, row + 1, m_SpreadAbc.GetCellText(kColC, row));
            m_SpreadAbc.SetActiveCell(kColA, row + 1);
            OnChangeVex5Spread1(kColA, row + 1);
        } else {
            m_SpreadAbc.SetActiveCell(0, row + 1);
        }
        UpdateUIAddbutton();
    } else if (col == kColKakkoC) {
        if (copy) {
            m_SpreadAbc.SetCellText(kColKakkoA, row + 1, m_SpreadAbc.GetCellText(kColKakkoC, row));
            m_SpreadAbc.SetActiveCell(kColKakkoA, row + 1);
            OnChangeVex5Spread1(kColKakkoA, row + 1);
        } else {
            m_SpreadAbc.SetActiveCell(kColC, row + 1);
        }
    }
}

void CCom100_Dlg::OnKeyDownVex5Spread1(short* key, short shift)
{
    (void)shift;
    ImmOff();
    if (*key != kKeyDelete || m_SpreadAbc.GetEditMode())
        return;
    const LONG col1 = m_SpreadAbc.GetSelBlockCol(), col2 = m_SpreadAbc.GetSelBlockCol2();
    if (col1 < kColKakkoA || col2 > kColKakkoC || col1 > col2)
        return;
    LONG row1 = m_SpreadAbc.GetSelBlockRow(), row2 = m_SpreadAbc.GetSelBlockRow2();
    if (row1 < 1) {
        row1 = 1;
        row2 = kCom100GridRows;
    }
    if (MessageBox(kCom100AskClearValues, "", MB_OKCANCEL) != IDOK)
        return;
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG r = row1; r <= std::min<LONG>(row2, kCom100GridRows); ++r)
            for (LONG c = col1; c <= col2; ++c)
                m_SpreadAbc.SetCellText(c, r, CString());
    }
    OnChangeVex5Spread1(col1, row1);
}

void CCom100_Dlg::OnClickVex5Spread1(LONG col, LONG row)
{
    (void)col;
    (void)row;
    ImmOff();
}

void CCom100_Dlg::OnRightClickVex5Spread1(short, LONG, LONG, LONG, LONG)
{
    TrackGridMenu();
}

// ---- Events of the xyz grid ------------------------------------------------------------------------

void CCom100_Dlg::OnLeaveCellVex5Spread2(LONG col, LONG row, LONG newCol, LONG newRow, BOOL* cancel)
{
    (void)col;
    (void)row;
    (void)newRow;
    if (newCol > kColZ) {
        *cancel = TRUE;
        return;
    }
    SpreadToArray2(0, 1);
    if (CTriangleBlock* block = GetCurTrBlock())
        block->MakeFromPoints(m_pBlockArray);
    ArrayToSpread2();
    LayoutCurrent();
    DrawPrev();
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnKeyPressVex5Spread2(short* key)
{
    if (*key != kKeyEnter)
        return;
    const LONG row = m_SpreadXyz.GetActiveRow();
    if (m_SpreadXyz.GetActiveCol() == kColZ && row < kCom100GridRows)
        m_SpreadXyz.SetActiveCell(0, row + 1);
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnRightClickVex5Spread2(short, LONG, LONG, LONG, LONG)
{
    TrackGridMenu();
}

void CCom100_Dlg::TrackGridMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_COM100_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(kCom100GridMenu);
    if (popup == nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, this);
}

// ---- The file ------------------------------------------------------------------------------------------

int CCom100_Dlg::WriteStream(CString path)
{
    if (m_pBlockArray == nullptr || !WriteSlopeAreaFile(path, *m_pBlockArray)) {
        CString message = path + kCom100SaveFailed;
        AfxMessageBox(message, MB_OK);
        return 0;
    }
    SendModified(0);
    return 1;
}

int CCom100_Dlg::ReadStream(CString path)
{
    if (m_pBlockArray == nullptr)
        return 0;
    // Read into a new array: the site changes only when the whole file was read.
    CBlockArray read;
    SlopeAreaFileRead found;
    if (!ReadSlopeAreaFile(path, read, found)) {
        m_ReadErrorLine = found.line;
        m_ReadError = found.expected;
        return 0;
    }
    m_ReadErrorLine = 0;
    m_ReadError.Empty();
    TakeSlopeAreaBlocks(*m_pBlockArray, read, found);
    SetBlockArray(m_pBlockArray);
    m_CurBlock = 0;
    m_pBlockArray->m_CurBlock = 0;
    SendModified(0);
    ResetBlockNameCombo(m_pBlockArray);
    return 1;
}

void CCom100_Dlg::ShowReadRefusal(const CString& path)
{
    SlopeAreaFileRead found;
    found.line = m_ReadErrorLine;
    found.expected = m_ReadError;
    CString message = kCom100UnreadableFile;
    message += "\n" + path + "\n" + SlopeAreaReadProblem(found);
    AfxMessageBox(message, MB_OK);
}

void CCom100_Dlg::InitData()
{
    if (m_pBlockArray == nullptr)
        return;
    m_pBlockArray->RemoveAllBlocks();
    m_pBlockArray->Add(new CTriangleBlock(kCom100FirstBlockName));
    m_CurBlock = 0;
    m_pBlockArray->m_CurBlock = 0;
    m_StopIndex = -1;
    if (m_SpreadAbc.m_hWnd != nullptr) {
        m_SpreadAbc.SetEventEnabled(0, 0);
        m_SpreadAbc.InitTriangleRows(1);
        m_SpreadAbc.SetEventEnabled(0, 1);
    }
    DrawPrev();
    ResetBlockNameCombo(m_pBlockArray);
    SendModified(0);
}

// ---- Buttons and menu commands -----------------------------------------------------------------------

void CCom100_Dlg::OnVex5btnNewblock()
{
    if ((int)m_pBlockArray->GetSize() > kCom100MaxBlocks) {
        CString message;
        message.Format(kCom100TooManyBlocks, kCom100MaxBlocks);
        AfxMessageBox(message, MB_OK);
        return;
    }
    CCom100_Dlg4 ask;
    if (ask.DoModal() != IDOK)
        return;
    m_SpreadAbc.Refresh();
    SpreadToArray(0, 1);
    const CTriangleBlock* last = m_pBlockArray->GetBlock((int)m_pBlockArray->GetSize() - 1);
    auto* block = new CTriangleBlock(ask.GetName());
    if (last != nullptr)
        block->m_Head = (int)std::clamp<long long>((long long)last->m_Head + last->GetSize(), INT_MIN, INT_MAX);
    m_pBlockArray->Add(block);
    m_CurBlock = (int)m_pBlockArray->GetSize() - 1;
    m_pBlockArray->m_CurBlock = m_CurBlock;
    ResetBlockNameCombo(m_pBlockArray);
    m_InputMode = 0;
    UpdateData(FALSE);
    ToggleSpreadShow(0);
    m_SpreadAbc.ActivateFirstCell();
    LayoutCurrent();
    DrawPrev();
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnSelchangeVex5Blocknamecombo()
{
    SpreadToArray(0, 1);
    const int selected = m_BlockCombo.GetCurSel();
    if (m_pBlockArray->GetBlock(selected) == nullptr)
        return;
    m_CurBlock = selected;
    m_pBlockArray->m_CurBlock = selected;
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    GetActiveSpreadCtrl()->ActivateFirstCell();
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnVex5Fileread()
{
    CFileDialog dialog(TRUE, kCom100FileExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kCom100FileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_FilePath = dialog.GetPathName();
    m_FileName = dialog.GetFileName();
    if (!ReadStream(m_FilePath)) {
        ShowReadRefusal(m_FilePath);
        return;
    }
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5Files()
{
    SpreadToArray(0, 1);
    CFileDialog dialog(FALSE, kCom100FileExtension, m_FileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kCom100FileFilter, this);
    if (dialog.DoModal() == IDOK) {
        m_FileName = dialog.GetFileName();
        m_FilePath = dialog.GetPathName();
        WriteStream(m_FilePath);
    }
    LayoutCurrent();
    SetSpreadFocus();
    ImmOff();
}

void CCom100_Dlg::OnVex5btnNew()
{
    CCom100_Dlg2 site;
    if (site.DoModal() != IDOK)
        return;
    if (site.GetFileName().IsEmpty()) {
        InitData();
    } else if (ReadStream(site.GetFilePath())) {
        m_FilePath = site.GetFilePath();
        m_FileName = site.GetFileName();
    } else {
        // A refused file changes nothing, the site's name included.
        ShowReadRefusal(site.GetFilePath());
        SetSpreadFocus();
        ImmOff();
        return;
    }
    m_pBlockArray->m_SiteName = site.GetSiteName();
    m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
    UpdateData(FALSE);
    ToggleSpreadShow(m_InputMode);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
    ImmOff();
}

void CCom100_Dlg::OnVex5Setting()
{
    SpreadToArray(0, 1);
    for (int i = 0; i < (int)m_pBlockArray->GetSize(); ++i)
        m_pBlockArray->GetBlock(i)->m_Mark = i == m_CurBlock ? 1 : 0;
    m_pBlockArray->m_CurBlock = m_CurBlock;
    CCom100_Dlg3 settings;
    settings.LoadFrom(m_pBlockArray);
    if (settings.DoModal() == IDOK) {
        settings.StoreTo(m_pBlockArray);
        if (m_pBlockArray->GetSize() == 0) {
            m_pBlockArray->Add(new CTriangleBlock(kCom100NewBlockName));
            m_CurBlock = 0;
        } else {
            m_CurBlock = 0;
            for (int i = 0; i < (int)m_pBlockArray->GetSize(); ++i) {
                if (m_pBlockArray->GetBlock(i)->m_Mark == 1) {
                    m_CurBlock = i;
                    break;
                }
            }
        }
        m_pBlockArray->m_CurBlock = m_CurBlock;
        ResetBlockNameCombo(m_pBlockArray);
        m_InputMode = GetCurTrBlock()->m_InputMode == 1 ? 1 : 0;
        UpdateData(FALSE);
        ToggleSpreadShow(m_InputMode);
        UpdateSpreadAndPreview();
    }
    UpdateUIAddbutton();
    SetSpreadFocus();
    ImmOff();
}

void CCom100_Dlg::OnBnClickedVex5btnTriangleGet()
{
    m_bTriangleGetMode = 1;
    EndDialog(IDCANCEL);
}

void CCom100_Dlg::OnAddStroke()
{
    const CLTypeArray* types = ViewLineTypes();
    const int count = types != nullptr ? (int)types->GetSize() : 0;
    const int lineTypes[6] = {m_pBlockArray->m_LType1, m_pBlockArray->m_LType2, m_pBlockArray->m_LType3,
                              m_pBlockArray->m_LType4, m_pBlockArray->m_LType5, m_pBlockArray->m_LType6};
    for (int lineType : lineTypes) {
        if (lineType < -1 || lineType >= count) {
            AfxMessageBox(kCom100CheckLineTypes, MB_OK);
            return;
        }
    }
    if (!UpdateData(TRUE))
        return;
    // The drawing is built from the laid-out corners.
    LayoutCurrent();
    EndDialog(IDOK);
}

void CCom100_Dlg::OnVex5CkAdddata()
{
    UpdateData(TRUE);
    UpdateUIAddbutton();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5Lrbutton()
{
    if (m_InputMode != 0)
        return;
    const LONG active = std::max<LONG>(m_SpreadAbc.GetActiveRow(), 1);
    int direction = m_SpreadAbc.GetCellText(kColDirection, active) == "0" ? 1 : 0;
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = active + 1; row <= kCom100GridRows; ++row) {
            m_SpreadAbc.SetCellText(kColDirection, row, IntText(direction));
            direction = 1 - direction;
        }
    }
    SpreadToArray(0, 1);
    LayoutCurrent();
    DrawPrev();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5RotHolizon()
{
    LayoutCurrent();
    CTriangleBlock* block = GetCurTrBlock();
    const CTriangle* t = block != nullptr ? block->GetTriangle((int)m_SpreadAbc.GetActiveRow() - 1) : nullptr;
    if (t != nullptr) {
        block->m_Angle = -MyAtan(&t->m_Pt[1], &t->m_Pt[2]);
        DrawPrev();
    }
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5RotAlldaikei()
{
    const LONG active = std::max<LONG>(m_SpreadAbc.GetActiveRow(), 1);
    {
        QuietGrid quiet(m_SpreadAbc);
        for (LONG row = active; row <= kCom100GridRows; ++row)
            m_SpreadAbc.SetCellText(kColShape, row, "1");
    }
    SpreadToArray(0, 1);
    LayoutCurrent();
    DrawPrev();
    SetSpreadFocus();
}

void CCom100_Dlg::OnVex5Copykakko()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    const CBlockArray& s = *m_pBlockArray;
    auto design = [&](double side) {
        return std::atof(MarumeString(side, s.m_Keta1[2], s.m_Keta2[2], s.m_Marume[2], s.m_5Tan[2]));
    };
    for (int i = 0; i < (int)block->GetSize(); ++i) {
        CTriangle* t = block->GetTriangle(i);
        t->m_KakkoA = design(t->m_A);
        t->m_KakkoB = design(t->m_B);
        t->m_KakkoC = design(t->m_C);
    }
    ArrayToSpread();
}

void CCom100_Dlg::OnRadio1()
{
    m_InputMode = 0;
    ToggleSpreadShow(0);
    SetSpreadFocus();
    if (CTriangleBlock* block = GetCurTrBlock())
        block->m_InputMode = 0;
}

void CCom100_Dlg::OnRadio2()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    if (m_InputMode == 0 && block->GetSize() > 0 &&
        AfxMessageBox(kCom100AskRecompute, MB_OKCANCEL) != IDOK) {
        CheckRadioButton(IDC_COM100_MODE_ABC, IDC_COM100_MODE_XYZ, IDC_COM100_MODE_ABC);
        SetSpreadFocus();
        return;
    }
    m_InputMode = 1;
    block->m_InputMode = 1;
    ToggleSpreadShow(1);
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
    SetSpreadFocus();
}

void CCom100_Dlg::OnInsSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    const int index = (int)GetActiveSpreadCtrl()->GetActiveRow() - 1;
    if (m_InputMode == 1) {
        block->InsertPoint(index);
        ArrayToSpread2();
    } else {
        block->InsertTriangle(index);
        ArrayToSpread();
    }
    UpdateUIAddbutton();
}

void CCom100_Dlg::OnDelSpread()
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr)
        return;
    CSpreadSheet6* grid = GetActiveSpreadCtrl();
    LONG first = grid->GetSelBlockRow(), last = grid->GetSelBlockRow2();
    if (first < 1) {
        first = last = grid->GetActiveRow();
    }
    if (first < 1 || first > kCom100GridRows)
        return;
    last = std::clamp<LONG>(last, first, kCom100GridRows);
    CString question;
    if (m_InputMode == 1) {
        if (first == last)
            question.Format("点 %d を削除してもよろしいですか？", (int)first);
        else
            question.Format("点 %d～%d を削除してもよろしいですか？", (int)first, (int)last);
        if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
        for (LONG row = last; row >= first; --row)
            block->RemovePoint((int)row - 1);
        ArrayToSpread2();
        UpdateSpreadAndPreview();
        return;
    }
    if (first > (LONG)block->GetSize())
        return;
    last = std::min<LONG>(last, (LONG)block->GetSize());
    const long long head = block->m_Head;
    if (first == last)
        question.Format("No.%lld を削除してもよろしいですか？", first + head - 1);
    else
        question.Format("No.%lld～%lld を削除してもよろしいですか？", first + head - 1, last + head - 1);
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    for (LONG row = last; row >= first; --row)
        block->RemoveTriangle((int)row - 1);
    ArrayToSpread();
    UpdateSpreadAndPreview();
}

void CCom100_Dlg::OnVex5Clipbordcopy()
{
    GetActiveSpreadCtrl()->ClipboardCopy();
}

void CCom100_Dlg::OnVex5Clipbordpaste()
{
    m_Updating = 1;
    GetActiveSpreadCtrl()->ClipboardPaste();
    m_Updating = 0;
    UpdateSpreadAndPreview();
    UpdateUIAddbutton();
}

BOOL CCom100_Dlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (pExtra == nullptr && nCode == CBN_SELCHANGE && nID == IDC_COM100_BLOCK_COMBO) {
        OnSelchangeVex5Blocknamecombo();
        return TRUE;
    }
    if (pExtra == nullptr && nCode == 0 /* menu or BN_CLICKED */) {
        switch (nID) {
        case IDC_COM100_NEW_BLOCK: OnVex5btnNewblock(); return TRUE;
        case IDC_COM100_FILE_READ: OnVex5Fileread(); return TRUE;
        case IDC_COM100_FILE_SAVE: OnVex5Files(); return TRUE;
        case IDC_COM100_NEW_SITE: OnVex5btnNew(); return TRUE;
        case IDC_COM100_SETTING: OnVex5Setting(); return TRUE;
        case IDC_COM100_TRIANGLE_GET: OnBnClickedVex5btnTriangleGet(); return TRUE;
        case IDC_COM100_ADD_STROKE: OnAddStroke(); return TRUE;
        case IDC_COM100_ADD_DRAWING:
        case IDC_COM100_ADD_TABLE: OnVex5CkAdddata(); return TRUE;
        case IDC_COM100_LR: OnVex5Lrbutton(); return TRUE;
        case IDC_COM100_HORIZONTAL: OnVex5RotHolizon(); return TRUE;
        case IDC_COM100_TRAPEZOID: OnVex5RotAlldaikei(); return TRUE;
        case IDC_COM100_COPY_KAKKO: OnVex5Copykakko(); return TRUE;
        case IDC_COM100_MODE_ABC: OnRadio1(); return TRUE;
        case IDC_COM100_MODE_XYZ: OnRadio2(); return TRUE;
        case ID_COM100_INS_ROW: OnInsSpread(); return TRUE;
        case ID_COM100_DEL_ROW: OnDelSpread(); return TRUE;
        case ID_COM100_COPY: OnVex5Clipbordcopy(); return TRUE;
        case ID_COM100_PASTE: OnVex5Clipbordpaste(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- The preview --------------------------------------------------------------------------------------

void CCom100_Dlg::OnPaint()
{
    CDialog::OnPaint();
    DrawPrev();
}

void CCom100_Dlg::DrawPrev()
{
    if (m_Updating || m_hWnd == nullptr)
        return;
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    if (preview == nullptr)
        return;
    CRect client;
    preview->GetClientRect(&client);
    CClientDC dc(preview);
    DrawPrevInto(dc, client);
}

void CCom100_Dlg::DrawPrevInto(CDC& dc, const CRect& client)
{
    CTriangleBlock* block = GetCurTrBlock();
    if (block == nullptr) {
        CTriangleBlock empty;
        empty.DrawPreview(&dc, client, -1);
        return;
    }
    block->DrawPreview(&dc, client, m_StopIndex);
    if (m_StopIndex != -1) {
        CString message;
        message.Format(kCom100Stopped, (int)((long long)m_StopIndex + block->m_Head));
        const COLORREF oldColour = dc.SetTextColor(kStopTextColour);
        dc.TextOut(0, 0, message);
        dc.SetTextColor(oldColour);
    }
}

double CCom100_Dlg::PointerAngle(CPoint point)
{
    CRect client;
    DlgToStatic(&point, &client);
    const CPoint centre = client.CenterPoint();
    return std::atan2((double)(centre.y - point.y), (double)(point.x - centre.x));
}

void CCom100_Dlg::OnPreviewButtonDown(CPoint point)
{
    CTriangleBlock* block = GetCurTrBlock();
    CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW);
    CPoint inPreview = point;
    CRect client;
    DlgToStatic(&inPreview, &client);
    if (block == nullptr || preview == nullptr || !client.PtInRect(inPreview)) {
        m_Rotating = 0;
        return;
    }
    const int hit = block->HitTest(inPreview.x, inPreview.y, preview);
    if (hit >= 0) {
        m_SpreadAbc.SelectRow(hit + 1);
        block->SetSelTriangle(hit);
        DrawPrev();
        return;
    }
    m_Rotating = 1;
    m_StartBlockAngle = block->m_Angle;
    m_StartPointerAngle = PointerAngle(point);
    ::SetCursor(m_RotateCursor);
}

void CCom100_Dlg::OnPreviewMove(CPoint point)
{
    CTriangleBlock* block = GetCurTrBlock();
    if (!m_Rotating || block == nullptr)
        return;
    m_PointerAngle = PointerAngle(point);
    block->m_Angle = m_StartBlockAngle + m_PointerAngle - m_StartPointerAngle;
    if (CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW))
        block->DrawPreview(preview, -1);
}

void CCom100_Dlg::OnPreviewButtonUp()
{
    m_Rotating = 0;
    ::SetCursor(m_ArrowCursor);
}

BOOL CCom100_Dlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (message) {
    case WM_PRINTCLIENT:
        // The dialog's picture asks for the preview, which the dialog paints itself.
        if (CDC* dc = CDC::FromHandle((HDC)wParam); dc != nullptr && !m_Updating) {
            if (CWnd* preview = GetDlgItem(IDC_COM100_PREVIEW)) {
                CRect at, client;
                preview->GetWindowRect(&at);
                ScreenToClient(&at);
                preview->GetClientRect(&client);
                const CPoint origin = dc->OffsetViewportOrg(at.left, at.top);
                DrawPrevInto(*dc, client);
                dc->SetViewportOrg(origin);
            }
        }
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    case WM_LBUTTONDOWN: OnPreviewButtonDown(point); break;
    case WM_MOUSEMOVE: OnPreviewMove(point); break;
    case WM_LBUTTONUP: OnPreviewButtonUp(); break;
    case WM_SETCURSOR:
        if (m_Rotating) {
            ::SetCursor(m_RotateCursor);
            if (pResult != nullptr)
                *pResult = TRUE;
            return TRUE;
        }
        break;
    default: break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
