// A small program with one dialog and no driver: run on a terminal, the console driver answers it.
// The pseudo-terminal test of the console driver runs it; it is also handy to try the driver by hand.
#include "platform/dialogs/DialogDriver.h"

#include "platform/window/MessageBox.h"

#include <cstdio>

namespace {

constexpr UINT kDemoDialog = 100;
constexpr int kCountEdit = 1001;
constexpr int kCheck = 1002;

void RegisterDemoTemplates(CResourceModule& module)
{
    DialogTemplate demo{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "本数の設定", 0, 0, 160, 70, {}};
    demo.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "アンカーの本数", 7, 7, 60, 8},
        {kCountEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER, "", 70, 5, 40, 12},
        {kCheck, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "二段", 7, 25, 60, 10},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 40, 50, 50, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 100, 50, 50, 14},
    };
    RegisterDialogTemplate(module, kDemoDialog, demo);
}

CResourceRegistration demoResources("console-demo", &RegisterDemoTemplates);

class CDemoDlg : public CDialog {
public:
    CDemoDlg() : CDialog(kDemoDialog) {}
    int m_count = 4;
    int m_twoTiers = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCountEdit, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Check(pDX, kCheck, m_twoTiers);
    }
};

} // namespace

int main()
{
    // Message boxes are recorded and answered with their default button, so that the terminal shows
    // only the dialog.
    SetMessageBoxScript({});
    CDemoDlg dialog;
    INT_PTR result = dialog.DoModal();
    std::printf("result=%d count=%d twoTiers=%d messages=%d\n", (int)result, dialog.m_count, dialog.m_twoTiers,
                (int)GetMessageBoxLog().size());
    return 0;
}
