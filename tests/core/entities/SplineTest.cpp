// Tests of the open spline entity: the locus cache (size, ends, flags, the effective fit-point count),
// picking, crossing, segments, copies, offsets, ordering of cut points, cutting, and its archive record.
#include "core/entities/ClosedSpline.h"
#include "core/entities/MyObList.h"
#include "core/entities/Spline.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/PointChecks.h"
#include "tests/support/SplineCache.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archive_bytes;
using namespace point_checks;
using namespace spline_cache;

// Line type 2, layer 3 and scale 100 differ from each other, so a mix-up shows when copies, cut
// pieces and archive records are checked for them.
std::unique_ptr<CSpline> MakeSpline(const std::vector<XY>& points)
{
    auto spline = std::make_unique<CSpline>();
    spline->SetProperty(kPropLineType, 2);
    spline->SetProperty(kPropLayer, 3);
    spline->SetProperty(kPropScale, 100);
    for (const XY& p : points)
        spline->AddPt(p.x, p.y);
    return spline;
}

// Five fit points and so four spans, numbered 0 to 3. Since x grows by 10 from point to point, the
// x of a place on the curve tells roughly which span it belongs to.
const std::vector<XY> kWave = {{0, 0}, {10, 10}, {20, 0}, {30, -10}, {40, 0}};

// A checker object that is called like a function, with a spline and the points it should hold.
constexpr PointsNear ExpectFitPoints{1e-9};

} // namespace

// A repeated last point does not count as a fit point, so three points with an exact repeat at the
// end give the 2 * kK cache points of two. A distance of 0.00001 is already enough to count. Fewer
// than two effective points leave the cache empty.
TEST(SplineTest, CacheSizeFollowsTheEffectiveFitPoints)
{
    struct Case {
        const char* name;
        std::vector<XY> points;
        int size;           // cache points after a rebuild, 0 for none
        bool straight;      // every flag 0 and the points on the chord of the first two
    };
    const Case cases[] = {
        {"two distinct", {{0, 0}, {10, 5}}, 2 * kK, true},
        {"repeated last point", {{0, 0}, {10, 5}, {10, 5}}, 2 * kK, true},
        {"nearly repeated last point", {{0, 0}, {10, 5}, {10.00001, 5}}, 3 * kK, false},
        {"two coincident", {{3, 3}, {3, 3}}, 0, false},
        {"one point", {{3, 3}}, 0, false},
        {"wave", kWave, 5 * kK, false},
        {"ten", {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}, {6, 0}, {7, 2}, {8, 0}, {9, 2}}, 9020, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spline = MakeSpline(c.points);
        Rebuild(*spline);
        ASSERT_EQ(spline->GetLocusSize(), c.size);
        if (c.size == 0)
            continue;
        const CDPoint* first = spline->GetLocus(0);
        const CDPoint* last = spline->GetLocus(c.size - 1);
        // The number of effective fit points, got back from the cache size. For the repeated last
        // point this is 2, so the end of the curve is compared with points[1].
        const int n = c.size / kK;
        EXPECT_EQ(first->x, c.points[0].x);
        EXPECT_EQ(first->y, c.points[0].y);
        EXPECT_NEAR(last->x, c.points[n - 1].x, 1e-9);
        EXPECT_NEAR(last->y, c.points[n - 1].y, 1e-9);
        if (c.straight) {
            for (int r = 0; r < c.size; ++r) {
                const CDPoint* p = spline->GetLocus(r);
                ASSERT_EQ(p->flag, 0);
                // The cross product with the chord is zero for points on it. This form needs the
                // chord to start at (0, 0), as both straight cases do: for the chord to (10, 5)
                // the point (5, 2.5) gives 5 * 5 - 2.5 * 10 = 0.
                EXPECT_NEAR(p->x * c.points[1].y - p->y * c.points[1].x, 0.0, 1e-9);
            }
        } else {
            // The curve goes through its fit points, but a cache point need not fall exactly on an
            // inner one, hence the distance of 0.05 instead of equality.
            for (int i = 0; i < n; ++i)
                EXPECT_LT(NearestCacheDistance(*spline, CDPoint(c.points[i].x, c.points[i].y)), 0.05) << i;
            // Flags are span indexes that never fall and end in the last span.
            for (int r = 1; r < c.size; ++r)
                ASSERT_GE(spline->GetLocus(r)->flag, spline->GetLocus(r - 1)->flag);
            // n fit points have n - 1 spans counted from 0, so the wave with its five points ends
            // in span 3.
            EXPECT_EQ(last->flag, n - 2);
        }
    }
}

