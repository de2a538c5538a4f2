// Polygon building: the faces enclosed by crossing and touching lines and polylines, with dangling
// lines, separate outlines, networks whose first segment bounds no face, outlines drawn along each other,
// inside each other and nearly on each other, corners, crossings and ends closer than the tolerance,
// hairlines between near copies, and faces pinched or hanging by a point or a line, in any drawing order.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/operations/Polygon.h"

// Without the rescaling of coordinates, which later versions of Boost.Geometry leave off by default and
// which reads a factor it may not have set.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace {

struct XY {
    double x, y;
};

// A face as its bounding box and size, rounded so that faces compare exactly.
using Face = std::tuple<long, long, long, long, long>;

long Round(double v) { return std::lround(v * 1000.0); }

// Owns the entities of a list for the test's life.
struct OwnedList : CMyObList {
    ~OwnedList() override { DeleteAll(); }
    void Add(const std::vector<XY>& points)
    {
        auto* line = new CLine(0, 0, 100, 0);
        for (const XY& p : points)
            line->AddPt(p.x, p.y);
        AddTail(line);
    }
};

std::vector<Face> Faces(CMyObList& polygons)
{
    std::vector<Face> faces;
    POSITION position = polygons.GetHeadPosition();
    while (position) {
        auto* line = static_cast<CLine*>(polygons.GetNext(position));
        EXPECT_EQ(line->IsPolygon(), 1);
        const CVect box = line->GetMinMax();
        faces.emplace_back(Round(box.start.x), Round(box.start.y), Round(box.end.x), Round(box.end.y),
                           Round(std::fabs(line->GetArea())));
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

// A: (4,5)-(2,2); B: (2,2)-(1,1), inside C and touching A's corner; C: (4,0)-(0,3).
const std::vector<std::vector<XY>> kTouchingCorner = {{{4, 5}, {2, 5}, {2, 2}, {4, 2}, {4, 5}},
                                                      {{2, 2}, {2, 1}, {1, 1}, {1, 2}, {2, 2}},
                                                      {{4, 0}, {4, 3}, {0, 3}, {0, 0}, {4, 0}}};
const std::vector<std::vector<XY>> kNestedSquares = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}},
                                                     {{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}},
                                                     {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}};

Face Cell(double x0, double y0, double x1, double y1)
{
    return {Round(x0), Round(y0), Round(x1), Round(y1), Round((x1 - x0) * (y1 - y0))};
}

// A face of any shape, by its box and size.
Face Shape(double x0, double y0, double x1, double y1, double area)
{
    return {Round(x0), Round(y0), Round(x1), Round(y1), Round(area)};
}

std::vector<Face> Sorted(std::vector<Face> faces)
{
    std::sort(faces.begin(), faces.end());
    return faces;
}

