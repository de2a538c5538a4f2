// The templates of the slope area dialogs, registered with darvex5's resources when the library is
// loaded: the input dialog 215 and the small dialogs 138 to 142. (Their grid menu, 132, is registered
// with the other slope-works grid menus.)
#include "slopeworks/area/Com100_Dlg.h"
#include "slopeworks/area/Com100_Dlgs.h"

#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/grid/SpreadSheetControl.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// The style sets are shared by the five templates below, so a change to one of them reaches its
// controls in several dialogs. ES_AUTOHSCROLL lets an entry longer than its box scroll; without it
// a single-line box takes no more characters than fit its width.
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// WS_GROUP opens a radio group, and the kRadio buttons listed directly after it belong to that
// group. Windows clears the others of the group when one is pressed, so a kRadio placed before its
// kRadioFirst would join whatever group came earlier. The tab stop sits on the first button, and
// the arrow keys move within the group.
constexpr DWORD kRadioFirst = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// A list to choose from, with no typing. The height given to such an item includes the dropped
// list: the block combo's 100 units are mostly the opened list, not the closed box.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// As kList, but the rows are painted by the program. Without CBS_HASSTRINGS the combo stores a
// value per row and no text, so the rows cannot be read back as strings.
constexpr DWORD kLineTypeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// One id for many labels, so a single label cannot be looked up by it. A label the code has to
// reach needs an id of its own, as the block label of the input dialog has.
const UINT kLabelId = (UINT)IDC_STATIC;

