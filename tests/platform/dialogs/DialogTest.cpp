// Modal and modeless dialogs from templates: creation of the controls, the modal run through a driver,
// validation that keeps the dialog open, the dialog keys and the dialog's default processing.
#include "platform/dialogs/DialogDriver.h"

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSettingsDialog = 9101;
constexpr UINT kNoDefaultDialog = 9102;
constexpr UINT kListedDialog = 9103;
constexpr int kCountEdit = 1001;
constexpr int kLengthEdit = 1002;
constexpr int kNameEdit = 1003;
constexpr int kCheck = 1004;
constexpr int kFirstRadio = 1005;
constexpr int kSecondRadio = 1006;
constexpr int kCombo = 1007;
constexpr int kApplyButton = 1008;

// The order of the items is the tab order. The tests rely on kCountEdit being the first tab stop
// of the settings dialog and IDCANCEL the last. WS_GROUP on the combo ends the radio group, so the
// group holds two buttons.
void RegisterTestTemplates(CResourceModule& module)
{
    DialogTemplate settings{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "設定", 0, 0, 200, 120, {}};
    settings.items = {
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE | SS_LEFT, "個数", 5, 5, 40, 8},
        {kCountEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", 50, 5, 60, 12},
        {kLengthEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER, "", 50, 20, 60, 12},
        {kNameEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_BORDER, "", 50, 35, 60, 12},
        {kCheck, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "使う", 5, 50, 60, 10},
        {kFirstRadio, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "A", 5, 62, 30, 10},
        {kSecondRadio, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "B", 40, 62, 30, 10},
        {kCombo, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, "", 5, 75, 80, 60},
        {kApplyButton, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "適用", 90, 100, 40, 14},
        {IDOK, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 130, 100, 30, 14},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "ｷｬﾝｾﾙ", 165, 100, 30, 14},
    };
    RegisterDialogTemplate(module, kSettingsDialog, settings);

    // This dialog has neither an IDOK button nor a default push button, so Escape is tried where
    // just a cancel button exists.
    DialogTemplate noDefault{WS_POPUP | WS_CAPTION, "no default", 0, 0, 100, 50, {}};
    noDefault.items = {
        {kCountEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 60, 12},
        {IDCANCEL, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 50, 30, 40, 14},
    };
    RegisterDialogTemplate(module, kNoDefaultDialog, noDefault);

    // The list box reuses the id kCountEdit, so in this dialog that id takes LB_ messages. The
    // strings are attached to the items by position, and items[0] must remain the combo.
    DialogTemplate listed{WS_POPUP | WS_CAPTION, "listed", 0, 0, 100, 80, {}};
    listed.items = {
        {kCombo, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, "", 5, 5, 60, 60},
        {kCountEdit, "LISTBOX", WS_VISIBLE | WS_TABSTOP, "", 5, 20, 60, 40},
    };
    listed.items[0].items = {"mm", "m"};
    listed.items[1].items = {"一", "二", "三"};
    RegisterDialogTemplate(module, kListedDialog, listed);
}

CResourceRegistration testTemplates("dialog-tests", &RegisterTestTemplates);

// The initial values are valid ones: 5 lies within 1 to 10 and 2.5 within 0 to 1000. Tests compare
// with these defaults after a refusal, so changing one here changes their expectations.
class CSettingsDlg : public CDialog {
public:
    CSettingsDlg() : CDialog(kSettingsDialog) {}

    int m_count = 5;
    double m_length = 2.5;
    CString m_name = "abc";
    int m_check = 1;
    int m_radio = 1;
    int m_comboIndex = 2;
    CComboBox m_combo;
    // IDCANCEL with BN_CLICKED gives 2 * 100 + 0 = 200, and kCountEdit with EN_KILLFOCUS gives
    // 100100 + 512 = 100612. Edit codes are larger than 99, so the id cannot be recovered by
    // dividing by 100; compare whole sums.
    std::vector<int> m_commands;      // control notifications the dialog received, as id * 100 + code
    int m_applied = 0;