TEST(PolygonTest, FacesOfNetworks)
{
    const struct {
        const char* label;
        std::vector<std::vector<XY>> strokes;
        std::vector<Face> faces;
    } cases[] = {
        {"four lines meeting at their ends",
         {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}},
         {Cell(0, 0, 10, 10)}},
        {"closed rectangle crossed by two lines",
         {{{0, 0}, {30, 0}, {30, 10}, {0, 10}, {0, 0}}, {{10, -5}, {10, 15}}, {{20, -5}, {20, 15}}},
         {Cell(0, 0, 10, 10), Cell(10, 0, 20, 10), Cell(20, 0, 30, 10)}},
        {"grid of crossing lines",
         {{{-2, 0}, {22, 0}}, {{-2, 10}, {22, 10}}, {{-2, 20}, {22, 20}},
          {{0, -2}, {0, 22}}, {{10, -2}, {10, 22}}, {{20, -2}, {20, 22}}},
         {Cell(0, 0, 10, 10), Cell(10, 0, 20, 10), Cell(0, 10, 10, 20), Cell(10, 10, 20, 20)}},
        {"grid drawn inside out",
         {{{0, 22}, {0, -2}}, {{22, 10}, {-2, 10}}, {{10, -2}, {10, 22}}, {{-2, 0}, {22, 0}},
          {{20, 22}, {20, -2}}, {{22, 20}, {-2, 20}}},
         {Cell(0, 0, 10, 10), Cell(10, 0, 20, 10), Cell(0, 10, 10, 20), Cell(10, 10, 20, 20)}},
        {"square with a dangling line",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 5}, {25, 5}}},
         {Cell(0, 0, 10, 10)}},
        {"two separate outlines",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{20, 0}, {20, 5}, {30, 5}, {30, 0}, {20, 0}}},
         {Cell(0, 0, 10, 10), Cell(20, 0, 30, 5)}},
        // The bridge comes first and bounds no face: the search goes on past it.
        {"bridge between two squares listed first",
         {{{10, 10}, {20, 10}},
          {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}},
          {{20, 10}, {30, 10}, {30, 0}, {20, 0}, {20, 10}}},
         {Cell(0, 0, 10, 10), Cell(20, 0, 30, 10)}},
        {"nothing closed", {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, {{20, 0}, {20, 10}}}, {}},
        {"lines crossing in one point", {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}}, {}},
        // Outlines drawn along each other, sharing sides or parts of sides, and networks apart: each face
        // of the drawing once, none lost, and no outline round several faces.
        {"two squares sharing a side",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}}},
         {Cell(0, 0, 10, 10), Cell(10, 0, 20, 10)}},
        {"a square drawn twice and a line across",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}},
          {{5, -5}, {5, 15}}},
         {Cell(0, 0, 5, 10), Cell(5, 0, 10, 10)}},
        // Their sides overlap in part as well.
        {"three outlines on one lower edge",
         {{{0, 0}, {30, 0}, {30, 10}, {0, 10}, {0, 0}}, {{0, 0}, {30, 0}, {30, 20}, {0, 20}, {0, 0}},
          {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}},
         {Cell(0, 0, 30, 10), Cell(0, 10, 30, 20), Cell(0, 20, 30, 30)}},
        {"outlines overlapping along part of a side",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{5, 0}, {15, 0}, {15, 8}, {5, 8}, {5, 0}}},
         {Shape(0, 0, 10, 10, 60), Cell(5, 0, 10, 8), Cell(10, 0, 15, 8)}},
        // The shared side has a corner in the middle on one outline only.
        {"a side with a corner of its own along another",
         {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}},
         {Cell(0, 0, 10, 5), Cell(0, 5, 10, 10)}},
        // The band has the box of the outline round both.
        {"a band over an outline on the same lower edge",
         {{{0, 0}, {30, 0}, {25, 10}, {5, 10}, {0, 0}}, {{0, 0}, {30, 0}, {30, 20}, {0, 20}, {0, 0}}},
         {Shape(0, 0, 30, 10, 250), Shape(0, 0, 30, 20, 350)}},
        {"an outline inside another along part of its side",
         {{{10, 5}, {10, 8}, {13, 8}, {13, 5}, {10, 5}}, {{10, 4}, {10, 9}, {15, 9}, {15, 4}, {10, 4}}},
         {Cell(10, 5, 13, 8), Shape(10, 4, 15, 9, 16)}},
        // The first two crossings of the L's middle line bound its notch.
        {"an L-shaped face",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{5, 0}, {5, 8}}, {{5, 8}, {10, 8}}},
         {Shape(0, 0, 10, 10, 60), Cell(5, 0, 10, 8)}},
        {"two networks apart",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 0}},
          {{100, 0}, {105, 0}, {105, 5}, {100, 5}, {100, 0}}, {{105, 0}, {110, 0}, {110, 5}, {105, 5}, {105, 0}}},
         {Cell(0, 0, 10, 10), Cell(10, 0, 20, 10), Cell(100, 0, 105, 5), Cell(105, 0, 110, 5)}},
        // The way out from a point inside the larger passes a corner of the smaller.
        {"a larger figure beside a smaller one",
         {{{12, 6}, {10, 6}, {7, 2}, {10, 0}, {12, 6}}, {{5, 5}, {5, 9}, {0, 6}, {1, 3}, {4, 4}, {5, 5}}},
         {Shape(7, 0, 12, 6, 15), Shape(0, 3, 5, 9, 18)}},
        // A square in a notch of the face round it, touching the notch's corner only: the face round it is
        // pinched there and holds neither the square nor the notch.
        {"a square touching a notch's corner", kTouchingCorner,
         {Cell(1, 1, 2, 2), Cell(2, 2, 4, 3), Cell(2, 3, 4, 5), Shape(0, 0, 4, 3, 9)}},
        {"a square hanging from the face round it by a line",
         {{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}, {{2, 2}, {2, 3}}},
         {Cell(1, 1, 2, 2), Shape(0, 0, 4, 3, 11)}},
        {"squares inside squares", kNestedSquares,
         {Shape(0, 0, 30, 30, 500), Shape(5, 5, 25, 25, 300), Cell(10, 10, 20, 20)}},
        {"an outline crossing itself", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}},
         {Shape(0, 0, 5, 10, 25), Shape(5, 0, 10, 10, 25)}},
        {"a square and both its diagonals",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}},
         {Shape(0, 0, 10, 5, 25), Shape(5, 0, 10, 10, 25), Shape(0, 5, 10, 10, 25), Shape(0, 0, 5, 10, 25)}},
        {"two squares touching at a corner",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}},
         {Cell(0, 0, 10, 10), Cell(10, 10, 20, 20)}},
        {"a chain of lines hanging into a face",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{0, 5}, {3, 5}}, {{3, 5}, {3, 7}}, {{3, 7}, {5, 7}}},
         {Cell(0, 0, 10, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OwnedList strokes;
        for (const auto& points : c.strokes)
            strokes.Add(points);
        OwnedList result;
        MakePolygon(&strokes, 0, &result);
        EXPECT_EQ(Faces(result), Sorted(c.faces));
        // The input is left as it was.
        EXPECT_EQ(strokes.GetCount(), (INT_PTR)c.strokes.size());
        POSITION position = strokes.GetHeadPosition();
        for (const auto& points : c.strokes) {
            auto* line = static_cast<CLine*>(strokes.GetNext(position));
            ASSERT_EQ(line->GetSize(), (int)points.size());
            EXPECT_DOUBLE_EQ(line->GetPt(0)->x, points[0].x);
            EXPECT_DOUBLE_EQ(line->GetLastPoint()->y, points.back().y);
        }
    }
}

