// The value box on the host's template, used as a command and its user use it: presetting, the current
// value a command shows, typing a value and unit and confirming it to the view, refused values, and the
// unit carried from one box to the next.
#include "core/dimensions/SizeInput1.h"

#include "core/hostlink/HostProtocol.h"
#include "host/HostResources.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/dialogs/DialogTexts.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SizeInput1Test : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        RegisterHostResources();
    }

    // A box opened as the commands open theirs: no parent, then made on template 180 with the view as
    // parent, and shown.
    std::unique_ptr<CSizeInput1> OpenBox(const char* caption = "長さ", CWnd* parent = nullptr)
    {
        auto box = std::make_unique<CSizeInput1>(nullptr, caption);
        EXPECT_TRUE(box->Create(IDD_SIZE_INPUT, parent ? parent : View()));
        box->ShowWindow(SW_SHOW);
        return box;
    }

    int ValuesEntered() const { return View()->m_log.Count(WM_CAD_VALUE_ENTERED); }

    // The current value shown after the command sends v at the scale.
    static CString Shown(CSizeInput1& box, double v, int scale)
    {
        box.SendMessage(WM_CAD_SHOW_VALUE, (WPARAM)&v, scale);
        CString text;
        box.GetDlgItemText(IDC_SIZE_NOW, text);
        return text;
    }

    StaticGuard<int> m_unit{CSizeInput1::sTanni, 0};
    UiScript m_ui;
};

TEST_F(SizeInput1Test, OpensWithItsCaptionAndTheLastUnit)
{
    CSizeInput1::sTanni = 2;
    auto box = OpenBox("半径");
    CDialogUser user(box.get());
    CString title;
    box->GetWindowText(title);
    EXPECT_EQ(title, "半径の入力");
    EXPECT_EQ(user.GetText(IDC_SIZE_CAPTION), "半径＝");
    EXPECT_EQ(user.GetText(IDC_SIZE_NOW_CAPTION), "現在の半径");
    EXPECT_EQ(user.GetText(IDC_SIZE_VALUE), "0");
    EXPECT_EQ(user.GetText(IDC_SIZE_TANNI), "用紙 mm");
    EXPECT_TRUE(user.IsEnabled(IDC_SIZE_TANNI));
    // Shown, the box waits for typing in its value field.
    EXPECT_EQ(CWnd::GetFocus(), box->GetDlgItem(IDC_SIZE_VALUE));

    box->SetValCaption("角度");
    box->GetWindowText(title);
    EXPECT_EQ(title, "角度の入力");
    EXPECT_EQ(user.GetText(IDC_SIZE_CAPTION), "角度＝");
    EXPECT_EQ(user.GetText(IDC_SIZE_NOW_CAPTION), "現在の角度");

    CSizeInput1 plain;
    EXPECT_EQ(plain.m_strCaption, "値");
}

