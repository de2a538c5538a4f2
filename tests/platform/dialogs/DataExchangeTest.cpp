// Data exchange and validation: the readings of numbers typed into edits (garbage included), the texts
// shown for numbers, and the exchanges of radio groups, combo strings and controls.
#include "platform/dialogs/DataExchange.h"

#include "platform/controls/Controls.h"
#include "platform/dialogs/Dialog.h"
#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the table. value counts only when read is true; for a refused text the test expects
// its own -99 to be left in place, so the 0 in those rows is not compared.
struct IntReading {
    const char* text;
    bool read;
    int value;
};

TEST(DataExchangeParseTest, IntegersAndGarbage)
{
    // Ten thousand digits must be refused as out of range, not wrapped into some int. The string
    // has to outlive the table, which keeps just its c_str() pointer.
    const std::string manyDigits(10000, '7');
    // Blanks, tabs and line ends around a number are accepted, but not between its digits. Both
    // ends of the int range are tried with their neighbours: 2147483647 is read and 2147483648 is
    // refused. Full-width digits do not count as digits.
    const IntReading cases[] = {
        {"0", true, 0},           {"-12", true, -12},         {"+7", true, 7},           {" 42 ", true, 42},
        {"\t5\r\n", true, 5},     {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"", false, 0},           {"   ", false, 0},          {"+", false, 0},           {"-", false, 0},
        {"+-1", false, 0},        {"--1", false, 0},          {"1e3", false, 0},         {"0x10", false, 0},
        {"1 2", false, 0},        {"12abc", false, 0},        {"１２", false, 0},        {"\xff\xfe", false, 0},
        {"2147483648", false, 0}, {"-2147483649", false, 0},  {"3.0", false, 0},         {manyDigits.c_str(), false, 0},
        {nullptr, false, 0},
    };
    for (const IntReading& reading : cases) {
        // -99 appears in no row, so finding it afterwards proves that a refusal leaves the
        // caller's variable untouched.
        int value = -99;
        EXPECT_EQ(ParseDialogInt(reading.text, value), reading.read ? TRUE : FALSE) << (reading.text ? reading.text : "null");
        EXPECT_EQ(value, reading.read ? reading.value : -99) << (reading.text ? reading.text : "null");
    }
}

TEST(DataExchangeParseTest, UnsignedCountsRefuseSigns)
{
    struct Reading {
        const char* text;
        bool read;
        UINT value;
    };
    // "-0" is refused although its value would fit, so it is the minus sign itself that is not
    // allowed, while a plus is. 4294967295 is the largest UINT; one more is refused instead of
    // wrapping round to 0.
    const Reading cases[] = {
        {"0", true, 0u},           {"+7", true, 7u},          {" 1000 ", true, 1000u}, {"4294967295", true, 4294967295u},
        {"-1", false, 0u},         {"-0", false, 0u},         {"4294967296", false, 0u}, {"", false, 0u},
        {"1.5", false, 0u},        {"12x", false, 0u},        {"+-3", false, 0u},      {nullptr, false, 0u},
    };
    for (const Reading& reading : cases) {
        UINT value = 99;
        EXPECT_EQ(ParseDialogUInt(reading.text, value), reading.read ? TRUE : FALSE) << (reading.text ? reading.text : "null");
        EXPECT_EQ(value, reading.read ? reading.value : 99u) << (reading.text ? reading.text : "null");
    }
}

struct DoubleReading {
    const char* text;
    bool read;
    double value;
};

TEST(DataExchangeParseTest, DecimalsAndGarbage)
{
    const std::string hugeNumber(400, '9');
    // This is 1e-401, below the smallest double, so it is read as 0 and counts as success. The 400
    // nines above go past the largest double, about 1.8e308, and are refused: underflow is
    // accepted, overflow is not.
    const std::string tinyNumber = "0." + std::string(400, '0') + "1";
    const DoubleReading cases[] = {
        {"1000", true, 1000},   {"-0.5", true, -0.5},  {".5", true, 0.5},      {"5.", true, 5},
        {"1e3", true, 1000},    {"1E-2", true, 0.01},  {" 3.25 ", true, 3.25}, {"+2", true, 2},
        {tinyNumber.c_str(), true, 0},
        {"", false, 0},         {".", false, 0},       {"e5", false, 0},       {"1e", false, 0},
        {"1,5", false, 0},      {"inf", false, 0},     {"nan", false, 0},      {"0x1p3", false, 0},
        {"1e999", false, 0},    {"1.2.3", false, 0},   {"--1", false, 0},      {"+", false, 0},
        {"１", false, 0},       {hugeNumber.c_str(), false, 0}, {"1 0", false, 0},
    };
    for (const DoubleReading& reading : cases) {
        double value = -99;
        EXPECT_EQ(ParseDialogDouble(reading.text, value), reading.read ? TRUE : FALSE) << reading.text;
        // A tolerance of 1e-300 is far finer than the spacing of doubles near the table's nonzero
        // values, so for those it amounts to equality.
        if (reading.read)
            EXPECT_NEAR(value, reading.value, 1e-300) << reading.text;
        else
            EXPECT_EQ(value, -99) << reading.text;
    }
}

