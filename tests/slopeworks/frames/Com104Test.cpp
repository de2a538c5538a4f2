// End-point gathering run through the host's command driver: the rectangle's two clicks, the finish,
// and what the drawing, its undo history and the command hold afterwards.
#include "slopeworks/frames/Com104.h"

#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "host/HostMainFrame.h"
#include "tests/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Com104Test : public RasterDriverBase {
protected:
    CLine* AddLine(std::vector<CDPoint> points)
    {
        auto* line = new CLine;
        for (const CDPoint& p : points)
            line->AddPt(p.x, p.y);
        Manage().AddTail(line, 0);
        Manage().CountOneUp();
        return line;
    }
    CCom104* Command() { return dynamic_cast<CCom104*>(Driver().Command()); }
    // A rectangle spanned by two clicks with a move between them.
    void Span(CDPoint a, CDPoint b)
    {
        Driver().Click(a);
        Driver().Move(b);
        Driver().Click(b);
    }
    // The polylines of the drawing, their points in document order.
    std::vector<std::vector<CDPoint>> Lines()
    {
        std::vector<std::vector<CDPoint>> lines;
        for (CStroke* stroke : Driver().Entities()) {
            if (stroke->GetStrokeType() != kStrokeLine)
                continue;
            auto* line = static_cast<CLine*>(stroke);
            std::vector<CDPoint> points;
            for (int i = 0; i < line->GetSize(); ++i)
                points.emplace_back(line->GetPt(i)->x, line->GetPt(i)->y);
            lines.push_back(points);
        }
        return lines;
    }
    static void ExpectAt(const CDPoint& p, double x, double y)
    {
        EXPECT_NEAR(p.x, x, 1e-9);
        EXPECT_NEAR(p.y, y, 1e-9);
    }
};

// Two lines ending in the rectangle meet at the average of their ends; the vertex of a third line
// inside is bent to the same point, and a line with one vertex inside keeps it there (its own
// average counts into the common one). A selected circle goes out and comes back unchanged. One undo
// restores the drawing; the command waits for the next rectangle.
TEST_F(Com104Test, TheVerticesInsideMeetAtTheirAverage)
{
    AddLine({{0, 0}, {10, 10}});
    AddLine({{30, 0}, {14, 12}});
    AddLine({{0, 40}, {12, 14}, {30, 40}});
    CDPoint centre(11, 11);
    auto* circle = new CArc(&centre, 1.0);
    Manage().AddTail(circle, 0);
    Manage().CountOneUp();
    AddLine({{100, 100}, {120, 100}});   // outside: untouched
    const auto before = Lines();
    const int steps = Driver().UndoSteps();

    ASSERT_TRUE(Driver().Start("CCom104"));
    Span(CDPoint(8, 8), CDPoint(16, 16));
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->GetEnough(), 1);
    EXPECT_NE(Command()->m_pGroup, nullptr);
    Driver().Finish();

    ASSERT_NE(Command(), nullptr);   // the command stays
    EXPECT_EQ(Command()->m_pPick, nullptr);
    EXPECT_EQ(Command()->m_pGroup, nullptr);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
    const CDPoint meet((10 + 14 + 12) / 3.0, (10 + 12 + 14) / 3.0);
    const auto after = Lines();
    ASSERT_EQ(after.size(), 4u);
    // The untouched line comes first now: the moved copies were appended.
    EXPECT_EQ(after[0], before[3]);
    ExpectAt(after[1][0], 0, 0);
    ExpectAt(after[1][1], meet.x, meet.y);
    ExpectAt(after[2][0], 30, 0);
    ExpectAt(after[2][1], meet.x, meet.y);
    ExpectAt(after[3][0], 0, 40);
    ExpectAt(after[3][1], meet.x, meet.y);
    ExpectAt(after[3][2], 30, 40);
    int circles = 0;
    for (CStroke* stroke : Driver().Entities()) {
        if (stroke->GetStrokeType() == kStrokeArc) {
            ++circles;
            auto* arc = static_cast<CArc*>(stroke);
            ExpectAt(arc->GetOri(), 11, 11);
            EXPECT_DOUBLE_EQ(arc->GetRad(), 1.0);
            EXPECT_EQ(arc->GetSnap(), 0);
        }
    }
    EXPECT_EQ(circles, 1);
    EXPECT_FALSE(Manage().IsSnaped());

    ASSERT_TRUE(Driver().Undo());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Driver().UndoSteps(), steps);

    // The next rectangle gathers again.
    ASSERT_TRUE(Driver().Redo());
    Span(CDPoint(-2, -2), CDPoint(2, 2));
    Driver().Finish();
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Driver().UndoSteps(), steps + 2);
}

