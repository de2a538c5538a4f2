// Polygon building: the faces enclosed by crossing and touching lines and polylines, with dangling
// lines, separate outlines, networks whose first piece bounds no face, and outlines drawn along each
// other.
#include "core/entities/MyObList.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/LineGeometry.h"
#include "core/entities/Vect.h"
#include "core/operations/Polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
// along each other: three faces that fill what the highest outline holds once, and quickly (each copy
// of a shared segment gave the faces again, and 300 corners three times took seconds).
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
