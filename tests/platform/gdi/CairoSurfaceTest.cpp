// The picture surface: what a device context draws into a PNG image, read back pixel by pixel (pens,
// brushes, figures, raster operations drawn as copies, text, blocks), the SVG and PDF pages, writing the
// file in one piece, and input far outside the picture that must not break it.
#include "platform/gdi/PictureSurface.h"
#include "platform/base/Exception.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/PdfContent.h"

#include <cairo.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// A folder of its own, removed with everything left in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "cairo-surface-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~TempFolder() { Remove(m_path); }

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Entries() const { return ListFolder(m_path); }

private:
    static void Remove(const std::string& path)
    {
        if (path.empty())
            return;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (const std::string& name : ListFolder(path))
                Remove(path + "/" + name);
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }
    std::string m_path;
};

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A PNG picture read back from its file.
class Pixels {
public:
    explicit Pixels(const std::string& path)
        : m_image(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy)
    {
        cairo_surface_flush(m_image.get());
    }

    bool Loaded() const { return cairo_surface_status(m_image.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(m_image.get()); }
    int Height() const { return cairo_image_surface_get_height(m_image.get()); }
    COLORREF At(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_image.get());
        int stride = cairo_image_surface_get_stride(m_image.get());
        return ColorFromPixel(reinterpret_cast<const uint32_t*>(data + (ptrdiff_t)y * stride)[x]);
    }
    bool SameAs(const Pixels& other) const
    {
        if (Width() != other.Width() || Height() != other.Height())
            return false;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }
    // The smallest rectangle holding every pixel that is not the background colour ((0,0,0,0): none).
    RECT Ink(COLORREF background = kWhite) const
    {
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.left == INT_MAX ? RECT{0, 0, 0, 0} : box;
    }
    int Count(const std::function<bool(COLORREF)>& test) const
    {
        int count = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }

private:
    std::shared_ptr<cairo_surface_t> m_image;
};

std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

using Drawing = std::function<void(CDC&)>;

class CairoSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    // Draws through a device context into a PNG picture, writes it and reads it back.
    Pixels DrawPng(const Drawing& draw, int width = 80, int height = 80, const std::string& name = "picture.png")
    {
        std::string path = m_folder.File(name);
        auto surface = CPictureSurface::CreatePng(path.c_str(), width, height);
        {
            CDC dc;
            EXPECT_TRUE(dc.CreateSurfaceDC(surface.get()));
            draw(dc);
        }
        surface->Finish();
        Pixels pixels(path);
        EXPECT_TRUE(pixels.Loaded());
        return pixels;
    }

    // Draws through a device context onto an SVG page of 8 x 8 mm (80 x 80 units), writes it and reads
    // the file back.
    std::string DrawSvg(const Drawing& draw, const std::string& name = "page.svg")
    {
        std::string path = m_folder.File(name);
        auto surface = CPictureSurface::CreateSvg(path.c_str(), 8, 8);
        {
            CDC dc;
            EXPECT_TRUE(dc.CreateSurfaceDC(surface.get()));
            draw(dc);
        }
        surface->Finish();
        return ReadFile(path);
    }

    // The path data of the figures of an SVG page (clips left out), in order.
    static std::vector<std::string> Figures(const std::string& svg)
    {
        std::vector<std::string> figures;
        const std::string start = "\n<path d=\"";
        for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
            size_t from = at + start.size();
            figures.push_back(svg.substr(from, svg.find('"', from) - from));
        }
        return figures;
    }

    // A pixel's expected colour; curved outlines are smoothed, so their pixels may differ a little.
    struct Probe {
        int x;
        int y;
        COLORREF color;
        int tolerance = 0;  // per channel
    };
    static void ExpectPixels(const Pixels& pixels, const std::vector<Probe>& probes)
    {
        for (const Probe& probe : probes) {
            COLORREF found = pixels.At(probe.x, probe.y);
            int difference = std::max({std::abs(GetRValue(found) - GetRValue(probe.color)),
                                       std::abs(GetGValue(found) - GetGValue(probe.color)),
                                       std::abs(GetBValue(found) - GetBValue(probe.color))});
            EXPECT_LE(difference, probe.tolerance)
                << Hex(found) << " for " << Hex(probe.color) << " at (" << probe.x << "," << probe.y << ")";
        }
    }

    TempFolder m_folder;
};

// A pen selected for the drawing and put back afterwards.
void WithPen(CDC& dc, int style, int width, COLORREF color, const Drawing& draw)
{
    CPen pen(style, width, color);
    CPen* old = dc.SelectObject(&pen);
    draw(dc);
    dc.SelectObject(old);
}

