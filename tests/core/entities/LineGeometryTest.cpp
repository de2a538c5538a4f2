// Tests of the polyline's geometric operations: crossings and their order, cutting, offsets, beam
// outlines, cut-back corners, area and centroid, running lengths, joining and tidying.
#include "core/entities/MyObList.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/Line.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace point_checks;

// An object called like a function; it compares a polyline's points with the expected ones within
// 1e-6, with an optional text for the failure message.
constexpr PointsNear ExpectPoints{1e-6};

// Every point is allocated anew, so the array shares nothing with the case table and a test can
// check what an operation does to the caller's points.
OwnedPoints MakeArray(const Points& points)
{
    OwnedPoints array(new CDPArray());
    for (const XY& p : points)
        array->AddPt(new CDPoint(p.x, p.y));
    return array;
}

// The pointers are borrowed from the list and are valid just as long as it keeps its entities. The
// cast is unchecked, so the list must hold nothing but CLine objects.
std::vector<CLine*> LinesOf(const CMyObList& list)
{
    std::vector<CLine*> lines;
    for (CStroke* entity : ListEntities(list))
        lines.push_back(static_cast<CLine*>(entity));
    return lines;
}

// Runs counter-clockwise, so its inside lies to the left and its signed area is +100. The fifth
// point repeats the first, which makes it closed.
const Points kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const Points kOpenSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Two segments of length 10, numbered 0 and 1, turning left at (10, 0). Running lengths therefore
// go from 0 to 20 with the vertex at 10.
const Points kCorner = {{0, 0}, {10, 0}, {10, 10}};

} // namespace

// ---- Side and distance of a point ---------------------------------------------------------------------

TEST(LineGeometryLeftOrRight, SignedDistanceFromTheNearestPart)
{
    struct Case {
        const char* name;
        Points line;
        XY p;
        double want;
    } cases[] = {
        {"left of a segment", {{0, 0}, {10, 0}}, {5, 2}, 2.0},
        {"right of a segment", {{0, 0}, {10, 0}}, {5, -2}, -2.0},
        {"behind the first vertex", {{0, 0}, {10, 0}}, {-1, 1}, 1.0},
        {"beyond the last vertex", {{0, 0}, {10, 0}}, {12, -3}, -3.0},
        {"on the second segment", kCorner, {8, 5}, 2.0},
        {"outside the corner", kCorner, {11, -1}, -1.0},   // inner vertex: equally near, first segment
        {"outside the corner nearer the second line", kCorner, {12, -1}, -2.0},
        {"on the line", {{0, 0}, {10, 0}}, {5, 0}, 0.0},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        CDPoint p(c.p.x, c.p.y);
        EXPECT_NEAR(LeftOrRight(line.get(), &p), c.want, 1e-9) << c.name;
    }
}

// Zero is also the answer for a point on the line, so a caller cannot tell the two apart and has
// to check the number of points itself where that matters.
TEST(LineGeometryLeftOrRight, TooShortOrMissingGivesZero)
{
    auto single = MakeLine({{1, 1}});
    CDPoint p(5, 5);
    EXPECT_EQ(LeftOrRight(single.get(), &p), 0.0);
    EXPECT_EQ(LeftOrRight(nullptr, &p), 0.0);
    auto line = MakeLine({{0, 0}, {1, 0}});
    EXPECT_EQ(LeftOrRight(line.get(), nullptr), 0.0);
}

// ---- Crossings ----------------------------------------------------------------------------------------

TEST(LineGeometryCrossings, NullWhenApartEmptyWhenTouchingBoxes)
{
    auto line = MakeLine({{0, 0}, {10, 10}});
    auto apart = MakeLine({{20, 20}, {30, 25}});
    auto boxesTouch = MakeLine({{8, 0}, {10, 1}});
    EXPECT_EQ(line->MakeCrossPointArray(nullptr), nullptr);
    EXPECT_EQ(line->MakeCrossPointArray(apart.get()), nullptr);
    // The array belongs to the caller, hence the owning wrapper.
    OwnedPoints none(line->MakeCrossPointArray(boxesTouch.get()));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetSize(), 0);
}

