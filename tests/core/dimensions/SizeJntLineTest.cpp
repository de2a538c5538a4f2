// Tests of the polyline length dimension: the measured length and its text segment, text placement and
// dragging, extension lines and marks, transforms and copies, picking, conversion into plain entities,
// and dimension polylines that have no length or no segment.
#include "core/dimensions/SizeJntLine.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/DrawFixture.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Turns by the drawings' pi (3.141592654) leave errors of some 1e-8 mm.
constexpr double kTol = 1e-7;

// The dimension with its protected members in reach.
class JntLine : public CSizeJntLine {
public:
    using CSizeJntLine::CSizeJntLine;
    using CSizeJntLine::GetNearSection;
    using CSizeJntLine::SetSizeLine;
};

std::unique_ptr<CLine> Polyline(std::initializer_list<CDPoint> points)
{
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    for (const CDPoint& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

// Built on (0, 0), (100, 0), (100, 50): length 150, at scale 1 in mm without decimals.
std::unique_ptr<JntLine> Corner()
{
    auto measured = Polyline({{0, 0}, {100, 0}, {100, 50}});
    auto dim = std::make_unique<JntLine>(measured.get());
    dim->SetProperty(kPropScale, 1);
    return dim;
}

// The corner dimension with its polyline moved 10 to the left of the measured one.
std::unique_ptr<JntLine> OffsetCorner()
{
    auto dim = Corner();
    dim->m_pSizeLine->SetPt(0, 0, 10);
    dim->m_pSizeLine->SetPt(1, 90, 10);
    dim->m_pSizeLine->SetPt(2, 90, 50);
    return dim;
}

void ExpectPoint(const CDPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTol);
    EXPECT_NEAR(p.y, y, kTol);
}

bool Finite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The plain entities of a conversion, owned.
std::vector<std::unique_ptr<CObject>> Converted(CStroke& dim)
{
    std::unique_ptr<CMyObList> list(dim.TransformIntoLines());
    std::vector<std::unique_ptr<CObject>> out;
    if (!list)
        return out;
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
        out.emplace_back(list->GetNext(pos));
    list->RemoveAll();
    return out;
}

// The two-point polylines of a conversion (the extension lines), as (first, second) points.
std::vector<std::pair<CDPoint, CDPoint>> TwoPointLines(const std::vector<std::unique_ptr<CObject>>& entities)
{
    std::vector<std::pair<CDPoint, CDPoint>> lines;
    for (const auto& entity : entities) {
        auto* line = dynamic_cast<CLine*>(entity.get());
        if (line != nullptr && line->GetSize() == 2 && entity->GetRuntimeClass() == RUNTIME_CLASS(CLine))
            lines.emplace_back(*line->GetPt(0), *line->GetPt(1));
    }
    return lines;
}

class SizeJntLineTest : public DrawFixture {
protected:
    void Draw(CSizeJntLine& dim, CDPoint offset = CDPoint(0, 0), int all = 1, int mode = kDrawNormal)
    {
        dim.Draw(&m_dc, &m_window, mode, &offset, all);
    }
};

} // namespace

TEST_F(SizeJntLineTest, BuiltOnAPolylineItMeasuresItsLengthAndPutsTheTextOnTheNearestSegment)
{
    auto dim = Corner();
    EXPECT_EQ(dim->GetSizeType(), 3u);
    EXPECT_EQ(dim->GetStrokeType(), (UINT)kStrokeSize);
    EXPECT_DOUBLE_EQ(dim->m_dLength, 150.0);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueProjected);
    EXPECT_EQ(dim->m_nDirectType, kDimLineInside);
    EXPECT_EQ(dim->m_bSubLineS, 1);
    EXPECT_EQ(dim->m_bSubLineE, 1);
    ExpectPoint(dim->m_ptSizeS, 0, 0);
    ExpectPoint(dim->m_ptSizeE, 100, 50);
    ExpectPoint(dim->m_ptSubS, 0, 0);
    ExpectPoint(dim->m_ptSubE, 100, 50);
    EXPECT_EQ(dim->m_nTextPos, 0);    // (50, 25) lies nearer the first segment

    // The dimension keeps its own copy.
    auto measured = Polyline({{0, 0}, {100, 0}, {100, 50}});
    JntLine built(measured.get());
    measured->SetPt(0, 5, 5);
    ExpectPoint(*built.m_pSizeLine->GetPt(0), 0, 0);

    // A polyline whose middle of S-E lies nearer the last segment.
    auto hook = Polyline({{0, 0}, {10, 0}, {10, 100}});
    EXPECT_EQ(JntLine(hook.get()).m_nTextPos, 1);
}

