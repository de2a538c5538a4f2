// The host's resources: what the settings sheet and the toolbars require of their host, laid out here.
#include "host/HostResources.h"

#include "core/dimensions/SizeInput1.h"
#include "core/hostlink/HostProtocol.h"
#include "core/hostlink/LoadPartIds.h"
#include "core/ui/MyPropertySheet.h"
#include "host/HostCommandResources.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ToolBarCtrl.h"
#include "platform/dialogs/DialogTemplate.h"

namespace {

// Command ids of the toolbar buttons the libraries turn into controls.
constexpr UINT kPointComboButton = 32804;
constexpr UINT kScaleComboButton = 32863;
constexpr UINT kScaleTextButton = 32890;
constexpr UINT kLTypeComboButton = 32816;
constexpr UINT kLayerComboButton = 32818;
// The host's own items of the commands' selection menu.
constexpr UINT kSelectStepBackItem = 32856;
constexpr UINT kSelectEndItem = 32857;
constexpr UINT kSelectInvertItem = 32859;
// Plain buttons beside them.
constexpr UINT kNewButton = 0xE100;
constexpr UINT kOpenButton = 0xE101;
constexpr UINT kSaveButton = 0xE103;

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kColorCombo =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

DialogTemplate ColorPage()
{
    DialogTemplate page{kPageStyle, "表示色", 0, 0, 230, 150, {}};
    page.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "背景", 7, 9, 48, 8},
        {(UINT)IDC_BACK_COLOR_COMBO, WC_COMBOBOX, kColorCombo, "", 58, 7, 60, 100},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "グリッド", 7, 25, 48, 8},
        {(UINT)IDC_GRID_COLOR_COMBO, WC_COMBOBOX, kColorCombo, "", 58, 23, 60, 100},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "ラバーバンド", 7, 41, 48, 8},
        {(UINT)IDC_RUB_COLOR_COMBO, WC_COMBOBOX, kColorCombo, "", 58, 39, 60, 100},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "スナップ", 7, 57, 48, 8},
        {(UINT)IDC_SNAP_COLOR_COMBO, WC_COMBOBOX, kColorCombo, "", 58, 55, 60, 100},
        {(UINT)IDC_WHITE_DRAW_CHECK, WC_BUTTON, kCheck, "白で描画", 7, 77, 100, 10},
        {(UINT)IDC_SECOND_SWITCH_CHECK, WC_BUTTON, kCheck, "カーソル表示", 7, 91, 100, 10},
        {(UINT)IDC_COLOR_PREVIEW, WC_STATIC, WS_VISIBLE | SS_BLACKFRAME, "", 120, 7, 100, 100},
    };
    return page;
}

DialogTemplate GridPage()
{
    DialogTemplate page{kPageStyle, "グリッド", 0, 0, 230, 150, {}};
    page.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "主間隔", 7, 9, 50, 8},
        {(UINT)IDC_GRID_FIRST_EDIT, WC_EDIT, kEdit, "", 60, 7, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "副間隔", 7, 25, 50, 8},
        {(UINT)IDC_GRID_SECOND_EDIT, WC_EDIT, kEdit, "", 60, 23, 50, 12},
        {(UINT)IDC_GRID_FIRST_RADIO, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "点", 7, 45, 40, 10},
        {(UINT)IDC_GRID_FIRST_RADIO + 1, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "線", 50, 45, 40, 10},
        {(UINT)IDC_GRID_SECOND_RADIO, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "用紙", 7, 65, 40, 10},
        {(UINT)IDC_GRID_SECOND_RADIO + 1, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "実寸", 50, 65, 40, 10},
    };
    return page;
}

