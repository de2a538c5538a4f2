// Templates 191 (the net dialog), 242 (the accessory settings), 241 (its rope page) and 213 (the quantity
// settings) of the net development drawing command, registered with darvex5's resources when the
// library is loaded.
#include "slopeworks/nets/Com130DefSuuDlg.h"
#include "slopeworks/nets/Com130Dlg1.h"
#include "slopeworks/nets/Com130PageDlg1.h"
#include "slopeworks/nets/Com130_MainDlg.h"

#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// Builds the four dialog templates in code and registers them under the ids that the dialog
// classes open. Each builder fills a DialogTemplate with its frame, font and items, an item being
// id, window class, style, text, position and size in dialog units. The order of the items is also
// the tab order and sets the limits of the radio groups. Control ids come from the dialog headers,
// so the data exchange of each class finds its controls by the same constants.
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Read-only keeps the field focusable, so its text can still be selected and copied, but not typed
// over.
constexpr DWORD kReadOnly = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// WS_TABSTOP is left out on purpose: only the first button of a group adds it, and the arrow keys
// move within the group.
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// The items of an owner-drawn combo are painted by code, not by the system, which lets a line type
// appear as a pattern instead of text.
constexpr DWORD kLTypeCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED;
// Shared by plain labels and group boxes, which no code looks up. A label whose text is set at run
// time needs an id of its own, as IDC_COM130_NET_NAME has.
const UINT kLabelId = (UINT)IDC_STATIC;

DialogTemplate NetTemplate()
{
    // The right column and the close button both end at 396 (214 + 182 and 326 + 70), which leaves
    // a margin of 8 in the width of 404.
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "防護網展開図", 0, 0, 404, 252, {}};
    dialog.fontName = "MS Shell Dlg";
    dialog.fontSize = 8;
    // WS_GROUP on the first form button and the first size button makes two independent choices;
    // the next group box carries it too and so closes the size group. Without these marks,
    // choosing a size would clear the form. A control inserted among the radio buttons must not
    // break this order.
    dialog.items = {
        // The form and the size.
        {kLabelId, WC_BUTTON, kGroup, "防護網形式", 7, 4, 200, 46},
        {(UINT)IDC_COM130_FORM, WC_BUTTON, kRadio | WS_TABSTOP | WS_GROUP, "覆式", 14, 16, 60, 10},
        {(UINT)IDC_COM130_FORM_POCKET, WC_BUTTON, kRadio, "ポケット式", 14, 30, 60, 10},
        {(UINT)IDC_COM130_SIZE, WC_BUTTON, kRadio | WS_TABSTOP | WS_GROUP, "500型、  L型", 100, 14, 90, 10},
        {(UINT)IDC_COM130_SIZE_M, WC_BUTTON, kRadio, "1000型、M型", 100, 25, 90, 10},
        {(UINT)IDC_COM130_SIZE_H, WC_BUTTON, kRadio, "1500型、H型", 100, 36, 90, 10},
        // The main ropes and the area they span.
        {kLabelId, WC_BUTTON, kGroup | WS_GROUP, "主ロープ本数と領域", 7, 54, 200, 84},
        {kLabelId, WC_STATIC, kLabel, "縦主ロープ本数", 14, 68, 70, 8},
        {(UINT)IDC_COM130_V_COUNT, WC_EDIT, kEdit, "", 86, 66, 28, 12},
        {kLabelId, WC_STATIC, kLabel, "間隔", 120, 68, 20, 8},
        {(UINT)IDC_COM130_V_PITCH, WC_EDIT, kEdit, "", 142, 66, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 188, 68, 10, 8},
        {kLabelId, WC_STATIC, kLabel, "横主ロープ本数", 14, 86, 70, 8},
        {(UINT)IDC_COM130_H_COUNT, WC_EDIT, kEdit, "", 86, 84, 28, 12},
        {kLabelId, WC_STATIC, kLabel, "間隔", 120, 86, 20, 8},
        {(UINT)IDC_COM130_H_PITCH, WC_EDIT, kEdit, "", 142, 84, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 188, 86, 10, 8},
        {kLabelId, WC_STATIC, kLabel, "横幅", 14, 104, 70, 8},
        {(UINT)IDC_COM130_WIDTH, WC_EDIT, kReadOnly, "", 86, 102, 50, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 140, 104, 10, 8},
        {kLabelId, WC_STATIC, kLabel, "高さ", 14, 120, 70, 8},
        {(UINT)IDC_COM130_HEIGHT, WC_EDIT, kReadOnly, "", 86, 118, 50, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 140, 120, 10, 8},
        // The overhangs.
        {kLabelId, WC_BUTTON, kGroup, "張出", 7, 142, 200, 58},
        {(UINT)IDC_COM130_V_OVERHANG_ON, WC_BUTTON, kCheck, "縦主ロープ張出", 14, 155, 134, 10},
        {(UINT)IDC_COM130_V_OVERHANG, WC_EDIT, kEdit, "", 150, 153, 34, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 188, 155, 10, 8},
        {(UINT)IDC_COM130_H_OVERHANG_ON, WC_BUTTON, kCheck, "横主ロープ張出", 14, 170, 134, 10},
        {(UINT)IDC_COM130_H_OVERHANG, WC_EDIT, kEdit, "", 150, 168, 34, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 188, 170, 10, 8},
        {(UINT)IDC_COM130_TOP_OVERHANG_ON, WC_BUTTON, kCheck, "横主ロープ張出 （最上段）", 14, 185, 134, 10},
        {(UINT)IDC_COM130_TOP_OVERHANG, WC_EDIT, kEdit, "", 150, 183, 34, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 188, 185, 10, 8},
        // The preview, the scale and what is added.
        {(UINT)IDC_COM130_PREVIEW, WC_STATIC, WS_VISIBLE | SS_ETCHEDFRAME, "", 214, 8, 182, 150},
        {kLabelId, WC_STATIC, kLabel, "縮尺　1 /", 214, 166, 40, 8},
        {(UINT)IDC_COM130_SCALE, WC_EDIT, kEdit, "", 256, 164, 40, 12},
        {(UINT)IDC_COM130_ADD_DRAWING, WC_BUTTON, kCheck, "展開図を図面へ追加", 214, 182, 100, 10},
        {(UINT)IDC_COM130_ADD_TABLE, WC_BUTTON, kCheck, "数量表を図面へ追加", 214, 195, 100, 10},
        {(UINT)IDC_COM130_PARTS, WC_BUTTON, kButton, "付属品の設定", 7, 208, 90, 16},
        {(UINT)IDC_COM130_QUANTITY, WC_BUTTON, kButton, "数量設定", 102, 208, 90, 16},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "図面に追加", 250, 230, 70, 16},
        {IDCANCEL, WC_BUTTON, kButton, "閉じる", 326, 230, 70, 16},
    };
    return dialog;
}

