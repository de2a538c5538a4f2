// The settings sheet driven as a user drives it: the page it reopens at, the limits handed in and out as
// switched off, the reset button, refused values, and the colour page's configuration and preview.
#include "core/ui/MyPropertySheet.h"

#include "host/HostResources.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/RasterSurface.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tab positions on the sheet, used three ways below: to choose a tab, to compare with
// GetActiveIndex, and to preset the static CMyPropertySheet::Page so that a sheet opens there.
// They have to follow the order of the sheet's tabs.
constexpr int kColorTab = 0;
constexpr int kGridTab = 1;
constexpr int kSliderTab = 2;

// Each test first hands the user's actions to Drive as a lambda and then calls DoModal, which runs
// them while the sheet is open. Controls can be read only inside the lambda; the values handed
// back are read from the sheet object after DoModal has returned.
class MyPropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterHostResources(); }

    // Page is static, so the page one test leaves behind would decide where the next test's sheet
    // opens. The guard is given 0, the colour page, which is where the first test expects its
    // sheet to open.
    StaticGuard<int> m_page{CMyPropertySheet::Page, 0};
    UiScript m_ui;
};

TEST_F(MyPropertySheetTest, ReopensAtThePageItWasClosedOnWithoutApply)
{
    {
        // The first sheet lives in a block of its own, so that it is gone when Page is checked:
        // the page must be remembered outside the object.
        CMyPropertySheet sheet;
        sheet.SetGridSettings(12.5, 2.5, 1, 0);
        m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
            EXPECT_EQ(sheet.GetActiveIndex(), kColorTab);
            user.Choose(AFX_IDC_TAB_CONTROL, kSliderTab);
            user.Click(IDOK);
        });
        // Still in time although Drive was called above, because the lambda runs only within
        // DoModal. OK is clicked with the slider page showing, so its fields get values within
        // their ranges.
        sheet.SetPage3Settings(20, 30, 4, 1, 5);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // The grid page was never shown: it hands back exactly what it was given.
        double first = 0, second = 0;
        // The start values differ from the expected results (0 against 12.5 and 2.5, -2 against 1
        // and 0), so a getter that left an argument unwritten would be noticed.
        int firstChoice = -2, secondChoice = -2;
        sheet.GetGridSettings(first, second, firstChoice, secondChoice);
        EXPECT_EQ(first, 12.5);
        EXPECT_EQ(second, 2.5);
        EXPECT_EQ(firstChoice, 1);
        EXPECT_EQ(secondChoice, 0);
    }
    EXPECT_EQ(CMyPropertySheet::Page, kSliderTab);

    CMyPropertySheet again;
    again.SetPage3Settings(20, 30, 4, 1, 5);
    int openedAt = -1;
    // Starts as TRUE, and openedAt as -1, so that the checks after DoModal fail if the lambda
    // never ran.
    BOOL applyVisible = TRUE;
    CString caption;
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        openedAt = again.GetActiveIndex();
        CWnd* apply = again.GetDlgItem(ID_APPLY_NOW);
        // A missing button counts as hidden too: the null pointer ends the expression with false
        // before IsWindowVisible is called.
        applyVisible = apply && apply->IsWindowVisible();
        again.GetWindowText(caption);
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(openedAt, kSliderTab);
    EXPECT_FALSE(applyVisible);
    EXPECT_EQ(caption, "設定");
}