void WithPenAndBrush(CDC& dc, COLORREF penColor, COLORREF brushColor, const Drawing& draw)
{
    CPen pen(PS_SOLID, 1, penColor);
    CBrush brush(brushColor);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    draw(dc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// ---- Pens ------------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, PenLinesKeepTheirColourWidthAndStyle)
{
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"thin solid line covers its row from start to end",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(60, 10); }); },
         {{10, 10, kRed}, {35, 10, kRed}, {59, 10, kRed}, {35, 9, kWhite}, {35, 11, kWhite}, {5, 10, kWhite}, {65, 10, kWhite}}},
        {"wide pen is as wide as its width",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 5, kBlue, [](CDC& dc) { dc.MoveTo(10, 30); dc.LineTo(60, 30); }); },
         {{35, 28, kBlue}, {35, 30, kBlue}, {35, 32, kBlue}, {35, 26, kWhite}, {35, 34, kWhite}}},
        {"vertical polyline",
         [](CDC& dc) {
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
             dc.SetBkMode(OPAQUE);
             dc.SetBkColor(kYellow);
             WithPen(dc, PS_DOT, 1, kBlue, [](CDC& dc) { dc.MoveTo(0, 70); dc.LineTo(79, 70); });
         },
         {{0, 70, kBlue}, {2, 70, kBlue}, {3, 70, kYellow}, {5, 70, kYellow}, {6, 70, kBlue}, {10, 70, kYellow},
          {4, 69, kWhite}}},
        {"dot gaps left alone when transparent",
         [](CDC& dc) {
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
    const POINT onwards[] = {{30, 10}, {30, 30}, {10, 30}};
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<std::string> figures;   // the page's path data, in order
    };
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
             WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); });
             WithPen(dc, PS_SOLID, 1, kBlue, [](CDC& dc) { dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"another raster operation ends the path",
         red([](CDC& dc) {
             dc.MoveTo(10, 10);
             dc.LineTo(30, 10);
             dc.SetROP2(R2_NOTCOPYPEN);
             dc.LineTo(30, 30);
         }),
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"another clip region ends the path",
         red([](CDC& dc) {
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
             dc.SetPixel(50, 50, kBlue);
             dc.LineTo(30, 30);
         }),
         {"M10.5 10.5l20 0", "M50 50l1 0 0 1-1 0z", "M30.5 10.5l0 20"}},
        {"a one-unit dashed pen keeps each line a path, each starting its dashes",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             WithPen(dc, PS_DASH, 1, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0", "M30.5 10.5l0 20"}},
        {"a wide pen is solid and joins whatever its style",
         [](CDC& dc) {
             WithPen(dc, PS_DASH, 3, kRed, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.LineTo(30, 30); });
         },
         {"M10.5 10.5l20 0 0 20"}},
        {"points that repeat the one before add nothing to the path",
         red([](CDC& dc) {
             const POINT repeated[] = {{10, 10}, {10, 10}, {30, 10}, {30, 10}, {30, 10}, {30, 30}, {30, 30}};
             dc.Polyline(repeated, 7);
         }),
         {"M10.5 10.5l20 0 0 20"}},
        {"a polyline that stays on its first point is still a dot",
         red([](CDC& dc) {
             const POINT still[] = {{10, 10}, {10, 10}, {10, 10}};
             dc.Polyline(still, 3);
         }),
         {"M10.5 10.5l0 0"}},
        {"a path is cut after as many points as it was given, repeated ones included",
         red([](CDC& dc) {
             const std::vector<POINT> still(1 << 14, POINT{10, 10});
             dc.Polyline(still.data(), (int)still.size());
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
        std::vector<POINT> points;     // two each
    };
    std::vector<POINT> longRun;
    for (int i = 0; i < (1 << 14) + 5; ++i) {
        const POINT at{10 + i % 50, 10 + (i / 50) % 50};
        longRun.push_back(longRun.empty() ? POINT{10, 10} : longRun.back());
        longRun.push_back(at);
    }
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
        const auto draw = [&c](bool together) {
            return [&c, together](CDC& dc) {
                dc.SetBkMode(TRANSPARENT);
                // A path of another pen ends where the pieces begin.
                WithPen(dc, PS_SOLID, 1, kBlue, [](CDC& dc) { dc.MoveTo(5, 5); dc.LineTo(10, 10); });
                WithPen(dc, c.style, c.width, kRed, [&c, together](CDC& dc) {
                    const int count = (int)c.points.size() / 2;
                    if (together) {
                        const std::vector<DWORD> counts(count, 2);
                        EXPECT_TRUE(dc.PolyPolyline(c.points.data(), counts.data(), count));
                        return;
                    }
                    for (int i = 0; i < count; ++i)
                        dc.Polyline(&c.points[2 * i], 2);
                });
            };
        };
        EXPECT_EQ(DrawSvg(draw(true), "together.svg"), DrawSvg(draw(false), "one-by-one.svg"));
        DrawPng(draw(true), 80, 80, "together.png");
        DrawPng(draw(false), 80, 80, "one-by-one.png");
        EXPECT_EQ(ReadFile(m_folder.File("together.png")), ReadFile(m_folder.File("one-by-one.png")));
    }
    // A polyline of fewer than two points is refused, as a single call refuses it.
    const POINT point{10, 10};
    const DWORD one = 1;
    DrawSvg([&](CDC& dc) { EXPECT_FALSE(dc.PolyPolyline(&point, &one, 1)); });
}

TEST_F(CairoSurfaceTest, AContinuedPathJoinsItsCornersWhereSeparateLinesLeaveThemOpen)
{
    // A 9-unit pen with flat ends and mitred joins along two sides of a square: only a join fills the
    // outer corner around (63, 63).
    auto widePen = [](CDC& dc, COLORREF color, const Drawing& draw) {
        LOGBRUSH brush{BS_SOLID, color, 0};
        CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 9, &brush);
        CPen* old = dc.SelectObject(&pen);
        draw(dc);
        dc.SelectObject(old);
    };
    const POINT corner[] = {{20, 60}, {60, 60}, {60, 20}};
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"two lines going on from each other",
         [&](CDC& dc) { widePen(dc, kRed, [](CDC& dc) { dc.MoveTo(20, 60); dc.LineTo(60, 60); dc.LineTo(60, 20); }); },
         {{63, 63, kRed}, {40, 60, kRed}, {60, 40, kRed}}},
        {"one polyline", [&](CDC& dc) { widePen(dc, kRed, [&](CDC& dc) { dc.Polyline(corner, 3); }); },
         {{63, 63, kRed}}},
        {"the second line in another colour",
         [&](CDC& dc) {
             widePen(dc, kRed, [](CDC& dc) { dc.MoveTo(20, 60); dc.LineTo(60, 60); });
             widePen(dc, kBlue, [](CDC& dc) { dc.LineTo(60, 20); });
         },
         {{63, 63, kWhite}, {40, 60, kRed}, {60, 40, kBlue}}},
        {"a pixel set between the lines",
         [&](CDC& dc) {
             widePen(dc, kRed, [](CDC& dc) {
                 dc.MoveTo(20, 60);
                 dc.LineTo(60, 60);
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
    unsigned state = seed;
    auto step = [&] {
        state = state * 1103515245u + 12345u;
        return (int)((state >> 16) % (unsigned)(2 * reach + 1)) - reach;
    };
    for (int i = 0; i < count; ++i) {
        points.push_back(at);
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
        std::vector<std::vector<POINT>> calls;  // the path, given in these polylines one after another
        Look look;
    };
    // A five-pointed star, each point a sharp corner, from a polyline of its first line given with many
    // repeats of its end: more points than a page gathers before it strokes them.
    std::vector<POINT> tips;
    for (int k = 0; k <= 5; ++k) {
        const double angle = k * 0.8 * 3.14159265358979 - 3.14159265358979 / 2;
        tips.push_back(POINT{100 + (LONG)std::lround(80 * std::cos(angle)), 100 + (LONG)std::lround(80 * std::sin(angle))});
    }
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
                dc.SetBkColor(kYellow);
                LOGBRUSH brush{BS_SOLID, kBlue, 0};
                CPen pen;
                if (c.style & PS_GEOMETRIC)
                    pen.CreatePen((int)c.style, c.width, &brush);
                else
                    pen.CreatePen((int)c.style, c.width, kBlue);
                CPen* old = dc.SelectObject(&pen);
                for (const std::vector<POINT>& call : c.calls)
                    dc.Polyline(call.data(), (int)call.size());
                dc.SelectObject(old);
            },
            kSide, kSide, "pieces.png");

        // The whole path, stroked by Cairo itself.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const std::vector<POINT>& call : c.calls)
            for (size_t i = &call == &c.calls.front() ? 0 : 1; i < call.size(); ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, call[i].x + 0.5, call[i].y + 0.5);
        cairo_set_line_width(cr, c.look.width);
        cairo_set_line_cap(cr, c.look.cap);
        cairo_set_line_join(cr, c.look.join);
        cairo_set_miter_limit(cr, 10);
        if (!c.look.dashes.empty()) {
            cairo_set_source_rgb(cr, 1, 1, 0);
            cairo_stroke_preserve(cr);
            cairo_set_dash(cr, c.look.dashes.data(), (int)c.look.dashes.size(), 0);
        }
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_stroke(cr);
        cairo_destroy(cr);
        const std::string wholePath = m_folder.File("whole.png");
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
                inked += b != kWhite;
                if (b == kWhite || b == kBlue || b == kYellow)
                    largest = std::max({largest, std::abs(GetRValue(a) - GetRValue(b)),
                                        std::abs(GetGValue(a) - GetGValue(b)), std::abs(GetBValue(a) - GetBValue(b))});
            }
        EXPECT_LE(largest, 96);
        EXPECT_GT(inked, kSide * kSide / 100);
        EXPECT_LT(inked, kSide * kSide * 3 / 4);
    }
}