DialogTemplate PartsSettingsTemplate()
{
    // The area control fits inside the tab: it ends at 306 across and 206 down, the tab at 309 and
    // 210. Its static is the parent of the page windows, so its position decides where they
    // appear. The name label starts empty and is filled when the dialog opens.
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "防護網付属品 設定", 0, 0, 316, 236, {}};
    dialog.fontName = "MS Shell Dlg";
    dialog.fontSize = 8;
    dialog.items = {
        {(UINT)IDC_COM130_NET_NAME, WC_STATIC, kLabel, "", 7, 7, 200, 10},
        {(UINT)IDC_COM130_PARTS_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", 7, 20, 302, 190},
        {(UINT)IDC_COM130_PARTS_AREA, WC_STATIC, WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW, "", 10, 34, 296, 172},
        {(UINT)IDC_COM130_RESET, WC_BUTTON, kButton, "初期設定に戻す", 7, 214, 80, 16},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 190, 214, 56, 16},
        {IDCANCEL, WC_BUTTON, kButton, "キャンセル", 253, 214, 56, 16},
    };
    return dialog;
}

DialogTemplate RopeSettingsPage()
{
    // A child without caption or border, and without WS_VISIBLE: the host dialog creates it and
    // then shows or hides it with the tab. Its 294 by 169 fits the area of 296 by 172.
    DialogTemplate page{WS_CHILD, "", 0, 0, 294, 169, {}};
    page.fontName = "MS Shell Dlg";
    page.fontSize = 8;
    // The index is the rope kind, and the same index is added to the first combo ids below.
    // Reordering the names would put a label beside another kind's combos.
    static const char* const kRows[kRopeKinds] = {"吊りロープ",       "主ロープ　（縦）", "主ロープ　（横）",
                                                  "補助ロープ（縦）", "補助ロープ（横）", "金網"};
    page.items = {
        {kLabelId, WC_STATIC, kLabel, "ロープ種別", 8, 6, 70, 8},
        {kLabelId, WC_STATIC, kLabel, "線種", 94, 6, 60, 8},
        {kLabelId, WC_STATIC, kLabel, "規格名", 210, 6, 60, 8},
    };
    for (int i = 0; i < kRopeKinds; ++i) {
        const short y = (short)(18 + 18 * i);
        // y + 2 is an int again, so it needs its own cast to short inside the braces, where
        // narrowing is refused.
        page.items.push_back({kLabelId, WC_STATIC, kLabel, kRows[i], 8, (short)(y + 2), 84, 8});
        // The height of 100 covers the opened list, not just the closed field, which is why it may
        // exceed the line spacing without overlapping the next row.
        page.items.push_back({(UINT)(IDC_COM130_LTYPE_FIRST + i), WC_COMBOBOX, kLTypeCombo, "", 94, y, 110, 100});
        page.items.push_back({(UINT)(IDC_COM130_ROPE_SPEC_FIRST + i), WC_COMBOBOX, kDropList, "", 210, y, 76, 80});
    }
    // Added after the loop, so it comes last in the tab order. The sixth row starts at 108, so the
    // button at 130 stays clear of it; another kind would start at 126 and run into it.
    page.items.push_back({(UINT)IDC_COM130_LTYPE_ALL, WC_BUTTON, kButton, "すべての防護網形式に線種を適用", 94, 130, 140, 16});
    return page;
}

