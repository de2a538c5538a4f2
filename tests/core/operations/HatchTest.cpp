// The hatch entity: its constructors and copies, magnification, properties passed on to the outline and
// the generated entities, picking and moving through the outline, and its drawing.
#include "core/operations/Hatch.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/PointChecks.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using point_checks::MakeLine;
using point_checks::Points;

constexpr point_checks::PointsNear ExpectPoints{1e-9};

const Points kSquare10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

// A "_RECT_CROSS" hatch of the square at angle 0, pitch 2 (5 upright and 5 flat lines) with line type 3,
// layer 5, scale 250, group 17, show-edge 1 and the given numbers stored.
std::unique_ptr<CHatch> RectHatch()
{
    auto hatch = std::make_unique<CHatch>(3, 5, 250, 17);
    auto square = MakeLine(kSquare10);
    EXPECT_EQ(hatch->Create(square.get(), kHatchRectCross, 0.0, 2.0, 0.5), 1);
    hatch->SetShowEdge(1);
    return hatch;
}

void ExpectProperties(CStroke& entity, int lineType, int layer, int scale, const std::string& what)
{
    EXPECT_EQ(entity.GetLineType(), lineType) << what;
    EXPECT_EQ(entity.GetProperty(kPropLayer), layer) << what;
    EXPECT_EQ(entity.GetScale(), scale) << what;
}

// The hatch, its outline and every generated entity carry the three properties.
void ExpectPropertiesEverywhere(CHatch& hatch, int lineType, int layer, int scale)
{
    ExpectProperties(hatch, lineType, layer, scale, "hatch");
    ExpectProperties(*hatch.m_pOutline, lineType, layer, scale, "outline");
    for (CStroke* piece : ListEntities(*hatch.m_pHatchList))
        ExpectProperties(*piece, lineType, layer, scale, "generated");
}

CLine* FirstPiece(CHatch& hatch) { return static_cast<CLine*>(hatch.m_pHatchList->GetHead()); }

} // namespace

TEST(HatchTest, ConstructorsStartFromTheDefaults)
{
    auto outline = MakeLine(kSquare10);
    outline->SetProperty(kPropLineType, 4);
    outline->SetProperty(kPropLayer, 6);
    outline->SetProperty(kPropScale, 300);
    CHatch fromOutline(outline.get());
    EXPECT_EQ(std::string(fromOutline.GetPatternName()), kHatchNormalCross);
    EXPECT_EQ(fromOutline.GetPitch(), 2.0);
    EXPECT_EQ(fromOutline.GetGap(), 0.0);
    EXPECT_EQ(fromOutline.GetAngle(), -30.0);
    EXPECT_EQ(fromOutline.GetPatternScale(), 1.0);
    EXPECT_EQ(fromOutline.GetShowEdge(), 0);
    EXPECT_EQ(fromOutline.m_pHatchList->GetCount(), 0);
    EXPECT_NE(fromOutline.m_pOutline, outline.get());
    ExpectPoints(*fromOutline.m_pOutline, kSquare10);
    ExpectPropertiesEverywhere(fromOutline, 4, 6, 300);
    EXPECT_EQ(fromOutline.GetStrokeType(), (UINT)kStrokeHatch);

    // Without a view the default constructor takes line type 0, layer 0 and scale 1.
    CHatch plain;
    ExpectPropertiesEverywhere(plain, 0, 0, 1);
    EXPECT_EQ(plain.GetSize(), 0);
}

