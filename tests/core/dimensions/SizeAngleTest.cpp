// Tests of the angle dimension: the angle in degrees and radians, the labels its constructors give,
// dragging the vertex and the rays, the extension lines that run inward on screen but not in the
// conversion, moves and copies.
#include "core/dimensions/SizeAngle.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kDegree = kPi / 180.0;

// Within the rounding of the drawings' pi (3.141592654).
void ExpectNear(const CDPoint& actual, double x, double y, double tol = 1e-7)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// The angle at vertex from the ray through p1 to the ray through p2, without marks, unit and decimals
// as given, the label on.
std::unique_ptr<CSizeAngle> Angle(CDPoint vertex, CDPoint p1, CDPoint p2, int unit = 0, int digits = 0)
{
    auto dim = std::make_unique<CSizeAngle>(&vertex, &p1, &p2);
    dim->m_nTextLUnit = unit;
    dim->m_nTextLDigit = digits;
    dim->m_nTextLBUnit = 1;
    dim->m_pMarkS->m_type = kMarkNone;
    dim->m_pMarkE->m_type = kMarkNone;
    return dim;
}

int TwoPointLineCount(CMyObList* list)
{
    int count = 0;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        auto* line = dynamic_cast<CLine*>(list->GetNext(pos));
        if (line != nullptr && line->GetSize() == 2)
            ++count;
    }
    return count;
}

class SizeAngleDrawTest : public DrawFixture {};

} // namespace

