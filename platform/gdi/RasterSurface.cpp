// The raster surface: scan conversion of lines, outlines and fills into a 32-bit buffer, with the
// sixteen raster operations of lines and fills and the ternary ones of block transfers.
#include "platform/gdi/RasterSurface.h"

#include "platform/base/Exception.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxSide = 32768;
constexpr double kPi = 3.14159265358979323846;

uint64_t Key(long long x, long long y) { return ((uint64_t)(uint32_t)y << 32) | (uint32_t)x; }
int KeyX(uint64_t key) { return (int)(uint32_t)(key & 0xFFFFFFFFu); }
int KeyY(uint64_t key) { return (int)(uint32_t)(key >> 32); }

// The pixels one primitive covers: pen pixels, the gaps of a dashed pen, and the fill spans by row.
struct Coverage {
    std::vector<uint64_t> pen;
    std::vector<uint64_t> gaps;
    std::vector<std::pair<int, PixelRegion::Span>> fill;
};

// The binary raster operations (R2_*) on the colour bits; the top byte of the destination stays.
uint32_t Rop2(int rop, uint32_t dest, uint32_t pen)
{
    uint32_t d = dest & 0xFFFFFF, p = pen & 0xFFFFFF, r;
    switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break; // R2_COPYPEN
    }
    return (dest & 0xFF000000u) | (r & 0xFFFFFF);
}

// A ternary raster operation: bit i of the operation's index byte is the result for pattern bit
// (i >> 2) & 1, source bit (i >> 1) & 1 and destination bit i & 1.
uint32_t Rop3(DWORD rop, uint32_t pattern, uint32_t source, uint32_t dest)
{
    unsigned index = (rop >> 16) & 0xFF;
    uint32_t r;
    if (index == 0xCC)
        r = source;
    else if (index == 0xF0)
        r = pattern;
    else {
        r = 0;
        for (int i = 0; i < 8; ++i) {
            if (!(index & (1u << i)))
                continue;
            r |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) & ((i & 1) ? dest : ~dest);
        }
    }
    return (dest & 0xFF000000u) | (r & 0xFFFFFF);
}

bool HatchOn(LONG hatch, long long x, long long y, POINT origin)
{
    long long hx = ((x - origin.x) % 8 + 8) % 8, hy = ((y - origin.y) % 8 + 8) % 8;
    bool horizontal = hy == 0, vertical = hx == 0;
    bool forward = (hx - hy + 8) % 8 == 0, backward = (hx + hy) % 8 == 0;
    switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return forward;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return horizontal || vertical;
    case HS_DIAGCROSS: return forward || backward;
    default: return false;
    }
}

// The on/off pixels of a cosmetic pen's style, one entry per pixel of the repeating pattern; empty
// for a solid line.
std::vector<bool> DashTable(int lineStyle)
{
    const std::vector<int> runs = PenDashRuns(lineStyle);
    std::vector<bool> table;
    for (size_t i = 0; i < runs.size(); ++i)
        table.insert(table.end(), (size_t)runs[i], i % 2 == 0);
    return table;
}

// Rasterisation within a width x height surface.
class Scan {
public:
    Scan(int width, int height) : m_width(width), m_height(height) {}