TEST(HatchTest, CopyConstructorTakesTheDefaultPatternWhereCopyKeepsIt)
{
    std::unique_ptr<CHatch> hatch = RectHatch();

    // CHatch(CHatch*): the outline, the generated entities, the show-edge flag and the properties, but
    // the pattern name and numbers of a new hatch.
    CHatch constructed(hatch.get());
    EXPECT_EQ(std::string(constructed.GetPatternName()), kHatchNormalCross);
    EXPECT_EQ(constructed.GetGap(), 0.0);
    EXPECT_EQ(constructed.GetAngle(), -30.0);
    EXPECT_EQ(constructed.GetShowEdge(), 1);
    EXPECT_EQ(constructed.GetGroupID(), 17);
    EXPECT_EQ(constructed.m_pHatchList->GetCount(), 10);
    EXPECT_NE(constructed.m_pOutline, hatch->m_pOutline);
    EXPECT_NE(constructed.m_pHatchList->GetHead(), hatch->m_pHatchList->GetHead());
    ExpectPropertiesEverywhere(constructed, 3, 5, 250);

    // Copy by d: everything moved by minus d, the pattern kept.
    CDPoint d(1, -2);
    std::unique_ptr<CHatch> copy(static_cast<CHatch*>(hatch->Copy(&d)));
    EXPECT_EQ(std::string(copy->GetPatternName()), kHatchRectCross);
    EXPECT_EQ(copy->GetPitch(), 2.0);
    EXPECT_EQ(copy->GetGap(), 0.5);
    EXPECT_EQ(copy->GetAngle(), 0.0);
    EXPECT_EQ(copy->GetShowEdge(), 1);
    EXPECT_EQ(copy->GetGroupID(), 17);
    ExpectPoints(*copy->m_pOutline, {{-1, 2}, {9, 2}, {9, 12}, {-1, 12}, {-1, 2}});
    ASSERT_EQ(copy->m_pHatchList->GetCount(), 10);
    ExpectPoints(*FirstPiece(*copy), {{0, 2}, {0, 12}});
    ExpectPropertiesEverywhere(*copy, 3, 5, 250);
    // The original is untouched.
    ExpectPoints(*FirstPiece(*hatch), {{1, 0}, {1, 10}});
}

TEST(HatchTest, CopyMagnifyScalesThePatternByTheXFactor)
{
    std::unique_ptr<CHatch> hatch = RectHatch();
    CDPoint centre(10, 10);
    std::unique_ptr<CHatch> big(static_cast<CHatch*>(hatch->CopyMagnify(CDPoint(2, 3), &centre, 1)));
    EXPECT_EQ(big->GetPitch(), 4.0);
    EXPECT_EQ(big->GetGap(), 1.0);
    EXPECT_EQ(big->GetPatternScale(), 2.0);
    EXPECT_EQ(big->GetAngle(), 0.0);
    EXPECT_EQ(std::string(big->GetPatternName()), kHatchRectCross);
    EXPECT_EQ(big->GetShowEdge(), 1);
    ExpectPoints(*big->m_pOutline, {{-10, -20}, {10, -20}, {10, 10}, {-10, 10}, {-10, -20}});
    ASSERT_EQ(big->m_pHatchList->GetCount(), 10);
    ExpectPoints(*FirstPiece(*big), {{-8, -20}, {-8, 10}});
    // The magnified entities carry the hatch's properties, like every generated entity.
    ExpectPropertiesEverywhere(*big, 3, 5, 250);
}

TEST(HatchTest, PropertiesReachTheOutlineAndEveryGeneratedEntity)
{
    std::unique_ptr<CHatch> hatch = RectHatch();
    hatch->SetProperty(kPropLayer, 9);
    hatch->SetProperty(kPropLineType, -1);
    hatch->SetProperty(kPropScale, 0);
    ExpectPropertiesEverywhere(*hatch, -1, 9, 1);
    hatch->SetProperty(kPropGroup, 4);
    EXPECT_EQ(hatch->m_pOutline->GetGroupID(), 4);
    EXPECT_EQ(FirstPiece(*hatch)->GetGroupID(), 4);

    CLine source(6, 7, 500, 0);
    hatch->SetProperty(static_cast<CStroke*>(&source));
    ExpectPropertiesEverywhere(*hatch, 6, 7, 500);

    // No view: the fallback properties.
    hatch->SetProperty();
    ExpectPropertiesEverywhere(*hatch, 0, 0, 1);
}

