// Tests of the arc's cutting, intersection lists, chords, conversion to a polyline, division, measuring
// along it and its validity check.
#include "core/entities/MyObList.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Points computed with the drawings' pi lie within this of their exact places.
constexpr double kNear = 1e-6;

struct XY {
    double x, y;
};

std::unique_ptr<CArc> MakeArc(double cx, double cy, double r, int type, double start, double end)
{
    CDPoint centre(cx, cy);
    return std::make_unique<CArc>(&centre, r, type, start, end);
}

CDPoint OnCircle(double cx, double cy, double r, double angle)
{
    return CDPoint(cx + r * std::cos(angle), cy + r * std::sin(angle));
}

// An array that deletes its points at the end of the test.
struct OwnedPoints {
    OwnedPoints() = default;
    explicit OwnedPoints(CDPArray* taken) : array(taken) {}
    ~OwnedPoints()
    {
        if (array)
            array->DeleteAll();
    }
    void Add(const CDPoint& p) { array->AddPt(new CDPoint(p)); }
    int Size() const { return array->GetSize(); }
    CDPoint& At(int i) const { return *array->GetPt(i); }

    std::unique_ptr<CDPArray> array = std::make_unique<CDPArray>();
};

// A list of new entities, deleted with the list.
struct OwnedList {
    explicit OwnedList(CMyObList* taken) : list(taken) {}
    ~OwnedList()
    {
        if (list)
            list->DeleteAll();
    }
    std::vector<CObject*> Items() const
    {
        std::vector<CObject*> items;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            items.push_back(list->GetNext(pos));
        return items;
    }
    std::vector<CArc*> Arcs() const
    {
        std::vector<CArc*> arcs;
        for (CObject* item : Items())
            arcs.push_back(dynamic_cast<CArc*>(item));
        return arcs;
    }

    std::unique_ptr<CMyObList> list;
};

void ExpectPoint(const CDPoint& got, double x, double y, double tol = kNear)
{
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
}

} // namespace

// ---- Cut -------------------------------------------------------------------------------------------