// ---- Raster operations -----------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, RasterOperationsDrawAsCopiesInAPicture)
{
    struct Case {
        int rop;
        COLORREF pen;       // what the green pen leaves
        COLORREF brush;     // what the blue brush leaves
    };
    const COLORREF greenInverse = RGB(255, 95, 255), blueInverse = RGB(255, 255, 0);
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
            dc.FillSolidRect(0, 0, 80, 80, kGrey);
            dc.SetROP2(c.rop);
            WithPenAndBrush(dc, kGreen, kBlue, [](CDC& dc) {
                dc.Rectangle(10, 10, 50, 50);
                dc.Rectangle(10, 10, 50, 50);
            });
        });
        ExpectPixels(pixels, {{10, 30, c.pen}, {49, 30, c.pen}, {30, 30, c.brush}, {70, 70, kGrey}});
    }
}

// ---- Figures and brushes ---------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, FiguresFillInsideTheirOutlineByTheFillMode)
{
    const POINT star[] = {{40, 2}, {63, 72}, {4, 28}, {76, 28}, {17, 72}};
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
    const std::vector<Case> cases = {
        {"rectangle: outline on the border of its box, brush inside",
         filled([](CDC& dc) { dc.Rectangle(10, 10, 50, 40); }),
         {{10, 20, kBlack}, {49, 20, kBlack}, {30, 10, kBlack}, {30, 39, kBlack}, {11, 11, kBlue}, {30, 25, kBlue},
          {48, 38, kBlue}, {50, 25, kWhite}, {30, 40, kWhite}, {9, 25, kWhite}}},
        {"rectangle without outline stops a pixel short",
         [](CDC& dc) {
             CBrush brush(kBlue);
             CBrush* old = dc.SelectObject(&brush);
             dc.SelectStockObject(NULL_PEN);
             dc.Rectangle(10, 10, 50, 40);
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
        dc.SelectClipRgn(&lower);
        dc.FillSolidRect(0, 0, 80, 80, kRed);
        dc.SelectClipRgn(nullptr);
        dc.SetPixel(79, 0, kGreen);
    });
    ExpectPixels(pixels, {{20, 20, kBlue}, {60, 20, kWhite}, {20, 70, kRed}, {60, 70, kRed}, {79, 0, kGreen}});
}

// ---- Pixels and blocks -----------------------------------------------------------------------------

// A 2 x 2 bitmap of 32 bits, bottom-up: the picture's top row red, green; its bottom row blue, yellow.
struct QuarterDib {
    BITMAPINFO info{};
    uint32_t bits[4] = {0x0000FF, 0xFFFF00, 0xFF0000, 0x00A000}; // stored bottom row first

    QuarterDib()
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = 2;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
    }
};

TEST_F(CairoSurfaceTest, PixelsAndBlocksOfPatternsAndBitmaps)
{
    QuarterDib dib;
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;
    };
    auto onGrey = [](Drawing draw) {
        return [draw](CDC& dc) {
            dc.FillSolidRect(0, 0, 80, 80, kGrey);
            CBrush brush(kBlue);
            CBrush* old = dc.SelectObject(&brush);
            draw(dc);
            dc.SelectObject(old);
        };
    };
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
             dc.StretchDIBits(0, 0, 40, 20, 1, 0, 2, 1, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
         },
         {{5, 10, kYellow}, {35, 10, kWhite}, {45, 10, kGrey}}},
        {"block transfer from a memory context",
         [](CDC& dc) {
             CDC memory;
             memory.CreateCompatibleDC(&dc);
             CBitmap bitmap;
             bitmap.CreateCompatibleBitmap(&dc, 10, 10);
             CBitmap* old = memory.SelectObject(&bitmap);
             memory.FillSolidRect(0, 0, 10, 10, kGreen);
             memory.FillSolidRect(5, 0, 5, 10, kRed);
             dc.BitBlt(30, 30, 10, 10, &memory, 0, 0, SRCCOPY);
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
    auto image = CPictureSurface::CreatePng(path.c_str(), 20, 20);
    CDC dc;
    dc.CreateSurfaceDC(image.get());
    dc.FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(15, 15), kWhite);
    EXPECT_EQ(dc.GetPixel(25, 5), CLR_INVALID);

    auto page = CPictureSurface::CreatePdf(m_folder.File("read.pdf").c_str(), 10, 10);
    CDC pageDc;
    pageDc.CreateSurfaceDC(page.get(), TRUE);
    pageDc.FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(pageDc.GetPixel(5, 5), CLR_INVALID);
}

// ---- Text ------------------------------------------------------------------------------------------

// A font of cells height pixels high (half as wide per byte) naming face (Shift-JIS bytes).
void WithFont(CDC& dc, const char* face, int height, int escapement, const Drawing& draw)
{
    CFont font;
    font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    CFont* old = dc.SelectObject(&font);
    draw(dc);
    dc.SelectObject(old);
}

