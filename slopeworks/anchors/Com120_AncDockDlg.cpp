// The type merge dialog, and the cells of a type that it shares with the type summary page.
#include "slopeworks/anchors/Com120_AncDockDlg.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncDlgParts.h"
#include "slopeworks/anchors/AncTypeArray.h"
#include "slopeworks/shared/GridHelpers.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/MessageBox.h"

namespace {

// "sum (per anchor)" with the decimals; with emptyWhenUnset an unset part is left empty.
CString TwoValues(double sum, double one, int decimals, bool emptyWhenUnset)
{
    CString first, second;
    // The blank after the sum separates the parts: 12.5 and 2.5 with one decimal give "12.5
    // (2.5)". Each part is tested on its own, so one can appear without the other.
    if (!emptyWhenUnset || AncIsSet(sum))
        first.Format("%.*f ", decimals, sum);
    if (!emptyWhenUnset || AncIsSet(one))
        second.Format("(%.*f)", decimals, one);
    return first + second;
}

} // namespace

// Only the tendon length in column 3 uses the given decimals; the rest have one. Unset soils stay
// blank, while columns 3 to 6 print whatever value they hold.
void AncShowTypeRow(CSpreadSheet6* grid, LONG row, const CAncType& type, int decimals)
{
    SetText(grid, 1, row, type.m_strTypeName);
    SetText(grid, 2, row, type.m_nNum);
    SetText(grid, 3, row, TwoValues(type.m_dSumTendon, type.m_dTendon, decimals, false));
    SetText(grid, 4, row, TwoValues(type.m_dSumAncLen, type.m_dAncLen, 1, false));
    SetText(grid, 5, row, TwoValues(type.m_dSumHan, type.m_dHan, 1, false));
    SetText(grid, 6, row, TwoValues(type.m_dSumSakkou, type.m_dSakkou, 1, false));
    for (int k = 0; k < SOIL_COUNT; ++k)
        SetText(grid, 7 + k, row, TwoValues(type.m_dSumSoil[k], type.m_dSoil[k], 1, true));
}

// The grid needs two heading rows: the soil title stands in the first at column 7, the class names
// below it in columns 7 to 11.
void AncTypeHeadings(CSpreadSheet6* grid)
{
    const char* const first[6] = {"アンカータイプ\n(呼び名)", "本数\n(本)", "全長\n(テンドン長)\n(m)", "アンカー長\n(m)",
                                  "反力体等の\n厚さ\n(m)", "削孔長\n(m)"};
    for (LONG col = 1; col <= 6; ++col)
        SetText(grid, col, kSpreadHeader1, CString(first[col - 1]));
    SetText(grid, 7, kSpreadHeader1, CString("削孔土質 (m)"));
    const char* const soils[5] = {"砂質土・\n粘性土", "レキ質土", "玉石混り土", "軟岩", "硬岩"};
    for (int k = 0; k < 5; ++k)
        SetText(grid, 7 + k, kSpreadHeader2, CString(soils[k]));
}

CCom120_AncDockDlg::CCom120_AncDockDlg(CWnd* pParent) : CDialog(IDD_COM120_ANCDOCK, pParent) {}

CCom120_AncDockDlg::~CCom120_AncDockDlg() = default;

// Both ends count from 1 and belong to the run. They have to be set before the dialog opens, as
// OnInitDialog merges at once.
void CCom120_AncDockDlg::SetRange(int first, int last)
{
    m_nFirst = first;
    m_nLast = last;
}

// Only the pointers are kept, so both arrays must outlive the dialog. OnOK changes the type array;
// the anchor array just supplies the number of decimals.
void CCom120_AncDockDlg::SetData(CAncArray* pAnc, CAncTypeArray* pType)
{
    m_pAnc = pAnc;
    m_pType = pType;
}

void CCom120_AncDockDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANCDOCK_SEL, m_gridSel);
    DDX_Control(pDX, IDC_ANCDOCK_TOGO, m_gridTogo);
}

BOOL CCom120_AncDockDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the grids used
    // below.
    CDialog::OnInitDialog();
    AncTypeHeadings(&m_gridSel);
    MakeTogo();
    ShowGrid();
    return TRUE;
}

void CCom120_AncDockDlg::MakeTogo()
{
    m_pTogo.reset();
    // A run outside the list has nothing to merge.
    if (!m_pType || m_nFirst < 1 || m_nLast <= m_nFirst || m_nLast > m_pType->GetSize())
        return;
    // The run needs at least two types. Rows 3 to 5 become the indexes 2 to 4; the result is a
    // separate object, so the list stays as it is until OnOK.
    m_pTogo.reset(m_pType->MergeRun(m_nFirst - 1, m_nLast - 1));
}

