// The "タイプ別集計表" page of the anchor management dialog: the type list with its totals, naming,
// ordering and merging of the types.
#include "slopeworks/anchors/Com120_Dlg_3.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_3, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, 17, OnLeaveCellGrid, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PBOOL)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, -602, OnKeyDownGrid, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom120_Dlg_3, IDC_COM120_3_GRID, 22, OnRightClickGrid, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom120_Dlg_3::CCom120_Dlg_3(CWnd* pParent) : CDialog(IDD_COM120_3, pParent) {}

void CCom120_Dlg_3::SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei)
{
    m_pAnc = pAnc;
    m_pType = pType;
    m_pSettei = pSettei;
}

void CCom120_Dlg_3::UpdatePage(int) {}

void CCom120_Dlg_3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM120_3_GRID, m_grid);
    DDX_Control(pDX, IDC_COM120_3_TOTAL, m_total);
}

BOOL CCom120_Dlg_3::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

BOOL CCom120_Dlg_3::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom120_Dlg_3::OnLeaveCellGrid(LONG, LONG, LONG, LONG, BOOL*) {}
void CCom120_Dlg_3::OnKeyDownGrid(short*, short) {}
void CCom120_Dlg_3::OnRightClickGrid(short, LONG, LONG, LONG, LONG) {}

DialogTemplate Com120Dlg3Template()
{
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    DialogTemplate page{WS_CHILD | DS_CONTROL, "タイプ別集計表", 0, 0, 529, 300, {}};
    page.fontName = "MS UI Gothic";
    page.items = {
        {(UINT)IDC_COM120_3_NAMES, WC_BUTTON, button, "呼び名一括入力", 7, 13, 70, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "アンカー長の並び", 84, 3, 148, 30},
        {(UINT)IDC_COM120_3_ASCEND, WC_BUTTON, button, "昇順", 90, 13, 32, 14},
        {(UINT)IDC_COM120_3_DESCEND, WC_BUTTON, button, "降順", 125, 13, 32, 14},
        {(UINT)IDC_COM120_3_UP, WC_BUTTON, button, "↑", 164, 13, 30, 14},
        {(UINT)IDC_COM120_3_DOWN, WC_BUTTON, button, "↓", 197, 13, 30, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "編集", 238, 3, 164, 30},
        {(UINT)IDC_COM120_3_TOGO, WC_BUTTON, button, "統合", 244, 13, 46, 14},
        {(UINT)IDC_COM120_3_TOGO_ALL, WC_BUTTON, button, "一括統合", 294, 13, 50, 14},
        {(UINT)IDC_COM120_3_UNDO, WC_BUTTON, button, "統合解除", 348, 13, 50, 14},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "（）内はアンカー1本当たりの数量", 408, 22, 116, 8},
        {(UINT)IDC_COM120_3_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 38, 515, 214},
        {(UINT)IDC_COM120_3_TOTAL, SPREADSHEET_CLASSID, WS_VISIBLE, "", 7, 254, 515, 26},
        {(UINT)IDC_COM120_3_NOTE, WC_STATIC, WS_VISIBLE, "※ 右クリックでコピー・貼り付け", 7, 286, 200, 8},
    };
    const char* columns = "col.1.width=12;col.2.width=5;col.2.halign=1;col.3.width=12;col.3.halign=1;"
                          "col.4.width=11;col.4.halign=1;col.5.width=10;col.5.halign=1;col.6.width=10;"
                          "col.6.halign=1;col.7.width=9;col.7.halign=1;col.8.width=9;col.8.halign=1;"
                          "col.9.width=9;col.9.halign=1;col.10.width=9;col.10.halign=1;col.11.width=9;"
                          "col.11.halign=1";
    page.items[11].state = CString("cols=11;rows=0;headrows=2;row.-1000.height=14;row.-999.height=26;") + columns;
    page.items[12].state = CString("cols=11;rows=1;") + columns;
    return page;
}