TEST_F(CairoSurfaceTest, JapaneseTextDrawsGlyphsOfItsColourInsideItsCells)
{
    // A face fontconfig does not know ("ＭＳ ゴシック") falls back to the installed Japanese one.
    Pixels pixels = DrawPng(
        [](CDC& dc) {
            dc.SetTextColor(kRed);
            dc.SetBkMode(TRANSPARENT);
            WithFont(dc, "ＭＳ ゴシック", 32, 0, [](CDC& dc) { dc.TextOut(10, 20, "日本語"); });
        },
        120, 80);
    // The face's ascent is a little taller than the cell's, so its tallest glyphs may reach a pixel or
    // two above the cells.
    RECT ink = pixels.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + 96);
    EXPECT_GE(ink.top, 20 - 3);
    EXPECT_LE(ink.bottom, 20 + 32);
    EXPECT_GT(ink.right - ink.left, 70) << "three characters across their cells";
    EXPECT_GT(pixels.Count([](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }), 100);
    EXPECT_EQ(pixels.Count([](COLORREF c) { return GetRValue(c) < 200 || GetGValue(c) > GetRValue(c); }), 0)
        << "only shades of the text colour";
}

TEST_F(CairoSurfaceTest, TextLiesAroundItsReferencePointByAlignmentAndEscapement)
{
    // "日本" in 20-pixel cells: 40 wide, ascent 16, descent 4.
    struct Case {
        const char* name;
        UINT align;
        int escapement;
        RECT cells;      // where the run's cells lie for the reference point (60, 60)
    };
    const std::vector<Case> cases = {
        {"left top", TA_LEFT | TA_TOP, 0, {60, 60, 100, 80}},
        {"right bottom", TA_RIGHT | TA_BOTTOM, 0, {20, 40, 60, 60}},
        {"centre baseline", TA_CENTER | TA_BASELINE, 0, {40, 44, 80, 64}},
        {"turned a quarter counter-clockwise: the run goes up", TA_LEFT | TA_TOP, 900, {60, 20, 80, 60}},
        {"turned half round: the run goes left, upside down", TA_LEFT | TA_TOP, 1800, {20, 40, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels pixels = DrawPng(
            [&](CDC& dc) {
                dc.SetTextAlign(c.align);
                dc.SetBkMode(TRANSPARENT);
                WithFont(dc, "IPAGothic", 20, c.escapement, [](CDC& dc) { dc.TextOut(60, 60, "日本"); });
            },
            120, 120);
        RECT ink = pixels.Ink();
        EXPECT_GE(ink.left, c.cells.left - 1);
        EXPECT_LE(ink.right, c.cells.right + 1);
        EXPECT_GE(ink.top, c.cells.top - 1);
        EXPECT_LE(ink.bottom, c.cells.bottom + 1);
        // The glyphs fill most of their cells along the run.
        long long runLength = std::max(c.cells.right - c.cells.left, c.cells.bottom - c.cells.top);
        EXPECT_GT(std::max(ink.right - ink.left, ink.bottom - ink.top), runLength * 3 / 4);
    }
}

TEST_F(CairoSurfaceTest, OpaqueTextFillsItsCellsWithTheBackgroundColour)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        Pixels pixels = DrawPng([&](CDC& dc) {
            dc.SetBkMode(mode);
            dc.SetBkColor(kYellow);
            // A space first: its cell has no glyph.
            WithFont(dc, "IPAGothic", 20, 0, [](CDC& dc) { dc.TextOut(10, 10, " 日"); });
        });
        COLORREF background = mode == OPAQUE ? kYellow : kWhite;
        ExpectPixels(pixels, {{11, 11, background}, {19, 29, background}, {9, 10, kWhite}, {10, 30, kWhite}, {41, 20, kWhite}});
    }
}

TEST_F(CairoSurfaceTest, TextUsesTheFaceTheFontNamesAndFallsBackForUnknownOnes)
{
    auto draw = [this](const char* face, const char* text, const std::string& name) {
        return DrawPng([&](CDC& dc) { WithFont(dc, face, 24, 0, [&](CDC& dc) { dc.TextOut(4, 4, text); }); }, 120, 40,
                       name);
    };
    // Latin letters differ between the fixed and the proportional design of the same family.
    Pixels gothic = draw("IPAGothic", "Wag", "gothic.png");
    Pixels proportional = draw("IPAPGothic", "Wag", "proportional.png");
    Pixels proportionalInJapanese = draw("IPA Pゴシック", "Wag", "proportional-ja.png");
    Pixels unknown = draw("No Such Face", "Wag", "unknown.png");
    EXPECT_FALSE(gothic.SameAs(proportional));
    EXPECT_TRUE(proportionalInJapanese.SameAs(proportional)) << "the face name is Shift-JIS";
    EXPECT_TRUE(unknown.SameAs(gothic)) << "unknown faces draw with IPAGothic";
    EXPECT_TRUE(draw("", "Wag", "unnamed.png").SameAs(gothic));
}

// The ink of a text of the given cells drawn at (x, y) from its top left, in a picture of 160 x 80.
struct TextInk {
    int inside = 0;     // ink pixels inside the cells
    int outside = 0;    // ink pixels more than two pixels away from them
};

TextInk InkOfText(const Pixels& pixels, RECT cells)
{
    TextInk ink;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y) == kWhite)
                continue;
            if (x >= cells.left && x < cells.right && y >= cells.top && y < cells.bottom)
                ++ink.inside;
            else if (x < cells.left - 2 || x >= cells.right + 2 || y < cells.top - 2 || y >= cells.bottom + 2)
                ++ink.outside;
        }
    return ink;
}

TEST_F(CairoSurfaceTest, JapaneseTextIsInkedInsideItsCellsWhateverFaceItNames)
{
    // Faces of Windows stand for the installed Japanese face of their kind; names nobody has fall back.
    struct Case {
        const char* face;
        const char* text;
        int cells;          // characters of full width
    };
    const std::vector<Case> cases = {
        {"ＭＳ ゴシック", "法面", 2},   {"ＭＳ 明朝", "アンカー", 4}, {"MS UI Gothic", "法面", 2},
        {"ＭＳ Ｐゴシック", "アンカー", 4}, {"No Such Face", "法面アンカー", 6}, {"", "法面", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Pixels pixels = DrawPng(
            [&](CDC& dc) {
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(kBlue);
                WithFont(dc, c.face, 24, 0, [&](CDC& dc) { dc.TextOut(8, 20, c.text); });
            },
            160, 80);
        RECT cells{8, 20, 8 + 24 * c.cells, 44};
        TextInk ink = InkOfText(pixels, cells);
        EXPECT_EQ(ink.outside, 0);
        // Each character's glyph covers a good part of its 24 x 24 cell.
        EXPECT_GT(ink.inside, c.cells * 60);
        // Every cell holds ink: a glyph missing from the face would leave its cell empty.
        for (int i = 0; i < c.cells; ++i)
            EXPECT_GT(InkOfText(pixels, RECT{cells.left + 24 * i, 20, cells.left + 24 * (i + 1), 44}).inside, 30)
                << "cell " << i;
    }
}

TEST_F(CairoSurfaceTest, TurnedTextIsInkedAlongItsDirection)
{
    // "法面アンカー" in 16-pixel cells from (20, 140), turned 45 degrees counter-clockwise: the run goes up
    // to the right, 96 long.
    Pixels pixels = DrawPng(
        [](CDC& dc) {
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(TA_LEFT | TA_BASELINE);
            WithFont(dc, "ＭＳ ゴシック", 16, 450, [](CDC& dc) { dc.TextOut(20, 140, "法面アンカー"); });
        },
        160, 160);
    const double c = std::sqrt(0.5);
    double nearest = 1e9, farthest = -1e9;
    int ink = 0, astray = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            if (pixels.At(x, y) == kWhite)
                continue;
            ++ink;
            double dx = x + 0.5 - 20, dy = y + 0.5 - 140;
            double along = dx * c - dy * c;         // along the run
            double up = -dx * c - dy * c;           // across it, up from the baseline
            nearest = std::min(nearest, along);
            farthest = std::max(farthest, along);
            if (along < -2 || along > 98 || up < -6 || up > 16)
                ++astray;
        }
    EXPECT_GT(ink, 6 * 40);
    EXPECT_EQ(astray, 0);
    EXPECT_GT(farthest - nearest, 80) << "the glyphs follow one another along the run";
}

