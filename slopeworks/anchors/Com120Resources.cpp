// The templates of the anchor dialog and of its 共通設定 and 配置設定 pages, the layout grid's popup menu
// (199), registered in darvex5's module.
#include "platform/controls/Controls.h"
#include "platform/controls/EditField.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/ExtensionLibrary.h"
#include "slopeworks/anchors/Com120_Dlg.h"
#include "slopeworks/anchors/Com120_Dlg_4.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"
#include "slopeworks/shared/Darvex5Resources.h"

namespace {

// Describes the anchor dialog, two of its pages and the layout grid's popup as data and registers
// them under their ids. Each builder returns a finished template by value. Plain controls are
// given by class, style and position, while edit fields and grids also carry a state text with
// their type, limits or cell setup. The registration object at the end passes the callback that
// runs the builders and adds their results to the module.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr const char* kFont = "MS UI Gothic";

// Edit fields share one style and a height of 12, so callers give only the width. The state text
// sets the kind of input and, for numbers, the range and decimals.
DialogItemTemplate Field(int id, const char* state, short x, short y, short cx)
{
    DialogItemTemplate item{(UINT)id, EDITFIELD_CLASSID, kField, "", x, y, cx, 12};
    item.state = state;
    return item;
}

// The anchor management dialog: the file buttons, the tab control with the hidden page frame, and the
// output controls of the spec list and type pages.
DialogTemplate AnchorDialog()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kCom120Caption, 0, 0, 598, 374, {}};
    dialog.fontName = kFont;
    dialog.fontSize = 9;
    // The check sheet and VELDOR buttons share the spot at 7, 352; the wider one ends at 187,
    // short of the group box at 196. The two row number fields take 0 to 20, whereas the row count
    // on the layout page starts at 1. IDOK is the default button, the one Enter presses when no
    // other code takes the key.
    dialog.items = {
        {(UINT)IDC_COM120_SAVE, WC_BUTTON, kButton, "保存", 7, 6, 50, 14},
        {(UINT)IDC_COM120_LOAD, WC_BUTTON, kButton, "読み込み", 61, 6, 50, 14},
        {(UINT)IDC_COM120_NEW, WC_BUTTON, kButton, "新規作成", 115, 6, 50, 14},
        {(UINT)IDC_COM120_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", 5, 24, 588, 319},
        {(UINT)IDC_COM120_PAGE_FRAME, WC_STATIC, SS_LEFT, "", 8, 42, 582, 300},
        {(UINT)IDC_COM120_CHECKSHEET, WC_BUTTON, kButton, "アンカーチェックシート出力", 7, 352, 108, 16},
        {(UINT)IDC_COM120_VELDOR, WC_BUTTON, kButton, "VELDORにデータを転送し数量計算書を作成", 7, 352, 180, 16},
        {(UINT)IDC_COM120_CAD_GROUP, WC_BUTTON, kGroup, "CAD出力設定", 196, 344, 196, 27},
        {(UINT)IDC_COM120_ZENDAN, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "全段出力", 202, 356, 46, 10},
        Field(IDC_COM120_ST_DAN, "kind=integer;min=0;max=20", 250, 355, 24),
        {(UINT)IDC_COM120_ST_DAN_LABEL, WC_STATIC, kLabel, "段目 ～", 277, 357, 28, 8},
        Field(IDC_COM120_ED_DAN, "kind=integer;min=0;max=20", 307, 355, 24),
        {(UINT)IDC_COM120_ED_DAN_LABEL, WC_STATIC, kLabel, "段目出力", 334, 357, 34, 8},
        {(UINT)IDC_COM120_OUTPUT_SETTEI, WC_BUTTON, kButton, "出力項目の設定", 398, 352, 62, 16},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "図面に追加", 466, 352, 60, 16},
        {IDCANCEL, WC_BUTTON, kButton, "閉じる", 532, 352, 60, 16},
    };
    return dialog;
}

