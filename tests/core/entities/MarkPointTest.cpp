// Tests of the arrow and circle marks: the defaults per type, the points of each mark as lines, the type
// change between the families, the SXF codes, scales and side points, the extents and the copy.
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Expected points are rebuilt from rounded angle constants. An angle off by 1e-10 moves a point at
// length 3.1 by about 3e-10, which still passes.
constexpr double kTol = 1e-9;
// The defaults test compares this with EXPECT_EQ, so it must equal the class's default exactly and
// not merely within kTol.
constexpr double kHalf = 0.1570796327;   // the arrow's half-angle

// Polar offset in radians from (x, y). A negative length lands on the opposite side, which the
// side point of type -4 relies on.
CDPoint At(double x, double y, double length, double angle)
{
    return CDPoint(x + length * std::cos(angle), y + length * std::sin(angle));
}

// Compares the coordinates only; flags are not looked at. The checks are non-fatal, so a loop goes
// on to report further points.
void ExpectNear(const CDPoint& actual, const CDPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

// The points of every line of the list; the list and its entities are freed.
std::vector<std::vector<CDPoint>> LinesOf(CMyObList* list)
{
    std::vector<std::vector<CDPoint>> lines;
    // GetNext returns the entity at pos and moves pos on, so the skip below cannot stall the loop.
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* line = dynamic_cast<CLine*>(list->GetNext(pos));
        EXPECT_NE(line, nullptr);
        if (!line)
            continue;
        // The points are copied by value because the lines that own them are deleted before the
        // function returns.
        std::vector<CDPoint> points;
        for (int i = 0; i < line->GetSize(); ++i)
            points.push_back(*line->GetPt(i));
        lines.push_back(points);
    }
    list->DeleteAll();
    delete list;
    return lines;
}

} // namespace