void CCom120_AncDockDlg::ShowGrid()
{
    if (!m_pType || !m_pTogo)
        return;
    const int decimals = m_pAnc ? m_pAnc->GetYotyouKeta() : 1;
    const LONG rows = m_nLast - m_nFirst + 1;
    m_gridSel.SetMaxRows(rows);
    // Grid rows and m_nFirst both count from 1, hence the 2: with m_nFirst 3, row 1 shows index 2.
    for (LONG row = 1; row <= rows; ++row)
        AncShowTypeRow(&m_gridSel, row, *m_pType->GetType(m_nFirst - 2 + (int)row), decimals);
    m_gridTogo.SetMaxRows(1);
    AncShowTypeRow(&m_gridTogo, 1, *m_pTogo, decimals);
    SetBackColorBlock(&m_gridSel, 1, 1, kTypeCols, rows, kAncLightYellow);
    SetBackColorBlock(&m_gridTogo, 1, 1, kTypeCols, 1, kAncLightYellow);
}

void CCom120_AncDockDlg::OnOK()
{
    // Without a merged type there is nothing to apply, so OK ends like cancel.
    if (!m_pTogo) {
        EndDialog(IDCANCEL);
        return;
    }
    // Every pair in the run is compared. For soils it matters only whether a class is set, not its
    // length; the thickness has to be exactly equal.
    bool soilDiffers = false, hanDiffers = false;
    for (int i = m_nFirst - 1; i < m_nLast; ++i) {
        for (int j = i + 1; j < m_nLast; ++j) {
            const CAncType& a = *m_pType->GetType(i);
            const CAncType& b = *m_pType->GetType(j);
            for (int k = 0; k < SOIL_COUNT; ++k)
                if (AncIsSet(a.m_dSoil[k]) != AncIsSet(b.m_dSoil[k]))
                    soilDiffers = true;
            if (a.m_dHan != b.m_dHan)
                hanDiffers = true;
        }
    }
    // Both questions come before the first change, so a refusal leaves the list untouched and the
    // dialog open.
    if (soilDiffers && AfxMessageBox("異なった削孔土質が選択されていますが、統合を実行してもよろしいですか?", MB_OKCANCEL) != IDOK)
        return;
    if (hanDiffers &&
        AfxMessageBox("異なった反力体等の厚さ(アンカー1本当たり)が選択されていますが、\n統合を実行してもよろしいですか?",
                      MB_OKCANCEL) != IDOK)
        return;
    // The merged type takes the first place and the list becomes its owner through release(). For
    // rows 3 to 5, index 2 is replaced, the types at 3 and 4 are deleted while their pointers can
    // still be read, and RemoveAt(3, 2) then closes the gap.
    delete m_pType->GetType(m_nFirst - 1);
    m_pType->SetAt(m_nFirst - 1, m_pTogo.release());
    for (int i = m_nFirst; i < m_nLast; ++i)
        delete m_pType->GetType(i);
    m_pType->RemoveAt(m_nFirst, m_nLast - m_nFirst);
    EndDialog(IDOK);
}

DialogTemplate Com120AncDockTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "アンカータイプの統合", 0, 0, 564, 230, {}};
    dialog.fontName = "MS UI Gothic";
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "【選択データ】", 7, 6, 100, 8},
        {(UINT)IDC_ANCDOCK_SEL, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 16, 550, 120},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "【統合後】", 7, 142, 100, 8},
        {(UINT)IDC_ANCDOCK_TOGO, SPREADSHEET_CLASSID, WS_VISIBLE, "", 7, 152, 550, 26},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE,
         "※反力体等厚さ(m)および各削孔土質(m)は、本数を重みとした加重平均となります", 7, 184, 400, 8},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "統合", 450, 208, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 507, 208, 50, 14},
    };
    // Shared by both grids so that their columns line up; all eleven are locked.
    const CString columns = CString(kAncTypeColWidths) +
                            "col.1.lock=1;col.2.lock=1;col.3.lock=1;col.4.lock=1;col.5.lock=1;col.6.lock=1;"
                            "col.7.lock=1;col.8.lock=1;col.9.lock=1;col.10.lock=1;col.11.lock=1";
    // The indexes 1 and 3 are positions in the item list above, so a control inserted before a
    // grid shifts them. The upper grid starts with no rows because ShowGrid sets their number.
    dialog.items[1].state = CString("cols=11;rows=0;headrows=2;") + kAncHeadingRowHeights + columns;
    dialog.items[3].state = CString("cols=11;rows=1;") + columns;
    return dialog;
}