    // A one-pixel line from a to b; the end pixel only when includeLast. Pixels are found in closed
    // form per step of the major axis, so that only the steps inside the surface are visited.
    void Line(POINT a, POINT b, bool includeLast, const std::vector<bool>& dash, long long& phase, Coverage& c) const
    {
        long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
        long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        if (adx == 0 && ady == 0) {
            if (includeLast)
                Emit(a.x, a.y, dash, phase, c);
            return;
        }
        bool xMajor = adx >= ady;
        long long n = xMajor ? adx : ady, minorRun = xMajor ? ady : adx;
        long long major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
        int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1, minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;
        long long majorLimit = xMajor ? m_width : m_height, minorLimit = xMajor ? m_height : m_width;
        long long last = includeLast ? n : n - 1;
        long long first = 0, end = last;
        if (majorStep > 0) {
            first = std::max(first, -major0);
            end = std::min(end, majorLimit - 1 - major0);
        } else {
            first = std::max(first, major0 - (majorLimit - 1));
            end = std::min(end, major0);
        }
        for (long long i = first; i <= end; ++i) {
            // Halfway cases step towards the start point.
            __int128 offset = ((__int128)2 * i * minorRun + n - 1) / ((__int128)2 * n);
            long long minor = minor0 + minorStep * (long long)offset;
            if (minor < 0 || minor >= minorLimit)
                continue;
            long long major = major0 + majorStep * i;
            long long x = xMajor ? major : minor, y = xMajor ? minor : major;
            bool on = dash.empty() || dash[(size_t)((phase + i) % (long long)dash.size())];
            (on ? c.pen : c.gaps).push_back(Key(x, y));
        }
        phase += n;
    }

    // The fill of polygons with corners in continuous coordinates.
    void Fill(const std::vector<std::vector<PolygonScanner::Vertex>>& polygons, int fillMode, Coverage& c) const
    {
        PolygonScanner scanner(fillMode);
        for (const auto& polygon : polygons)
            scanner.AddPolygon(polygon.data(), (int)polygon.size());
        if (scanner.IsEmpty())
            return;
        long long top = std::max(0LL, (long long)std::floor(scanner.Top()) - 1);
        long long bottom = std::min((long long)m_height, (long long)std::ceil(scanner.Bottom()) + 1);
        std::vector<PixelRegion::Span> spans;
        for (long long y = top; y < bottom; ++y) {
            scanner.RowSpans(y, spans, 0, m_width);
            for (const auto& span : spans)
                c.fill.push_back({(int)y, span});
        }
    }

    // The pixels of polygons, added to the pen pixels (pieces of a wide pen's stroke).
    void Cover(const std::vector<std::vector<PolygonScanner::Vertex>>& pieces, Coverage& c) const
    {
        Coverage pieceCover;
        Fill(pieces, WINDING, pieceCover);
        for (const auto& [y, span] : pieceCover.fill)
            for (LONG x = span.left; x < span.right; ++x)
                c.pen.push_back(Key(x, y));
    }

private:
    void Emit(long long x, long long y, const std::vector<bool>& dash, long long phase, Coverage& c) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        bool on = dash.empty() || dash[(size_t)(phase % (long long)dash.size())];
        (on ? c.pen : c.gaps).push_back(Key(x, y));
    }

    int m_width;
    int m_height;
};

using Vertex = PolygonScanner::Vertex;

Vertex Centre(POINT p) { return Vertex{p.x + 0.5, p.y + 0.5}; }