    BOOL OnInitDialog() override
    {
        // The combo is filled before the members are shown, so that the index can be selected.
        m_combo.SubclassDlgItem(kCombo, this);
        // AddString needs the window that SubclassDlgItem has just attached to m_combo. Three
        // strings make the initial index 2 valid.
        for (const char* item : {"赤", "緑", "青"})
            m_combo.AddString(item);
        return CDialog::OnInitDialog();
    }

    // Each range check directly follows the exchange of its own field, since a refusal puts the
    // focus on the control exchanged last. When the controls are read, a refusal ends the run:
    // fields above it keep their new values and fields below it are not read.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kCountEdit, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
        DDX_Text(pDX, kLengthEdit, m_length);
        DDV_MinMaxDouble(pDX, m_length, 0.0, 1000.0);
        DDX_Text(pDX, kNameEdit, m_name);
        DDX_Check(pDX, kCheck, m_check);
        DDX_Radio(pDX, kFirstRadio, m_radio);
        DDX_CBIndex(pDX, kCombo, m_comboIndex);
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override
    {
        // Recording comes before the routing, so a notification is listed even if no handler takes
        // it. Calls that carry pExtra are left out.
        if (!pExtra)
            m_commands.push_back((int)nID * 100 + nCode);
        if (nID == kApplyButton && nCode == BN_CLICKED) {
            // m_applied counts successful exchanges only, as UpdateData returns FALSE when a field
            // is refused. Returning TRUE ends the routing of this command.
            m_applied += UpdateData(TRUE) ? 1 : 0;
            return TRUE;
        }
        return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Drivers, the message box script and its log are shared by the whole program. They are reset
// before and after each test, so that neither a leftover driver nor an old message can affect the
// next one.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveAllDialogDrivers();
        ClearMessageBoxLog();
        SetMessageBoxScript({});
        AfxResetMessageQueue();
    }
    void TearDown() override
    {
        RemoveAllDialogDrivers();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }
};