TEST_F(SizeJntLineTest, TheValueTextFollowsUnitsDecimalsAndValueMode)
{
    struct Case {
        int scale, unit, digits, label, mode;
        const char* text;
    };
    const Case cases[] = {
        {100, 2, 2, 0, kDimValueProjected, "15.00"},
        {100, 2, 2, 1, kDimValueProjected, "15.00m"},
        {1, 0, 0, 0, kDimValueProjected, "150"},
        {1, 0, 1, 0, kDimValueTrue, "100.0"},    // the length of the text segment only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto dim = Corner();
        dim->SetProperty(kPropScale, c.scale);
        dim->m_nTextLUnit = c.unit;
        dim->m_nTextLDigit = c.digits;
        dim->m_nTextLBUnit = c.label;
        dim->m_nScaleMode = c.mode;
        Draw(*dim);
        EXPECT_EQ(dim->m_pText->GetString(), CString(c.text));
    }

    // GetScaleStr gives the measured length in every mode; a manual text is kept as typed.
    auto dim = Corner();
    dim->SetIsAuto(0);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
    dim->m_pText->SetString("typed");
    Draw(*dim);
    EXPECT_EQ(dim->m_pText->GetString(), CString("typed"));
    EXPECT_EQ(dim->GetScaleStr(), CString("150"));
    EXPECT_EQ(dim->m_nScaleMode, kDimValueManual);
    dim->SetIsAuto(1);
    EXPECT_EQ(dim->m_nScaleMode, kDimValueProjected);
}