std::vector<Vertex> Circle(Vertex c, double radius)
{
    // Bounded before the conversion: a radius of the far device range gives more than an int holds.
    int n = (int)std::clamp(2 * kPi * radius / 2, 12.0, 256.0);
    std::vector<Vertex> points;
    for (int k = 0; k < n; ++k) {
        double t = 2 * kPi * k / n;
        points.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
    return points;
}

// The stroke of a wide pen along points (closed: back to the first) as polygons: one quadrilateral
// per segment, and caps and joins by the pen's style (round by default).
std::vector<std::vector<Vertex>> WideStroke(const std::vector<POINT>& points, bool closed, const SurfacePen& pen,
                                            double miterLimit)
{
    std::vector<std::vector<Vertex>> pieces;
    double half = pen.width / 2.0;
    std::vector<Vertex> path;
    for (const POINT& p : points) {
        Vertex v = Centre(p);
        if (path.empty() || path.back().x != v.x || path.back().y != v.y)
            path.push_back(v);
    }
    if (closed && path.size() > 1 && path.front().x == path.back().x && path.front().y == path.back().y)
        path.pop_back();
    if (path.size() == 1) {
        if (pen.EndCap() == PS_ENDCAP_ROUND)
            pieces.push_back(Circle(path[0], half));
        else if (pen.EndCap() == PS_ENDCAP_SQUARE)
            pieces.push_back({{path[0].x - half, path[0].y - half}, {path[0].x + half, path[0].y - half},
                              {path[0].x + half, path[0].y + half}, {path[0].x - half, path[0].y + half}});
        return pieces;
    }
    size_t segments = closed ? path.size() : path.size() - 1;
    auto direction = [&](size_t i) {
        const Vertex& a = path[i % path.size()];
        const Vertex& b = path[(i + 1) % path.size()];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        return Vertex{(b.x - a.x) / length, (b.y - a.y) / length};
    };
    for (size_t i = 0; i < segments; ++i) {
        Vertex a = path[i], b = path[(i + 1) % path.size()], d = direction(i);
        Vertex n{-d.y * half, d.x * half};
        if (!closed && pen.EndCap() == PS_ENDCAP_SQUARE) {
            if (i == 0)
                a = {a.x - d.x * half, a.y - d.y * half};
            if (i + 1 == segments)
                b = {b.x + d.x * half, b.y + d.y * half};
        }
        pieces.push_back({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
    }
    if (!closed && pen.EndCap() == PS_ENDCAP_ROUND) {
        pieces.push_back(Circle(path.front(), half));
        pieces.push_back(Circle(path.back(), half));
    }
    size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? path.size() : path.size() - 1;
    for (size_t j = firstJoin; j < lastJoin; ++j) {
        Vertex v = path[j];
        if (pen.Join() == PS_JOIN_ROUND) {
            pieces.push_back(Circle(v, half));
            continue;
        }
        Vertex d1 = direction((j + path.size() - 1) % path.size()), d2 = direction(j);
        for (double side : {1.0, -1.0}) {
            Vertex o1{v.x - d1.y * half * side, v.y + d1.x * half * side};
            Vertex o2{v.x - d2.y * half * side, v.y + d2.x * half * side};
            double cosine = d1.x * d2.x + d1.y * d2.y;
            double miterRatio = 1.0 / std::sqrt(std::max(1e-12, (1 + cosine) / 2));
            if (pen.Join() == PS_JOIN_MITER && miterRatio <= miterLimit) {
                Vertex bisector{(o1.x + o2.x) / 2 - v.x, (o1.y + o2.y) / 2 - v.y};
                double length = std::hypot(bisector.x, bisector.y);
                if (length > 1e-9) {
                    double reach = half * miterRatio / length;
                    pieces.push_back({v, o1, {v.x + bisector.x * reach, v.y + bisector.y * reach}, o2});
                    continue;
                }
            }
            pieces.push_back({v, o1, o2});
        }
    }
    return pieces;
}

// The points of an ellipse in box from parameter t0 over sweep (radians, counter-clockwise on the
// screen when positive), rounded to pixels.
std::vector<POINT> EllipsePoints(const RECT& box, double t0, double sweep)
{
    double cx = ((double)box.left + box.right - 1) / 2.0, cy = ((double)box.top + box.bottom - 1) / 2.0;
    double rx = std::max(0.0, ((double)box.right - 1 - box.left) / 2.0);
    double ry = std::max(0.0, ((double)box.bottom - 1 - box.top) / 2.0);
    int n = (int)std::clamp(std::fabs(sweep) * std::max(rx, ry) / 2, 8.0, 1024.0);
    std::vector<POINT> points;
    for (int k = 0; k <= n; ++k) {
        double t = t0 + sweep * k / n;
        POINT p{(LONG)std::llround(cx + rx * std::cos(t)), (LONG)std::llround(cy - ry * std::sin(t))};
        if (points.empty() || points.back().x != p.x || points.back().y != p.y)
            points.push_back(p);
    }
    return points;
}

std::vector<Vertex> Centres(const std::vector<POINT>& points)
{
    std::vector<Vertex> vertices;
    for (const POINT& p : points)
        vertices.push_back(Centre(p));
    return vertices;
}

} // namespace

// ---- The surface ------------------------------------------------------------------------------------

namespace {

// Draws a primitive's coverage with the state: pen pixels with the pen colour, gaps with the background
// colour when the background is opaque, fill pixels not under the pen with the brush.
class Painter {
public:
    Painter(const DrawState& state, int width, int height, unsigned char* topRow, ptrdiff_t stride)
        : m_state(state), m_width(width), m_height(height), m_topRow(topRow), m_stride(stride) {}

    bool Visible(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && (!m_state.clip || m_state.clip->Contains(x, y));
    }

    void Plot(int x, int y, uint32_t color, int rop)
    {
        if (!Visible(x, y))
            return;
        uint32_t& pixel = reinterpret_cast<uint32_t*>(m_topRow + (ptrdiff_t)y * m_stride)[x];
        pixel = Rop2(rop, pixel, color);
    }

    void Paint(Coverage& c)
    {
        std::sort(c.pen.begin(), c.pen.end());
        c.pen.erase(std::unique(c.pen.begin(), c.pen.end()), c.pen.end());
        if (!m_state.pen.IsNull()) {
            uint32_t penColor = PixelFromColor(m_state.pen.color);
            for (uint64_t key : c.pen)
                Plot(KeyX(key), KeyY(key), penColor, m_state.rop2);
            if (m_state.bkMode == OPAQUE && !c.gaps.empty()) {
                std::sort(c.gaps.begin(), c.gaps.end());
                c.gaps.erase(std::unique(c.gaps.begin(), c.gaps.end()), c.gaps.end());
                uint32_t bk = PixelFromColor(m_state.bkColor);
                for (uint64_t key : c.gaps)
                    if (!std::binary_search(c.pen.begin(), c.pen.end(), key))
                        Plot(KeyX(key), KeyY(key), bk, m_state.rop2);
            }
        } else {
            c.pen.clear();
        }
        const SurfaceBrush& brush = m_state.brush;
        if (brush.IsNull())
            return;
        for (const auto& [y, span] : c.fill) {
            auto penAt = std::lower_bound(c.pen.begin(), c.pen.end(), Key(0, y));
            auto penEnd = std::lower_bound(penAt, c.pen.end(), Key(0, (long long)y + 1));
            for (LONG x = span.left; x < span.right; ++x) {
                while (penAt != penEnd && KeyX(*penAt) < x)
                    ++penAt;
                if (penAt != penEnd && KeyX(*penAt) == x)
                    continue;
                uint32_t color;
                if (!BrushColor(brush, x, y, m_state.bkMode == OPAQUE, color))
                    continue;
                Plot(x, y, color, m_state.rop2);
            }
        }
    }

    // The brush's colour at a pixel; false where a hatch leaves the pixel alone.
    bool BrushColor(const SurfaceBrush& brush, long long x, long long y, bool paintBackground, uint32_t& color) const
    {
        if (brush.style == BS_HATCHED && !HatchOn(brush.hatch, x, y, m_state.brushOrigin)) {
            if (!paintBackground)
                return false;
            color = PixelFromColor(m_state.bkColor);
            return true;
        }
        color = PixelFromColor(brush.color);
        return true;
    }

private:
    const DrawState& m_state;
    int m_width;
    int m_height;
    unsigned char* m_topRow;
    ptrdiff_t m_stride;
};

} // namespace

CRasterSurface::CRasterSurface(int width, int height, COLORREF background)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || (long long)width * height > kMaxBitmapPixels)
        throw CInvalidArgException();
    m_own.assign((size_t)width * (size_t)height, PixelFromColor(background));
    m_topRow = reinterpret_cast<unsigned char*>(m_own.data());
    m_stride = (ptrdiff_t)width * 4;
    m_width = width;
    m_height = height;
}

