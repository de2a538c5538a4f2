// The template of the independent plate placement's dialog, added to darvex5's module when it is
// loaded.
#include "slopeworks/frames/Com107_Dlg.h"
#include "slopeworks/shared/Darvex5Resources.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogTemplate.h"
#include "platform/window/ExtensionLibrary.h"

namespace {

constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
// Without ES_AUTOHSCROLL an edit box accepts no more text than fits its visible width.
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

DialogTemplate PlateTemplate()
{
    // Positions and sizes are dialog units, which scale with the font set below. The width of 180
    // leaves a right margin of 7: the name box ends at 50 + 123 = 173, as does the cancel button.
    DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "独立板の配置", 0, 0, 180, 86, {}};
    dialog.fontName = "ＭＳ Ｐゴシック";
    // The list order is also the tab order. The three edit ids must stay those that
    // CCom107_Dlg::DoDataExchange binds.
    dialog.items = {
        {(UINT)IDC_STATIC, WC_STATIC, kText, "部品名", 7, 9, 40, 8},
        {(UINT)IDC_COM107_NAME, WC_EDIT, kEdit | ES_READONLY, "", 50, 7, 123, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "横ピッチ", 7, 27, 40, 8},
        {(UINT)IDC_COM107_PITCH_H, WC_EDIT, kEdit, "", 50, 25, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 114, 27, 20, 8},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "縦ピッチ", 7, 45, 40, 8},
        {(UINT)IDC_COM107_PITCH_V, WC_EDIT, kEdit, "", 50, 43, 60, 12},
        {(UINT)IDC_STATIC, WC_STATIC, kText, "mm", 114, 45, 20, 8},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 66, 66, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 123, 66, 50, 14},
    };
    return dialog;
}

void AddCom107Resources(CResourceModule& module)
{
    RegisterDialogTemplate(module, IDD_COM107_PLATE, PlateTemplate());
}

// Nothing else refers to AddCom107Resources, so without this object CCom107_Dlg would find no
// template under IDD_COM107_PLATE.
CResourceRegistration com107Resources(kDarvex5ResourceModule, &AddCom107Resources);

} // namespace