TEST_F(SizeJntLineTest, TheTextStandsAboveItsSegmentAsRead)
{
    struct Case {
        int section;
        double x, y, angle;
    };
    // Segment 0 runs right (text above), segment 1 runs up (text to its left, turned a quarter).
    const Case cases[] = {{0, 50, 0.5, 0.0}, {1, 99.5, 25, kHalfPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        auto dim = Corner();
        dim->m_nTextPos = c.section;
        Draw(*dim);
        ExpectPoint(dim->m_pText->GetOrg(), c.x, c.y);
        EXPECT_NEAR(dim->m_pText->GetAngle(), c.angle, 1e-8);
        EXPECT_EQ(dim->m_pText->GetPosition(), (unsigned)(kTextCentre + kTextBottom));
    }

    // A distance that is no number (from a damaged record) leaves the text where it was.
    auto damaged = Corner();
    Draw(*damaged);
    damaged->m_dTextDist = std::nan("");
    Draw(*damaged);
    ExpectPoint(damaged->m_pText->GetOrg(), 50, 0.5);

    // A segment that runs leftwards turns the text round, below the line as drawn.
    auto back = Polyline({{100, 0}, {0, 0}});
    JntLine dim(back.get());
    Draw(dim);
    ExpectPoint(dim.m_pText->GetOrg(), 50, 0.5);
    EXPECT_NEAR(std::sin(dim.m_pText->GetAngle()), 0.0, 1e-8);
    EXPECT_GT(std::cos(dim.m_pText->GetAngle()), 0.0);
}

TEST_F(SizeJntLineTest, DraggingTheTextPreviewsAndOffsetMovesItToTheNearestSegment)
{
    auto dim = Corner();
    Draw(*dim);
    ExpectPoint(dim->m_pText->GetOrg(), 50, 0.5);
    CDPoint grab(50, 0.5);
    dim->SetPointCapture(&grab);
    ASSERT_NE(dim->m_pText->GetOrg().flag, 0);

    // Previews leave every stored value as it was.
    const CDPoint toSide(53, 24.5);     // the text point goes to (103, 25), right of the second segment
    Draw(*dim, toSide, 0, kDrawRubber);
    EXPECT_EQ(dim->m_nTextPos, 0);
    EXPECT_DOUBLE_EQ(dim->m_dTextDist, 0.5);
    ExpectPoint(dim->m_pText->GetOrg(), 50, 0.5);

    // The move takes the segment and the signed distance; the next drawing places the text there.
    CDPoint d(-53, -24.5);
    dim->Offset(&d, 0);
    EXPECT_EQ(dim->m_nTextPos, 1);
    EXPECT_NEAR(dim->m_dTextDist, -3.0, kTol);
    dim->ResetPointCapture();
    Draw(*dim);
    ExpectPoint(dim->m_pText->GetOrg(), 103, 25);

    // Moved below the first segment: negative distance there.
    CDPoint back(103 - 30, 25 + 2);
    CDPoint regrab(103, 25);
    dim->SetPointCapture(&regrab);
    dim->Offset(&back, 0);
    EXPECT_EQ(dim->m_nTextPos, 0);
    EXPECT_NEAR(dim->m_dTextDist, -2.0, kTol);
}

TEST_F(SizeJntLineTest, ExtensionLinesJoinTheEndsAndMarksPointAlongTheEndSegments)
{
    // Built on the measured polyline: the ends coincide, so there is no extension line.
    auto flat = Corner();
    EXPECT_TRUE(TwoPointLines(Converted(*flat)).empty());

    auto dim = OffsetCorner();
    const auto lines = TwoPointLines(Converted(*dim));
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoint(lines[0].first, 0, 11);    // S + 1 u, past the dimension line
    ExpectPoint(lines[0].second, 0, 2);    // P3 + 2 u, the gap at the measured end
    ExpectPoint(lines[1].first, 89, 50);
    ExpectPoint(lines[1].second, 98, 50);

    EXPECT_NEAR(dim->m_pMarkS->m_direction, 0.0, kTol);             // along the first segment
    EXPECT_NEAR(dim->m_pMarkE->m_direction, kHalfPi + kPi, kTol);    // back along the last one
    ExpectPoint(dim->m_pMarkS->m_position, 0, 10);
    ExpectPoint(dim->m_pMarkE->m_position, 90, 50);

    // MarkRefresh turns both marks along the line S-E instead, against it for the outside arrangements.
    for (const int arrangement : {kDimLineInside, kDimOuterPieces}) {
        dim->m_nDirectType = arrangement;
        dim->MarkRefresh();
        const double t = std::atan2(40.0, 90.0) - (arrangement == kDimOuterPieces ? kPi : 0.0);
        EXPECT_NEAR(dim->m_pMarkS->m_direction, t, 1e-8);
        EXPECT_NEAR(dim->m_pMarkE->m_direction, t + kPi, 1e-8);
        ExpectPoint(dim->m_pMarkE->m_position, 90, 50);
    }
    dim->m_nDirectType = kDimLineInside;

    // Drawn: the two extension lines, device lines from the gap to past the dimension polyline.
    Draw(*dim);
    bool startLine = false;
    for (const RecordedPrimitive& p : m_surface.Primitives())
        startLine |= p.points.size() == 2 && p.points[0].x == Dev(0, 2).x && p.points[0].y == Dev(0, 2).y && p.points[1].x == Dev(0, 11).x && p.points[1].y == Dev(0, 11).y;
    EXPECT_TRUE(startLine);
}

TEST_F(SizeJntLineTest, AnEndWithoutItsExtensionLineIsNeitherPickedNorConverted)
{
    auto dim = OffsetCorner();
    CDPoint nearEndLine(95, 50.2);
    int found = 0, inSegment = 0, index = 0;
    double dist = 0;
    CDPoint best = dim->GetOnlineNear(&nearEndLine, found, dist, inSegment, nullptr, index);
    EXPECT_NEAR(dist, 0.2, 1e-9);

    dim->m_bSubLineE = 0;
    best = dim->GetOnlineNear(&nearEndLine, found, dist, inSegment, nullptr, index);
    EXPECT_EQ(found, 1);
    ExpectPoint(best, 90, 50);    // the polyline's end, not the extension line
    EXPECT_EQ(TwoPointLines(Converted(*dim)).size(), 1u);
}

TEST_F(SizeJntLineTest, PickedPointsAndCaptures)
{
    auto dim = OffsetCorner();
    Draw(*dim);
    struct Case {
        CDPoint at;
        int index;
    };
    const Case cases[] = {{{0.2, 0}, 0}, {{100, 49}, 1}, {{50, 10.6}, 2}, {{89, 11}, 5}, {{0, 9}, 4}};
    for (const Case& c : cases) {
        CDPoint at = c.at;
        int index = -9;
        double dist = 0;
        dim->GetOldPoint(&at, index, dist);
        EXPECT_EQ(index, c.index) << at.x << "," << at.y;
    }
    CDPoint vertex(89, 11);
    dim->SetPointCapture(&vertex);
    EXPECT_NE(dim->m_pSizeLine->GetPt(1)->flag, 0);
    CDPoint d(-5, 0);
    dim->Offset(&d, 0);
    ExpectPoint(*dim->m_pSizeLine->GetPt(1), 95, 10);
    ExpectPoint(dim->m_ptSizeS, 0, 10);
    dim->ResetPointCapture();
    EXPECT_EQ(dim->m_pSizeLine->GetPt(1)->flag, 0);
}

TEST_F(SizeJntLineTest, TransformsMoveThePolylineAndTheMeasuredPoints)
{
    auto dim = OffsetCorner();
    CDPoint centre(0, 0);
    dim->Rot(&centre, kHalfPi);
    ExpectPoint(*dim->m_pSizeLine->GetPt(1), -10, 90);
    ExpectPoint(dim->m_ptSizeS, -10, 0);
    ExpectPoint(dim->m_ptSubE, -50, 100);

    CVect axis(0, 0, 1, 0);
    dim->Mirror(&axis);
    ExpectPoint(dim->m_ptSizeE, -50, -90);
    ExpectPoint(dim->m_ptSubE, -50, -100);

    CDPoint d(10, 20);
    std::unique_ptr<CStroke> copy(dim->Copy(&d));
    auto* moved = static_cast<CSizeJntLine*>(copy.get());
    ExpectPoint(moved->m_ptSizeS, -20, -20);
    ExpectPoint(moved->m_ptSubE, -60, -120);
    EXPECT_DOUBLE_EQ(moved->m_dLength, 150.0);
    ExpectPoint(dim->m_ptSizeS, -10, 0);    // the source stays
}

TEST_F(SizeJntLineTest, CopyMagnifyScalesPointsAndTheMeasuredLengthButNotTheGaps)
{
    struct Case {
        CDPoint factors;
        double length;
    };
    // The dimension polyline (130 long) is a parallel of the measured one (150): the value scales
    // with the polyline, it is not replaced by the polyline's length.
    const Case cases[] = {{{1, 1}, 150}, {{2, 2}, 300}, {{0.5, 0.5}, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        auto dim = OffsetCorner();
        CDPoint base(10, 0);
        std::unique_ptr<CStroke> copy(dim->CopyMagnify(c.factors, &base, 0));
        auto* big = static_cast<CSizeJntLine*>(copy.get());
        EXPECT_NEAR(big->m_dLength, c.length, 1e-9);
        ExpectPoint(big->m_ptSubE, 10 + 90 * c.factors.x, 50 * c.factors.y);
        ExpectPoint(big->m_ptSizeE, 10 + 80 * c.factors.x, 50 * c.factors.y);
        ExpectPoint(*big->m_pSizeLine->GetPt(1), 10 + 80 * c.factors.x, 10 * c.factors.y);
        EXPECT_EQ(big->m_dSubExt, dim->m_dSubExt);
        EXPECT_EQ(big->m_dSubBlk, dim->m_dSubBlk);
        EXPECT_EQ(big->m_dSizeExt, dim->m_dSizeExt);
        EXPECT_EQ(big->m_dTextDist, dim->m_dTextDist);
        EXPECT_NE(big->m_pText, dim->m_pText);
        EXPECT_NE(big->m_pSizeLine, dim->m_pSizeLine);
    }
}

TEST_F(SizeJntLineTest, ConversionEndsWithACopyOfThePolylineInTheDimensionsGroup)
{
    auto dim = OffsetCorner();
    dim->SetProperty(kPropGroup, 7);
    const auto entities = Converted(*dim);
    ASSERT_FALSE(entities.empty());
    auto* last = dynamic_cast<CLine*>(entities.back().get());
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->GetSize(), 3);
    ExpectPoint(*last->GetPt(1), 90, 10);
    EXPECT_EQ(last->GetGroupID(), 7);
    EXPECT_NE(last, dim->m_pSizeLine);

    // A copy converts where it stands now, without being drawn first: marks and text go along.
    CDPoint d(-100, 0);
    std::unique_ptr<CStroke> copy(dim->Copy(&d));
    const auto moved = Converted(*copy);
    for (const auto& entity : moved) {
        if (auto* text = dynamic_cast<CText*>(entity.get())) {
            ExpectPoint(text->GetOrg(), 145, 10.5);
            EXPECT_EQ(text->GetString(), CString("150"));
        }
    }
    ExpectPoint(static_cast<CSizeJntLine*>(copy.get())->m_pMarkS->m_position, 100, 10);
}

TEST_F(SizeJntLineTest, BoxesAndRegionTests)
{
    auto dim = OffsetCorner();
    const CVect box = dim->GetMinMax();
    // The outer extension of 10 beyond S on the line E-S reaches furthest left and down.
    EXPECT_LT(box.start.x, -5.0);
    EXPECT_LE(box.start.y, 0.0);
    EXPECT_GE(box.end.x, 100.0);
    EXPECT_GE(box.end.y, 50.0);

    CVect all(-50, -50, 200, 200);
    EXPECT_EQ(dim->IsStrokeRgnRect(&all, 1), 1);
    CVect corner(80, 40, 200, 200);    // P4 and the polyline's last point
    EXPECT_EQ(dim->IsStrokeRgnRect(&corner, 1), 0);
    EXPECT_EQ(dim->IsStrokeRgnRect(&corner, 0), 1);
    EXPECT_NE(dim->m_ptSubE.flag, 0);
    EXPECT_EQ(dim->m_ptSubS.flag, 0);
    EXPECT_NE(dim->m_pSizeLine->GetPt(2)->flag, 0);

    // The polygon test looks at S and E as well: a triangle round S alone selects the dimension.
    auto triangle = Polyline({{-3, 7}, {3, 7}, {0, 13}, {-3, 7}});
    EXPECT_EQ(dim->IsStrokeRgnPoly(triangle.get(), 0), 1);
    EXPECT_EQ(dim->IsStrokeRgnPoly(triangle.get(), 1), 0);
    EXPECT_EQ(dim->m_ptSubS.flag, 0);
    EXPECT_NE(dim->m_pSizeLine->GetPt(0)->flag, 0);

    CVect across(-5, 5, 5, 5);    // crosses only the start extension line P3-S
    EXPECT_EQ(dim->IsStrokeCross(&across, 0), 1);
    CVect away(-5, -5, -5, -50);
    EXPECT_EQ(dim->IsStrokeCross(&away, 0), 0);
}

TEST_F(SizeJntLineTest, PropertiesReachThePolyline)
{
    auto dim = Corner();
    dim->SetProperty(kPropLineType, 3);
    dim->SetProperty(kPropLayer, 5);
    EXPECT_EQ(dim->m_pSizeLine->GetLineType(), 3);
    EXPECT_EQ(dim->m_pSizeLine->GetProperty(kPropLayer), 5);
    EXPECT_EQ(dim->m_pText->GetProperty(kPropLayer), 5);
    EXPECT_NE(dim->m_pText->GetLineType(), 3);    // the second line type stays
}

// Polylines without a segment, without length, with coincident points or a text segment of no length,
// a text segment index from outside the polyline, and a view scale of 0: every operation gives finite
// points and nothing is lost.
TEST_F(SizeJntLineTest, DegeneratePolylinesGiveDefinedResults)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> points;
        int textPos;
        bool valid;
    };
    const Case cases[] = {
        {"empty", {}, 0, false},
        {"one point", {{5, 5}}, 0, false},
        {"coincident points", {{5, 5}, {5, 5}, {5, 5}}, 0, false},
        {"text segment of no length", {{0, 0}, {0, 0}, {10, 0}}, 0, true},
        {"text segment past the end", {{0, 0}, {10, 0}}, 57, true},
        {"negative text segment", {{0, 0}, {10, 0}, {10, 10}}, -7, true},
        {"closed polyline", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1, true},
    };
    for (const double zoom : {2.0, 0.0}) {
        m_view.m_dZoom = zoom;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto line = std::make_unique<CLine>(0, 0, 1, 0);
            for (const CDPoint& p : c.points)
                line->AddPt(p.x, p.y);
            JntLine dim(line.get());
            dim.m_nTextPos = c.textPos;
            EXPECT_EQ(dim.Correct(), c.valid ? 1 : 0);

            Draw(dim);
            CDPoint offset(1, 1);
            Draw(dim, offset, 0, kDrawRubber);
            CDPoint centre(1, 2);
            dim.DrawRot(&m_dc, &m_window, &centre, 0.5, 0);
            CVect axis(0, 0, 1, 1);
            dim.DrawMirror(&m_dc, &m_window, &axis, 0);
            for (const RecordedPrimitive& p : m_surface.Primitives())
                for (const POINT& at : p.points)
                    EXPECT_TRUE(std::abs(at.x) < 100000 && std::abs(at.y) < 100000);

            CDPoint p(3, 3);
            int found = 0, inSegment = 0, index = 0;
            double dist = 0;
            EXPECT_TRUE(Finite(dim.GetOnlineNear(&p, found, dist, inSegment, nullptr, index)));
            dim.SetPointCapture(&p);
            dim.Offset(&offset, 0);
            dim.Rot(&centre, 1.0);
            std::unique_ptr<CStroke> copy(dim.CopyMagnify(CDPoint(0, 0), &centre, 0));
            EXPECT_TRUE(std::isfinite(static_cast<CSizeJntLine*>(copy.get())->m_dLength));
            for (const auto& entity : Converted(dim)) {
                const CVect box = static_cast<CStroke*>(entity.get())->GetMinMax();
                EXPECT_TRUE(Finite(box.start) && Finite(box.end));
            }
            EXPECT_TRUE(Finite(dim.m_pMarkS->m_position) && Finite(dim.m_pMarkE->m_position));
            EXPECT_EQ(dim.GetScaleStr(), dim.GetScaleStr());
        }
    }
}