TEST_F(DialogTest, InitialisationShowsTheMembersInTheControls)
{
    CSettingsDlg dialog;
    CString count, length, name, combo;
    int check = -1, first = -1, second = -1;
    // The driver runs inside DoModal, while the controls exist. What it sees is copied into locals
    // and checked afterwards, when the window is gone. The -1 values would show that the driver
    // did not run.
    InstallDialogDriverFor<CSettingsDlg>([&](CDialogUser& user) {
        count = user.GetText(kCountEdit);
        length = user.GetText(kLengthEdit);
        name = user.GetText(kNameEdit);
        combo = user.GetText(kCombo);
        check = user.GetCheck(kCheck);
        first = user.GetCheck(kFirstRadio);
        second = user.GetCheck(kSecondRadio);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(count, "5");
    EXPECT_EQ(length, "2.5");
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(combo, "青");
    EXPECT_EQ(check, BST_CHECKED);
    EXPECT_EQ(first, BST_UNCHECKED);
    EXPECT_EQ(second, BST_CHECKED);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, OkExchangesTheValuesTheUserSet)
{
    CSettingsDlg dialog;
    // This driver is installed for the template id, the one above for the dialog class. The check
    // box starts checked from m_check = 1, so a click clears it, and the blanks around 1000 are
    // ignored.
    InstallDialogDriver(kSettingsDialog, [](CDialogUser& user) {
        EXPECT_TRUE(user.Type(kCountEdit, "7"));
        EXPECT_TRUE(user.Type(kLengthEdit, " 1000 "));
        EXPECT_TRUE(user.Type(kNameEdit, "法面"));
        EXPECT_TRUE(user.Click(kCheck));
        EXPECT_TRUE(user.Click(kFirstRadio));
        EXPECT_TRUE(user.Choose(kCombo, 1));
        EXPECT_TRUE(user.Click(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_DOUBLE_EQ(dialog.m_length, 1000.0);
    EXPECT_EQ(dialog.m_name, "法面");
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_radio, 0);
    EXPECT_EQ(dialog.m_comboIndex, 1);
    EXPECT_TRUE(GetMessageBoxLog().empty());
}

// A refused value shows the platform's message, keeps the dialog open with the focus on the control
// (its text selected) and leaves the member at its last valid value.
struct RefusedValue {
    int control;
    const char* text;
    const char* message;
};

// Deriving from DialogTest gives every refused value a fresh set of drivers and an empty message
// log.
class DialogValidationTest : public DialogTest, public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(DialogValidationTest, RefusedValueKeepsTheDialogOpen)
{
    const RefusedValue& refused = GetParam();
    CSettingsDlg dialog;
    bool openAfterOk = false;
    HWND focusAfterOk = nullptr;
    HWND refusedControl = nullptr;
    DWORD selectionAfterOk = 0;
    int countAfterOk = 0;
    double lengthAfterOk = 0;
    // The first OK is refused and the state is recorded while the dialog is still open. "3" is
    // then typed because it is valid for both fields, as a count from 1 to 10 and as a length from
    // 0 to 1000, so the second OK ends the run.
    InstallDialogDriverFor<CSettingsDlg>([&](CDialogUser& user) {
        user.Type(refused.control, refused.text);
        user.Click(IDOK);
        openAfterOk = user.IsOpen();
        focusAfterOk = ::GetFocus();
        refusedControl = user.GetControl(refused.control)->m_hWnd;
        // EM_GETSEL returns the start of the selection in the low word and its end in the high
        // word.
        selectionAfterOk = (DWORD)user.GetControl(refused.control)->SendMessage(EM_GETSEL);
        countAfterOk = dialog.m_count;
        lengthAfterOk = dialog.m_length;
        user.Type(refused.control, "3");
        user.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(focusAfterOk, refusedControl);
    EXPECT_EQ(LOWORD(selectionAfterOk), 0);
    // A selection from 0 to the length covers the whole text. strlen counts bytes, so the end is a
    // byte position for the full-width digits too. The empty text gives 0 and 0.
    EXPECT_EQ(HIWORD(selectionAfterOk), (int)strlen(refused.text));
    // "12" is read as a number and fails only at the range check, after the exchange has assigned
    // it. The member still shows 5, so a refusal takes the assignment back.
    EXPECT_EQ(countAfterOk, 5);
    EXPECT_DOUBLE_EQ(lengthAfterOk, 2.5);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, refused.message);
    EXPECT_EQ(GetMessageBoxLog()[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
}

// The message tells which step refused. "12" and "0" are integers outside 1 to 10 and name the
// limits; "3.5", the empty text and 99999999999, which does not fit an int, are not read at all
// and get the general message.
INSTANTIATE_TEST_SUITE_P(
    Values, DialogValidationTest,
    ::testing::Values(RefusedValue{kCountEdit, "12", "1 から 10 までの整数を入力してください。"},
                      RefusedValue{kCountEdit, "0", "1 から 10 までの整数を入力してください。"},
                      RefusedValue{kCountEdit, "3.5", "整数を入力してください。"},
                      RefusedValue{kCountEdit, "", "整数を入力してください。"},
                      RefusedValue{kCountEdit, "99999999999", "整数を入力してください。"},
                      RefusedValue{kLengthEdit, "1000.1", "0 から 1000 までの数値を入力してください。"},
                      RefusedValue{kLengthEdit, "-0.5", "0 から 1000 までの数値を入力してください。"},
                      RefusedValue{kLengthEdit, "1,5", "数値を入力してください。"},
                      RefusedValue{kLengthEdit, "inf", "数値を入力してください。"},
                      RefusedValue{kLengthEdit, "１２", "数値を入力してください。"}));

TEST_F(DialogTest, NotificationsArriveAsTheUsersActionsSendThem)
{
    CSettingsDlg dialog;
    InstallDialogDriverFor<CSettingsDlg>([&](CDialogUser& user) {
        // Creating and filling the dialog may already have recorded notifications; clearing them
        // leaves those of the user's actions.
        dialog.m_commands.clear();
        user.Type(kNameEdit, "x");
        user.Choose(kCombo, 0);
        user.Click(kCheck);
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
    // kCountEdit has the focus at the start, so its EN_KILLFOCUS comes first. Clicking the check
    // box does not move the focus: the combo loses it only when the cancel button is pressed. The
    // comparison covers the order as well as the content.
    std::vector<int> expected = {
        kCountEdit * 100 + EN_KILLFOCUS, kNameEdit * 100 + EN_SETFOCUS, kNameEdit * 100 + EN_UPDATE,
        kNameEdit * 100 + EN_CHANGE,     kNameEdit * 100 + EN_KILLFOCUS, kCombo * 100 + CBN_SETFOCUS,
        kCombo * 100 + CBN_DROPDOWN,     kCombo * 100 + CBN_SELCHANGE,   kCombo * 100 + CBN_SELENDOK,
        kCombo * 100 + CBN_CLOSEUP,      kCheck * 100 + BN_CLICKED,
        // The push button takes the focus as the mouse presses it.
        kCombo * 100 + CBN_KILLFOCUS,    IDCANCEL * 100 + BN_CLICKED,
    };
    EXPECT_EQ(dialog.m_commands, expected);
}

TEST_F(DialogTest, NotificationsOfTheExchangeItselfAreNotDispatched)
{
    CSettingsDlg dialog;
    InstallDialogDriverFor<CSettingsDlg>([&](CDialogUser& user) {
        dialog.m_commands.clear();
        // Apply runs UpdateData(TRUE) within its own command. A notification dispatched during
        // that exchange would be recorded between the entries of Apply and Cancel.
        user.Click(kApplyButton);
        user.Click(IDCANCEL);
    });
    dialog.DoModal();
    // The first field loses the focus to the button pressed.
    std::vector<int> expected = {kCountEdit * 100 + EN_KILLFOCUS, kApplyButton * 100 + BN_CLICKED,
                                 IDCANCEL * 100 + BN_CLICKED};
    EXPECT_EQ(dialog.m_applied, 1);
    EXPECT_EQ(dialog.m_commands, expected);
}

TEST_F(DialogTest, WithoutDriverTheDialogIsAcceptedAsInitialised)
{
    CSettingsDlg dialog;
    // 8 differs from the default 5 and lies in range, so the result shows that the value went into
    // the edit and came back through the automatic OK.
    dialog.m_count = 8;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 8);
    EXPECT_EQ(dialog.m_comboIndex, 2);
}

TEST_F(DialogTest, WithoutDriverAnInvalidInitialValueEndsWithCancel)
{
    CSettingsDlg dialog;
    // Showing 50 is not checked, so the dialog opens. The automatic OK is then refused with one
    // message, and the run ends with IDCANCEL, not with a second attempt.
    dialog.m_count = 50;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_count, 50);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
}

TEST_F(DialogTest, DialogKeys)
{
    struct KeyCase {
        UINT templateId;
        UINT key;
        INT_PTR result;
    };
    for (const KeyCase& keyCase : {KeyCase{kSettingsDialog, VK_RETURN, IDOK}, KeyCase{kSettingsDialog, VK_ESCAPE, IDCANCEL},
                                   KeyCase{kNoDefaultDialog, VK_ESCAPE, IDCANCEL}}) {
        // A plain CDialog exchanges no members, so no validation can interfere and the result
        // depends on the key and the template.
        CDialog dialog(keyCase.templateId);
        InstallDialogDriver(keyCase.templateId, [&](CDialogUser& user) { user.PressKey(keyCase.key); });
        EXPECT_EQ(dialog.DoModal(), keyCase.result) << keyCase.templateId << " " << keyCase.key;
    }
}

TEST_F(DialogTest, TabMovesTheFocusAlongTheTabStops)
{
    CDialog dialog(kSettingsDialog);
    std::vector<int> focused;
    InstallDialogDriver(kSettingsDialog, [&](CDialogUser& user) {
        // The label comes first in the template but is no tab stop, so the focus starts on
        // kCountEdit and Tab takes it to kLengthEdit.
        focused.push_back(::GetDlgCtrlID(::GetFocus()));
        user.PressKey(VK_TAB);
        focused.push_back(::GetDlgCtrlID(::GetFocus()));
        // IDCANCEL is the last tab stop, so the next Tab has to wrap round to kCountEdit.
        user.Focus(IDCANCEL);
        user.PressKey(VK_TAB);
        focused.push_back(::GetDlgCtrlID(::GetFocus()));
        user.PressKey(VK_ESCAPE);
    });
    dialog.DoModal();
    EXPECT_EQ(focused, (std::vector<int>{kCountEdit, kLengthEdit, kCountEdit}));
}

TEST_F(DialogTest, CloseBoxCancels)
{
    CDialog dialog(kSettingsDialog);
    InstallDialogDriver(kSettingsDialog, [](CDialogUser& user) { user.Close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, OwnerIsDisabledWhileTheDialogRunsAndGetsTheFocusBack)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CDialog dialog(kSettingsDialog, &owner);
    BOOL enabledWhileRunning = TRUE;
    HWND dialogOwner = nullptr;
    InstallDialogDriver(kSettingsDialog, [&](CDialogUser& user) {
        // These states exist only during the run, so the driver reads them. For a popup window
        // GetParent returns the owner.
        enabledWhileRunning = owner.IsWindowEnabled();
        dialogOwner = ::GetParent(user.GetDialog()->m_hWnd);
        user.Click(IDCANCEL);
    });
    // The owner must hold the focus before the run, or there would be nothing to give back to it.
    owner.SetFocus();
    dialog.DoModal();
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_EQ(dialogOwner, owner.m_hWnd);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), owner.m_hWnd);
}

TEST_F(DialogTest, ScriptErrorStillEndsTheRun)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CDialog dialog(kSettingsDialog, &owner);
    // The template has no control 4242, so Click throws inside the driver. The exception leaves
    // DoModal, but the window must be destroyed and the owner enabled again first; otherwise the
    // owner would stay blocked.
    InstallDialogDriver(kSettingsDialog, [](CDialogUser& user) { user.Click(4242); });
    EXPECT_THROW(dialog.DoModal(), CInvalidArgException);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne)
{
    CDialog dialog(4711u);
    // -1 differs from IDOK and IDCANCEL, so a caller can tell a dialog that did not open from one
    // that was cancelled.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(4711u));
}

TEST_F(DialogTest, EndDialogInOnInitDialogSkipsTheDriver)
{
    struct CQuickDlg : CDialog {
        CQuickDlg() : CDialog(kSettingsDialog) {}
        BOOL OnInitDialog() override
        {
            // The result is set before the run begins, so DoModal must notice it and return 42
            // without calling the driver.
            EndDialog(42);
            return TRUE;
        }
    } dialog;
    bool driverRan = false;
    InstallDialogDriver(kSettingsDialog, [&](CDialogUser&) { driverRan = true; });
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(driverRan);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed)
{
    CSettingsDlg dialog;
    ASSERT_TRUE(dialog.Create(kSettingsDialog));
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kCountEdit)->GetParent(), &dialog);
    // Create returns at once, so no driver is needed: the test acts as the user directly, and
    // calls UpdateData itself instead of pressing OK.
    CDialogUser user(&dialog);
    EXPECT_TRUE(user.IsOpen());
    user.Type(kCountEdit, "9");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_count, 9);
    // Cancel on a modeless dialog hides it; the window stays until it is destroyed.
    dialog.ShowWindow(SW_SHOW);
    // The template has no WS_VISIBLE. Showing the window just before makes its hidden state below
    // the effect of Cancel.
    user.Click(IDCANCEL);
    EXPECT_NE(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(dialog.IsWindowVisible());
    // The result is kept although no modal run was there to return it.
    EXPECT_EQ(dialog.GetModalResult(), IDCANCEL);
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(user.IsOpen());
}

TEST_F(DialogTest, ControlsArePlacedInPixelsFromDialogUnits)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kSettingsDialog));
    CRect rect;
    dialog.GetDlgItem(kCountEdit)->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while the template's are relative to the dialog. The
    // edit at 50, 5 with size 60 x 12 gets left 50 * 6 / 4 = 75, top 5 * 12 / 8 = 7.5, rounded to
    // 8, width 90 and height 18, hence right 165 and bottom 26.
    dialog.ScreenToClient(&rect);
    // 9-point font: base units 6 x 12, so x * 6 / 4 and y * 12 / 8.
    EXPECT_EQ(rect, CRect(75, 8, 165, 26));
    // 4 horizontal and 8 vertical units make one base unit of 6 x 12 pixels, so the corner 4, 8
    // becomes 6, 12 and the corner 8, 16 becomes 12, 24.
    RECT units{4, 8, 8, 16};
    dialog.MapDialogRect(&units);
    EXPECT_EQ(CRect(units), CRect(6, 12, 12, 24));
    dialog.DestroyWindow();
}

TEST_F(DialogTest, DefaultButtonFollowsSetDefID)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(kSettingsDialog));
    EXPECT_EQ(dialog.GetDefID(), (DWORD)MAKELONG(IDOK, DC_HASDEFID));
    dialog.SetDefID(kApplyButton);
    EXPECT_EQ(dialog.GetDefID(), (DWORD)MAKELONG(kApplyButton, DC_HASDEFID));
    // The button types are numbers, not single flags, and BS_PUSHBUTTON is 0, so the style is
    // masked with BS_TYPEMASK and compared whole. The old default button must lose its style when
    // the new one gains it.
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, (DWORD)BS_PUSHBUTTON);
    EXPECT_EQ(dialog.GetDlgItem(kApplyButton)->GetStyle() & BS_TYPEMASK, (DWORD)BS_DEFPUSHBUTTON);
    dialog.DestroyWindow();
}