TEST_F(CairoSurfaceTest, TextOfANarrowFontIsDrawnAtItsWidth)
{
    // A font 24 high whose single-byte cells are 6 wide (full-width characters 12): half the usual width.
    auto draw = [](CDC& dc) {
        CFont font;
        font.CreateFont(24, 6, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(8, 8, "法面アンカー");
        dc.SelectObject(old);
    };
    Pixels pixels = DrawPng(draw, 160, 40);
    TextInk ink = InkOfText(pixels, RECT{8, 8, 8 + 6 * 12, 32});
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.inside, 6 * 30);
    EXPECT_GT(pixels.Ink().right, 8 + 5 * 12) << "the last character is drawn in its cell";
    // On a page the characters keep their cells; the font is narrowed by the transform.
    std::string svg = DrawSvg(draw);
    EXPECT_NE(svg.find("<text x=\"0 24 48 72 96 120\" y=\"20\" font-size=\"24\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("transform=\"matrix(0.5 0 0 1 8 8)\""), std::string::npos) << svg;
}

TEST_F(CairoSurfaceTest, SvgTextsCarryTheirCharactersEscapedAsUtf8)
{
    static const char brokenShiftJis[] = {'\x96', '\x40', '\x81', 'a', '\xFF', '<'};
    std::string svg = DrawSvg([&](CDC& dc) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kRed);
        WithFont(dc, "ＭＳ 明朝", 10, 900, [](CDC& dc) { dc.TextOut(30, 70, "法面 & <アンカー> \"'"); });
        WithFont(dc, "IPAGothic", 10, 0, [&](CDC& dc) { dc.TextOut(0, 0, brokenShiftJis, (int)sizeof brokenShiftJis); });
    });
    // Turned a quarter counter-clockwise about the reference point, in half-wide cells of 5 per byte.
    const std::string expected = reinterpret_cast<const char*>(
        u8"<g fill=\"#ff0000\">\n<text x=\"0 10 20 25 30 35 40 50 60 70 80 85 90 95\" y=\"8\" font-size=\"10\" "
        u8"font-family=\"&apos;IPAGothic&apos;, sans-serif\" transform=\"matrix(0 -1 1 0 30 70)\" "
        u8"xml:space=\"preserve\">法面 &amp; &lt;アンカー&gt; &quot;&apos;</text>\n");
    EXPECT_NE(svg.find(expected), std::string::npos) << svg;
    // A lead byte without its follower and a byte Shift-JIS does not use never make the page unreadable.
    size_t broken = svg.find(reinterpret_cast<const char*>(u8"\">法"), svg.find("matrix(1 0 0 1 0 0)"));
    ASSERT_NE(broken, std::string::npos) << svg;
    std::string content = svg.substr(broken + 2, svg.find("</text>", broken) - broken - 2);
    EXPECT_EQ(content.find('<'), std::string::npos) << content;
    EXPECT_NE(content.find("&lt;"), std::string::npos) << content;
}

// ---- Pages -----------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, PagesAreWrittenInTheirFormatAtTheirSizeInTenthsOfAMillimetre)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CPictureSurface>(const char*)> create;
        std::vector<std::string> starts;  // one of these
        std::string size;                 // the A4 page size as the file states it
    };
    const std::vector<Case> cases = {
        {"page.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 210, 297); }, {"<?xml", "<svg"},
         "width=\"595.275591pt\" height=\"841.889764pt\""},
        {"page.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 210, 297); }, {"%PDF-"},
         "/MediaBox [ 0 0 595.275591 841.889764 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File(c.name);
        auto page = c.create(path.c_str());
        SurfaceInfo info = page->GetInfo();
        EXPECT_EQ(info.width, 2100);
        EXPECT_EQ(info.height, 2970);
        EXPECT_EQ(info.dpiX, 254);
        EXPECT_EQ(info.technology, DT_RASPRINTER);
        {
            CDC dc;
            dc.CreateSurfaceDC(page.get(), TRUE);
            // A printer-type transform in 0.1 mm, y upwards from the page's centre, maps one to one.
            dc.SetMapMode(MM_LOMETRIC);
            dc.SetViewportOrg(1050, 1485);
            POINT corner{-1050, 1485};
            dc.LPtoDP(&corner);
            EXPECT_EQ(corner.x, 0);
            EXPECT_EQ(corner.y, 0);
            EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
            WithPen(dc, PS_SOLID, 5, kRed, [](CDC& dc) { dc.MoveTo(-500, 0); dc.LineTo(500, 0); });
            WithFont(dc, "IPAGothic", 50, 0, [](CDC& dc) { dc.TextOut(-500, 500, "図面"); });
        }
        page->Finish();
        std::string contents = ReadFile(path);
        bool started = false;
        for (const std::string& start : c.starts)
            started = started || contents.compare(0, start.size(), start) == 0;
        EXPECT_TRUE(started) << contents.substr(0, 40);
        EXPECT_NE(contents.find(c.size), std::string::npos);
    }
    EXPECT_NE(ReadFile(m_folder.File("page.pdf")).find("IPAGothic"), std::string::npos) << "the Japanese face is embedded";
    EXPECT_NE(ReadFile(m_folder.File("page.svg")).find("<svg"), std::string::npos);
}