TEST(HatchTest, PickingAndCrossingAreTheOutlines)
{
    std::unique_ptr<CHatch> hatch = RectHatch();
    CVect box = hatch->GetMinMax();
    EXPECT_EQ(box.start, CDPoint(0, 0));
    EXPECT_EQ(box.end, CDPoint(10, 10));
    CDPoint inside(5, 5), outside(11, 5);
    EXPECT_EQ(hatch->PolyRgn(&inside), 1);
    EXPECT_EQ(hatch->PolyRgn(&outside), 0);

    // A segment that stops half a millimetre short of the outline: the outline alone would take it as
    // crossing with a tolerance of 1 mm; the hatch tests with 0.0001 whatever it is given.
    CVect shortOf(CDPoint(5, 5), CDPoint(10.5, 5));
    CVect farShort(CDPoint(5, 5), CDPoint(9.5, 5));
    for (double tol : {kEpsilon, 1.0}) {
        EXPECT_EQ(hatch->IsStrokeCross(&shortOf, tol), 1) << tol;
        EXPECT_EQ(hatch->IsStrokeCross(&farShort, tol), hatch->IsStrokeCross(&farShort, kEpsilon)) << tol;
    }
    EXPECT_EQ(hatch->IsStrokeCross(&farShort, 1.0), 0);
    EXPECT_EQ(hatch->m_pOutline->IsStrokeCross(&farShort, 1.0), 1);

    // The edge line is a copy of the outline; the lines are copies of the generated entities only.
    std::unique_ptr<CLine> edge(hatch->GetEdgeLine());
    EXPECT_NE(edge.get(), hatch->m_pOutline);
    ExpectPoints(*edge, kSquare10);
    OwnedList lines(hatch->TransformIntoLines());
    ASSERT_EQ(lines->GetCount(), 10);
    EXPECT_NE(lines->GetHead(), hatch->m_pHatchList->GetHead());

    StaticGuard<int> snap(CHatch::bAbleSnap, 0);
    EXPECT_EQ(hatch->SnapFilter(), 0);
}