TEST(SizeAngleTest, TheValueIsTheCounterClockwiseSweepFromTheFirstRayToTheSecond)
{
    struct Case {
        const char* what;
        CDPoint p1, p2;
        int unit, digits;
        const char* value;
    };
    const CDPoint at350(10 * std::cos(350 * kDegree), 10 * std::sin(350 * kDegree));
    const CDPoint at10(10 * std::cos(10 * kDegree), 10 * std::sin(10 * kDegree));
    const Case cases[] = {
        {"right angle", {10, 0}, {0, 10}, 0, 0, "90°"},
        {"rays exchanged", {0, 10}, {10, 0}, 0, 0, "270°"},
        {"right angle in radians", {10, 0}, {0, 10}, 1, 3, "1.571rad"},
        {"across the 0 direction", at350, at10, 0, 0, "20°"},
        {"unit outside the angles: the header alone", {10, 0}, {0, 10}, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dim = Angle({0, 0}, c.p1, c.p2, c.unit, c.digits);
        EXPECT_EQ(dim->GetScaleStr(), CString(c.value));
        dim->SetIsAuto(0);
        EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
        EXPECT_EQ(dim->GetScaleStr(), CString(c.value));
        dim->SetIsAuto(1);
        EXPECT_EQ(dim->m_nScaleMode, kDimValueAngle);
    }
}

TEST(SizeAngleTest, TheConstructorsGiveTheUnitLabel)
{
    StaticGuard<int> label(CSizeObj::defTextABUnit);
    StaticGuard<int> unit(CSizeObj::defTextAUnit);
    StaticGuard<int> digits(CSizeObj::defTextADigit);
    StaticGuard<int> lengthDigits(CSizeObj::defTextLDigit);
    CSizeObj::defTextABUnit = 0;
    CSizeObj::defTextAUnit = 1;
    CSizeObj::defTextADigit = 2;
    CSizeObj::defTextLDigit = 3;

    // The default and the property constructors always show the label, in the angle unit, with the
    // decimals of lengths.
    CSizeAngle loaded;
    CSizeAngle withProperties(0, 0, 1, 0);
    for (CSizeAngle* dim : {&loaded, &withProperties}) {
        EXPECT_EQ(dim->m_nTextLBUnit, 1);
        EXPECT_EQ(dim->m_nTextLUnit, 1);
        EXPECT_EQ(dim->m_nTextLDigit, 3);
        EXPECT_EQ(dim->m_nScaleMode, kDimValueAngle);
        EXPECT_EQ(dim->GetSizeType(), 5u);
        EXPECT_EQ(dim->m_pDimArc->GetType(), 1);
    }
    EXPECT_EQ(withProperties.GetScale(), 1);
    EXPECT_EQ(loaded.GetScaleStr(), CString("0.000rad"));

    // The command's constructor takes all three angle defaults.
    CDPoint vertex(1, 1), p1(11, 1), p2(1, 6);
    CSizeAngle made(&vertex, &p1, &p2);
    EXPECT_EQ(made.m_nTextLBUnit, 0);
    EXPECT_EQ(made.m_nTextLUnit, 1);
    EXPECT_EQ(made.m_nTextLDigit, 2);
    EXPECT_EQ(made.GetScaleStr(), CString("1.57"));
    // The dimension arc starts at the distance of the second ray point.
    EXPECT_DOUBLE_EQ(made.m_pDimArc->GetRad(), 5);
    ExpectNear(made.GetOri(), 1, 1);
    ExpectNear(made.m_ptMeasuredS, 11, 1);
    ExpectNear(made.m_ptMeasuredE, 1, 6);
}

TEST(SizeAngleTest, DraggingTheVertexKeepsTheRadiusAndReAimsBothEnds)
{
    auto dim = Angle({0, 0}, {10, 0}, {0, 10});
    dim->SetRad(5, dim->m_pDimArc);
    CDPoint vertex = dim->GetOri();
    vertex.flag = 1;
    dim->SetOri(&vertex);
    CDPoint d(10, 0);   // the vertex to (-10, 0)
    dim->Offset(&d, 0);
    ExpectNear(dim->GetOri(), -10, 0);
    EXPECT_NEAR(dim->m_pDimArc->GetRad(), 5, 1e-7);
    ExpectNear(dim->m_ptMeasuredS, 10, 0);
    ExpectNear(dim->m_ptMeasuredE, 0, 10);
    ExpectNear(dim->GetSizeS(), -5, 0);
    ExpectNear(dim->GetSizeE(), -10 + 5 * std::sqrt(0.5), 5 * std::sqrt(0.5));
    EXPECT_EQ(dim->GetScaleStr(), CString("45°"));
}

TEST(SizeAngleTest, DraggingARayPointTurnsItsEndAndAHandleChangesTheRadius)
{
    auto dim = Angle({0, 0}, {10, 0}, {0, 10});
    dim->m_ptMeasuredE.flag = 1;
    CDPoint d(10, 0);   // the second ray point to (-10, 10)
    dim->Offset(&d, 0);
    EXPECT_EQ(dim->GetScaleStr(), CString("135°"));
    EXPECT_NEAR(dim->m_pDimArc->GetRad(), 10, 1e-7);

    dim->ResetPointCapture();
    CDPoint middle = dim->GetSizeM();
    dim->SetPointCapture(&middle);
    CDPoint in(middle.x * 0.5, middle.y * 0.5);   // halfway to the vertex
    dim->Offset(&in, 0);
    EXPECT_NEAR(dim->m_pDimArc->GetRad(), 5, 1e-7);
    EXPECT_EQ(dim->GetScaleStr(), CString("135°"));
}

TEST(SizeAngleTest, MovingTheWholeDimensionMovesTheArcsEndsByExactlyMinusD)
{
    auto dim = Angle({1, 2}, {11, 2}, {1, 12});
    const CDPoint start = dim->GetSizeS();
    const CDPoint end = dim->GetSizeE();
    CDPoint d(0.3, -0.9);
    dim->Offset(&d, 1);
    EXPECT_EQ(dim->GetSizeS().x, (start - d).x);
    EXPECT_EQ(dim->GetSizeS().y, (start - d).y);
    EXPECT_EQ(dim->GetSizeE().x, (end - d).x);
    EXPECT_EQ(dim->GetSizeE().y, (end - d).y);
    EXPECT_EQ(dim->GetOri().x, 1 - 0.3);
    EXPECT_EQ(dim->GetOri().y, 2 + 0.9);
    EXPECT_EQ(dim->GetScaleStr(), CString("90°"));

    // Every point captured moves the whole as well.
    CVect all(CDPoint(-50, -50), CDPoint(50, 50));
    ASSERT_EQ(dim->IsStrokeRgnRect(&all, 0), 1);
    CDPoint back(-0.3, 0.9);
    dim->Offset(&back, 0);
    ExpectNear(dim->GetOri(), 1, 2);
    ExpectNear(dim->m_ptMeasuredS, 11, 2);
    EXPECT_EQ(dim->GetScaleStr(), CString("90°"));
}

TEST_F(SizeAngleDrawTest, AnArcInsideTheRayPointsShowsInwardExtensionLinesThatTheConversionLeavesOut)
{
    // Radii below 10 mm draw as one device arc, so every line drawn is an extension line.
    struct Case {
        CDPoint p1, p2;
        double radius;
        int converted;
    };
    const Case cases[] = {
        {{10, 0}, {0, 12}, 4, 0},     // inside both ray points
        {{4, 0}, {0, 5}, 9, 2},       // beyond both
        {{6, 0}, {0, 20}, 9.5, 1},    // between them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        m_surface.Clear();
        auto dim = Angle({0, 0}, c.p1, c.p2);
        dim->SetRad(c.radius, dim->m_pDimArc);
        CDPoint none(0, 0);
        dim->Draw(&m_dc, &m_window, 0, &none, 0);
        EXPECT_EQ(OfKind(PrimitiveKind::Line).size(), 2u);
        std::unique_ptr<CMyObList> list(dim->TransformIntoLines());
        EXPECT_EQ(TwoPointLineCount(list.get()), c.converted);
        list->DeleteAll();
    }
    // The inward line on screen runs from the gap at the ray point past the arc towards the vertex.
    m_surface.Clear();
    auto dim = Angle({0, 0}, {10, 0}, {0, 12});
    dim->SetRad(4, dim->m_pDimArc);
    CDPoint none(0, 0);
    dim->Draw(&m_dc, &m_window, 0, &none, 0);
    const auto lines = OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->points[0].x, Dev(8, 0).x);
    EXPECT_EQ(lines[0]->points[1].x, Dev(3, 0).x);
}

