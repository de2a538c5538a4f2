// The host's command resources laid out here: dialog template 182 and the guide strings.
#include "host/HostCommandResources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/Resources.h"

namespace {

constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The parallel lines: distance with its unit, the side, the count with its spin.
DialogTemplate ParallelDialog()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "平行線", 0, 0, 200, 110, {}};
    const DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "間隔", 7, 9, 30, 8},
        {1095, WC_EDIT, kEdit, "", 40, 7, 60, 12},
        {1088, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 106, 7, 50, 60},
        {1097, WC_BUTTON, radio | WS_TABSTOP | WS_GROUP, "片側", 7, 27, 40, 10},
        {1098, WC_BUTTON, radio, "両側", 50, 27, 40, 10},
        {1008, WC_BUTTON, radio, "中心", 93, 27, 40, 10},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE | WS_GROUP, "本数", 7, 47, 30, 8},
        {1096, WC_EDIT, kEdit, "", 40, 45, 40, 12},
        {1011, UPDOWN_CLASS, WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, "", 80, 45, 10, 12},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 90, 88, 48, 14},
        {IDCANCEL, WC_BUTTON, kButton, "キャンセル", 144, 88, 48, 14},
    };
    dialog.items[2].items = {"実寸 mm", "実寸 m", "用紙 mm", "用紙 m"};
    return dialog;
}

} // namespace

void AddHostCommandResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_HOST_PARALLEL, ParallelDialog());
    for (UINT id = kFirstGuideString; id <= kLastGuideString; ++id)
        module.AddString(id, "点を指示してください");
    // The line, polyline and rectangle commands.
    module.AddString(33000, "始点を指示してください");
    module.AddString(33001, "終点を指示してください");
    module.AddString(33002, "始点を指示してください");
    module.AddString(33003, "次の点を指示してください（右ボタンのメニューで終了）");
    module.AddString(33004, "対角の2点を指示してください");
    for (UINT id = kFirstFrameGuideString; id <= kLastFrameGuideString; ++id)
        module.AddString(id, "");
    // The curves and the ellipses.
    module.AddString(33011, "曲線の始点を指示してください");
    module.AddString(33089, "曲線の次の点を指示してください（右ボタンで終了）");
    module.AddString(33028, "楕円の軸の一端を指示してください");
    module.AddString(33029, "楕円の軸の他端を指示してください");
    module.AddString(33030, "楕円のもう一方の半径を指示してください");
    module.AddString(33031, "楕円の軸の一端を指示してください");
    module.AddString(33032, "楕円の軸の他端を指示してください");
    module.AddString(33033, "楕円のもう一方の半径を指示してください");
    module.AddString(33034, "楕円弧の始点の方向を指示してください");
    module.AddString(33035, "楕円弧の終点の方向を指示してください");
    module.AddString(33036, "1/4 楕円弧の始点を指示してください");
    module.AddString(33037, "1/4 楕円弧の終点を指示してください");
    // Circles and arcs.
    module.AddString(33017, "円の中心を指示してください");
    module.AddString(33018, "円周上の点を指示するか半径を入力してください");
    module.AddString(33019, "円弧の始点、終点、通過点を指示してください");
    module.AddString(33020, "直径の両端を指示してください");
    module.AddString(33021, "円弧の中心を指示してください");
    module.AddString(33022, "半径を指示または入力してください");
    module.AddString(33023, "開始角度を指示または入力してください");
    module.AddString(33024, "終了角度を指示または入力してください");
}