DialogTemplate SliderPage()
{
    DialogTemplate page{kPageStyle, "スライダ", 0, 0, 230, 150, {}};
    page.items = {
        {(UINT)IDC_SLIDER, TRACKBAR_CLASS, WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_ENABLESELRANGE, "", 7, 7, 160, 15},
        {(UINT)IDC_FIRST_LIMIT_EDIT, WC_EDIT, kEdit | WS_GROUP, "", 7, 30, 40, 12},
        {(UINT)IDC_FIRST_LIMIT_OFF, WC_BUTTON, kCheck, "制限なし", 55, 31, 60, 10},
        {(UINT)IDC_SECOND_LIMIT_EDIT, WC_EDIT, kEdit | WS_GROUP, "", 7, 48, 40, 12},
        {(UINT)IDC_SECOND_LIMIT_OFF, WC_BUTTON, kCheck, "制限なし", 55, 49, 60, 10},
        {(UINT)IDC_COUNT_ON, WC_BUTTON, kCheck | WS_GROUP, "個数を指定", 7, 68, 60, 10},
        {(UINT)IDC_COUNT_EDIT, WC_EDIT, kEdit, "", 70, 66, 40, 12},
        {(UINT)IDC_SLIDER_RESET, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "初期値", 7, 88, 50, 14},
    };
    return page;
}

// The value box of the drawing commands: the value field first, so that it has the focus when the box
// opens; the unit items in the order of the units' indexes.
DialogTemplate SizeInputBox()
{
    DialogTemplate box{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "値の入力", 0, 0, 170, 62, {}};
    box.items = {
        {(UINT)IDC_SIZE_CAPTION, WC_STATIC, WS_VISIBLE | SS_RIGHT, "値＝", 5, 8, 45, 8},
        {(UINT)IDC_SIZE_VALUE, WC_EDIT, kEdit, "", 52, 6, 60, 12},
        {(UINT)IDC_SIZE_TANNI, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 116, 6, 48, 60},
        {(UINT)IDC_SIZE_NOW_CAPTION, WC_STATIC, WS_VISIBLE | SS_RIGHT, "現在の値", 5, 25, 45, 8},
        {(UINT)IDC_SIZE_NOW, WC_STATIC, WS_VISIBLE | SS_LEFT | SS_SUNKEN, "", 52, 24, 60, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 62, 42, 48, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 116, 42, 48, 14},
    };
    box.items[2].items = {"実寸 mm", "実寸 m", "用紙 mm", "用紙 m"};
    return box;
}

// The parts library: four preview cells, two to a row, each with its name below, the scroll bar that
// moves the rows on their right, the zoom, the folder and the buttons.
DialogTemplate LoadPartDialog()
{
    constexpr DWORD kFrame = WS_VISIBLE | SS_BLACKFRAME;
    constexpr DWORD kName = WS_VISIBLE | SS_LEFT;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    DialogTemplate box{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "部品呼び出し", 0, 0, 236, 222, {}};
    box.items = {
        {(UINT)IDC_LOADPART_PREVIEW0, WC_STATIC, kFrame, "", 7, 7, 96, 72},
        {(UINT)IDC_LOADPART_PREVIEW1, WC_STATIC, kFrame, "", 107, 7, 96, 72},
        {(UINT)IDC_LOADPART_NAME0, WC_STATIC, kName, "", 7, 81, 96, 8},
        {(UINT)IDC_LOADPART_NAME0 + 1, WC_STATIC, kName, "", 107, 81, 96, 8},
        {(UINT)IDC_LOADPART_PREVIEW2, WC_STATIC, kFrame, "", 7, 93, 96, 72},
        {(UINT)IDC_LOADPART_PREVIEW3, WC_STATIC, kFrame, "", 107, 93, 96, 72},
        {(UINT)IDC_LOADPART_NAME0 + 2, WC_STATIC, kName, "", 7, 167, 96, 8},
        {(UINT)IDC_LOADPART_NAME0 + 3, WC_STATIC, kName, "", 107, 167, 96, 8},
        {(UINT)IDC_LOADPART_SCROLL, WC_SCROLLBAR, WS_VISIBLE | SBS_VERT, "", 207, 7, 10, 158},
        {(UINT)IDC_LOADPART_FOLDER, WC_STATIC, kName, "", 7, 179, 222, 8},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE | SS_LEFT, "倍率", 7, 203, 20, 8},
        {(UINT)IDC_LOADPART_ZOOM, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, "", 29, 201, 40, 80},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 73, 201, 34, 14},
        {IDCANCEL, WC_BUTTON, kPush, "キャンセル", 110, 201, 46, 14},
        {(UINT)IDC_LOADPART_DELETE, WC_BUTTON, kPush, "削除", 159, 201, 32, 14},
        {(UINT)IDC_LOADPART_BROWSE, WC_BUTTON, kPush, "参照...", 194, 201, 35, 14},
    };
    box.items[11].items = {"25%", "50%", "100%", "150%", "200%"};
    return box;
}

