// Tests of the closed spline entity: making it from an open spline, the closing point, the periodic
// cache, the rubber-band point, drag previews, copies, cutting into open pieces and its archive record.
#include "core/entities/MyObList.h"
#include "core/entities/ClosedSpline.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/SplineCache.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace archive_bytes;
using namespace spline_cache;

// Sets line type, layer, group and name to recognisable values, so that the tests can see them
// arrive in a closed spline made from this one. The closing point is not added here; the
// CClosedSpline constructor does that.
std::unique_ptr<CSpline> Open(const std::vector<CDPoint>& points)
{
    auto spline = std::make_unique<CSpline>();
    spline->SetProperty(kPropLineType, 4);
    spline->SetProperty(kPropLayer, 2);
    spline->SetProperty(kPropGroup, 6);
    spline->SetEntName("ring");
    for (const CDPoint& p : points)
        spline->AddPt(new CDPoint(p));
    return spline;
}

// The middle point carries flag 1, so a copy that drops the flags is noticed.
const std::vector<CDPoint> kTriangle = {CDPoint(0, 0), CDPoint(20, 0, 1), CDPoint(10, 15)};

} // namespace

// Three points become four: copies of the open spline's points, then a closing point equal to the
// first but a separate object. Because it is separate, moving the first point does not move it by
// itself. The cache is still empty after construction, so the curve has to be built before it is
// read.
TEST(ClosedSplineTest, MadeFromAnOpenSpline)
{
    auto open = Open(kTriangle);
    CClosedSpline closed(open.get());
    ASSERT_EQ(closed.GetSize(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(closed.GetPt(i), open->GetPt(i));
        EXPECT_EQ(*closed.GetPt(i), *open->GetPt(i));
        // The flag is checked on its own, beside the comparison of the points.
        EXPECT_EQ(closed.GetPt(i)->flag, open->GetPt(i)->flag);
    }
    EXPECT_NE(closed.GetPt(3), closed.GetPt(0));
    EXPECT_EQ(*closed.GetPt(3), *closed.GetPt(0));
    EXPECT_EQ(closed.GetLocusSize(), 0);
    EXPECT_EQ(open->GetSize(), 3);
    EXPECT_EQ(closed.GetLineType(), 4);
    EXPECT_EQ(closed.GetProperty(kPropLayer), 2);
    EXPECT_EQ(closed.GetGroupID(), 6);
    EXPECT_EQ(closed.GetEntName(), "ring");
    EXPECT_EQ(closed.IsPolygon(), 1);
    EXPECT_EQ(closed.GetSplineType(), 1);
    EXPECT_EQ(closed.GetStrokeType(), (UINT)kStrokeSpline);
}

// The cache gets kK samples for each of the four points, the closing one included. It must begin
// exactly on the first point and return to it within rounding.
TEST(ClosedSplineTest, CacheIsAClosedSmoothCurveThroughThePoints)
{
    auto open = Open(kTriangle);
    CClosedSpline closed(open.get());
    Rebuild(closed);
    const int size = closed.GetLocusSize();
    ASSERT_EQ(size, 4 * kK);
    const CDPoint* first = closed.GetLocus(0);
    const CDPoint* last = closed.GetLocus(size - 1);
    EXPECT_EQ(first->x, 0.0);
    EXPECT_EQ(first->y, 0.0);
    EXPECT_NEAR(last->x, 0.0, 1e-9);
    EXPECT_NEAR(last->y, 0.0, 1e-9);
    // The flag of a cache point is the index of its span: three points make spans 0, 1 and 2, and
    // the last one leads back to the start.
    EXPECT_EQ(last->flag, 2);   // the closing span
    for (const CDPoint& p : kTriangle)
        EXPECT_LT(NearestCacheDistance(closed, p), 0.05);
    // No corner at the seam: the first and last chords point the same way.
    const CDPoint* second = closed.GetLocus(1);
    const CDPoint* beforeLast = closed.GetLocus(size - 2);
    // The directions come from neighbouring samples, so they are chords and not true tangents and
    // agree only to about 0.01 radian.
    const double leaving = std::atan2(second->y - first->y, second->x - first->x);
    const double arriving = std::atan2(last->y - beforeLast->y, last->x - beforeLast->x);
    EXPECT_NEAR(leaving, arriving, 0.01);
}

// A closed curve needs three different points. With fewer, the cache is a straight run that ends
// on the last real point and does not return to the first. A repeated last click does not count:
// five stored points with one repeat give 4 * kK samples.
TEST(ClosedSplineTest, EffectivePointsAndTheStraightCases)
{
    struct Case {
        const char* name;
        std::vector<CDPoint> stored;   // the closing point included
        int size;
        bool straight;
        CDPoint end;                   // the last cache point
    };
    const Case cases[] = {
        // The rubber-band point repeats the last click: left out, the first segment remains.
        {"rubber band", {CDPoint(0, 0), CDPoint(10, 5), CDPoint(10, 5), CDPoint(0, 0)}, 3 * kK, true, CDPoint(10, 5)},
        {"two points and closing", {CDPoint(0, 0), CDPoint(10, 5), CDPoint(0, 0)}, 3 * kK, true, CDPoint(10, 5)},
        {"one point and closing", {CDPoint(4, 4), CDPoint(4, 4)}, 2 * kK, true, CDPoint(4, 4)},
        {"rubber band on a curve", {CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 9), CDPoint(5, 9), CDPoint(0, 0)},
         4 * kK, false, CDPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClosedSpline closed;
        for (const CDPoint& p : c.stored)
            closed.AddPt(new CDPoint(p));
        Rebuild(closed);
        ASSERT_EQ(closed.GetLocusSize(), c.size);
        // The repeated point is left out of the calculation only; the stored points are not
        // removed.
        EXPECT_EQ(closed.GetSize(), (int)c.stored.size());
        const CDPoint* last = closed.GetLocus(c.size - 1);
        EXPECT_NEAR(last->x, c.end.x, 1e-9);
        EXPECT_NEAR(last->y, c.end.y, 1e-9);
        if (c.straight) {
            // Flag 0 throughout means the whole run counts as one span.
            for (int r = 0; r < c.size; ++r)
                ASSERT_EQ(closed.GetLocus(r)->flag, 0);
        }
    }
}

// Flag 1 marks the point being dragged, and the preview adds the offset to it: (0, 0) becomes (-3,
// 4). The closing point is not marked, yet the curve must end at the new place too, or the preview
// would tear open at the seam. The offset reaches the cache alone.
TEST(ClosedSplineTest, DraggingTheFirstPointMovesBothEnds)
{
    auto open = Open({CDPoint(0, 0), CDPoint(20, 0), CDPoint(10, 15)});
    CClosedSpline closed(open.get());
    closed.GetPt(0)->flag = 1;
    CDPoint offset(-3, 4);
    closed.SetLocusArray(&offset, 0);
    const CDPoint* first = closed.GetLocus(0);
    const CDPoint* last = closed.GetLocus(closed.GetLocusSize() - 1);
    EXPECT_EQ(first->x, -3.0);
    EXPECT_EQ(first->y, 4.0);
    EXPECT_NEAR(last->x, -3.0, 1e-9);
    EXPECT_NEAR(last->y, 4.0, 1e-9);
    // The stored points stay.
    EXPECT_EQ(closed.GetPt(0)->x, 0.0);
    EXPECT_EQ(closed.GetPt(3)->x, 0.0);
}

// A closing point that has drifted to (50, 50) is put back by the next rebuild. Only its
// coordinates are taken from the first point; its own flag of 1 survives.
TEST(ClosedSplineTest, RebuildPutsTheClosingPointBackOnTheFirst)
{
    auto open = Open(kTriangle);
    CClosedSpline closed(open.get());
    closed.GetPt(3)->SetXY(50, 50);
    closed.GetPt(3)->flag = 1;
    Rebuild(closed);
    EXPECT_EQ(closed.GetPt(3)->x, 0.0);
    EXPECT_EQ(closed.GetPt(3)->y, 0.0);
    EXPECT_EQ(closed.GetPt(3)->flag, 1);
}

// Whole copies keep the class, the fill colour and a filled cache, so they can be used without a
// rebuild. Pieces of a cut become plain CSpline objects, since a piece no longer returns to its
// start.
TEST(ClosedSplineTest, CopiesStayClosedAndCutsAreOpen)
{
    auto open = Open(kTriangle);
    CClosedSpline closed(open.get());
    closed.SetFillColor(RGB(1, 2, 3));
    spline_cache::Rebuild(closed);
    CDPoint d(1, 1);
    std::unique_ptr<CStroke> moved(closed.Copy(&d));
    CDPoint base(0, 0);
    std::unique_ptr<CStroke> scaled(closed.CopyMagnify(CDPoint(2, 2), &base, 0));
    std::unique_ptr<CObject> section(closed.SectionPicup(nullptr));
    for (CObject* copy : {(CObject*)moved.get(), (CObject*)scaled.get(), section.get()}) {
        ASSERT_EQ(copy->GetRuntimeClass(), CClosedSpline::GetThisClass());
        auto* spline = static_cast<CClosedSpline*>(copy);
        EXPECT_EQ(spline->GetSize(), 4);
        EXPECT_EQ(spline->GetLocusSize(), 4 * kK);
        EXPECT_EQ(spline->GetFillColor(), RGB(1, 2, 3));
    }
    // Copy() moves by minus d, so x goes from 20 to 19; magnifying by 2 about the origin gives 40.
    EXPECT_EQ(static_cast<CSpline*>(moved.get())->GetPt(1)->x, 19.0);
    EXPECT_EQ(static_cast<CSpline*>(scaled.get())->GetPt(1)->x, 40.0);

    // One cut inside the second span: two open pieces, not joined across the closing point.
    const CDPoint cut = *closed.GetLocus(kK * 4 / 3 * 1 + 500);
    ASSERT_EQ(cut.flag, 1);
    CDPArray cuts;
    cuts.AddPt(new CDPoint(cut));
    std::unique_ptr<CMyObList> pieces(closed.Cut(&cuts));
    ASSERT_EQ(pieces->GetCount(), 2);
    auto* head = static_cast<CSpline*>(pieces->GetHead());
    auto* tail = static_cast<CSpline*>(pieces->GetTail());
    EXPECT_EQ(head->GetRuntimeClass(), CSpline::GetThisClass());
    EXPECT_EQ(tail->GetRuntimeClass(), CSpline::GetThisClass());
    // The head is (0, 0), (20, 0) and the cut; the tail is the cut, (10, 15) and the closing
    // point. Both pieces hold the cut point, so they still meet there.
    ASSERT_EQ(head->GetSize(), 3);
    EXPECT_EQ(*head->GetPt(2), cut);
    ASSERT_EQ(tail->GetSize(), 3);
    EXPECT_EQ(*tail->GetPt(0), cut);
    EXPECT_EQ(*tail->GetPt(2), CDPoint(0, 0));
    // Comes after the last use of head and tail, which point at strokes held by this list.
    pieces->DeleteAll();
    cuts.DeleteAll();
}

// The stored body must be byte for byte that of a polyline with the same properties and points,
// closing point included, under three versions. Only the class tag written before it tells the two
// apart.
TEST(ClosedSplineTest, ArchiveRecordKeepsTheClosingPoint)
{
    // The version is a static shared by all strokes, so it goes under a guard before the loop
    // changes it.
    StaticGuard<int> version(CStroke::current_version_use_for_ocx);
    for (int v : {100, 150, 500}) {
        SCOPED_TRACE(v);
        CStroke::current_version_use_for_ocx = v;
        auto open = Open(kTriangle);
        CClosedSpline closed(open.get());
        // The scale is read from the closed spline because Open() does not set one.
        CLine line(4, 2, closed.GetScale(), 6);
        line.SetEntName("ring");
        for (const CDPoint& p : kTriangle)
            line.AddPt(p.x, p.y);
        // A polyline adds no closing point of its own, so the fourth point is supplied by hand.
        line.AddPt(0, 0);
        line.SetFillColor(RGB(5, 6, 7));
        closed.SetFillColor(RGB(5, 6, 7));
        EXPECT_EQ(Stored([&](CArchive& ar) { closed.Serialize(ar); }),
                  Stored([&](CArchive& ar) { line.Serialize(ar); }));

        const Bytes tagged = Stored([&](CArchive& ar) { ar.WriteObject(&closed); });
        const Bytes head = NewClassTag("CClosedSpline");
        ASSERT_GE(tagged.size(), head.size());
        EXPECT_EQ(Bytes(tagged.begin(), tagged.begin() + (long)head.size()), head);
        const std::unique_ptr<CSpline> read = LoadObject<CSpline>(tagged);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), CClosedSpline::GetThisClass());
        // Still four: loading must not append a second closing point to the one in the record. The
        // cache is not restored and has to be rebuilt after loading.
        EXPECT_EQ(read->GetSize(), 4);
        EXPECT_EQ(read->GetLocusSize(), 0);
    }
}