TEST(MarkPointTest, EachTypeTakesTheLengthAndHalfAngleOfItsFamily)
{
    struct Case {
        int type;
        double length;
        double halfAngle;
    };
    // The sign matters: -3 and -4 are arrow types, while -5 falls to the short default together
    // with the unknown types 0 and 9.
    const Case cases[] = {
        {1, 3.1, kHalf}, {2, 3.1, kHalf}, {3, 3.1, kHalf}, {-3, 3.1, kHalf}, {4, 3.1, kHalf},
        {-4, 3.1, kHalf}, {5, 3.1, kHalf}, {6, 0.3, 0.0}, {7, 0.3, 0.0}, {8, 0.3, 0.0},
        {0, 0.3, 0.0}, {9, 0.3, 0.0}, {-5, 0.3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMarkPoint mark(c.type, 1.5, -2.0, 0.75);
        EXPECT_EQ(mark.m_type, c.type);
        EXPECT_EQ(mark.m_position, CDPoint(1.5, -2.0));
        EXPECT_EQ(mark.m_direction, 0.75);
        EXPECT_EQ(mark.m_length, c.length);
        EXPECT_EQ(mark.m_halfAngle, c.halfAngle);
        EXPECT_EQ(mark.GetStrokeType(), 0u);
    }
    // The archive's factory: a half arrow at the origin.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CMarkPoint)->CreateObject());
    // The pointer is only borrowed; made keeps ownership and frees the mark at the end of the
    // test.
    auto* mark = dynamic_cast<CMarkPoint*>(made.get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->m_type, 3);
    EXPECT_EQ(mark->m_length, 3.1);
}

TEST(MarkPointTest, TheDefaultsOfTheClassAreTakenWhenTheMarkIsMade)
{
    // The constructor reads these statics, so they must be changed before the marks below are
    // made. Both values differ from the usual 3.1 and 0.3, so a number fixed in the constructor
    // would fail.
    StaticGuard<double> arrow(CMarkPoint::defMarkLengthArrow, 5.0);
    StaticGuard<double> circle(CMarkPoint::defMarkLengthCircle, 0.75);
    EXPECT_EQ(CMarkPoint(1, 0, 0, 0).m_length, 5.0);
    EXPECT_EQ(CMarkPoint(7, 0, 0, 0).m_length, 0.75);
}

TEST(MarkPointTest, TheBarbEndsOfAnArrowPointingAlongTheXAxis)
{
    CMarkPoint mark(1, 0, 0, 0);
    // The 9s must be overwritten and the flags 4 and 5 must survive, so each starts with a value
    // that shows the difference.
    CDPoint first(9, 9, 4);
    CDPoint second(9, 9, 5);
    mark.GetStepArrowPoints(&first, &second);
    // With length 3.1 and half-angle 0.15708, x is 3.1 * cos = 3.0618 and y is 3.1 * sin = 0.4849,
    // mirrored for the second barb.
    EXPECT_NEAR(first.x, 3.0618, 1e-4);
    EXPECT_NEAR(first.y, 0.4849, 1e-4);
    EXPECT_NEAR(second.x, 3.0618, 1e-4);
    EXPECT_NEAR(second.y, -0.4849, 1e-4);
    // Only x and y are written.
    EXPECT_EQ(first.GetFlag(), 4);
    EXPECT_EQ(second.GetFlag(), 5);
}

TEST(MarkPointTest, EachTypeTurnsIntoTheLinesOfItsShape)
{
    const double x = 2.0, y = -1.0, d = 0.5, h = kHalf, L = 3.1;
    const CDPoint p(x, y);
    const CDPoint plus = At(x, y, L, d + h);
    const CDPoint minus = At(x, y, L, d - h);
    // The foot of the barb end on the line through the position, square to the direction. It lies
    // L * sin(h) = 0.4849 to the side, so the stroke from here to plus runs parallel to the
    // direction and is L * cos(h) = 3.0618 long.
    const CDPoint sidePlus = At(x, y, L * std::sin(h), d + kHalfPi);
    const CDPoint sideMinus = At(x, y, -L * std::sin(h), d + kHalfPi);
    struct Case {
        int type;
        std::vector<std::vector<CDPoint>> lines;
    };
    // Point order counts, as the lists are compared index by index. Type 2 repeats its first point
    // to close the triangle, and type 5 is one stroke through the position, 2 * L = 6.2 long.
    // Types 0 and 12 must still return a list, though an empty one, because LinesOf dereferences
    // it.
    const Case cases[] = {
        {1, {{plus, p, minus}}},
        {2, {{plus, p, minus, plus}}},
        {3, {{p, plus}}},
        {-3, {{p, minus}}},
        {4, {{sidePlus, plus}}},
        {-4, {{sideMinus, minus}}},
        {5, {{At(x, y, L, d + 0.7853981635), At(x, y, L, d + 3.9269908175)}}},
        {0, {}},
        {12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMarkPoint mark(c.type, x, y, d);
        const auto lines = LinesOf(mark.TransformIntoLines());
        // The sizes are asserted first because the loops below index both sides.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), c.lines[i].size());
            for (size_t k = 0; k < lines[i].size(); ++k)
                ExpectNear(lines[i][k], c.lines[i][k]);
        }
    }
}

TEST(MarkPointTest, TheCrossIsTheSameForEveryDirection)
{
    for (const double direction : {0.0, 0.5, 2.0, -1.0}) {
        SCOPED_TRACE(direction);
        CMarkPoint mark(8, 1.0, 1.0, direction);
        // Set after construction, so the lines must follow the current length and not the default.
        mark.m_length = 2.0;
        const auto lines = LinesOf(mark.TransformIntoLines());
        ASSERT_EQ(lines.size(), 2u);
        // The direction is left out of the expected angles. The first stroke runs from about
        // (2.414, 2.414) to (-0.414, -0.414); the second is the same stroke turned a quarter.
        ExpectNear(lines[0][0], At(1, 1, 2, 0.7853981635));
        ExpectNear(lines[0][1], At(1, 1, 2, 3.9269908175));
        ExpectNear(lines[1][0], At(1, 1, 2, 0.7853981635 + kHalfPi));
        ExpectNear(lines[1][1], At(1, 1, 2, 3.9269908175 + kHalfPi));
    }
}

TEST(MarkPointTest, CirclesTurnIntoTheLinesOfAFullCircleWithTheMarksProperties)
{
    for (const int type : {6, 7}) {
        SCOPED_TRACE(type);
        CMarkPoint mark(type, 4.0, 5.0, 1.0);
        mark.m_length = 2.0;
        mark.SetProperty(kPropLineType, 3);
        mark.SetProperty(kPropLayer, 5);
        mark.SetProperty(kPropScale, 250);
        mark.SetGroupID(17);

        CDPoint centre(4.0, 5.0);
        // The reference is a real arc from 0 to a full turn, so the test does not fix how finely a
        // circle is divided. The mark's direction of 1.0 must not shift the starting point.
        CArc circle(&centre, 2.0, 0, 0.0, kTwoPi);
        const auto expected = LinesOf(circle.TransformIntoLines());

        CMyObList* list = mark.TransformIntoLines();
        ASSERT_EQ(list->GetCount(), (int)expected.size());
        auto* first = dynamic_cast<CLine*>(list->GetHead());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetLineType(), 3);
        EXPECT_EQ(first->GetProperty(kPropLayer), 5);
        EXPECT_EQ(first->GetScale(), 250);
        EXPECT_EQ(first->GetGroupID(), 17);
        // LinesOf frees the list and its lines, so first is dangling from here on and its
        // properties had to be checked above.
        const auto lines = LinesOf(list);
        ASSERT_EQ(lines.size(), expected.size());
        ASSERT_EQ(lines[0].size(), expected[0].size());
        for (size_t k = 0; k < lines[0].size(); ++k) {
            ExpectNear(lines[0][k], expected[0][k]);
            // Checks the radius directly, since the comparison with the arc would miss an error
            // common to both.
            EXPECT_NEAR(std::hypot(lines[0][k].x - 4.0, lines[0][k].y - 5.0), 2.0, 1e-9);
        }
    }
}