DialogTemplate QuantitySettingsTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "数量設定", 0, 0, 214, 168, {}};
    dialog.fontName = "MS Shell Dlg";
    dialog.fontSize = 8;
    // The edit and check ids are those that CCom130DefSuuDlg exchanges. The edits accept any
    // characters, so a bad number is caught only by the exchange on OK. As OK is the default
    // button, Enter in an edit also reaches OnOK, which is why that method checks the focus first.
    dialog.items = {
        {kLabelId, WC_BUTTON, kGroup, "ロープ端部折り返し長", 7, 4, 200, 40},
        {(UINT)IDC_COM130Q_FOLD_ON, WC_BUTTON, kCheck, "折り返し長を考慮する", 14, 15, 120, 10},
        {kLabelId, WC_STATIC, kLabel, "1本あたり片側", 14, 29, 70, 8},
        {(UINT)IDC_COM130Q_FOLD_LENGTH, WC_EDIT, kEdit, "", 90, 27, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 134, 29, 10, 8},
        {kLabelId, WC_BUTTON, kGroup, "グリップ　１箇所当り個数", 7, 48, 200, 40},
        {kLabelId, WC_STATIC, kLabel, "主・吊", 14, 60, 70, 8},
        {(UINT)IDC_COM130Q_GRIPS_MAIN, WC_EDIT, kEdit, "", 90, 58, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "個", 134, 60, 10, 8},
        {kLabelId, WC_STATIC, kLabel, "補助", 14, 74, 70, 8},
        {(UINT)IDC_COM130Q_GRIPS_SUB, WC_EDIT, kEdit, "", 90, 72, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "個", 134, 74, 10, 8},
        {kLabelId, WC_BUTTON, kGroup, "金網", 7, 92, 200, 40},
        {kLabelId, WC_STATIC, kLabel, "重ねしろ", 14, 104, 70, 8},
        {(UINT)IDC_COM130Q_OVERLAP, WC_EDIT, kEdit, "", 90, 102, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 134, 104, 10, 8},
        {kLabelId, WC_STATIC, kLabel, "上部折り返し長", 14, 118, 70, 8},
        {(UINT)IDC_COM130Q_TOP_FOLD, WC_EDIT, kEdit, "", 90, 116, 40, 12},
        {kLabelId, WC_STATIC, kLabel, "m", 134, 118, 10, 8},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 90, 144, 56, 16},
        {IDCANCEL, WC_BUTTON, kButton, "キャンセル", 151, 144, 56, 16},
    };
    return dialog;
}

// Each id must pair with the builder of its own dialog: the constructors and the Create call of
// the rope page ask for templates by these numbers alone. A new dialog of this command needs its
// line here before it can open.
void AddNetDrawingResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM130_MAIN, NetTemplate());
    RegisterDialogTemplate(module, IDD_COM130_PARTS, PartsSettingsTemplate());
    RegisterDialogTemplate(module, IDD_COM130_ROPE_PAGE, RopeSettingsPage());
    RegisterDialogTemplate(module, IDD_COM130_QUANTITY, QuantitySettingsTemplate());
}

// Constructing this object is what hands the function over, so it has to stay although nothing
// refers to it by name.
CResourceRegistration netDrawingResources(kDarvex5ResourceModule, &AddNetDrawingResources);

} // namespace