TEST(ArcCutTest, CutGivesPiecesBetweenThePoints)
{
    struct Piece {
        double start, end;
    };
    struct Case {
        const char* what;
        int type;
        double start, end;
        std::vector<double> cutAngles;   // directions of the cut points, in the order given
        std::vector<Piece> pieces;
        int pieceType;
    };
    const double quarter = kPi / 4;
    const Case cases[] = {
        {"circle, no point", 0, 0, 0, {}, {{0, kTwoPi}}, 0},
        {"circle, one point: an unchanged copy", 0, 0, 0, {kHalfPi}, {{0, kTwoPi}}, 0},
        // Given backwards: sorted first; the circle opens at its first cut point.
        {"circle, two points", 0, 0, 0, {kPi, kHalfPi}, {{kHalfPi, kPi}, {kPi, kHalfPi}}, 1},
        {"circle, three points", 0, 0, 0, {kHalfPi, kPi, 3 * kHalfPi},
         {{kHalfPi, kPi}, {kPi, 3 * kHalfPi}, {3 * kHalfPi, kHalfPi}}, 1},
        // The first point lies on the start point: skipped, so the circle opens at angle 0.
        {"circle, first point at angle 0", 0, 0, 0, {0.0, kHalfPi}, {{0, kHalfPi}, {kHalfPi, kTwoPi}}, 1},
        {"arc, two inner points", 1, 0, kPi, {3 * quarter, quarter},
         {{0, quarter}, {quarter, 3 * quarter}, {3 * quarter, kPi}}, 1},
        {"arc, points at its ends cut nothing", 1, 0, kPi, {0.0, kPi, kHalfPi}, {{0, kHalfPi}, {kHalfPi, kPi}}, 1},
        {"arc, only end points: one copy", 1, 0, kPi, {kPi, 0.0}, {{0, kPi}}, 1},
        // A crossing at a polyline's vertex comes twice: it cuts once, leaving no piece of no extent.
        {"arc, the same point twice", 1, 0, kPi, {kHalfPi, kHalfPi}, {{0, kHalfPi}, {kHalfPi, kPi}}, 1},
        {"circle, the same points twice", 0, 0, 0, {kHalfPi, kPi, kHalfPi, kPi}, {{kHalfPi, kPi}, {kPi, kHalfPi}}, 1},
        {"arc across angle 0", 1, 3 * kHalfPi, kHalfPi, {0.0, 7 * quarter},
         {{3 * kHalfPi, 7 * quarter}, {7 * quarter, 0.0}, {0.0, kHalfPi}}, 1},
        // Angles stored outside 0 .. 2pi: the pieces run between the normalised angles.
        {"arc stored from below 0", 1, -kHalfPi, kHalfPi, {0.0}, {{3 * kHalfPi, 0.0}, {0.0, kHalfPi}}, 1},
        {"arc stored beyond a turn", 1, kTwoPi + 1.0, kTwoPi + 2.0, {1.5}, {{1.0, 1.5}, {1.5, 2.0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(3, 4, 10, c.type, c.start, c.end);
        arc->SetProperty(kPropLayer, 5);
        arc->SetProperty(kPropGroup, 9);
        OwnedPoints points;
        for (double angle : c.cutAngles)
            points.Add(OnCircle(3, 4, 10, angle));
        OwnedList pieces(arc->Cut(c.cutAngles.empty() ? nullptr : points.array.get()));
        ASSERT_TRUE(pieces.list);
        std::vector<CArc*> arcs = pieces.Arcs();
        ASSERT_EQ(arcs.size(), c.pieces.size());
        for (size_t i = 0; i < arcs.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(arcs[i], nullptr);
            EXPECT_NEAR(arcs[i]->GetStartAngle(), c.pieces[i].start, 1e-9);
            EXPECT_NEAR(arcs[i]->GetEndAngle(), c.pieces[i].end, 1e-9);
            EXPECT_EQ(arcs[i]->GetType(), c.pieceType);
            EXPECT_EQ(arcs[i]->GetOri(), CDPoint(3, 4));
            EXPECT_EQ(arcs[i]->GetRad(), 10.0);
            EXPECT_EQ(arcs[i]->GetProperty(kPropLayer), 5);
            EXPECT_EQ(arcs[i]->GetProperty(kPropGroup), 9);
            // The cached points follow the piece's angles.
            ExpectPoint(*arcs[i]->GetCachedPoint(0), 3 + 10 * std::cos(c.pieces[i].start),
                        4 + 10 * std::sin(c.pieces[i].start));
            ExpectPoint(*arcs[i]->GetCachedPoint(2), 3 + 10 * std::cos(c.pieces[i].end),
                        4 + 10 * std::sin(c.pieces[i].end));
        }
        // The pieces of a cut join end to start.
        for (size_t i = 0; i + 1 < arcs.size(); ++i)
            EXPECT_EQ(arcs[i]->GetEndPoint(), arcs[i + 1]->GetStartPoint());
        // The arc cut keeps its angles.
        EXPECT_EQ(arc->GetStartAngle(), c.type == 0 ? 0.0 : c.start);
        EXPECT_EQ(arc->GetEndAngle(), c.type == 0 ? kTwoPi : c.end);
    }
}

TEST(ArcCutTest, CircleCutTwiceMeetsAtBothPoints)
{
    auto circle = MakeArc(0, 0, 5, 0, 0, 0);
    OwnedPoints points;
    points.Add(OnCircle(0, 0, 5, 2.0));
    points.Add(OnCircle(0, 0, 5, 4.0));
    OwnedList pieces(circle->Cut(points.array.get()));
    std::vector<CArc*> arcs = pieces.Arcs();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->GetEndPoint(), arcs[1]->GetStartPoint());
    EXPECT_EQ(arcs[1]->GetEndPoint(), arcs[0]->GetStartPoint());
    EXPECT_NEAR(arcs[0]->GetLength() + arcs[1]->GetLength(), circle->GetLength(), 1e-9);
}

// ---- SortPoints ------------------------------------------------------------------------------------

TEST(ArcCutTest, SortPointsRunsFromStartToEnd)
{
    struct Case {
        const char* what;
        double start, end;
        std::vector<double> given;
        std::vector<double> sorted;
    };
    const Case cases[] = {
        {"plain arc", 0.5, 3.0, {2.5, 1.0, 2.0}, {1.0, 2.0, 2.5}},
        // Across angle 0 the directions up to the end angle come after those from the start on.
        {"across angle 0", 5.5, 0.5, {0.3, 0.45, 6.0, 5.6, 0.1}, {5.6, 6.0, 0.1, 0.3, 0.45}},
        // Angles stored as given (below 0) sort as their normalised values do.
        {"start below 0", -1.0, 1.0, {0.5, -0.5, 0.0, -0.9}, {-0.9, -0.5, 0.0, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(1, 2, 4, 1, c.start, c.end);
        OwnedPoints points;
        std::vector<CDPoint*> objects;
        for (double angle : c.given) {
            points.Add(OnCircle(1, 2, 4, angle));
            objects.push_back(points.array->GetPt(points.Size() - 1));
        }
        arc->SortPoints(points.array.get());
        ASSERT_EQ(points.Size(), (int)c.sorted.size());
        for (int i = 0; i < points.Size(); ++i) {
            // The contents move, the point objects stay in their slots.
            EXPECT_EQ(points.array->GetPt(i), objects[i]);
            ExpectPoint(points.At(i), 1 + 4 * std::cos(c.sorted[i]), 2 + 4 * std::sin(c.sorted[i]));
        }
    }
}

// ---- MakeCrossPointArray ------------------------------------------------------------------------------

TEST(ArcCutTest, CrossPointsWithArcs)
{
    struct Case {
        const char* what;
        XY centre;
        double r;
        int type;
        double start, end;
        std::vector<XY> points;
    };
    const Case cases[] = {
        {"concentric circle: none", {0, 0}, 3, 0, 0, 0, {}},
        {"circle apart: none", {30, 0}, 3, 0, 0, 0, {}},
        {"crossing circle", {10, 0}, 10, 0, 0, 0, {{5, std::sqrt(75.0)}, {5, -std::sqrt(75.0)}}},
        {"touching circle", {15, 0}, 5, 0, 0, 0, {{10, 0}}},
        // The angle ranges are not consulted: an arc whose own part lies far from this one still counts.
        {"arc away from the crossings", {10, 0}, 10, 1, 2.5, 3.0, {{5, std::sqrt(75.0)}, {5, -std::sqrt(75.0)}}},
        // A radius whose square is beyond the doubles: this circle lies inside it, and no NaN points
        // come out as crossings.
        {"huge circle around it: none", {6, 0}, 1e200, 0, 0, 0, {}},
    };
    auto arc = MakeArc(0, 0, 10, 1, 0.0, 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = MakeArc(c.centre.x, c.centre.y, c.r, c.type, c.start, c.end);
        OwnedPoints crossings(arc->MakeCrossPointArray(other.get()));
        ASSERT_TRUE(crossings.array);
        ASSERT_EQ(crossings.Size(), (int)c.points.size());
        for (int i = 0; i < crossings.Size(); ++i) {
            ExpectPoint(crossings.At(i), c.points[i].x, c.points[i].y);
            EXPECT_EQ(crossings.At(i).flag, 0);
        }
    }
    EXPECT_EQ(arc->MakeCrossPointArray(nullptr), nullptr);
}

TEST(ArcCutTest, CrossPointsWithPolylines)
{
    // Across angle 0 from the bottom to the top: the crossings come sorted along the arc.
    auto arc = MakeArc(0, 0, 10, 1, 3 * kHalfPi, kHalfPi);
    struct Case {
        const char* what;
        std::vector<XY> vertices;
        std::vector<XY> points;
    };
    const Case cases[] = {
        // The shared vertex (10, 0) lies on the circle: both segments report it.
        {"vertex on the circle", {{0, 20}, {10, 0}, {0, -20}}, {{6, -8}, {10, 0}, {10, 0}, {6, 8}}},
        {"vertical line, both crossings", {{6, 20}, {6, -20}}, {{6, -8}, {6, 8}}},
        // Only the crossings on the arc's own part count.
        {"line through the left half", {{-6, 20}, {-6, -20}}, {}},
        {"polyline far away", {{50, 50}, {60, 60}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLine line(0, 0, 100, 0);
        for (const XY& v : c.vertices)
            line.AddPt(v.x, v.y);
        OwnedPoints crossings(arc->MakeCrossPointArray(&line));
        ASSERT_TRUE(crossings.array);
        ASSERT_EQ(crossings.Size(), (int)c.points.size());
        for (int i = 0; i < crossings.Size(); ++i)
            ExpectPoint(crossings.At(i), c.points[i].x, c.points[i].y);
    }

    // Asked the other way round, the polyline hands the work to the arc.
    CLine line(0, 0, 100, 0);
    line.AddPt(6, 20);
    line.AddPt(6, -20);
    OwnedPoints fromLine(line.MakeCrossPointArray(arc.get()));
    ASSERT_TRUE(fromLine.array);
    ASSERT_EQ(fromLine.Size(), 2);
    ExpectPoint(fromLine.At(0), 6, -8);
}

// ---- GetVect and TransformIntoLines --------------------------------------------------------------------

TEST(ArcCutTest, GetVectWalksOneDegreeChords)
{
    const double degree = 0.017453292522222223;
    // An arc of half a degree is one chord from its start to its end point.
    auto small = MakeArc(0, 0, 10, 1, 0.2, 0.2 + degree / 2);
    std::unique_ptr<CVect> chord(small->GetVect(0, 1));
    ASSERT_TRUE(chord);
    EXPECT_EQ(chord->start, small->GetStartPoint());
    EXPECT_EQ(chord->end, small->GetEndPoint());
    EXPECT_EQ(chord->start.flag, 0);
    EXPECT_EQ(small->GetVect(1, 1), nullptr);

    struct Case {
        const char* what;
        double start, end;
        int chords;
    };
    const Case cases[] = {
        {"ten and a half degrees", 0.0, 10.5 * degree, 11},
        {"across angle 0", kTwoPi - 2.5 * degree, 1.0 * degree, 4},
        {"all but half a degree of a turn", 0.0, kTwoPi - degree / 2, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(1, 1, 5, 1, c.start, c.end);
        int count = 0;
        CDPoint last;
        for (;; ++count) {
            std::unique_ptr<CVect> piece(arc->GetVect(count, 1));
            if (!piece)
                break;
            if (count > 0) {
                EXPECT_EQ(piece->start, last);
            }
            last = piece->end;
            ASSERT_LT(count, 1000);
        }
        EXPECT_EQ(count, c.chords);
        EXPECT_EQ(last, arc->GetEndPoint());
    }

    // An end angle many turns on (a damaged file) is walked as one turn, not for ever.
    auto damaged = MakeArc(0, 0, 1, 1, 0.0, 1e15);
    int walked = 0;
    while (std::unique_ptr<CVect>(damaged->GetVect(walked, 1)) && walked < 1000)
        ++walked;
    EXPECT_EQ(walked, 360);

    // A count reaching past the end stops at the end point.
    auto arc = MakeArc(0, 0, 10, 1, 0.0, 10.5 * degree);
    std::unique_ptr<CVect> rest(arc->GetVect(8, 100));
    ASSERT_TRUE(rest);
    ExpectPoint(rest->start, 10 * std::cos(8 * degree), 10 * std::sin(8 * degree));
    EXPECT_EQ(rest->end, arc->GetEndPoint());
}

TEST(ArcCutTest, TransformIntoLinesStepsByTheLocusAngle)
{
    struct Case {
        const char* what;
        double r;
        int type;
        double start, end;
        int locusPoints;
        int points;     // chord points from the start while below the end, then the end point
    };
    const Case cases[] = {
        // Radius 20: step pi / 95, a quarter turn is 47.5 steps.
        {"quarter arc", 20, 1, 0, kHalfPi, 10, 49},
        // Across 0: from 6.0 to 0.5 are 0.783185308 rad, 23.7 steps of pi / 95.
        {"across angle 0", 20, 1, 6.0, 0.5, 10, 25},
        // Radius 12: step pi / 94.2, a circle is 188.4 steps.
        {"full circle", 12, 0, 0, 0, 10, 190},
        // Five locus points: pi / (45 + 3 + 1.2), 98.4 steps.
        {"full circle, five locus points", 12, 0, 0, 0, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaticGuard<int> locus(CEllipse::nLocusPoints, c.locusPoints);
        auto arc = MakeArc(2, 3, c.r, c.type, c.start, c.end);
        arc->SetProperty(kPropLineType, 4);
        arc->SetProperty(kPropLayer, 6);
        arc->SetProperty(kPropGroup, 8);
        OwnedList lines(arc->TransformIntoLines());
        ASSERT_TRUE(lines.list);
        std::vector<CObject*> items = lines.Items();
        ASSERT_EQ(items.size(), 1u);
        auto* line = dynamic_cast<CLine*>(items[0]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetSize(), c.points);
        EXPECT_EQ(line->GetLineType(), 4);
        EXPECT_EQ(line->GetProperty(kPropLayer), 6);
        EXPECT_EQ(line->GetProperty(kPropGroup), 8);
        EXPECT_EQ(line->GetScale(), arc->GetScale());
        // The first point is the start, the second one step on, the last exactly the end point.
        const double step = CEllipse::GetLocusAngle(c.r, c.r);
        const double start = arc->GetStartAngle();
        ExpectPoint(*line->GetPt(0), 2 + c.r * std::cos(start), 3 + c.r * std::sin(start), 1e-12);
        ExpectPoint(*line->GetPt(1), 2 + c.r * std::cos(start + step), 3 + c.r * std::sin(start + step), 1e-12);
        const CDPoint end = arc->GetEndPoint();
        EXPECT_EQ(line->GetLastPoint()->x, end.x);
        EXPECT_EQ(line->GetLastPoint()->y, end.y);
        // The arc keeps its angles.
        EXPECT_EQ(arc->GetStartAngle(), c.type == 0 ? 0.0 : c.start);
    }
}

TEST(ArcCutTest, TransformIntoLinesOfHugeOrBrokenArcsStaysBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double r, start, end;
    };
    const Case cases[] = {
        {"huge radius", 1e12, 0, 3},
        {"end many turns on", 1, 0, 1e9},
        {"no number as end", 1, 0, nan},
        {"no number as start", 1, nan, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(0, 0, c.r, 1, c.start, c.end);
        OwnedList lines(arc->TransformIntoLines());
        std::vector<CObject*> items = lines.Items();
        ASSERT_EQ(items.size(), 1u);
        auto* line = dynamic_cast<CLine*>(items[0]);
        ASSERT_NE(line, nullptr);
        EXPECT_GE(line->GetSize(), 2);
        EXPECT_LE(line->GetSize(), (int)kMaxArcSteps + 2);
    }
}

// ---- BunkatuP, GetOnlineAtDistance, GetLengthAtPoint ----------------------------------------------------

TEST(ArcCutTest, BunkatuPGivesTheNearestDivisionPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double start, end, n, direction;
        double result;      // angle of the division point
    };
    const Case cases[] = {
        {"quarter in four, near pi/8", 0, kHalfPi, 4, 0.3, kPi / 8},
        {"rounds to the nearer point", 0, kHalfPi, 4, 0.2, kPi / 8},
        {"below half a step: the start", 0, kHalfPi, 4, 0.19, 0.0},
        // Not limited to the arc: a point beyond the end gives a point beyond it.
        {"beyond the end", 0, kHalfPi, 2, kPi, kPi},
        {"across angle 0", 3 * kHalfPi, kHalfPi, 4, 0.1, kTwoPi},
        {"full circle in six", 0, kTwoPi, 6, 2.2, 2 * kPi / 3},
        {"no parts: the start", 0.5, 1.5, 0, 1.2, 0.5},
        {"no number of parts: the start", 0.5, 1.5, nan, 1.2, 0.5},
        {"infinitely many parts: the start", 0.5, 1.5, std::numeric_limits<double>::infinity(), 1.2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(1, -1, 3, 1, c.start, c.end);
        CDPoint p = OnCircle(1, -1, 7, c.direction);
        p.flag = 5;
        const CDPoint got = arc->BunkatuP(c.n, &p);
        ExpectPoint(got, 1 + 3 * std::cos(c.result), -1 + 3 * std::sin(c.result));
        EXPECT_EQ(got.flag, 0);
    }
}

TEST(ArcCutTest, GetOnlineAtDistanceWalksFromTheStart)
{
    struct Case {
        const char* what;
        double r, start, end, distance;
        int result;
        double angle;       // of the point handed back
    };
    const Case cases[] = {
        {"across angle 0", 4, 5.5, 0.5, 4, 1, 6.5},
        {"at the very end", 4, 0.0, 2.0, 8, 1, 2.0},
        {"beyond the end: the end point", 4, 5.5, 0.5, 8, 0, 0.5},
        {"negative distance: before the start", 4, 1.0, 2.0, -2, 1, 0.5},
        {"no radius: the end point", 0, 1.0, 2.0, 0.5, 0, 2.0},
        // A start that is no number gives no point along the arc: the end point, not a NaN point on it.
        {"no number as start: the end point", 4, std::numeric_limits<double>::quiet_NaN(), 2.0, 1, 0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(2, 2, c.r, 1, c.start, c.end);
        CDPoint p(99, 99, 7);
        EXPECT_EQ(arc->GetOnlineAtDistance(c.distance, &p), c.result);
        ExpectPoint(p, 2 + c.r * std::cos(c.angle), 2 + c.r * std::sin(c.angle), 1e-12);
        // The flag is left alone on the arc; the end point comes with flag 0.
        EXPECT_EQ(p.flag, c.result == 1 ? 7 : 0);
    }
}

TEST(ArcCutTest, GetLengthAtPointMeasuresTheDirection)
{
    struct Case {
        const char* what;
        double start, end, direction, distanceFromCentre;
        double length;      // radius 2
    };
    const Case cases[] = {
        {"on a plain arc", 1.0, 2.0, 1.5, 2, 1.0},
        {"only the direction counts", 1.0, 2.0, 1.5, 50, 1.0},
        {"across angle 0, before 0", 5.5, 0.5, 6.0, 2, 1.0},
        {"across angle 0, after 0", 5.5, 0.5, 0.3, 2, 2 * (0.3 + kTwoPi - 5.5)},
        {"full circle, half way", 0.0, kTwoPi, kPi, 2, 2 * kPi},
        // A start stored below 0 measures from its normalised value.
        {"start below 0", -kHalfPi, kHalfPi, -kPi / 6, 2, 2 * kPi / 3},
        {"start beyond a turn", kTwoPi + 1.0, kTwoPi + 2.0, 1.5, 2, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(-3, 1, 2, 1, c.start, c.end);
        CDPoint p = OnCircle(-3, 1, c.distanceFromCentre, c.direction);
        EXPECT_NEAR(arc->GetLengthAtPoint(&p), c.length, 1e-8);
    }
}

// ---- Correct -----------------------------------------------------------------------------------------

TEST(ArcCutTest, CorrectRejectsDegenerateArcs)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double r;
        int type;
        double start, end;
        int result;
    };
    const Case cases[] = {
        {"plain arc", 10, 1, 1.0, 2.0, 1},
        {"plain circle", 10, 0, 0, 0, 1},
        // Equal angles make a full turn: its middle point lies opposite the start.
        {"equal angles", 10, 1, 1.0, 1.0, 1},
        {"start point on the middle point", 10, 1, 1.0, 1.0 + 1e-6, 0},
        // At angle 0 the check of the extent does not apply: equal angles there make a full turn.
        {"equal angles at 0", 10, 1, 0.0, 0.0, 1},
        {"radius of the point tolerance", 0.0001, 0, 0, 0, 0},
        {"radius below the tolerance", 0.00005, 1, 0.0, 3.0, 0},
        {"radius 0", 0, 0, 0, 0, 0},
        {"negative radius", -5, 0, 0, 0, 0},
        {"no number as radius", nan, 0, 0, 0, 0},
        {"just above the tolerance", 0.00011, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = MakeArc(5, 5, c.r, c.type, c.start, c.end);
        EXPECT_EQ(arc->Correct(), c.result);
    }

    // The cached points are refreshed on the way, their capture flags cleared.
    auto arc = MakeArc(0, 0, 10, 1, 0.0, kHalfPi);
    *arc->GetCachedPoint(1) = CDPoint(50, 50, 1);
    EXPECT_EQ(arc->Correct(), 1);
    ExpectPoint(*arc->GetCachedPoint(1), 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4));
    EXPECT_EQ(arc->GetCachedPoint(1)->flag, 0);
}