// The painting operators of a PDF page's content, in order: S (stroke), f (fill) and B (fill and
// stroke) of its streams, inflated.
std::string PdfPaintOperators(const std::string& pdf)
{
    std::string operators;
    for (const std::string& word : PdfContentWords(pdf))
        if (word == "S" || word == "f" || word == "f*" || word == "B" || word == "B*")
            operators += word[0];
    return operators;
}

TEST_F(CairoSurfaceTest, OutlinesOfOnePenAreStrokedTogetherOnAPageInTheOrderDrawn)
{
    struct Case {
        const char* name;
        Drawing draw;
        std::string operators;   // S stroke, f fill, B both
    };
    auto circles = [](CDC& dc, int count, int y) {
        for (int i = 0; i < count; ++i)
            dc.Ellipse(10 + i % 50, y, 20 + i % 50, y + 10);
    };
    auto hollow = [](Drawing draw) {
        return [draw](CDC& dc) {
            CBrush* old = (CBrush*)dc.SelectStockObject(NULL_BRUSH);
            draw(dc);
            dc.SelectObject(old);
        };
    };
    const std::vector<Case> cases = {
        {"circles and open arcs of one pen: one stroke",
         hollow([&](CDC& dc) {
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) {
                 circles(dc, 300, 10);
                 dc.Arc(10, 40, 30, 60, 30, 50, 10, 50);
                 dc.Rectangle(5, 5, 70, 70);
             });
         }),
         "S"},
        {"a fill between them keeps its place",
         [&](CDC& dc) {
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) {
                 hollow([&](CDC& dc) { circles(dc, 3, 10); })(dc);
                 WithPenAndBrush(dc, kBlack, kBlue, [](CDC& dc) { dc.Rectangle(10, 10, 30, 30); });
                 hollow([&](CDC& dc) { circles(dc, 3, 40); })(dc);
             });
         },
         "SBS"},
        {"another pen, or a line between, starts another stroke",
         hollow([&](CDC& dc) {
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) { circles(dc, 2, 10); });
             WithPen(dc, PS_SOLID, 3, kRed, [&](CDC& dc) { circles(dc, 2, 20); });
             WithPen(dc, PS_SOLID, 1, kBlue, [&](CDC& dc) {
                 circles(dc, 2, 30);
                 dc.MoveTo(0, 0);
                 dc.LineTo(70, 70);
                 circles(dc, 2, 40);
             });
         }),
         "SSSSS"},
        {"more than a stroke gathers are stroked in parts",
         hollow([&](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) { circles(dc, 5000, 10); }); }),
         "SS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File("outlines.pdf");
        auto page = CPictureSurface::CreatePdf(path.c_str(), 8, 8);
        {
            CDC dc;
            ASSERT_TRUE(dc.CreateSurfaceDC(page.get(), TRUE));
            c.draw(dc);
        }
        page->Finish();
        EXPECT_EQ(PdfPaintOperators(ReadFile(path)), c.operators);
    }
}

