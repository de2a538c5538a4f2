// Figures cut into triangles face by face: the triangles cover each figure (its area counted apart by
// the shoelace formula), do not overlap, cross no side and no dividing line, run anticlockwise, and on the
// drawn polygons no triangle is a needle whose sides rounded to 0.1 mm no longer close. Degenerate
// figures give no triangles or sane ones.
#include "slopeworks/area/FigureCutting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Segment = std::pair<CDPoint, CDPoint>;

// The corners of a drawn star of 20 corners and of a drawn polygon of 22 corners, anticlockwise: cut
// ear by ear without flips, both leave needles whose rounded sides no longer close.
const std::vector<CDPoint> kTwentyCorners = {
    {96.26, 10.161},     {131.817, 16.877},  {96.696, 41.707},   {79.13, 121.83},    {16.887, 36.972},
    {5.03, 31.681},      {-54.918, 107.19},  {-41.16, 75.944},   {-38.599, 51.535},  {-97.392, 59.116},
    {-126.844, 40.931},  {-43.643, 2.156},   {-64.731, -12.566}, {-30.331, -12.848}, {-108.825, -50.286},
    {-24.044, -49.918},  {-30.958, -79.312}, {-6.582, -46.592},  {32.478, -121.937}, {83.118, -0.009}};
const std::vector<CDPoint> kFourteenCorners = {
    {24.243, 146.842},  {-7.155, 108.671},  {-11.348, 57.403}, {-11.84, 28.98},   {-47.416, 72.606},
    {-73.969, 9.585},   {-124.864, 13.695}, {-110.517, -33.885}, {-98.047, -30.659}, {-40.46, -27.417},
    {-9.979, -47.799},  {3.234, -68.54},    {19.408, -57.968}, {54.984, -122.539}, {69.878, -59.743},
    {91.359, -54.61},   {141.138, -48.302}, {59.735, -16.536}, {72.511, 23.413},  {43.656, 82.468},
    {36.504, 84.337},   {11.404, 61.904}};

// The corners as a closed outline (first corner repeated), from the corner start on, backwards when
// asked.
std::vector<CDPoint> Closed(std::vector<CDPoint> corners, size_t start = 0, bool backwards = false)
{
    std::rotate(corners.begin(), corners.begin() + (long)start, corners.end());
    if (backwards)
        std::reverse(corners.begin(), corners.end());
    corners.push_back(corners.front());
    return corners;
}

// The area of the polygon less its holes, each by the shoelace formula over its corners taken from its
// first corner.
double Figure(const std::vector<CDPoint>& outer, const std::vector<std::vector<CDPoint>>& holes = {})
{
    auto shoelace = [](const std::vector<CDPoint>& corners) {
        double sum = 0.0;
        for (size_t k = 0; k < corners.size(); ++k) {
            const CDPoint here = corners[k] - corners[0];
            const CDPoint next = corners[(k + 1) % corners.size()] - corners[0];
            sum += here.x * next.y - next.x * here.y;
        }
        return std::fabs(sum) / 2.0;
    };
    double area = shoelace(outer);
    for (const auto& hole : holes)
        area -= shoelace(hole);
    return area;
}

