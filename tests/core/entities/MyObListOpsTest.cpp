// Tests of the operations that apply a property or a transform to every entity of a list, its bounding
// box, its copies and its nearest-point queries.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/Stroke.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs list-wide operations on two crossing segments and reads the result back from each entity or
// from the bounding box. Segment allocates every line with new and the list stores bare pointers,
// so the fixture frees them through DeleteAll, and a test that makes further lists of new entities
// empties those itself. The stored box m_rectBound and the extents that GetMinMax computes are
// checked apart, because not every call refreshes the stored one.
CLine* Segment(double x1, double y1, double x2, double y2, int scale = 100)
{
    auto* line = new CLine(0, 0, scale, 0);
    line->AddPt(x1, y1);
    line->AddPt(x2, y2);
    return line;
}

// The cast is unchecked and FindIndex walks from the head, so k must be below the list's count and
// the entry must be a stroke. The list still owns the result.
CStroke* At(CMyObList& list, int k)
{
    return static_cast<CStroke*>(list.GetAt(list.FindIndex(k)));
}

class MyObListOpsTest : public ::testing::Test {
protected:
    // The horizontal segment sets the x extent 0 to 10 and the vertical one the y extent -3 to 8,
    // so a box that misses either entity comes out wrong.
    void SetUp() override
    {
        m_list.AddTail(Segment(0.0, 0.0, 10.0, 0.0));
        m_list.AddTail(Segment(5.0, -3.0, 5.0, 8.0));
    }
    // Destroying a CMyObList leaves its entities alive, so they have to be deleted here.
    void TearDown() override { m_list.DeleteAll(); }

    CMyObList m_list;
};

} // namespace

TEST(MyObListFieldsTest, NewListStartsWithItsDefaults)
{
    CMyObList list;
    EXPECT_EQ(list.CanStop(), 0);     // drawn whole unless its owner (the document's view list) says so
    EXPECT_EQ(list.CanClose(), 1);
    EXPECT_EQ(list.IsDrawing(), 0);
    EXPECT_EQ(list.m_dListScale, 1.0);
    EXPECT_EQ(list.m_dListScale2, 1.0);
    EXPECT_EQ(list.GetRectCount(), 200);
    EXPECT_EQ(CMyObList::bBreakDraw, 0);
}

TEST_F(MyObListOpsTest, ItemScaleIsRoundedAndKeptPositive)
{
    struct Case {
        double f;
        int wantScale;
    };
    // The entities start at scale 100, so getting 3 and not 260 from 2.6 shows that the value
    // replaces the scale. 0.4 would round to 0 and is raised to 1.
    for (const Case& c : {Case{2.6, 3}, Case{0.4, 1}, Case{250.49, 250}}) {
        m_list.SetItemPropScale(c.f);
        for (int k = 0; k < 2; k++)
            EXPECT_EQ(At(m_list, k)->GetScale(), c.wantScale) << c.f;
    }
}

TEST_F(MyObListOpsTest, PropertySettersReachEveryEntity)
{
    // Three corners and a return to the first point close this line, which makes it the one entity
    // able to keep a fill.
    auto* square = new CLine(0, 0, 100, 0);
    square->AddPt(0.0, 0.0);
    square->AddPt(1.0, 0.0);
    square->AddPt(1.0, 1.0);
    square->AddPt(0.0, 0.0);
    m_list.AddTail(square);
    m_list.SetProperty(kPropLayer, 7);
    m_list.ChangeProperty(kPropLineType, 4);
    m_list.SetGroupID(9);
    m_list.SetAddID(12);
    m_list.SetSnapAll(2);
    m_list.ChangeFillcolor(0x00112233);
    EXPECT_EQ(square->GetFillColor(), (COLORREF)0x00112233);    // only a closed entity keeps a fill
    EXPECT_NE(At(m_list, 0)->GetFillColor(), (COLORREF)0x00112233);
    for (int k = 0; k < 3; k++) {
        CStroke* stroke = At(m_list, k);
        EXPECT_EQ(stroke->GetProperty(kPropLayer), 7);
        EXPECT_EQ(stroke->GetLineType(), 4);
        EXPECT_EQ(stroke->GetGroupID(), 9);
        EXPECT_EQ(stroke->GetAddID(), 12);
        EXPECT_EQ(stroke->GetSnap(), 2);
    }
    EXPECT_EQ(m_list.GetTypeCount(kStrokeLine), 3);
    EXPECT_EQ(m_list.GetTypeCount(kStrokeText), 0);
}

TEST_F(MyObListOpsTest, LayerCountsStayInsideTheTable)
{
    At(m_list, 0)->SetProperty(kPropLayer, 255);
    At(m_list, 1)->SetProperty(kPropLayer, 256);      // a damaged entity is not counted
    m_list.AddTail(Segment(0, 0, 1, 1));
    At(m_list, 2)->SetProperty(kPropLayer, 255);
    // Eight spare entries follow the 256 real ones to catch a write past the end. Filling with -1
    // also shows that the count clears the table itself, as counts[0] must come back as 0.
    std::vector<int> counts(256 + 8, -1);
    m_list.CountStrokeEachLayer(counts.data());
    EXPECT_EQ(counts[255], 2);
    EXPECT_EQ(counts[0], 0);
    for (size_t i = 256; i < counts.size(); i++)
        EXPECT_EQ(counts[i], -1) << i;      // nothing written past the table
}

