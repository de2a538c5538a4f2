// darvex5's place in the host's resource chain, taken when the library is loaded, and the templates of
// the shared pieces' dialogs. Each floor adds the templates of its own dialogs to the module through a
// registration of its own.
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

// The calculation progress dialog: status line, bar, percentage; the cancel button is never shown.
DialogTemplate CalcProgressTemplate()
{
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "集計中", 0, 0, 155, 51, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.fontSize = 9;
    dialog.items = {
        {(UINT)IDC_CALC_STATUS, WC_STATIC, WS_VISIBLE | SS_LEFT, "", 7, 6, 141, 8},
        {(UINT)IDC_CALC_PROGRESS_BAR, PROGRESS_CLASS, WS_VISIBLE | WS_BORDER, "", 7, 17, 141, 10},
        {(UINT)IDC_CALC_PERCENT, WC_STATIC, WS_VISIBLE | SS_LEFT, "", 7, 33, 60, 8},
        {IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "キャンセル", 98, 31, 50, 14},
    };
    return dialog;
}

void AddSharedResources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_CALC_PROGRESS, CalcProgressTemplate());
}

CResourceRegistration darvex5SharedResources(kDarvex5ResourceModule, &AddSharedResources);

} // namespace