TEST(MarkPointTest, ChangingTheTypeSetsTheLengthOnlyWhenTheFamilyChanges)
{
    struct Case {
        int from;
        int to;
        double length;
    };
    // A length of 9.0 means untouched. Starting from 0, a known type sets its default, but
    // starting from 12 does not; changing to 0 or 12 keeps the length.
    const Case cases[] = {
        {1, 6, 0.3},  {3, 2, 9.0},  {-4, 8, 0.3}, {6, 1, 3.1},  {8, -3, 3.1}, {0, 5, 3.1},
        {0, 7, 0.3},  {6, 7, 9.0},  {7, 0, 9.0},  {2, 0, 9.0},  {12, 1, 9.0}, {1, 12, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CMarkPoint mark(c.from, 0, 0, 0);
        // Neither value is a default of either family, so a reset cannot pass for an unchanged
        // field.
        mark.m_length = 9.0;
        mark.m_halfAngle = 0.25;
        mark.ChangeMarkType(c.to);
        EXPECT_EQ(mark.m_type, c.to);
        EXPECT_EQ(mark.m_length, c.length);
        EXPECT_EQ(mark.m_halfAngle, 0.25);   // never changed
    }
    // A circle made an arrow keeps the half-angle 0 until its owner sets one.
    CMarkPoint circle(6, 0, 0, 0);
    circle.ChangeMarkType(1);
    EXPECT_EQ(circle.m_length, 3.1);
    // At half-angle 0 both barb ends fall on the same point, straight along the direction.
    EXPECT_EQ(circle.m_halfAngle, 0.0);
}

TEST(MarkPointTest, SxfCodesAndScales)
{
    struct Case {
        int type;
        int code;
        double unit;   // the scale is the length divided by it; 0: the scale is 1
    };
    // Type 8 shares the code and unit of the arrows, although its default length is that of the
    // circles. At length 3.0 the units 7.5, 2.5 and 1.25 give scales of 0.4, 1.2 and 2.4.
    const Case cases[] = {
        {1, 9, 7.5}, {2, 6, 7.5},  {3, 9, 7.5}, {-3, 9, 7.5}, {4, 9, 7.5}, {-4, 9, 7.5},
        {5, 10, 2.5}, {6, 4, 1.25}, {7, 7, 1.25}, {8, 9, 7.5}, {0, 0, 0.0}, {11, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMarkPoint mark(c.type, 0, 0, 0);
        mark.m_length = 3.0;
        EXPECT_EQ(mark.GetStepArrowCodes(), c.code);
        EXPECT_DOUBLE_EQ(mark.GetStepArrowScale(), c.unit == 0.0 ? 1.0 : 3.0 / c.unit);
    }
    // The default lengths give 3.1 / 7.5 and 0.3 / 1.25.
    EXPECT_NEAR(CMarkPoint(2, 0, 0, 0).GetStepArrowScale(), 0.41333, 1e-5);
    EXPECT_NEAR(CMarkPoint(7, 0, 0, 0).GetStepArrowScale(), 0.24, 1e-12);
}

TEST(MarkPointTest, SxfSidePointsAreTheSlashEndsOrTheBarbEnds)
{
    struct Case {
        int type;
        double first;    // the angles of the points from the position, after the direction
        double second;
    };
    // Type 5 uses fixed angles and ignores the half-angle. Type 6 has half-angle 0, so its two
    // points coincide.
    const Case cases[] = {{5, 0.7853981635, 3.9269908175}, {1, kHalf, -kHalf}, {6, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMarkPoint mark(c.type, 1.0, 2.0, 0.3);
        mark.m_halfAngle = c.type == 6 ? 0.0 : kHalf;
        CDPoint first, second;
        mark.GetStepArrowPoints(&first, &second);
        ExpectNear(first, At(1, 2, mark.m_length, 0.3 + c.first));
        ExpectNear(second, At(1, 2, mark.m_length, 0.3 + c.second));
    }
}

TEST(MarkPointTest, ExtentsAreTheSquareOfTheLengthOrThePointForNoMark)
{
    CMarkPoint arrow(2, 1.0, 2.0, 1.0);
    // The box ignores the direction and reaches one length to each side: x from -2.1 to 4.1, y
    // from -1.1 to 5.1.
    const CVect box = arrow.GetMinMax();
    ExpectNear(box.start, CDPoint(1.0 - 3.1, 2.0 - 3.1));
    ExpectNear(box.end, CDPoint(1.0 + 3.1, 2.0 + 3.1));
    // This mark still has the default length 0.3, which must not widen its box.
    CMarkPoint none(0, 1.0, 2.0, 1.0);
    const CVect point = none.GetMinMax();
    ExpectNear(point.start, CDPoint(1.0, 2.0));
    ExpectNear(point.end, CDPoint(1.0, 2.0));
}

TEST(MarkPointTest, TheCopyTakesEveryFieldAndTheProperties)
{
    CMarkPoint source(-4, 1.25, -2.5, 0.75);
    // Length and half-angle differ from the defaults of type -4, so a copy that merely ran the
    // normal constructor would fail.
    source.m_length = 4.5;
    source.m_halfAngle = 0.125;
    // Set so that the check for 0 below proves the flag stays behind while the coordinates are
    // copied.
    source.m_position.SetFlag(1);
    source.SetProperty(kPropLineType, 3);
    source.SetProperty(kPropLayer, 5);
    source.SetProperty(kPropScale, 250);
    source.SetEntName("m");
    CMarkPoint copy(&source);
    EXPECT_EQ(copy.m_type, -4);
    EXPECT_EQ(copy.m_position, CDPoint(1.25, -2.5));
    EXPECT_EQ(copy.m_position.GetFlag(), 0);
    EXPECT_EQ(copy.m_length, 4.5);
    EXPECT_EQ(copy.m_direction, 0.75);
    EXPECT_EQ(copy.m_halfAngle, 0.125);
    EXPECT_EQ(copy.GetLineType(), 3);
    EXPECT_EQ(copy.GetProperty(kPropLayer), 5);
    EXPECT_EQ(copy.GetScale(), 250);
    EXPECT_EQ(copy.GetEntName(), CString("m"));
    // Never copied through the entity slot.
    CDPoint none(0, 0);
    // Code that copies entities through Copy gets null for a mark; the constructor taking a
    // pointer is what duplicates one.
    EXPECT_EQ(source.Copy(&none), nullptr);
}
