// The command base in a running host: its defaults, its step counter, length conversion, the cursor
// request, and the end of an entry.
#include "commandbase/ComBase.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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

TEST_F(ComBaseTest, TheStepCounterNeverGoesBelowZero)
{
    BareCommand command;
    command.DecCT();
    EXPECT_EQ(command.GetCT(), 0);
    command.SetCT(2);
    command.DecCT();
    EXPECT_EQ(command.GetCT(), 1);
}

TEST_F(ComBaseTest, ConvertCoordinateTurnsTypedLengthsIntoPaperMillimetres)
{
    struct Case {
        double value;
        int unit;
        double scale;
        int viewScale;
        double paper;
    };
    const Case cases[] = {
        {2500.0, 0, 100.0, 50, 25.0},    // full-size mm at the given scale
        {2.5, 1, 100.0, 50, 25.0},       // full-size m
        {25.0, 2, 100.0, 50, 25.0},      // paper mm: as typed
        {0.025, 3, 0.0, 50, 25.0},       // paper m: no scale needed
        {0.025, 3, 0.0, 0, 25.0},
        {25.0, 7, 100.0, 50, 25.0},      // an unknown unit leaves the value
        {1250.0, 0, 0.0, 50, 25.0},      // scale 0: the view's drawing scale
        {2.5, 1, 0.0, 200, 12.5},
        {2500.0, 0, 0.0, 0, 2500.0},     // a view scale of 0 counts as 1
        {2.5, 1, 0.0, 0, 2500.0},
    };
    BareCommand command;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " unit " << c.unit << " scale " << c.scale << " view " << c.viewScale);
        Document()->m_nScale = c.viewScale;
        double paper = command.ConvertCoordinate(c.value, c.unit, c.scale);
        EXPECT_TRUE(std::isfinite(paper));
        EXPECT_DOUBLE_EQ(paper, c.paper);
    }
}

TEST_F(ComBaseTest, TheCursorRequestGoesToTheViewAndFallsBackWithoutOne)
{
    BareCommand command;
    View()->m_nCursorType = 6;
    EXPECT_EQ(command.SetMouseType(kCursorPick), 6);   // the view's answer
    EXPECT_EQ(View()->m_nCursorType, kCursorPick);

    Host().CloseDrawings();
    EXPECT_EQ(command.SetMouseType(kCursorMove), kNoViewCursor);
    EXPECT_EQ(command.GetManage(), nullptr);
    CDPoint origin(1.0, 2.0);
    command.MoveShiftOrign(&origin);   // nothing to tell
    BareCommand withoutView;           // constructs without a view to ask
    EXPECT_EQ(withoutView.m_bInputPhase, 1);
}

TEST_F(ComBaseTest, ServicesTellTheView)
{
    BareCommand command;
    CDPoint origin(12.5, -3.0);
    command.MoveShiftOrign(&origin);
    EXPECT_DOUBLE_EQ(View()->m_origin.x, 12.5);
    EXPECT_DOUBLE_EQ(View()->m_origin.y, -3.0);

    command.DispGuideString("始点を指示");
    const HostMessage* guide = View()->m_log.Last(WM_CAD_SHOW_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text, "始点を指示");
    EXPECT_EQ(guide->lParam, 1);

    EXPECT_EQ(command.GetManage(), Document()->m_pManage);
}

TEST_F(ComBaseTest, CreateOneLineTakesTheViewsProperties)
{
    Document()->m_nLineType = 3;
    Document()->m_nLayer = 7;
    Document()->m_nScale = 250;
    BareCommand command;
    std::unique_ptr<CLine> line(command.CreateOneLine(1.0, 2.0, 3.0, 4.0));
    ASSERT_EQ(line->GetSize(), 2);
    EXPECT_EQ(*line->GetPt(0), CDPoint(1.0, 2.0));
    EXPECT_EQ(*line->GetPt(1), CDPoint(3.0, 4.0));
    EXPECT_EQ(line->GetPt(0)->GetFlag(), 0);
    EXPECT_EQ(line->GetPt(1)->GetFlag(), 0);
    EXPECT_EQ(line->GetLineType(), 3);
    EXPECT_EQ(line->GetProperty(1), 7);
    EXPECT_EQ(line->GetScale(), 250);
}

TEST_F(ComBaseTest, TheBaseEntryErasesTheRubberBandAndStartsAnew)
{
    BareCommand command;
    command.SetMoveStat(kMoveDrawn);
    command.SetCT(4);
    View()->m_log.Clear();
    EXPECT_EQ(command.OnEntryStroke(), nullptr);
    EXPECT_EQ(command.GetMoveStat(), kMoveEraseOnly);
    EXPECT_EQ(command.GetCT(), 0);
    EXPECT_EQ(View()->m_log.GetCommands(), (std::vector<UINT>{ID_CAD_ENTRY_BEGIN}));
    command.DrawTemp(nullptr);
    EXPECT_EQ(command.GetMoveStat(), kMoveNothingDrawn);
}

// OnEntryStrokeAfter closes one operation either way; only a command that does not continue asks the
// host to end it, by a posted message: the command is still whole when the call returns.
TEST_F(ComBaseTest, TheEndOfAnEntryAdvancesOnceAndEndsOnlyACommandThatDoesNotContinue)
{
    for (int continues : {1, 0}) {
        SCOPED_TRACE(continues);
        auto command = std::make_unique<BareCommand>();
        command->m_bContinue = continues;
        command->SetEnough();
        auto* entered = new CLine;
        command->m_pStroke = entered;
        CObjManage* manage = Document()->m_pManage;
        int before = manage->GetSubOpCount();
        MainFrame()->m_log.Clear();

        std::unique_ptr<CStroke> detached(command->OnEntryStrokeAfter());
        EXPECT_EQ(detached.get(), entered);
        EXPECT_EQ(command->m_pStroke, nullptr);
        EXPECT_EQ(command->GetEnough(), 0);
        EXPECT_EQ(manage->GetSubOpCount(), before + 1);
        EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), 0);   // posted, not sent
        Host().Pump();
        EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), continues ? 0 : 1);
        EXPECT_EQ(command->m_bContinue, continues);   // alive until its owner deletes it
    }
}

} // namespace
