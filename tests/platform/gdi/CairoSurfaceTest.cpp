// The picture surface: what a device context draws into a PNG image, read back pixel by pixel: pens,
// lines that go on in one path, raster operations drawn as copies, figures and brushes, pixels and blocks.
#include "tests/platform/gdi/CairoSurfaceTestSupport.h"

namespace {

using namespace cairo_surface_test;

// ---- Pens ------------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, PenLinesKeepTheirColourWidthAndStyle)
{
    // The cases share one loop: draw runs in a fresh 80 x 80 picture, and name becomes the trace
    // text that tells which case failed.
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    // The probes sit on both sides of an edge. The 5-unit pen on row 30 inks rows 28 to 32, so 28
    // and 32 are blue while 26 and 34 stay white. Dashes repeat every 24 units: 0 to 17 ink, 18 to
    // 23 gap, 24 to 41 ink, 42 to 47 gap, then ink again at 48. Dots repeat every 6: 0 to 2 ink, 3
    // to 5 gap.
    const std::vector<Case> cases = {
        {"thin solid line covers its row from start to end",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(60, 10); }); },
         {{10, 10, kRed}, {35, 10, kRed}, {59, 10, kRed}, {35, 9, kWhite}, {35, 11, kWhite}, {5, 10, kWhite}, {65, 10, kWhite}}},
        {"wide pen is as wide as its width",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 5, kBlue, [](CDC& dc) { dc.MoveTo(10, 30); dc.LineTo(60, 30); }); },
         {{35, 28, kBlue}, {35, 30, kBlue}, {35, 32, kBlue}, {35, 26, kWhite}, {35, 34, kWhite}}},
        {"vertical polyline",
         [](CDC& dc) {
             // The corner at (20, 70) belongs to both sides of the chain; the probes at columns 19
             // and 21 and on row 69 check that neither side spills into a neighbouring pixel row
             // or column.
             const POINT chain[] = {{20, 5}, {20, 70}, {60, 70}};
             WithPen(dc, PS_SOLID, 1, kGreen, [&](CDC& dc) { dc.Polyline(chain, 3); });
         },
         {{20, 40, kGreen}, {40, 70, kGreen}, {20, 70, kGreen}, {19, 40, kWhite}, {21, 40, kWhite}, {40, 69, kWhite}}},
        {"dashes of 18 units and gaps of 6",
         [](CDC& dc) { WithPen(dc, PS_DASH, 1, kGreen, [](CDC& dc) { dc.MoveTo(0, 50); dc.LineTo(79, 50); }); },
         {{0, 50, kGreen}, {17, 50, kGreen}, {18, 50, kWhite}, {23, 50, kWhite}, {24, 50, kGreen}, {41, 50, kGreen},
          {42, 50, kWhite}, {48, 50, kGreen}}},
        {"dot gaps painted in the background colour when opaque",
         [](CDC& dc) {
             // The gaps take the background colour just on the line's own row, which is why (4,
             // 69), directly above a gap, must still be white.
             dc.SetBkMode(OPAQUE);
             dc.SetBkColor(kYellow);
             WithPen(dc, PS_DOT, 1, kBlue, [](CDC& dc) { dc.MoveTo(0, 70); dc.LineTo(79, 70); });
         },
         {{0, 70, kBlue}, {2, 70, kBlue}, {3, 70, kYellow}, {5, 70, kYellow}, {6, 70, kBlue}, {10, 70, kYellow},
          {4, 69, kWhite}}},
        {"dot gaps left alone when transparent",
         [](CDC& dc) {
             // Yellow is set although it must not show: if the mode were ignored, the gap at (4,
             // 70) would come out yellow instead of white.
             dc.SetBkMode(TRANSPARENT);
             dc.SetBkColor(kYellow);
             WithPen(dc, PS_DOT, 1, kBlue, [](CDC& dc) { dc.MoveTo(0, 70); dc.LineTo(79, 70); });
         },
         {{1, 70, kBlue}, {4, 70, kWhite}, {7, 70, kBlue}}},
        {"null pen draws nothing",
         [](CDC& dc) { WithPen(dc, PS_NULL, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(60, 10); }); },
         {{35, 10, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPixels(DrawPng(c.draw), c.probes);
    }
}

// ---- Lines that go on in one path ------------------------------------------------------------------