TEST(DataExchangeParseTest, NumbersShownWithFifteenDigits)
{
    // Fifteen significant digits hide the binary tail of 0.1 and 1000.1, and trailing zeros are
    // dropped. 123456789012345678 has eighteen digits, so it is rounded to 1.23456789012346 and
    // shown with an exponent.
    const std::pair<double, const char*> cases[] = {
        {100.0, "100"},       {10.0, "10"},   {0.1, "0.1"},   {1000.1, "1000.1"}, {1.0 / 3, "0.333333333333333"},
        {1e-7, "1e-07"},      {-2.5, "-2.5"}, {123456789012345678.0, "1.23456789012346e+17"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatDialogDouble(value), text) << value;
}

// ---- Exchanges with controls -----------------------------------------------------------------------

constexpr UINT kExchangeDialog = 9401;
// The other radio buttons use 1002 to 1004, written as plain numbers in the template and the
// tests, so new ids must stay clear of them.
constexpr int kFirstRadio = 1001;
constexpr int kCombo = 1010;
constexpr int kList = 1011;
constexpr int kDropList = 1012;
constexpr int kEdit = 1013;

void RegisterExchangeTemplates(CResourceModule& module)
{
    // The order of the items matters. The radio group starts at kFirstRadio and ends before 1004,
    // the next button with WS_GROUP. The label among the buttons is there to be skipped in the
    // count, which makes 1001, 1002 and 1003 the indices 0, 1 and 2.
    DialogTemplate exchange{WS_POPUP, "exchange", 0, 0, 200, 150, {}};
    exchange.items = {
        {kFirstRadio, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, "0", 0, 0, 20, 10},
        {(UINT)IDC_STATIC, WC_STATIC, WS_VISIBLE, "label", 20, 0, 20, 10},
        {1002, WC_BUTTON, WS_VISIBLE | BS_AUTORADIOBUTTON, "1", 40, 0, 20, 10},
        {1003, WC_BUTTON, WS_VISIBLE | BS_RADIOBUTTON, "2", 60, 0, 20, 10},
        {1004, WC_BUTTON, WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, "next group", 80, 0, 20, 10},
        {kCombo, WC_COMBOBOX, WS_VISIBLE | CBS_DROPDOWN, "", 0, 20, 80, 60},
        {kList, WC_LISTBOX, WS_VISIBLE, "", 0, 40, 80, 60},
        {kDropList, WC_COMBOBOX, WS_VISIBLE | CBS_DROPDOWNLIST, "", 100, 20, 80, 60},
        {kEdit, WC_EDIT, WS_VISIBLE, "", 100, 40, 80, 12},
    };
    RegisterDialogTemplate(module, kExchangeDialog, exchange);
}

CResourceRegistration exchangeTemplates("exchange-tests", &RegisterExchangeTemplates);

// Each test assigns its own lambda to exchange, so one dialog class serves different sets of
// controls and variables. The lambdas capture locals of the test by reference and must not run
// after it returns.
class CExchangeDlg : public CDialog {
public:
    CExchangeDlg() : CDialog(kExchangeDialog) {}
    std::function<void(CDataExchange*)> exchange;
    void DoDataExchange(CDataExchange* pDX) override
    {
        // SetUp creates the dialog before a test has assigned anything, and calling an empty
        // std::function would throw std::bad_function_call.
        if (exchange)
            exchange(pDX);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        ASSERT_TRUE(dialog.Create(kExchangeDialog));
        // The controls exist only once Create has succeeded, so the lists are filled here. The
        // order gives "1:100", "1:250" and "1:500" the indices 0, 1 and 2 that the tests expect.
        for (int id : {kCombo, kDropList}) {
            for (const char* item : {"1:100", "1:250", "1:500"})
                dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, (LPARAM)item);
        }
        dialog.SendDlgItemMessage(kList, LB_ADDSTRING, 0, (LPARAM)"a");
        dialog.SendDlgItemMessage(kList, LB_ADDSTRING, 0, (LPARAM)"b");
    }
    void TearDown() override
    {
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }
    // As a member of the fixture, the dialog is destroyed after TearDown has run.
    CExchangeDlg dialog;
};