// A single flagged vertex stays where it is: the line is replaced by an equal copy.
TEST_F(Com104Test, ASingleVertexStays)
{
    AddLine({{0, 0}, {10, 10}});
    ASSERT_TRUE(Driver().Start("CCom104"));
    Span(CDPoint(8, 8), CDPoint(12, 12));
    Driver().Finish();
    const auto after = Lines();
    ASSERT_EQ(after.size(), 1u);
    ExpectAt(after[0][0], 0, 0);
    ExpectAt(after[0][1], 10, 10);
}

// A rectangle that selects nothing leaves the command waiting, and a finish before any selection
// changes nothing; the next rectangle then selects.
TEST_F(Com104Test, NothingSelectedLeavesItWaiting)
{
    AddLine({{0, 0}, {10, 10}});
    AddLine({{20, 0}, {10, 12}});
    const auto before = Lines();
    const int steps = Driver().UndoSteps();
    ASSERT_TRUE(Driver().Start("CCom104"));
    Driver().Finish();   // before any click
    Span(CDPoint(50, 50), CDPoint(60, 60));
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->GetEnough(), 0);
    EXPECT_NE(Command()->m_pPick, nullptr);
    EXPECT_EQ(Command()->m_pGroup, nullptr);
    Driver().Finish();   // nothing selected
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Driver().UndoSteps(), steps);

    Span(CDPoint(8, 8), CDPoint(14, 14));
    Driver().Finish();
    const auto after = Lines();
    ASSERT_EQ(after.size(), 2u);
    ExpectAt(after[0][1], 10, 11);
    ExpectAt(after[1][1], 10, 11);
    EXPECT_EQ(Driver().UndoSteps(), steps + 1);
}

// A second rectangle before the finish adds to the selection: the copies are taken anew (the earlier
// ones freed) and the entry gathers the vertices of both. The command ended with copies still held
// frees them (the sanitizer build checks both).
TEST_F(Com104Test, SecondRectangleAndEndingFreeTheCopies)
{
    AddLine({{0, 0}, {10, 10}});
    AddLine({{20, 0}, {12, 10}});
    ASSERT_TRUE(Driver().Start("CCom104"));
    Span(CDPoint(9, 9), CDPoint(11, 11));
    ASSERT_NE(Command()->m_pGroup, nullptr);
    EXPECT_EQ(Command()->m_pGroup->GetCount(), 1);
    Span(CDPoint(11, 9), CDPoint(13, 11));
    ASSERT_NE(Command()->m_pGroup, nullptr);
    EXPECT_EQ(Command()->m_pGroup->GetCount(), 2);
    Driver().Finish();
    const auto after = Lines();
    ASSERT_EQ(after.size(), 2u);
    ExpectAt(after[0][1], 11, 10);
    ExpectAt(after[1][1], 11, 10);

    Span(CDPoint(-1, -1), CDPoint(1, 1));
    ASSERT_NE(Command()->m_pGroup, nullptr);
    Driver().Cancel();
    EXPECT_EQ(Driver().Command(), nullptr);
    EXPECT_EQ(Lines().size(), 2u);
}

// The gathered copies are pickable at once: the next command's single pick takes a handed-back line
// (the erase then enters and ends) without a repaint in between. The command stays after its finish
// until it is cancelled.
TEST_F(Com104Test, TheNextPickTakesTheHandedBackLines)
{
    AddLine({{-165, 26}, {-55.4, 26.3}});
    AddLine({{-54.6, 25.8}, {55, 26}});
    ASSERT_TRUE(Driver().Start("CCom104"));
    Span(CDPoint(-56.5, 24.8), CDPoint(-53.5, 27.5));
    Driver().Finish();
    ASSERT_NE(Driver().Command(), nullptr);   // still waiting for the next rectangle
    ASSERT_EQ(Lines().size(), 2u);
    ExpectAt(Lines()[0][1], -55.0, 26.05);
    Driver().Cancel();
    EXPECT_EQ(Driver().Command(), nullptr);

    MainFrame()->m_nPickMode = 0;
    ASSERT_TRUE(Driver().Start("CCom20"));
    Driver().Click(CDPoint(-162, 26));
    EXPECT_EQ(Driver().Command(), nullptr);   // the erase entered on the pick and ended
    ASSERT_EQ(Lines().size(), 1u);
    ExpectAt(Lines()[0][1], 55, 26);
}

} // namespace