TEST_F(SizeJntLineTest, WithoutAPolylineNothingIsDrawnAndNothingBreaks)
{
    JntLine dim(static_cast<CLine*>(nullptr));
    EXPECT_EQ(dim.m_pSizeLine, nullptr);
    EXPECT_EQ(dim.Correct(), 0);
    Draw(dim);
    CDPoint p(1, 1);
    int index = 0;
    double dist = 0;
    dim.GetOldPoint(&p, index, dist);
    EXPECT_EQ(index, 0);
    dim.Offset(&p, 1);
    std::unique_ptr<CStroke> copy(dim.Copy(&p));
    EXPECT_EQ(static_cast<CSizeJntLine*>(copy.get())->m_pSizeLine, nullptr);
    EXPECT_FALSE(Converted(dim).empty());
    EXPECT_EQ(dim.GetNearSection(&p), 0);
}

class SizeJntLineViewTest : public HostFixture {};

TEST_F(SizeJntLineViewTest, TheDimensionPolylineTakesTheViewsDimensionLineType)
{
    Document()->m_nLineType = 2;
    Document()->m_nDimLineType = 5;
    Document()->m_nDimLineType2 = 6;

    CSizeJntLine empty;
    EXPECT_EQ(empty.m_pSizeLine->GetLineType(), 5);
    EXPECT_EQ(empty.m_pSizeLine->GetSize(), 0);
    EXPECT_EQ(empty.m_pMarkS->GetLineType(), 6);

    auto measured = Polyline({{0, 0}, {10, 0}});
    CSizeJntLine built(measured.get());
    EXPECT_EQ(built.m_pSizeLine->GetLineType(), 5);
    EXPECT_EQ(built.GetLineType(), 5);

    // With properties given, nothing is asked: the polyline has them.
    CSizeJntLine given(1, 3, 100, 4);
    EXPECT_EQ(given.m_pSizeLine->GetLineType(), 1);
    EXPECT_EQ(given.m_pSizeLine->GetProperty(kPropLayer), 3);
    EXPECT_EQ(given.m_pSizeLine->GetGroupID(), 4);
}