// Twice the signed area, taken relative to the first corner so that far coordinates keep their digits.
double DoubleArea(const CDPoint& a, const CDPoint& b, const CDPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Which side of the line a to b p lies on, 0 within the rounding of the points' size.
int Side(const CDPoint& a, const CDPoint& b, const CDPoint& p)
{
    const double turn = DoubleArea(a, b, p);
    const double size = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs(turn) <= 1e-9 * size ? 0 : (turn > 0 ? 1 : -1);
}

// The open segments cross each other at one point inside both.
bool Cross(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d)
{
    return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

// The interiors of the anticlockwise triangles meet: no side of either has the other wholly outside.
bool Overlap(const FigureTriangle& one, const FigureTriangle& two)
{
    for (const auto* own : {&one, &two}) {
        const auto& other = own == &one ? two : one;
        for (int k = 0; k < 3; ++k) {
            const CDPoint& a = (*own)[k];
            const CDPoint& b = (*own)[(k + 1) % 3];
            if (std::all_of(other.begin(), other.end(), [&](const CDPoint& p) { return Side(a, b, p) <= 0; }))
                return false;
        }
    }
    return true;
}

// Sides rounded half up to 0.1 mm (0.01 m at 1:100), in tenths of a millimetre.
long long RoundedSide(const CDPoint& a, const CDPoint& b)
{
    return (long long)std::floor(std::hypot(b.x - a.x, b.y - a.y) * 10.0 + 0.5);
}

struct FigureCase {
    std::string name;
    std::vector<CDPoint> outline;
    std::vector<Segment> dividers;
    double area;      // of the figure
    bool noNeedles;   // every triangle's rounded sides still close
    int triangles;    // how many the cutting makes, 0 when not stated
};

// Checks the triangles of one figure; the name says which.
void ExpectCuts(const FigureCase& figure, const std::vector<FigureTriangle>& triangles)
{
    SCOPED_TRACE(figure.name);
    ASSERT_FALSE(triangles.empty());
    if (figure.triangles > 0) {
        EXPECT_EQ((int)triangles.size(), figure.triangles);
    }
    double area = 0.0;
    for (const FigureTriangle& t : triangles) {
        ASSERT_EQ(Side(t[0], t[1], t[2]), 1) << "clockwise or flat: (" << t[0].x << ", " << t[0].y << ")";
        area += DoubleArea(t[0], t[1], t[2]) / 2.0;
    }
    EXPECT_NEAR(area, figure.area, 1e-9 * std::max(1.0, figure.area));

    std::vector<Segment> lines = figure.dividers;
    for (size_t k = 0; k + 1 < figure.outline.size(); ++k)
        lines.emplace_back(figure.outline[k], figure.outline[k + 1]);
    for (size_t i = 0; i < triangles.size(); ++i) {
        const FigureTriangle& t = triangles[i];
        for (size_t j = i + 1; j < triangles.size(); ++j)
            EXPECT_FALSE(Overlap(t, triangles[j])) << "triangles " << i << " and " << j;
        for (int k = 0; k < 3; ++k) {
            for (const auto& [start, end] : lines)
                EXPECT_FALSE(Cross(t[k], t[(k + 1) % 3], start, end))
                    << "triangle " << i << " crosses (" << start.x << ", " << start.y << ") - (" << end.x << ", "
                    << end.y << ")";
        }
        if (figure.noNeedles) {
            const long long a = RoundedSide(t[0], t[1]);
            const long long b = RoundedSide(t[1], t[2]);
            const long long c = RoundedSide(t[2], t[0]);
            EXPECT_TRUE(a + b > c && b + c > a && c + a > b)
                << "needle (" << t[0].x << ", " << t[0].y << ") (" << t[1].x << ", " << t[1].y << ") (" << t[2].x
                << ", " << t[2].y << ")";
        }
    }
}

// A 100 mm square with a 40 mm square hole as the polygon builder gives it: round the outer outline
// through the corners where the dividing lines end, along a bridge from (0, 0) to the hole, round the
// hole clockwise and back.
std::vector<CDPoint> RingOutline()
{
    return {{0, 0},   {100, 0},  {100, 50}, {100, 100}, {0, 100},  {0, 50},  {0, 0},  {30, 30},
            {30, 50}, {30, 70},  {70, 70},  {70, 50},   {70, 30},  {30, 30}, {0, 0}};
}

double RingFigure()
{
    return Figure({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
}

// The 200 mm square under n vertical and n horizontal dividing lines evenly apart: its outline through
// every end, the lines cut where they cross.
FigureCase Grid(int n)
{
    std::vector<double> at;
    for (int k = 0; k <= n + 1; ++k)
        at.push_back(200.0 * k / (n + 1));
    FigureCase grid{"grid-" + std::to_string(n), {}, {}, Figure({{0, 0}, {200, 0}, {200, 200}, {0, 200}}), false,
                    2 * (n + 1) * (n + 1)};
    for (size_t k = 0; k + 1 < at.size(); ++k)
        grid.outline.emplace_back(at[k], 0.0);
    for (size_t k = 0; k + 1 < at.size(); ++k)
        grid.outline.emplace_back(200.0, at[k]);
    for (size_t k = at.size() - 1; k > 0; --k)
        grid.outline.emplace_back(at[k], 200.0);
    for (size_t k = at.size() - 1; k > 0; --k)
        grid.outline.emplace_back(0.0, at[k]);
    grid.outline.push_back(grid.outline.front());
    for (int line = 1; line <= n; ++line) {
        for (int k = 0; k <= n; ++k) {
            grid.dividers.emplace_back(CDPoint(at[line], at[k]), CDPoint(at[line], at[k + 1]));
            grid.dividers.emplace_back(CDPoint(at[k], at[line]), CDPoint(at[k + 1], at[line]));
        }
    }
    return grid;
}

std::vector<FigureCase> Cases()
{
    std::vector<FigureCase> cases;
    for (const auto& [name, corners] : {std::pair{"twenty corners", &kTwentyCorners},
                                        std::pair{"fourteen corners", &kFourteenCorners}}) {
        for (size_t start : {size_t(0), size_t(7), size_t(10), size_t(13)}) {
            for (bool backwards : {false, true}) {
                cases.push_back({std::string(name) + " from " + std::to_string(start) + (backwards ? " backwards" : ""),
                                 Closed(*corners, start, backwards), {}, Figure(*corners), true, 0});
            }
        }
    }
    cases.push_back({"ring with a line from the outer outline to the hole", RingOutline(),
                     {{{0, 50}, {30, 50}}}, RingFigure(), true, 0});
    cases.push_back({"ring with a line across the hole", RingOutline(),
                     {{{0, 50}, {30, 50}}, {{70, 50}, {100, 50}}}, RingFigure(), true, 0});
    cases.push_back({"ring with a line on the bridge", RingOutline(), {{{0, 0}, {30, 30}}}, RingFigure(), true, 0});
    // The square far from the origin with a triangle 100 x 0.02 mm cut off its foot.
    const std::vector<CDPoint> farSquare = {{100000, 100000}, {100100, 100000}, {100100, 100100}, {100000, 100100},
                                            {100000, 100000.02}};
    cases.push_back({"square at 100000 with a thin triangle", Closed(farSquare),
                     {{{100000, 100000.02}, {100100, 100000}}}, Figure(farSquare), false, 3});
    const std::vector<CDPoint> thinTriangle = {{100000, 100000}, {100100, 100000}, {100000, 100000.02}};
    cases.push_back({"thin triangle at 100000", Closed(thinTriangle), {}, Figure(thinTriangle), false, 1});
    const std::vector<CDPoint> strip = {{-400.0, 50.0}, {-350.0, 49.99985}, {-300.0, 50.0}, {-300.0, 51.0},
                                        {-400.0, 51.0}};
    // Every cutting of the strip has a triangle 100 mm long and under 1 mm high, whose rounded sides meet.
    cases.push_back({"thin strip with a corner off line", Closed(strip), {}, Figure(strip), false, 3});
    const std::vector<CDPoint> pinched = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}};
    cases.push_back({"two squares pinched at a corner", Closed(pinched), {},
                     Figure({{0, 0}, {10, 0}, {10, 10}, {0, 10}}) + Figure({{10, 10}, {20, 10}, {20, 20}, {10, 20}}),
                     true, 4});
    cases.push_back(Grid(8));
    return cases;
}

TEST(FigureCuttingTest, TrianglesCoverEachFigureWithoutOverlapOrNeedle)
{
    for (const FigureCase& figure : Cases())
        ExpectCuts(figure, CutFigure(figure.outline, figure.dividers));
}

// Figures that bound nothing give no triangles; those that bound something among repeated or straight
// corners give triangles of it only.
TEST(FigureCuttingTest, DegenerateFiguresGiveNothingOrSaneTriangles)
{
    const struct {
        const char* name;
        std::vector<CDPoint> outline;
        std::vector<Segment> dividers;
        double area;
    } cases[] = {
        {"nothing", {}, {}, 0.0},
        {"two points", {{0, 0}, {1, 0}}, {}, 0.0},
        {"one point repeated", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {}, 0.0},
        {"corners on one line", {{0, 0}, {1, 0}, {2, 0}, {0, 0}}, {}, 0.0},
        {"out and back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}}, {}, 0.0},
        {"repeated corners", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 0}}, {}, 50.0},
        {"straight corners", {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 5}, {0, 0}}, {}, 50.0},
        {"clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {}, 100.0},
        {"a loose dividing line", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{{0, 0}, {5, 5}}}, 100.0},
        {"a dividing line of no length", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{{5, 5}, {5, 5}}}, 100.0},
        {"huge", {{-1e6, -1e6}, {1e6, -1e6}, {1e6, 1e6}, {-1e6, 1e6}, {-1e6, -1e6}}, {}, 4e12},
        {"a hairline spike", {{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 10}, {0, 10}, {0, 0}}, {}, 100.0},
    };
    for (const auto& figure : cases) {
        SCOPED_TRACE(figure.name);
        const std::vector<FigureTriangle> triangles = CutFigure(figure.outline, figure.dividers);
        double area = 0.0;
        for (const FigureTriangle& t : triangles) {
            EXPECT_GT(DoubleArea(t[0], t[1], t[2]), 0.0);
            area += DoubleArea(t[0], t[1], t[2]) / 2.0;
        }
        EXPECT_NEAR(area, figure.area, 1e-9 * std::max(1.0, figure.area));
    }
}