// kNoLimit stands for a limit that is switched off. It goes in as a number, appears as a ticked
// check beside a disabled edit, and comes out as the same number unless the user changes the
// check.
TEST_F(MyPropertySheetTest, NoLimitValuesSetTheOffChecksAndComeBackUnlessChanged)
{
    CMyPropertySheet::Page = kSliderTab;
    CMyPropertySheet sheet;
    sheet.SetPage3Settings(kNoLimit, 20, 3, 1, 5);
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        CDialogUser page = user.ActivePage();
        // The edit shows a usable number, not kNoLimit itself; it is the same 10 that the reset
        // button gives for this field.
        EXPECT_EQ(page.GetText(IDC_FIRST_LIMIT_EDIT), "10");
        EXPECT_FALSE(page.IsEnabled(IDC_FIRST_LIMIT_EDIT));
        EXPECT_EQ(page.GetCheck(IDC_FIRST_LIMIT_OFF), BST_CHECKED);
        EXPECT_EQ(page.GetText(IDC_SECOND_LIMIT_EDIT), "20");
        EXPECT_TRUE(page.IsEnabled(IDC_SECOND_LIMIT_EDIT));
        EXPECT_TRUE(page.IsEnabled(IDC_COUNT_EDIT));
        EXPECT_EQ(sheet.m_page3.m_slider.GetPos(), 3);
        user.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    int first = 0, second = 0, position = 0, countOn = 0, count = 0;
    sheet.GetPage3Settings(first, second, position, countOn, count);
    // The check decides here and not the text: the edit read 10 while the sheet was open, yet
    // kNoLimit comes back.
    EXPECT_EQ(first, kNoLimit);
    EXPECT_EQ(second, 20);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(countOn, 1);
    EXPECT_EQ(count, 5);

    // The user switches the first limit on and the second off.
    CMyPropertySheet changed;
    // Same start as above, so each difference in the results comes from the user's clicks.
    changed.SetPage3Settings(kNoLimit, 20, 3, 1, 5);
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        CDialogUser page = user.ActivePage();
        // The click toggles the check. It was ticked because of kNoLimit, so this unticks it and
        // enables the edit, which has to happen before the 7 is typed.
        page.Click(IDC_FIRST_LIMIT_OFF);
        EXPECT_TRUE(page.IsEnabled(IDC_FIRST_LIMIT_EDIT));
        page.Type(IDC_FIRST_LIMIT_EDIT, "7");
        page.Click(IDC_SECOND_LIMIT_OFF);
        EXPECT_FALSE(page.IsEnabled(IDC_SECOND_LIMIT_EDIT));
        // This check has the opposite sense of the two limit checks: ticked means that the count
        // is in use, so unticking it disables the edit.
        page.Click(IDC_COUNT_ON);
        EXPECT_FALSE(page.IsEnabled(IDC_COUNT_EDIT));
        user.Click(IDOK);
    });
    EXPECT_EQ(changed.DoModal(), IDOK);
    changed.GetPage3Settings(first, second, position, countOn, count);
    EXPECT_EQ(first, 7);
    // The edit still held 20 when its check was ticked, and the number gives way to kNoLimit.
    EXPECT_EQ(second, kNoLimit);
    EXPECT_EQ(countOn, 0);
}

// The sheet starts with both limits and the count switched off, the slider at 8 and the count at
// 3, so the reset has to alter each of these settings to reach the expected state.
TEST_F(MyPropertySheetTest, ResetRestoresTheStartValuesAndEnablesEveryEdit)
{
    CMyPropertySheet::Page = kSliderTab;
    CMyPropertySheet sheet;
    sheet.SetPage3Settings(kNoLimit, kNoLimit, 8, 0, 3);
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        CDialogUser page = user.ActivePage();
        page.Click(IDC_SLIDER_RESET);
        for (int edit : {IDC_FIRST_LIMIT_EDIT, IDC_SECOND_LIMIT_EDIT, IDC_COUNT_EDIT})
            EXPECT_TRUE(page.IsEnabled(edit)) << edit;
        EXPECT_EQ(page.GetText(IDC_FIRST_LIMIT_EDIT), "10");
        EXPECT_EQ(page.GetText(IDC_SECOND_LIMIT_EDIT), "50");
        EXPECT_EQ(page.GetText(IDC_COUNT_EDIT), "10");
        EXPECT_EQ(sheet.m_page3.m_slider.GetPos(), 5);
        // The reset moves only the slider control. m_sliderPos keeps the 8 handed in until the
        // page is applied, and GetPage3Settings gives 5 after OK.
        EXPECT_EQ(sheet.m_page3.m_sliderPos, 8) << "the member follows at OnApply";
        user.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    int first = 0, second = 0, position = 0, countOn = 0, count = 0;
    sheet.GetPage3Settings(first, second, position, countOn, count);
    // Plain numbers instead of kNoLimit show that the reset cleared the off checks as well as
    // filling in the edits.
    EXPECT_EQ(first, 10);
    EXPECT_EQ(second, 50);
    EXPECT_EQ(position, 5);
    EXPECT_EQ(countOn, 1);
    EXPECT_EQ(count, 10);
}