TEST(SplineTest, ResolutionAndStaleCache)
{
    // The resolution is a static used by all splines, so it is guarded here; a leftover value
    // would change the cache sizes the other tests expect.
    StaticGuard<int> guard(CSpline::nLocusPoints);
    auto spline = MakeSpline(kWave);
    CSpline::nLocusPoints = 3;   // 11 points per fit point
    Rebuild(*spline);
    EXPECT_EQ(spline->GetLocusSize(), 55);
    // A new fit point leaves the cache as it was until the next rebuild.
    spline->AddPt(50, 10);
    EXPECT_EQ(spline->GetLocusSize(), 55);
    // Measuring a spline that has a cache brings the cache up to date: the box reaches the new
    // point at x = 50, and the size goes from 5 * 11 to 6 * 11. A spline without a cache stays
    // without one when it is measured.
    EXPECT_EQ(spline->GetMinMax().end.x, 50.0);
    EXPECT_EQ(spline->GetLocusSize(), 66);
}

// The second argument chooses what is displaced. With 0 only flagged fit points move, so the curve
// starts at (-5, 2) and still ends at x = 40; with 1 all of them move and the end lies at 40 - 5 =
// 35. The displacement enters the cache alone, and the stored fit points keep their places.
TEST(SplineTest, RebuildDisplacesFlaggedOrAllFitPointsWithoutMovingThem)
{
    auto spline = MakeSpline(kWave);
    spline->GetPt(0)->flag = 1;
    CDPoint offset(-5, 2);
    spline->SetLocusArray(&offset, 0);
    EXPECT_EQ(spline->GetLocus(0)->x, -5.0);
    EXPECT_EQ(spline->GetLocus(0)->y, 2.0);
    EXPECT_NEAR(spline->GetLocus(spline->GetLocusSize() - 1)->x, 40.0, 1e-9);
    spline->SetLocusArray(&offset, 1);
    EXPECT_NEAR(spline->GetLocus(spline->GetLocusSize() - 1)->x, 35.0, 1e-9);
    EXPECT_EQ(spline->GetPt(0)->x, 0.0);
    EXPECT_EQ(spline->GetPt(4)->x, 40.0);
}

TEST(SplineTest, BoundingBoxIsTheCurves)
{
    // The curve swings past its fit points, so its box is wider than theirs.
    auto spline = MakeSpline({{0, 0}, {10, 10}, {20, 10}, {30, 0}});
    const CVect box = spline->GetMinMax();
    EXPECT_EQ(box.start.x, 0.0);
    EXPECT_EQ(box.end.x, 30.0);
    // Both upper fit points lie at y = 10; only the curve between them rises above 10.5. A box
    // taken from the fit points would fail here.
    EXPECT_GT(box.end.y, 10.5);
    EXPECT_NEAR(box.start.y, 0.0, 1e-9);
    // Without a curve the fit points are boxed.
    auto dot = MakeSpline({{3, 4}, {3, 4}});
    // Two coincident points make no curve, so the box shrinks to the point (3, 4) instead of
    // staying empty.
    const CVect dotBox = dot->GetMinMax();
    EXPECT_EQ(dotBox.start.x, 3.0);
    EXPECT_EQ(dotBox.end.y, 4.0);
}