// The flag of each crossing is the index of the segment it lies on. The vertical line at x = 5
// comes from above and meets the top edge first, yet (5, 0) on segment 0 is listed before (5, 10)
// on segment 2. At a shared vertex the point appears twice, both times with the lower segment
// index.
TEST(LineGeometryCrossings, OrderedAlongThisPolylineWithSegmentFlags)
{
    struct Case {
        const char* name;
        Points line;
        Points other;
        Points want;
        std::vector<int> flags;
    } cases[] = {
        // The other line crosses the first segment at x 8 before x 2: the result runs from the start.
        {"one segment twice", kOpenSquare, {{8, -1}, {8, 1}, {2, 1}, {2, -1}}, {{2, 0}, {8, 0}}, {0, 0}},
        {"two segments", kOpenSquare, {{5, 15}, {5, -5}}, {{5, 0}, {5, 10}}, {0, 2}},
        // Through the inner vertex: each segment meeting there reports it.
        {"through a vertex", kCorner, {{5, -5}, {15, 5}}, {{10, 0}, {10, 0}}, {0, 0}},
        {"closed outline", kSquare, {{-5, 5}, {15, 5}}, {{10, 5}, {0, 5}}, {1, 3}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        auto other = MakeLine(c.other);
        OwnedPoints crossings(line->MakeCrossPointArray(other.get()));
        ASSERT_NE(crossings, nullptr) << c.name;
        // The loop indexes both the expected points and the flags, so a different count must stop
        // the test here.
        ASSERT_EQ(crossings->GetSize(), (int)c.want.size()) << c.name;
        for (int i = 0; i < crossings->GetSize(); ++i) {
            EXPECT_NEAR(crossings->GetPt(i)->x, c.want[i].x, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(crossings->GetPt(i)->y, c.want[i].y, 1e-9) << c.name << " " << i;
            EXPECT_EQ(crossings->GetPt(i)->flag, c.flags[i]) << c.name << " " << i;
        }
    }
}

// The points lie at running lengths 17, 3 and 12 and are sorted to 3, 12 and 17. Sorting also sets
// each flag to the segment index.
TEST(LineGeometryCrossings, SortPointsKeepsThePointObjectsAndEmptySlots)
{
    auto line = MakeLine(kCorner);
    OwnedPoints points = MakeArray({{10, 7}, {3, 0}, {10, 2}});
    // An empty slot has no place along the line; it has to stay in the array, behind the real
    // points.
    points->Add(nullptr);
    line->SortPoints(points.get());
    ASSERT_EQ(points->GetSize(), 4);
    const Points want = {{3, 0}, {10, 2}, {10, 7}};
    for (int i = 0; i < 3; ++i) {
        // Compared exactly, without a tolerance, because sorting moves points and must not
        // recompute their coordinates.
        EXPECT_EQ(points->GetPt(i)->x, want[i].x);
        EXPECT_EQ(points->GetPt(i)->y, want[i].y);
    }
    EXPECT_EQ(points->GetPt(0)->flag, 0);
    EXPECT_EQ(points->GetPt(2)->flag, 1);
    EXPECT_EQ(points->GetAt(3), nullptr);
}

// ---- Cutting ------------------------------------------------------------------------------------------

TEST(LineGeometryCut, PiecesAtTheCutPoints)
{
    struct Case {
        const char* name;
        Points cuts;
        std::vector<Points> pieces;
    } cases[] = {
        {"inside each segment", {{10, 5}, {5, 0}},
         {{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}, {10, 5}}, {{10, 5}, {10, 10}}}},
        {"at the inner vertex", {{10, 0}}, {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}},
        {"at the last point", {{10, 10}}, {{{0, 0}, {10, 0}, {10, 10}}, {{10, 10}}}},
        {"at the first point", {{0, 0}}, {{{0, 0}, {10, 0}, {10, 10}}}},
        {"the same point twice", {{5, 0}, {5, 0}}, {{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}, {10, 10}}}},
        {"two on one segment", {{7, 0}, {3, 0}}, {{{0, 0}, {3, 0}}, {{3, 0}, {7, 0}}, {{7, 0}, {10, 0}, {10, 10}}}},
    };
    for (const Case& c : cases) {
        // Line type 7 is there to show that each piece takes over the type of the line it was cut
        // from.
        auto line = MakeLine(kCorner, 7);
        OwnedPoints cuts = MakeArray(c.cuts);
        OwnedList pieces(line->Cut(cuts.get()));
        ASSERT_NE(pieces, nullptr) << c.name;
        std::vector<CLine*> lines = LinesOf(*pieces);
        ASSERT_EQ(lines.size(), c.pieces.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            ExpectPoints(*lines[i], c.pieces[i], std::string(c.name) + " piece " + std::to_string(i));
            EXPECT_EQ(lines[i]->GetLineType(), 7) << c.name;
        }
        // Cut must work on copies of the points, as the caller's array still owns its own and
        // frees them later.
        EXPECT_EQ(cuts->GetSize(), (int)c.cuts.size()) << c.name << ": the caller keeps its points";
    }
}

