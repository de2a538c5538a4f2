// The command base in a running host: its defaults, its step counter, length conversion, the cursor
// request, and the end of an entry.
#include "commandbase/ComBase.h"

#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

namespace {

// The base with its protected services in reach.
class BareCommand : public CComBase {
public:
    using CComBase::ConvertCoordinate;
    using CComBase::DecCT;
    using CComBase::GetCT;
    using CComBase::SetCT;
};

class ComBaseTest : public HostFixture {};

TEST_F(ComBaseTest, AFreshCommandHasTheBaseDefaults)
{
    BareCommand command;
    EXPECT_EQ(command.GetCT(), 0);
    EXPECT_EQ(command.GetMoveStat(), kMoveNothingDrawn);
    EXPECT_EQ(command.GetEnough(), 0);
    EXPECT_EQ(command.MemorizePoint(), 1);
    EXPECT_EQ(command.GetComCaption(), " ");
    CString guide = "old";
    command.GetGuideString(guide);
    EXPECT_EQ(guide, "");
    EXPECT_EQ(command.GetSnapClassType(), -1);
    EXPECT_EQ(command.IsSetCounter(), 1);
    EXPECT_EQ(command.IsEndTrue(), 1);
    EXPECT_EQ(command.IsEntryQuiq(), 0);
    EXPECT_EQ(command.GetEnBack(), 0);
    EXPECT_EQ(command.m_bContinue, 1);
    EXPECT_EQ(command.m_bInputPhase, 1);
    EXPECT_EQ(command.m_bSelectPhase, 0);
    EXPECT_EQ(command.m_pStroke, nullptr);
    for (const CString& text : command.m_strGuide)
        EXPECT_TRUE(text.IsEmpty());
    // The constructor's last step asks the view for the input cursor.
    const HostMessage* cursor = View()->m_log.Last(WM_CAD_SET_CURSOR);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->wParam, 1u);
    EXPECT_EQ(cursor->lParam, kCursorInput);
}

} // namespace