CRasterSurface::CRasterSurface(void* topRow, int width, int height, ptrdiff_t strideBytes, int dpi)
    : m_topRow(static_cast<unsigned char*>(topRow)), m_stride(strideBytes), m_width(topRow ? std::max(width, 0) : 0),
      m_height(topRow ? std::max(height, 0) : 0), m_dpi(dpi)
{
    // The bitmap's bits change under it as well (SetBitmapBits and the like).
    KeepNoOutline();
}

uint32_t CRasterSurface::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return Row(y)[x];
}

void CRasterSurface::Clear(COLORREF color)
{
    ForgetOutline();
    uint32_t value = PixelFromColor(color);
    for (int y = 0; y < m_height; ++y)
        std::fill(Row(y), Row(y) + m_width, value);
}

std::vector<uint32_t> CRasterSurface::Snapshot() const
{
    std::vector<uint32_t> pixels;
    pixels.reserve((size_t)m_width * (size_t)m_height);
    for (int y = 0; y < m_height; ++y)
        pixels.insert(pixels.end(), Row(y), Row(y) + m_width);
    return pixels;
}

SurfaceInfo CRasterSurface::GetInfo() const { return SurfaceInfo{m_width, m_height, m_dpi, m_dpi, DT_RASDISPLAY}; }