TEST_F(MyObListOpsTest, BoundingBoxAndItsMoves)
{
    CMyObList empty;
    CDPoint low, high;
    // With no entities the box is inside out, low far above high. GetMinMax and SetMinMax use
    // different limits for this, so a test for an empty box must match the call that made it.
    empty.GetMinMax(&low, &high);
    EXPECT_EQ(low.x, 9e32);
    EXPECT_EQ(high.y, -9e32);
    empty.SetMinMax();
    EXPECT_EQ(empty.m_rectBound.start.x, 8.999999828524175e20);
    EXPECT_EQ(empty.m_rectBound.end.y, -8.999999828524175e20);

    m_list.GetMinMax(&low, &high);
    EXPECT_EQ(CDPoint(low.x, low.y, 0), CDPoint(0.0, -3.0, 0));
    EXPECT_EQ(CDPoint(high.x, high.y, 0), CDPoint(10.0, 8.0, 0));
    EXPECT_EQ(m_list.m_rectBound.start.x, 0.0);       // GetMinMax leaves the box alone

    m_list.SetMinMax();
    CDPoint d(1.0, 2.0, 0);
    m_list.Offset(&d, 1);                             // an offset by d moves by -d
    // The box (0, -3) to (10, 8) less (1, 2) gives (-1, -5) to (9, 6), with no SetMinMax needed
    // after the move.
    EXPECT_EQ(m_list.m_rectBound.start, CDPoint(-1.0, -5.0, 0));
    EXPECT_EQ(m_list.m_rectBound.end, CDPoint(9.0, 6.0, 0));
    m_list.GetMinMax(&low, &high);
    EXPECT_EQ(CDPoint(low.x, low.y, 0), CDPoint(-1.0, -5.0, 0));

    // Stretch by 1, 1 leaves the entities but still recomputes the box.
    m_list.m_rectBound = CVect(0.0, 0.0, 0.0, 0.0);
    m_list.Stretch(1.0, 1.0, 0);
    EXPECT_EQ(m_list.m_rectBound.end, CDPoint(9.0, 6.0, 0));
    m_list.Stretch(2.0, 1.0, 0);
    EXPECT_EQ(m_list.m_rectBound.end, CDPoint(18.0, 6.0, 0));
}

TEST_F(MyObListOpsTest, CopiesAreNewAndCarryTheirScales)
{
    CMyObList empty;
    empty.m_dListScale = 2.0;
    empty.m_dListScale2 = 3.0;
    std::unique_ptr<CMyObList> copy(empty.Copy(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_EQ(copy->m_dListScale, 2.0);
    EXPECT_EQ(copy->m_dListScale2, 3.0);

    CDPoint d(0.0, 0.0, 0);
    std::unique_ptr<CMyObList> copies(m_list.Copy(&d));
    ASSERT_EQ(copies->GetCount(), 2);
    EXPECT_NE(At(*copies, 0), At(m_list, 0));
    // Nothing in this test has set the source's box before, so this value can only come from the
    // call to Copy.
    EXPECT_EQ(m_list.m_rectBound.end, CDPoint(10.0, 8.0, 0));   // the source's box is recomputed
    // The unique_ptr frees only the list object, so the copied entities must be deleted first.
    copies->DeleteAll();

    struct Case {
        double fx;
        int wantScale;
    };
    // Magnifying divides the entity scale: 100 / 2 is 50, and 100 / 3 is cut to 33.
    for (const Case& c : {Case{2.0, 50}, Case{3.0, 33}}) {
        std::unique_ptr<CMyObList> magnified(m_list.CopyMagnify(CDPoint(c.fx, c.fx, 0), nullptr, 0));
        ASSERT_EQ(magnified->GetCount(), 2);
        EXPECT_EQ(At(*magnified, 0)->GetScale(), c.wantScale) << c.fx;
        CDPoint low, high;
        magnified->GetMinMax(&low, &high);
        EXPECT_EQ(CDPoint(high.x, high.y, 0), CDPoint(10.0 * c.fx, 8.0 * c.fx, 0));
        magnified->DeleteAll();
    }
}

TEST_F(MyObListOpsTest, NearestPointsOverTheEntities)
{
    // The vertical segment is 0.5 away at (5, 1) and the horizontal one 1.0 away at (5.5, 0), so
    // the second entity must win.
    CDPoint p(5.5, 1.0, 0);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0.0;
    CVect seg;
    CDPoint nearest = m_list.GetOnlineNear(&p, found, dist, inSegment, &seg, index);
    EXPECT_EQ(nearest, CDPoint(5.0, 1.0, 0));
    EXPECT_NEAR(dist, 0.5, 1e-9);

    // GetOldPoint answers with a defining point, not the closest spot on the line: (9, 0) is
    // nearer, yet the end (10, 0) is expected.
    CDPoint q(9.0, 0.5, 0);
    double oldDist = 0.0;
    CDPoint old = m_list.GetOldPoint(&q, index, oldDist);
    EXPECT_EQ(old, CDPoint(10.0, 0.0, 0));

    CMyObList empty;
    EXPECT_EQ(empty.GetOldPoint(&q, index, oldDist), CDPoint(0.0, 0.0, 0));
    // The origin is also a valid answer, so only the huge distance tells that nothing was found.
    EXPECT_EQ(oldDist, 8.999999828524175e20);
}

TEST_F(MyObListOpsTest, RotateAndMirrorEveryEntity)
{
    CDPoint centre(0.0, 0.0, 0);
    // A half turn takes x 0 to 10 into -10 to 0 and y -3 to 8 into -8 to 3. The angle is rounded,
    // hence the tolerance.
    m_list.Rot(&centre, 3.141592654);
    CDPoint low, high;
    m_list.GetMinMax(&low, &high);
    EXPECT_NEAR(low.x, -10.0, 1e-6);
    EXPECT_NEAR(high.y, 3.0, 1e-6);
    CVect axis(0.0, 0.0, 0.0, 1.0);
    m_list.Mirror(&axis);
    m_list.GetMinMax(&low, &high);
    EXPECT_NEAR(high.x, 10.0, 1e-6);
}