// Three outlines of many corners on one lower edge, each higher than the one before and their sides
// along each other: three faces that fill what the highest outline holds once, each shared segment
// bounding its faces once, and quickly for 300 corners three times.
TEST(PolygonTest, OutlinesOnOneLowerEdgeFillTheHighestOnce)
{
    for (int corners : {20, 300}) {
        SCOPED_TRACE(corners);
        OwnedList strokes;
        for (double lift : {0.0, 5.0, 10.0}) {
            std::vector<XY> band;
            for (int i = 0; i < corners / 2; ++i)
                band.push_back({i * 10.0, 0.0});
            for (int i = corners / 2 - 1; i >= 0; --i)
                band.push_back({i * 10.0, 60.0 + lift + 8.0 * std::sin(i * 0.7)});
            band.push_back(band.front());
            strokes.Add(band);
        }
        OwnedList result;
        MakePolygon(&strokes, 0, &result);
        EXPECT_EQ(result.GetCount(), 3);
        double total = 0.0;
        for (CStroke* face : ListEntities(result))
            total += std::fabs(static_cast<CLine*>(face)->GetArea());
        EXPECT_NEAR(total, std::fabs(static_cast<CLine*>(strokes.GetTail())->GetArea()), 1e-6);
    }
}

bool IsClosed(const std::vector<XY>& points)
{
    return points.size() > 3 && points.front().x == points.back().x && points.front().y == points.back().y;
}

// The same lines drawn in another order, each either way round and each closed outline from another
// corner, or given as their two-point sides one by one (as a net's ropes are).
std::vector<std::vector<XY>> Redrawn(const std::vector<std::vector<XY>>& drawn, std::mt19937& random, bool asSides)
{
    std::vector<std::vector<XY>> strokes;
    for (std::vector<XY> points : drawn) {
        if (IsClosed(points)) {
            points.pop_back();
            std::rotate(points.begin(), points.begin() + random() % points.size(), points.end());
            points.push_back(points.front());
        }
        if (random() % 2)
            std::reverse(points.begin(), points.end());
        if (asSides) {
            for (size_t i = 0; i + 1 < points.size(); ++i)
                strokes.push_back({points[i], points[i + 1]});
        } else {
            strokes.push_back(points);
        }
    }
    std::shuffle(strokes.begin(), strokes.end(), random);
    return strokes;
}

std::vector<Face> FacesOf(const std::vector<std::vector<XY>>& strokes)
{
    OwnedList list;
    for (const auto& points : strokes)
        list.Add(points);
    OwnedList result;
    MakePolygon(&list, 0, &result);
    return Faces(result);
}

// Whether two sets of faces are the same but for the last digit kept: the digits of a face's area depend
// on the corner its walk starts from.
bool SameFaces(const std::vector<Face>& faces, const std::vector<Face>& others)
{
    if (faces.size() != others.size())
        return false;
    std::vector<bool> matched(others.size(), false);
    auto near = [](const Face& a, const Face& b) {
        return std::abs(std::get<0>(a) - std::get<0>(b)) <= 1 && std::abs(std::get<1>(a) - std::get<1>(b)) <= 1 &&
               std::abs(std::get<2>(a) - std::get<2>(b)) <= 1 && std::abs(std::get<3>(a) - std::get<3>(b)) <= 1 &&
               std::abs(std::get<4>(a) - std::get<4>(b)) <= 1;
    };
    for (const Face& face : faces) {
        size_t k = 0;
        while (k < others.size() && (matched[k] || !near(face, others[k])))
            ++k;
        if (k == others.size())
            return false;
        matched[k] = true;
    }
    return true;
}