TEST_F(DataExchangeTest, RadioGroupCountsItsRadioButtonsUpToTheNextGroup)
{
    int radio = 2;
    dialog.exchange = [&](CDataExchange* pDX) { DDX_Radio(pDX, kFirstRadio, radio); };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1003), (UINT)BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstRadio), (UINT)BST_UNCHECKED);
    dialog.CheckDlgButton(1004, BST_CHECKED);     // another group
    // CheckDlgButton sets the state of the one button named, so the old choice is cleared by hand;
    // otherwise 1002 and 1003 would both be checked when the group is read.
    dialog.CheckDlgButton(1003, BST_UNCHECKED);
    dialog.CheckDlgButton(1002, BST_CHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(radio, 1);
    // -1 stands for no choice in both directions: showing it clears the group, and reading a group
    // without a checked button returns it. Button 1004 keeps its check because it lies outside the
    // group.
    radio = -1;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(radio, -1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1004), (UINT)BST_CHECKED);
}

TEST_F(DataExchangeTest, ComboStringsSelectByPrefixOrShowTheText)
{
    // "1:2" is the beginning of "1:250" and "1:5" that of "1:500", so the items 1 and 2 are
    // selected. Reading back then yields the whole item, not the prefix that was stored.
    CString editable = "1:2", dropList = "1:5", typed;
    int listIndex = 1;
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_CBString(pDX, kCombo, editable);
        DDX_CBString(pDX, kDropList, dropList);
        DDX_LBIndex(pDX, kList, listIndex);
    };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.SendDlgItemMessage(kCombo, CB_GETCURSEL), 1);
    EXPECT_EQ(dialog.SendDlgItemMessage(kDropList, CB_GETCURSEL), 2);
    EXPECT_EQ(dialog.SendDlgItemMessage(kList, LB_GETCURSEL), 1);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(editable, "1:250");
    EXPECT_EQ(dropList, "1:500");
    // The item must begin with the text, not the text with the item: "1:100" does not match
    // "1:1000". The editable combo then shows the text with no item selected.
    editable = "1:1000";
    dropList = "9";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    dialog.GetDlgItemText(kCombo, typed);
    EXPECT_EQ(typed, "1:1000");
    EXPECT_EQ(dialog.SendDlgItemMessage(kCombo, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(dialog.SendDlgItemMessage(kDropList, CB_GETCURSEL), 2);   // a drop-down list keeps its item
}

TEST_F(DataExchangeTest, ControlIsSubclassedOnce)
{
    CComboBox combo;
    // The same exchange runs in both directions. The second pass has to accept that combo is
    // already attached to the window, and the count of 3 shows that the items survived the
    // subclassing.
    dialog.exchange = [&](CDataExchange* pDX) { DDX_Control(pDX, kCombo, combo); };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(CWnd::FromHandle(combo.m_hWnd), &combo);
    EXPECT_EQ(combo.GetCount(), 3);
}

TEST_F(DataExchangeTest, MissingControlIsAnErrorOfTheProgram)
{
    int value = 0;
    // The template has no control 4242. That raises an exception, whereas a wrongly typed text
    // makes UpdateData return FALSE with a message.
    dialog.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 4242, value); };
    EXPECT_THROW(dialog.UpdateData(TRUE), CNotSupportedException);
}

TEST_F(DataExchangeTest, ValidationOnlyWhenReadingTheControls)
{
    int count = 50;
    double length = -1;
    // 50 lies outside 1 to 10, yet showing it succeeds without a message, because the range is
    // checked only when the controls are read.
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, kEdit, count);
        DDV_MinMaxInt(pDX, count, 1, 10);
    };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_TRUE(GetMessageBoxLog().empty());
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(count, 50);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, "1 から 10 までの整数を入力してください。");

    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, kEdit, length);
        DDV_MinMaxDouble(pDX, length, 0.01, 100);
    };
    // "0.005" is a readable number, so it is the range check that refuses it. length is back at -1
    // afterwards, and the focus goes to the edit exchanged just before the check.
    dialog.SetDlgItemText(kEdit, "0.005");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(length, -1);
    EXPECT_EQ(GetMessageBoxLog().back().text, "0.01 から 100 までの数値を入力してください。");
    EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(kEdit)->m_hWnd);
}

TEST_F(DataExchangeTest, FailedTextKeepsEarlierMembersAndStopsTheRest)
{
    int first = 1, second = 2;
    CString name = "before";
    // All three exchanges use the same edit. "x" is a valid CString but not an int, so the second
    // one fails.
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, kEdit, name);
        DDX_Text(pDX, kEdit, first);
        DDX_Text(pDX, kEdit, second);
    };
    dialog.SetDlgItemText(kEdit, "x");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(name, "x");        // exchanged before the failure
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The third exchange would have refused "x" as well, so a single message shows that it was not
    // reached.
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, "整数を入力してください。");
}

} // namespace