// Both grids have the same rectangle, 7, 22, 320, 170, and just the ABC grid starts with
// WS_VISIBLE. The dialog's ToggleSpreadShow later shows one and hides the other, so moving or
// resizing one grid means doing the same to its twin.
DialogTemplate InputDialog()
{
    DialogTemplate dialog{kDialogStyle, "のり面求積表の入力", 0, 0, 334, 371, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    // The order of the items is the tab order, and it carries two more duties: the ABC radio must
    // come directly before the xyz radio, which gives them the values 0 and 1 in DDX_Radio, and
    // the grids must stay at the positions used below the list.
    dialog.items = {
        {(UINT)IDC_COM100_BLOCK_LABEL, WC_STATIC, kLabel, "ブロック切替え", 7, 8, 56, 8},
        {(UINT)IDC_COM100_BLOCK_COMBO, WC_COMBOBOX, kList, "", 66, 6, 120, 100},
        {(UINT)IDC_COM100_MODE_ABC, WC_BUTTON, kRadioFirst, "ABC入力", 195, 7, 50, 10},
        {(UINT)IDC_COM100_MODE_XYZ, WC_BUTTON, kRadio, "xyz入力", 250, 7, 50, 10},
        {(UINT)IDC_COM100_GRID_ABC, SPREADSHEET_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 7, 22, 320, 170},
        {(UINT)IDC_COM100_GRID_XYZ, SPREADSHEET_CLASSID, WS_TABSTOP, "", 7, 22, 320, 170},
        {(UINT)IDC_COM100_LR, WC_BUTTON, kButton, "LR", 7, 196, 30, 14},
        {(UINT)IDC_COM100_HORIZONTAL, WC_BUTTON, kButton, "水平", 40, 196, 30, 14},
        {(UINT)IDC_COM100_TRAPEZOID, WC_BUTTON, kButton, "台形", 73, 196, 30, 14},
        {(UINT)IDC_COM100_COPY_KAKKO, WC_BUTTON, kButton, "（  ）　にコピー", 106, 196, 74, 14},
        {(UINT)IDC_COM100_PREVIEW, WC_STATIC, WS_VISIBLE | SS_BLACKFRAME, "", 7, 214, 200, 150},
        {(UINT)IDC_COM100_NEW_BLOCK, WC_BUTTON, kButton, "ﾌﾞﾛｯｸを追加", 215, 214, 112, 15},
        {(UINT)IDC_COM100_FILE_READ, WC_BUTTON, kButton, "ﾌｧｲﾙを開く", 215, 232, 112, 15},
        {(UINT)IDC_COM100_FILE_SAVE, WC_BUTTON, kButton, "ﾌｧｲﾙに保存", 215, 250, 112, 15},
        {(UINT)IDC_COM100_NEW_SITE, WC_BUTTON, kButton, "新規の現場", 215, 268, 112, 15},
        {(UINT)IDC_COM100_SETTING, WC_BUTTON, kButton, "設 定", 215, 286, 112, 15},
        {(UINT)IDC_COM100_TRIANGLE_GET, WC_BUTTON, kButton | BS_MULTILINE, "図面から\nABCを代入", 215, 304, 112, 20},
        {(UINT)IDC_COM100_ADD_DRAWING, WC_BUTTON, kCheck, "展開図を図面へ追加", 215, 328, 112, 10},
        {(UINT)IDC_COM100_ADD_TABLE, WC_BUTTON, kCheck, "求積表を図面へ追加", 215, 340, 112, 10},
        {(UINT)IDC_COM100_ADD_STROKE, WC_BUTTON, kButton, "図面に追加", 215, 352, 53, 14},
        {IDCANCEL, WC_BUTTON, kButton, "閉じる", 275, 352, 52, 14},
    };
    // Items are reached by position, counted from 0: label 0, block combo 1, the two radios 2 and
    // 3, ABC grid 4, xyz grid 5. An item inserted before the grids shifts these numbers, and the
    // text would go to another control. The row count is written out here, while the dialog's
    // loops run to kCom100GridRows, so a change of one calls for a look at the other.
    dialog.items[4].state = "cols=9;rows=200";
    dialog.items[5].state = "cols=8;rows=200";
    return dialog;
}

// The path box is ES_READONLY: its text can be selected and copied but not typed, so a path gets
// there through the program. An empty file name is a valid answer; the input dialog then starts an
// empty site instead of reading a file.
DialogTemplate NewSiteDialog()
{
    DialogTemplate dialog{kDialogStyle, "新規の現場", 0, 0, 252, 66, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    dialog.items = {
        {kLabelId, WC_STATIC, kLabel, "現場名", 7, 9, 30, 8},
        {(UINT)IDC_COM100_SITE_NAME, WC_EDIT, kEdit, "", 40, 7, 150, 12},
        {(UINT)IDC_COM100_SITE_PATH, WC_EDIT, kEdit | ES_READONLY, "", 7, 25, 183, 12},
        {(UINT)IDC_COM100_SITE_BROWSE, WC_BUTTON, kButton, "ﾌｧｲﾙの参照", 195, 24, 50, 14},
        {IDOK, WC_BUTTON, kButton | BS_DEFPUSHBUTTON, "OK", 140, 45, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 195, 45, 50, 14},
    };
    return dialog;
}

// OK is the BS_DEFPUSHBUTTON, so Enter in the name box accepts the name.
DialogTemplate BlockNameDialog()
{
    DialogTemplate dialog{kDialogStyle, "ﾌﾞﾛｯｸ追加", 0, 0, 200, 50, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    dialog.items = {
        {kLabelId, WC_STATIC, kLabel, "ブロック名", 7, 9, 40, 8},
        {(UINT)IDC_COM100_NAME, WC_EDIT, kEdit, "", 50, 7, 143, 12},
        {IDOK, WC_BUTTON, kButton | BS_DEFPUSHBUTTON, "OK", 88, 29, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 143, 29, 50, 14},
    };
    return dialog;
}

// The rounding buttons and digit boxes lie inside the tab control's rectangle (7 to 200 across, 42
// to 128 down) but are its siblings, not pages of it. They exist once, whatever tab is chosen, so
// their contents have to be exchanged when the tab changes; Windows does not do it.
DialogTemplate SettingsDialog()
{
    DialogTemplate dialog{kDialogStyle, "のり面 求積図・求積表 の設定", 0, 0, 380, 200, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    // The block list is LBS_EXTENDEDSEL, so several blocks can be selected at once, and the
    // numbering check beside it has a third state besides on and off. The three rounding buttons
    // have to stay together in this order, as the group's positions 0 to 2 follow from it. The
    // last choice for the number's frame is an empty text, which still counts as a position of its
    // own, 4.
    dialog.items = {
        {kLabelId, WC_STATIC, kLabel, "現場名", 7, 9, 30, 8},
        {(UINT)IDC_COM100_SITE, WC_EDIT, kEdit, "", 40, 7, 160, 12},
        {kLabelId, WC_STATIC, kLabel, "縮尺 1:", 7, 25, 30, 8},
        {(UINT)IDC_COM100_SCALE, WC_EDIT, kEdit, "", 40, 23, 60, 12},
        {(UINT)IDC_COM100_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", 7, 42, 193, 86},
        {(UINT)IDC_COM100_ROUND_UP, WC_BUTTON, kRadioFirst, "切り上げ", 15, 60, 50, 10},
        {(UINT)IDC_COM100_ROUND_HALF, WC_BUTTON, kRadio, "四捨五入", 15, 74, 50, 10},
        {(UINT)IDC_COM100_ROUND_DOWN, WC_BUTTON, kRadio, "切り捨て", 15, 88, 50, 10},
        {kLabelId, WC_STATIC, kLabel, "表示ケタ数", 80, 62, 50, 8},
        {(UINT)IDC_COM100_KETA1, WC_EDIT, kEdit, "", 135, 60, 30, 12},
        {kLabelId, WC_STATIC, kLabel, "有効ケタ数", 80, 78, 50, 8},
        {(UINT)IDC_COM100_KETA2, WC_EDIT, kEdit, "", 135, 76, 30, 12},
        {(UINT)IDC_COM100_FIVE, WC_BUTTON, kCheck, "５単位丸め", 80, 96, 80, 10},
        {(UINT)IDC_COM100_COPY_C_TO_A, WC_BUTTON, kCheck, "入力時、Ｃを次のＡにコピー", 7, 134, 193, 10},
        {(UINT)IDC_COM100_BLOCK_LIST, WC_LISTBOX,
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, "", 210, 7, 163, 100},
        {(UINT)IDC_COM100_HEAD_FLAG, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE, "前のﾌﾞﾛｯｸからの連続番号",
         210, 112, 163, 10},
        {kLabelId, WC_STATIC, kLabel, "開始番号", 210, 128, 40, 8},
        {(UINT)IDC_COM100_HEAD, WC_EDIT, kEdit, "", 255, 126, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "番号の囲み", 210, 144, 40, 8},
        {(UINT)IDC_COM100_SYMBOL_COMBO, WC_COMBOBOX, kList, "", 255, 142, 60, 80, 0, {"なし", "○", "□", "△", ""}},
        {kLabelId, WC_STATIC, kLabel, "番号の文字", 210, 160, 40, 8},
        {(UINT)IDC_COM100_MOJI_COMBO, WC_COMBOBOX, kList, "", 255, 158, 60, 80, 0,
         {"1,2,3・・・", "a,b,c・・・", "ｲ,ﾛ,ﾊ・・・"}},
        {(UINT)IDC_COM100_DRAWING_DETAIL, WC_BUTTON, kButton, "図の詳細", 7, 152, 60, 14},
        {(UINT)IDC_COM100_TABLE_DETAIL, WC_BUTTON, kButton, "表の詳細", 72, 152, 60, 14},
        {IDOK, WC_BUTTON, kButton | BS_DEFPUSHBUTTON, "OK", 268, 179, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 323, 179, 50, 14},
    };
    return dialog;
}

// Two line types and three layers are chosen here, four and four in the table dialog: together the
// six line types and seven layers that the settings keep.
DialogTemplate DrawingDialog()
{
    DialogTemplate dialog{kDialogStyle, "求積図の詳細", 0, 0, 250, 200, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    // Rows are 16 units apart and a label sits 2 units below the top of its field, which lines up
    // their texts: label 9 beside field 7, label 25 beside field 23. The group box merely draws a
    // frame; what ties the three position buttons together is the WS_GROUP on the first of them,
    // giving positions 0 to 2, the range the profile admits for KakkoPos.
    dialog.items = {
        {kLabelId, WC_STATIC, kLabel, "輪郭の線種", 7, 9, 70, 8},
        {(UINT)IDC_COM100_LTYPE_OUTLINE, WC_COMBOBOX, kLineTypeCombo, "", 80, 7, 160, 80},
        {kLabelId, WC_STATIC, kLabel, "内側の線種", 7, 25, 70, 8},
        {(UINT)IDC_COM100_LTYPE_INNER, WC_COMBOBOX, kLineTypeCombo, "", 80, 23, 160, 80},
        {kLabelId, WC_STATIC, kLabel, "線のレイヤ", 7, 41, 70, 8},
        {(UINT)IDC_COM100_LAYER_LINES, WC_COMBOBOX, kList, "", 80, 39, 160, 80},
        {kLabelId, WC_STATIC, kLabel, "実測値のレイヤ", 7, 57, 70, 8},
        {(UINT)IDC_COM100_LAYER_VALUES, WC_COMBOBOX, kList, "", 80, 55, 160, 80},
        {kLabelId, WC_STATIC, kLabel, "ｶｯｺ書きのレイヤ", 7, 73, 70, 8},
        {(UINT)IDC_COM100_LAYER_DESIGN, WC_COMBOBOX, kList, "", 80, 71, 160, 80},
        {kLabelId, WC_STATIC, kLabel, "○番号の大きさ", 7, 91, 70, 8},
        {(UINT)IDC_COM100_NUMBER_SIZE, WC_EDIT, kEdit, "", 80, 89, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "文字の幅", 7, 107, 70, 8},
        {(UINT)IDC_COM100_TEXT_W, WC_EDIT, kEdit, "", 80, 105, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "文字の高さ", 130, 107, 50, 8},
        {(UINT)IDC_COM100_TEXT_H, WC_EDIT, kEdit, "", 185, 105, 40, 12},
        {kLabelId, WC_BUTTON, kGroup, "ｶｯｺ書き", 7, 122, 236, 52},
        {(UINT)IDC_COM100_KAKKO_ON, WC_BUTTON, kCheck, "ｶｯｺ書きを表示する", 14, 134, 90, 10},
        {(UINT)IDC_COM100_KAKKO_DISP, WC_BUTTON, kCheck, "( )を付ける", 110, 134, 80, 10},
        {(UINT)IDC_COM100_POS_ABOVE, WC_BUTTON, kRadioFirst, "実測値の上", 14, 150, 60, 10},
        {(UINT)IDC_COM100_POS_BELOW, WC_BUTTON, kRadio, "実測値の下", 80, 150, 60, 10},
        {(UINT)IDC_COM100_POS_UNDER_LINE, WC_BUTTON, kRadio, "線の下", 146, 150, 60, 10},
        {IDOK, WC_BUTTON, kButton | BS_DEFPUSHBUTTON, "OK", 138, 180, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 193, 180, 50, 14},
    };
    return dialog;
}

// The layer and bracket controls that have a counterpart in the drawing dialog carry a T in their
// ids, since the two dialogs set separate values.
DialogTemplate TableDialog()
{
    DialogTemplate dialog{kDialogStyle, "求積表の詳細", 0, 0, 300, 250, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    // The column title combo has six choices, positions 0 to 5, the same range the profile admits
    // for CellTytle. Adding or removing a choice means changing that range too, or a stored value
    // is refused or points past the list.
    dialog.items = {
        {kLabelId, WC_STATIC, kLabel, "表の周囲の線種", 7, 9, 80, 8},
        {(UINT)IDC_COM100_LTYPE_BORDER, WC_COMBOBOX, kLineTypeCombo, "", 90, 7, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "表の内部の線種", 7, 25, 80, 8},
        {(UINT)IDC_COM100_LTYPE_TABLE_INNER, WC_COMBOBOX, kLineTypeCombo, "", 90, 23, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "実測値のﾗｲﾝﾀｲﾌﾟ", 7, 41, 80, 8},
        {(UINT)IDC_COM100_LTYPE_VALUE_TEXT, WC_COMBOBOX, kLineTypeCombo, "", 90, 39, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "ｶｯｺ書きのﾗｲﾝﾀｲﾌﾟ", 7, 57, 80, 8},
        {(UINT)IDC_COM100_LTYPE_DESIGN_TEXT, WC_COMBOBOX, kLineTypeCombo, "", 90, 55, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "タイトルのレイヤ", 7, 73, 80, 8},
        {(UINT)IDC_COM100_T_LAYER_TITLE, WC_COMBOBOX, kList, "", 90, 71, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "線のレイヤ", 7, 89, 80, 8},
        {(UINT)IDC_COM100_T_LAYER_LINES, WC_COMBOBOX, kList, "", 90, 87, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "実測値のレイヤ", 7, 105, 80, 8},
        {(UINT)IDC_COM100_T_LAYER_VALUES, WC_COMBOBOX, kList, "", 90, 103, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "ｶｯｺ書きのレイヤ", 7, 121, 80, 8},
        {(UINT)IDC_COM100_T_LAYER_DESIGN, WC_COMBOBOX, kList, "", 90, 119, 200, 80},
        {kLabelId, WC_STATIC, kLabel, "フォント", 7, 137, 80, 8},
        {(UINT)IDC_COM100_FONT, WC_COMBOBOX, kList, "", 90, 135, 200, 120},
        {kLabelId, WC_STATIC, kLabel, "項目の高さ", 7, 153, 50, 8},
        {(UINT)IDC_COM100_CELL_H, WC_EDIT, kEdit, "", 60, 151, 35, 12},
        {kLabelId, WC_STATIC, kLabel, "項目の幅", 105, 153, 40, 8},
        {(UINT)IDC_COM100_CELL_W, WC_EDIT, kEdit, "", 150, 151, 35, 12},
        {kLabelId, WC_STATIC, kLabel, "行数の最大", 195, 153, 45, 8},
        {(UINT)IDC_COM100_MAX_ROW, WC_EDIT, kEdit, "", 245, 151, 35, 12},
        {kLabelId, WC_STATIC, kLabel, "文字の高さ", 7, 169, 50, 8},
        {(UINT)IDC_COM100_STR_H, WC_EDIT, kEdit, "", 60, 167, 35, 12},
        {kLabelId, WC_STATIC, kLabel, "文字の幅", 105, 169, 40, 8},
        {(UINT)IDC_COM100_STR_W, WC_EDIT, kEdit, "", 150, 167, 35, 12},
        {kLabelId, WC_STATIC, kLabel, "(A+B+C)/2 の項目名", 7, 185, 80, 8},
        {(UINT)IDC_COM100_CELL_TITLE, WC_COMBOBOX, kList, "", 90, 183, 100, 80, 0,
         {"(A+B+C)/2", "d", "D", "q", "Q", "この項目を省く"}},
        {(UINT)IDC_COM100_T_KAKKO_ON, WC_BUTTON, kCheck, "ｶｯｺ書きを表示する", 7, 200, 90, 10},
        {(UINT)IDC_COM100_T_KAKKO_DISP, WC_BUTTON, kCheck, "( )を付ける", 100, 200, 70, 10},
        {(UINT)IDC_COM100_KAKKO_LOWER, WC_BUTTON, kCheck, "ｶｯｺ書きを下段にする", 175, 200, 110, 10},
        {(UINT)IDC_COM100_TITLE_ON, WC_BUTTON, kCheck, "左上にﾀｲﾄﾙを表示する （ ﾀｲﾄﾙにﾌﾞﾛｯｸ名を使用 ）", 7, 214,
         280, 10},
        {IDOK, WC_BUTTON, kButton | BS_DEFPUSHBUTTON, "OK", 188, 229, 50, 14},
        {IDCANCEL, WC_BUTTON, kButton, "ｷｬﾝｾﾙ", 243, 229, 50, 14},
    };
    return dialog;
}

// Builds each template and hands it to the module under the id its dialog is created with, as
// CCom100_Dlg passes IDD_COM100 to CDialog. A new dialog of this command needs its line here;
// without it there is no template under its id.
void AddSlopeAreaResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM100, InputDialog());
    RegisterDialogTemplate(module, IDD_COM100_NEW_SITE, NewSiteDialog());
    RegisterDialogTemplate(module, IDD_COM100_SETTINGS, SettingsDialog());
    RegisterDialogTemplate(module, IDD_COM100_BLOCK_NAME, BlockNameDialog());
    RegisterDialogTemplate(module, IDD_COM100_DRAWING, DrawingDialog());
    RegisterDialogTemplate(module, IDD_COM100_TABLE, TableDialog());
}

// Nothing here uses the object by name; it exists for its constructor, which runs while the
// library's static objects are set up. It must therefore stay at namespace scope. The order of
// such set-up between source files is not fixed by the language, so the templates above are built
// from constants and not from objects of other files.
CResourceRegistration slopeAreaResources(kDarvex5ResourceModule, &AddSlopeAreaResources);

} // namespace