double TotalArea(const std::vector<Face>& faces)
{
    double total = 0.0;
    for (const Face& face : faces)
        total += std::get<4>(face) / 1000.0;
    return total;
}

// The area the union of the polygons covers, counted by Boost.Geometry.
double UnionArea(const std::vector<std::vector<XY>>& polygons)
{
    namespace bg = boost::geometry;
    using Polygon = bg::model::polygon<bg::model::d2::point_xy<double>>;
    bg::model::multi_polygon<Polygon> covered;
    for (const auto& points : polygons) {
        Polygon polygon;
        for (const XY& p : points)
            bg::append(polygon.outer(), bg::model::d2::point_xy<double>(p.x, p.y));
        bg::correct(polygon);
        bg::model::multi_polygon<Polygon> joined;
        bg::union_(covered, polygon, joined);
        covered = std::move(joined);
    }
    return bg::area(covered);
}

double Length(const std::vector<std::vector<XY>>& strokes)
{
    double length = 0.0;
    for (const auto& points : strokes) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            length += std::hypot(points[i + 1].x - points[i].x, points[i + 1].y - points[i].y);
    }
    return length;
}

// The same lines drawn in another order, each either way round and each closed outline from another
// corner, or given as their two-point sides one by one, bound the same faces, each once, and the faces
// together cover the area the drawing covers, counted by hand.
TEST(PolygonTest, TheFacesDoNotDependOnTheDrawingOrder)
{
    const struct {
        const char* label;
        std::vector<std::vector<XY>> strokes;
        double covered;
    } networks[] = {
        {"a square touching a notch's corner", kTouchingCorner, 16},
        {"a square hanging by a line",
         {{{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}, {{2, 2}, {2, 3}}}, 12},
        {"a face pinched at a corner",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{2, 0}, {3, 2}, {2, 4}, {1, 2}, {2, 0}}}, 16},
        {"a face hanging by one point",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}}}, 20},
        {"squares inside squares", kNestedSquares, 900},
        {"a grid of crossing lines",
         {{{-2, 0}, {22, 0}}, {{-2, 10}, {22, 10}}, {{-2, 20}, {22, 20}}, {{0, -2}, {0, 22}}, {{10, -2}, {10, 22}},
          {{20, -2}, {20, 22}}},
         400},
        {"outlines overlapping along part of a side",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{5, 0}, {15, 0}, {15, 8}, {5, 8}, {5, 0}}}, 140},
        {"a T-junction and a notch",
         {{{0, 0}, {10, 0}, {10, 6}, {6, 6}, {6, 10}, {0, 10}, {0, 0}}, {{0, 5}, {10, 5}}, {{5, 0}, {5, 5}}}, 84},
    };
    std::mt19937 random(20261215);
    for (const auto& network : networks) {
        SCOPED_TRACE(network.label);
        std::vector<Face> reference;
        {
            OwnedList strokes;
            for (const auto& points : network.strokes)
                strokes.Add(points);
            OwnedList result;
            MakePolygon(&strokes, 0, &result);
            reference = Faces(result);
            double total = 0.0;
            for (const Face& face : reference)
                total += std::get<4>(face) / 1000.0;
            EXPECT_NEAR(total, network.covered, 1e-6);
        }
        for (int trial = 0; trial < 40; ++trial)
            ASSERT_EQ(FacesOf(Redrawn(network.strokes, random, trial % 2 != 0)), reference) << "trial " << trial;
    }
}

// A generated drawing near the tolerance: what is drawn, and the polygons whose union it encloses.
struct NearDrawing {
    std::vector<std::vector<XY>> strokes;
    std::vector<std::vector<XY>> covers;
};