TEST(LineGeometryCut, NoCutPointsGiveOneDuplicate)
{
    auto line = MakeLine(kCorner, 3);
    CDPArray empty;
    // The cast gives both elements the same type; a bare nullptr beside &empty would leave the
    // type of the braced list undecided.
    for (CDPArray* cuts : {static_cast<CDPArray*>(nullptr), &empty}) {
        OwnedList pieces(line->Cut(cuts));
        ASSERT_EQ(pieces->GetCount(), 1);
        CLine* piece = static_cast<CLine*>(pieces->GetHead());
        // The list owns its pieces, so it must get a duplicate; handing back the line itself would
        // have it deleted twice.
        EXPECT_NE(piece, line.get());
        ExpectPoints(*piece, kCorner);
        EXPECT_EQ(piece->GetLineType(), 3);
    }
}

// Shows how a caller can get rid of the one-point piece that a cut at the last point leaves:
// Correct returns 0 for a line with fewer than two distinct points.
TEST(LineGeometryCut, LastPiecePointIsDroppedByCorrect)
{
    auto line = MakeLine(kCorner);
    OwnedPoints cuts = MakeArray({{10, 10}});
    OwnedList pieces(line->Cut(cuts.get()));
    std::vector<CLine*> lines = LinesOf(*pieces);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Correct(), 0);
}

// Valid cut positions are the inner vertices, 1 to 3 for the five points. Any other index, also
// one out of range, gives a duplicate of the whole line and a null second piece. With index 2 the
// vertex (2, 0) ends the first piece and starts the second.
TEST(LineGeometryMakeCut, SplitsAtAnInnerVertexOnly)
{
    const Points five = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    struct Case {
        const char* name;
        Points line;
        int index;
        Points first;
        Points second;   // empty: no second piece
    } cases[] = {
        {"index 0", five, 0, five, {}},
        {"last index", five, 4, five, {}},
        {"two points", {{0, 0}, {1, 0}}, 1, {{0, 0}, {1, 0}}, {}},
        {"inner vertex", five, 2, {{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {3, 0}, {4, 0}}},
        {"index past the end", five, 9, five, {}},
        {"negative index", five, -1, five, {}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line, 5);
        CStroke marker;
        CStroke* first = nullptr;
        // Starting from a pointer that is not null shows that MakeCut writes the null itself and
        // does not rely on the caller's initial value.
        CStroke* second = &marker;   // must be overwritten
        line->MakeCut(c.index, first, second);
        // Must come before the owning pointers: marker lives on the stack, and a unique_ptr
        // holding its address would try to delete it.
        ASSERT_NE(second, &marker) << c.name;
        std::unique_ptr<CStroke> firstOwned(first);
        std::unique_ptr<CStroke> secondOwned(second);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_NE(first, line.get()) << c.name;
        ExpectPoints(*static_cast<CLine*>(first), c.first, c.name);
        EXPECT_EQ(first->GetLineType(), 5) << c.name;
        if (c.second.empty()) {
            EXPECT_EQ(second, nullptr) << c.name;
        } else {
            ASSERT_NE(second, nullptr) << c.name;
            ExpectPoints(*static_cast<CLine*>(second), c.second, c.name);
            EXPECT_EQ(second->GetLineType(), 5) << c.name;
        }
    }
}

// With fewer than two points neither output is written, unlike an unusable index. Callers
// therefore have to initialise both pointers before the call.
TEST(LineGeometryMakeCut, TooFewPointsLeaveTheOutputs)
{
    auto line = MakeLine({{1, 1}});
    CStroke marker;
    CStroke* first = &marker;
    CStroke* second = &marker;
    line->MakeCut(0, first, second);
    EXPECT_EQ(first, &marker);
    EXPECT_EQ(second, &marker);
}

// The point need not lie on the line: (11, 4) is 1 beside the second segment and projects to (10,
// 4) within it. (12, 14) projects to (10, 14), past the end, and picks nothing.
TEST(LineGeometrySectionPicup, TheSegmentUnderThePointOrNull)
{
    auto line = MakeLine(kCorner);
    CDPoint onSecond(11, 4);
    // The segment is returned as a new object that the caller must delete.
    std::unique_ptr<CObject> picked(line->SectionPicup(&onSecond));
    ASSERT_NE(picked, nullptr);
    auto* segment = static_cast<CVect*>(picked.get());
    EXPECT_EQ(segment->start, CDPoint(10, 0));
    EXPECT_EQ(segment->end, CDPoint(10, 10));

    CDPoint beyondTheEnd(12, 14);
    EXPECT_EQ(line->SectionPicup(&beyondTheEnd), nullptr);
    auto single = MakeLine({{0, 0}});
    EXPECT_EQ(single->SectionPicup(&onSecond), nullptr);
}

// ---- Offsets ------------------------------------------------------------------------------------------

TEST(LineGeometryConnectPara, OffsetPointsJoinAtTheirCrossings)
{
    struct Case {
        const char* name;
        Points src;
        double d;
        Points want;
    } cases[] = {
        {"segment to the left", {{0, 0}, {10, 0}}, 2, {{0, 2}, {10, 2}}},
        {"segment to the right", {{0, 0}, {10, 0}}, -2, {{0, -2}, {10, -2}}},
        {"right-angle corner inside", kCorner, 1, {{0, 1}, {9, 1}, {9, 10}}},
        {"right-angle corner outside", kCorner, -1, {{0, -1}, {11, -1}, {11, 10}}},
        {"straight through a vertex", {{0, 0}, {5, 0}, {10, 0}}, 1, {{0, 1}, {5, 1}, {10, 1}}},
        {"closed square inwards", kSquare, 1, {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}}},
        {"closed square outwards", kSquare, -1, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}},
        // Turning straight back: the offset segments never meet, the vertex ends the first of them.
        {"turning back", {{0, 0}, {10, 0}, {5, 0}}, 1, {{0, 1}, {10, 1}, {5, -1}}},
    };
    for (const Case& c : cases) {
        auto src = MakeLine(c.src);
        // The target starts as a copy of the source because ConnectPara moves points that already
        // exist and does not add missing ones.
        auto dst = MakeLine(c.src);
        EXPECT_EQ(ConnectPara(c.d, src.get(), dst.get()), 1) << c.name;
        ExpectPoints(*dst, c.want, c.name);
        ExpectPoints(*src, c.src, std::string(c.name) + " source unchanged");
    }
}

