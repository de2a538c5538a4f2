// The test-support pieces that other tests rely on to leave nothing behind: the static guard, the user
// script, and the host's teardown.
#include "tests/support/StaticGuard.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiScript.h"

#include "core/hostlink/HostProtocol.h"
#include "platform/dialogs/DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

int g_setting = 10;

constexpr UINT kProbeDialog = 9301;

void RegisterProbeTemplate(CResourceModule& module)
{
    DialogTemplate probe{WS_POPUP | WS_CAPTION | DS_MODALFRAME, "probe", 0, 0, 100, 40, {}, "", 9, 0};
    probe.items = {
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 10, 20, 30, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 50, 20, 30, 14},
    };
    RegisterDialogTemplate(module, kProbeDialog, probe);
}

CResourceRegistration probeTemplates("support-tests", &RegisterProbeTemplate);

class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(kProbeDialog) {}
};

}  // namespace

TEST(StaticGuardTest, RestoresTheVariableHoweverItChanged)
{
    {
        StaticGuard<int> guard(g_setting);
        g_setting = 99;
        EXPECT_EQ(guard.Saved(), 10);
    }
    EXPECT_EQ(g_setting, 10);
    {
        StaticGuard<int> guard(g_setting, 20);
        EXPECT_EQ(g_setting, 20);
    }
    EXPECT_EQ(g_setting, 10);
}

TEST(UiScriptTest, AnswersBoxesInOrderAndCleansUp)
{
    {
        UiScript script;
        script.Answer(IDNO).Answer(IDCANCEL);
        EXPECT_EQ(AfxMessageBox("first", MB_YESNO), IDNO);
        EXPECT_EQ(AfxMessageBox("second", MB_OKCANCEL), IDCANCEL);
        // The script is used up: the default button answers.
        EXPECT_EQ(AfxMessageBox("third", MB_YESNO | MB_DEFBUTTON2), IDNO);
        EXPECT_EQ(script.BoxTexts(), (std::vector<CString>{"first", "second", "third"}));
        EXPECT_EQ(script.Unanswered(), 0);
        script.Answer(IDYES);
        EXPECT_EQ(script.Unanswered(), 1);
    }
    EXPECT_TRUE(GetMessageBoxLog().empty());
    EXPECT_EQ(PendingMessageBoxAnswers(), 0);
}

// A driver installed through the script drives its dialogs while the script lives, and no longer after.
TEST(UiScriptTest, DrivesDialogsOnlyWhileItLives)
{
    int runs = 0;
    {
        UiScript script;
        script.Drive<ProbeDialog>([&](CDialogUser& user) {
            ++runs;
            user.Click(IDCANCEL);
        });
        ProbeDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    {
        UiScript script;
        ProbeDialog dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);   // no driver: accepted as initialised
    }
    EXPECT_EQ(runs, 1);
}

TEST(TestHostTest, TeardownLeavesNoWindowsBehind)
{
    HWND mainHandle = nullptr;
    HWND viewHandle = nullptr;
    {
        TestHost host;
        ASSERT_TRUE(host.Open());
        mainHandle = host.MainFrame()->m_hWnd;
        viewHandle = host.View()->m_hWnd;
        EXPECT_EQ(AfxGetApp(), &host.App());
        EXPECT_EQ(GetViewPtr(), host.View());
        host.MainFrame()->PostMessage(WM_CAD_END_COMMAND, 0, 0);   // left in the queue on purpose
    }
    EXPECT_FALSE(IsWindow(mainHandle));
    EXPECT_FALSE(IsWindow(viewHandle));
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(GetViewPtr(), nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}