// A star-shaped outline of 5 to 8 corners, anticlockwise, with, by kind: 0, up to three copies whose
// corners slipped by up to 0.7 x the tolerance from its own (so that copies may lie farther apart than
// the tolerance, each near the outline); 1, three lines across it whose crossings lie within a third of
// the tolerance of one point, and a slipped copy; 2, loose chains whose ends lie within 0.9 x the
// tolerance of its corners or sides: one round a bulge outside a side, one hanging out of a corner, one
// from near a side across and out.
NearDrawing MakeNearDrawing(std::mt19937& random, int kind)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double tolerance = kNearCornerTolerance;
    auto slipped = [&](XY p, double most) {
        const double distance = most * unit(random);
        const double angle = kTwoPi * unit(random);
        return XY{p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)};
    };
    auto closed = [](std::vector<XY> points) {
        points.push_back(points.front());
        return points;
    };
    const int corners = 5 + (int)(random() % 4);
    const XY centre{200.0 * unit(random) - 100.0, 200.0 * unit(random) - 100.0};
    std::vector<XY> outline;
    for (int i = 0; i < corners; ++i) {
        const double angle = kTwoPi * (i + 0.6 * unit(random)) / corners;
        const double radius = 20.0 + 30.0 * unit(random);
        outline.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    NearDrawing drawing;
    drawing.strokes.push_back(closed(outline));
    drawing.covers.push_back(outline);
    auto addCopy = [&](double most) {
        std::vector<XY> copy;
        for (const XY& p : outline)
            copy.push_back(slipped(p, most));
        drawing.strokes.push_back(closed(copy));
    };
    auto along = [&](int side, double t) {
        const XY& a = outline[side];
        const XY& b = outline[(side + 1) % corners];
        return XY{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    auto outward = [&](int side, double distance) {
        const XY& a = outline[side];
        const XY& b = outline[(side + 1) % corners];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        return XY{(b.y - a.y) / length * distance, -(b.x - a.x) / length * distance};
    };
    if (kind == 0) {
        for (int copies = 1 + (int)(random() % 3); copies > 0; --copies)
            addCopy(0.7 * tolerance);
    } else if (kind == 1) {
        for (int line = 0; line < 3; ++line) {
            const XY through = slipped(centre, tolerance / 6.0);
            const double angle = kPi * (line + 0.5 * unit(random)) / 3.0;
            drawing.strokes.push_back({{through.x - 120.0 * std::cos(angle), through.y - 120.0 * std::sin(angle)},
                                       {through.x + 120.0 * std::cos(angle), through.y + 120.0 * std::sin(angle)}});
        }
        addCopy(0.5 * tolerance);
    } else {
        const int side = (int)(random() % corners);
        const XY out = outward(side, 3.0);
        const XY middle = along(side, 0.5);
        const XY& from = outline[side];
        const XY& to = outline[(side + 1) % corners];
        drawing.strokes.push_back({slipped(from, 0.9 * tolerance), {middle.x + out.x, middle.y + out.y},
                                   slipped(to, 0.9 * tolerance)});
        drawing.covers.push_back({from, {middle.x + out.x, middle.y + out.y}, to});
        const int hanging = (side + 2) % corners;
        const XY away = outward(hanging, 15.0);
        drawing.strokes.push_back({slipped(outline[hanging], 0.9 * tolerance),
                                   {outline[hanging].x + away.x, outline[hanging].y + away.y}});
        // Through the centre, which sees the whole outline, and on out of it.
        const int first = (side + 3) % corners;
        const XY start = along(first, 0.3 + 0.4 * unit(random));
        const XY off = outward(first, 0.9 * tolerance * (2.0 * unit(random) - 1.0));
        const double reach = 120.0 / std::hypot(centre.x - start.x, centre.y - start.y);
        drawing.strokes.push_back({{start.x + off.x, start.y + off.y},
                                   {centre.x + reach * (centre.x - start.x), centre.y + reach * (centre.y - start.y)}});
    }
    return drawing;
}

// Generated drawings whose corners, crossings and ends lie within the tolerance of each other, each
// drawn in six more orders, directions and starting corners, bound the same faces every time, and the
// faces cover the area that the union of the drawn outlines covers (counted by Boost.Geometry) within
// the tolerance times the length of all drawn lines: the most that drawing points together by less than
// the tolerance, and leaving out hairlines, can add or take away.
TEST(PolygonTest, PointsNearEachOtherAreDrawnTogetherWhateverTheOrder)
{
    std::mt19937 random(20260314);
    for (int drawingNumber = 0; drawingNumber < 120; ++drawingNumber) {
        const int kind = drawingNumber % 3;
        SCOPED_TRACE(testing::Message() << "drawing " << drawingNumber << ", kind " << kind);
        const NearDrawing drawing = MakeNearDrawing(random, kind);
        const std::vector<Face> reference = FacesOf(drawing.strokes);
        ASSERT_FALSE(reference.empty());
        EXPECT_NEAR(TotalArea(reference), UnionArea(drawing.covers), kNearCornerTolerance * Length(drawing.strokes));
        for (int trial = 0; trial < 6; ++trial)
            ASSERT_TRUE(SameFaces(FacesOf(Redrawn(drawing.strokes, random, trial % 3 == 2)), reference)) << "trial " << trial;
    }
}

std::vector<XY> Loop(std::vector<XY> points)
{
    points.push_back(points.front());
    return points;
}

const std::vector<XY> kTriangle = {{0, 0}, {100, 0}, {50, 80}};
const std::vector<XY> kTriangleSlipped = {{0, 0.009}, {100, 0}, {50, 80}};
const std::vector<XY> kChainUnderTriangle = {{50, -0.0095}, {50, -50}, {100, -50}, {100, 0}};

// A 200 x 120 rectangle with its left lower corner at (x, y).
std::vector<XY> Rectangle(double x, double y)
{
    return Loop({{x, y}, {x + 200, y}, {x + 200, y + 120}, {x, y + 120}});
}

// Drawings of points near each other and of hairlines: how many faces, and what area they cover (where
// that is not stated, the union of the closed outlines within the tolerance times the length of the
// lines). No face has two corners closer than the tolerance, and the faces are the same drawn in other
// orders, directions and from other corners.
TEST(PolygonTest, PointsNearEachOtherAndHairlines)
{
    const struct {
        const char* label;
        std::vector<std::vector<XY>> strokes;
        int faces;       // -1: not stated
        double covered;  // < 0: the union of the closed outlines
    } cases[] = {
        // A chain ending near the bottom side of a triangle drawn twice, one copy's corner slipped: the
        // chain's end lies on the side whichever copy comes first.
        {"near corners, one order", {Loop(kTriangle), Loop(kTriangleSlipped), kChainUnderTriangle}, 2, 6500.2375},
        {"near corners, the other order", {Loop(kTriangleSlipped), Loop(kTriangle), kChainUnderTriangle}, 2,
         6500.2375},
        // Copies off by up to 0.1 mm, their sides crossing near each other's corners and near each other.
        {"a pentagon drawn three times",
         {Loop({{113.2, 35.21}, {1.5, 108.13}, {-111.57, 34.8}, {-74.84, -82.62}, {71.16, -85.48}}),
          Loop({{113.2804, 35.1149}, {1.5322, 108.2121}, {-111.5159, 34.7908}, {-74.7899, -82.6632},
                {71.2206, -85.4987}}),
          Loop({{113.2942, 35.1156}, {1.5165, 108.056}, {-111.5168, 34.8941}, {-74.8416, -82.5517},
                {71.1066, -85.5744}})},
         -1, -1},
        {"a triangle drawn twice, corners 0.01 to 0.18 mm off",
         {Loop({{106.01, 37.24}, {-80.44, 72.4}, {-23.89, -117.72}}),
          Loop({{106.001, 37.3329}, {-80.2681, 72.4448}, {-23.9011, -117.815}})},
         -1, -1},
        // The strips between the copies are hairlines and no faces; 0.1 mm apart they are faces.
        {"a rectangle traced twice 0.016 mm apart", {Rectangle(-300, 0), Rectangle(-299.989, 0.011)}, 1,
         199.989 * 119.989},
        {"a rectangle traced twice 0.14 mm apart", {Rectangle(-300, 0), Rectangle(-299.9, 0.1)}, 3,
         2 * 24000 - 199.9 * 119.9},
        {"a strip 0.015 mm wide", {Loop({{0, 0}, {100, 0}, {100, 0.015}, {0, 0.015}})}, 0, 0},
        {"a strip 0.035 mm wide", {Loop({{0, 0}, {100, 0}, {100, 0.035}, {0, 0.035}})}, 1, 3.5},
        {"a slanting strip 0.015 mm wide beside a square",
         {Loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), Loop({{10, 0}, {60, 30}, {60, 30.015}, {10, 0.015}})}, 1, 100},
    };
    std::mt19937 random(84);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OwnedList strokes;
        for (const auto& points : c.strokes)
            strokes.Add(points);
        OwnedList result;
        MakePolygon(&strokes, 0, &result);
        const std::vector<Face> faces = Faces(result);
        if (c.faces >= 0) {
            EXPECT_EQ((int)faces.size(), c.faces);
        }
        if (c.covered >= 0.0) {
            EXPECT_NEAR(TotalArea(faces), c.covered, 0.002);
        } else {
            std::vector<std::vector<XY>> outlines;
            for (const auto& points : c.strokes)
                outlines.push_back(points);
            EXPECT_NEAR(TotalArea(faces), UnionArea(outlines), kNearCornerTolerance * Length(c.strokes));
        }
        for (CStroke* entity : ListEntities(result)) {
            auto* face = static_cast<CLine*>(entity);
            for (int i = 0; i + 1 < face->GetSize(); ++i) {
                EXPECT_GE(std::hypot(face->GetPt(i + 1)->x - face->GetPt(i)->x, face->GetPt(i + 1)->y - face->GetPt(i)->y),
                          kNearCornerTolerance)
                    << "side " << i;
            }
        }
        for (int trial = 0; trial < 6; ++trial)
            ASSERT_TRUE(SameFaces(FacesOf(Redrawn(c.strokes, random, trial % 3 == 2)), faces)) << "trial " << trial;
    }
}

