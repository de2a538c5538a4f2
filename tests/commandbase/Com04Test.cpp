// The closed polyline command driven call by call in a host: entries with enough and too few
// vertices, back-steps, guide texts, its menu, and a command deleted in the middle of a polygon.
#include "commandbase/Com04.h"

#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const CDPoint kA(10.0, 10.0);
const CDPoint kB(60.0, 10.0);
const CDPoint kC(60.0, 40.0);

std::vector<CDPoint> Vertices(CLine* line)
{
    std::vector<CDPoint> points;
    for (int i = 0; line && i < line->GetSize(); ++i)
        points.push_back(*line->GetPt(i));
    return points;
}

class Com04Test : public HostFixture {
protected:
    void Click(CCom04& command, const CDPoint& p)
    {
        CClientDC dc(View());
        command.OnMouseMove(&dc, p);
        command.OnLButtonDown(&dc, p);
    }
    int Added() const { return View()->m_log.Count(WM_CAD_ADD_STROKE); }
    CObjManage* Manage() const { return Document()->m_pManage; }
};

TEST_F(Com04Test, ThreeClicksAndFinishHandOverOneClosedPolyline)
{
    CCom04 command;
    Click(command, kA);
    Click(command, kB);
    EXPECT_EQ(command.GetEnough(), 0);
    Click(command, kC);
    EXPECT_EQ(command.GetEnough(), 1);
    int before = Manage()->GetSubOpCount();

    CStroke* entered = command.OnEntryStroke();
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(Added(), 1);
    EXPECT_EQ(View()->m_log.Last(WM_CAD_ADD_STROKE)->wParam, (WPARAM)entered);
    EXPECT_EQ(Vertices(static_cast<CLine*>(entered)), (std::vector<CDPoint>{kA, kB, kC, kA}));
    EXPECT_EQ(Manage()->GetStrokeList()->GetTail(), entered);
    EXPECT_EQ(Manage()->GetSubOpCount(), before + 1);
    EXPECT_EQ(command.m_nCT, 0);
    EXPECT_EQ(command.m_pStroke, nullptr);
    EXPECT_EQ(command.GetEnough(), 0);
    Host().Pump();
    EXPECT_EQ(MainFrame()->m_log.Count(WM_CAD_END_COMMAND), 0);   // ready for the next polygon
}

TEST_F(Com04Test, FinishWithTwoVerticesRegistersNothing)
{
    CCom04 command;
    Click(command, kA);
    Click(command, kB);
    int before = Manage()->GetSubOpCount();
    EXPECT_EQ(command.OnEntryStroke(), nullptr);
    EXPECT_EQ(Added(), 0);
    EXPECT_EQ(command.m_pStroke, nullptr);
    EXPECT_EQ(Manage()->GetSubOpCount(), before);
    EXPECT_EQ(command.OnEntryStroke(), nullptr);   // nothing left to finish
}

TEST_F(Com04Test, ABackStepFromThreeVerticesStillFinishes)
{
    CCom04 command;
    Click(command, kA);
    Click(command, kB);
    Click(command, kC);
    command.OnBackPoint();
    EXPECT_EQ(command.m_nCT, 2);
    EXPECT_EQ(command.GetEnough(), 1);   // cleared only when one vertex is left
    EXPECT_EQ(command.m_ptMove, kB);
    EXPECT_EQ(View()->m_origin, kB);     // relative input goes on from the new last vertex
    EXPECT_EQ(command.GetMoveStat(), kMoveNothingDrawn);

    CStroke* entered = command.OnEntryStroke();
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(Vertices(static_cast<CLine*>(entered)), (std::vector<CDPoint>{kA, kB, kA}));
}