// The return value is 0 when the source is missing or has fewer than two points, and 1 otherwise.
TEST(LineGeometryConnectPara, ShortSourceOrShortTarget)
{
    auto single = MakeLine({{0, 0}});
    auto dst = MakeLine({{0, 0}});
    EXPECT_EQ(ConnectPara(1, single.get(), dst.get()), 0);
    EXPECT_EQ(ConnectPara(1, nullptr, dst.get()), 0);
    // A target with fewer points takes only the points it has.
    auto src = MakeLine(kCorner);
    auto shortTarget = MakeLine({{0, 0}, {0, 0}});
    EXPECT_EQ(ConnectPara(1, src.get(), shortTarget.get()), 1);
    // The second point is still computed from the source's corner, (9, 1), and not as the end of a
    // shifted segment, which would be (10, 1).
    ExpectPoints(*shortTarget, {{0, 1}, {9, 1}});
}

// With a reference vector the point decides just the side, and the distance counts by its size:
// point on the left with -3 gives +3. Without a distance the point's own distance from the
// reference is used. With a point but no reference the side and distance come from the source
// line, and a given distance is ignored, as the 99 shows. A distance alone is used with its sign.
TEST(LineGeometryMakePara, DistanceAndSideFromPointReferenceOrValue)
{
    const Points segment = {{0, 0}, {10, 0}};
    struct Case {
        const char* name;
        Points src;
        bool withPoint;
        XY p;
        bool withReference;
        double distance;   // NaN: none given
        Points want;
    } cases[] = {
        {"reference, point right, positive distance", segment, true, {5, -7}, true, 3, {{0, -3}, {10, -3}}},
        {"reference, point left, negative distance", segment, true, {5, 7}, true, -3, {{0, 3}, {10, 3}}},
        {"reference, point gives the distance", segment, true, {5, -4}, true, NAN, {{0, -4}, {10, -4}}},
        {"point only: its side and distance", kCorner, true, {8, 5}, false, NAN, {{0, 2}, {8, 2}, {8, 10}}},
        {"point right of a corner", kCorner, true, {12, 5}, false, 99, {{0, -2}, {12, -2}, {12, 10}}},
        {"signed distance only", kCorner, false, {0, 0}, false, -1, {{0, -1}, {11, -1}, {11, 10}}},
    };
    for (const Case& c : cases) {
        auto source = MakeLine(c.src);
        auto target = MakeLine(c.src);
        CDPoint p(c.p.x, c.p.y);
        CVect reference(0, 0, 10, 0);
        const double distance = c.distance;
        target->MakePara(source.get(), c.withPoint ? &p : nullptr, c.withReference ? &reference : nullptr,
                         std::isnan(distance) ? nullptr : &distance);
        ExpectPoints(*target, c.want, c.name);
    }
}

