// Tests of the polyline entity without a window: construction, point access, picking, region tests,
// the point-in-polygon test (which leaves the polygon as it was) and the transforms.
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/PointChecks.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace point_checks;

// The tolerance leaves room for rounding: a rotation goes through sine and cosine, so a coordinate
// expected to be 0 may come out as a tiny fraction instead.
constexpr PointsNear ExpectPoints{1e-7};

// kSquare repeats its first corner as a fifth point, which makes it closed. kOpenSquare has the
// same corners without the repetition, so tests that take both can show whether the closing point
// matters.
const std::vector<XY> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const std::vector<XY> kOpenSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

} // namespace

// ---- Construction and points ---------------------------------------------------------------------------

TEST(LineTest, ConstructorsTakeTheirProperties)
{
    // The defaults checked next hold just when there is no view, so a view left over from
    // elsewhere has to stop the test here.
    ASSERT_EQ(GetViewPtr(), nullptr);
    // Without a view the default constructor takes line type 0, layer 0 and scale 1.
    CLine plain;
    EXPECT_EQ(plain.GetLineType(), 0);
    EXPECT_EQ(plain.GetProperty(kPropLayer), 0);
    EXPECT_EQ(plain.GetScale(), 1);
    EXPECT_EQ(plain.GetSize(), 0);

    // The arguments are line type, layer, scale and group. The layer -3 is raised to 0 and the
    // scale 0 to 1, while line type 5 and group 7 pass through unchanged.
    CLine clamped(5, -3, 0, 7);
    EXPECT_EQ(clamped.GetLineType(), 5);
    EXPECT_EQ(clamped.GetProperty(kPropLayer), 0);
    EXPECT_EQ(clamped.GetScale(), 1);
    EXPECT_EQ(clamped.GetGroupID(), 7);

    // The source has to be closed, because an open polyline would not keep the fill colour set
    // below. The scale is not set here, so the 100 expected of the copy is the one MakeLine gives.
    auto source = MakeLine(kSquare);
    source->SetProperty(kPropLineType, -1);
    source->SetProperty(kPropLayer, 4);
    source->SetFillColor(0x0000FF);
    source->SetEntName("outline");
    CLine same(source.get());
    EXPECT_EQ(same.GetLineType(), -1);
    EXPECT_EQ(same.GetProperty(kPropLayer), 4);
    EXPECT_EQ(same.GetScale(), 100);
    // The colour arrives although the new polyline has no points and so is not closed itself.
    EXPECT_EQ(same.GetFillColor(), 0x0000FFu);
    EXPECT_EQ(same.GetEntName(), CString("outline"));
    EXPECT_EQ(same.GetSize(), 0);   // properties only

    EXPECT_EQ(plain.GetStrokeType(), 1u);
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CStroke)));
    // The class name matters beyond type checks: an archive writes it ahead of the first object of
    // a class, as the mark's archive test shows.
    EXPECT_STREQ(plain.GetRuntimeClass()->m_lpszClassName, "CLine");
}