// A value outside its range keeps the sheet open with the range message; the member keeps its value.
TEST_F(MyPropertySheetTest, ValuesOutsideTheirRangeAreRefused)
{
    // Each case types one text into one field. Accepted and refused texts lie on both sides of a
    // bound where possible: 1000 and 1000.1 for the grid, 999 and 1000 for the first limit, 30 and
    // 31 for the count.
    const struct {
        int tab;
        int edit;
        const char* text;
        const char* message;   // null: accepted
    } cases[] = {
        {kGridTab, IDC_GRID_FIRST_EDIT, "1000", nullptr},
        {kGridTab, IDC_GRID_FIRST_EDIT, "1000.1", "0 から 1000 までの数値を入力してください。"},
        {kGridTab, IDC_GRID_SECOND_EDIT, "-0.5", "0 から 1000 までの数値を入力してください。"},
        {kSliderTab, IDC_FIRST_LIMIT_EDIT, "999", nullptr},
        {kSliderTab, IDC_FIRST_LIMIT_EDIT, "1000", "0 から 999 までの整数を入力してください。"},
        {kSliderTab, IDC_SECOND_LIMIT_EDIT, "0", "1 から 9999 までの整数を入力してください。"},
        {kSliderTab, IDC_COUNT_EDIT, "31", "1 から 30 までの整数を入力してください。"},
        {kSliderTab, IDC_COUNT_EDIT, "30", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A script for each case keeps its message boxes apart, so BoxTexts holds only what this
        // case raised.
        UiScript ui;
        CMyPropertySheet::Page = c.tab;
        CMyPropertySheet sheet;
        // These values and the ones for the slider page are within range, so only the typed text
        // can cause a refusal. They are also the values expected back after one.
        sheet.SetGridSettings(5, 6, 0, 0);
        sheet.SetPage3Settings(20, 30, 4, 1, 5);
        bool openAfterOk = false;
        ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
            user.ActivePage().Type(c.edit, c.text);
            user.Click(IDOK);
            // A refused OK leaves the sheet open, and Cancel is then needed to end DoModal. After
            // an accepted OK there is no open sheet left to cancel.
            openAfterOk = user.IsOpen();
            if (openAfterOk)
                user.Click(IDCANCEL);
        });
        // The return value depends on the case, IDOK or IDCANCEL, so openAfterOk is checked in its
        // place.
        sheet.DoModal();
        if (c.message) {
            EXPECT_TRUE(openAfterOk);
            // Compares the whole list of messages, so a second box for the same mistake would fail
            // too.
            EXPECT_EQ(ui.BoxTexts(), std::vector<CString>{c.message});
        } else {
            EXPECT_FALSE(openAfterOk);
            EXPECT_TRUE(ui.BoxTexts().empty());
        }
        double first = 0, second = 0;
        int firstChoice = 0, secondChoice = 0, firstLimit = 0, secondLimit = 0, position = 0, countOn = 0, count = 0;
        sheet.GetGridSettings(first, second, firstChoice, secondChoice);
        sheet.GetPage3Settings(firstLimit, secondLimit, position, countOn, count);
        // After a refusal and Cancel the getters still give the values handed in. For example,
        // typing 31 as the count leaves 5.
        if (c.message) {
            EXPECT_EQ(first, 5.0);
            EXPECT_EQ(second, 6.0);
            EXPECT_EQ(firstLimit, 20);
            EXPECT_EQ(secondLimit, 30);
            EXPECT_EQ(count, 5);
        }
    }
}