TEST_F(CairoSurfaceTest, SvgPagesAreWrittenAsDrawnInTheirDeviceUnits)
{
    QuarterDib dib;
    auto red = [](Drawing draw) { return [draw](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, draw); }; };
    auto leftHalf = [](CDC& dc) {
        CRgn left;
        left.CreateRectRgn(0, 0, 40, 80);
        dc.SelectClipRgn(&left);
    };
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<std::string> parts;     // in the page, in this order
    };
    const std::vector<Case> cases = {
        {"a line in the group of its pen",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); }),
         {"<g fill=\"none\" stroke=\"#ff0000\" stroke-linecap=\"square\" stroke-miterlimit=\"10\">\n"
          "<path d=\"M10.5 10.5l20 0\"/>\n</g>\n"}},
        {"figures of one paint share their group",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.MoveTo(40, 40); dc.LineTo(60, 40); }),
         {"stroke=\"#ff0000\"", "<path d=\"M10.5 10.5l20 0\"/>\n<path d=\"M40.5 40.5l20 0\"/>\n</g>"}},
        {"a filled figure: the brush's fill, then the pen's outline",
         [](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [](CDC& dc) { dc.Rectangle(10, 10, 30, 30); }); },
         {"<g fill=\"#0000ff\">\n<path d=\"M10.5 10.5l19 0 0 19-19 0z\"/>\n</g>\n",
          "<g fill=\"none\" stroke=\"#000000\" stroke-linecap=\"square\" stroke-miterlimit=\"10\">\n"
          "<path d=\"M10.5 10.5l19 0 0 19-19 0z\"/>"}},
        {"a wide pen with its width, ends and joins",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 5, kBlue, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); }); },
         {"<g fill=\"none\" stroke=\"#0000ff\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"}},
        {"a one-unit pen with its dashes",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             WithPen(dc, PS_DASH, 1, kBlue, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(70, 10); });
         },
         {"stroke-dasharray=\"17,7\"", "<path d=\"M10.5 10.5l60 0\"/>"}},
        {"a clip region, defined before the figures it clips",
         [&](CDC& dc) {
             leftHalf(dc);
             dc.FillSolidRect(0, 0, 80, 80, kBlue);
         },
         {"<clipPath id=\"c1\"><path d=\"M0 0l40 0 0 80-40 0z\"/></clipPath>\n",
          "<g fill=\"#0000ff\" clip-path=\"url(#c1)\">\n<path d=\"M0 0l80 0 0 80-80 0z\"/>"}},
        {"clipped text in a clip region: one clip within the other",
         [&](CDC& dc) {
             leftHalf(dc);
             RECT cell{10, 10, 30, 30};
             WithFont(dc, "IPAGothic", 20, 0, [&](CDC& dc) { dc.ExtTextOut(10, 10, ETO_CLIPPED, &cell, "A", 1, nullptr); });
         },
         {"<clipPath id=\"c1\">", "<clipPath id=\"c2\" clip-path=\"url(#c1)\"><path d=\"M10 10l20 0 0 20-20 0z\"/>",
          "clip-path=\"url(#c2)\""}},
        {"text as a text element in its colour, its face and size, each character in its cell",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             dc.SetTextColor(kGreen);
             WithFont(dc, "IPAGothic", 20, 0, [](CDC& dc) { dc.TextOut(10, 10, "AB"); });
         },
         {"<g fill=\"#00a000\">\n<text x=\"0 10\" y=\"16\" font-size=\"20\" font-family=\"&apos;IPAGothic&apos;, "
          "sans-serif\" transform=\"matrix(1 0 0 1 10 10)\" xml:space=\"preserve\">AB</text>\n"}},
        {"an image: its pixels as PNG, placed on the area it covers",
         [&](CDC& dc) { dc.StretchDIBits(0, 0, 40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY); },
         {"<clipPath id=\"c1\"><path d=\"M0 0l40 0 0 40-40 0z\"/></clipPath>\n<g clip-path=\"url(#c1)\">\n",
          "<image width=\"2\" height=\"2\" transform=\"matrix(20 0 0 20 0 0)\" image-rendering=\"optimizeSpeed\" "
          "xlink:href=\"data:image/png;base64,iVBORw0KGgo"}},
        {"a hatched brush: lines inside the figure",
         [](CDC& dc) {
             CBrush hatch(HS_HORIZONTAL, kBlue);
             CBrush* old = dc.SelectObject(&hatch);
             dc.SelectStockObject(NULL_PEN);
             dc.SetBkMode(TRANSPARENT);
             dc.Rectangle(10, 10, 30, 30);
             dc.SelectObject(old);
         },
         {"<clipPath id=\"c1\"><path d=\"M10 10l19 0 0 19-19 0z\"/></clipPath>\n",
          "<g fill=\"none\" stroke=\"#0000ff\" stroke-miterlimit=\"10\" clip-path=\"url(#c1)\">\n<path d=\"M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg = DrawSvg(c.draw);
        EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
        EXPECT_NE(svg.find(" viewBox=\"0 0 80 80\" "), std::string::npos);
        size_t at = 0;
        for (const std::string& part : c.parts) {
            at = svg.find(part, at);
            ASSERT_NE(at, std::string::npos) << "missing in order: " << part << "\n" << svg;
        }
        auto count = [&](const std::string& text) {
            size_t found = 0;
            for (size_t p = svg.find(text); p != std::string::npos; p = svg.find(text, p + 1))
                ++found;
            return found;
        };
        EXPECT_EQ(count("<g"), count("</g>"));
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST_F(CairoSurfaceTest, SvgStrokesOfLooksTakenInTurnEachKeepTheirOwnAttributes)
{
    // More looks than the page keeps the text of, twice round, each line a group of its own: the
    // attributes of a look seen before must still be its own, never those of another.
    struct Look {
        COLORREF color;
        int width;
        const char* attributes;
    };
    const std::vector<Look> looks = {
        {RGB(255, 0, 0), 1, "stroke=\"#ff0000\" stroke-linecap"}, {RGB(255, 0, 0), 3, "stroke=\"#ff0000\" stroke-width=\"3\""},
        {RGB(0, 255, 0), 1, "stroke=\"#00ff00\" stroke-linecap"}, {RGB(0, 0, 255), 1, "stroke=\"#0000ff\" stroke-linecap"},
        {RGB(1, 2, 3), 1, "stroke=\"#010203\" stroke-linecap"},   {RGB(1, 2, 3), 2, "stroke=\"#010203\" stroke-width=\"2\""},
        {RGB(9, 9, 9), 1, "stroke=\"#090909\" stroke-linecap"},   {RGB(250, 5, 9), 1, "stroke=\"#fa0509\" stroke-linecap"},
        {RGB(7, 7, 200), 1, "stroke=\"#0707c8\" stroke-linecap"}, {RGB(0, 0, 0), 4, "stroke=\"#000000\" stroke-width=\"4\""},
    };
    std::string svg = DrawSvg([&](CDC& dc) {
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < looks.size(); ++i)
                WithPen(dc, PS_SOLID, looks[i].width, looks[i].color, [&](CDC& dc) {
                    dc.MoveTo(10, 10 + (int)i * 6);
                    dc.LineTo(60, 10 + (int)i * 6);
                });
    });
    size_t at = 0;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(i);
            at = svg.find("<g fill=\"none\" ", at);
            ASSERT_NE(at, std::string::npos) << svg;
            const size_t end = svg.find(">\n", at);
            EXPECT_NE(svg.substr(at, end - at).find(looks[i].attributes), std::string::npos) << svg.substr(at, end - at);
            at = end;
        }
    }
    EXPECT_EQ(svg.find("<g fill=\"none\" ", at), std::string::npos);
}

TEST_F(CairoSurfaceTest, APageWhoseBytesHaveNowhereToWaitFailsWhenFinishedAndLeavesNothing)
{
    // The bytes of a page wait in a temporary file; the image of a PNG needs none.
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", m_folder.File("missing").c_str(), 1);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CPictureSurface>(const char*)> create;
        bool written;
    };
    const std::vector<Case> cases = {
        {"page.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 10, 10); }, false},
        {"page.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 10, 10); }, false},
        {"image.png", [](const char* path) { return CPictureSurface::CreatePng(path, 10, 10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File(c.name);
        auto surface = c.create(path.c_str());
        {
            CDC dc;
            dc.CreateSurfaceDC(surface.get());
            dc.FillSolidRect(0, 0, 5, 5, kRed);
        }
        if (c.written) {
            EXPECT_NO_THROW(surface->Finish());
        } else {
            EXPECT_THROW(surface->Finish(), CFileException);
        }
        EXPECT_EQ(Exists(path), c.written);
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"image.png"});
}

TEST_F(CairoSurfaceTest, SizesOutsideTheirRangeAreRefused)
{
    std::string path = m_folder.File("refused");
    const std::vector<std::pair<int, int>> images = {{0, 10}, {10, 0}, {-5, 10}, {32768, 10}, {20000, 20000}};
    for (auto [width, height] : images) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_THROW(CPictureSurface::CreatePng(path.c_str(), width, height), CInvalidArgException);
    }
    EXPECT_THROW(CPictureSurface::CreatePng(nullptr, 10, 10), CInvalidArgException);
    const std::vector<std::pair<double, double>> pages = {{0, 297}, {210, -1}, {0.01, 10}, {6000, 10}, {NAN, 10}, {210, INFINITY}};
    for (auto [width, height] : pages) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " mm");
        EXPECT_THROW(CPictureSurface::CreatePdf(path.c_str(), width, height), CInvalidArgException);
        EXPECT_THROW(CPictureSurface::CreateSvg(path.c_str(), width, height), CInvalidArgException);
    }
    EXPECT_TRUE(m_folder.Entries().empty());
}

// ---- Writing ---------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, UnwritablePathRaisesTheFileExceptionAndLeavesNothingBehind)
{
    mkdir(m_folder.File("folder").c_str(), 0755);
    struct Case {
        const char* name;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"missing folder", m_folder.File("missing/picture")},
        {"a folder under the name", m_folder.File("folder")},
        {"empty name", ""},
    };
    const std::vector<std::function<std::unique_ptr<CPictureSurface>(const char*)>> formats = {
        [](const char* path) { return CPictureSurface::CreatePng(path, 10, 10); },
        [](const char* path) { return CPictureSurface::CreateSvg(path, 10, 10); },
        [](const char* path) { return CPictureSurface::CreatePdf(path, 10, 10); },
    };
    for (const Case& c : cases) {
        for (size_t f = 0; f < formats.size(); ++f) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(f));
            auto surface = formats[f](c.path.c_str());
            EXPECT_THROW(surface->Finish(), CFileException);
            EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"folder"});
            EXPECT_TRUE(ListFolder(m_folder.File("folder")).empty());
        }
    }
}

