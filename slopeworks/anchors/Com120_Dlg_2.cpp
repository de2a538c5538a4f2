// The "規格一覧表" page of the anchor management dialog: the list of the grid points, their kinds and
// lengths, and the buttons of the page.
#include "slopeworks/anchors/Com120_Dlg_2.h"

#include "slopeworks/anchors/AncArray.h"
#include "slopeworks/anchors/AncSettei.h"
#include "slopeworks/anchors/AncTypeArray.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Dispatch.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"

ZV_BEGIN_EVENTSINK_MAP(CCom120_Dlg_2, CDialog)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, 4, OnChangeGrid, VTS_I4 VTS_I4)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, -602, OnKeyDownGrid, VTS_PI2 VTS_I2)
    ZV_ON_EVENT(CCom120_Dlg_2, IDC_COM120_2_GRID, 22, OnRightClickGrid, VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
ZV_END_EVENTSINK_MAP()

CCom120_Dlg_2::CCom120_Dlg_2(CWnd* pParent) : CDialog(IDD_COM120_2, pParent) {}

void CCom120_Dlg_2::SetArray(CAncArray* pAnc, CAncTypeArray* pType, CAncSettei* pSettei)
{
    m_pAnc = pAnc;
    m_pType = pType;
    m_pSettei = pSettei;
}

void CCom120_Dlg_2::UpdatePage(int) {}

void CCom120_Dlg_2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COM120_2_GRID, m_grid);
    DDX_Radio(pDX, IDC_COM120_2_SORT_DAN, m_nSort);
}

BOOL CCom120_Dlg_2::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

BOOL CCom120_Dlg_2::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CCom120_Dlg_2::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CCom120_Dlg_2::OnChangeGrid(LONG, LONG) {}
void CCom120_Dlg_2::OnKeyDownGrid(short*, short) {}
void CCom120_Dlg_2::OnRightClickGrid(short, LONG, LONG, LONG, LONG) {}

DialogTemplate Com120Dlg2Template()
{
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    DialogTemplate page{WS_CHILD | DS_CONTROL, "規格一覧表", 0, 0, 581, 300, {}};
    page.fontName = "MS UI Gothic";
    page.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "並び順", 7, 3, 86, 30},
        {(UINT)IDC_COM120_2_SORT_DAN, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "段順",
         14, 16, 34, 10},
        {(UINT)IDC_COM120_2_SORT_RETU, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "列順", 52, 16, 34, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "一括入力", 100, 3, 150, 30},
        {(UINT)IDC_COM120_2_KOUNO, WC_BUTTON, button | WS_GROUP, "孔番号入力", 106, 13, 66, 14},
        {(UINT)IDC_COM120_2_HAN, WC_BUTTON, button, "反力体等の厚さ", 176, 13, 68, 14},
        {(UINT)IDC_COM120_2_BIKOU, WC_BUTTON, button, "測線No→備考", 258, 13, 66, 14},
        {(UINT)IDC_STATIC, WC_BUTTON, WS_VISIBLE | BS_GROUPBOX, "補間", 332, 3, 150, 30},
        {(UINT)IDC_COM120_2_HOKAN, WC_BUTTON, button, "補間計算", 338, 13, 66, 14},
        {(UINT)IDC_COM120_2_DETAIL, WC_BUTTON, button, "補間詳細情報", 408, 13, 68, 14},
        {(UINT)IDC_COM120_2_HELP, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "操作方法", 514, 13, 60, 14},
        {(UINT)IDC_COM120_2_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 38, 567, 244},
        {(UINT)IDC_COM120_2_NOTE, WC_STATIC, WS_VISIBLE, "※ 右クリックでコピー・貼り付け", 7, 286, 200, 8},
    };
    CString state = "cols=18;rows=0;headrows=2;col.1.width=4;col.2.width=4;col.3.width=7;"
                    "col.4.type=8;col.4.items=入力|補間|編集|－;col.4.width=8;col.5.width=7;"
                    "col.18.width=12;row.-1000.height=14;row.-999.height=26";
    const LONG numbers[] = {kListHan, kListSoil, kListSoil + 1, kListSoil + 2, kListSoil + 3, kListSoil + 4};
    for (LONG col : numbers) {
        CString number;
        number.Format(";col.%ld.type=13;col.%ld.decimals=1;col.%ld.min=0;col.%ld.max=9999.9;col.%ld.halign=1",
                      col, col, col, col, col);
        state += number;
    }
    for (LONG col = kListTendon; col <= kListSakkou; ++col) {
        CString width;
        width.Format(";col.%ld.width=6;col.%ld.halign=1", col, col);
        state += width;
    }
    page.items[11].state = state;
    return page;
}
