// The edit field control: its kinds from the saved state, the empty markers of its number and integer
// readings, refused texts that keep the old one, and the change event a user's typing raises.
#include "platform/controls/EditField.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogDriver.h"

#include <gtest/gtest.h>

namespace {

// These ids link three places: the template items, the event map and the entries in `changed`. An
// id altered in one of them alone leaves an event unrouted or a lookup without its control.
constexpr int kNumber = 1301;
constexpr int kInteger = 1302;
constexpr int kText = 1303;

class CFieldDialog : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    // Ids in the order their events arrive, so a test can check both which fields fired and how
    // often.
    std::vector<int> changed;
    void OnNumberChange(IDispatch*) { changed.push_back(kNumber); }
    void OnIntegerChange(IDispatch*) { changed.push_back(kInteger); }
};

// Event 1 is routed by control id. `kText` has no entry, so changes in the text field leave
// `changed` untouched.
ZV_BEGIN_EVENTSINK_MAP(CFieldDialog, CDialog)
    ZV_ON_EVENT(CFieldDialog, kNumber, 1, OnNumberChange, VTS_DISPATCH)
    ZV_ON_EVENT(CFieldDialog, kInteger, 1, OnIntegerChange, VTS_DISPATCH)
ZV_END_EVENTSINK_MAP()

class EditFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate fields{WS_POPUP | WS_CAPTION, "fields", 0, 0, 200, 80, {}};
        fields.items = {
            {kNumber, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 60, 12},
            {kInteger, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 20, 60, 12},
            {kText, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 35, 60, 12},
        };
        // The state must be in the items before CreateIndirect, which builds the controls from
        // them. The indexes follow the item order above.
        fields.items[0].state = "kind=number;min=0;max=100;decimals=2";
        fields.items[1].state = "kind=integer";
        fields.items[2].state = "kind=text";
        ASSERT_TRUE(dialog.CreateIndirect(fields));
    }
    void TearDown() override { dialog.DestroyWindow(); }

    double Number(int id)
    {
        double value = 0;
        dialog.GetDlgItem(id)->InvokeHelper(kEditFieldGetDouble, DISPATCH_METHOD, VT_R8, &value, (const BYTE*)VTS_NONE);
        return value;
    }
    LONG Integer(int id)
    {
        LONG value = 0;
        dialog.GetDlgItem(id)->InvokeHelper(kEditFieldGetInt, DISPATCH_METHOD, VT_I4, &value, (const BYTE*)VTS_NONE);
        return value;
    }
    CString Text(int id)
    {
        CString value;
        dialog.GetDlgItem(id)->InvokeHelper(kEditFieldGetText, DISPATCH_METHOD, VT_BSTR, &value, (const BYTE*)VTS_NONE);
        return value;
    }

    // GoogleTest builds a new fixture for each test, so `changed` starts empty every time.
    CFieldDialog dialog;
};

TEST_F(EditFieldTest, EmptyFieldsGiveTheirMarkers)
{
    EXPECT_EQ(Number(kNumber), -9e32);
    // 2147483648 does not fit a 32-bit LONG, so the literal is LL and the negated value, which
    // does fit, is cast back.
    EXPECT_EQ(Integer(kInteger), (LONG)-2147483648LL);
    // InvokeHelper takes its arguments variadically and reads them by these type bytes, so the C++
    // type must match: a double for VTS_R8, a LONG for VTS_I4.
    static const BYTE r8[] = VTS_R8;
    static const BYTE i4[] = VTS_I4;
    // With `decimals=2` the field shows 3.14, and the number read back is that shown value, not
    // the 3.14159 passed in.
    dialog.GetDlgItem(kNumber)->InvokeHelper(kEditFieldSetDouble, DISPATCH_METHOD, VT_EMPTY, NULL, r8, 3.14159);
    dialog.GetDlgItem(kInteger)->InvokeHelper(kEditFieldSetInt, DISPATCH_METHOD, VT_EMPTY, NULL, i4, 0L);
    EXPECT_EQ(Text(kNumber), "3.14");
    EXPECT_EQ(Number(kNumber), 3.14);
    EXPECT_EQ(Integer(kInteger), 0);   // zero is a value, not the marker
    // The markers written back empty the fields.
    dialog.GetDlgItem(kNumber)->InvokeHelper(kEditFieldSetDouble, DISPATCH_METHOD, VT_EMPTY, NULL, r8, -9e32);
    dialog.GetDlgItem(kInteger)->InvokeHelper(kEditFieldSetInt, DISPATCH_METHOD, VT_EMPTY, NULL, i4, (LONG)0x80000000);
    EXPECT_EQ(Text(kNumber), "");
    EXPECT_EQ(Text(kInteger), "");
}

TEST_F(EditFieldTest, RefusedTextsKeepTheOldOne)
{
    CDialogUser user(&dialog);
    EXPECT_TRUE(user.Type(kNumber, "12.5"));
    EXPECT_TRUE(user.Type(kInteger, "7"));
    struct Case {
        int id;
        const char* text;
    };
    // The number field's range is 0 to 100, so 100.5 and -1 fall outside it, while "abc" and the
    // unfinished exponent "1e" are no numbers. 3000000000 is all digits but exceeds the largest
    // LONG, 2147483647.
    const Case refused[] = {{kNumber, "abc"}, {kNumber, "100.5"}, {kNumber, "-1"}, {kNumber, "1e"},
                            {kInteger, "1.5"}, {kInteger, "x"}, {kInteger, "3000000000"}};
    for (const Case& each : refused)
        EXPECT_FALSE(user.Type(each.id, each.text)) << each.text;
    EXPECT_EQ(user.GetText(kNumber), "12.50");
    EXPECT_EQ(user.GetText(kInteger), "7");
    // Method 15 is refused alike; a text field takes any text.
    static const BYTE text[] = VTS_BSTR;
    // This call returns no result, so the refusal shows only in the text read back afterwards.
    dialog.GetDlgItem(kNumber)->InvokeHelper(kEditFieldSetText, DISPATCH_METHOD, VT_EMPTY, NULL, text, "abc");
    EXPECT_EQ(Text(kNumber), "12.50");
    EXPECT_TRUE(user.Type(kText, "abc 1"));
    EXPECT_EQ(Text(kText), "abc 1");
    // A disabled field (method 18) takes no typing.
    static const BYTE flag[] = VTS_BOOL;
    dialog.GetDlgItem(kNumber)->InvokeHelper(kEditFieldEnable, DISPATCH_METHOD, VT_EMPTY, NULL, flag, FALSE);
    EXPECT_FALSE(user.Type(kNumber, "1"));
}

TEST_F(EditFieldTest, TypingAChangeRaisesEventOne)
{
    CDialogUser user(&dialog);
    // The empty field becomes "1.00", which raises the first event. Typing "1.00" then matches the
    // text already there.
    user.Type(kNumber, "1");
    user.Type(kNumber, "1.00");     // the same value shown: no change
    user.Type(kNumber, "x");        // refused: no change
    // The integer field is still empty, so typing nothing changes nothing; the "4" after it raises
    // the second event.
    user.Type(kInteger, "");
    user.Type(kInteger, "4");
    EXPECT_EQ(dialog.changed, (std::vector<int>{kNumber, kInteger}));
}

} // namespace