// Without a point or a distance the target keeps its points, and the same holds when the source is
// null as well.
TEST(LineGeometryMakePara, NothingSaysHowFarLeavesThePolyline)
{
    auto source = MakeLine(kCorner);
    auto target = MakeLine(kCorner);
    target->MakePara(source.get(), nullptr, nullptr, nullptr);
    ExpectPoints(*target, kCorner);
    target->MakePara(nullptr, nullptr, nullptr, nullptr);
    ExpectPoints(*target, kCorner);
}

// ---- Beam outlines ------------------------------------------------------------------------------------

TEST(LineGeometryCreateHari, ClosedOutlineWithItsEndsMarked)
{
    struct Case {
        const char* name;
        Points centre;
        double width;
        Points want;
        std::vector<int> flags;
    } cases[] = {
        {"two-point centre line", {{0, 0}, {10, 0}}, 2,
         {{0, 1}, {10, 1}, {10, -1}, {0, -1}, {0, 1}}, {-1, -1, -1, -1, 0}},
        {"slanted member", {{0, 0}, {3, 4}}, 10,
         {{-4, 3}, {-1, 7}, {7, 1}, {4, -3}, {-4, 3}}, {-1, -1, -1, -1, 0}},
        {"bent centre line", kCorner, 2,
         {{0, 1}, {9, 1}, {9, 10}, {11, 10}, {11, -1}, {0, -1}, {0, 1}}, {-1, 0, -1, -1, 0, -1, 0}},
    };
    for (const Case& c : cases) {
        auto centre = MakeLine(c.centre);
        std::unique_ptr<CLine> outline(centre->CreateHari(c.width));
        ASSERT_NE(outline, nullptr) << c.name;
        ExpectPoints(*outline, c.want, c.name);
        EXPECT_EQ(FlagsOf(*outline), c.flags) << c.name;
        EXPECT_EQ(outline->IsPolygon(), 1) << c.name;
        ExpectPoints(*centre, c.centre, std::string(c.name) + " centre line unchanged");
    }
    auto single = MakeLine({{0, 0}});
    // A single point has no direction to offset from, so there is no outline and the result is
    // null, not an empty line.
    EXPECT_EQ(single->CreateHari(2), nullptr);
}

// ---- Cut-back corners ---------------------------------------------------------------------------------