// A dividing-line network standing apart inside the figure joins no face: the figure is not cut.
TEST(FigureCuttingTest, DividingLinesApartFromTheOutlineGiveNothing)
{
    const std::vector<CDPoint> square = Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<Segment> island = {{{3, 3}, {6, 3}}, {{6, 3}, {6, 6}}, {{6, 6}, {3, 3}}};
    EXPECT_TRUE(CutFigure(square, island).empty());
}

}  // namespace

// Refined by shape, a figure whose input angles are 60° or more is cut into triangles none of whose
// angles is under about 20.7° (the radius of each one's circle at most √2 times its shortest side), with
// corners inside its faces where its own do not give such triangles; the triangles still tile it, cross
// no side nor dividing line and overlap not.
TEST(FigureCuttingTest, RefinedByShapeNoTriangleIsThin)
{
    const auto always = [](const FigureTriangle&) { return true; };
    const std::vector<CDPoint> strip = {{0, 0}, {200, 0}, {200, 12}, {0, 12}};
    const std::vector<CDPoint> hexagon = {{0, 0}, {60, 0}, {90, 52}, {60, 104}, {0, 104}, {-30, 52}};
    // A square whose lower side has a corner every 5 mm: the fan of needles over them needs corners inside.
    std::vector<CDPoint> fineSide;
    for (int k = 0; k < 20; ++k)
        fineSide.emplace_back(5.0 * k, 0.0);
    fineSide.insert(fineSide.end(), {{100, 0}, {100, 100}, {0, 100}});
    const std::vector<FigureCase> figures = {
        {"a strip", Closed(strip), {}, Figure(strip), false, 0},
        {"a hexagon with a dividing line", Closed(hexagon), {{{0, 0}, {60, 104}}}, Figure(hexagon), false, 0},
        {"a ring", RingOutline(), {{{0, 50}, {30, 50}}}, RingFigure(), false, 0},
        {"a square with a finely cornered side", Closed(fineSide), {}, 10000.0, false, 0},
    };
    for (const FigureCase& figure : figures) {
        SCOPED_TRACE(figure.name);
        const RefinedCutting cut = CutFigureWithin(figure.outline, figure.dividers, always, 3000, std::sqrt(2.0));
        ASSERT_FALSE(cut.tooThin);
        ExpectCuts(figure, cut.triangles);
        bool innerCorner = false;
        for (const FigureTriangle& t : cut.triangles) {
            const double a = std::hypot(t[1].x - t[0].x, t[1].y - t[0].y);
            const double b = std::hypot(t[2].x - t[1].x, t[2].y - t[1].y);
            const double c = std::hypot(t[0].x - t[2].x, t[0].y - t[2].y);
            const double radius = a * b * c / (2.0 * DoubleArea(t[0], t[1], t[2]));
            EXPECT_LE(radius / std::min({a, b, c}), std::sqrt(2.0) * (1 + 1e-9))
                << "(" << t[0].x << ", " << t[0].y << ") (" << t[1].x << ", " << t[1].y << ") (" << t[2].x << ", "
                << t[2].y << ")";
            for (const CDPoint& p : t) {
                bool onLine = false;
                for (size_t k = 0; k + 1 < figure.outline.size() && !onLine; ++k)
                    onLine = Side(figure.outline[k], figure.outline[k + 1], p) == 0;
                for (const auto& [start, end] : figure.dividers)
                    onLine = onLine || Side(start, end, p) == 0;
                innerCorner = innerCorner || !onLine;
            }
        }
        EXPECT_EQ(innerCorner, figure.outline.size() > 20);
    }
}

