// Template 195 of the net quantity summary dialog, registered with darvex5's resources when the library
// is loaded: the two count buttons, the three groups of settings, the grid and the bottom row of buttons.
#include "slopeworks/nets/Com132Dlg.h"

#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;

DialogTemplate SummaryTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "防護網数量集計", 0, 0, 445, 249, {}};
    dialog.fontName = "MS Shell Dlg";
    dialog.fontSize = 8;
    const UINT label = (UINT)IDC_STATIC;
    dialog.items = {
        {(UINT)IDC_COM132_RESELECT, WC_BUTTON, kButton, "図形を選択して集計", 6, 7, 100, 35},
        {(UINT)IDC_COM132_RECALC, WC_BUTTON, kButton, "再計算", 338, 6, 100, 35},
        // The rope ends.
        {label, WC_BUTTON, kGroup, "ロープ端部折り返し長", 6, 47, 124, 37},
        {(UINT)IDC_COM132_FOLD_ON, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "折り返し長を考慮する", 12, 57, 112, 10},
        {label, WC_STATIC, kLabel, "1本あたり片側", 12, 70, 62, 8},
        {(UINT)IDC_COM132_FOLD_LENGTH, WC_EDIT, kEdit, "", 76, 68, 34, 12},
        {label, WC_STATIC, kLabel, "m", 114, 70, 10, 8},
        // The mesh.
        {label, WC_BUTTON, kGroup, "金網", 134, 47, 124, 37},
        {label, WC_STATIC, kLabel, "重ねしろ", 140, 57, 64, 8},
        {(UINT)IDC_COM132_OVERLAP, WC_EDIT, kEdit, "", 206, 55, 34, 12},
        {label, WC_STATIC, kLabel, "m", 244, 57, 10, 8},
        {label, WC_STATIC, kLabel, "上部折り返し長", 140, 70, 64, 8},
        {(UINT)IDC_COM132_TOP_FOLD, WC_EDIT, kEdit, "", 206, 68, 34, 12},
        {label, WC_STATIC, kLabel, "m", 244, 70, 10, 8},
        // The grips.
        {label, WC_BUTTON, kGroup, "グリップ　１箇所当り個数", 262, 47, 126, 37},
        {label, WC_STATIC, kLabel, "主・吊", 268, 57, 30, 8},
        {(UINT)IDC_COM132_GRIPS_MAIN, WC_EDIT, kEdit, "", 300, 55, 40, 12},
        {label, WC_STATIC, kLabel, "個", 344, 57, 10, 8},
        {label, WC_STATIC, kLabel, "補助", 268, 70, 30, 8},
        {(UINT)IDC_COM132_GRIPS_SUB, WC_EDIT, kEdit, "", 300, 68, 40, 12},
        {label, WC_STATIC, kLabel, "個", 344, 70, 10, 8},
        // The quantities.
        {(UINT)IDC_COM132_GRID, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 88, 431, 135},
        {(UINT)IDC_COM132_COPY, WC_BUTTON, kButton, "クリップボードへコピー", 7, 226, 96, 16},
        {(UINT)IDC_COM132_PASTE, WC_BUTTON, kButton, "クリップボードから貼り付け", 106, 226, 112, 16},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "図面に追加", 286, 226, 80, 16},
        {IDCANCEL, WC_BUTTON, kButton, "閉じる", 369, 226, 69, 16},
    };
    dialog.items[21].state = "cols=5;rows=20";
    return dialog;
}

void AddSummaryResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM132, SummaryTemplate());
}

CResourceRegistration netSummaryResources(kDarvex5ResourceModule, &AddSummaryResources);

} // namespace