TEST_F(CairoSurfaceTest, LinesThatGoOnFromEachOtherAreOnePathUntilSomethingEndsIt)
{
    // It starts at (30, 10), where the line before it ends, so its first point adds nothing and
    // the path data must equal that of three LineTo calls.
    const POINT onwards[] = {{30, 10}, {30, 30}, {10, 30}};
    struct Case {
        const char* name;
        Drawing draw;
        // The whole list is compared, so an extra, missing or reordered figure fails the case.
        // Coordinates are shifted by 0.5 to run through pixel centres, and steps after the start
        // are relative: "M10.5 10.5l20 0 0 20-20 0" goes from (10, 10) right 20, down 20 and left
        // 20.
        std::vector<std::string> figures;   // the page's path data, in order
    };
    // Keeps one pen selected for the whole drawing, so a split in the path must come from what the
    // drawing does. The drawing is captured by value because the parameter is gone by the time the
    // returned function runs.
    auto red = [](Drawing draw) { return [draw](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, draw); }; };
    const std::vector<Case> cases = {
        {"lines from where the one before ended",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); dc.LineTo(10, 30); }),
         {"M10.5 10.5l20 0 0 20-20 0"}},
        {"a polyline from where a line ended",
         red([&](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.Polyline(onwards, 3); }),
         {"M10.5 10.5l20 0 0 20-20 0"}},
        {"a line to where the pen already is changes nothing",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); }),
         {"M10.5 10.5l20 0 0 20"}},
        {"a jump ends the path",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.MoveTo(40, 40); dc.LineTo(60, 40); }),
         {"M10.5 10.5l20 0", "M40.5 40.5l20 0"}},
        {"another pen ends the path",
         [](CDC& dc) {
             // The current position survives the change of pen: the blue line has no MoveTo and
             // still starts at (30, 10), where the red one ended.
             WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); });
             WithPen(dc, PS_SOLID, 1, kBlue, [](CDC& dc) { dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"another raster operation ends the path",
         red([](CDC& dc) {
             dc.MoveTo(10, 10);
             dc.LineTo(30, 10);
             // The operation changes between two lines that touch, so a missed split would show as
             // a single figure. The path data holds no colour, so this case checks the split and
             // not the inverted pen.
             dc.SetROP2(R2_NOTCOPYPEN);
             dc.LineTo(30, 30);
         }),
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"another clip region ends the path",
         red([](CDC& dc) {
             // The region holds both lines entirely, so the split comes from selecting it and not
             // from a line being cut by its edge.
             CRgn area;
             area.CreateRectRgn(0, 0, 70, 70);
             dc.MoveTo(10, 10);
             dc.LineTo(30, 10);
             dc.SelectClipRgn(&area);
             dc.LineTo(30, 30);
         }),
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"another primitive ends the path, and the line after it is a path of its own",
         red([](CDC& dc) {
             dc.MoveTo(10, 10);
             dc.LineTo(30, 10);
             // The pixel is written as a filled unit square at whole coordinates, without the
             // half-unit shift of lines. It must stand between the two lines in the file, since
             // later figures paint over earlier ones, and it leaves the current position at (30,
             // 10).
             dc.SetPixel(50, 50, kBlue);
             dc.LineTo(30, 30);
         }),
         {"M10.5 10.5l20 0", "M50 50l1 0 0 1-1 0z", "M30.5 10.5l0 20"}},
        {"a one-unit dashed pen keeps each line a path, each starting its dashes",
         [](CDC& dc) {
             // With a transparent background the gaps are not painted, so the expected list holds
             // nothing but the two lines.
             dc.SetBkMode(TRANSPARENT);
             WithPen(dc, PS_DASH, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"a wide pen is solid and joins whatever its style",
         [](CDC& dc) {
             // A plain pen wider than one unit has no dashes in GDI, so there is no pattern to
             // start again and the two lines can share one path.
             WithPen(dc, PS_DASH, 3, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0 0 20"}},
        {"points that repeat the one before add nothing to the path",
         red([](CDC& dc) {
             // Seven points, three of them distinct: the repeats at the start, middle and end must
             // each drop out and leave just the two steps.
             const POINT repeated[] = {{10, 10}, {10, 10}, {30, 10}, {30, 10}, {30, 10}, {30, 30}, {30, 30}};
             dc.Polyline(repeated, 7);
         }),
         {"M10.5 10.5l20 0 0 20"}},
        {"a polyline that stays on its first point is still a dot",
         red([](CDC& dc) {
             // The step "l0 0" has to stay in the data: a path without length is still painted as
             // a dot through its line caps, while a path with no step at all would leave nothing.
             const POINT still[] = {{10, 10}, {10, 10}, {10, 10}};
             dc.Polyline(still, 3);
         }),
         {"M10.5 10.5l0 0"}},
        {"a path is cut after as many points as it was given, repeated ones included",
         red([](CDC& dc) {
             // 1 << 14 is 16384 points, enough to fill a path by count although its data shrinks
             // to a single dot. If repeats were not counted, the next polyline would join it and
             // the result would be the one figure "M10.5 10.5l20 0".
             const std::vector<POINT> still(1 << 14, POINT{10, 10});
             dc.Polyline(still.data(), (int)still.size());
             // Starts exactly where the repeated points stay, with the same pen, so nothing but
             // the point count can separate the two figures.
             const POINT onwards[] = {{10, 10}, {30, 10}};
             dc.Polyline(onwards, 2);
         }),
         {"M10.5 10.5l0 0", "M10.5 10.5l20 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Figures(DrawSvg(c.draw)), c.figures);
    }
}

TEST_F(CairoSurfaceTest, PolylinesInOneCallDrawAsTheyDoOneCallEach)
{
    // The dashes of a line type come as many two-point polylines in one call: the picture must be the
    // one of a call each, whether the pieces go on from each other, jump, follow a path of another pen
    // that ends where they begin, or run past the points after which a path is cut.
    struct Case {
        const char* name;
        int style;
        int width;
        // Points 2i and 2i + 1 form piece i, so the length must be even; the number of pieces is
        // half the size.
        std::vector<POINT> points;     // two each
    };
    // Each turn adds a pair running from the last point to the new one, so all 16389 pieces form
    // one unbroken run. The first pair is (10, 10) to (10, 10), a piece without length. At i = 50
    // the x wraps, giving a long line from (59, 10) back to (10, 11).
    std::vector<POINT> longRun;
    for (int i = 0; i < (1 << 14) + 5; ++i) {
        const POINT at{10 + i % 50, 10 + (i / 50) % 50};
        longRun.push_back(longRun.empty() ? POINT{10, 10} : longRun.back());
        longRun.push_back(at);
    }
    // In order: a line, one going on from it, a jump to (40, 40), a piece without length at (60,
    // 40), a line going on from that, and a jump to (5, 70) that ends at the very first point.
    const std::vector<POINT> pieces = {{10, 10}, {30, 10}, {30, 10}, {30, 30}, {40, 40}, {60, 40},
                                       {60, 40}, {60, 40}, {60, 40}, {60, 70}, {5, 70},  {10, 10}};
    const std::vector<Case> cases = {
        {"one-unit solid pen", PS_SOLID, 1, pieces},
        {"one-unit dashed pen", PS_DASH, 1, pieces},
        {"wide pen", PS_SOLID, 3, pieces},
        {"a run longer than a path", PS_SOLID, 1, longRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the same drawing in two forms. The case is captured by reference, as it outlives
        // both drawings, but the flag by value, as it is a parameter that ends when this function
        // returns.
        const auto draw = [&c](bool together) {
            return [&c, together](CDC& dc) {
                dc.SetBkMode(TRANSPARENT);
                // A path of another pen ends where the pieces begin.
                WithPen(dc, PS_SOLID, 1, kBlue, [](CDC& dc) { dc.MoveTo(5, 5); dc.LineTo(10, 10); });
                WithPen(dc, c.style, c.width, kRed, [&c, together](CDC& dc) {
                    const int count = (int)c.points.size() / 2;
                    if (together) {
                        // PolyPolyline takes a length for each polyline; here each is 2, so the
                        // call consumes exactly 2 * count points.
                        const std::vector<DWORD> counts(count, 2);
                        EXPECT_TRUE(dc.PolyPolyline(c.points.data(), counts.data(), count));
                        return;
                    }
                    for (int i = 0; i < count; ++i)
                        dc.Polyline(&c.points[2 * i], 2);
                });
            };
        };
        // The SVG text is compared first, which catches a difference in how the paths are split
        // even where the ink would look the same.
        EXPECT_EQ(DrawSvg(draw(true), "together.svg"), DrawSvg(draw(false), "one-by-one.svg"));
        // The two pictures need different names: they are compared as files afterwards, and a
        // shared name would leave just the second one to compare with itself.
        DrawPng(draw(true), 80, 80, "together.png");
        DrawPng(draw(false), 80, 80, "one-by-one.png");
        EXPECT_EQ(ReadFile(m_folder.File("together.png")), ReadFile(m_folder.File("one-by-one.png")));
    }
    // A polyline of fewer than two points is refused, as a single call refuses it.
    const POINT point{10, 10};
    // A count of 1 is the smallest that is not a line. The expectation runs inside the drawing, so
    // the page itself is not looked at.
    const DWORD one = 1;
    DrawSvg([&](CDC& dc) { EXPECT_FALSE(dc.PolyPolyline(&point, &one, 1)); });
}

TEST_F(CairoSurfaceTest, AContinuedPathJoinsItsCornersWhereSeparateLinesLeaveThemOpen)
{
    // A 9-unit pen with flat ends and mitred joins along two sides of a square: only a join fills the
    // outer corner around (63, 63).
    auto widePen = [](CDC& dc, COLORREF color, const Drawing& draw) {
        // A geometric pen takes its colour from a brush, and its style carries the end cap and
        // join, which the shared WithPen helper is not used for here.
        LOGBRUSH brush{BS_SOLID, color, 0};
        CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 9, &brush);
        CPen* old = dc.SelectObject(&pen);
        draw(dc);
        dc.SelectObject(old);
    };
    // The pen is 9 wide around 60.5, so it covers 56 to 65 across each line. With flat ends the
    // first line stops at x = 60.5 and the second at y = 60.5, so neither reaches pixel (63, 63);
    // the mitred join extends to (65, 65) and fills it.
    const POINT corner[] = {{20, 60}, {60, 60}, {60, 20}};
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    // In the last case the second line begins at x = 20 with a full dash of 18, so 20 to 37 are
    // green and 38 is a gap. Had the pattern gone on from x = 0, its gap would cover 18 to 23 and
    // pixels 20 and 21 would be white.
    const std::vector<Case> cases = {
        {"two lines going on from each other",
         [&](CDC& dc) { widePen(dc, kRed, [](CDC& dc) { dc.MoveTo(20, 60); dc.LineTo(60, 60); dc.LineTo(60, 20); }); },
         {{63, 63, kRed}, {40, 60, kRed}, {60, 40, kRed}}},
        {"one polyline", [&](CDC& dc) { widePen(dc, kRed, [&](CDC& dc) { dc.Polyline(corner, 3); }); },
         {{63, 63, kRed}}},
        {"the second line in another colour",
         [&](CDC& dc) {
             widePen(dc, kRed, [](CDC& dc) { dc.MoveTo(20, 60); dc.LineTo(60, 60); });
             // No MoveTo here: the line starts from the position the red pen left. The colours
             // need separate strokes, so no join forms and the corner stays white.
             widePen(dc, kBlue, [](CDC& dc) { dc.LineTo(60, 20); });
         },
         {{63, 63, kWhite}, {40, 60, kRed}, {60, 40, kBlue}}},
        {"a pixel set between the lines",
         [&](CDC& dc) {
             widePen(dc, kRed, [](CDC& dc) {
                 dc.MoveTo(20, 60);
                 dc.LineTo(60, 60);
                 // The pixel lies far from the corner, so the open corner afterwards is caused by
                 // the path having ended and not by the pixel's own ink.
                 dc.SetPixel(5, 5, kGreen);
                 dc.LineTo(60, 20);
             });
         },
         {{63, 63, kWhite}, {5, 5, kGreen}}},
        {"a pixel read sees the line still waiting to be stroked",
         [&](CDC& dc) {
             widePen(dc, kRed, [](CDC& dc) {
                 dc.MoveTo(20, 60);
                 dc.LineTo(60, 60);
                 // The line may still be held back for a possible continuation, so reading a pixel
                 // has to stroke it first; otherwise this would return the white of the empty
                 // picture.
                 EXPECT_EQ(dc.GetPixel(40, 60), kRed);
             });
         },
         {{40, 60, kRed}}},
        {"one-unit dashes start again at the second line",
         [](CDC& dc) { WithPen(dc, PS_DASH, 1, kGreen, [](CDC& dc) { dc.MoveTo(0, 10); dc.LineTo(20, 10); dc.LineTo(50, 10); }); },
         {{17, 10, kGreen}, {18, 10, kWhite}, {20, 10, kGreen}, {21, 10, kGreen}, {37, 10, kGreen}, {38, 10, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPixels(DrawPng(c.draw), c.probes);
    }
}

// A walk of count points from the middle of a square of side units, each step up to reach units along
// either axis, turned back at the square's edges: a path that crosses itself again and again.
std::vector<POINT> RandomWalk(int count, int reach, int side, unsigned seed)
{
    std::vector<POINT> points;
    POINT at{side / 2, side / 2};
    // The generator is written out here so that a seed gives the same walk on each run. Unsigned
    // arithmetic makes the overflow in the multiplication well defined.
    unsigned state = seed;
    auto step = [&] {
        state = state * 1103515245u + 12345u;
        // Uses the higher bits, since the low bits of such a generator repeat quickly. For reach
        // 12 the remainder is 0 to 24, and subtracting 12 gives a step from -12 to 12.
        return (int)((state >> 16) % (unsigned)(2 * reach + 1)) - reach;
    };
    for (int i = 0; i < count; ++i) {
        // The point is stored before the step, so the walk starts in the middle and has exactly
        // count points; the step after the last one is computed but not used.
        points.push_back(at);
        // x and y are stepped in separate statements, which fixes the order in which they draw
        // numbers. Clamping keeps the points in 0 to side - 1, and a walk pushed against a corner
        // can repeat a point.
        at.x = std::clamp<LONG>(at.x + step(), 0, side - 1);
        at.y = std::clamp<LONG>(at.y + step(), 0, side - 1);
    }
    return points;
}

TEST_F(CairoSurfaceTest, ALongPathIsDrawnAsTheWholePathStrokedAtOnce)
{
    // The image strokes a long path in pieces; the picture must be the one of the whole path stroked at
    // once by Cairo with the pen's look, but for the smoothing of edges where lines of two pieces meet in a
    // pixel: no cap where the path goes on, every corner joined, the dashes going on.
    constexpr int kSide = 200;
    // The settings given to Cairo for the reference picture. A square cap lengthens each dash by
    // half the width at both ends, so for the one-unit pen {8, 7, 2, 7} inks 9, leaves 6, inks 3
    // and leaves 6: the same period of 24 with longer ink.
    struct Look {
        double width;
        cairo_line_cap_t cap;
        cairo_line_join_t join;
        std::vector<double> dashes;     // as Cairo draws them with square caps
    };
    struct Case {
        const char* name;
        UINT style;
        int width;
        // Each polyline after the first must begin at the point where the one before it ended; the
        // reference drawing skips that shared point.
        std::vector<std::vector<POINT>> calls;  // the path, given in these polylines one after another
        Look look;
    };
    // A five-pointed star, each point a sharp corner, from a polyline of its first line given with many
    // repeats of its end: more points than a page gathers before it strokes them.
    std::vector<POINT> tips;
    // Steps of 144 degrees from the top, y growing downwards: k = 0 gives (100, 20), k = 1 gives
    // (147, 165). Five steps make two full turns, so the sixth point falls on the first and closes
    // the star.
    for (int k = 0; k <= 5; ++k) {
        const double angle = k * 0.8 * 3.14159265358979 - 3.14159265358979 / 2;
        tips.push_back(POINT{100 + (LONG)std::lround(80 * std::cos(angle)), 100 + (LONG)std::lround(80 * std::sin(angle))});
    }
    // 16384 points: the first is tips[0] and all the others are tips[1]. The path reaches its cut
    // while standing on tips[1], so the corner there must be joined from the direction of a line
    // that lies thousands of points back.
    std::vector<POINT> repeated(1 << 14, tips[1]);
    repeated.front() = tips[0];
    const std::vector<std::vector<POINT>> star = {repeated, std::vector<POINT>(tips.begin() + 1, tips.end())};
    const UINT bevelled = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL;
    const std::vector<Case> cases = {
        {"one-unit pen", PS_SOLID, 1, {RandomWalk(2000, 12, kSide, 1)}, {1, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_MITER, {}}},
        {"one-unit dashed pen on an opaque background", PS_DASHDOT, 1, {RandomWalk(2000, 12, kSide, 2)},
         {1, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_MITER, {8, 7, 2, 7}}},
        {"wide pen with square ends and bevelled joins", bevelled, 5, {RandomWalk(1200, 10, kSide, 3)},
         {5, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_BEVEL, {}}},
        {"wide pen with flat ends and mitred joins", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 5,
         {RandomWalk(1200, 10, kSide, 5)}, {5, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_JOIN_MITER, {}}},
        {"wide round pen", PS_SOLID, 4, {RandomWalk(1200, 10, kSide, 4)}, {4, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_JOIN_ROUND, {}}},
        {"a star going on from many repeated points", bevelled, 7, star, {7, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_JOIN_BEVEL, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixels pieces = DrawPng(
            [&c](CDC& dc) {
                // Matters to the dashed pen, whose gaps are painted in this colour because the
                // background mode is left as it is; yellow then stands apart from both the blue
                // ink and the white page.
                dc.SetBkColor(kYellow);
                LOGBRUSH brush{BS_SOLID, kBlue, 0};
                CPen pen;
                // Geometric styles carry caps and joins and are created from a brush; the plain
                // styles are created from a colour.
                if (c.style & PS_GEOMETRIC)
                    pen.CreatePen((int)c.style, c.width, &brush);
                else
                    pen.CreatePen((int)c.style, c.width, kBlue);
                CPen* old = dc.SelectObject(&pen);
                // All polylines are drawn under one selection of the pen, so nothing between the
                // calls ends the path.
                for (const std::vector<POINT>& call : c.calls)
                    dc.Polyline(call.data(), (int)call.size());
                dc.SelectObject(old);
            },
            kSide, kSide, "pieces.png");

        // The whole path, stroked by Cairo itself.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
        cairo_t* cr = cairo_create(image);
        // A new image surface starts out black, so it is painted white to match the empty picture.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Rebuilds all calls as one path: just the very first point is a move, and later calls
        // start at their second point. The first call is recognised by its address, so the loop
        // must take the calls by reference. The added 0.5 puts the lines through pixel centres.
        for (const std::vector<POINT>& call : c.calls)
            for (size_t i = &call == &c.calls.front() ? 0 : 1; i < call.size(); ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, call[i].x + 0.5, call[i].y + 0.5);
        cairo_set_line_width(cr, c.look.width);
        cairo_set_line_cap(cr, c.look.cap);
        cairo_set_line_join(cr, c.look.join);
        // 10 is also the GDI default. A mitre is cut to a bevel where two lines meet at less than
        // about 11.5 degrees, and a random walk has such corners, so both pictures need the same
        // limit.
        cairo_set_miter_limit(cr, 10);
        // An opaque dashed pen is two strokes: the solid path in yellow, then the blue dashes on
        // top. The first stroke must preserve the path, since cairo_stroke would clear it and
        // leave nothing to dash.
        if (!c.look.dashes.empty()) {
            cairo_set_source_rgb(cr, 1, 1, 0);
            cairo_stroke_preserve(cr);
            cairo_set_dash(cr, c.look.dashes.data(), (int)c.look.dashes.size(), 0);
        }
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_stroke(cr);
        cairo_destroy(cr);
        const std::string wholePath = m_folder.File("whole.png");
        // The reference also goes through a PNG file, so both pictures are read back by the same
        // code before they are compared.
        ASSERT_EQ(cairo_surface_write_to_png(image, wholePath.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(image);
        const Pixels whole(wholePath);

        // A pixel the whole path covers wholly, or not at all, is the same in the pieces' picture but where
        // lines of several pieces share it (each smooths its colour: together they fall short of the whole
        // colour by 1/e of it at most); a pixel on the smoothed edge of the whole path's lines may differ
        // more, where lines of several pieces lie on it.
        int largest = 0, inked = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const COLORREF a = pieces.At(x, y), b = whole.At(x, y);
                // Counts the reference's pixels with ink, smoothed ones included, for the check on
                // the picture's coverage below.
                inked += b != kWhite;
                // Selects by the reference's colour: pure white, blue or yellow means a pixel
                // wholly outside or wholly covered. Blended edge pixels are passed over, as they
                // may rightly differ more.
                if (b == kWhite || b == kBlue || b == kYellow)
                    largest = std::max({largest, std::abs(GetRValue(a) - GetRValue(b)),
                                        std::abs(GetGValue(a) - GetGValue(b)), std::abs(GetBValue(a) - GetBValue(b))});
            }
        // If n pieces each cover 1/n of a pixel, (1 - 1/n)^n of the old colour shows through: a
        // quarter for two, or 64 of 255, rising towards 1/e, about 94. The limit sits just above
        // that.
        EXPECT_LE(largest, 96);
        // Guards the comparison itself: between 400 and 30000 of the 40000 pixels must carry ink,
        // as a nearly empty or nearly full picture would match too easily.
        EXPECT_GT(inked, kSide * kSide / 100);
        EXPECT_LT(inked, kSide * kSide * 3 / 4);
    }
}

// ---- Raster operations -----------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, RasterOperationsDrawAsCopiesInAPicture)
{
    // One rectangle tests both colours: its border shows what the operation does to the pen and
    // its inside what it does to the brush.
    struct Case {
        int rop;
        COLORREF pen;       // what the green pen leaves
        COLORREF brush;     // what the blue brush leaves
    };
    // Each channel is taken from 255: green's 160 becomes 95, and blue (0, 0, 255) becomes (255,
    // 255, 0).
    const COLORREF greenInverse = RGB(255, 95, 255), blueInverse = RGB(255, 255, 0);
    // Operations that would combine with what is below give the plain pen and brush colours. A
    // real XOR of blue with the grey would leave (128, 128, 127), so the probes tell the two
    // apart.
    const std::vector<Case> cases = {
        {R2_COPYPEN, kGreen, kBlue},     {R2_XORPEN, kGreen, kBlue},   {R2_NOTXORPEN, kGreen, kBlue},
        {R2_NOT, kGreen, kBlue},         {R2_MERGEPEN, kGreen, kBlue}, {R2_MASKPEN, kGreen, kBlue},
        {R2_NOTCOPYPEN, greenInverse, blueInverse}, {R2_BLACK, kBlack, kBlack}, {R2_WHITE, kWhite, kWhite},
        {R2_NOP, kGrey, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rop " + std::to_string(c.rop));
        // On grey, twice: a second XOR figure does not take the first one away.
        Pixels pixels = DrawPng([&](CDC& dc) {
            // Grey is filled before the operation is set. It differs from black, white and both
            // drawing colours, so an untouched pixel cannot pass for a painted one.
            dc.FillSolidRect(0, 0, 80, 80, kGrey);
            dc.SetROP2(c.rop);
            WithPenAndBrush(dc, kGreen, kBlue, [](CDC& dc) {
                dc.Rectangle(10, 10, 50, 50);
                dc.Rectangle(10, 10, 50, 50);
            });
        });
        // The box from 10 to 50 has its right border on column 49, and (70, 70) checks that
        // nothing outside it changed.
        ExpectPixels(pixels, {{10, 30, c.pen}, {49, 30, c.pen}, {30, 30, c.brush}, {70, 70, kGrey}});
    }
}

// ---- Figures and brushes ---------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, FiguresFillInsideTheirOutlineByTheFillMode)
{
    // The points visit every second tip, so the sides cross and wind twice around the middle. Two
    // is even, so the alternate mode leaves (40, 40) empty; it is not zero, so the winding mode
    // fills it.
    const POINT star[] = {{40, 2}, {63, 72}, {4, 28}, {76, 28}, {17, 72}};
    // Both squares run in the same direction, so the hole depends on the alternate mode: the inner
    // area is crossed an even number of times. The winding mode would fill it.
    const POINT ring[] = {{10, 10}, {70, 10}, {70, 70}, {10, 70}, {25, 25}, {55, 25}, {55, 55}, {25, 55}};
    const int ringCounts[] = {4, 4};
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    auto filled = [](Drawing draw) {
        return [draw](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, draw); };
    };
    // The round figures share a box from 10 to 70 with its centre at (40, 40), and their last four
    // numbers are two points that give the start and end directions: (70, 40) is east, (40, 10)
    // north and (10, 40) west. The arc's probe on its outline has a tolerance because curves are
    // smoothed.
    const std::vector<Case> cases = {
        {"rectangle: outline on the border of its box, brush inside",
         filled([](CDC& dc) { dc.Rectangle(10, 10, 50, 40); }),
         {{10, 20, kBlack}, {49, 20, kBlack}, {30, 10, kBlack}, {30, 39, kBlack}, {11, 11, kBlue}, {30, 25, kBlue},
          {48, 38, kBlue}, {50, 25, kWhite}, {30, 40, kWhite}, {9, 25, kWhite}}},
        {"rectangle without outline stops a pixel short",
         [](CDC& dc) {
             CBrush brush(kBlue);
             CBrush* old = dc.SelectObject(&brush);
             // Without a pen the fill ends one pixel earlier than the outline would: column 48 and
             // row 38 are the last filled, while 49 and 39 stay white.
             dc.SelectStockObject(NULL_PEN);
             dc.Rectangle(10, 10, 50, 40);
             // The brush is a local that ends before the device context does, so it is taken out
             // of the context first.
             dc.SelectObject(old);
         },
         {{10, 10, kBlue}, {48, 38, kBlue}, {49, 25, kWhite}, {25, 39, kWhite}}},
        {"ellipse", filled([](CDC& dc) { dc.Ellipse(10, 10, 70, 50); }),
         {{40, 30, kBlue}, {20, 30, kBlue}, {12, 12, kWhite}, {68, 48, kWhite}, {75, 30, kWhite}}},
        {"pie: counter-clockwise from east to north is the upper right quarter",
         filled([](CDC& dc) { dc.Pie(10, 10, 70, 70, 70, 40, 40, 10); }),
         {{55, 25, kBlue}, {25, 25, kWhite}, {25, 55, kWhite}, {55, 55, kWhite}}},
        {"chord: counter-clockwise from east to west is the upper half",
         filled([](CDC& dc) { dc.Chord(10, 10, 70, 70, 70, 40, 10, 40); }),
         {{40, 20, kBlue}, {40, 60, kWhite}}},
        {"chord drawn clockwise is the lower half",
         filled([](CDC& dc) {
             // The end points equal those of the case before; the direction alone moves the chord
             // from the upper half to the lower.
             dc.SetArcDirection(AD_CLOCKWISE);
             dc.Chord(10, 10, 70, 70, 70, 40, 10, 40);
         }),
         {{40, 60, kBlue}, {40, 20, kWhite}}},
        {"arc: outline only, whatever brush is selected",
         filled([](CDC& dc) { dc.Arc(10, 10, 70, 70, 70, 40, 10, 40); }),
         {{40, 10, kBlack, 16}, {40, 30, kWhite}, {40, 69, kWhite}}},
        {"self-crossing star, alternate: the middle stays empty",
         filled([&](CDC& dc) { dc.Polygon(star, 5); }),
         {{40, 40, kWhite}, {40, 15, kBlue}, {12, 30, kBlue}}},
        {"self-crossing star, winding: the middle is filled",
         filled([&](CDC& dc) {
             dc.SetPolyFillMode(WINDING);
             dc.Polygon(star, 5);
         }),
         {{40, 40, kBlue}, {40, 15, kBlue}}},
        {"two polygons: the inner one is a hole",
         filled([&](CDC& dc) { dc.PolyPolygon(ring, ringCounts, 2); }),
         {{15, 40, kBlue}, {40, 15, kBlue}, {40, 40, kWhite}, {25, 40, kBlack}}},
        {"hatched brush: lines 8 units apart on an opaque background",
         [](CDC& dc) {
             // The hatch lines lie on multiples of 8 of the page, not of the rectangle, which
             // starts at 4: rows and columns 16 and 24 are red, 20 and 30 show the background.
             CBrush hatch(HS_CROSS, kRed);
             CBrush* old = dc.SelectObject(&hatch);
             dc.SelectStockObject(NULL_PEN);
             dc.SetBkColor(kYellow);
             dc.Rectangle(4, 4, 60, 60);
             dc.SelectObject(old);
         },
         {{16, 20, kRed}, {20, 16, kRed}, {24, 37, kRed}, {20, 20, kYellow}, {30, 30, kYellow}, {65, 16, kWhite}}},
        {"hatched brush on a transparent background",
         [](CDC& dc) {
             CBrush hatch(HS_HORIZONTAL, kRed);
             CBrush* old = dc.SelectObject(&hatch);
             dc.SetBkMode(TRANSPARENT);
             dc.SetBkColor(kYellow);
             dc.FillSolidRect(0, 0, 80, 80, kGrey);
             // Set again after the grey fill so that yellow is the current background colour when
             // the hatch is drawn; a yellow pixel at (20, 20) would show that the transparent mode
             // was ignored.
             dc.SetBkColor(kYellow);
             dc.Rectangle(4, 4, 60, 60);
             dc.SelectObject(old);
         },
         {{20, 16, kRed}, {20, 20, kGrey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPixels(DrawPng(c.draw), c.probes);
    }
}

TEST_F(CairoSurfaceTest, ClipRegionKeepsDrawingInsideIt)
{
    Pixels pixels = DrawPng([](CDC& dc) {
        CRgn left, lower;
        left.CreateRectRgn(0, 0, 40, 80);
        lower.CreateRectRgn(0, 60, 80, 80);
        dc.SelectClipRgn(&left);
        dc.FillSolidRect(0, 0, 80, 80, kBlue);
        // Selecting a region replaces the one before it and does not intersect with it: (60, 70)
        // lies outside the left region and still turns red.
        dc.SelectClipRgn(&lower);
        dc.FillSolidRect(0, 0, 80, 80, kRed);
        // Passing null removes the clip; the pixel at (79, 0) lies outside both regions, so it
        // appears just if neither is still in force.
        dc.SelectClipRgn(nullptr);
        dc.SetPixel(79, 0, kGreen);
    });
    ExpectPixels(pixels, {{20, 20, kBlue}, {60, 20, kWhite}, {20, 70, kRed}, {60, 70, kRed}, {79, 0, kGreen}});
}

// ---- Pixels and blocks -----------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, PixelsAndBlocksOfPatternsAndBitmaps)
{
    // The cases capture it by reference, so it must live until the loop at the end has run them.
    QuarterDib dib;
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    // A grey ground lets white, black and untouched results be told apart, and the blue brush is
    // what the pattern operations should use.
    auto onGrey = [](Drawing draw) {
        return [draw](CDC& dc) {
            dc.FillSolidRect(0, 0, 80, 80, kGrey);
            CBrush brush(kBlue);
            CBrush* old = dc.SelectObject(&brush);
            draw(dc);
            dc.SelectObject(old);
        };
    };
    // Stretching 2 x 2 pixels to 40 x 40 gives each a block of 20 with a hard edge: (19, 19) is
    // red and (20, 20) already yellow. StretchDIBits returns the number of source rows, here 2.
    // The mirrored case starts at x = 39 and runs left over 40 columns, down to 0. SetPixel at x =
    // 80 is one past the last column and is refused.
    const std::vector<Case> cases = {
        {"set pixel", [](CDC& dc) { EXPECT_EQ(dc.SetPixel(5, 6, kRed), kRed); EXPECT_EQ(dc.SetPixel(80, 6, kRed), CLR_INVALID); },
         {{5, 6, kRed}, {6, 6, kWhite}, {5, 5, kWhite}}},
        {"pattern copy fills with the brush", onGrey([](CDC& dc) { dc.PatBlt(10, 10, 20, 20, PATCOPY); }),
         {{10, 10, kBlue}, {29, 29, kBlue}, {30, 30, kGrey}}},
        {"pattern inversion draws as a copy", onGrey([](CDC& dc) { dc.PatBlt(10, 10, 20, 20, PATINVERT); }),
         {{20, 20, kBlue}}},
        {"blackness", onGrey([](CDC& dc) { dc.PatBlt(10, 10, 20, 20, BLACKNESS); }), {{20, 20, kBlack}}},
        {"whiteness", onGrey([](CDC& dc) { dc.PatBlt(10, 10, 20, 20, WHITENESS); }), {{20, 20, kWhite}}},
        {"destination inversion leaves the picture", onGrey([](CDC& dc) { dc.PatBlt(10, 10, 20, 20, DSTINVERT); }),
         {{20, 20, kGrey}}},
        {"bottom-up bitmap stretched: its top row at the top",
         [&](CDC& dc) { EXPECT_EQ(dc.StretchDIBits(0, 0, 40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY), 2); },
         {{5, 5, kRed}, {35, 5, kGreen}, {5, 35, kBlue}, {35, 35, kYellow}, {19, 19, kRed}, {20, 20, kYellow}, {45, 5, kWhite}}},
        {"negative width mirrors left and right",
         [&](CDC& dc) { dc.StretchDIBits(39, 0, -40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY); },
         {{5, 5, kGreen}, {35, 5, kRed}, {5, 35, kYellow}, {35, 35, kBlue}}},
        {"inverted source copy",
         [&](CDC& dc) { dc.StretchDIBits(0, 0, 40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, NOTSRCCOPY); },
         {{5, 5, RGB(0, 255, 255)}, {5, 35, RGB(255, 255, 0)}}},
        {"source inversion draws as a copy",
         [&](CDC& dc) { dc.StretchDIBits(0, 0, 40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCINVERT); },
         {{5, 5, kRed}, {35, 35, kYellow}}},
        {"source beyond the bitmap reads as white (the bottom row's right pixel, then nothing)",
         [&](CDC& dc) {
             dc.FillSolidRect(0, 0, 80, 80, kGrey);
             // Asks for source columns 1 and 2 of a bitmap that has just 0 and 1. Row 0 of a
             // bottom-up bitmap is the bottom one, so the left 20 columns are yellow; the right 20
             // must be painted white, not left grey.
             dc.StretchDIBits(0, 0, 40, 20, 1, 0, 2, 1, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
         },
         {{5, 10, kYellow}, {35, 10, kWhite}, {45, 10, kGrey}}},
        {"block transfer from a memory context",
         [](CDC& dc) {
             CDC memory;
             memory.CreateCompatibleDC(&dc);
             CBitmap bitmap;
             // Made from the drawing's context: in GDI a bitmap compatible with a new memory
             // context would be monochrome.
             bitmap.CreateCompatibleBitmap(&dc, 10, 10);
             CBitmap* old = memory.SelectObject(&bitmap);
             memory.FillSolidRect(0, 0, 10, 10, kGreen);
             // Red covers the right half from column 5, which lands on 30 + 5 = 35, so the probes
             // at 34 and 35 sit on either side of the colour change.
             memory.FillSolidRect(5, 0, 5, 10, kRed);
             dc.BitBlt(30, 30, 10, 10, &memory, 0, 0, SRCCOPY);
             // The bitmap is declared after the memory context and so destroyed before it; it must
             // no longer be selected by then.
             memory.SelectObject(old);
         },
         {{30, 30, kGreen}, {34, 39, kGreen}, {35, 30, kRed}, {39, 39, kRed}, {40, 35, kWhite}, {29, 35, kWhite}}},
        {"half-transparent black over white is grey",
         [](CDC& dc) {
             CDC memory;
             memory.CreateCompatibleDC(&dc);
             CBitmap bitmap;
             bitmap.CreateCompatibleBitmap(&dc, 4, 4);
             CBitmap* old = memory.SelectObject(&bitmap);
             // A constant alpha of 128 with no per-pixel alpha: white keeps 255 - 128 = 127 in
             // each channel. The source is never drawn to, so the case relies on a new bitmap
             // being black.
             BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
             EXPECT_TRUE(dc.AlphaBlend(10, 10, 20, 20, &memory, 0, 0, 4, 4, blend));
             memory.SelectObject(old);
         },
         {{20, 20, RGB(127, 127, 127)}, {40, 40, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPixels(DrawPng(c.draw), c.probes);
    }
}

TEST_F(CairoSurfaceTest, GetPixelReadsWhatWasDrawnOnlyInAnImage)
{
    std::string path = m_folder.File("read.png");
    // The surface is used directly and not through DrawPng, because pixels are read while the
    // drawing is still open. The context is declared after the surface, so it goes away first.
    auto image = CPictureSurface::CreatePng(path.c_str(), 20, 20);
    CDC dc;
    dc.CreateSurfaceDC(image.get());
    dc.FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(15, 15), kWhite);
    // Column 25 is outside the 20-pixel picture, which gives the invalid colour, unlike the
    // undrawn but valid (15, 15), which is white.
    EXPECT_EQ(dc.GetPixel(25, 5), CLR_INVALID);

    auto page = CPictureSurface::CreatePdf(m_folder.File("read.pdf").c_str(), 10, 10);
    CDC pageDc;
    pageDc.CreateSurfaceDC(page.get(), TRUE);
    pageDc.FillSolidRect(0, 0, 10, 10, kRed);
    // Red was drawn at this spot, so the invalid colour comes from the surface being a PDF page,
    // which holds drawing commands and no pixels to read.
    EXPECT_EQ(pageDc.GetPixel(5, 5), CLR_INVALID);
}

} // namespace