void CRasterSurface::Line(const DrawState& state, POINT from, POINT to)
{
    POINT points[2] = {from, to};
    Polyline(state, points, 2);
}

// Outlines: the stroke of points (closed or open) with the state's pen into the coverage.
static void Stroke(const DrawState& state, const std::vector<POINT>& points, bool closed, int width, int height,
                   Coverage& c)
{
    if (state.pen.IsNull() || points.empty())
        return;
    Scan scan(width, height);
    if (state.pen.width <= 1) {
        std::vector<bool> dash = DashTable(state.pen.LineStyle());
        long long phase = 0;
        size_t segments = closed ? points.size() : points.size() - 1;
        for (size_t i = 0; i < segments; ++i)
            scan.Line(points[i], points[(i + 1) % points.size()], false, dash, phase, c);
        if (closed && points.size() == 1)
            scan.Line(points[0], points[0], true, dash, phase, c);
        return;
    }
    scan.Cover(WideStroke(points, closed, state.pen, state.miterLimit), c);
}

void CRasterSurface::Polyline(const DrawState& state, const POINT* points, int count)
{
    if (!points || count < 2)
        return;
    Coverage c;
    Stroke(state, std::vector<POINT>(points, points + count), false, m_width, m_height, c);
    DrawState lineState = state;
    lineState.brush.style = BS_NULL;
    Painter(lineState, m_width, m_height, m_topRow, m_stride).Paint(c);
}

void CRasterSurface::Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount)
{
    if (!points || !counts || polygonCount <= 0)
        return;
    Coverage c;
    std::vector<std::vector<Vertex>> fills;
    const POINT* next = points;
    for (int p = 0; p < polygonCount; ++p) {
        if (counts[p] <= 0)
            continue;
        std::vector<POINT> polygon(next, next + counts[p]);
        next += counts[p];
        Stroke(state, polygon, true, m_width, m_height, c);
        fills.push_back(Centres(polygon));
    }
    Scan(m_width, m_height).Fill(fills, state.polyFillMode == WINDING ? WINDING : ALTERNATE, c);
    Painter(state, m_width, m_height, m_topRow, m_stride).Paint(c);
}

void CRasterSurface::Rectangle(const DrawState& state, const RECT& rect)
{
    RECT r = NormalizedRect(rect);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    std::vector<POINT> corners = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    Coverage c;
    Stroke(state, corners, true, m_width, m_height, c);
    Scan(m_width, m_height).Fill({Centres(corners)}, ALTERNATE, c);
    Painter(state, m_width, m_height, m_topRow, m_stride).Paint(c);
}