TEST(LineGeometryCreateKado, RightAnglesAreChamfered)
{
    // A quadrilateral (0,0), (20,0), (20,20), (x,20) whose corner at the origin is the given angle.
    auto quadrilateral = [](double degrees) {
        // Puts the fourth corner at height 20 on the ray that leaves the origin at the given
        // angle; beyond 90 degrees the tangent is negative and x falls left of the origin.
        const double x = 20.0 / std::tan(degrees * kPi / 180.0);
        return Points{{0, 0}, {20, 0}, {20, 20}, {x, 20}, {0, 0}};
    };
    struct Case {
        const char* name;
        Points polygon;
        double cut;
        int wantSize;
        std::vector<int> sourceFlags;
    } cases[] = {
        {"square, small cut", kSquare, 1, 9, {-1, -1, -1, -1, -1}},
        {"square, cut too long for the edges", kSquare, 4.5, 5, {0, 0, 0, 0, 0}},
        {"corner of 87 degrees", quadrilateral(87), 1, 9, {-1, -1, -1, -1, -1}},
        {"corner of 100 degrees", quadrilateral(100), 1, 7, {0, -1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        auto polygon = MakeLine(c.polygon);
        std::unique_ptr<CLine> result(polygon->CreateKado(c.cut, nullptr, 0, 0));
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_EQ(result->GetSize(), c.wantSize) << c.name;
        EXPECT_EQ(result->IsPolygon(), 1) << c.name;
        // CreateKado writes to its source as well: a cut corner gets flag -1, a kept one 0, and
        // the closing point carries the same flag as the first.
        EXPECT_EQ(FlagsOf(*polygon), c.sourceFlags) << c.name;
    }
}

TEST(LineGeometryCreateKado, SquareBecomesAnOctagon)
{
    auto square = MakeLine(kSquare);
    std::unique_ptr<CLine> octagon(square->CreateKado(1, nullptr, 0, 0));
    // Each corner gives first the point on the incoming edge and then the one on the outgoing
    // edge. The outline therefore starts at (0, 1), on the edge that closes the square, and ends
    // there again.
    ExpectPoints(*octagon, {{0, 1}, {1, 0}, {9, 0}, {10, 1}, {10, 9}, {9, 10}, {1, 10}, {0, 9}, {0, 1}});
}

// The reference runs along y = 0 through the corners (0, 0) and (10, 0). The last two arguments
// matter through their difference: 25 - 5 = 20 keeps these corners, 8 - 0 = 8 is below the edge
// length of 10 and lets them be cut.
TEST(LineGeometryCreateKado, CornersOnTheReferenceWithShortEdgesStay)
{
    auto square = MakeLine(kSquare);
    auto reference = MakeLine({{-5, 0}, {15, 0}});
    // Edges of 10 are shorter than a - b = 20: the two corners on the reference are kept.
    std::unique_ptr<CLine> result(square->CreateKado(1, reference.get(), 25, 5));
    ExpectPoints(*result, {{0, 0}, {10, 0}, {10, 9}, {9, 10}, {1, 10}, {0, 9}, {0, 0}});
    // With a - b below the edge length they are cut like the others.
    std::unique_ptr<CLine> allCut(square->CreateKado(1, reference.get(), 8, 0));
    EXPECT_EQ(allCut->GetSize(), 9);
}

// Two points form no corner. The caller still gets an object of its own to delete, never null and
// never the line itself.
TEST(LineGeometryCreateKado, TooFewPointsGiveADuplicate)
{
    auto line = MakeLine({{0, 0}, {10, 0}}, 4);
    std::unique_ptr<CLine> result(line->CreateKado(1, nullptr, 0, 0));
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result.get(), line.get());
    ExpectPoints(*result, {{0, 0}, {10, 0}});
    EXPECT_EQ(result->GetLineType(), 4);
}

// ---- Length, area, centroid, inner point --------------------------------------------------------------

TEST(LineGeometryMeasures, LengthAndSignedArea)
{
    struct Case {
        const char* name;
        Points line;
        double length;
        double area;
    } cases[] = {
        {"closed counter-clockwise square", kSquare, 40, 100},
        {"open counter-clockwise square", kOpenSquare, 30, 100},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 40, -100},
        {"two points", {{0, 0}, {3, 4}}, 5, 0},
        {"one point", {{1, 1}}, 0, 0},
        {"no points", {}, 0, 0},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 9, 6},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        EXPECT_NEAR(line->GetLength(), c.length, 1e-9) << c.name;
        EXPECT_NEAR(line->GetArea(), c.area, 1e-9) << c.name;
    }
}

// Direction and closing point must not matter, as the sign of the area cancels out. The L shape is
// a 20 x 10 block centred at (10, 5) and a 10 x 10 block centred at (5, 15): (200 * 10 + 100 * 5)
// / 300 = 25 / 3 for x, and the same for y.
TEST(LineGeometryMeasures, CentreOfGravity)
{
    struct Case {
        const char* name;
        Points line;
        XY want;
    } cases[] = {
        {"closed square", kSquare, {5, 5}},
        {"open square", kOpenSquare, {5, 5}},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}},
        {"right triangle", {{0, 0}, {6, 0}, {0, 3}}, {2, 1}},
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}, {250.0 / 30.0, 250.0 / 30.0}},
        {"far from the origin", {{100, 200}, {110, 200}, {110, 220}, {100, 220}}, {105, 210}},
        // Without area the middle of the extent stands for the centre.
        {"segment", {{0, 0}, {10, 4}}, {5, 2}},
        {"collinear points", {{0, 0}, {2, 0}, {10, 0}}, {5, 0}},
        {"one point", {{3, 7}}, {3, 7}},
        {"no points", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        const CDPoint centre = line->GetJuushin();
        EXPECT_NEAR(centre.x, c.want.x, 1e-9) << c.name;
        EXPECT_NEAR(centre.y, c.want.y, 1e-9) << c.name;
        EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y)) << c.name;
    }
}