// The commands' context menu. The items of the selection popup that the libraries only gray stand for
// the host's selection commands.
MenuResource CommandMenu()
{
    MenuResourceItem drawing{0, "図面", MF_POPUP, {{ID_CAD_REFRESH, "再描画", MF_STRING, {}}}};
    MenuResourceItem input{0, "入力", MF_POPUP, {}};
    input.children = {{ID_CAD_FINISH, "確定", MF_STRING, {}},
                      {0, "", MF_SEPARATOR, {}},
                      {ID_CAD_BACK_POINT, "一点戻る", MF_STRING, {}}};
    MenuResourceItem select{0, "選択", MF_POPUP, {}};
    select.children = {{ID_CAD_REPEAT_COMMAND, "ﾘﾋﾟｰﾄ\tCtrl+R", MF_STRING, {}},
                       {ID_CAD_FINISH, "確定", MF_STRING, {}},
                       {0, "", MF_SEPARATOR, {}},
                       {ID_CAD_CLEAR_SELECTION, "選択解除", MF_STRING, {}},
                       {kSelectStepBackItem, "一段戻す", MF_STRING, {}},
                       {kSelectEndItem, "選択終了", MF_STRING, {}},
                       {kSelectInvertItem, "選択反転", MF_STRING, {}}};
    MenuResource menu;
    menu.items = {drawing, input, select};
    return menu;
}

void FillHostResources(CResourceModule& module)
{
    // The guide texts of every step first: the ones written below for particular steps replace them.
    AddHostCommandResources(module);
    module.AddMenu(IDR_HOST_COMMAND_MENU, CommandMenu());
    module.AddString(IDS_HOST_FRAME_PROGRESS, "枠を作成中");
    module.AddString(IDS_HOST_POLYGON_GUIDE_FIRST, "最初の点を指示してください");
    module.AddString(IDS_HOST_POLYGON_GUIDE_NEXT, "次の点を指示してください（右ボタンで確定）");
    module.AddString(IDS_CONFIG_SHEET_CAPTION, "設定");
    module.AddString(ID_HOST_PROGRESS_PANE, "");
    RegisterDialogTemplate(module, IDD_CONFIG_COLOR_PAGE, ColorPage());
    RegisterDialogTemplate(module, IDD_CONFIG_GRID_PAGE, GridPage());
    RegisterDialogTemplate(module, IDD_CONFIG_SLIDER_PAGE, SliderPage());
    RegisterDialogTemplate(module, IDD_SIZE_INPUT, SizeInputBox());
    RegisterDialogTemplate(module, IDD_CAD_LOADPART, LoadPartDialog());
}

void RegisterToolBars(HINSTANCE module)
{
    ToolBarResource pointBar;
    pointBar.ids = {kNewButton, kOpenButton, kSaveButton, ID_SEPARATOR, kPointComboButton};
    RegisterToolBarResource(module, IDR_HOST_POINT_BAR, pointBar);
    ToolBarResource scaleBar;
    scaleBar.ids = {kScaleComboButton, ID_SEPARATOR, kScaleTextButton};
    RegisterToolBarResource(module, IDR_HOST_SCALE_BAR, scaleBar);
    ToolBarResource lineTypeBar;
    lineTypeBar.ids = {kLTypeComboButton, ID_SEPARATOR, kLayerComboButton};
    RegisterToolBarResource(module, IDR_HOST_LTYPE_BAR, lineTypeBar);
}

} // namespace

void RegisterHostResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    HINSTANCE host = AfxGetInstanceHandle();
    if (CResourceModule* module = AfxGetResourceModule(host))
        FillHostResources(*module);
    RegisterToolBars(host);
}