void CRasterSurface::Ellipse(const DrawState& state, const RECT& box)
{
    RECT r = NormalizedRect(box);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    std::vector<POINT> points = EllipsePoints(r, 0, 2 * kPi);
    if (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
        points.pop_back();
    Coverage c;
    Stroke(state, points, true, m_width, m_height, c);
    Scan(m_width, m_height).Fill({Centres(points)}, ALTERNATE, c);
    Painter(state, m_width, m_height, m_topRow, m_stride).Paint(c);
}

void CRasterSurface::Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end)
{
    RECT r = NormalizedRect(box);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    double cx = ((double)r.left + r.right - 1) / 2.0, cy = ((double)r.top + r.bottom - 1) / 2.0;
    double rx = std::max(0.5, ((double)r.right - 1 - r.left) / 2.0), ry = std::max(0.5, ((double)r.bottom - 1 - r.top) / 2.0);
    // The parameter of the point where the radial towards p meets the ellipse.
    auto parameter = [&](POINT p) { return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx); };
    double t0 = parameter(start), t1 = parameter(end);
    double sweep = t1 - t0;
    if (state.arcDirection == AD_CLOCKWISE) {
        while (sweep >= 0)
            sweep -= 2 * kPi;
    } else {
        while (sweep <= 0)
            sweep += 2 * kPi;
    }
    std::vector<POINT> points = EllipsePoints(r, t0, sweep);
    Coverage c;
    if (shape == ArcShape::Arc) {
        Stroke(state, points, false, m_width, m_height, c);
        DrawState arcState = state;
        arcState.brush.style = BS_NULL;
        Painter(arcState, m_width, m_height, m_topRow, m_stride).Paint(c);
        return;
    }
    if (shape == ArcShape::Pie)
        points.insert(points.begin(), POINT{(LONG)std::llround(cx), (LONG)std::llround(cy)});
    Stroke(state, points, true, m_width, m_height, c);
    Scan(m_width, m_height).Fill({Centres(points)}, ALTERNATE, c);
    Painter(state, m_width, m_height, m_topRow, m_stride).Paint(c);
}

