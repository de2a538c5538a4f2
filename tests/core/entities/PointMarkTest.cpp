// Tests of the point mark: construction, extents by type and size, the symbol as lines, picking, region
// tests and transforms.
#include "core/entities/PointMark.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Checks the geometry of a point mark without drawing it: its extents, its symbol as polylines,
// picking, region tests and transforms. A mark has one position and a size in tenths, and the
// tests show that picking, region tests and transforms work on the position alone, while only the
// extents and the lines depend on the size. LinesOf and ExpectNear turn a converted list into
// plain points and compare them in order, so the sequence of lines and of corners matters too.
std::unique_ptr<CPointMark> Mark(int type, unsigned size10, double x = 10.0, double y = 20.0)
{
    auto mark = std::make_unique<CPointMark>(3, 4, 250, 7);
    mark->SetMarkType(type);
    mark->SetMarkSize10(size10);
    mark->SetPosition(CDPoint(x, y));
    return mark;
}

using Points = std::vector<CDPoint>;

// The points of each polyline of a list.
std::vector<Points> LinesOf(CMyObList& list)
{
    std::vector<Points> lines;
    for (CStroke* entity : ListEntities(list)) {
        auto* line = dynamic_cast<CLine*>(entity);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null pointer is skipped below.
        EXPECT_NE(line, nullptr);
        if (!line)
            continue;
        Points points;
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        lines.push_back(points);
    }
    return lines;
}

void ExpectNear(const std::vector<Points>& got, const std::vector<Points>& want)
{
    // The sizes are asserted before any indexing, since a shorter result would be read past its
    // end. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << i;
        for (size_t k = 0; k < got[i].size(); ++k) {
            EXPECT_NEAR(got[i][k].x, want[i][k].x, 1e-8) << i << "/" << k;
            EXPECT_NEAR(got[i][k].y, want[i][k].y, 1e-8) << i << "/" << k;
        }
    }
}

} // namespace

TEST(PointMarkTest, NewMarksTakeTheDefaultsAndCopiesTakeEverything)
{
    CPointMark made(1, 2, 300, 4);
    EXPECT_EQ(made.GetMarkType(), 7);
    EXPECT_EQ(made.GetMarkSize10(), 10u);
    EXPECT_EQ(made.GetPosition(), CDPoint(0.0, 0.0));
    EXPECT_EQ(made.GetStrokeType(), (UINT)kStrokePointMark);
    EXPECT_EQ(made.GetLineType(), 1);
    EXPECT_EQ(made.GetScale(), 300);
    EXPECT_STREQ(made.GetRuntimeClass()->m_lpszClassName, "CPointMark");

    // Every value here differs from the defaults of a new mark, so a field that the copy
    // constructor misses would show.
    auto source = Mark(5, 30);
    CPointMark copy(source.get());
    EXPECT_EQ(copy.GetMarkType(), 5);
    EXPECT_EQ(copy.GetMarkSize10(), 30u);
    EXPECT_EQ(copy.GetPosition(), CDPoint(10.0, 20.0));
    EXPECT_EQ(copy.GetProperty(kPropLayer), 4);
    EXPECT_EQ(copy.GetGroupID(), 7);
}

TEST(PointMarkTest, ExtentsAreTwiceTheHalfSizeWhateverTheType)
{
    struct Case {
        int type;
        unsigned size10;
        double half;    // half side of the box
    };
    // The half side is 2.5 per unit of size: size10 of 20 is 2.0 and gives 5.0, and 5 gives 1.25.
    // It holds for the unknown types 0 and 8 too, and size 0 shrinks the box to the position.
    const Case cases[] = {
        {7, 10, 2.5}, {4, 20, 5.0}, {1, 10, 2.5}, {2, 5, 1.25}, {3, 10, 2.5},
        {5, 15, 3.75}, {6, 10, 2.5}, {0, 10, 2.5}, {8, 40, 10.0}, {7, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.size10);
        auto mark = Mark(c.type, c.size10);
        const CVect box = mark->GetMinMax();
        EXPECT_DOUBLE_EQ(box.start.x, 10.0 - c.half);
        EXPECT_DOUBLE_EQ(box.start.y, 20.0 - c.half);
        EXPECT_DOUBLE_EQ(box.end.x, 10.0 + c.half);
        EXPECT_DOUBLE_EQ(box.end.y, 20.0 + c.half);
    }
}

