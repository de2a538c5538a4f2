// Property sheets: pages made when first shown, leaving a page through its validation, OK and Apply
// reaching every shown page, Cancel, the remembered page of a settings sheet, and keys on a page.
#include "platform/dialogs/PropertySheet.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// Drives property sheets through modal runs: a driver lambda installed before DoModal plays the
// user while the sheet is open, and the expectations after DoModal read what is left in the sheet
// and its pages. The page classes count OnApply and OnReset calls on top of their data exchange,
// so a test can tell a page that was read back from one that was applied. Drivers, the message box
// script and log, and s_page are global state, which the fixture resets before and after each
// test.
constexpr UINT kColourPage = 9501;
constexpr UINT kGridPage = 9502;
constexpr UINT kSliderPage = 9503;
constexpr UINT kSheetCaption = 9504;
constexpr int kWhiteCheck = 1015;
constexpr int kFirstGrid = 1104;
constexpr int kSecondGrid = 1105;
constexpr int kFirstRadio = 1006;
constexpr int kSecondRadio = 1011;
constexpr int kSlider = 1146;
constexpr int kLimitEdit = 1147;

void RegisterSheetResources(CResourceModule& module)
{
    module.AddString(kSheetCaption, "表示設定");
    const DWORD page = WS_CHILD | WS_CAPTION | DS_CONTROL;
    DialogTemplate colour{page, "色", 0, 0, 220, 120, {}};
    colour.items = {{kWhiteCheck, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "白で描く", 7, 7, 80, 10}};
    RegisterDialogTemplate(module, kColourPage, colour);

    DialogTemplate grid{page, "グリッド", 0, 0, 200, 140, {}};
    // WS_GROUP on a and c splits the radio buttons into two groups. Without it on c, d would be
    // the fourth button of one group and give index 3 instead of 1.
    grid.items = {
        {kFirstGrid, WC_EDIT, WS_VISIBLE | WS_TABSTOP, "", 7, 7, 60, 12},
        {kSecondGrid, WC_EDIT, WS_VISIBLE | WS_TABSTOP, "", 7, 22, 60, 12},
        {kFirstRadio, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "a", 7, 40, 30, 10},
        {kFirstRadio + 1, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "b", 40, 40, 30, 10},
        {kSecondRadio, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "c", 7, 55, 30, 10},
        {kSecondRadio + 1, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "d", 40, 55, 30, 10},
    };
    RegisterDialogTemplate(module, kGridPage, grid);

    DialogTemplate slider{page, "スライダ", 0, 0, 200, 100, {}};
    slider.items = {
        {kSlider, TRACKBAR_CLASS, WS_VISIBLE | WS_TABSTOP | TBS_ENABLESELRANGE, "", 7, 7, 150, 15},
        {kLimitEdit, WC_EDIT, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", 7, 30, 40, 12},
    };
    RegisterDialogTemplate(module, kSliderPage, slider);
}

CResourceRegistration sheetResources("sheet-tests", &RegisterSheetResources);

// Counts calls, not successes: applied goes up before the base class answers, and that answer is
// passed on unchanged.
class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(UINT id) : CPropertyPage(id) {}
    int applied = 0;
    int reset = 0;
    BOOL OnApply() override
    {
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++reset; }
};

class CColourPage : public CCountingPage {
public:
    CColourPage() : CCountingPage(kColourPage) {}
    int m_white = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, kWhiteCheck, m_white); }
};

class CGridPage : public CCountingPage {
public:
    CGridPage() : CCountingPage(kGridPage) {}
    double m_first = 100.0;
    double m_second = 10.0;
    int m_firstRadio = 0;
    int m_secondRadio = -1;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Each range check stands straight after the transfer of its own field, because a failed
        // check sends the focus back to the control exchanged last. Both limits are allowed: 1000
        // passes, 1000.1 does not.
        DDX_Text(pDX, kFirstGrid, m_first);
        DDV_MinMaxDouble(pDX, m_first, 0, 1000);
        DDX_Text(pDX, kSecondGrid, m_second);
        DDV_MinMaxDouble(pDX, m_second, 0, 1000);
        DDX_Radio(pDX, kFirstRadio, m_firstRadio);
        DDX_Radio(pDX, kSecondRadio, m_secondRadio);
    }
};