void CRasterSurface::Text(const DrawState& state, const TextRun& run)
{
    // Glyphs are not drawn; only the opaque rectangle and the opaque background of the text's cells.
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    RECT clip = NormalizedRect(run.rect);
    auto fill = [&](RECT area) {
        area = NormalizedRect(area);
        if (run.options & ETO_CLIPPED) {
            area.left = std::max(area.left, clip.left);
            area.top = std::max(area.top, clip.top);
            area.right = std::min(area.right, clip.right);
            area.bottom = std::min(area.bottom, clip.bottom);
        }
        uint32_t bk = PixelFromColor(state.bkColor);
        for (long long y = std::max<long long>(area.top, 0); y < std::min<long long>(area.bottom, m_height); ++y)
            for (long long x = std::max<long long>(area.left, 0); x < std::min<long long>(area.right, m_width); ++x)
                painter.Plot((int)x, (int)y, bk, R2_COPYPEN);
    };
    if (run.options & ETO_OPAQUE)
        fill(run.rect);
    if (state.bkMode != OPAQUE || run.text.empty())
        return;
    long long width = 0;
    if (run.advances.size() >= run.text.size()) {
        for (size_t i = 0; i < run.text.size(); ++i)
            width += run.advances[i];
    } else {
        width = TextExtent(state.font, run.text.data(), (int)run.text.size()).cx;
    }
    TextCell cell = FontCell(state.font);
    long long left = run.origin.x, top = run.origin.y;
    if ((state.textAlign & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (state.textAlign & TA_RIGHT)
        left -= width;
    if ((state.textAlign & TA_BASELINE) == TA_BASELINE)
        top -= cell.ascent;
    else if (state.textAlign & TA_BOTTOM)
        top -= cell.height;
    auto clampLong = [](long long v) { return (LONG)std::clamp<long long>(v, -(1LL << 31), (1LL << 31) - 1); };
    fill(RECT{clampLong(left), clampLong(top), clampLong(left + width), clampLong(top + cell.height)});
}

void CRasterSurface::FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush)
{
    if (brush.IsNull())
        return;
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    for (long long y = std::max<long long>(rect.top, 0); y < std::min<long long>(rect.bottom, m_height); ++y)
        for (long long x = std::max<long long>(rect.left, 0); x < std::min<long long>(rect.right, m_width); ++x) {
            uint32_t color;
            painter.BrushColor(brush, x, y, true, color);
            painter.Plot((int)x, (int)y, color, R2_COPYPEN);
        }
}

void CRasterSurface::FocusRect(const DrawState& state, const RECT& rect)
{
    RECT r = NormalizedRect(rect);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    std::vector<uint64_t> keys;
    auto add = [&](long long x, long long y) {
        if ((x + y) % 2 == 0 && x >= 0 && y >= 0 && x < m_width && y < m_height)
            keys.push_back(Key(x, y));
    };
    for (long long x = std::max<long long>(r.left, 0); x < std::min<long long>(r.right, m_width); ++x) {
        add(x, r.top);
        add(x, (long long)r.bottom - 1);
    }
    for (long long y = std::max<long long>(r.top, 0); y < std::min<long long>(r.bottom, m_height); ++y) {
        add(r.left, y);
        add((long long)r.right - 1, y);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    for (uint64_t key : keys)
        painter.Plot(KeyX(key), KeyY(key), 0xFFFFFF, R2_XORPEN);
}

COLORREF CRasterSurface::SetPixel(const DrawState& state, POINT at, COLORREF color)
{
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    if (!painter.Visible(at.x, at.y))
        return CLR_INVALID;
    painter.Plot(at.x, at.y, PixelFromColor(color), R2_COPYPEN);
    return color;
}

COLORREF CRasterSurface::GetPixel(POINT at) const
{
    if (at.x < 0 || at.y < 0 || at.x >= m_width || at.y >= m_height)
        return CLR_INVALID;
    return ColorFromPixel(Row(at.y)[at.x]);
}

void CRasterSurface::PatBlt(const DrawState& state, const RECT& rect, DWORD rop)
{
    RECT r = NormalizedRect(rect);
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    for (long long y = std::max<long long>(r.top, 0); y < std::min<long long>(r.bottom, m_height); ++y)
        for (long long x = std::max<long long>(r.left, 0); x < std::min<long long>(r.right, m_width); ++x) {
            if (!painter.Visible((int)x, (int)y))
                continue;
            uint32_t pattern = 0;
            if (!state.brush.IsNull())
                painter.BrushColor(state.brush, x, y, true, pattern);
            uint32_t& pixel = Row((int)y)[x];
            pixel = Rop3(rop, pattern, 0, pixel);
        }
}

namespace {

// The source pixel a destination pixel samples: index i of count destination pixels over a source
// extent of sourceCount pixels starting at sourceStart, mirrored when the signs differ.
long long SourceIndex(long long i, long long count, bool destMirrored, long long sourceStart, long long sourceExtent)
{
    long long absCount = count, absSource = sourceExtent < 0 ? -sourceExtent : sourceExtent;
    long long u = destMirrored ? absCount - 1 - i : i;
    long long j = (long long)(((__int128)2 * u + 1) * absSource / ((__int128)2 * absCount));
    if (sourceExtent < 0)
        j = absSource - 1 - j;
    long long first = sourceExtent < 0 ? sourceStart + sourceExtent : sourceStart;
    return first + j;
}

// A copy of the source pixels the transfer reads, so that a transfer within one buffer reads the
// pixels as they were before it.
struct SourceCopy {
    std::vector<uint32_t> pixels;
    long long left = 0, top = 0, width = 0, height = 0;
    uint32_t At(long long x, long long y) const
    {
        if (x < left || y < top || x >= left + width || y >= top + height)
            return 0xFFFFFF;
        return pixels[(size_t)((y - top) * width + (x - left))];
    }
};

SourceCopy CopySource(const SurfaceImage& source, const RECT& sourceRect)
{
    SourceCopy copy;
    if (source.IsEmpty())
        return copy;
    RECT r = NormalizedRect(sourceRect);
    copy.left = std::max<long long>(r.left, 0);
    copy.top = std::max<long long>(r.top, 0);
    long long right = std::min<long long>(r.right, source.width), bottom = std::min<long long>(r.bottom, source.height);
    if (right <= copy.left || bottom <= copy.top)
        return copy;
    copy.width = right - copy.left;
    copy.height = bottom - copy.top;
    copy.pixels.reserve((size_t)(copy.width * copy.height));
    for (long long y = copy.top; y < bottom; ++y)
        for (long long x = copy.left; x < right; ++x)
            copy.pixels.push_back(source.At((int)x, (int)y));
    return copy;
}

} // namespace

void CRasterSurface::Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                         DWORD rop)
{
    long long destWidth = (long long)dest.right - dest.left, destHeight = (long long)dest.bottom - dest.top;
    long long sourceWidth = (long long)sourceRect.right - sourceRect.left;
    long long sourceHeight = (long long)sourceRect.bottom - sourceRect.top;
    if (destWidth == 0 || destHeight == 0 || sourceWidth == 0 || sourceHeight == 0)
        return;
    SourceCopy copy = CopySource(source, sourceRect);
    RECT r = NormalizedRect(dest);
    long long countX = r.right - (long long)r.left, countY = r.bottom - (long long)r.top;
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    for (long long y = std::max<long long>(r.top, 0); y < std::min<long long>(r.bottom, m_height); ++y) {
        long long sy = SourceIndex(y - r.top, countY, destHeight < 0, sourceRect.top, sourceHeight);
        for (long long x = std::max<long long>(r.left, 0); x < std::min<long long>(r.right, m_width); ++x) {
            if (!painter.Visible((int)x, (int)y))
                continue;
            long long sx = SourceIndex(x - r.left, countX, destWidth < 0, sourceRect.left, sourceWidth);
            uint32_t pattern = 0;
            if (!state.brush.IsNull())
                painter.BrushColor(state.brush, x, y, true, pattern);
            uint32_t& pixel = Row((int)y)[x];
            pixel = Rop3(rop, pattern, copy.At(sx, sy), pixel);
        }
    }
}

void CRasterSurface::AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source,
                                const RECT& sourceRect, BLENDFUNCTION blend)
{
    long long destWidth = (long long)dest.right - dest.left, destHeight = (long long)dest.bottom - dest.top;
    long long sourceWidth = (long long)sourceRect.right - sourceRect.left;
    long long sourceHeight = (long long)sourceRect.bottom - sourceRect.top;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    SourceCopy copy = CopySource(source, sourceRect);
    Painter painter(state, m_width, m_height, m_topRow, m_stride);
    unsigned constant = blend.SourceConstantAlpha;
    for (long long y = std::max<long long>(dest.top, 0); y < std::min<long long>(dest.bottom, m_height); ++y) {
        long long sy = SourceIndex(y - dest.top, destHeight, false, sourceRect.top, sourceHeight);
        for (long long x = std::max<long long>(dest.left, 0); x < std::min<long long>(dest.right, m_width); ++x) {
            if (!painter.Visible((int)x, (int)y))
                continue;
            long long sx = SourceIndex(x - dest.left, destWidth, false, sourceRect.left, sourceWidth);
            uint32_t s = copy.At(sx, sy);
            uint32_t& pixel = Row((int)y)[x];
            // Without per-pixel alpha: d = s a + d (1 - a); with it (premultiplied source):
            // d = s a + d (1 - sA a).
            unsigned keep = (blend.AlphaFormat & AC_SRC_ALPHA) ? 255 * 255 - ((s >> 24) & 0xFF) * constant
                                                              : 255 * 255 - 255 * constant;
            uint32_t out = pixel & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                unsigned sc = (s >> shift) & 0xFF, dc = (pixel >> shift) & 0xFF;
                unsigned value = (sc * constant * 255 + dc * keep + 255 * 255 / 2) / (255 * 255);
                out |= (uint32_t)std::min(value, 255u) << shift;
            }
            pixel = out;
        }
    }
}

bool CRasterSurface::GetImage(SurfaceImage& image) const
{
    if (!m_topRow || m_width <= 0 || m_height <= 0)
        return false;
    image = SurfaceImage{m_width, m_height, Row(0), (int)(m_stride / 4)};
    return true;
}