TEST_F(SizeAngleDrawTest, APreviewOfTheVertexDragChangesNothingStored)
{
    auto dim = Angle({0, 0}, {10, 0}, {0, 10});
    CDPoint vertex = dim->GetOri();
    vertex.flag = 1;
    dim->SetOri(&vertex);
    CDPoint offset(-10, 0);
    dim->Draw(&m_dc, &m_window, 1, &offset, 0);
    // Drawn as 45 degrees, stored as 90.
    EXPECT_EQ(dim->m_pText->GetString(), CString("45°"));
    ExpectNear(dim->GetOri(), 0, 0);
    EXPECT_EQ(dim->GetScaleStr(), CString("90°"));
}

TEST(SizeAngleTest, CopiesStayAngleDimensions)
{
    auto dim = Angle({0, 0}, {10, 0}, {0, 10});
    CDPoint d(1, 1);
    std::unique_ptr<CStroke> moved(dim->Copy(&d));
    auto* copy = dynamic_cast<CSizeAngle*>(moved.get());
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->GetOri(), -1, -1);
    EXPECT_EQ(copy->GetScaleStr(), CString("90°"));

    CDPoint base(0, 0);
    std::unique_ptr<CStroke> scaled(dim->CopyMagnify(CDPoint(3, 3), &base, 1));
    auto* bigger = dynamic_cast<CSizeAngle*>(scaled.get());
    ASSERT_NE(bigger, nullptr);
    EXPECT_NEAR(bigger->m_pDimArc->GetRad(), 30, 1e-7);
    EXPECT_EQ(bigger->GetScaleStr(), CString("90°"));
}