// Copies of one outline whose corners slipped by up to a thousandth of a millimetre, as a snap slips or a
// file written with fewer digits gives them, are one outline: one face of its area, however many copies.
TEST(PolygonTest, NearCopiesOfAnOutlineAreOneFace)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> slip(-0.001, 0.001);
    CLine exact;
    for (int i = 0; i <= 20; ++i)
        exact.AddPt(100.0 * std::cos(i % 20 * kTwoPi / 20), 100.0 * std::sin(i % 20 * kTwoPi / 20));
    for (int copies : {2, 10, 60}) {
        SCOPED_TRACE(copies);
        OwnedList strokes;
        for (int c = 0; c < copies; ++c) {
            std::vector<XY> points;
            for (int i = 0; i < 20; ++i)
                points.push_back({exact.GetPt(i)->x + slip(random), exact.GetPt(i)->y + slip(random)});
            std::rotate(points.begin(), points.begin() + c % 20, points.end());
            points.push_back(points.front());
            strokes.Add(points);
        }
        OwnedList result;
        MakePolygon(&strokes, 0, &result);
        ASSERT_EQ(result.GetCount(), 1);
        EXPECT_NEAR(std::fabs(static_cast<CLine*>(result.GetHead())->GetArea()), std::fabs(exact.GetArea()), 1.0);
    }
}