TEST(LineTest, PointAccess)
{
    // With no points, the first and last point are answered with nullptr, whereas GetPt throws for
    // an index outside the array.
    CLine line(0, 0, 100, 0);
    EXPECT_EQ(line.GetFirstPoint(), nullptr);
    EXPECT_EQ(line.GetLastPoint(), nullptr);
    // AddPt returns the index of the new point, so the first call answers 0 and the second 1.
    EXPECT_EQ(line.AddPt(1, 2), 0);
    auto* owned = new CDPoint(3, 4, 9);
    EXPECT_EQ(line.AddPt(owned), 1);
    // The polyline stores the very object it was given instead of a copy. That is why the test can
    // go on reading coordinates and flag through owned after later calls.
    EXPECT_EQ(line.GetPt(1), owned);
    EXPECT_EQ(line.GetFirstPoint(), line.GetPt(0));
    EXPECT_EQ(line.GetLastPoint(), owned);

    // Setting coordinates keeps the flag.
    line.SetPt(1, 5, 6);
    EXPECT_EQ(owned->x, 5);
    EXPECT_EQ(owned->y, 6);
    EXPECT_EQ(owned->flag, 9);

    // Storing an object past the end grows the array with empty slots; the replaced one stays the
    // caller's.
    line.SetPt(4, new CDPoint(7, 8));
    // The array held two points, so storing at index 4 makes the size 4 + 1 = 5 and leaves slots 2
    // and 3 null. Code that walks the points after such a call has to expect null entries.
    ASSERT_EQ(line.GetSize(), 5);
    EXPECT_EQ(line.GetPt(2), nullptr);
    EXPECT_EQ(line.GetPt(3), nullptr);
    // The old point is taken over before it is replaced. SetPt with an object does not delete what
    // was in the slot, so without this owner the point would leak.
    std::unique_ptr<CDPoint> replaced(line.GetPt(0));
    line.SetPt(0, new CDPoint(-1, -1));
    EXPECT_EQ(line.GetPt(0)->x, -1);
    // A slot left empty takes coordinates as a new point.
    line.SetPt(2, 11, 12);
    ASSERT_NE(line.GetPt(2), nullptr);
    EXPECT_EQ(line.GetPt(2)->x, 11);
    // This fills the last empty slot. Storing at an existing index replaces the entry and does not
    // grow the array, so the size is still 5.
    line.SetPt(3, new CDPoint(0, 0));
    EXPECT_EQ(line.GetPointArray()->GetSize(), 5);

    // SetSize before a run of SetPt calls.
    CLine sized(0, 0, 100, 0);
    // As in MFC arrays, the second argument is the growth step and -1 leaves it as it is. The new
    // slots are empty, so the loop replaces no earlier point that would need an owner.
    sized.SetSize(3, -1);
    for (int i = 0; i < 3; ++i)
        sized.SetPt(i, new CDPoint(i, -i));
    ExpectPoints(sized, {{0, 0}, {1, -1}, {2, -2}});

    // With five slots the valid indices are 0 to 4, so 5 is the first one past the end. A null
    // slot inside the range is returned as nullptr, but an index outside it throws.
    EXPECT_THROW(line.GetPt(5), CInvalidArgException);
    EXPECT_THROW(line.GetPt(-1), CInvalidArgException);
}

TEST(LineTest, ClosedWhenFourPointsOrMoreEndWhereTheyStart)
{
    // closed is an int because IsPolygon answers 1 or 0, and the same value later picks the fill
    // colour to expect.
    struct Case {
        std::vector<XY> points;
        int closed;
    };
    // Both conditions must hold. Two equal points fail on the count, and kOpenSquare has the four
    // points but ends at (0, 10), ten units from its start. The rows with 0.00005 and 0.0002 lie
    // on either side of the distance allowed between the two ends.
    const Case cases[] = {
        {{}, 0},
        {{{0, 0}, {0, 0}}, 0},
        {{{0, 0}, {10, 0}, {0, 0}}, 0},                       // three points are never closed
        {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1},
        {{{0, 0}, {10, 0}, {10, 10}, {0.00005, 0}}, 1},        // within 0.0001
        {{{0, 0}, {10, 0}, {10, 10}, {0.0002, 0}}, 0},
        {kOpenSquare, 0},
        {kSquare, 1},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.points);
        EXPECT_EQ(line->IsPolygon(), c.closed) << c.points.size() << " points";
        // Only a closed polyline keeps a fill colour.
        line->SetFillColor(0x00FF00);
        // Setting a colour on an open polyline is not an error. It simply reads back as kNoColor,
        // so a caller that needs the fill must close the outline first.
        EXPECT_EQ(line->GetFillColor(), c.closed ? 0x00FF00u : kNoColor);
    }
}

// ---- Picking -------------------------------------------------------------------------------------------