TEST(SplineTest, TheBoxOfASplineWithoutCacheIsTheBoxOfItsCurveAndBuildsNone)
{
    // Measuring works out the box without the curve's points; it must be theirs to the last bit, for
    // open and closed curves, straight ones and ones whose points are no finite numbers, extremes on
    // and next to the ends of spans, spans of no length and tops flatter than rounding.
    struct Case {
        std::string name;
        bool closed;
        std::vector<XY> points;
    };
    std::vector<Case> cases = {
        {"wave", false, kWave},
        {"two points", false, {{3, 4}, {-7, 12.5}}},
        {"far and small", false, {{1e5, -1e5}, {1e5 + 0.001, -1e5 + 0.002}, {1e5 + 0.003, -1e5}}},
        {"a point at infinity", false, {{0, 0}, {10, 10}, {INFINITY, 0}}},
        {"closed", true, {{0, 0}, {10, 0}, {12, 8}, {0, 10}}},
        {"closed of three points", true, {{0, 0}, {10, 0}, {12, 8}}},
        // The highest point on a fit point, where one span ends and the next begins.
        {"top on a fit point", false, {{0, 0}, {10, 10}, {20, 0}}},
        {"top on the seam of a closed curve", true, {{0, 10}, {10, 0}, {0, -10}, {-10, 0}}},
        {"lowest on the last fit point", false, {{0, 5}, {10, 10}, {20, 0}, {30, -10}}},
        // Spans of no length: a repeated fit point inside, at the start, and in a closed curve.
        {"repeated fit point at the top", false, {{0, 0}, {10, 5}, {10, 5}, {20, 0}}},
        {"repeated first point", false, {{0, 0}, {0, 0}, {10, 5}, {20, 0}}},
        {"closed with a repeated point", true, {{0, 0}, {10, 0}, {10, 0}, {5, 8}}},
        // Tops flatter than the rounding of their values: the walk along them must reach the highest
        // value the rounding gives, however far it lies from the cubic's turning point.
        {"flat top far away", false, {{0, 1e5}, {10, 1e5 + 1e-11}, {20, 1e5 + 2e-11}, {30, 1e5}}},
        {"flat closed curve far away", true, {{1e5, 1e5}, {1e5 + 10, 1e5 + 1e-11}, {1e5 + 20, 1e5}, {1e5 + 10, 1e5 - 1e-11}}},
    };
    // The top moved across a span's end by steps of a thousandth: on the fit point when the curve is
    // even, and a little before or after it otherwise; open and closed.
    for (int k = -12; k <= 12; ++k) {
        // The middle point moves from x = 9.988 to x = 10.012. At k = 0 the curve is symmetric and
        // its top sits exactly on the fit point; on either side the top passes into a neighbouring
        // span, where a search that looks at one span too few would miss it.
        cases.push_back({"top near a fit point, " + std::to_string(k), false, {{0, 0}, {10 + k * 1e-3, 10}, {20, 0}}});
        cases.push_back({"top near a fit point, closed, " + std::to_string(k), true,
                         {{0, 0}, {10 + k * 1e-3, 10}, {20, 0}, {10, -10}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSpline> spline = MakeSpline(c.points);
        // The closed spline is complete before reset deletes the open one, because the argument is
        // evaluated first. It therefore has to hold points of its own.
        if (c.closed)
            spline.reset(new CClosedSpline(spline.get()));
        // Measuring has to come before SetLocusArray. With a cache present the box could be taken
        // from its points, and the comparison would prove nothing.
        const CVect measured = spline->GetMinMax();
        EXPECT_EQ(spline->GetLocusSize(), 0);
        spline->SetLocusArray(nullptr, 1);
        // Starts inside out, with the lower corner at plus infinity and the upper at minus
        // infinity, so the first finite point sets all four sides.
        CVect cached(CDPoint(INFINITY, INFINITY), CDPoint(-INFINITY, -INFINITY));
        for (int r = 0; r < spline->GetLocusSize(); ++r) {
            const CDPoint* point = spline->GetLocus(r);
            // The order of the arguments matters for points that are no numbers: std::min and
            // std::max return their first argument when the comparison is false, so a NaN in the
            // cache leaves the box as it is. Swapped, the NaN would enter the box, and the
            // equality checks below could never hold.
            cached.start.x = std::min(cached.start.x, point->x);
            cached.start.y = std::min(cached.start.y, point->y);
            cached.end.x = std::max(cached.end.x, point->x);
            cached.end.y = std::max(cached.end.y, point->y);
        }
        EXPECT_EQ(measured.start.x, cached.start.x);
        EXPECT_EQ(measured.start.y, cached.start.y);
        EXPECT_EQ(measured.end.x, cached.end.x);
        EXPECT_EQ(measured.end.y, cached.end.y);
    }
}

TEST(SplineTest, NearestPointOnTheLocus)
{
    auto spline = MakeSpline(kWave);
    Rebuild(*spline);
    struct Case {
        CDPoint at;
        double wantDistance;   // < 0: only near the curve
        int wantSpan;
    };
    // The first two points have their nearest place at the fit point (10, 10), where span 0 ends
    // and span 1 begins; the answer is the earlier span. Likewise (30, -10.5) is reported in span
    // 2. The distance is a plain length: from (10, 30) down to (10, 10) it is 20.
    const Case cases[] = {
        {CDPoint(10, 10), 0.0, 0},
        {CDPoint(10, 30), 20.0, 0},
        {CDPoint(-5, 0), 5.0, 0},
        {CDPoint(45, 0), 5.0, 3},
        {CDPoint(30, -10.5), 0.5, 2},
    };
    for (const Case& c : cases) {
        CDPoint at = c.at;
        int found = 0, onSegment = -1, index = -1;
        double dist = -1;
        CVect segment;
        const CDPoint nearest = spline->GetOnlineNear(&at, found, dist, onSegment, &segment, index);
        EXPECT_EQ(found, 1);
        EXPECT_NEAR(dist, c.wantDistance, 0.01) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(std::hypot(nearest.x - at.x, nearest.y - at.y), dist, 1e-9);
        ASSERT_GE(index, 0);
        // The index names the first point of a cache segment, so it must stay one below the last
        // cache point for index + 1 to exist.
        ASSERT_LT(index, spline->GetLocusSize() - 1);
        EXPECT_EQ(spline->GetLocus(index)->flag, c.wantSpan);
    }
    // Past the last point: the last point itself, reported on the last locus segment.
    CDPoint beyond(45, 0);
    int found = 0, onSegment = -1, index = -1;
    double dist = 0;
    const CDPoint last = spline->GetOnlineNear(&beyond, found, dist, onSegment, nullptr, index);
    EXPECT_EQ(index, spline->GetLocusSize() - 2);
    EXPECT_EQ(onSegment, 0);
    EXPECT_NEAR(last.x, 40.0, 1e-9);

    auto lonely = MakeSpline({{1, 1}});
    // A value that is neither 0 nor 1, to show that the call writes the result even when there is
    // no curve to search. The returned point is then (0, 0), so callers have to look at found
    // before they use it.
    found = 7;
    const CDPoint none = lonely->GetOnlineNear(&beyond, found, dist, onSegment, nullptr, index);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(none.x, 0.0);
}

TEST(SplineTest, CrossingTest)
{
    auto spline = MakeSpline(kWave);
    Rebuild(*spline);
    struct Case {
        CVect line;
        int want;
    };
    // Vertical lines at x = 5 and x = 35 go through the first and the last span, while the line at
    // y = 20 passes above the whole wave. The two touching cases meet the curve at its last and
    // its first point.
    const Case cases[] = {
        {CVect(5, -20, 5, 20), 1},
        {CVect(0, 20, 40, 20), 0},
        // Touching the curve only at its end point does not count.
        {CVect(40, 0, 50, 5), 0},
        {CVect(-10, 0, 0, 0), 0},
        {CVect(35, -10, 35, 10), 1},
    };
    for (const Case& c : cases) {
        CVect line = c.line;
        EXPECT_EQ(spline->IsStrokeCross(&line, 1.0), c.want) << c.line.start.x << "," << c.line.start.y;
    }
}

TEST(SplineTest, SegmentsOfTheCache)
{
    auto spline = MakeSpline({{0, 0}, {10, 0}});
    Rebuild(*spline);
    const int size = spline->GetLocusSize();
    struct Case {
        int first, count;
        bool null;
        int endIndex;
    };
    // The second number is a count of cache steps, so 10 and 5 end at index 15. A count that runs
    // past the cache is cut back to its last point, and starting at the last point gives a segment
    // of no length. Only a start outside the cache gives null.
    const Case cases[] = {
        {0, 1, false, 1},
        {10, 5, false, 15},
        {size - 3, 100, false, size - 1},
        {size - 1, 1, false, size - 1},
        {size, 1, true, 0},
        {-1, 1, true, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CVect> segment(spline->GetVect(c.first, c.count));
        if (c.null) {
            EXPECT_EQ(segment, nullptr) << c.first;
            continue;
        }
        ASSERT_NE(segment, nullptr) << c.first;
        EXPECT_EQ(segment->start.x, spline->GetLocus(c.first)->x);
        EXPECT_EQ(segment->end.x, spline->GetLocus(c.endIndex)->x);
    }
}

TEST(SplineTest, CopiesCarryFitPointsCacheAndProperties)
{
    auto spline = MakeSpline(kWave);
    spline->SetProperty(kPropGroup, 9);
    spline->SetEntName("curve");
    spline->GetPt(2)->flag = 1;
    Rebuild(*spline);

    // Copy subtracts its offset, which is why the checks below use - dx and - dy: with (1, -2) the
    // first fit point (0, 0) of the copy lies at (-1, 2).
    CDPoint d(1, -2);
    std::unique_ptr<CSpline> moved(static_cast<CSpline*>(spline->Copy(&d)));
    ASSERT_EQ(spline->GetLocusSize(), 5 * kK);
    CDPoint base(10, 10);
    std::unique_ptr<CSpline> scaled(static_cast<CSpline*>(spline->CopyMagnify(CDPoint(2, 3), &base, 0)));
    std::unique_ptr<CSpline> section(static_cast<CSpline*>(spline->SectionPicup(nullptr)));

    struct Case {
        const char* name;
        CSpline* copy;
        double fx, fy, bx, by, dx, dy;
    };
    // The expected place is base + factor * (point - base) - offset. For the magnified copy, fit
    // point 2 at (20, 0) goes to 10 + 2 * 10 = 30 and 10 + 3 * (-10) = -20. The other two rows
    // have factor 1, so the base drops out.
    const Case cases[] = {
        {"copy", moved.get(), 1, 1, 0, 0, 1, -2},
        {"magnify", scaled.get(), 2, 3, 10, 10, 0, 0},
        {"section", section.get(), 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.copy->GetRuntimeClass(), CSpline::GetThisClass());
        ASSERT_EQ(c.copy->GetSize(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(c.copy->GetPt(i)->x, c.bx + c.fx * (kWave[i].x - c.bx) - c.dx, 1e-9);
            EXPECT_NEAR(c.copy->GetPt(i)->y, c.by + c.fy * (kWave[i].y - c.by) - c.dy, 1e-9);
        }
        EXPECT_EQ(c.copy->GetPt(2)->flag, 1);
        ASSERT_EQ(c.copy->GetLocusSize(), spline->GetLocusSize());
        // Samples are enough here: both ends of the cache and two places between them. The cache
        // must follow the same formula as the fit points, and the span flags are carried over
        // unchanged.
        for (int r : {0, 1000, 3000, 5 * kK - 1}) {
            const CDPoint* src = spline->GetLocus(r);
            EXPECT_NEAR(c.copy->GetLocus(r)->x, c.bx + c.fx * (src->x - c.bx) - c.dx, 1e-9);
            EXPECT_NEAR(c.copy->GetLocus(r)->y, c.by + c.fy * (src->y - c.by) - c.dy, 1e-9);
            EXPECT_EQ(c.copy->GetLocus(r)->flag, src->flag);
        }
        EXPECT_EQ(c.copy->GetLineType(), 2);
        EXPECT_EQ(c.copy->GetProperty(kPropLayer), 3);
        EXPECT_EQ(c.copy->GetGroupID(), 9);
        EXPECT_EQ(c.copy->GetFillColor(), spline->GetFillColor());
        EXPECT_EQ(c.copy->GetEntName(), "curve");
    }
}

TEST(SplineTest, CopiesOfASplineWithoutCacheKeepNoneAndBuildItWhenPicked)
{
    // A block of splines placed many times must not keep a cache per copy.
    auto spline = MakeSpline({{0, 0}, {10, 10}, {20, 0}});
    CDPoint base(0, 0);
    // Copy subtracts the offset, so -1 moves the copy to the right; its last fit point goes from x
    // = 20 to 21, which the cache check at the end relies on.
    CDPoint d(-1, 0);
    std::unique_ptr<CSpline> scaled(static_cast<CSpline*>(spline->CopyMagnify(CDPoint(2, 2), &base, 0)));
    std::unique_ptr<CSpline> moved(static_cast<CSpline*>(spline->Copy(&d)));
    EXPECT_EQ(spline->GetLocusSize(), 0);
    EXPECT_EQ(scaled->GetLocusSize(), 0);
    EXPECT_EQ(moved->GetLocusSize(), 0);
    // Measuring answers without a cache and must not leave one behind, otherwise each measured
    // copy of a block would keep its points.
    EXPECT_NEAR(scaled->GetMinMax().end.x, 40.0, 1e-9);
    EXPECT_EQ(scaled->GetLocusSize(), 0);
    // Picking builds the curve of the copy's own fit points.
    std::unique_ptr<CLine> edge(moved->GetEdgeLine());
    ASSERT_EQ(moved->GetLocusSize(), 3 * kK);
    EXPECT_NEAR(moved->GetLocus(3 * kK - 1)->x, 21.0, 1e-9);
}

// Offset subtracts the displacement, so point 1 goes from x = 10 to 8. Moving only flagged points
// changes the shape of the curve, and the cache is left as it was until a rebuild; moving all of
// them only shifts the curve, so the cache is shifted along.
TEST(SplineTest, OffsetMovesTheCacheOnlyWithAll)
{
    auto spline = MakeSpline(kWave);
    Rebuild(*spline);
    const double cacheX = spline->GetLocus(100)->x;
    spline->GetPt(1)->flag = 1;
    CDPoint d(2, 0);
    spline->Offset(&d, 0);
    EXPECT_EQ(spline->GetPt(1)->x, 8.0);
    EXPECT_EQ(spline->GetPt(0)->x, 0.0);
    EXPECT_EQ(spline->GetLocus(100)->x, cacheX);
    spline->Offset(&d, 1);
    EXPECT_EQ(spline->GetPt(0)->x, -2.0);
    EXPECT_EQ(spline->GetLocus(100)->x, cacheX - 2.0);
}

TEST(SplineTest, EdgeLineAndTypeAnswers)
{
    auto spline = MakeSpline(kWave);
    // No Rebuild comes before this call: GetEdgeLine builds the cache itself and leaves it in the
    // spline, which the comparison with GetLocus below depends on.
    std::unique_ptr<CLine> edge(spline->GetEdgeLine());
    ASSERT_EQ(edge->GetSize(), 5 * kK);
    EXPECT_EQ(edge->GetPt(2000)->x, spline->GetLocus(2000)->x);
    EXPECT_EQ(edge->GetPt(2000)->flag, spline->GetLocus(2000)->flag);
    EXPECT_EQ(spline->GetStrokeType(), (UINT)kStrokeSpline);
    EXPECT_EQ(spline->IsPolygon(), 0);
    EXPECT_EQ(spline->GetSplineType(), 0);
    StaticGuard<int> guard(CSpline::bAbleSnap);
    // With snapping to splines switched off, the filter must refuse the spline.
    CSpline::bAbleSnap = 0;
    EXPECT_EQ(spline->SnapFilter(), 0);
}

TEST(SplineTest, CrossPointsWithASegmentLikePolyline)
{
    auto spline = MakeSpline(kWave);
    // The crossing line runs at y = 1 and not at y = 0, where it would meet the fit points at (0,
    // 0), (20, 0) and (40, 0), among them both ends of the curve.
    CLine cross(0, 0, 100, 0);
    cross.AddPt(-5, 1);
    cross.AddPt(45, 1);
    std::unique_ptr<CDPArray> points(spline->MakeCrossPointArray(&cross));
    ASSERT_NE(points, nullptr);
    // The wave rises through y = 1 in its first span and falls through it in its second.
    ASSERT_EQ(points->GetSize(), 2);
    EXPECT_LT(points->GetPt(0)->x, 10.0);
    EXPECT_GT(points->GetPt(1)->x, 10.0);
    EXPECT_LT(points->GetPt(1)->x, 20.0);
    points->DeleteAll();
}

TEST(SplineTest, SortPointsOrdersAlongTheCurve)
{
    auto spline = MakeSpline(kWave);
    Rebuild(*spline);
    CDPArray points;
    // The points lie near the curve, not exactly on it, and are given out of order and with two of
    // them in span 0. Sorting by span alone could not tell the order of x = 2 and x = 5.
    for (const CDPoint& p : {CDPoint(35, -7), CDPoint(5, 5.5), CDPoint(2, 2.5), CDPoint(25, -7)})
        points.AddPt(new CDPoint(p));
    spline->SortPoints(&points);
    ASSERT_EQ(points.GetSize(), 4);
    const double wantX[] = {2, 5, 25, 35};
    const int wantSpan[] = {0, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        // Sorting leaves the coordinates as they were and does not pull the points onto the curve,
        // but it overwrites each flag with the index of the span the point belongs to.
        EXPECT_EQ(points.GetPt(i)->x, wantX[i]) << i;
        EXPECT_EQ(points.GetPt(i)->flag, wantSpan[i]) << i;
    }
    points.DeleteAll();
}

TEST(SplineTest, CutIntoPieces)
{
    auto spline = MakeSpline(kWave);
    Rebuild(*spline);
    // Points on the curve in span 1 and in span 3.
    const CDPoint inSpan1 = *spline->GetLocus(kK * 5 / 4 * 1 + 300);
    const CDPoint inSpan3 = *spline->GetLocus(5 * kK - 300);
    ASSERT_EQ(inSpan1.flag, 1);
    ASSERT_EQ(inSpan3.flag, 3);

    struct Case {
        const char* name;
        std::vector<CDPoint> cuts;
        std::vector<std::vector<XY>> pieces;
    };
    const XY a{inSpan1.x, inSpan1.y};
    const XY b{inSpan3.x, inSpan3.y};
    // Neighbouring pieces share their cut point: it ends one and starts the next. The cuts are
    // ordered along the curve first, so their order in the array does not matter. A cut at the
    // start of the curve separates nothing and gives back the whole spline as one piece.
    const Case cases[] = {
        {"one cut", {inSpan1}, {{{0, 0}, {10, 10}, a}, {a, {20, 0}, {30, -10}, {40, 0}}}},
        {"two cuts out of order", {inSpan3, inSpan1}, {{{0, 0}, {10, 10}, a}, {a, {20, 0}, {30, -10}, b}, {b, {40, 0}}}},
        // The cut point lies at the end of span 1, so the next piece repeats it with fit point 2: a zero
        // chord, which its curve goes through without harm.
        {"at an inner fit point", {CDPoint(20, 0)}, {{{0, 0}, {10, 10}, {20, 0}}, {{20, 0}, {20, 0}, {30, -10}, {40, 0}}}},
        {"at the start", {CDPoint(0, 0)}, {{{0, 0}, {10, 10}, {20, 0}, {30, -10}, {40, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDPArray cuts;
        for (const CDPoint& p : c.cuts)
            cuts.AddPt(new CDPoint(p));
        std::unique_ptr<CMyObList> pieces(spline->Cut(&cuts));
        ASSERT_EQ(pieces->GetCount(), (int)c.pieces.size());
        int i = 0;
        for (POSITION pos = pieces->GetHeadPosition(); pos; ++i) {
            CSpline* piece = static_cast<CSpline*>(pieces->GetNext(pos));
            SCOPED_TRACE(i);
            EXPECT_EQ(piece->GetRuntimeClass(), CSpline::GetThisClass());
            ExpectFitPoints(*piece, c.pieces[i]);
            // The pieces come with their caches already built. A point repeated at the front still
            // counts as a fit point, unlike one repeated at the end, so the size follows from all
            // points of the piece.
            EXPECT_EQ(piece->GetLocusSize(), (int)c.pieces[i].size() * kK);
            EXPECT_EQ(piece->GetProperty(kPropLayer), 3);
            for (int r = 0; r < piece->GetLocusSize(); ++r)
                ASSERT_TRUE(std::isfinite(piece->GetLocus(r)->x) && std::isfinite(piece->GetLocus(r)->y));
        }
        // The pieces are released through the list while it still exists; after that its
        // unique_ptr deletes the list itself.
        pieces->DeleteAll();
        cuts.DeleteAll();
    }
    // No cut points: one copy.
    CDPArray empty;
    // A null array and an empty one must be treated alike.
    for (CDPArray* cuts : {(CDPArray*)nullptr, &empty}) {
        std::unique_ptr<CMyObList> pieces(spline->Cut(cuts));
        ASSERT_EQ(pieces->GetCount(), 1);
        ExpectFitPoints(*static_cast<CSpline*>(pieces->GetHead()), kWave);
        pieces->DeleteAll();
    }
}

// A repeated point in the middle is kept, unlike one at the end, so all five points count. Its
// span has no length; a division by that length would show up as an infinite or undefined
// coordinate in the loop below.
TEST(SplineTest, InteriorCoincidentFitPointsGiveAFiniteCurve)
{
    auto spline = MakeSpline({{0, 0}, {10, 10}, {10, 10}, {20, 0}, {30, 5}});
    Rebuild(*spline);
    ASSERT_EQ(spline->GetLocusSize(), 5 * kK);
    for (int r = 0; r < spline->GetLocusSize(); ++r)
        ASSERT_TRUE(std::isfinite(spline->GetLocus(r)->x) && std::isfinite(spline->GetLocus(r)->y)) << r;
    EXPECT_LT(NearestCacheDistance(*spline, CDPoint(10, 10)), 1e-6);
    EXPECT_LT(NearestCacheDistance(*spline, CDPoint(20, 0)), 0.05);
}

TEST(SplineTest, ArchiveRecordIsAPolylineRecord)
{
    StaticGuard<int> version(CStroke::current_version_use_for_ocx);
    for (int v : {100, 150, 500}) {
        SCOPED_TRACE(v);
        CStroke::current_version_use_for_ocx = v;
        auto spline = MakeSpline({{1.5, -2}, {3, 4}, {5, 0}});
        Rebuild(*spline);
        // The polyline gets the same 2, 3 and 100 that MakeSpline sets, because the two records
        // are compared byte for byte.
        CLine line(2, 3, 100, 0);
        for (const XY& p : {XY{1.5, -2}, XY{3, 4}, XY{5, 0}})
            line.AddPt(p.x, p.y);
        // The spline has a cache at this point and the polyline has none. Equal records therefore
        // mean that the cache is not stored.
        const Bytes splineRecord = Stored([&](CArchive& ar) { spline->Serialize(ar); });
        const Bytes lineRecord = Stored([&](CArchive& ar) { line.Serialize(ar); });
        EXPECT_EQ(splineRecord, lineRecord);

        const Bytes tagged = Stored([&](CArchive& ar) { ar.WriteObject(spline.get()); });
        // Serialize writes only the contents, while WriteObject puts the class in front. That tag
        // is what tells a stored spline from a stored polyline.
        const Bytes head = NewClassTag("CSpline");
        ASSERT_GE(tagged.size(), head.size());
        EXPECT_EQ(Bytes(tagged.begin(), tagged.begin() + (long)head.size()), head);
        const std::unique_ptr<CSpline> read = LoadObject<CSpline>(tagged);
        ASSERT_NE(read, nullptr);
        // After reading, only the fit points are there; the curve is built when it is first
        // needed.
        EXPECT_EQ(read->GetLocusSize(), 0);
        ExpectFitPoints(*read, {{1.5, -2}, {3, 4}, {5, 0}});
    }
}

// Two coincident fit points make no curve: the spline is picked at its point, its edge is its fit
// points, and it is neither crossed nor cut.
TEST(SplineTest, TwoCoincidentFitPointsActAsTheirPoint)
{
    auto dot = MakeSpline({{3, 4}, {3, 4}});
    CDPoint at(6, 8);
    int found = 0, onSegment = 0, index = -1;
    double dist = 0;
    const CDPoint nearest = dot->GetOnlineNear(&at, found, dist, onSegment, nullptr, index);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(nearest.x, 3.0);
    // From (6, 8) to (3, 4) the steps are 3 and 4, so the distance is 5.
    EXPECT_NEAR(dist, 5.0, 1e-12);
    CVect through(0, 0, 10, 10);
    EXPECT_EQ(dot->IsStrokeCross(&through, 0.0), 0);
    EXPECT_EQ(dot->GetVect(0, 1), nullptr);
    std::unique_ptr<CLine> edge(dot->GetEdgeLine());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->GetSize(), 2);
    CDPArray cuts;
    cuts.AddPt(new CDPoint(3, 4));
    std::unique_ptr<CMyObList> pieces(dot->Cut(&cuts));
    // The cut lies exactly on the point, yet the list holds one piece and is neither null nor
    // empty.
    ASSERT_EQ(pieces->GetCount(), 1);
    pieces->DeleteAll();
    cuts.DeleteAll();
    // None of the calls above may have left a cache behind, since there is no curve to keep.
    EXPECT_EQ(dot->GetLocusSize(), 0);
}
