// CG_Edit on the edit field control: the empty markers of number and integer fields, values written and
// read back, a refused text that keeps the old one, and event 1 after the user's change.
#include "slopeworks/shared/G_Edit.h"

#include "slopeworks/shared/NoValue.h"
#include "tests/support/HostFixture.h"

#include "platform/controls/EditField.h"
#include "platform/dialogs/Dialog.h"

namespace {

// The ids connect the template items, the subclassing and the event map; a changed id has to stay
// the same in all three.
constexpr int kNumber = 1401;
constexpr int kInteger = 1402;
constexpr int kText = 1403;

// Receives the events of the fields as their parent and counts them. The count is never reset, so
// a test compares running totals.
class FieldDialog : public CDialog {
    ZV_DECLARE_EVENTSINK_MAP()
public:
    int changes = 0;
    void OnChange(IDispatch*) { ++changes; }
};

// Only the number field is connected, so a change in the integer or the text field does not touch
// the count. The handler's parameter has to match VTS_DISPATCH.
ZV_BEGIN_EVENTSINK_MAP(FieldDialog, CDialog)
    ZV_ON_EVENT(FieldDialog, kNumber, 1, OnChange, VTS_DISPATCH)
ZV_END_EVENTSINK_MAP()

class G_EditTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        DialogTemplate dialog{WS_POPUP | WS_CAPTION, "fields", 0, 0, 200, 80, {}};
        dialog.items = {
            {kNumber, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 5, 80, 12},
            {kInteger, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 20, 80, 12},
            {kText, EDITFIELD_CLASSID, WS_VISIBLE | WS_TABSTOP, "", 5, 35, 80, 12},
        };
        // The tests rely on these settings: two decimals turn 12.5 into "12.50", and the limits
        // make 250 a refused entry.
        dialog.items[0].state = "kind=number;min=0;max=100;decimals=2";
        dialog.items[1].state = "kind=integer";
        dialog.items[2].state = "kind=text";
        ASSERT_TRUE(m_dialog.CreateIndirect(dialog));
        // Subclassing needs the items' windows, so it follows the creation of the dialog.
        ASSERT_TRUE(m_number.SubclassDlgItem(kNumber, &m_dialog));
        ASSERT_TRUE(m_integer.SubclassDlgItem(kInteger, &m_dialog));
        ASSERT_TRUE(m_text.SubclassDlgItem(kText, &m_dialog));
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    FieldDialog m_dialog;
    CG_Edit m_number, m_integer, m_text;
};

} // namespace

TEST_F(G_EditTest, EmptyFieldsReadTheirMarkers)
{
    // Nothing has been written yet. An empty number or integer field answers with its marker and
    // not with 0, so callers can tell an empty field from a typed zero; a text field simply gives
    // the empty text.
    EXPECT_EQ(m_number.GetDoubleValue(), kNoValueDouble);
    EXPECT_EQ(m_integer.GetIntValue(), kNoValueInt);
    EXPECT_EQ(m_text.GetText(), "");
}

TEST_F(G_EditTest, ValuesGoInAndComeBack)
{
    // 12.5 has an exact binary form and fits into two decimals, so the value read back may be
    // compared for equality.
    m_number.SetDoubleValue(12.5);
    EXPECT_EQ(m_number.GetDoubleValue(), 12.5);
    EXPECT_EQ(m_number.GetText(), "12.50");
    m_integer.SetIntValue(-7);
    // This field was given no limits, so a negative number is accepted.
    EXPECT_EQ(m_integer.GetIntValue(), -7);
    m_text.SetText("のり枠");
    EXPECT_EQ(m_text.GetText(), "のり枠");
    m_number.SetEnabled(FALSE);
    EXPECT_FALSE(m_number.IsWindowEnabled());
}

TEST_F(G_EditTest, ARefusedTextKeepsTheOldOneAndAChangeRaisesEvent1)
{
    // Typing is simulated on the control itself, beneath the wrapper, because event 1 is expected
    // for input by the user.
    CEditFieldControl* field = EditFieldControlOf(m_number.m_hWnd);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->UserType("40"));
    EXPECT_EQ(m_dialog.changes, 1);
    EXPECT_EQ(m_number.GetDoubleValue(), 40.0);
    // Two different refusals: a text that is no number, and a number outside the limits. Neither
    // may alter the value or raise the event, so the count below is still the 1 from the accepted
    // "40".
    EXPECT_FALSE(field->UserType("abc"));
    EXPECT_FALSE(field->UserType("250"));       // outside 0..100
    EXPECT_EQ(m_number.GetDoubleValue(), 40.0);
    EXPECT_EQ(m_dialog.changes, 1);
}