TEST(LineTest, OnlineNearReportsThePieceAndKeepsTheEarlierOfEqualCandidates)
{
    // Three segments of length 10: segment 0 runs right along y = 0, segment 1 up along x = 10,
    // and segment 2 right along y = 10. Segment i starts at point i.
    const std::vector<XY> zigzag = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    struct Case {
        XY p;
        XY result;
        double dist;
        int inSegment;
        int index;
        XY segStart, segEnd;   // when inSegment
    };
    // For (13, 4) the foot on segment 1 is (10, 4) at distance 3, and the one on segment 2 is (13,
    // 10) at distance 6, so segment 1 wins. For (12, -1) the feet on segments 0 and 1 fall outside
    // them and the one on segment 2 is 11 away, so the vertex (10, 0) wins at the root of 2 * 2 +
    // 1 * 1.
    const Case cases[] = {
        {{5, 3}, {5, 0}, 3, 1, 0, {0, 0}, {10, 0}},
        {{10, 0}, {10, 0}, 0, 1, 0, {0, 0}, {10, 0}},          // vertex 1: the segment that ends there
        {{10, 10}, {10, 10}, 0, 1, 1, {10, 0}, {10, 10}},      // vertex 2 likewise
        {{13, 4}, {10, 4}, 3, 1, 1, {10, 0}, {10, 10}},
        {{0, 0}, {0, 0}, 0, 1, 0, {0, 0}, {10, 0}},            // the first point lies in segment 0
        {{-3, -4}, {0, 0}, 5, 0, 0, {}, {}},                   // foot before the start: the first point
        {{23, 14}, {20, 10}, 5, 0, 2, {}, {}},                 // past the end: the last point
        {{12, -1}, {10, 0}, std::sqrt(5.0), 0, 1, {}, {}},     // outside both feet: segment 1's first point
    };
    auto line = MakeLine(zigzag);
    for (const Case& c : cases) {
        CDPoint p(c.p.x, c.p.y);
        // The outputs start at values that no row expects, so a result the call forgot to write
        // shows up as a failure.
        int found = -1, inSegment = -1, index = -1;
        double dist = -1;
        // A segment of -99 cannot come from the zigzag, which lets the else branch below tell an
        // untouched output from a written one.
        CVect seg(-99, -99, -99, -99);
        CDPoint result = line->GetOnlineNear(&p, found, dist, inSegment, &seg, index);
        SCOPED_TRACE(testing::Message() << "p (" << c.p.x << ", " << c.p.y << ")");
        EXPECT_EQ(found, 1);
        EXPECT_NEAR(result.x, c.result.x, 1e-9);
        EXPECT_NEAR(result.y, c.result.y, 1e-9);
        EXPECT_NEAR(dist, c.dist, 1e-9);
        EXPECT_EQ(inSegment, c.inSegment);
        // The index counts segments, not points: past the end it is 2, the last segment, although
        // the nearest point (20, 10) is point 3.
        EXPECT_EQ(index, c.index);
        // The segment is handed back just when the foot lies within it. When a bare vertex was the
        // nearest, the caller must not read seg.
        if (c.inSegment) {
            EXPECT_EQ(seg.start, CDPoint(c.segStart.x, c.segStart.y));
            EXPECT_EQ(seg.end, CDPoint(c.segEnd.x, c.segEnd.y));
        } else {
            EXPECT_EQ(seg.start, CDPoint(-99, -99));   // untouched
        }
    }
}

TEST(LineTest, OnlineNearOfOnePointFindsNothing)
{
    auto line = MakeLine({{1, 1}});
    CDPoint p(1, 1);
    // Each output starts at a different value, so the checks below show that a failed pick writes
    // found and leaves the rest alone. A caller has to look at found before it uses the others.
    int found = -1, inSegment = 7, index = 8;
    double dist = 9;
    CDPoint result = line->GetOnlineNear(&p, found, dist, inSegment, nullptr, index);
    EXPECT_EQ(found, 0);
    // The result is (0, 0) even though the query lies exactly on the single vertex (1, 1): picking
    // works on segments, and one point makes none.
    EXPECT_EQ(result, CDPoint(0, 0));
    EXPECT_EQ(inSegment, 7);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(dist, 9);
    // The cutting pick is the same question.
    found = -1;
    line->GetCutableNear(&p, found, dist, inSegment, nullptr, index);
    EXPECT_EQ(found, 0);
}