TEST_F(SizeInput1Test, PresetValuesAreShownInTheirUnitWithFiveDecimals)
{
    CSizeInput1::sTanni = 3;
    auto box = OpenBox();
    CDialogUser user(box.get());
    struct Case {
        double v;
        double scale;
        int unit;
        const char* shown;
        int shownUnit;
    };
    const Case cases[] = {
        {2.5, 100, 0, "250", 0},
        {2.5, 100, 1, "0.25", 1},
        {2.5, 100, 2, "2.5", 2},
        {2.5, 100, 3, "0.0025", 3},
        {1.0 / 3, 1, 2, "0.33333", 2},
        {0.1234567, 1, 2, "0.12346", 2},
        {12.999996, 1, 2, "13", 2},
        // -1 stands for the last unit chosen.
        {2.5, 100, -1, "0.0025", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        box->SetDefault(c.v, c.scale, c.unit);
        EXPECT_EQ(user.GetText(IDC_SIZE_VALUE), c.shown);
        EXPECT_EQ(box->GetTanni(), c.shownUnit);
    }
    box->SetDefault(2.5, 100, 0);
    EXPECT_EQ(box->GetValue(), 250.0);
}

TEST_F(SizeInput1Test, CurrentValueIsShownInTheChosenUnitUnlessTheComboIsOff)
{
    auto box = OpenBox();
    CDialogUser user(box.get());
    const char* inUnit[] = {"2500.000000", "2.500000", "12.500000", "0.012500"};
    for (int unit = 0; unit < 4; ++unit) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(user.Choose(IDC_SIZE_TANNI, unit));
        EXPECT_EQ(Shown(*box, 12.5, 200), inUnit[unit]);
    }

    box->EnableCombo(0);
    EXPECT_FALSE(user.IsEnabled(IDC_SIZE_TANNI));
    EXPECT_EQ(Shown(*box, 12.5, 200), "12.500000");
    box->SetDefault(1, 1, 0);
    EXPECT_EQ(Shown(*box, 12.5, 200), "12.500000");

    // A message that carries no value leaves the display as it was.
    EXPECT_EQ(box->SendMessage(WM_CAD_SHOW_VALUE, 0, 200), 0);
    EXPECT_EQ(user.GetText(IDC_SIZE_NOW), "12.500000");
}

TEST_F(SizeInput1Test, OkSendsTheTypedValueAndUnitToTheViewAndCloses)
{
    Document()->m_nScale = 100;
    auto box = OpenBox();
    CDialogUser user(box.get());
    user.Type(IDC_SIZE_VALUE, "2.5");
    user.Choose(IDC_SIZE_TANNI, 1);
    user.Click(IDOK);

    ASSERT_EQ(ValuesEntered(), 1);
    EXPECT_EQ(View()->m_log.Last(WM_CAD_VALUE_ENTERED)->lParam, 1);
    EXPECT_EQ(View()->m_dEnteredValue, 2.5);
    EXPECT_EQ(View()->m_nEnteredUnit, 1);
    // The host hands the command 2.5 full-size metres at 1:100 as paper millimetres.
    EXPECT_DOUBLE_EQ(View()->m_dInputParam, 25.0);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_TRUE(m_ui.Boxes().empty());
}

TEST_F(SizeInput1Test, WithTheComboOffTheValueGoesWithoutUnit)
{
    auto box = OpenBox("角度");
    box->EnableCombo(0);
    box->ReaveClose(0);
    CDialogUser user(box.get());
    user.Type(IDC_SIZE_VALUE, "45");
    user.PressKey(VK_RETURN);
    ASSERT_EQ(ValuesEntered(), 1);
    EXPECT_EQ(View()->m_nEnteredUnit, -1);
    EXPECT_EQ(View()->m_dInputParam, 45.0);
    // Kept open for the next value.
    EXPECT_TRUE(box->IsWindowVisible());
    user.Type(IDC_SIZE_VALUE, "90");
    user.Click(IDOK);
    EXPECT_EQ(ValuesEntered(), 2);
    EXPECT_EQ(View()->m_dEnteredValue, 90.0);
    EXPECT_TRUE(box->IsWindowVisible());
}