TEST(HatchTest, WholeMovesCarryTheLinesAndAPartialMoveGeneratesAgain)
{
    auto outline = MakeLine(kSquare10);
    CHatch hatch(0, 0, 100, 0);
    ASSERT_EQ(hatch.Create(outline.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);

    CDPoint d(-5, 0);
    hatch.Offset(&d, 1);
    ExpectPoints(*hatch.m_pOutline, {{5, 0}, {15, 0}, {15, 10}, {5, 10}, {5, 0}});
    ExpectPoints(*FirstPiece(hatch), {{5, 1}, {15, 1}});

    // Dragging the first corner down by 10 moves the closing point with it; the lines are made anew
    // over the taller outline.
    CDPoint corner(5, 0);
    ASSERT_EQ(hatch.SetPointCapture(&corner), 1);
    CDPoint down(0, 10);
    hatch.Offset(&down, 0);
    ExpectPoints(*hatch.m_pOutline, {{5, -10}, {15, 0}, {15, 10}, {5, 10}, {5, -10}});
    EXPECT_EQ(hatch.m_pHatchList->GetCount(), 10);
    hatch.ResetPointCapture();
    EXPECT_EQ(hatch.m_pOutline->GetPt(0)->flag, 0);

    // Turning and mirroring carry outline and lines; the stored angle stays.
    CDPoint origin(0, 0);
    hatch.Rot(&origin, kHalfPi);
    EXPECT_EQ(hatch.GetAngle(), 0.0);
    CVect yAxis(CDPoint(0, 0), CDPoint(0, 1));
    hatch.Mirror(&yAxis);
    EXPECT_EQ(hatch.GetAngle(), 0.0);
    CVect box = hatch.GetMinMax();
    EXPECT_NEAR(box.start.x, -10, 1e-6);
    EXPECT_NEAR(box.start.y, 5, 1e-6);
    EXPECT_NEAR(box.end.x, 10, 1e-6);
    EXPECT_NEAR(box.end.y, 15, 1e-6);
    // The flat lines now stand upright.
    for (CStroke* piece : ListEntities(*hatch.m_pHatchList)) {
        auto* line = static_cast<CLine*>(piece);
        EXPECT_NEAR(line->GetPt(0)->x, line->GetPt(1)->x, 1e-6);
    }
}

// ---- Drawing -----------------------------------------------------------------------------------------

class HatchDrawTest : public DrawFixture {};

TEST_F(HatchDrawTest, ModesDrawTheOutlineOrTheLines)
{
    std::unique_ptr<CHatch> hatch = RectHatch();
    CDPoint noOffset(0, 0);
    auto polylines = [&] { return OfKind(PrimitiveKind::Polyline); };

    // Normal and highlight: the ten lines, not the outline.
    for (int mode : {kDrawNormal, kDrawHilight}) {
        m_surface.Clear();
        hatch->Draw(&m_dc, &m_window, mode, &noOffset, 1);
        ASSERT_EQ(polylines().size(), 10u) << mode;
        EXPECT_EQ(polylines().front()->points.size(), 2u);
    }
    // Rubber band: the outline only.
    m_surface.Clear();
    hatch->Draw(&m_dc, &m_window, kDrawRubber, &noOffset, 1);
    ASSERT_EQ(polylines().size(), 1u);
    EXPECT_EQ(polylines().front()->points.size(), 5u);

    // With vertex marks: the outline and its marks first, the lines without marks.
    {
        StaticGuard<int> showVertex(CStroke::bShowVertex, 1);
        m_surface.Clear();
        hatch->Draw(&m_dc, &m_window, kDrawNormal, &noOffset, 1);
        ASSERT_EQ(polylines().size(), 11u);
        EXPECT_EQ(polylines().front()->points.size(), 5u);
        EXPECT_EQ(OfKind(PrimitiveKind::Rectangle).size(), 5u);
        EXPECT_EQ(CStroke::IsShowVertex(), 1);
    }
    EXPECT_EQ(hatch->m_pHatchList->CanStop(), 0);
}

TEST_F(HatchDrawTest, DamagedEntriesAreDroppedNotTheWholeList)
{
    // A generated line on a layer the table cannot hold (a damaged record): the list's drawing would
    // give up on the whole list and let go of all ten lines; the hatch deletes that one and draws the rest.
    std::unique_ptr<CHatch> hatch = RectHatch();
    static_cast<CStroke*>(hatch->m_pHatchList->GetHead())->SetProperty(kPropLayer, 999);
    CDPoint noOffset(0, 0);
    hatch->Draw(&m_dc, &m_window, kDrawNormal, &noOffset, 1);
    EXPECT_EQ(hatch->m_pHatchList->GetCount(), 9);
    EXPECT_EQ(OfKind(PrimitiveKind::Polyline).size(), 9u);
}

TEST_F(HatchDrawTest, PreviewsFallBackToTheOutlineAboveTheCount)
{
    std::unique_ptr<CHatch> hatch = RectHatch();
    CDPoint centre(0, 0);
    CVect axis(CDPoint(0, 0), CDPoint(0, 1));
    for (int limit : {10, 9}) {
        StaticGuard<int> count(CHatch::ViewRectCount, limit);
        m_surface.Clear();
        hatch->DrawRot(&m_dc, &m_window, &centre, 0.5, 0);
        hatch->DrawMirror(&m_dc, &m_window, &axis, 0);
        // The previews draw chains segment by segment: one for each line, four for the outline.
        const size_t perPreview = limit == 10 ? 10u : 4u;
        EXPECT_EQ(OfKind(PrimitiveKind::Line).size(), 2 * perPreview) << limit;
    }
}