class CSliderPage : public CCountingPage {
public:
    CSliderPage() : CCountingPage(kSliderPage) {}
    CSliderCtrl m_slider;
    int m_limit = 10;
    int m_position = 3;
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange that binds m_slider to its window, so it has to
        // come before the slider is used. The range comes before the position, which the control
        // clips to its range.
        CPropertyPage::OnInitDialog();
        m_slider.SetRange(0, 10);
        m_slider.SetPos(m_position);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, kSlider, m_slider);
        DDX_Text(pDX, kLimitEdit, m_limit);
        DDV_MinMaxInt(pDX, m_limit, 0, 999);
    }
    // The position is read from the control here and not through DoDataExchange, so leaving the
    // page updates m_limit but not m_position; OK or Apply is what stores it.
    BOOL OnApply() override
    {
        m_position = m_slider.GetPos();
        return CCountingPage::OnApply();
    }
};

// A settings sheet that opens at the page it was last closed on and never shows its Apply button.
class CSettingsSheet : public CPropertySheet {
public:
    static int s_page;
    CSettingsSheet() : CPropertySheet(kSheetCaption)
    {
        // The order of these calls gives the indexes that s_page and the tab choices use: colour
        // 0, grid 1, slider 2.
        AddPage(&m_colour);
        AddPage(&m_grid);
        AddPage(&m_slider);
    }
    CColourPage m_colour;
    CGridPage m_grid;
    CSliderPage m_slider;

    // The base class runs first, and the remembered page is chosen when the sheet is shown. Page 0
    // has been made by then, which is why the first test expects one OnApply on the colour page
    // although the sheet opens at page 2.
    void OnShowWindow(BOOL bShow, UINT nStatus) override
    {
        CPropertySheet::OnShowWindow(bShow, nStatus);
        if (bShow)
            SetActivePage(s_page);
        if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
            apply->ShowWindow(SW_HIDE);
    }
    // The index is read before the base class handles the destruction. This runs however the sheet
    // was closed, so Cancel remembers the page too.
    void OnDestroy() override
    {
        s_page = GetActiveIndex();
        CPropertySheet::OnDestroy();
    }
};

int CSettingsSheet::s_page = 0;

class PropertySheetTest : public ::testing::Test {
protected:
    // An empty script answers each box with its default button and keeps a log, so a validation
    // message cannot stall a test.
    void SetUp() override
    {
        RemoveAllDialogDrivers();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        CSettingsSheet::s_page = 0;
    }
    void TearDown() override
    {
        RemoveAllDialogDrivers();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
        CSettingsSheet::s_page = 0;
    }
};