// The common settings page: the anchor material and the free length's limits.
DialogTemplate CommonPage()
{
    DialogTemplate page{WS_CHILD, "", 0, 0, 529, 300, {}};
    page.fontName = kFont;
    page.fontSize = 9;
    // One line of the page: a label, an edit field and the unit behind it. The state text goes to
    // Field unchanged.
    struct Row {
        int id;
        const char* label;
        const char* unit;
        const char* state;
    };
    static const Row material[] = {
        {IDC_ANC5_KOUZAI, "鋼材種別", "", "kind=text"},
        {IDC_ANC5_KOUHOU, "工法名", "", "kind=text"},
        {IDC_ANC5_KIKAKU, "規格名", "", "kind=text"},
        {IDC_ANC5_YOBINA, "呼び名", "", "kind=text"},
        {IDC_ANC5_KAJYUU, "設計荷重", "(kN)", "kind=number;min=0;max=9999.9;decimals=1"},
        {IDC_ANC5_KAKUDO, "打設角", "(°)", "kind=integer;min=0;max=999"},
        {IDC_ANC5_SAKUKOUKEI, "削孔径", "(mm)", "kind=integer;min=0;max=9999"},
        {IDC_ANC5_YOTYOU, "緊張余長", "(m)", "kind=number;min=0;max=99.999;decimals=3"},
        {IDC_ANC5_ANCTAI, "アンカー体長", "(m)", "kind=number;min=0;max=999.9;decimals=1"},
    };
    static const Row limits[] = {
        {IDC_ANC5_FREE_MARUME, "丸め", "(m)", "kind=number;min=0;max=0.9;decimals=1"},
        {IDC_ANC5_FREE_MAX, "上限", "(m)", "kind=number;min=0;max=9999.9;decimals=1"},
        {IDC_ANC5_FREE_MIN, "下限", "(m)", "kind=number;min=0;max=9999.9;decimals=1"},
    };
    page.items.push_back({(UINT)IDC_STATIC, WC_BUTTON, kGroup, "アンカー材料", 10, 8, 300, 196});
    // Nine rows at a step of 19 put the last field at 176 to 188, inside the group box that ends
    // at 204. A further row would start at 195 and run past it.
    short y = 24;
    for (const Row& row : material) {
        // The label is 8 high and the field 12, so 2 centres it. The cast is needed because y + 2
        // is an int, which braces do not narrow to short.
        page.items.push_back({(UINT)IDC_STATIC, WC_STATIC, kLabel, row.label, 20, (short)(y + 2), 60, 8});
        // A row without a unit is a text row: its field is 140 wide and ends at 224, just left of
        // the button at 230. With a unit the field is 70 wide and ends at 154, four short of the
        // unit label.
        const bool text = row.unit[0] == '\0';
        page.items.push_back(Field(row.id, row.state, 84, y, text ? 140 : 70));
        if (!text)
            page.items.push_back({(UINT)IDC_STATIC, WC_STATIC, kLabel, row.unit, 158, (short)(y + 2), 30, 8});
        y += 19;
    }
    page.items.push_back({(UINT)IDC_ANC5_VELDOR, WC_BUTTON, kButton, "VELDORから代入", 230, 22, 72, 16});
    page.items.push_back({(UINT)IDC_STATIC, WC_BUTTON, kGroup, "自由長制限", 320, 8, 190, 82});
    // The second group starts again at the top: its fields stand at 24, 43 and 62, so the last one
    // ends at 74 and the box at 90.
    y = 24;
    for (const Row& row : limits) {
        page.items.push_back({(UINT)IDC_STATIC, WC_STATIC, kLabel, row.label, 330, (short)(y + 2), 40, 8});
        page.items.push_back(Field(row.id, row.state, 374, y, 70));
        page.items.push_back({(UINT)IDC_STATIC, WC_STATIC, kLabel, row.unit, 448, (short)(y + 2), 30, 8});
        y += 19;
    }
    return page;
}

// The layout page: the counts, the designation mode, the survey line row above the layout grid.
DialogTemplate LayoutPage()
{
    DialogTemplate page{WS_CHILD, "", 0, 0, 569, 300, {}};
    page.fontName = kFont;
    page.fontSize = 9;
    // Both grids are set up as named items because their state has to be filled in before the list
    // below copies them. They share the left edge, the width and the first column's width, which
    // keeps that column aligned between them.
    DialogItemTemplate sokusen{(UINT)IDC_ANC4_SOKUSEN, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 10, 50, 548, 26};
    sokusen.state = "cols=3;rows=1;headrows=1;headcols=1;cell.0.1.text=測線No;col.0.width=8";
    DialogItemTemplate layout{(UINT)IDC_ANC4_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 10, 80, 548, 196};
    layout.state = "cols=3;rows=3;headrows=1;headcols=1;cell.-1.-1.type=10;cell.-1.-1.lock=1;"
                   "cell.-1.-1.halign=2;col.0.width=8";
    // WS_GROUP on the first radio button opens the group in which the three exclude one another,
    // so they have to stay together and in this order. The help button is owner-drawn: its parent
    // has to paint it on WM_DRAWITEM.
    page.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kLabel, "段数：", 12, 14, 26, 8},
        Field(IDC_ANC4_DAN, "kind=integer;min=1;max=20", 40, 12, 30),
        {(UINT)IDC_STATIC, WC_STATIC, kLabel, "(本)", 73, 14, 18, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kLabel, "列数：", 100, 14, 26, 8},
        Field(IDC_ANC4_RETU, "kind=integer;min=1;max=50", 128, 12, 30),
        {(UINT)IDC_STATIC, WC_STATIC, kLabel, "(本)", 161, 14, 18, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "指定方法", 196, 4, 150, 28},
        {(UINT)IDC_ANC4_MODE_SETTI, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "設置", 204, 16, 40, 10},
        {(UINT)IDC_ANC4_MODE_INPUT, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "入力", 250, 16, 40, 10},
        {(UINT)IDC_ANC4_MODE_EDIT, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "編集", 296, 16, 40, 10},
        {(UINT)IDC_ANC4_HELP, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, "操作方法", 498, 10, 60, 16},
        {(UINT)IDC_ANC4_COUNT, WC_STATIC, kLabel, "アンカー設置本数： 0 (本)", 12, 36, 160, 8},
        sokusen,
        layout,
    };
    return page;
}

MenuResource LayoutPopupMenu()
{
    MenuResourceItem popup{0, "Popup_Menu", MF_POPUP, {}};
    // The children go in before the popup is copied into the menu; entries added to popup
    // afterwards would not reach it.
    popup.children = {{ID_ANC4_DELETE_LEFT, "ここから左側のアンカーを削除", MF_STRING, {}},
                      {ID_ANC4_DELETE_RIGHT, "ここから右側のアンカーを削除", MF_STRING, {}}};
    MenuResource menu;
    menu.items = {popup};
    return menu;
}

void AddAnchorDialogResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM120, AnchorDialog());
    RegisterDialogTemplate(module, IDD_COM120_DLG_5, CommonPage());
    RegisterDialogTemplate(module, IDD_COM120_DLG_4, LayoutPage());
    module.AddMenu(IDR_ANC4_POPUP, LayoutPopupMenu());
}

// Adds to the same module as anchorPageResources. The order in which static objects of different
// source files are built is not fixed, so neither callback may count on the other's resources.
CResourceRegistration anchorDialogResources(kDarvex5ResourceModule, &AddAnchorDialogResources);

} // namespace