TEST_F(CairoSurfaceTest, FinishWritesTheWholePictureAndNothingBefore)
{
    std::string path = m_folder.File("picture.png");
    {
        auto unfinished = CPictureSurface::CreatePng(path.c_str(), 10, 10);
        CDC dc;
        dc.CreateSurfaceDC(unfinished.get());
        dc.FillSolidRect(0, 0, 5, 5, kRed);
    }
    EXPECT_FALSE(Exists(path)) << "a picture never finished is not written";

    // An older file under the name is replaced.
    std::ofstream(path) << "old";
    auto surface = CPictureSurface::CreatePng(path.c_str(), 10, 10);
    CDC dc;
    dc.CreateSurfaceDC(surface.get());
    dc.FillSolidRect(0, 0, 5, 5, kRed);
    surface->Finish();
    ExpectPixels(Pixels(path), {{2, 2, kRed}, {7, 7, kWhite}});

    // Drawing after the end changes nothing; finishing again writes the same picture again.
    dc.FillSolidRect(0, 0, 10, 10, kBlue);
    unlink(path.c_str());
    surface->Finish();
    ExpectPixels(Pixels(path), {{2, 2, kRed}, {7, 7, kWhite}});
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"picture.png"});
}

// ---- Input far outside the picture -----------------------------------------------------------------

TEST_F(CairoSurfaceTest, FarAndDegenerateInputNeitherBreaksThePictureNorLosesWhatIsVisible)
{
    const POINT farPolygon[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    const POINT extremes[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    static const char brokenShiftJis[] = {'\x82', '\xA0', '\xFF', '\xFD', 'a', '\x81'};
    QuarterDib dib;
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;   // in the PNG picture of 80 x 80
    };
    const std::vector<Case> cases = {
        {"line across the picture from far outside",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(-2000000000, 20); dc.LineTo(2000000000, 20); }); },
         {{40, 20, kRed}, {40, 21, kWhite}}},
        {"dashed line between the extremes",
         [](CDC& dc) { WithPen(dc, PS_DASHDOT, 1, kRed, [](CDC& dc) { dc.MoveTo(INT_MIN, INT_MIN); dc.LineTo(INT_MAX, INT_MAX); }); },
         {}},
        {"polygon covering the picture from far outside",
         [&](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [&](CDC& dc) { dc.Polygon(farPolygon, 3); }); },
         {{40, 40, kBlue}}},
        {"polygon of the extremes",
         [&](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [&](CDC& dc) { dc.SetPolyFillMode(WINDING); dc.Polygon(extremes, 4); }); },
         {}},
        {"huge circle whose top passes through the picture",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 1, kRed);
             CPen* old = dc.SelectObject(&pen);
             dc.SelectStockObject(NULL_BRUSH);
             dc.Ellipse(40 - 100000000, 30, 40 + 100000001, 30 + 200000001);
             dc.SelectObject(old);
         },
         {{40, 30, kRed}, {40, 25, kWhite}, {40, 35, kWhite}}},
        {"huge pie and arc", [](CDC& dc) {
             dc.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 5, 5);
             dc.Arc(INT_MIN, 0, INT_MAX, 10, INT_MAX, 0, INT_MIN, 0);
         }, {}},
        {"boxes of no size and arcs with equal radials", [](CDC& dc) {
             dc.Ellipse(10, 10, 10, 40);
             dc.Ellipse(10, 10, 11, 40);
             dc.Chord(5, 5, 5, 5, 5, 5, 5, 5);
             dc.Pie(20, 20, 30, 30, 25, 25, 25, 25);
             dc.Rectangle(30, 30, 30, 30);
         }, {}},
        {"pen of the greatest width", [](CDC& dc) { WithPen(dc, PS_SOLID, INT_MAX, kBlue, [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(1, 1); }); }, {}},
        {"text far away, of the greatest height, broken Shift-JIS and control bytes",
         [&](CDC& dc) {
             dc.TextOut(INT_MAX, INT_MIN, "far");
             WithFont(dc, "IPAGothic", INT_MAX, 450, [&](CDC& dc) { dc.TextOut(10, 10, "big"); });
             WithFont(dc, "IPAGothic", -INT_MAX, 0, [&](CDC& dc) { dc.TextOut(10, 10, "big"); });
             dc.TextOut(10, 10, brokenShiftJis, (int)sizeof brokenShiftJis);
             dc.TextOut(10, 10, std::string("\0\t\r\n", 4).c_str(), 4);
             RECT clip{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
             dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, "", 0, nullptr);
         },
         {}},
        {"blocks of the extremes",
         [&](CDC& dc) {
             dc.StretchDIBits(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.StretchDIBits(0, 0, 1, 1, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.StretchDIBits(0, 0, 0, 10, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.PatBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, BLACKNESS);
         },
         {}},
        {"clip region far outside",
         [](CDC& dc) {
             CRgn far;
             far.CreateRectRgn(INT_MIN, INT_MIN, -1000000000, -1000000000);
             dc.SelectClipRgn(&far);
             dc.FillSolidRect(0, 0, 80, 80, kBlue);
             dc.SelectClipRgn(nullptr);
         },
         {{40, 40, kWhite}}},
    };
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<CPictureSurface>(const char*)>>> formats = {
        {"far.png", [](const char* path) { return CPictureSurface::CreatePng(path, 80, 80); }},
        {"far.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 8, 8); }},
        {"far.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 8, 8); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, create] : formats) {
            SCOPED_TRACE(std::string(c.name) + " in " + name);
            std::string path = m_folder.File(name);
            auto surface = create(path.c_str());
            {
                CDC dc;
                dc.CreateSurfaceDC(surface.get());
                c.draw(dc);
                // Whatever came before, the picture still draws.
                dc.FillSolidRect(70, 70, 10, 10, kGreen);
            }
            ASSERT_NO_THROW(surface->Finish());
            if (name == "far.png")
                ExpectPixels(Pixels(path), [&] {
                    std::vector<Probe> probes = c.probes;
                    probes.push_back({75, 75, kGreen});
                    return probes;
                }());
            else
                EXPECT_GT(ReadFile(path).size(), 100u);
        }
    }
}

} // namespace
