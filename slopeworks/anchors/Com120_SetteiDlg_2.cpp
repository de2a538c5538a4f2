// The output-column dialog of the type table.
#include "slopeworks/anchors/Com120_SetteiDlg_2.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"


// Chooses the columns of the type table, using the same base class with a shorter list. The first
// four ids pair with TypeCad1 and the rest with TypeCad2, by position. The soil-only box is at
// index 4, so the base greys indexes 5 to 9, and the five soil boxes must stay directly after it.
const std::vector<int> kSettei2Ids = {1324, 1325, 1326, 1327, IDC_SETTEI2_SOIL_ONLY, 1332, 1333, 1334, 1322, 1323};

CCom120_SetteiDlg_2::CCom120_SetteiDlg_2(CWnd* pParent)
    : CCom120_SetteiBase(IDD_COM120_SETTEI_2, pParent, kSettei2Ids, IDC_SETTEI2_SOIL_ONLY, IDC_SETTEI2_RESET)
{
}

std::vector<int*> CCom120_SetteiDlg_2::Flags(CAncSettei& settei) const
{
    // TypeCad1 has to come first to match kSettei2Ids. Swapping the loops would still compile but
    // would tie the length boxes to soil flags.
    std::vector<int*> flags;
    for (int& flag : settei.TypeCad1)
        flags.push_back(&flag);
    for (int& flag : settei.TypeCad2)
        flags.push_back(&flag);
    return flags;
}

void CCom120_SetteiDlg_2::ResetFlags(CAncSettei& settei) const
{
    // Restores the type table's flags in the base's working copy; the real settings follow on OK.
    settei.InitAncTypeCadOut();
}

DialogTemplate Com120Settei2Template()
{
    const DWORD check = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD group = WS_VISIBLE | BS_GROUPBOX;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "出力項目の設定", 0, 0, 222, 150, {}};
    dialog.fontName = "MS UI Gothic";
    // The last two soil boxes have lower ids than the three above them, so their place on screen
    // follows kSettei2Ids and not the numbers.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, group, "タイプ別集計表", 7, 4, 208, 116},
        {(UINT)IDC_STATIC, WC_BUTTON, group, "アンカー諸元", 14, 16, 92, 98},
        {1324, WC_BUTTON, check, "全長(テンドン長)", 20, 30, 82, 10},
        {1325, WC_BUTTON, check, "アンカー長", 20, 44, 82, 10},
        {1326, WC_BUTTON, check, "反力体等の厚さ", 20, 58, 82, 10},
        {1327, WC_BUTTON, check, "削孔長", 20, 72, 82, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, group, "削孔土質", 112, 16, 96, 98},
        {(UINT)IDC_SETTEI2_SOIL_ONLY, WC_BUTTON, check | BS_MULTILINE, "存在する土質のみ出力する", 118, 28, 86, 18},
        {1332, WC_BUTTON, check, "粘性土・砂質土", 124, 50, 80, 10},
        {1333, WC_BUTTON, check, "レキ質土", 124, 62, 80, 10},
        {1334, WC_BUTTON, check, "玉石混り土", 124, 74, 80, 10},
        {1322, WC_BUTTON, check, "軟岩", 124, 86, 80, 10},
        {1323, WC_BUTTON, check, "硬岩", 124, 98, 80, 10},
        {(UINT)IDC_SETTEI2_RESET, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "初期状態にする", 7, 128, 70, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 108, 128, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 165, 128, 50, 14},
    };
    return dialog;
}