TEST(LineTest, OldPointIsTheNearestVertex)
{
    auto line = MakeLine({{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        XY p;
        int index;
        double dist;
    };
    // Distances are measured to vertices alone. (5, 0) lies on the first segment, yet its answer
    // is 5, the distance to either end. The first of two equal vertices stays because a later one
    // has to be strictly nearer to replace it.
    const Case cases[] = {
        {{1, 1}, 0, std::sqrt(2.0)},
        {{9, 1}, 1, std::sqrt(2.0)},
        {{5, 0}, 0, 5},              // equally far from 0 and 1: the first
        {{10, 30}, 2, 20},
    };
    for (const Case& c : cases) {
        CDPoint p(c.p.x, c.p.y);
        int index = 99;
        double dist = -1;
        CDPoint vertex = line->GetOldPoint(&p, index, dist);
        EXPECT_EQ(index, c.index);
        EXPECT_NEAR(dist, c.dist, 1e-12);
        EXPECT_EQ(vertex, *line->GetPt(c.index));
    }

    // With a single point the vertex at (3, 3) is not considered. The query point itself comes
    // back with index -1 and the distance is not written, so the index is what tells a hit from a
    // miss.
    auto lone = MakeLine({{3, 3}});
    CDPoint p(7, 7);
    int index = 5;
    double dist = 42;
    EXPECT_EQ(lone->GetOldPoint(&p, index, dist), p);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(dist, 42);
}

TEST(LineTest, BoxAndMidPoint)
{
    // The smallest x comes from the second point and the smallest y from the first, so the box
    // corner (-1, -2) is not a vertex. The same goes for (7, 5), which takes x from the third
    // point and y from the second.
    auto line = MakeLine({{3, -2}, {-1, 5}, {7, 4}});
    CVect box = line->GetMinMax();
    EXPECT_EQ(box.start, CDPoint(-1, -2));
    EXPECT_EQ(box.end, CDPoint(7, 5));
    // The middle of the first segment, not of the whole polyline.
    CDPoint mid = line->GetMidPoint();
    // The first segment runs from (3, -2) to (-1, 5), which gives (3 - 1) / 2 = 1 and (-2 + 5) / 2
    // = 1.5.
    EXPECT_DOUBLE_EQ(mid.x, 1);
    EXPECT_DOUBLE_EQ(mid.y, 1.5);

    // An empty polyline answers a box turned inside out, with its start at the far positive end
    // and its end at the far negative one. Such a box must not be taken for a real extent.
    CLine empty(0, 0, 100, 0);
    CVect inverted = empty.GetMinMax();
    EXPECT_EQ(inverted.start.x, kFarDistance);
    EXPECT_EQ(inverted.end.y, -kFarDistance);
    auto lone = MakeLine({{1, 1}});
    // Without a first segment there is no middle, and kFarDistance in both coordinates says so.
    // The single point itself is not offered as a substitute.
    EXPECT_EQ(lone->GetMidPoint().x, kFarDistance);
    EXPECT_EQ(lone->GetMidPoint().y, kFarDistance);
}

TEST(LineTest, PointCaptureFlagsTheNearestVertex)
{
    auto line = MakeLine(kSquare);
    CDPoint near(9, 9);
    // (9, 9) is nearest to the corner (10, 10), which is point 2, so that is the one flag set.
    // This corner is stored once and needs no partner flagged.
    EXPECT_EQ(line->SetPointCapture(&near), 1);
    EXPECT_EQ(FlagsOf(*line), std::vector<int>({0, 0, 1, 0, 0}));
    line->ResetPointCapture();
    EXPECT_EQ(FlagsOf(*line), std::vector<int>({0, 0, 0, 0, 0}));

    // The shared corner of a closed polyline: flagging one end flags both.
    line->GetPt(4)->flag = 1;
    // A closed outline stores its first corner twice, as points 0 and 4. Offset can move flagged
    // points alone, so a flag on just one of the two would let a drag pull the outline open there.
    line->SetPolyPointFlag();
    EXPECT_EQ(FlagsOf(*line), std::vector<int>({1, 0, 0, 0, 1}));
    // Open polylines are left alone; a lone point cannot be captured but still answers 1.
    auto open = MakeLine(kOpenSquare);
    open->GetPt(0)->flag = 1;
    open->SetPolyPointFlag();
    EXPECT_EQ(FlagsOf(*open), std::vector<int>({1, 0, 0, 0}));
    auto lone = MakeLine({{1, 1}});
    // The answer 1 therefore does not prove that a vertex was captured; the flags do.
    EXPECT_EQ(lone->SetPointCapture(&near), 1);
    EXPECT_EQ(lone->GetPt(0)->flag, 0);

    // Clearing the selection clears the capture.
    line->SetSnap(2);
    // The corner flags set further up, on points 0 and 4, are still there at this point, so the
    // zeros below show that SetSnap(0) really cleared something.
    line->SetSnap(0);
    EXPECT_EQ(FlagsOf(*line), std::vector<int>({0, 0, 0, 0, 0}));
}

TEST(LineTest, SnapFilterFollowsTheClassSwitch)
{
    // bAbleSnap is static and shared by all polylines, so a 0 left behind would reach tests that
    // run later. The guard has to exist before the switch is changed.
    StaticGuard<int> guard(CLine::bAbleSnap);
    CLine line(0, 0, 100, 0);
    EXPECT_EQ(line.SnapFilter(), 1);
    CLine::bAbleSnap = 0;
    EXPECT_EQ(line.SnapFilter(), 0);
    EXPECT_EQ(CStroke::bAbleSnap, 1);   // the base class keeps its own switch
}

// ---- Region tests --------------------------------------------------------------------------------------

TEST(LineTest, StrokeCrossNeedsTheCrossingOnBoth)
{
    auto line = MakeLine({{0, 0}, {10, 0}, {10, 10}});
    struct Case {
        CVect seg;
        int crossed;
    };
    // The segment from (12, 5) to (20, 5) would meet the vertical leg at (10, 5) if it were
    // extended to the left, but it starts at x = 12. The row ending at 9.99 also shows that the
    // tolerance passed in does not bridge a gap of 0.01.
    const Case cases[] = {
        {CVect(5, -5, 5, 5), 1},
        {CVect(5, 1, 5, 5), 0},         // stops short of the polyline
        {CVect(12, 5, 20, 5), 0},       // the line of the segment crosses, the segment does not
        {CVect(8, 5, 12, 5), 1},        // the second segment
        {CVect(0, 2, 10, 2), 1},        // ends on the vertical leg: touching counts
        {CVect(0, 2, 9.99, 2), 0},      // stops 0.01 short of it
        {CVect(20, 20, 30, 30), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CVect seg = cases[i].seg;
        EXPECT_EQ(line->IsStrokeCross(&seg, kEpsilon), cases[i].crossed) << "case " << i;
    }
    // A missing segment is answered with 0, like one that does not cross.
    EXPECT_EQ(line->IsStrokeCross(nullptr, kEpsilon), 0);
}

TEST(LineTest, RectangleTestWithAndWithoutAllPoints)
{
    struct Case {
        CVect rect;
        int all;
        int result;
        // Compared just for rows with all 0. The zeros in the rows with all 1 are not used, since
        // there the flags must still be the 7s set beforehand.
        std::vector<int> flags;
    };
    // The first box holds (0, 0) and (10, 0) but not (10, 10). With all 0 one point inside is
    // enough and the answer is 1; with all 1 the same box answers 0 because of the third point.
    // The last box has no height at all and still holds the two points on it.
    const Case cases[] = {
        {CVect(-1, -1, 11, 1), 0, 1, {1, 1, 0}},
        {CVect(-1, -1, 11, 1), 1, 0, {0, 0, 0}},
        {CVect(11, 11, -1, -1), 1, 1, {0, 0, 0}},    // corners in any order
        {CVect(20, 20, 30, 30), 0, 0, {0, 0, 0}},    // flags set even when nothing lies inside
        {CVect(0, 0, 10, 0), 0, 1, {1, 1, 0}},       // borders belong to the box
    };
    for (const Case& c : cases) {
        // A new polyline for each row, because the test with all 0 writes into the point flags and
        // would carry them into the next row.
        auto line = MakeLine({{0, 0}, {10, 0}, {10, 10}});
        for (int i = 0; i < 3; ++i)
            line->GetPt(i)->flag = 7;   // overwritten by the test with all 0, left alone with all 1
        CVect rect = c.rect;
        EXPECT_EQ(line->IsStrokeRgnRect(&rect, c.all), c.result);
        if (!c.all)
            EXPECT_EQ(FlagsOf(*line), c.flags);
        else
            EXPECT_EQ(FlagsOf(*line), std::vector<int>({7, 7, 7}));
    }
}

TEST(LineTest, PolygonTestFlagsPointsAndFindsCrossingEdges)
{
    struct Case {
        const char* what;
        std::vector<XY> points;
        int all;
        int result;
        std::vector<int> flags;   // with all 0
    };
    // With all 0, either a point inside or an edge that meets the polygon gives 1, but just the
    // points inside are flagged. So "across" answers 1 with no flag set. The line from (-5, 5) to
    // (5, 15) follows y = x + 10 and meets the square exactly at its corner (0, 10). Going around
    // the polygon without touching it counts as 0.
    const Case cases[] = {
        {"inside", {{2, 2}, {8, 8}}, 1, 1, {}},
        {"half inside", {{2, 2}, {20, 2}}, 1, 0, {}},
        {"half inside, flags", {{2, 2}, {20, 2}}, 0, 1, {1, 0}},
        {"across, no point inside", {{-5, 5}, {15, 5}}, 0, 1, {0, 0}},
        {"outside", {{-5, -5}, {-1, 20}}, 0, 0, {0, 0}},
        {"across a corner", {{-5, 5}, {5, 15}}, 0, 1, {0, 0}},
        {"around the polygon", {{-5, -5}, {15, -5}, {15, 15}}, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each row runs against both outlines with the same expectation: whether the closing point
        // is stored must not change the answer.
        for (const std::vector<XY>* outline : {&kSquare, &kOpenSquare}) {
            SCOPED_TRACE(testing::Message() << c.what << (outline == &kSquare ? ", closed" : ", open"));
            auto polygon = MakeLine(*outline);
            auto line = MakeLine(c.points);
            EXPECT_EQ(line->IsStrokeRgnPoly(polygon.get(), c.all), c.result);
            if (!c.all) {
                EXPECT_EQ(FlagsOf(*line), c.flags);
            }
            // The polygon is only read.
            EXPECT_EQ(polygon->GetSize(), (int)outline->size());
        }
    }
    auto line = MakeLine({{2, 2}});
    CLine empty(0, 0, 100, 0);
    // An empty or a null polygon contains nothing, so both calls answer 0, including the one that
    // asks for all points.
    EXPECT_EQ(line->IsStrokeRgnPoly(&empty, 0), 0);
    EXPECT_EQ(line->IsStrokeRgnPoly(nullptr, 1), 0);
}

TEST(LineTest, PointInPolygon)
{
    const std::vector<XY> triangle = {{0, 0}, {10, 0}, {0, 10}};
    struct Case {
        const char* what;
        const std::vector<XY>* polygon;
        XY p;
        int inside;
    };
    // The border counts as inside for horizontal and vertical edges. (12, 10) has the same y as
    // the top edge but lies past its end at x = 10, so being level with an edge is not enough. (0,
    // 5) lies between the last and the first point of the open outline, where no stored segment
    // runs, and still counts. The slanted edge follows x + y = 10, so (4.9, 4.9) with 9.8 is
    // inside and (5.1, 5.1) with 10.2 is not.
    const Case cases[] = {
        {"inside", &kSquare, {5, 5}, 1},
        {"outside", &kSquare, {15, 5}, 0},
        {"on a horizontal edge", &kSquare, {5, 10}, 1},
        {"on a vertical edge", &kSquare, {10, 3}, 1},
        {"at a corner", &kSquare, {10, 10}, 1},
        {"on the horizontal line, beside the edge", &kSquare, {12, 10}, 0},
        {"inside an open outline", &kOpenSquare, {5, 5}, 1},
        {"on the closing edge of an open outline", &kOpenSquare, {0, 5}, 1},
        {"open triangle inside", &triangle, {2, 2}, 1},
        {"open triangle outside", &triangle, {8, 8}, 0},
        // On the slanted edge the parity decides: the ray leaves through no further edge.
        {"on the slanted edge", &triangle, {5, 5}, 1},
        {"just inside the slanted edge", &triangle, {4.9, 4.9}, 1},
        {"just outside the slanted edge", &triangle, {5.1, 5.1}, 0},
    };
    for (const Case& c : cases) {
        auto polygon = MakeLine(*c.polygon);
        CDPoint p(c.p.x, c.p.y);
        EXPECT_EQ(polygon->PolyRgn(&p), c.inside) << c.what;
    }
    auto lone = MakeLine({{1, 1}});
    CDPoint p(1, 1);
    // A single point encloses nothing, not even a query at the same place. The empty polyline
    // below gives the same answer.
    EXPECT_EQ(lone->PolyRgn(&p), 0);
    CLine empty(0, 0, 100, 0);
    EXPECT_EQ(empty.PolyRgn(&p), 0);
}

// The test is a query: an open outline stays open (it used to get its first point appended for good,
// after which it reported itself closed, kept a fill colour and was stored with one more point).
TEST(LineTest, PointInPolygonLeavesAnOpenOutlineOpen)
{
    // Three points are the telling case: with the first one appended there would be four that end
    // where they start, which is just enough to count as closed.
    auto triangle = MakeLine({{0, 0}, {10, 0}, {0, 10}});
    CDPoint p(2, 2);
    EXPECT_EQ(triangle->PolyRgn(&p), 1);
    ExpectPoints(*triangle, {{0, 0}, {10, 0}, {0, 10}});
    EXPECT_EQ(triangle->IsPolygon(), 0);
    triangle->SetFillColor(0x00FF00);
    // The colour is set after the query, so this would read 0x00FF00 if the query had closed the
    // outline.
    EXPECT_EQ(triangle->GetFillColor(), kNoColor);
}

// ---- Transforms ----------------------------------------------------------------------------------------

TEST(LineTest, CopiesAreNewPolylinesWithThePropertiesAndFlags)
{
    auto line = MakeLine({{10, 5}, {20, 5}, {20, 15}});
    line->SetProperty(kPropLineType, 3);
    line->SetProperty(kPropLayer, 2);
    line->SetProperty(kPropScale, 250);
    line->SetGroupID(9);
    line->SetEntName("edge");
    // One flag in the middle lets the checks below see that flags are copied point by point and in
    // order.
    line->GetPt(1)->flag = 1;

    CDPoint d(10, 5);
    // Copy subtracts the vector: (20, 15) less (10, 5) gives (10, 10). The result is a new object
    // that belongs to the caller.
    std::unique_ptr<CStroke> moved(line->Copy(&d));
    ASSERT_NE(moved, nullptr);
    auto* copy = dynamic_cast<CLine*>(moved.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoints(*copy, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(FlagsOf(*copy), std::vector<int>({0, 1, 0}));
    // The copy needs point objects of its own. With shared ones, moving a vertex of one polyline
    // would also move it in the other.
    EXPECT_NE(copy->GetPt(0), line->GetPt(0));
    EXPECT_EQ(copy->GetLineType(), 3);
    EXPECT_EQ(copy->GetProperty(kPropLayer), 2);
    EXPECT_EQ(copy->GetScale(), 250);
    EXPECT_EQ(copy->GetGroupID(), 9);
    EXPECT_EQ(copy->GetEntName(), CString("edge"));
    ExpectPoints(*line, {{10, 5}, {20, 5}, {20, 15}});   // the original stays

    // GetEdgeLine takes no offset, so the points keep their coordinates. The caller owns this
    // result as well.
    std::unique_ptr<CLine> edge(line->GetEdgeLine());
    ASSERT_NE(edge, nullptr);
    ExpectPoints(*edge, {{10, 5}, {20, 5}, {20, 15}});
    EXPECT_EQ(edge->GetLineType(), 3);

    CDPoint origin(10, 5);
    // The factors apply to the distance from the origin: (20, 15) becomes 10 + 10 * 2 = 30 and 5 +
    // 10 * -1 = -5. The scale property is not magnified along and stays 250.
    std::unique_ptr<CStroke> scaled(line->CopyMagnify(CDPoint(2, -1), &origin, 1));
    auto* magnified = dynamic_cast<CLine*>(scaled.get());
    ASSERT_NE(magnified, nullptr);
    ExpectPoints(*magnified, {{10, 5}, {30, 5}, {30, -5}});
    EXPECT_EQ(FlagsOf(*magnified), std::vector<int>({0, 1, 0}));
    EXPECT_EQ(magnified->GetScale(), 250);

    // Closedness is a matter of the coordinates, so a copy of a closed polyline is closed.
    auto square = MakeLine(kSquare);
    square->SetFillColor(0x123456);
    std::unique_ptr<CStroke> squareCopy(square->Copy(&d));
    EXPECT_EQ(squareCopy->IsPolygon(), 1);
    // Only a closed polyline keeps a colour, so this also shows that the copied points still meet
    // after the shift.
    EXPECT_EQ(squareCopy->GetFillColor(), 0x123456u);
}

TEST(LineTest, InPlaceTransforms)
{
    const double quarter = kPi / 2;
    struct Case {
        const char* what;
        std::function<void(CLine&)> apply;
        std::vector<XY> want;
    };
    CDPoint centre(10, 0);
    CVect diagonal(0, 0, 1, 1);
    CDPoint d(1, 2);
    // Worked for the third point (20, 10): the quarter turn about (10, 0) takes its offset (10,
    // 10) to (-10, 10) and so gives (0, 10), and the mirror swaps x and y to (10, 20). Offset
    // subtracts d, giving (19, 8), and Stretch multiplies to (40, 5). SetPoint ignores an index
    // outside the points, unlike SetPt, which grows the array.
    const Case cases[] = {
        {"rotate a quarter turn", [&](CLine& l) { l.Rot(&centre, quarter); }, {{10, 0}, {10, 10}, {0, 10}}},
        {"mirror across y = x", [&](CLine& l) { l.Mirror(&diagonal); }, {{0, 10}, {0, 20}, {10, 20}}},
        {"offset the flagged point", [&](CLine& l) { l.Offset(&d, 0); }, {{10, 0}, {19, -2}, {20, 10}}},
        {"offset all points", [&](CLine& l) { l.Offset(&d, 1); }, {{9, -2}, {19, -2}, {19, 8}}},
        {"stretch about the paper origin", [&](CLine& l) { l.Stretch(2, 0.5, 0); }, {{20, 0}, {40, 0}, {40, 5}}},
        {"set point 2", [&](CLine& l) { CDPoint p(-1, -1, 1); l.SetPoint(2, &p); }, {{10, 0}, {20, 0}, {-1, -1}}},
        {"set a point past the end", [&](CLine& l) { CDPoint p(-1, -1); l.SetPoint(3, &p); },
         {{10, 0}, {20, 0}, {20, 10}}},
        {"set a negative point", [&](CLine& l) { CDPoint p(-1, -1); l.SetPoint(-1, &p); },
         {{10, 0}, {20, 0}, {20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = MakeLine({{10, 0}, {20, 0}, {20, 10}});
        // The flag singles out the middle point for the row that offsets with all 0. The other
        // rows have to give the same result as if no flag were set.
        line->GetPt(1)->flag = 1;
        c.apply(*line);
        ExpectPoints(*line, c.want);
    }

    // SetPoint copies the flag; rotating keeps the flags.
    auto line = MakeLine({{10, 0}, {20, 0}});
    CDPoint flagged(5, 5, 1);
    line->SetPoint(0, &flagged);
    EXPECT_EQ(line->GetPt(0)->flag, 1);
    line->Rot(&centre, quarter);
    // The flag belongs to the point at its index, so it stays on point 0 after the coordinates
    // have turned.
    EXPECT_EQ(FlagsOf(*line), std::vector<int>({1, 0}));
}

TEST(LineTest, OnePointIsNeitherRotatedNorMirrored)
{
    auto lone = MakeLine({{5, 0}});
    CDPoint origin(0, 0);
    lone->Rot(&origin, kPi);
    CVect axis(0, 0, 0, 1);
    lone->Mirror(&axis);
    ExpectPoints(*lone, {{5, 0}});
}