// The point is the middle of the stretch cut from a vertical line that stands 0.0001 right of the
// middle of the box. In the triangle that line, x = 5.0001, meets the slanted side at y = 9.9998,
// so the middle is 4.9999.
TEST(LineGeometryMeasures, InnerPoint)
{
    struct Case {
        const char* name;
        Points line;
        XY want;
    } cases[] = {
        {"square", kSquare, {5.0001, 5}},
        {"triangle", {{0, 0}, {10, 0}, {5, 10}, {0, 0}}, {5.0001, 4.9999}},
        // The line up the middle meets the bottom just past the notch's corner first and the notch's top
        // next: the middle of the widest stretch between corners, up the widest way inside, instead.
        {"L-shape", {{0, 0}, {5, 0}, {5, 8}, {10, 8}, {10, 10}, {0, 10}, {0, 0}}, {2.5, 5}},
        // An outline the vertical line meets only once: the middle of the box.
        {"segment", {{0, 0}, {10, 10}}, {5, 5}},
        {"no points", {}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        const CDPoint inner = line->GetInnerPoint();
        EXPECT_NEAR(inner.x, c.want.x, 1e-9) << c.name;
        EXPECT_NEAR(inner.y, c.want.y, 1e-9) << c.name;
    }
}

// ---- Running lengths ----------------------------------------------------------------------------------

TEST(LineGeometryRunningLength, PointAtDistance)
{
    struct Case {
        const char* name;
        Points line;
        double length;
        int wantIndex;
        XY want;   // unused when the index is -1
    } cases[] = {
        {"on the first segment", kCorner, 4, 0, {4, 0}},
        {"at the inner vertex", kCorner, 10, 1, {10, 0}},
        {"on the second segment", kCorner, 15, 1, {10, 5}},
        {"exactly the total length", kCorner, 20, -1, {0, 0}},
        {"past the end", kCorner, 25, -1, {0, 0}},
        {"negative: behind the first point", kCorner, -3, 0, {-3, 0}},
        {"repeated first point, negative", {{2, 2}, {2, 2}, {5, 2}}, -1, 0, {2, 2}},
        {"repeated point inside", {{0, 0}, {4, 0}, {4, 0}, {4, 3}}, 5, 2, {4, 1}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        // A value that none of the cases can produce, so that a result of -1 can be seen to leave
        // the point alone.
        CDPoint out(-99, -99);
        EXPECT_EQ(line->GetOnlineAtDistance(c.length, &out), c.wantIndex) << c.name;
        if (c.wantIndex < 0) {
            EXPECT_EQ(out.x, -99) << c.name << ": untouched";
        } else {
            EXPECT_NEAR(out.x, c.want.x, 1e-9) << c.name;
            EXPECT_NEAR(out.y, c.want.y, 1e-9) << c.name;
        }
    }
}

// The counterpart of the search by distance: the point is dropped square onto the nearest segment,
// and the lengths before it are added. For (8, 6) the second segment is nearer, so the result is
// 10 + 6 = 16. Beyond the ends the result is held to 0 and the total length, 20.
TEST(LineGeometryRunningLength, LengthAtPoint)
{
    struct Case {
        const char* name;
        XY p;
        double want;
    } cases[] = {
        {"beside the first segment", {3, -2}, 3},
        {"beside the second segment", {8, 6}, 16},
        {"at the inner vertex", {10, 0}, 10},
        {"beyond the end", {12, 13}, 20},
        {"before the start", {-5, -1}, 0},
    };
    auto line = MakeLine(kCorner);
    for (const Case& c : cases) {
        CDPoint p(c.p.x, c.p.y);
        EXPECT_NEAR(line->GetLengthAtPoint(&p), c.want, 1e-9) << c.name;
    }
    auto single = MakeLine({{1, 1}});
    CDPoint p(0, 0);
    EXPECT_EQ(single->GetLengthAtPoint(&p), 0.0);
}

// ---- Joining, splitting, tidying ----------------------------------------------------------------------

TEST(LineGeometryConnect, JoinsAtACommonEnd)
{
    struct Case {
        const char* name;
        Points line;
        Points other;
        int want;
        Points joined;   // the line as left afterwards
        std::vector<int> flags;
    } cases[] = {
        {"end to start", {{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}, 1, {{0, 0}, {5, 0}, {5, 5}}, {0, 0, 9}},
        {"end to end", {{0, 0}, {5, 0}}, {{5, 5}, {5, 0}}, 1, {{0, 0}, {5, 0}, {5, 5}}, {0, 0, 9}},
        {"start to start", {{0, 0}, {5, 0}}, {{0, 0}, {0, 5}}, 1, {{5, 0}, {0, 0}, {0, 5}}, {0, 0, 9}},
        {"start to end", {{0, 0}, {5, 0}}, {{0, 5}, {0, 0}}, 1, {{5, 0}, {0, 0}, {0, 5}}, {0, 0, 9}},
        {"longer other", {{0, 0}, {5, 0}}, {{5, 0}, {5, 5}, {9, 5}}, 1, {{0, 0}, {5, 0}, {5, 5}, {9, 5}}, {0, 0, 9, 9}},
        {"apart", {{0, 0}, {5, 0}}, {{6, 0}, {9, 0}}, 0, {{0, 0}, {5, 0}}, {0, 0}},
        {"closed line", kSquare, {{0, 0}, {-5, 0}}, 0, kSquare, {0, 0, 0, 0, 0}},
        {"closed other", {{0, 0}, {-5, 0}}, kSquare, 0, {{0, 0}, {-5, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line, 2);
        // Type 9 shows up again in the expected flags: each point taken over carries the line type
        // of its source in its flag, while the joined line keeps its own type 2.
        auto other = MakeLine(c.other, 9);
        EXPECT_EQ(line->Connect(other.get()), c.want) << c.name;
        ExpectPoints(*line, c.joined, c.name);
        EXPECT_EQ(FlagsOf(*line), c.flags) << c.name;
        EXPECT_EQ(line->GetLineType(), 2) << c.name;
        // The added points have to be copies, since the other line remains the owner of its own.
        ExpectPoints(*other, c.other, std::string(c.name) + " other unchanged");
    }
    auto line = MakeLine({{0, 0}, {5, 0}});
    EXPECT_EQ(line->Connect(nullptr), 0);
}

// A point is dropped when it nearly coincides with the one before it, as at a distance of 0.00005.
// The comparison is between neighbours, so the closing point of the square survives although it
// equals the first. The result is 1 when at least two points remain and 0 otherwise; the line is
// tidied in both cases.
TEST(LineGeometryCorrect, RepeatedPointsCollapse)
{
    struct Case {
        const char* name;
        Points line;
        int want;
        Points left;
    } cases[] = {
        {"all one point", {{0, 0}, {0, 0}, {0, 0}}, 0, {{0, 0}}},
        {"near point dropped", {{0, 0}, {0, 0.00005}, {5, 5}}, 1, {{0, 0}, {5, 5}}},
        {"run inside", {{0, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 3}}, 1, {{0, 0}, {3, 0}, {3, 3}}},
        {"closed polygon keeps its closing point", kSquare, 1, kSquare},
        {"one point", {{1, 1}}, 0, {{1, 1}}},
        {"no points", {}, 0, {}},
    };
    for (const Case& c : cases) {
        auto line = MakeLine(c.line);
        EXPECT_EQ(line->Correct(), c.want) << c.name;
        ExpectPoints(*line, c.left, c.name);
    }
}

TEST(LineGeometryCorrect, EmptySlotsAreDropped)
{
    CLine line(0, 0, 100, 0);
    // Leaves slots 1 and 2 without a point. Correct has to skip them before comparing, as there
    // are no coordinates to read.
    line.SetSize(4);
    line.SetPt(0, new CDPoint(0, 0));
    line.SetPt(3, new CDPoint(5, 0));
    EXPECT_EQ(line.Correct(), 1);
    ExpectPoints(line, {{0, 0}, {5, 0}});
}

// Both ways of splitting copy the points and leave the line whole, which is why the same line can
// be split twice and then reversed.
TEST(LineGeometrySplit, SeparateIntoSegmentsAndReverse)
{
    auto line = MakeLine(kCorner, 6);
    line->GetPt(1)->flag = 4;
    OwnedList owned(new CMyObList());
    line->Separate(owned.get());
    std::vector<CLine*> pieces = LinesOf(*owned);
    ASSERT_EQ(pieces.size(), 2u);
    ExpectPoints(*pieces[0], {{0, 0}, {10, 0}});
    ExpectPoints(*pieces[1], {{10, 0}, {10, 10}});
    EXPECT_EQ(pieces[0]->GetLineType(), 6);
    // The vertex (10, 0) is copied with its flag into the piece that starts there.
    EXPECT_EQ(pieces[1]->GetPt(0)->flag, 4);

    CPtrArray array;
    line->Separate2(&array);
    ASSERT_EQ(array.GetSize(), 2);
    for (int i = 0; i < array.GetSize(); ++i) {
        // A CPtrArray stores bare pointers and frees none of them, so each piece is put under an
        // owner here.
        std::unique_ptr<CLine> piece(static_cast<CLine*>(array.GetAt(i)));
        ExpectPoints(*piece, i == 0 ? Points{{0, 0}, {10, 0}} : Points{{10, 0}, {10, 10}});
    }

    line->GetPt(0)->flag = 1;
    line->ReversePoints();
    ExpectPoints(*line, {{10, 10}, {10, 0}, {0, 0}});
    // The flags 0, 4 and 1 belong to the points and travel with them when the order is reversed.
    // The extra parentheses keep the macro from splitting its argument at the commas of the braced
    // list.
    EXPECT_EQ(FlagsOf(*line), (std::vector<int>{0, 4, 1}));
}
