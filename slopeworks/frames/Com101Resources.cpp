// The templates of the slope frames from centre lines, added to darvex5's module when the library is
// loaded, and the settings the command keeps for the life of the process.
#include "slopeworks/frames/Com101Resources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"
#include "slopeworks/frames/Com101_Dlg.h"
#include "slopeworks/frames/Com101Settings.h"
#include "slopeworks/shared/Darvex5Resources.h"

// Holds the one settings object and builds the two dialog templates in code instead of from a
// resource script. The object is created from the struct's defaults on the first call and handed
// out by reference, so what CCom101_Dlg and CCom101_Dlg2 write in one run is what they read in the
// next. The templates take a separate path: a registration object passes a callback that builds
// both and files them under the ids the dialog constructors use.
Com101Settings& TheCom101Settings()
{
    static Com101Settings settings;
    return settings;
}

namespace {

constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// The list accepts no typed text, and its rows are painted by owner-draw code. Without
// CBS_HASSTRINGS such a combo keeps item data, not strings.
constexpr DWORD kLineTypeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// "フレームの設定": the width, the four options, the details button.
DialogTemplate FrameDialog()
{
    DialogTemplate dialog{kModal, "フレームの設定", 0, 0, 200, 146, {}};
    // The order matters twice: it sets the tab order, and the width combo must stay at index 1,
    // because the loop below fills it by that index.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kText, "フレーム幅", 10, 11, 44, 8},
        {(UINT)IDC_COM101_WIDTH, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, "", 58,
         9, 60, 80},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm （原寸）", 124, 11, 50, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "オプションの設定", 7, 28, 186, 70},
        {(UINT)IDC_COM101_ANCHOR, WC_BUTTON, kCheck, "アンカー点", 16, 41, 90, 10},
        {(UINT)IDC_COM101_HANTI, WC_BUTTON, kCheck, "ハンチフレーム", 16, 54, 90, 10},
        {(UINT)IDC_COM101_MIZUKIRI, WC_BUTTON, kCheck, "水切りコンクリート線", 16, 67, 100, 10},
        {(UINT)IDC_COM101_GRID_MARK, WC_BUTTON, kCheck, "格子点マークを作成", 16, 80, 100, 10},
        {(UINT)IDC_COM101_OPTIONS, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｵﾌﾟｼｮﾝの詳細", 124, 77, 62,
         14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 46, 122, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 104, 122, 50, 14},
    };
    // CBS_SORT orders the entries as text. The six widths have three digits each, so they come out
    // in numeric order, but a stored "1000" added by CCom101_Dlg lands before "150".
    for (const char* width : kCom101Widths)
        dialog.items[1].items.push_back(width);
    return dialog;
}

// "ﾌﾚｰﾑのｵﾌﾟｼｮﾝ": anchors, haunches, drip-concrete lines, grid-point marks.
DialogTemplate OptionsDialog()
{
    DialogTemplate dialog{kModal, "ﾌﾚｰﾑのｵﾌﾟｼｮﾝ", 0, 0, 230, 226, {}};
    // Control ids are unique only within one dialog: 1002 is the drip height here but the anchor
    // check in the frame dialog, and 1092 is a combo here but a button there. The edits carry no
    // limits of their own; CCom101_Dlg2::DoDataExchange applies the ranges. The groups are stacked
    // 4 units apart (5 + 58 = 63, the next at 67), so a taller group means moving everything below
    // it.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "アンカー点", 7, 5, 216, 58},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "アンカーの線種", 15, 19, 70, 8},
        {(UINT)IDC_COM101_ANC_LTYPE, WC_COMBOBOX, kLineTypeCombo, "", 98, 17, 100, 80},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "アンカー点の直径", 15, 36, 70, 8},
        {(UINT)IDC_COM101_ANC_DIAMETER, WC_EDIT, kEdit, "", 98, 34, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm （原寸）", 154, 36, 50, 8},
        {(UINT)IDC_COM101_SUB_ANC, WC_BUTTON, kCheck, "補助アンカーあり", 15, 50, 90, 10},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "ハンチフレーム", 7, 67, 216, 28},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "ハンチの寸法", 15, 79, 70, 8},
        {(UINT)IDC_COM101_HANTI_SIZE, WC_EDIT, kEdit, "", 98, 77, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm（原寸）", 154, 79, 50, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "水切りコンクリート", 7, 99, 216, 44},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "線種", 15, 113, 70, 8},
        {(UINT)IDC_COM101_MIZUKIRI_LTYPE, WC_COMBOBOX, kLineTypeCombo, "", 98, 111, 100, 80},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "高さ", 15, 130, 70, 8},
        {(UINT)IDC_COM101_MIZUKIRI_HEIGHT, WC_EDIT, kEdit, "", 98, 128, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm （原寸）", 154, 130, 50, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "格子点ﾏｰｸ", 7, 147, 216, 48},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "格子点マークのレイヤ", 15, 161, 80, 8},
        {(UINT)IDC_COM101_GRID_LAYER, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 98,
         159, 100, 120},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "格子点マークの線種", 15, 178, 74, 8},
        {(UINT)IDC_COM101_GRID_LTYPE, WC_COMBOBOX, kLineTypeCombo, "", 98, 176, 100, 80},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 61, 204, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 119, 204, 50, 14},
    };
    return dialog;
}

void AddCom101Resources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM101_FRAME, FrameDialog());
    RegisterDialogTemplate(module, IDD_COM101_OPTIONS, OptionsDialog());
}

// Nothing refers to this object by name. Its constructor, run during static initialisation, is
// what hands over the callback.
CResourceRegistration com101Resources(kDarvex5ResourceModule, &AddCom101Resources);

} // namespace