// From (x0, y0) to (x1, y1) through a point every step along the way, both ends included.
std::vector<XY> Dense(XY from, XY to, double step)
{
    const int steps = (int)std::ceil(std::hypot(to.x - from.x, to.y - from.y) / step - 1e-9);
    std::vector<XY> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return points;
}

// A 200 x 100 rectangle whose upper right corner is a quarter circle of the radius, through a point every
// step along it.
std::vector<XY> RoundedCorner(double radius, double step)
{
    std::vector<XY> points = {{0, 0}, {200, 0}};
    const int steps = (int)std::ceil(radius * kPi / 2.0 / step);
    for (int i = 0; i <= steps; ++i) {
        const double angle = kPi / 2.0 * i / steps;
        points.push_back({200 - radius + radius * std::cos(angle), 100 - radius + radius * std::sin(angle)});
    }
    points.push_back({0, 100});
    return Loop(points);
}

std::vector<XY> Joined(std::vector<std::vector<XY>> parts)
{
    std::vector<XY> points;
    for (const auto& part : parts)
        points.insert(points.end(), part.begin(), part.end());
    return points;
}

// Points closer together than the tolerance but farther apart along a line are no one point: a side drawn
// through many of them keeps its length, and a point within the tolerance of the line its neighbours draw
// is no corner, whatever the order and direction of drawing. How many corners the faces have together,
// and what they cover.
TEST(PolygonTest, PointsAlongALineAreNoCorners)
{
    const struct {
        const char* label;
        std::vector<std::vector<XY>> strokes;
        int corners;
        double covered;
        double within;
    } cases[] = {
        {"a side through a corner every 0.008 mm",
         {Loop(Joined({{{0, 0}, {4, 0}}, Dense({4, 50}, {0, 50}, 0.008)}))}, 4, 200, 1e-9},
        // The sides along the arc are no farther than the tolerance from it.
        {"a corner rounded by a 1 mm arc through a point every 0.008 mm", {RoundedCorner(1, 0.008)}, -1,
         20000 - (1 - kPi / 4), 0.02},
        {"a corner rounded by a 2 mm arc through a point every 0.005 mm", {RoundedCorner(2, 0.005)}, -1,
         20000 - 4 * (1 - kPi / 4), 0.04},
        // Corners 0.008 mm apart in a row, each from another outline: those 0.016 mm apart stay apart.
        {"a row of near corners of three outlines",
         {Loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), Loop({{10.008, 0}, {20, 0}, {20, 10}, {10.008, 10}}),
          Loop({{10.016, 10}, {20, 10}, {20, 20}, {10.016, 20}})},
         -1, 100 + 100 + 9.984 * 10, 1e-6},
        {"a corner 0.006 mm off the middle of a side", {Loop({{0, 0}, {5, -0.006}, {10, 0}, {10, 10}, {0, 10}})}, 4,
         100, 1e-9},
        {"a corner 0.03 mm off the middle of a side", {Loop({{0, 0}, {5, -0.03}, {10, 0}, {10, 10}, {0, 10}})}, 5,
         100.15, 1e-9},
        // A side drawn as a line of its own through the points, and a line across that ends on them: its
        // points are drawn together in twos and threes, its end less than the tolerance from where it was,
        // which moves the 2 mm high side beside it by less than the tolerance times half its height.
        {"a square whose lower side is another line through a point every 0.004 mm",
         {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}, Dense({0, 0}, {2, 0}, 0.004), {{1, 0}, {1, 2}}}, 8, 4,
         kNearCornerTolerance},
    };
    std::mt19937 random(88);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Face> faces = FacesOf(c.strokes);
        EXPECT_NEAR(TotalArea(faces), c.covered, c.within);
        if (c.corners >= 0) {
            OwnedList strokes;
            for (const auto& points : c.strokes)
                strokes.Add(points);
            OwnedList result;
            MakePolygon(&strokes, 0, &result);
            int corners = 0;
            for (CStroke* face : ListEntities(result))
                corners += static_cast<CLine*>(face)->GetSize() - 1;
            EXPECT_EQ(corners, c.corners);
        }
        for (int trial = 0; trial < 6; ++trial)
            ASSERT_TRUE(SameFaces(FacesOf(Redrawn(c.strokes, random, trial % 3 == 2)), faces)) << "trial " << trial;
    }
}

