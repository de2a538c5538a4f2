// The templates of the range frame command's dialogs, added to darvex5's module when it is loaded.
#include "slopeworks/frames/Com102_Dlg.h"
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// Builds the templates of the three range frame dialogs in memory and registers each under its
// template id. The registration object at the end is given AddCom102Resources, which calls one
// builder per dialog. The control ids come from Com102_Dlg.h and are the ones the dialog classes
// exchange data with or watch for clicks, so an item and its use there must change together. Apart
// from IDC_STATIC, an id is unique within its own template only: 1002 is the anchor check in the
// settings and the drip height edit in the options.
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// CBS_OWNERDRAWFIXED without CBS_HASSTRINGS means that Windows keeps only item data for the list
// and asks for each row to be drawn. The line-type combos use this style; the layer combo of the
// options is a plain drop-down list.
constexpr DWORD kLTypeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;

DialogTemplate FrameTemplate()
{
    // Positions and sizes are dialog units, not pixels, so they follow the font. The option group
    // runs from y 62 to 124 and its last check ends at 120; OK and Cancel start at 130 within the
    // height of 150. A further check needs the group, the buttons and the height moved together.
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "フレームの設定", 0, 0, 200, 150, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    // The order of the items is the tab order. The width combo is CBS_DROPDOWN, so a width outside
    // the list can be typed, which is why CCom102_Dlg1::OnOK tests its text. CBS_SORT orders the
    // list as text; that matches the numeric order only while the entries have equally many
    // digits, as "1000" would come before "150".
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kText, "フレームの幅", 7, 9, 70, 8},
        {(UINT)IDC_COM102_WIDTH, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, "", 80, 7,
         60, 80, 0, {"150", "200", "300", "400", "500", "600"}},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 144, 9, 20, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "縦フレームのピッチ", 7, 27, 72, 8},
        {(UINT)IDC_COM102_PITCH_V, WC_EDIT, kEdit, "", 80, 25, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 144, 27, 20, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "横フレームのピッチ", 7, 45, 72, 8},
        {(UINT)IDC_COM102_PITCH_H, WC_EDIT, kEdit, "", 80, 43, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 144, 45, 20, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "オプションの設定", 7, 62, 186, 62},
        {(UINT)IDC_COM102_ANCHOR, WC_BUTTON, kCheck, "アンカー点", 14, 74, 80, 10},
        {(UINT)IDC_COM102_HANTI, WC_BUTTON, kCheck, "ハンチフレーム", 14, 86, 80, 10},
        {(UINT)IDC_COM102_MIZUKIRI, WC_BUTTON, kCheck, "水切りコンクリート線", 14, 98, 100, 10},
        {(UINT)IDC_COM102_CENTER, WC_BUTTON, kCheck, "フレームの中心線を作成", 14, 110, 100, 10},
        {(UINT)IDC_COM102_DETAIL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｵﾌﾟｼｮﾝの詳細", 120, 106, 66, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 86, 130, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 143, 130, 50, 14},
    };
    return dialog;
}

DialogTemplate OptionsTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "ﾌﾚｰﾑのｵﾌﾟｼｮﾝ", 0, 0, 250, 236, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    // The two layout buttons must stay next to each other with WS_GROUP on the first: DDX_Radio
    // numbers the buttons from there, 0 for every grid point and 1 for staggered. WS_GROUP on the
    // auxiliary anchor check after them ends the radio group.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "アンカー点", 7, 4, 236, 84},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "アンカーの線種", 14, 17, 70, 8},
        {(UINT)IDC_COM102_ANC_LTYPE, WC_COMBOBOX, kLTypeCombo, "", 90, 15, 140, 80},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "アンカー点の直径", 14, 33, 70, 8},
        {(UINT)IDC_COM102_ANC_DIAMETER, WC_EDIT, kEdit, "", 90, 31, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm （原寸）", 144, 33, 50, 8},
        {(UINT)IDC_COM102_LAYOUT_ALL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         "全格子点に配置", 14, 48, 80, 10},
        {(UINT)IDC_COM102_LAYOUT_STAGGER, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "チドリ配置", 100, 48, 80, 10},
        {(UINT)IDC_COM102_SUBANC, WC_BUTTON, kCheck | WS_GROUP, "補助アンカーあり", 14, 64, 80, 10},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "１スパン当たり", 100, 65, 60, 8},
        {(UINT)IDC_COM102_SUBANC_COUNT, WC_EDIT, kEdit, "", 162, 63, 30, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "本", 196, 65, 20, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "ハンチフレーム", 7, 92, 236, 28},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "ハンチの寸法", 14, 105, 70, 8},
        {(UINT)IDC_COM102_HANTI_SIZE, WC_EDIT, kEdit, "", 90, 103, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm（原寸）", 144, 105, 50, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "水切りコンクリート", 7, 124, 236, 44},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "線種", 14, 137, 70, 8},
        {(UINT)IDC_COM102_MIZU_LTYPE, WC_COMBOBOX, kLTypeCombo, "", 90, 135, 140, 80},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "高さ", 14, 153, 70, 8},
        {(UINT)IDC_COM102_MIZU_HEIGHT, WC_EDIT, kEdit, "", 90, 151, 50, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm （原寸）", 144, 153, 50, 8},
        {(UINT)IDC_STATIC, WC_BUTTON, kGroup, "中心線", 7, 172, 236, 44},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "中心線のレイヤ", 14, 185, 70, 8},
        {(UINT)IDC_COM102_CENTER_LAYER, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 90,
         183, 140, 120},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "中心線の線種", 14, 201, 70, 8},
        {(UINT)IDC_COM102_CENTER_LTYPE, WC_COMBOBOX, kLTypeCombo, "", 90, 199, 140, 80},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 136, 219, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 193, 219, 50, 14},
    };
    return dialog;
}

// The palette: no close box.
DialogTemplate MoveTemplate()
{
    // WS_VISIBLE is needed here because the palette is modeless: such a window appears by itself
    // only with this style, while a modal dialog is shown by its own loop.
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_VISIBLE, "ﾌﾚｰﾑ移動", 0, 0, 90, 30, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        {(UINT)IDC_COM102_ROTATE, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "回転", 7, 8, 36, 14},
        {(UINT)IDC_COM102_MOVE, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "移動", 47, 8, 36, 14},
    };
    return dialog;
}

// The ids given here must match those that the dialog constructors pass to CDialog.
void AddCom102Resources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM102_FRAME, FrameTemplate());
    RegisterDialogTemplate(module, IDD_COM102_OPTIONS, OptionsTemplate());
    RegisterDialogTemplate(module, IDD_COM102_MOVE, MoveTemplate());
}

// Nothing refers to this object by name; constructing it during static initialisation is what ties
// the function to the module.
CResourceRegistration com102Resources(kDarvex5ResourceModule, &AddCom102Resources);

} // namespace