TEST(PointMarkTest, EachTypeConvertsToItsLines)
{
    const double c = 1.25 / std::sqrt(2.0);    // default cross: 0.884 mm along each axis
    // The factor is 0.71 and not 1 / sqrt(2): this gives 0.8875 against 0.8839 for the plain
    // cross, far more than the tolerance of 1e-8, so the two must not be merged.
    const double a = 0.71 * 1.25;
    // The triangle's corners lie r = 1.667 from the position. The top is r above it and the base v
    // = 0.833 below, so the height is 2.5, the full size of the mark.
    const double r = 1.25 * 4.0 / 3.0;
    const double h = r * std::cos(kPi / 6.0), v = r / 2.0;
    struct Case {
        int type;
        unsigned size10;
        std::vector<Points> lines;
    };
    // Square and triangle become one closed polyline each, with the first corner repeated,
    // although drawing the square makes four separate lines. The circles of types 2 and 3 have no
    // line form, so they give an empty list, as unknown types do, and never a null one.
    const Case cases[] = {
        {7, 10, {{{10 - c, 20 - c}, {10 + c, 20 + c}}, {{10 - c, 20 + c}, {10 + c, 20 - c}}}},
        {4, 20, {{{7.5, 20}, {12.5, 20}}, {{10, 17.5}, {10, 22.5}}}},
        {1, 10,
         {{{8.75, 20}, {11.25, 20}},
          {{10, 18.75}, {10, 21.25}},
          {{10 - a, 20 - a}, {10 + a, 20 + a}},
          {{10 - a, 20 + a}, {10 + a, 20 - a}}}},
        {5, 10, {{{8.75, 18.75}, {11.25, 18.75}, {11.25, 21.25}, {8.75, 21.25}, {8.75, 18.75}}}},
        {6, 10, {{{10, 20 + r}, {10 - h, 20 - v}, {10 + h, 20 - v}, {10, 20 + r}}}},
        {2, 10, {}},
        {3, 10, {}},
        {0, 10, {}},
        {8, 10, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type);
        auto mark = Mark(k.type, k.size10);
        const OwnedList list(mark->TransformIntoLines());
        ASSERT_NE(list, nullptr);
        ExpectNear(LinesOf(*list), k.lines);
        for (CStroke* line : ListEntities(*list)) {
            EXPECT_EQ(line->GetLineType(), 3);
            EXPECT_EQ(line->GetProperty(kPropLayer), 4);
            EXPECT_EQ(line->GetScale(), 250);
            // The lines take line type, layer and scale from the mark but not its group 7.
            EXPECT_EQ(line->GetGroupID(), 0);
        }
    }
}

TEST(PointMarkTest, CreateLineObjMakesATwoPointLineOfTheMarksProperties)
{
    auto mark = Mark(7, 10);
    // The caller owns the new line, and the mark keeps no part in it.
    std::unique_ptr<CLine> line(mark->CreateLineObj(1, 2, 3, 4));
    ASSERT_EQ(line->GetSize(), 2);
    EXPECT_EQ(*line->GetPt(0), CDPoint(1, 2));
    EXPECT_EQ(*line->GetPt(1), CDPoint(3, 4));
    EXPECT_EQ(line->GetLineType(), 3);
    EXPECT_EQ(line->GetProperty(kPropLayer), 4);
    EXPECT_EQ(line->GetScale(), 250);
    EXPECT_EQ(line->GetGroupID(), 0);
}

TEST(PointMarkTest, PickingAnswersThePosition)
{
    auto mark = Mark(7, 10, 3.0, 4.0);
    CDPoint origin(0.0, 0.0);
    // The outputs start at values the call must not leave behind, so the zeros expected below
    // prove that it writes them.
    int found = 0, inSegment = 5, index = 5;
    double dist = 0.0;
    CVect seg(1, 1, 2, 2);
    EXPECT_EQ(mark->GetOnlineNear(&origin, found, dist, inSegment, &seg, index), CDPoint(3.0, 4.0));
    EXPECT_EQ(found, 1);
    // From the origin to (3, 4) is 5, measured to the position and not to the nearest arm of the
    // symbol.
    EXPECT_DOUBLE_EQ(dist, 5.0);
    EXPECT_EQ(inSegment, 0);
    EXPECT_EQ(index, 0);
    // A mark has no segment to report, so the caller's seg is left as it was.
    EXPECT_EQ(seg.end, CDPoint(2, 2));

    // Both outputs are reset, or the values left by the first query would satisfy the checks on
    // the second.
    index = 5;
    dist = 0.0;
    EXPECT_EQ(mark->GetOldPoint(&origin, index, dist), CDPoint(3.0, 4.0));
    EXPECT_EQ(index, 0);
    EXPECT_DOUBLE_EQ(dist, 5.0);
    EXPECT_EQ(mark->SnapFilter(), 1);
}