TEST_F(Com04Test, BackStepsDownToNothing)
{
    CCom04 command;
    Click(command, kA);
    Click(command, kB);
    command.OnBackPoint();
    EXPECT_EQ(command.GetEnough(), 0);
    EXPECT_EQ(command.GetEnBack(), 1);
    command.OnBackPoint();
    EXPECT_EQ(command.m_pStroke, nullptr);
    EXPECT_EQ(command.GetEnBack(), 0);
    EXPECT_EQ(command.m_nCT, 0);
    CString guide;
    command.GetGuideString(guide);
    EXPECT_EQ(guide, command.m_strGuide[0]);
    command.OnBackPoint();   // nothing to take back
    EXPECT_EQ(command.m_nCT, 0);
}

TEST_F(Com04Test, FlagsTextsAndGuideSteps)
{
    CCom04 command;
    EXPECT_EQ(command.IsEnPreConv(), 1);
    EXPECT_EQ(command.IsEnAutoSet(), 1);
    EXPECT_EQ(command.MemorizePoint(), 1);
    EXPECT_EQ(command.m_bInputPhase, 1);
    EXPECT_EQ(command.GetComCaption(), "閉じ連続線");
    CString first;
    CString host;
    ASSERT_TRUE(host.LoadString(IDS_COM04_GUIDE_FIRST));
    command.GetGuideString(first);
    EXPECT_EQ(first, host);
    Click(command, kA);
    CString next;
    command.GetGuideString(next);
    ASSERT_TRUE(host.LoadString(IDS_COM04_GUIDE_NEXT));
    EXPECT_EQ(next, host);
    EXPECT_NE(next, first);
}

TEST_F(Com04Test, TheMenuIsTheInputPopupWithFinishGrayedUntilEnough)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    ClearPopupMenuLog();
    CCom04 command;
    command.m_bInputPhase = 0;   // the popup does not depend on the phase
    Click(command, kA);
    Click(command, kB);
    PushTrackPopupMenuAnswer(ID_CAD_FINISH);   // grayed: cannot be chosen
    command.OnContextMenu(&owner, CPoint(3, 4));
    PushTrackPopupMenuAnswer(ID_CAD_BACK_POINT);
    command.OnContextMenu(&owner, CPoint(3, 4));
    const std::vector<PopupMenuRecord>& shown = GetPopupMenuLog();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].chosen, 0u);
    EXPECT_EQ(shown[1].chosen, ID_CAD_BACK_POINT);
    EXPECT_FALSE(shown[0].flags & TPM_RIGHTBUTTON);
    ClearTrackPopupMenuScript();
    ClearPopupMenuLog();
    owner.DestroyWindow();
}

// A command deleted in the middle of a polygon frees it; a copy enters a polygon of its own.
TEST_F(Com04Test, APolygonBelongsToItsCommandUntilHandedOver)
{
    auto command = std::make_unique<CCom04>();
    Click(*command, kA);
    Click(*command, kB);
    CCom04 copy(*command);
    ASSERT_NE(copy.m_pStroke, nullptr);
    EXPECT_NE(copy.m_pStroke, command->m_pStroke);
    EXPECT_EQ(Vertices(static_cast<CLine*>(copy.m_pStroke)), (std::vector<CDPoint>{kA, kB}));
    command.reset();
    Click(copy, kC);
    CStroke* entered = copy.OnEntryStroke();
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(Vertices(static_cast<CLine*>(entered)), (std::vector<CDPoint>{kA, kB, kC, kA}));
    EXPECT_EQ(Added(), 1);
}

// Without a view the polygon is still entered and taken back; it cannot be handed over, and the
// command keeps it until it is deleted.
TEST_F(Com04Test, WithoutAViewNothingIsHandedOver)
{
    Host().CloseDrawings();
    CCom04 command;
    command.OnLButtonDown(nullptr, kA);
    command.OnMouseMove(nullptr, kB);
    command.OnLButtonDown(nullptr, kB);
    command.OnLButtonDown(nullptr, kC);
    command.OnBackPoint();
    EXPECT_EQ(command.m_nCT, 2);
    EXPECT_EQ(command.OnEntryStroke(), nullptr);
    command.DrawTemp(nullptr);
    EXPECT_EQ(command.GetEnBack(), 1);
}

} // namespace
