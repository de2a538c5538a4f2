// The resources of the darvex2 library: its string table and dialog templates, added to the library's
// module of the resource chain when the library is loaded.
#include "core/widgets/Darvex2Resources.h"

#include "platform/dialogs/DialogTemplate.h"

namespace {

void AddStrings(CResourceModule& module)
{
    module.AddString(IDS_PRODUCT_NAME, "ZELVA5");
}

// The progress dialog: status line, percentage, bar and the Cancel button; the caption comes from the
// dialog's caller.
DialogTemplate ProgressTemplate()
{
    DialogTemplate progress{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "", 0, 0, 186, 79, {}};
    progress.fontName = "ＭＳ Ｐゴシック";
    progress.fontSize = 9;
    progress.items = {
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "ｷｬﾝｾﾙ", 67, 58, 50, 14},
        {(UINT)IDC_PROGRESS_BAR, PROGRESS_CLASS, WS_VISIBLE, "Progress1", 15, 34, 154, 13},
        {(UINT)IDC_PROGRESS_PERCENT, WC_STATIC, WS_VISIBLE | WS_GROUP | SS_LEFT, " 0 %", 85, 23, 18, 8},
        {(UINT)IDC_PROGRESS_STATUS, WC_STATIC, WS_VISIBLE | WS_GROUP | SS_LEFT, "", 13, 7, 158, 8},
    };
    return progress;
}

void AddDarvex2Resources(CResourceModule& module)
{
    AddStrings(module);
    RegisterDialogTemplate(module, IDD_PROGRESS, ProgressTemplate());
}

CResourceRegistration darvex2Resources(kDarvex2ResourceModule, &AddDarvex2Resources);

} // namespace
