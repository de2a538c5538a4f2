// Templates 197 (the net accessories dialog), 240 (its rope page) and 239 (the accessories page, also
// the settings page of the net development dialog), in the dialog units of their layout, registered
// with darvex5's resources when the library is loaded.
#include "slopeworks/nets/Com131Dlg1.h"
#include "slopeworks/nets/Com131PageDlg1.h"
#include "slopeworks/nets/Com131PageDlg2.h"

#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// An automatic radio button that looks like a push button: it stays pressed while chosen and
// releases the others of its group.
constexpr DWORD kPushRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_PUSHLIKE;
const UINT kLabelId = (UINT)IDC_STATIC;

// The order of the items matters. WS_GROUP on the first radio opens a group and WS_GROUP on the
// pitch label ends it, so the two mode radios exclude each other and count as 0 and 1 in the
// dialog's data exchange. The page area lies inside the tab control: it spans 10 to 283 across and
// 50 to 207 down, within 7 to 286 and 36 to 209.
DialogTemplate AccessoriesTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU, "防護網付属品を追加", 0, 0, 293, 236, {}};
    dialog.fontName = "MS Shell Dlg";
    dialog.fontSize = 8;
    dialog.items = {
        {(UINT)IDC_COM131_SINGLE, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "単独追加", 12, 9, 48, 10},
        {(UINT)IDC_COM131_MULTIPLE, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "複数追加", 12, 21, 48, 10},
        {kLabelId, WC_STATIC, kLabel | WS_GROUP, "配置間隔", 102, 22, 36, 8},
        {(UINT)IDC_COM131_PITCH, WC_EDIT, kEdit, "", 141, 19, 36, 14},
        {kLabelId, WC_STATIC, kLabel, "ｍ", 181, 21, 10, 8},
        {(UINT)IDC_COM131_CENTER, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "中央寄せ", 214, 21, 47, 10},
        {(UINT)IDC_COM131_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, "", 7, 36, 279, 173},
        {kLabelId, WC_STATIC, kLabel, "Shiftキー ： 水平／垂直に固定", 170, 227, 117, 8},
        {(UINT)IDC_COM131_PAGE_AREA, WC_STATIC, WS_VISIBLE | 0x10d, "", 10, 50, 273, 157},
    };
    return dialog;
}

DialogTemplate RopePage()
{
    DialogTemplate page{WS_CHILD, "", 0, 0, 297, 162, {}};
    page.fontName = "MS Shell Dlg";
    page.fontSize = 8;
    page.items = {
        {kLabelId, WC_STATIC, kLabel, "ロープ種別", 7, 6, 60, 8},
        {kLabelId, WC_STATIC, kLabel, "長さ (m)", 81, 6, 50, 8},
        {kLabelId, WC_STATIC, kLabel, "規格名", 142, 6, 50, 8},
    };
    // One position for each rope kind, in the order of kNetRopeRows. If the number of kinds grew
    // without a new entry here, the missing ones would be 0 and those rows would land on the
    // headings. The wide step from 35 to 69 leaves room for the origin field, which takes 51 to
    // 64.
    static const short kRowY[kNetRopeKinds] = {19, 35, 69, 84, 103};
    for (int i = 0; i < kNetRopeKinds; ++i) {
        const NetRopeRow& row = kNetRopeRows[i];
        const short y = kRowY[i];
        // Only the first radio opens a group. The edit fields and lists between the radios carry
        // no WS_GROUP, so all the rows stay one exclusive choice.
        page.items.push_back({(UINT)row.radio, WC_BUTTON, kPushRadio | (DWORD)(i == 0 ? WS_GROUP : 0), row.text, 7, y, 72, 13});
        page.items.push_back({(UINT)row.length, WC_EDIT, kEdit, "", 81, y, 50, 13});
        // The height of 80 includes the opened list, so it may exceed the distance to the next
        // row; closed, the box takes a single line.
        page.items.push_back({(UINT)row.spec, WC_COMBOBOX, kDropList, "", 142, y, 60, 80});
        // The origin of the horizontal main rope, below its row.
        if (i == 1) {
            // The origin belongs to kind 1 alone, the one kind whose ends EndsOf shifts by it.
            page.items.push_back({kLabelId, WC_STATIC, kLabel, "原点　左端から", 20, 53, 76, 8});
            page.items.push_back({(UINT)IDC_COM131_ROPE_ORIGIN, WC_EDIT, kEdit, "", 99, 51, 32, 13});
            page.items.push_back({kLabelId, WC_STATIC, kLabel, "m", 135, 53, 8, 8});
        }
    }
    return page;
}

DialogTemplate PartsPage()
{
    DialogTemplate page{WS_CHILD, "", 0, 0, 294, 169, {}};
    page.fontName = "MS Shell Dlg";
    page.fontSize = 8;
    page.items = {
        {kLabelId, WC_STATIC, kLabel, "付属品種別", 14, 6, 70, 8},
        {kLabelId, WC_STATIC, kLabel, "規格名", 126, 6, 60, 8},
        {kLabelId, WC_STATIC, kLabel, "サイズ", 216, 6, 27, 8},
        {(UINT)IDC_COM131_DIRECTION_LABEL, WC_STATIC, kLabel, "向き", 246, 6, 27, 8},
    };
    for (int i = 0; i < kPartKinds; ++i) {
        const NetPartRow& row = kNetPartRows[i];
        // Rows are 15 units apart and 13 high, which leaves a gap of 2: row 0 starts at 18, row 1
        // at 33.
        const short y = (short)(18 + 15 * i);
        // The radio and the check box of a kind share one rectangle and text, as the page serves
        // two dialogs. Both are visible in the template, so the choice between them is left to the
        // page's own code.
        page.items.push_back({(UINT)row.radio, WC_BUTTON, kPushRadio | (DWORD)(i == 0 ? WS_GROUP : 0), row.text, 14, y, 108, 13});
        page.items.push_back({(UINT)row.check, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, row.text, 14, y, 108, 13});
        page.items.push_back({(UINT)row.spec, WC_COMBOBOX, kDropList, "", 126, y, 85, 80});
        page.items.push_back({(UINT)row.size, WC_COMBOBOX, kDropList, "", 216, y, 27, 60});
        page.items.push_back({(UINT)row.direction, WC_COMBOBOX, kDropList, "", 246, y, 27, 60});
    }
    return page;
}

// The numbers must be the ones CCom131Dlg1 is created with and passes to Create for its pages,
// since a template is found by its number.
void AddNetAccessoriesResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM131, AccessoriesTemplate());
    RegisterDialogTemplate(module, IDD_COM131_ROPE_PAGE, RopePage());
    RegisterDialogTemplate(module, IDD_COM131_PARTS_PAGE, PartsPage());
}

// No code here calls the function above directly. This static object hands over its address while
// the library's static objects are constructed, so it must stay even though nothing refers to it.
CResourceRegistration netAccessoriesResources(kDarvex5ResourceModule, &AddNetAccessoriesResources);

} // namespace
