// The output-column dialog of the spec table.
#include "slopeworks/anchors/Com120_SetteiDlg.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"


// Chooses the columns of the spec table by giving the shared base class three things: the box ids,
// the matching flags and the reset. The base pairs ids and flags purely by position, so this list,
// the order in Flags and the arrays in the settings have to change together. The three rows here
// stand for ancCad1, ancCad2 and ancCad3.
const std::vector<int> kSetteiIds = {1298, 1299, 1300, 1301, 1330, 1302, 1317,
                                     1303, 1304, 1305, 1306, 1307, 1308, 1309,
                                     IDC_SETTEI_SOIL_ONLY, 1311, 1312, 1313, 1314, 1315};

CCom120_SetteiDlg::CCom120_SetteiDlg(CWnd* pParent)
    : CCom120_SetteiBase(IDD_COM120_SETTEI, pParent, kSetteiIds, IDC_SETTEI_SOIL_ONLY, IDC_SETTEI_RESET)
{
}

std::vector<int*> CCom120_SetteiDlg::Flags(CAncSettei& settei) const
{
    // The pointers lead into the settings passed in, so they are valid only while that object
    // lives, and writing through them changes it directly. Position decides the pairing, not the
    // id's number: 1330 is fifth in kSetteiIds and so belongs to the fifth flag, ahead of 1302.
    std::vector<int*> flags;
    for (int& flag : settei.ancCad1)
        flags.push_back(&flag);
    for (int& flag : settei.ancCad2)
        flags.push_back(&flag);
    for (int& flag : settei.ancCad3)
        flags.push_back(&flag);
    return flags;
}

void CCom120_SetteiDlg::ResetFlags(CAncSettei& settei) const
{
    // Called by the base on its working copy; the base then reloads the ticks from it.
    settei.InitAncCadOut();
}

DialogTemplate Com120SetteiTemplate()
{
    // Auto check boxes toggle themselves, so the code reads their state through the data exchange
    // and needs no click handler for ordinary boxes.
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD group = WS_VISIBLE | BS_GROUPBOX;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "出力項目の設定", 0, 0, 318, 170, {}};
    dialog.fontName = "MS UI Gothic";
    // The numeric ids must agree with kSetteiIds, since the exchange looks each box up by id. The
    // order of the items also sets the tab order, which here follows the three groups from top to
    // bottom.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, group, "規格一覧表", 7, 4, 304, 136},
        {(UINT)IDC_STATIC, WC_BUTTON, group, "アンカー材料", 14, 16, 92, 118},
        {1298, WC_BUTTON, check, "工法名", 20, 30, 80, 10},
        {1299, WC_BUTTON, check, "規格名", 20, 44, 80, 10},
        {1300, WC_BUTTON, check, "呼び名", 20, 58, 80, 10},
        {1301, WC_BUTTON, check, "設計荷重", 20, 72, 80, 10},
        {1330, WC_BUTTON, check, "打設角", 20, 86, 80, 10},
        {1302, WC_BUTTON, check, "削孔径", 20, 100, 80, 10},
        {1317, WC_BUTTON, check, "備考", 20, 114, 80, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, group, "アンカー諸元", 112, 16, 92, 118},
        {1303, WC_BUTTON, check, "全長(テンドン長)", 118, 30, 82, 10},
        {1304, WC_BUTTON, check, "緊張余長", 118, 44, 82, 10},
        {1305, WC_BUTTON, check, "アンカー長", 118, 58, 82, 10},
        {1306, WC_BUTTON, check, "自由長", 118, 72, 82, 10},
        {1307, WC_BUTTON, check, "アンカー体長", 118, 86, 82, 10},
        {1308, WC_BUTTON, check, "反力体等の厚さ", 118, 100, 82, 10},
        {1309, WC_BUTTON, check, "削孔長", 118, 114, 82, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, group, "削孔土質", 210, 16, 96, 118},
        {(UINT)IDC_SETTEI_SOIL_ONLY, WC_BUTTON, check | BS_MULTILINE, "存在する土質のみ出力する", 216, 28, 86, 18},
        {1311, WC_BUTTON, check, "粘性土・砂質土", 222, 50, 80, 10},
        {1312, WC_BUTTON, check, "レキ質土", 222, 64, 80, 10},
        {1313, WC_BUTTON, check, "玉石混り土", 222, 78, 80, 10},
        {1314, WC_BUTTON, check, "軟岩", 222, 92, 80, 10},
        {1315, WC_BUTTON, check, "硬岩", 222, 106, 80, 10},
        {(UINT)IDC_SETTEI_RESET, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "初期状態にする", 7, 148, 70, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 204, 148, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 261, 148, 50, 14},
    };
    return dialog;
}