// A switched-off field cannot be edited, so its value is not held to the range: the host may hand in a
// count of 0 while the count is off, and the sheet must still close with OK.
TEST_F(MyPropertySheetTest, ASwitchedOffFieldDoesNotBlockOk)
{
    CMyPropertySheet::Page = kSliderTab;
    CMyPropertySheet sheet;
    // A count of 0 is below the range of 1 to 30, which the case table above shows being enforced
    // while the count is on. Here the fourth argument, 0, switches it off.
    sheet.SetPage3Settings(kNoLimit, 20, 3, 0, 0);
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) { user.Click(IDOK); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(m_ui.BoxTexts().empty());
    // countOn and count start at 1 and -1, so that the expected zeros can only come from the
    // sheet.
    int first = 0, second = 0, position = 0, countOn = 1, count = -1;
    sheet.GetPage3Settings(first, second, position, countOn, count);
    EXPECT_EQ(countOn, 0);
    EXPECT_EQ(count, 0);
}

// Adds a configuration to the sheet fixture. Colours are found through the item data of the
// combos, since their items have no text to search for.
class ColorPageTest : public MyPropertySheetTest {
protected:
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kGray = RGB(128, 128, 128);
    static constexpr COLORREF kBlue = RGB(0, 0, 255);
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kUnlisted = RGB(1, 2, 3);   // in none of the preset lists

    // The item of a combo that shows the colour; -1 when the combo does not list it.
    static int ItemOf(const CComboBox& combo, COLORREF color)
    {
        for (int item = 0; item < combo.GetCount(); ++item) {
            if ((COLORREF)combo.GetItemData(item) == color)
                return item;
        }
        // The same value as CB_ERR, so the result can be compared directly with GetCurSel when a
        // colour is not listed.
        return -1;
    }
    // Keeps the order of the items, so comparing the result with a list checks the order of the
    // preset as well as its colours.
    static std::vector<COLORREF> ColorsOf(const CComboBox& combo)
    {
        std::vector<COLORREF> colors;
        for (int item = 0; item < combo.GetCount(); ++item)
            colors.push_back((COLORREF)combo.GetItemData(item));
        return colors;
    }

    // The back colour is the unlisted one, the grid and snap colours are blue and the rub colour
    // is red. Both switches start off, so one click turns each on.
    CONFIGPARAMS m_config{(int)kUnlisted, (int)kBlue, (int)kRed, (int)kBlue, 0, 0};
};