TEST_F(SizeInput1Test, RefusedValuesAreReportedAndSendNothing)
{
    auto box = OpenBox();
    CDialogUser user(box.get());
    const CString range = FormatDialogText(DialogTexts::kNumberRange, "0", "99999");
    struct Case {
        const char* typed;
        CString message;
    };
    const Case cases[] = {
        {"abc", DialogTexts::kEnterNumber},
        {"", DialogTexts::kEnterNumber},
        {"12,5", DialogTexts::kEnterNumber},
        {"-0.5", range},
        {"100000", range},
        {"1e400", DialogTexts::kEnterNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        size_t before = m_ui.Boxes().size();
        user.Type(IDC_SIZE_VALUE, c.typed);
        user.Click(IDOK);
        ASSERT_EQ(m_ui.Boxes().size(), before + 1);
        EXPECT_EQ(m_ui.Boxes().back().text, c.message);
        EXPECT_EQ(ValuesEntered(), 0);
        EXPECT_TRUE(box->IsWindowVisible());
        EXPECT_EQ(CWnd::GetFocus(), box->GetDlgItem(IDC_SIZE_VALUE));
    }
    // The bounds themselves are accepted.
    user.Type(IDC_SIZE_VALUE, "99999");
    user.Click(IDOK);
    EXPECT_EQ(ValuesEntered(), 1);
    EXPECT_EQ(View()->m_dEnteredValue, 99999.0);
}

TEST_F(SizeInput1Test, ChosenUnitIsWhereTheNextBoxStarts)
{
    auto first = OpenBox();
    CDialogUser user(first.get());
    user.Choose(IDC_SIZE_TANNI, 3);
    EXPECT_EQ(CSizeInput1::sTanni, 3);
    user.Click(IDCANCEL);
    EXPECT_EQ(ValuesEntered(), 0);
    first.reset();

    auto next = OpenBox();
    CDialogUser nextUser(next.get());
    EXPECT_EQ(nextUser.GetText(IDC_SIZE_TANNI), "用紙 m");
    next->SetDefault(2.5, 100, -1);
    EXPECT_EQ(nextUser.GetText(IDC_SIZE_VALUE), "0.0025");
    nextUser.Click(IDOK);
    EXPECT_EQ(View()->m_nEnteredUnit, 3);
    EXPECT_DOUBLE_EQ(View()->m_dInputParam, 2.5);
}

TEST_F(SizeInput1Test, FocusValueIsSelectedForTypingOver)
{
    auto box = OpenBox();
    CDialogUser user(box.get());
    user.Focus(IDOK);
    box->SetFocusValue(17.25);
    EXPECT_EQ(user.GetText(IDC_SIZE_VALUE), "17.25");
    auto* field = static_cast<CEdit*>(box->GetDlgItem(IDC_SIZE_VALUE));
    EXPECT_EQ(CWnd::GetFocus(), field);
    int start = -1, end = -1;
    field->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    // Hidden and shown again, the box puts the focus back on its whole value.
    box->ShowWindow(SW_HIDE);
    user.Focus(IDOK);
    box->ShowWindow(SW_SHOW);
    EXPECT_EQ(CWnd::GetFocus(), field);
    field->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
}

// A command may preset its box before making the window: the members keep the settings and the window
// takes them when it opens.
TEST_F(SizeInput1Test, SettingsMadeBeforeTheWindowAreKept)
{
    CSizeInput1 box(nullptr, "書出し位置");
    box.SetDefault(2.5, 100, 0);
    box.EnableCombo(0);
    box.ReaveClose(0);
    box.SetFocusValue(7.5);
    EXPECT_EQ(box.GetValue(), 7.5);
    EXPECT_EQ(box.GetTanni(), 0);

    ASSERT_TRUE(box.Create(IDD_SIZE_INPUT, View()));
    CDialogUser user(&box);
    EXPECT_EQ(user.GetText(IDC_SIZE_VALUE), "7.5");
    EXPECT_FALSE(user.IsEnabled(IDC_SIZE_TANNI));
    user.Click(IDOK);
    EXPECT_EQ(View()->m_nEnteredUnit, -1);
}

// Without a drawing view OK sends nothing and still closes the box.
TEST_F(SizeInput1Test, WithoutAViewOkOnlyCloses)
{
    auto box = OpenBox("長さ", MainFrame());
    Host().CloseDrawings();
    ASSERT_EQ(GetViewPtr(), nullptr);
    CDialogUser user(box.get());
    user.Type(IDC_SIZE_VALUE, "3");
    user.Click(IDOK);
    EXPECT_FALSE(box->IsWindowVisible());
    EXPECT_TRUE(m_ui.Boxes().empty());
}

} // namespace
