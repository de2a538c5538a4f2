// darvex4's place in the host's resource chain, taken when the library is loaded. The menus and strings
// its commands load are the host's; the library carries the templates of its own dialogs.
#include "commands/Com34_Dlg.h"
#include "commands/Com35_Dlg.h"
#include "commands/Com51_Dlg.h"
#include "commands/Com54Dlg.h"
#include "commands/Com62_Dlg.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"
#include "platform/window/Resources.h"

namespace {

// ---- The perpendicular lines: pitch, the two lengths with their labels, the unit, the reach -------
DialogTemplate CrossLinesDialog()
{
    constexpr DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr DWORD text = WS_VISIBLE | SS_LEFT;
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "複数の直交線", 0, 0, 180, 120, {}};
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, text, "ピッチ", 7, 9, 50, 8},
        {(UINT)IDC_CROSS_PITCH, WC_EDIT, edit, "", 60, 7, 60, 12},
        {(UINT)IDC_CROSS_LABEL1, WC_STATIC, text, "長さ１", 7, 25, 50, 8},
        {(UINT)IDC_CROSS_LENGTH1, WC_EDIT, edit, "", 60, 23, 60, 12},
        {(UINT)IDC_CROSS_LABEL2, WC_STATIC, text, "長さ２", 7, 41, 50, 8},
        {(UINT)IDC_CROSS_LENGTH2, WC_EDIT, edit, "", 60, 39, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, text, "数値の単位", 7, 57, 50, 8},
        {(UINT)IDC_CROSS_TANNI, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 60, 55, 60, 60},
        {(UINT)IDC_CROSS_KOTEI, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "選択した線まで伸ばす", 7, 74, 120, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 66, 98, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 122, 98, 50, 14},
    };
    dialog.items[7].items = {"原寸 mm", "原寸 M", "図上 mm", "図上 M"};
    return dialog;
}

void AddCrossLinesResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_CAD_CROSS_LINES, CrossLinesDialog());
}

// The scale dialog of the resize command.
void AddResizeResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM51_RATE, Com51RateDialogTemplate());
}

// The text dialogs of the leader commands and the rebar symbol's picture.
void AddLeaderTextResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_SET_PULLOUT_TEXT, SetPulloutTextDialogTemplate());
    RegisterDialogTemplate(module, IDD_SET_PULLOUT_BALLOON_TEXT, SetPulloutBalloonTextDialogTemplate());
    AddPulloutIronTextResources(module);
}

void AddDarvex4Resources(CResourceModule& module)
{
    AddCrossLinesResources(module);
    AddResizeResources(module);
    AddLeaderTextResources(module);
}

CResourceRegistration darvex4Resources("darvex4", &AddDarvex4Resources);

} // namespace