// The least sum of a weight over every cutting of a convex polygon by its diagonals (the corners from first
// to last, cut off by the diagonal between them), counted cutting by cutting.
double LeastWeightOfEveryCutting(const std::vector<CDPoint>& corners, size_t first, size_t last,
                                 const std::function<double(const FigureTriangle&)>& weight)
{
    if (last - first < 2)
        return 0.0;
    double least = HUGE_VAL;
    for (size_t k = first + 1; k < last; ++k) {
        least = std::min(least, LeastWeightOfEveryCutting(corners, first, k, weight) +
                                    LeastWeightOfEveryCutting(corners, k, last, weight) +
                                    weight({corners[first], corners[k], corners[last]}));
    }
    return least;
}

// The cutting by diagonals whose rows come nearest their triangles covers the polygon without overlap,
// takes no row beyond its bound, weighs least of every cutting, and is the same whichever way round the
// polygon is drawn; it gives nothing for an outline that is no simple polygon or that no cutting fits.
TEST(FigureCuttingTest, TheCuttingNearestItsRowsWeighsLeast)
{
    // A weight every triangle has, least for a fan from no corner in particular: the sum of its sides.
    const auto perimeter = [](const FigureTriangle& t) {
        return std::hypot(t[1].x - t[0].x, t[1].y - t[0].y) + std::hypot(t[2].x - t[1].x, t[2].y - t[1].y) +
               std::hypot(t[0].x - t[2].x, t[0].y - t[2].y);
    };
    std::vector<CDPoint> octagon;
    for (int k = 0; k < 8; ++k)
        octagon.emplace_back(50.0 * std::cos(k * 0.785398 + 0.1 * (k % 3)), 30.0 * std::sin(k * 0.785398));
    double least = HUGE_VAL;
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "anticlockwise");
        const std::vector<CDPoint> outline = Closed(octagon, 0, backwards);
        const std::vector<FigureTriangle> cut = CutNearestRows(outline, perimeter);
        ExpectCuts({"octagon", outline, {}, Figure(octagon), false, 6}, cut);
        double weight = 0.0;
        for (const FigureTriangle& t : cut)
            weight += perimeter(t);
        EXPECT_NEAR(weight, LeastWeightOfEveryCutting(octagon, 0, octagon.size() - 1, perimeter), 1e-9);
        if (!backwards)
            least = weight;
        else
            EXPECT_EQ(weight, least);
    }

    // Polygons with corners pointing in: only the diagonals inside are taken.
    for (const auto& [name, corners] : {std::pair{"twenty corners", &kTwentyCorners},
                                        std::pair{"fourteen corners", &kFourteenCorners}}) {
        const std::vector<CDPoint> outline = Closed(*corners);
        ExpectCuts({name, outline, {}, Figure(*corners), false, (int)corners->size() - 2},
                   CutNearestRows(outline, perimeter));
    }

    // A row beyond its bound is never taken: the square is cut along the diagonal the rows allow.
    const std::vector<CDPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto notAcrossFromOrigin = [](const FigureTriangle& t) {
        const bool origin = std::any_of(t.begin(), t.end(), [](const CDPoint& p) { return p.x == 0 && p.y == 0; });
        const bool far = std::any_of(t.begin(), t.end(), [](const CDPoint& p) { return p.x == 10 && p.y == 10; });
        return origin && far ? std::nan("") : 0.0;
    };
    for (const FigureTriangle& t : CutNearestRows(Closed(square), notAcrossFromOrigin))
        EXPECT_EQ(notAcrossFromOrigin(t), 0.0);
    EXPECT_EQ(CutNearestRows(Closed(square), notAcrossFromOrigin).size(), 2u);

    std::vector<CDPoint> tooMany;
    for (size_t k = 0; k <= kMaxNearestRowsCorners; ++k)
        tooMany.emplace_back(std::cos(k * 0.0392), std::sin(k * 0.0392));
    const struct {
        const char* name;
        std::vector<CDPoint> outline;
        std::function<double(const FigureTriangle&)> rowMiss;
    } nothing[] = {
        {"sides crossing", Closed({{0, 0}, {10, 0}, {0, 10}, {10, 10}}), perimeter},
        {"a corner passed twice", Closed({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}),
         perimeter},
        {"no area", Closed({{0, 0}, {10, 0}, {20, 0}}), perimeter},
        {"not closed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, perimeter},
        {"too many corners", Closed(tooMany), perimeter},
        {"every row beyond its bound", Closed(square), [](const FigureTriangle&) { return std::nan(""); }},
    };
    for (const auto& c : nothing) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(CutNearestRows(c.outline, c.rowMiss).empty());
    }
}