TEST_F(ColorPageTest, TheCombosOfferTheirPresetsWithTheConfiguredColourChosen)
{
    CMyPropertySheet sheet;
    sheet.SetConfig(&m_config);
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        CMyPropertyPage1& page = sheet.m_page1;
        // Each combo holds the colours of its own preset, once, with empty texts.
        const struct {
            CComboBox& combo;
            int expectedCount;
            COLORREF configured;
        } combos[] = {
            {page.m_backCombo, 8, kUnlisted},
            {page.m_gridCombo, 11, kBlue},
            {page.m_rubCombo, 14, kRed},
            {page.m_snapCombo, 10, kBlue},
        };
        // For the back combo both sides of the selection check are -1, because kUnlisted is not
        // among its items. The check after the loop states that case by itself.
        for (const auto& c : combos) {
            EXPECT_EQ(c.combo.GetCount(), c.expectedCount);
            EXPECT_EQ(c.combo.GetCurSel(), ItemOf(c.combo, c.configured));
            CString text;
            c.combo.GetLBText(0, text);
            EXPECT_EQ(text, "");
        }
        EXPECT_EQ(page.m_backCombo.GetCurSel(), CB_ERR) << "an unlisted colour selects nothing";
        // A COLORREF is laid out as 0x00BBGGRR, so 0x800000 is a dark blue and 0x000080 a dark
        // red; 0xD8EAEC has red 0xEC, green 0xEA and blue 0xD8.
        EXPECT_EQ(ColorsOf(page.m_backCombo),
                  (std::vector<COLORREF>{0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF, 0x800000, 0x000080, 0x008000}));
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(ColorPageTest, ChoicesReachTheConfigurationAndThePreviewAtOnce)
{
    CMyPropertySheet sheet;
    sheet.SetConfig(&m_config);
    // Declared outside the lambda so that it outlives the sheet's window, to which it is attached
    // for a while.
    CRasterSurface surface(300, 300);
    CONFIGPARAMS beforeOk{};
    COLORREF frameBefore = 0, frameAfter = 0, sampleBlack = 0, sampleWhite = 0, sampleAfter1016 = 0;
    COLORREF backdropBefore = 0, backdropAfter = 0;
    m_ui.Drive<CMyPropertySheet>([&](CDialogUser& user) {
        CMyPropertyPage1& page = sheet.m_page1;
        CWnd* preview = page.GetDlgItem(IDC_COLOR_PREVIEW);
        ASSERT_NE(preview, nullptr);
        // From here on, what is painted in the preview can be read back from the surface with
        // GetPixel.
        SetWindowSurface(preview->m_hWnd, &surface);
        CRect client;
        preview->GetClientRect(&client);
        // Three places are watched: the frame in the grid colour, a sample 35 pixels in from the
        // right and bottom edges, and the backdrop near the corner. In a client area of 200 by 150
        // the sample would be at (165, 115).
        const POINT frame{5, 20};
        const POINT sample{client.right - 5 - 30, client.bottom - 5 - 30};
        const POINT backdrop{2, 2};

        // Called directly to give the surface its first picture. The later pixels are read without
        // such a call, so the choice or click itself must have redrawn the preview.
        page.DrawPreview();
        frameBefore = surface.GetPixel(frame);
        sampleBlack = surface.GetPixel(sample);
        backdropBefore = surface.GetPixel(backdrop);
        // Choose takes an item's position and not a colour, so the position is looked up first.
        // The assertion stops the test if the preset lacks red.
        const int redItem = ItemOf(page.m_gridCombo, kRed);
        ASSERT_GE(redItem, 0);
        user.ActivePage().Choose(IDC_GRID_COLOR_COMBO, redItem);
        frameAfter = surface.GetPixel(frame);
        user.ActivePage().Click(IDC_WHITE_DRAW_CHECK);
        sampleWhite = surface.GetPixel(sample);
        user.ActivePage().Click(IDC_SECOND_SWITCH_CHECK);
        CClientDC(preview).SetPixel(sample, kGray);   // a redraw would paint it again
        sampleAfter1016 = surface.GetPixel(sample);
        // Taken while the sheet is still open and before the back colour is chosen: it shows that
        // choices reach the configuration without OK, and that the unlisted colour is still there.
        sheet.GetConfig(&beforeOk);
        const int grayItem = ItemOf(page.m_backCombo, kGray);
        ASSERT_GE(grayItem, 0);
        user.ActivePage().Choose(IDC_BACK_COLOR_COMBO, grayItem);
        backdropAfter = surface.GetPixel(backdrop);
        // Detached while the window still exists, since OK closes the sheet and its controls.
        SetWindowSurface(preview->m_hWnd, nullptr);
        user.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(frameBefore, kBlue);
    EXPECT_EQ(frameAfter, kRed);
    EXPECT_EQ(sampleBlack, kBlack);
    EXPECT_EQ(sampleWhite, kWhite);
    EXPECT_EQ(sampleAfter1016, kGray) << "the second switch does not redraw";
    EXPECT_EQ(backdropBefore, kUnlisted) << "without a selection the preview keeps the configured colour";
    EXPECT_EQ(backdropAfter, kGray);
    EXPECT_EQ(beforeOk.GridColor, (int)kRed);
    EXPECT_EQ(beforeOk.WhiteDraw, 1);
    EXPECT_EQ(beforeOk.SecondSwitch, 1);
    EXPECT_EQ(beforeOk.BackColor, (int)kUnlisted) << "an unlisted colour stays as configured until one is chosen";
    CONFIGPARAMS afterOk{};
    sheet.GetConfig(&afterOk);
    // The gray was chosen after beforeOk was filled, so only this second copy can show it.
    EXPECT_EQ(afterOk.BackColor, (int)kGray);
}

} // namespace