// Combo and list boxes hold the items their template gives them before the dialog initialises.
TEST_F(DialogTest, TemplateItemsFillCombosAndListsBeforeInitialisation)
{
    class CListedDlg : public CDialog {
    public:
        CListedDlg() : CDialog(kListedDialog) {}
        int comboCount = -1;
        void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, kCombo, index); }
        BOOL OnInitDialog() override
        {
            // The count is taken before the base class initialises the dialog, so it can only come
            // from the template. The strings must be there by then, as the exchange selects index
            // 1, the "m" checked below.
            comboCount = (int)SendDlgItemMessage(kCombo, CB_GETCOUNT);
            return CDialog::OnInitDialog();
        }
        int index = 1;
    } dialog;
    ASSERT_TRUE(dialog.Create(kListedDialog));
    EXPECT_EQ(dialog.comboCount, 2);
    CString text;
    dialog.GetDlgItemText(kCombo, text);
    EXPECT_EQ(text, "m");
    EXPECT_EQ(dialog.SendDlgItemMessage(kCountEdit, LB_GETCOUNT), 3);
    dialog.DestroyWindow();
}

} // namespace

namespace {

// A handler that fails as a file that cannot be read does, and a modeless dialog whose close box
// deletes it.
class CFailingDlg : public CSettingsDlg {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override
    {
        // The exception is thrown before the base class sees the command, so this click is neither
        // recorded nor applied.
        if (!pExtra && nID == kApplyButton && nCode == BN_CLICKED)
            AfxThrowFileException(CFileException::endOfFile, -1, "part.ccp");
        return CSettingsDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Only an object made with new may receive this, and nothing may use the dialog after the
    // call.
    void OnClose() override { delete this; }
};

TEST_F(DialogTest, AFailureOutOfAHandlerIsShownAndTheDialogGoesOn)
{
    int answered = -1;
    InstallDialogDriver(kSettingsDialog, [&](CDialogUser& user) {
        // The exception comes out of the dialog's handler, not out of the driver, so it does not
        // leave DoModal as the script error of the earlier test does. It becomes a message box,
        // and the same driver goes on to type and press OK.
        user.Click(kApplyButton);
        answered = user.IsOpen();
        user.Type(kCountEdit, "7");
        user.Click(IDOK);
    });
    CFailingDlg* dialog = new CFailingDlg;
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(dialog->m_count, 7);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text.str(), CFileException(CFileException::endOfFile, -1, "part.ccp").Describe());
    // The run ended with OK and OnClose was not called, so the object still exists and the test
    // has to delete it.
    delete dialog;
}

TEST_F(DialogTest, AnActionThatDeletesAModelessDialogEndsItsUser)
{
    auto* dialog = new CFailingDlg;
    ASSERT_TRUE(dialog->Create(kSettingsDialog));
    CDialogUser user(dialog);
    EXPECT_TRUE(user.IsOpen());
    // This deletes the dialog through OnClose and leaves the local pointer dangling. From here on
    // only user may be asked: it reports the dialog as closed and throws for a control instead of
    // reaching into the deleted object.
    user.Close();
    EXPECT_FALSE(user.IsOpen());
    EXPECT_THROW(user.GetControl(kCountEdit), CInvalidArgException);
}

} // namespace