TEST(PointMarkTest, RegionTestsLookAtThePositionAndFlagItWhenAsked)
{
    struct Case {
        double x, y;
        int all;
        int inside;
        INT_PTR flagAfter;
    };
    // With all set the test only answers and the flag stays at 9. Without it the answer is also
    // stored in the flag, 1 inside and 0 outside, so an earlier selection is overwritten.
    const Case cases[] = {
        {5, 5, 1, 1, 9}, {5, 5, 0, 1, 1}, {20, 5, 1, 0, 9}, {20, 5, 0, 0, 0},
        {9.5, 5, 0, 1, 1},    // the symbol reaches out of the rectangle, the position does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " all " << c.all);
        for (int polygon = 0; polygon < 2; ++polygon) {
            // A region test may change the flag, so the rectangle pass and the polygon pass each
            // get a new mark.
            auto mark = Mark(7, 10, c.x, c.y);
            // The flag 9 is neither of the values a region test writes, which tells an untouched
            // flag from a written one.
            CDPoint flagged(c.x, c.y, 9);
            mark->SetPosition(flagged);
            CVect rect(0, 0, 10, 10);
            CLine square(0, 0, 100, 0);
            // The last point repeats the first to close the polygon, which covers the same area as
            // rect, so both passes share one table of answers.
            for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})
                square.AddPt(x, y);
            const int got = polygon ? mark->IsStrokeRgnPoly(&square, c.all) : mark->IsStrokeRgnRect(&rect, c.all);
            EXPECT_EQ(got, c.inside);
            EXPECT_EQ(mark->GetPosition().flag, c.flagAfter);
        }
    }
}

TEST(PointMarkTest, TransformsMoveThePositionOnly)
{
    auto mark = Mark(4, 20, 2.0, 3.0);
    CDPoint d(1.0, -1.0);

    // Copy subtracts the displacement: (2, 3) less (1, -1) is (1, 4). The original stays where it
    // was.
    std::unique_ptr<CStroke> copy(mark->Copy(&d));
    auto* moved = dynamic_cast<CPointMark*>(copy.get());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetPosition(), CDPoint(1.0, 4.0));
    EXPECT_EQ(moved->GetMarkType(), 4);
    EXPECT_EQ(moved->GetMarkSize10(), 20u);

    CDPoint flagged(2.0, 3.0, 1);
    mark->SetPosition(flagged);
    CDPoint base(1.0, 1.0);
    // Each axis scales about the base: 1 + (2 - 1) x 2 = 3 and 1 + (3 - 1) x 3 = 7. The position's
    // flag goes along, and the mark size stays at 20.
    std::unique_ptr<CStroke> magnified(mark->CopyMagnify(CDPoint(2.0, 3.0), &base, 1));
    auto* scaled = static_cast<CPointMark*>(magnified.get());
    EXPECT_EQ(scaled->GetPosition(), CDPoint(3.0, 7.0));
    EXPECT_EQ(scaled->GetPosition().flag, 1);
    EXPECT_EQ(scaled->GetMarkSize10(), 20u);

    CDPoint centre(0.0, 0.0);
    mark->SetPosition(CDPoint(2.0, 0.0));
    // Rot and Mirror change the mark in place, so the mirror below starts from the turned position
    // (0, 2) and ends at (0, -2).
    mark->Rot(&centre, kHalfPi);
    EXPECT_NEAR(mark->GetPosition().x, 0.0, 1e-8);
    EXPECT_NEAR(mark->GetPosition().y, 2.0, 1e-8);

    CVect axis(0, 0, 1, 0);
    mark->Mirror(&axis);
    EXPECT_NEAR(mark->GetPosition().y, -2.0, 1e-8);

    CDPoint to(5.0, 6.0);
    // The mark has a single point, so SetPoint moves it even for index 3.
    mark->SetPoint(3, &to);
    EXPECT_EQ(mark->GetPosition(), to);

    // Offset moves a flagged position, or any with all.
    struct Case {
        INT_PTR flag;
        int all;
        CDPoint after;
    };
    const Case cases[] = {{0, 0, {5, 6}}, {1, 0, {4, 7}}, {0, 1, {4, 7}}};
    for (const Case& c : cases) {
        // Offset works in place, so every case starts again from (5, 6). A move gives (5 - 1, 6 +
        // 1) = (4, 7).
        mark->SetPosition(CDPoint(5.0, 6.0, c.flag));
        mark->Offset(&d, c.all);
        EXPECT_EQ(mark->GetPosition(), c.after) << c.flag << c.all;
    }
}