TEST_F(PropertySheetTest, OpensAtTheRememberedPageWithoutApply)
{
    CSettingsSheet::s_page = 2;
    CSettingsSheet sheet;
    sheet.m_grid.m_first = 12.5;
    // The starting values are the opposite of what is expected, so the test fails if the driver
    // never runs.
    int activeIndex = -1;
    BOOL applyVisible = TRUE;
    bool gridCreated = true;
    CString caption, tab;
    InstallDialogDriverFor<CSettingsSheet>([&](CDialogUser& user) {
        activeIndex = sheet.GetActiveIndex();
        applyVisible = sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible();
        gridCreated = sheet.m_grid.m_hWnd != nullptr;
        sheet.GetWindowText(caption);
        char text[32] = {};
        TCITEM item{TCIF_TEXT, 0, 0, text, (int)sizeof(text), 0, 0};
        sheet.GetTabControl()->GetItem(1, &item);
        tab = text;
        EXPECT_EQ(user.ActivePage().GetDialog(), &sheet.m_slider);
        user.PressDefaultButton();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(activeIndex, 2);
    EXPECT_FALSE(applyVisible);
    EXPECT_FALSE(gridCreated);
    EXPECT_EQ(caption, "表示設定");
    EXPECT_EQ(tab, "グリッド");
    // A page never shown hands back exactly what it was given and hears nothing of OK.
    EXPECT_DOUBLE_EQ(sheet.m_grid.m_first, 12.5);
    EXPECT_EQ(sheet.m_grid.applied, 0);
    EXPECT_EQ(sheet.m_colour.applied, 1);
    EXPECT_EQ(sheet.m_slider.applied, 1);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, LeavingAPageWithARefusedValueIsRefused)
{
    CSettingsSheet sheet;
    std::vector<int> activeAfter;
    InstallDialogDriverFor<CSettingsSheet>([&](CDialogUser& user) {
        user.Choose(AFX_IDC_TAB_CONTROL, 1);
        CDialogUser grid = user.ActivePage();
        grid.Type(kFirstGrid, "1000.1");
        user.Choose(AFX_IDC_TAB_CONTROL, 2);
        activeAfter.push_back(sheet.GetActiveIndex());
        // The tab control keeps a selection of its own, so it is checked apart from the sheet's
        // index: after a refusal both must still say 1.
        activeAfter.push_back(sheet.GetTabControl()->GetCurSel());
        grid.Type(kFirstGrid, "1000");
        grid.Click(kSecondRadio + 1);
        user.Choose(AFX_IDC_TAB_CONTROL, 2);
        activeAfter.push_back(sheet.GetActiveIndex());
        user.Click(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(activeAfter, (std::vector<int>{1, 1, 2}));
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, "0 から 1000 までの数値を入力してください。");
    EXPECT_DOUBLE_EQ(sheet.m_grid.m_first, 1000.0);
    EXPECT_EQ(sheet.m_grid.m_secondRadio, 1);
    EXPECT_EQ(CSettingsSheet::s_page, 2);
}

TEST_F(PropertySheetTest, OkIsRefusedWhileTheActivePageHasABadValue)
{
    CSettingsSheet sheet;
    bool openAfterOk = false;
    InstallDialogDriverFor<CSettingsSheet>([&](CDialogUser& user) {
        user.Choose(AFX_IDC_TAB_CONTROL, 2);
        user.ActivePage().Type(kLimitEdit, "1000");
        user.Click(IDOK);
        openAfterOk = user.IsOpen();
        user.ActivePage().Type(kLimitEdit, "999");
        // Nothing moves into m_position yet; OnApply fetches the 7 when Return presses OK.
        user.ActivePage().Scroll(kSlider, TB_THUMBPOSITION, 7);
        user.PressKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(sheet.m_slider.m_limit, 999);
    EXPECT_EQ(sheet.m_slider.m_position, 7);
    EXPECT_EQ(GetMessageBoxLog().size(), 1u);
}

// The colour and grid pages were shown, so each hears one OnReset; the slider page was never made
// and hears none. m_white stays 1 because leaving the page had already stored it.
TEST_F(PropertySheetTest, CancelKeepsTheMembers)
{
    CSettingsSheet sheet;
    InstallDialogDriverFor<CSettingsSheet>([&](CDialogUser& user) {
        user.ActivePage().Click(kWhiteCheck);
        user.Choose(AFX_IDC_TAB_CONTROL, 1);      // leaving the page reads it back...
        user.PressKey(VK_ESCAPE);                  // ...but Cancel applies nothing
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_colour.m_white, 1);
    EXPECT_EQ(sheet.m_colour.applied, 0);
    EXPECT_EQ(sheet.m_colour.reset, 1);
    EXPECT_EQ(sheet.m_grid.reset, 1);
    EXPECT_EQ(sheet.m_slider.reset, 0);
}

TEST_F(PropertySheetTest, ApplyWorksWithoutClosing)
{
    CPropertySheet sheet("sheet");
    CGridPage grid;
    sheet.AddPage(&grid);
    BOOL enabledBefore = TRUE, enabledAfterChange = FALSE, enabledAfterApply = TRUE;
    InstallDialogDriverFor<CPropertySheet>([&](CDialogUser& user) {
        enabledBefore = user.IsEnabled(ID_APPLY_NOW);
        user.ActivePage().Type(kSecondGrid, "25");
        // CGridPage has no handler that marks it changed when text is typed, so the test does this
        // itself to enable Apply.
        grid.SetModified();
        enabledAfterChange = user.IsEnabled(ID_APPLY_NOW);
        user.Click(ID_APPLY_NOW);
        enabledAfterApply = user.IsEnabled(ID_APPLY_NOW);
        EXPECT_TRUE(user.IsOpen());
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfterChange);
    EXPECT_FALSE(enabledAfterApply);
    EXPECT_DOUBLE_EQ(grid.m_second, 25.0);
    EXPECT_EQ(grid.applied, 1);
}

TEST_F(PropertySheetTest, PagesOutsideASheetRunAndActivePageBeforeTheWindow)
{
    CPropertySheet sheet("sheet");
    CColourPage colour;
    CSliderPage slider;
    sheet.AddPage(&colour);
    sheet.AddPage(&slider);
    sheet.AddPage(&slider);        // added once only
    EXPECT_EQ(sheet.GetPageCount(), 2);
    // Before there is a window this just picks the page to open at. The colour page is therefore
    // never made and its count stays 0, unlike in CSettingsSheet, which switches after page 0
    // exists.
    EXPECT_TRUE(sheet.SetActivePage(&slider));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(sheet.SetActivePage(5));
    EXPECT_EQ(sheet.DoModal(), IDOK);          // no driver: accepted as shown
    EXPECT_EQ(slider.applied, 1);
    EXPECT_EQ(colour.applied, 0);
    sheet.RemovePage(&colour);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &slider);
}

} // namespace