// The hairline test of a face does a bounded amount of work, each row and each side a row comes near
// counted, the rows crossing the face's longer extent: a comb of teeth narrower than the tolerance on a bar
// as narrow is a hairline where the test can be done, however long its teeth, and is taken as it is where
// the rows times the teeth they cross would pass a million.
TEST(PolygonTest, TheHairlineTestOfACombIsBounded)
{
    const struct {
        int teeth;
        double pitch;
        double length;
        int faces;
    } cases[] = {{3, 1, 70, 0}, {100, 1, 700, 0}, {100, 10, 700, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.teeth << " teeth " << c.pitch << " apart, " << c.length << " long");
        const double last = (c.teeth - 1) * c.pitch;
        std::vector<XY> comb = {{0, 0}, {last + 0.015, 0}};
        for (int k = c.teeth - 1; k >= 0; --k) {
            comb.push_back({k * c.pitch + 0.015, 0.015});
            comb.push_back({k * c.pitch + 0.015, c.length});
            comb.push_back({k * c.pitch, c.length});
            comb.push_back({k * c.pitch, 0.015});
        }
        EXPECT_EQ((int)FacesOf({Loop(comb)}).size(), c.faces);
    }
}

TEST(PolygonTest, SquareIsFivePointsFirstRepeated)
{
    OwnedList strokes;
    strokes.Add({{0, 0}, {10, 0}});
    strokes.Add({{10, 0}, {10, 10}});
    strokes.Add({{10, 10}, {0, 10}});
    strokes.Add({{0, 10}, {0, 0}});
    OwnedList result;
    MakePolygon(&strokes, 1, &result);
    ASSERT_EQ(result.GetCount(), 1);
    auto* square = static_cast<CLine*>(result.GetHead());
    ASSERT_EQ(square->GetSize(), 5);
    EXPECT_TRUE(*square->GetFirstPoint() == *square->GetLastPoint());
    EXPECT_DOUBLE_EQ(std::fabs(square->GetArea()), 100.0);
}

TEST(PolygonTest, PolygonsAlreadyInTheResultStay)
{
    OwnedList strokes;
    strokes.Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    OwnedList result;
    result.Add({{100, 100}, {110, 100}, {110, 110}, {100, 100}});
    MakePolygon(&strokes, 0, &result);
    EXPECT_EQ(result.GetCount(), 2);

    // An equal polygon already there is kept and the new one dropped as its duplicate.
    OwnedList again;
    again.Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    MakePolygon(&strokes, 0, &again);
    EXPECT_EQ(again.GetCount(), 1);
}

TEST(PolygonTest, NullListsDoNothing)
{
    OwnedList strokes;
    strokes.Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    MakePolygon(&strokes, 0, nullptr);
    OwnedList result;
    MakePolygon(nullptr, 0, &result);
    EXPECT_TRUE(result.IsEmpty());
    MakePolygon(&result, 0, &result);   // an empty list encloses nothing
    EXPECT_TRUE(result.IsEmpty());
}

}  // namespace
