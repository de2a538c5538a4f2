// The picture surface: pens, brushes, figures and images drawn with Cairo into a PNG image, a PDF page or
// (through CSvgPage) an SVG page, lines that go on from each other stroked as one path, and the file
// written in one piece when the picture is finished; the module's entry point. Text is in CairoText.cpp.
#include "platform/gdi/CairoDrawing.h"

#include "platform/base/Exception.h"
#include "platform/base/ReplacementFile.h"
#include "platform/gdi/CairoPieces.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureModule.h"
#include "platform/gdi/PictureSpool.h"
#include "platform/gdi/PngEncoder.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/SvgPage.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

using namespace cairo_detail;

namespace {

constexpr int kMaxImageSide = 32767;        // the largest image Cairo makes
constexpr int kScreenDpi = 96;
constexpr int kPageDpi = 254;               // page units of 0.1 mm
constexpr double kMaxPageMm = 5080;         // the largest PDF page: 200 inches
constexpr double kMinPageMm = 0.1;
constexpr double kPointsPerInch = 72;
constexpr double kMmPerInch = 25.4;
constexpr int kHatchSpacing = 8;
constexpr int kMaxArcPoints = 1 << 16;

Vec Centre(POINT p) { return Vec{p.x + 0.5, p.y + 0.5}; }

// ---- Geometry cut to the surface (the bounds: CairoDrawing.h) ---------------------------------------

// Cuts the segment a-b to the bounds (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(const Bounds& bounds, Vec& a, Vec& b)
{
    double enter = 0, leave = 1, dx = b.x - a.x, dy = b.y - a.y;
    // One side: the points a + t (b - a) with along * t <= room.
    auto side = [&](double along, double room) {
        if (along == 0)
            return room >= 0;
        double t = room / along;
        if (along < 0) {
            if (t > leave)
                return false;
            enter = std::max(enter, t);
        } else {
            if (t < enter)
                return false;
            leave = std::min(leave, t);
        }
        return true;
    };
    if (!side(-dx, a.x - bounds.left) || !side(dx, bounds.right - a.x) || !side(-dy, a.y - bounds.top) ||
        !side(dy, bounds.bottom - a.y))
        return false;
    Vec from{a.x + enter * dx, a.y + enter * dy}, to{a.x + leave * dx, a.y + leave * dy};
    a = from;
    b = to;
    return true;
}

// The pieces of an open chain that lie inside the bounds.
std::vector<std::vector<Vec>> ClipChain(const Bounds& bounds, std::span<const Vec> chain)
{
    std::vector<std::vector<Vec>> pieces;
    bool continuing = false;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        Vec a = chain[i], b = chain[i + 1];
        if (!ClipSegment(bounds, a, b)) {
            continuing = false;
            continue;
        }
        if (!continuing)
            pieces.push_back({a});
        pieces.back().push_back(b);
        continuing = bounds.Contains(chain[i + 1]);
    }
    return pieces;
}

// A closed polygon cut to the bounds (Sutherland-Hodgman); inside them it covers what the polygon
// covered, by either fill rule.
std::vector<Vec> ClipPolygon(const Bounds& bounds, std::vector<Vec> polygon)
{
    if (bounds.ContainsAll(polygon))
        return polygon;
    for (int side = 0; side < 4 && !polygon.empty(); ++side) {
        bool vertical = side < 2;
        double limit = side == 0 ? bounds.right : side == 1 ? bounds.left : side == 2 ? bounds.bottom : bounds.top;
        double sign = side % 2 == 0 ? 1 : -1;
        auto coordinate = [&](const Vec& v) { return vertical ? v.x : v.y; };
        auto inside = [&](const Vec& v) { return sign * coordinate(v) <= sign * limit; };
        auto crossing = [&](const Vec& p, const Vec& q) {
            double t = (limit - coordinate(p)) / (coordinate(q) - coordinate(p));
            return Vec{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        std::vector<Vec> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vec& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
            const Vec& current = polygon[i];
            if (inside(current)) {
                if (!inside(previous))
                    kept.push_back(crossing(previous, current));
                kept.push_back(current);
            } else if (inside(previous)) {
                kept.push_back(crossing(previous, current));
            }
        }
        polygon = std::move(kept);
    }
    return polygon;
}

void AddPoints(cairo_t* cr, std::span<const Vec> points, bool closed)
{
    if (points.empty())
        return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(cr);
}

void AddChain(cairo_t* cr, const Bounds& bounds, std::span<const Vec> chain)
{
    // Most chains lie wholly inside: they need no copy in pieces.
    if (bounds.ContainsAll(chain)) {
        AddPoints(cr, chain, false);
        return;
    }
    for (const std::vector<Vec>& piece : ClipChain(bounds, chain))
        AddPoints(cr, piece, false);
}

void AddPolygon(cairo_t* cr, const Bounds& bounds, const std::vector<Vec>& polygon)
{
    AddPoints(cr, ClipPolygon(bounds, polygon), true);
}
// ---- Ellipses and arcs -----------------------------------------------------------------------------

// The ellipse inscribed in a box of pixels: its outline passes through the centres of the box's
// border pixels.
struct EllipseShape {
    Vec centre;
    double rx;
    double ry;

    explicit EllipseShape(const RECT& box)
        : centre{((double)box.left + box.right) / 2, ((double)box.top + box.bottom) / 2},
          rx(std::max(0.0, ((double)box.right - box.left - 1) / 2)),
          ry(std::max(0.0, ((double)box.bottom - box.top - 1) / 2))
    {
    }

    // Cairo draws it as curves when it is neither flat nor beyond the bounds.
    bool Smooth(const Bounds& bounds) const
    {
        return rx >= 0.5 && ry >= 0.5 && bounds.Contains(Vec{centre.x - rx, centre.y - ry}) &&
               bounds.Contains(Vec{centre.x + rx, centre.y + ry});
    }

    // The angle (Cairo's: y downwards) of the point where the radial towards p meets the ellipse.
    double Angle(POINT p) const
    {
        Vec v = Centre(p);
        return std::atan2((v.y - centre.y) / std::max(ry, 0.5), (v.x - centre.x) / std::max(rx, 0.5));
    }

    Vec At(double angle) const { return Vec{centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)}; }

    // Points along the arc from start over sweep, about two units apart.
    std::vector<Vec> Sample(double start, double sweep) const
    {
        int count = (int)std::clamp(std::fabs(sweep) * std::max(rx, ry) / 2, 8.0, (double)kMaxArcPoints);
        std::vector<Vec> points;
        points.reserve((size_t)count + 1);
        for (int k = 0; k <= count; ++k)
            points.push_back(At(start + sweep * k / count));
        return points;
    }

    // Adds the arc to the path (joined to the current point when there is one); only when Smooth.
    void AddArc(cairo_t* cr, double start, double sweep) const
    {
        cairo_save(cr);
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, rx, ry);
        if (sweep >= 0)
            cairo_arc(cr, 0, 0, 1, start, start + sweep);
        else
            cairo_arc_negative(cr, 0, 0, 1, start, start + sweep);
        cairo_restore(cr);
    }
};

// The sweep in Cairo's angles from the start radial's angle to the end radial's: counter-clockwise on
// the screen is towards smaller angles; equal radials give the whole ellipse.
double ArcSweep(double startAngle, double endAngle, int arcDirection)
{
    double sweep = endAngle - startAngle;
    if (arcDirection == AD_CLOCKWISE) {
        if (sweep <= 0)
            sweep += 2 * kPi;
    } else {
        if (sweep >= 0)
            sweep -= 2 * kPi;
    }
    return sweep;
}

// ---- Colours, pens and brushes ---------------------------------------------------------------------

// The colour a binary raster operation leaves with this pen or brush colour when nothing can be
// combined with what lies below: a constant, the colour's inverse, nothing (R2_NOP), or the colour
// itself for every combining operation (XOR included).
std::optional<COLORREF> PictureColor(int rop2, COLORREF color)
{
    switch (rop2) {
    case R2_NOP: return std::nullopt;
    case R2_BLACK: return RGB(0, 0, 0);
    case R2_WHITE: return RGB(255, 255, 255);
    case R2_NOTCOPYPEN: return ~color & 0xFFFFFF;
    default: return color & 0xFFFFFF;
    }
}

// The dashes of a one-unit pen's style, shortened by the square caps Cairo adds to each dash so that
// a dash covers its whole run of units (on, off, ...); empty for a solid line.
std::vector<double> DashPattern(int lineStyle)
{
    const std::vector<int> units = PenDashRuns(lineStyle);
    std::vector<double> runs(units.begin(), units.end());
    for (size_t i = 0; i < runs.size(); ++i)
        runs[i] += i % 2 == 0 ? -1 : 1;
    return runs;
}

// What StrokePath strokes: the background a one-unit dashed pen leaves between its dashes on an opaque
// background, the pen's own line, or both, the background first.
enum class StrokeLayer { Background = 1, Line = 2, Both = 3 };

// Strokes the current path with the state's pen, keeping the path; a dashed one-unit pen starts
// dashOffset units into its pattern.
void StrokePath(CCairoCanvas& canvas, const DrawState& state, StrokeLayer layer = StrokeLayer::Both,
                double dashOffset = 0)
{
    cairo_t* cr = canvas.Context();
    const SurfacePen& pen = state.pen;
    std::optional<COLORREF> color = PictureColor(state.rop2, pen.color);
    if (pen.IsNull() || !color)
        return;
    const bool line = ((int)layer & (int)StrokeLayer::Line) != 0;
    if (pen.width <= 1) {
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, 10);
        std::vector<double> dashes = DashPattern(pen.LineStyle());
        if (!dashes.empty() && state.bkMode == OPAQUE && ((int)layer & (int)StrokeLayer::Background) != 0) {
            SetColor(cr, *PictureColor(state.rop2, state.bkColor));
            cairo_set_dash(cr, nullptr, 0, 0);
            canvas.Stroke();
        }
        const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0);
        cairo_set_dash(cr, dashes.data(), (int)dashes.size(), period > 0 ? std::fmod(dashOffset, period) : 0);
    } else {
        cairo_set_line_width(cr, std::min((double)pen.width, kMaxPenWidth));
        switch (pen.EndCap()) {
        case PS_ENDCAP_SQUARE: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
        case PS_ENDCAP_FLAT: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
        default: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
        }
        switch (pen.Join()) {
        case PS_JOIN_BEVEL: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
        case PS_JOIN_MITER: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
        default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
        }
        double miterLimit = state.miterLimit;
        cairo_set_miter_limit(cr, std::isfinite(miterLimit) ? std::clamp(miterLimit, 1.0, 1000.0) : 10.0);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    if (!line)
        return;
    SetColor(cr, *color);
    canvas.Stroke();
}

// How far the pen's stroke reaches beyond the end of a line, along it: half its width, or nothing where
// its ends are flat.
double CapReach(const SurfacePen& pen)
{
    if (pen.width <= 1)
        return 0.5;
    return pen.EndCap() == PS_ENDCAP_FLAT ? 0 : std::min((double)pen.width, kMaxPenWidth) / 2;
}

// The hatch lines of a brush over an area, through the centres of the pixels the raster surface
// hatches: rows and columns 8 units apart from the brush origin, and the diagonals between them.
void AddHatchLines(cairo_t* cr, LONG hatch, POINT origin, double left, double top, double right, double bottom)
{
    auto firstLine = [](double from, long long phase) {
        long long k = (long long)std::floor(from) - 1;
        return k - (((k - phase) % kHatchSpacing) + kHatchSpacing) % kHatchSpacing;
    };
    bool rows = hatch == HS_HORIZONTAL || hatch == HS_CROSS;
    bool columns = hatch == HS_VERTICAL || hatch == HS_CROSS;
    bool forward = hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS;
    bool backward = hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS;
    if (rows)
        for (long long y = firstLine(top, origin.y); y <= bottom; y += kHatchSpacing) {
            cairo_move_to(cr, left - 1, y + 0.5);
            cairo_line_to(cr, right + 1, y + 0.5);
        }
    if (columns)
        for (long long x = firstLine(left, origin.x); x <= right; x += kHatchSpacing) {
            cairo_move_to(cr, x + 0.5, top - 1);
            cairo_line_to(cr, x + 0.5, bottom + 1);
        }
    double height = bottom - top + 2;
    // Forward diagonals: x - y constant; backward ones: x + y constant.
    if (forward)
        for (long long c = firstLine(left - bottom, (long long)origin.x - origin.y); c <= right - top; c += kHatchSpacing) {
            cairo_move_to(cr, c + top - 1 + 0.5, top - 1 + 0.5);
            cairo_line_to(cr, c + top - 1 + height + 0.5, top - 1 + height + 0.5);
        }
    if (backward)
        for (long long c = firstLine(left + top, (long long)origin.x + origin.y); c <= right + bottom; c += kHatchSpacing) {
            cairo_move_to(cr, c - (top - 1) + 0.5, top - 1 + 0.5);
            cairo_line_to(cr, c - (top - 1 + height) + 0.5, top - 1 + height + 0.5);
        }
}

// Fills the current path with a brush, keeping the path. A hatched brush paints its background
// colour between the lines when opaqueHatch.
void FillPath(CCairoCanvas& canvas, const DrawState& state, const SurfaceBrush& brush, int rop2, bool opaqueHatch,
              const SurfaceInfo& info)
{
    cairo_t* cr = canvas.Context();
    std::optional<COLORREF> color = PictureColor(rop2, brush.color);
    if (brush.IsNull() || !color)
        return;
    if (brush.style != BS_HATCHED) {
        SetColor(cr, *color);
        canvas.Fill();
        return;
    }
    if (opaqueHatch) {
        SetColor(cr, *PictureColor(rop2, state.bkColor));
        canvas.Fill();
    }
    cairo_path_t* figure = cairo_copy_path(cr);
    canvas.Save();
    canvas.Clip();
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, (double)info.width);
    bottom = std::min(bottom, (double)info.height);
    if (right > left && bottom > top) {
        AddHatchLines(cr, brush.hatch, state.brushOrigin, left, top, right, bottom);
        cairo_set_line_width(cr, 1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, nullptr, 0, 0);
        SetColor(cr, *color);
        canvas.Stroke();
        cairo_new_path(cr);
    }
    canvas.Restore();
    cairo_new_path(cr);
    cairo_append_path(cr, figure);
    cairo_path_destroy(figure);
}

// Fills the current path with the state's brush and outlines it with its pen: a closed figure.
void PaintFigure(CCairoCanvas& canvas, const DrawState& state, const SurfaceInfo& info)
{
    FillPath(canvas, state, state.brush, state.rop2, state.bkMode == OPAQUE, info);
    StrokePath(canvas, state);
}

// The outline of a box of pixels: through the centres of its border pixels.
std::vector<Vec> BorderOf(const RECT& r)
{
    return {{r.left + 0.5, r.top + 0.5}, {r.right - 0.5, r.top + 0.5}, {r.right - 0.5, r.bottom - 0.5}, {r.left + 0.5, r.bottom - 0.5}};
}

// ---- Images ----------------------------------------------------------------------------------------

// How a block of pixels is drawn: as they are, inverted (NOTSRCCOPY), or premultiplied with alpha.
struct ImageDraw {
    bool invert = false;
    bool perPixelAlpha = false;
    double opacity = 1;
};

// Draws sourceRect of the image stretched into dest, mirrored along an axis where the signs of the two
// extents differ; what lies outside the image is white. Only what falls on the surface (width x height
// units) is drawn, and a reduced image is sampled first, so that no extent reaches Cairo far beyond the
// surface or its pixels.
void DrawImage(CCairoCanvas& canvas, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect, const ImageDraw& how,
               int width, int height)
{
    cairo_t* cr = canvas.Context();
    double destWidth = (double)dest.right - dest.left, destHeight = (double)dest.bottom - dest.top;
    double sourceWidth = (double)sourceRect.right - sourceRect.left, sourceHeight = (double)sourceRect.bottom - sourceRect.top;
    if (destWidth == 0 || destHeight == 0 || sourceWidth == 0 || sourceHeight == 0 || how.opacity <= 0)
        return;
    RECT d = NormalizedRect(dest), s = NormalizedRect(sourceRect);
    bool mirrorX = (destWidth < 0) != (sourceWidth < 0), mirrorY = (destHeight < 0) != (sourceHeight < 0);
    double scaleX = std::fabs(sourceWidth / destWidth), scaleY = std::fabs(sourceHeight / destHeight);
    // The source position of a device position: from the source's left edge (right edge when mirrored)
    // at scale source pixels per unit.
    double originX = mirrorX ? s.left + d.right * scaleX : s.left - d.left * scaleX;
    double originY = mirrorY ? s.top + d.bottom * scaleY : s.top - d.top * scaleY;
    double unitX = mirrorX ? -scaleX : scaleX, unitY = mirrorY ? -scaleY : scaleY;

    double visibleLeft = std::max<double>(d.left, 0), visibleTop = std::max<double>(d.top, 0);
    double visibleRight = std::min<double>(d.right, width), visibleBottom = std::min<double>(d.bottom, height);
    if (visibleRight <= visibleLeft || visibleBottom <= visibleTop)
        return;

    // The source pixels seen there that the image has, every step-th one when reduced.
    long long stepX = std::max(1.0, std::floor(scaleX)), stepY = std::max(1.0, std::floor(scaleY));
    auto seen = [](double origin, double unit, double from, double to, long long step, long long first, long long last,
                   long long& partFirst, long long& partLast) {
        double a = origin + unit * from, b = origin + unit * to;
        partFirst = std::max<long long>(first, (long long)std::floor(std::min(a, b)) - 2 * step);
        partLast = std::min<long long>(last, (long long)std::ceil(std::max(a, b)) + 2 * step);
    };
    long long partLeft, partRight, partTop, partBottom;
    seen(originX, unitX, visibleLeft, visibleRight, stepX, std::max<long long>(s.left, 0),
         source.IsEmpty() ? 0 : std::min<long long>(s.right, source.width), partLeft, partRight);
    seen(originY, unitY, visibleTop, visibleBottom, stepY, std::max<long long>(s.top, 0),
         source.IsEmpty() ? 0 : std::min<long long>(s.bottom, source.height), partTop, partBottom);
    bool hasPart = partRight > partLeft && partBottom > partTop;
    bool whole = !source.IsEmpty() && s.left >= 0 && s.top >= 0 && s.right <= source.width && s.bottom <= source.height;
    if (!whole) {
        cairo_rectangle(cr, visibleLeft, visibleTop, visibleRight - visibleLeft, visibleBottom - visibleTop);
        SetColor(cr, how.invert ? RGB(0, 0, 0) : RGB(255, 255, 255));
        canvas.Paint(how.opacity);
    }
    if (!hasPart)
        return;

    long long partWidth = partRight - partLeft, partHeight = partBottom - partTop;
    stepX = std::max(stepX, (partWidth + kMaxImageSide - 1) / kMaxImageSide);
    stepY = std::max(stepY, (partHeight + kMaxImageSide - 1) / kMaxImageSide);
    int imageWidth = (int)((partWidth + stepX - 1) / stepX), imageHeight = (int)((partHeight + stepY - 1) / stepY);
    cairo_surface_t* image =
        cairo_image_surface_create(how.perPixelAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, imageWidth, imageHeight);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < imageHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + (ptrdiff_t)y * stride);
        for (int x = 0; x < imageWidth; ++x) {
            uint32_t pixel = source.At((int)(partLeft + x * stepX), (int)(partTop + y * stepY));
            if (how.invert)
                pixel ^= 0xFFFFFF;
            if (how.perPixelAlpha) {
                // Premultiplied: no colour above its alpha.
                uint32_t alpha = pixel >> 24;
                uint32_t red = std::min((pixel >> 16) & 0xFF, alpha), green = std::min((pixel >> 8) & 0xFF, alpha);
                uint32_t blue = std::min(pixel & 0xFF, alpha);
                row[x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
            } else {
                row[x] = 0xFF000000u | (pixel & 0xFFFFFF);
            }
        }
    }
    cairo_surface_mark_dirty(image);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, unitX / stepX, 0, 0, unitY / stepY, (originX - partLeft) / stepX, (originY - partTop) / stepY);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Enlarged pixels stay sharp, as the platform stretches them; reduced ones are averaged.
    cairo_pattern_set_filter(pattern, scaleX / stepX > 1 || scaleY / stepY > 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, whole ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, visibleLeft, visibleTop, visibleRight - visibleLeft, visibleBottom - visibleTop);
    canvas.Paint(how.opacity);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(image);
}
// ---- The file ------------------------------------------------------------------------------------

cairo_status_t SpoolBytes(void* closure, const unsigned char* data, unsigned int length)
{
    bool written = static_cast<CPictureSpool*>(closure)->Write(reinterpret_cast<const char*>(data), length);
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// ---- Lines that go on in one path ------------------------------------------------------------------

// The most points a waiting path of a page gathers before it is stroked and a new one goes on from its
// end (the image strokes the pieces of a path as they are made whole).
constexpr size_t kMaxPathPoints = 1 << 14;

// A pen whose lines may go on in one path: one with its caps and joins, or a solid one-unit pen. The
// dashes of a one-unit pen start again at each call, so such calls stay paths of their own.
bool JoinsLines(const SurfacePen& pen)
{
    return pen.width > 1 || PenDashRuns(pen.LineStyle()).empty();
}

// The most outlines gathered into one path before it is stroked.
constexpr size_t kMaxGatheredOutlines = 4096;

} // namespace

// ---- The surface (a primitive's drawing scope: CairoDrawing.h) --------------------------------------

CCairoSurface::CCairoSurface(PictureFormat format, const char* path, const SurfaceInfo& info)
    : m_format(format), m_path(path ? path : ""), m_info(info), m_fonts(std::make_unique<Fonts>())
{
    double widthPoints = info.width * kPointsPerInch / kPageDpi, heightPoints = info.height * kPointsPerInch / kPageDpi;
    switch (format) {
    case PictureFormat::Png: m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.width, info.height); break;
    case PictureFormat::Pdf:
        m_spool = std::make_unique<CPictureSpool>();
        m_surface = cairo_pdf_surface_create_for_stream(SpoolBytes, m_spool.get(), widthPoints, heightPoints);
        break;
    case PictureFormat::Svg: {
        // The page is written by CSvgPage in device units; Cairo only builds the geometry and keeps the
        // clip, on a surface of the page's extent that nothing is drawn on.
        m_spool = std::make_unique<CPictureSpool>();
        m_svg = std::make_unique<CSvgPage>(*m_spool, info.width, info.height, widthPoints, heightPoints);
        cairo_rectangle_t extent{0, 0, (double)info.width, (double)info.height};
        m_surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extent);
        break;
    }
    }
    m_cr = cairo_create(m_surface);
    if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
        throw CMemoryException();
    }
    m_canvas = std::make_unique<CCairoCanvas>(m_cr, m_svg.get());
    if (format == PictureFormat::Png) {
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
    } else if (format == PictureFormat::Pdf) {
        cairo_scale(m_cr, kPointsPerInch / kPageDpi, kPointsPerInch / kPageDpi);
    }
}

std::unique_ptr<CCairoSurface> CCairoSurface::CreatePng(const char* path, int width, int height)
{
    if (!path || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        (long long)width * height > kMaxBitmapPixels)
        throw CInvalidArgException();
    return std::unique_ptr<CCairoSurface>(
        new CCairoSurface(PictureFormat::Png, path, SurfaceInfo{width, height, kScreenDpi, kScreenDpi, DT_RASDISPLAY}));
}

namespace {

SurfaceInfo PageInfo(const char* path, double widthMm, double heightMm)
{
    auto valid = [](double mm) { return std::isfinite(mm) && mm >= kMinPageMm && mm <= kMaxPageMm; };
    if (!path || !valid(widthMm) || !valid(heightMm))
        throw CInvalidArgException();
    double unitsPerMm = kPageDpi / kMmPerInch;
    return SurfaceInfo{(int)std::lround(widthMm * unitsPerMm), (int)std::lround(heightMm * unitsPerMm), kPageDpi,
                       kPageDpi, DT_RASPRINTER};
}

} // namespace

std::unique_ptr<CCairoSurface> CCairoSurface::CreateSvg(const char* path, double widthMm, double heightMm)
{
    return std::unique_ptr<CCairoSurface>(new CCairoSurface(PictureFormat::Svg, path, PageInfo(path, widthMm, heightMm)));
}

std::unique_ptr<CCairoSurface> CCairoSurface::CreatePdf(const char* path, double widthMm, double heightMm)
{
    return std::unique_ptr<CCairoSurface>(new CCairoSurface(PictureFormat::Pdf, path, PageInfo(path, widthMm, heightMm)));
}

CCairoSurface::~CCairoSurface()
{
    m_canvas.reset();
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface) {
        // A page not finished writes nothing: its bytes go with the spool.
        cairo_surface_finish(m_surface);
        cairo_surface_destroy(m_surface);
    }
}

void CCairoSurface::EndDrawing()
{
    if (m_cr) {
        StrokeWaitingPath();
        StrokeGatheredOutlines();
        cairo_status_t status = cairo_status(m_cr);
        m_canvas.reset();
        cairo_destroy(m_cr);
        m_cr = nullptr;
        m_clip.reset();
        if (m_svg) {
            m_svg->End();
        } else if (m_format == PictureFormat::Pdf) {
            cairo_surface_finish(m_surface);
            if (status == CAIRO_STATUS_SUCCESS)
                status = cairo_surface_status(m_surface);
        }
        m_status = (int)status;
    }
    // Memory that ran out while the page was drawn is told apart from a file that could not be written.
    if (m_status == CAIRO_STATUS_NO_MEMORY)
        throw CMemoryException();
    if (m_status != CAIRO_STATUS_SUCCESS)
        throw CFileException(CFileException::genericException, -1, m_path.c_str());
}

void CCairoSurface::Finish()
{
    EndDrawing();
    ReplacementFile file(m_path.c_str());
    WriteInto(file);
    file.Commit();
}

void CCairoSurface::FinishInto(FileWriter& out)
{
    EndDrawing();
    WriteInto(out);
}

void CCairoSurface::WriteInto(FileWriter& out)
{
    if (m_format == PictureFormat::Png) {
        cairo_surface_flush(m_surface);
        const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface));
        EncodePng(pixels, m_info.width, m_info.height, cairo_image_surface_get_stride(m_surface) / 4, out,
                  m_path.c_str());
    } else {
        m_spool->CopyTo(out, m_path.c_str());
    }
}

// ---- Lines and figures -----------------------------------------------------------------------------

void CCairoSurface::Line(const DrawState& state, POINT from, POINT to)
{
    if (from.x == to.x && from.y == to.y)
        return;
    POINT points[2] = {from, to};
    Polyline(state, points, 2);
}

void CCairoSurface::Polyline(const DrawState& state, const POINT* points, int count)
{
    AddPolyline(state, points, count, false);
}

void CCairoSurface::PolyPolyline(const DrawState& state, const POINT* points, const DWORD* counts, int polylineCount)
{
    // Once a polyline is drawn, a path that waits was started or gone on with this state.
    bool drawn = false;
    for (int p = 0; p < polylineCount; points += counts[p], ++p) {
        AddPolyline(state, points, (int)counts[p], drawn);
        drawn = drawn || (m_cr && points && counts[p] >= 2);
    }
}

void CCairoSurface::AddPolyline(const DrawState& state, const POINT* points, int count, bool sameState)
{
    if (!m_cr || !points || count < 2)
        return;
    if (!ContinuesPath(state, points[0], sameState)) {
        StrokeWaitingPath();
        m_pathState = state;
        m_pathPoints.push_back(points[0]);
        m_pathLength = 1;
        m_pathJoins = JoinsLines(state.pen);
    }
    // A point that repeats the one before adds nothing that Cairo keeps, and is left out: curves of
    // thousands of points cover a few pixels each. The first line of a path is kept even when it
    // goes nowhere, since Cairo strokes it as a dot. The path is cut where it was before, by the
    // points it was given.
    POINT last = m_pathPoints.back();
    bool alone = m_pathPoints.size() == 1;     // the path's first line is still to come
    for (int i = 1; i < count; ++i) {
        if (points[i].x != last.x || points[i].y != last.y || alone) {
            last = points[i];
            alone = false;
            m_pathPoints.push_back(last);
        }
    }
    m_pathLength += (size_t)count - 1;
    // A path goes on only with the same pen: whether its lines join is known from its start. The image
    // strokes the pieces of a path as they are made whole (CairoPieces.h), the rest waiting to go on.
    if (!m_pathJoins)
        StrokeWaitingPath();
    else if (m_format == PictureFormat::Png && m_pathPoints.size() > kPieceLines + kPieceWindow)
        StrokeWaitingPath(false);
    else if (m_format != PictureFormat::Png && m_pathLength >= kMaxPathPoints)
        StrokeWaitingPath();
}

bool CCairoSurface::ContinuesPath(const DrawState& state, POINT first, bool sameState) const
{
    return !m_pathPoints.empty() && m_pathPoints.back().x == first.x && m_pathPoints.back().y == first.y &&
           (sameState || SameStroke(m_pathState, state));
}

void CCairoSurface::StrokeWaitingPath(bool wholePath)
{
    if (m_pathPoints.empty())
        return;
    // Taken out first: the scope strokes the waiting path, which is then none.
    std::vector<POINT> points;
    points.swap(m_pathPoints);
    m_pathLength = 0;
    const bool goesOn = std::exchange(m_pathGoesOn, false);
    const double along = std::exchange(m_pathAlong, 0.0);
    size_t kept = points.size();        // the points of a piece left to go on, from here
    {
        Scope scope(*this, m_pathState);
        if (scope) {
            // Kept from path to path: a drawing of curves strokes one path for each.
            m_chain.clear();
            for (POINT point : points)
                m_chain.push_back(Centre(point));
            if (goesOn)
                m_chain.front() = Vec{m_pathStartX, m_pathStartY};
            if (m_format == PictureFormat::Png) {
                kept = StrokePieces(scope, wholePath, along);
            } else {
                // A page writes a path that needs no cutting straight from its points.
                CCairoCanvas& canvas = scope.Canvas();
                const bool given = m_svg && scope.Area().ContainsAll(m_chain);
                if (given)
                    canvas.GivePolyline(points.data(), points.size());
                else
                    AddChain(scope.Context(), scope.Area(), m_chain);
                struct TakeBack {
                    CCairoCanvas& canvas;
                    ~TakeBack() { canvas.TakeBackPath(); }
                } takeBack{canvas};
                StrokePath(canvas, m_pathState);
            }
        }
    }
    // Its room serves the next path, or the piece left waiting.
    points.erase(points.begin(), points.begin() + (ptrdiff_t)kept);
    m_pathPoints.swap(points);
}

size_t CCairoSurface::StrokePieces(const Scope& scope, bool wholePath, double along)
{
    std::vector<PathPiece> pieces = CutIntoPieces(m_chain, CapReach(m_pathState.pen), along);
    size_t kept = m_chain.size();
    if (!wholePath) {
        const PathPiece rest = pieces.back();
        pieces.pop_back();
        kept = rest.first;
        m_pathGoesOn = true;
        m_pathStartX = rest.start.x;
        m_pathStartY = rest.start.y;
        m_pathAlong = rest.along;
    }
    // The background between the dashes of every piece comes before the dashes of any, so that none is
    // covered by the next piece's background.
    const bool layered = pieces.size() > 1 && m_pathState.bkMode == OPAQUE && !JoinsLines(m_pathState.pen);
    for (StrokeLayer layer : {StrokeLayer::Background, StrokeLayer::Line}) {
        if (!layered && layer == StrokeLayer::Background)
            continue;
        for (const PathPiece& piece : pieces) {
            // The piece's ends put in place of the points they lie beside for the while.
            const Vec first = m_chain[piece.first], last = m_chain[piece.last];
            m_chain[piece.first] = piece.start;
            m_chain[piece.last] = piece.end;
            AddChain(scope.Context(), scope.Area(),
                     std::span<const Vec>(m_chain).subspan(piece.first, piece.last - piece.first + 1));
            m_chain[piece.first] = first;
            m_chain[piece.last] = last;
            StrokePath(scope.Canvas(), m_pathState, layered ? layer : StrokeLayer::Both, piece.along);
            cairo_new_path(scope.Context());
        }
    }
    return kept;
}

bool CCairoSurface::GathersOutline(const DrawState& state) const
{
    return m_format == PictureFormat::Pdf && !state.pen.IsNull() && PictureColor(state.rop2, state.pen.color);
}

bool CCairoSurface::GoesOnWithOutlines(const DrawState& state) const
{
    return !m_outlines.empty() && m_outlineCount < kMaxGatheredOutlines && SameStroke(m_outlineState, state);
}

void CCairoSurface::GatherOutline(cairo_t* cr, const DrawState& state)
{
    m_outlineState = state;
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status == CAIRO_STATUS_SUCCESS && path->num_data > 0) {
        m_outlines.insert(m_outlines.end(), path->data, path->data + path->num_data);
        ++m_outlineCount;
    }
    cairo_path_destroy(path);
}

void CCairoSurface::StrokeGatheredOutlines()
{
    if (m_outlines.empty())
        return;
    // Taken out first, as the waiting path is.
    std::vector<cairo_path_data_t> data;
    data.swap(m_outlines);
    m_outlineCount = 0;
    {
        Scope scope(*this, m_outlineState);
        if (scope) {
            cairo_path_t path{CAIRO_STATUS_SUCCESS, data.data(), (int)data.size()};
            cairo_append_path(scope.Context(), &path);
            StrokePath(scope.Canvas(), m_outlineState);
        }
    }
    data.clear();
    m_outlines.swap(data);
}

void CCairoSurface::Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount)
{
    Scope scope(*this, state);
    if (!scope || !points || !counts || polygonCount <= 0)
        return;
    cairo_t* cr = scope.Context();
    const POINT* next = points;
    for (int p = 0; p < polygonCount; ++p) {
        if (counts[p] <= 0)
            continue;
        std::vector<Vec> polygon;
        polygon.reserve((size_t)counts[p]);
        for (int i = 0; i < counts[p]; ++i)
            polygon.push_back(Centre(next[i]));
        next += counts[p];
        AddPolygon(cr, scope.Area(), polygon);
    }
    cairo_set_fill_rule(cr, state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    PaintFigure(scope.Canvas(), state, m_info);
}

void CCairoSurface::Rectangle(const DrawState& state, const RECT& rect)
{
    const bool outline = state.brush.IsNull() && GathersOutline(state);
    Scope scope(*this, state, outline);
    RECT r = NormalizedRect(rect);
    if (!scope || r.right <= r.left || r.bottom <= r.top)
        return;
    cairo_t* cr = scope.Context();
    if (state.pen.IsNull()) {
        // Without an outline the fill stops a pixel short of the right and bottom edges.
        AddBox(cr, scope.Area(), r.left, r.top, r.right - 1.0, r.bottom - 1.0);
        FillPath(scope.Canvas(), state, state.brush, state.rop2, state.bkMode == OPAQUE, m_info);
        return;
    }
    AddPolygon(cr, scope.Area(), BorderOf(r));
    if (outline) {
        GatherOutline(cr, state);
        return;
    }
    PaintFigure(scope.Canvas(), state, m_info);
}

void CCairoSurface::Ellipse(const DrawState& state, const RECT& box)
{
    const bool outline = state.brush.IsNull() && GathersOutline(state);
    Scope scope(*this, state, outline);
    RECT r = NormalizedRect(box);
    if (!scope || r.right <= r.left || r.bottom <= r.top)
        return;
    cairo_t* cr = scope.Context();
    EllipseShape ellipse(r);
    if (ellipse.Smooth(scope.Area())) {
        ellipse.AddArc(cr, 0, 2 * kPi);
        cairo_close_path(cr);
    } else {
        AddPolygon(cr, scope.Area(), ellipse.Sample(0, 2 * kPi));
    }
    if (outline) {
        GatherOutline(cr, state);
        return;
    }
    PaintFigure(scope.Canvas(), state, m_info);
}

void CCairoSurface::Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end)
{
    const bool outline = (shape == ArcShape::Arc || state.brush.IsNull()) && GathersOutline(state);
    Scope scope(*this, state, outline);
    RECT r = NormalizedRect(box);
    if (!scope || r.right <= r.left || r.bottom <= r.top)
        return;
    cairo_t* cr = scope.Context();
    EllipseShape ellipse(r);
    double startAngle = ellipse.Angle(start);
    double sweep = ArcSweep(startAngle, ellipse.Angle(end), state.arcDirection);
    if (ellipse.Smooth(scope.Area())) {
        if (shape == ArcShape::Pie)
            cairo_move_to(cr, ellipse.centre.x, ellipse.centre.y);
        ellipse.AddArc(cr, startAngle, sweep);
        if (shape != ArcShape::Arc)
            cairo_close_path(cr);
    } else {
        std::vector<Vec> points = ellipse.Sample(startAngle, sweep);
        if (shape == ArcShape::Pie)
            points.insert(points.begin(), ellipse.centre);
        if (shape == ArcShape::Arc)
            AddChain(cr, scope.Area(), points);
        else
            AddPolygon(cr, scope.Area(), points);
    }
    if (outline) {
        GatherOutline(cr, state);
    } else if (shape == ArcShape::Arc) {
        StrokePath(scope.Canvas(), state);
    } else {
        PaintFigure(scope.Canvas(), state, m_info);
    }
}
// ---- Fills, pixels and blocks ----------------------------------------------------------------------

void CCairoSurface::FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush)
{
    Scope scope(*this, state);
    RECT r = NormalizedRect(rect);
    if (!scope)
        return;
    AddBox(scope.Context(), scope.Area(), r.left, r.top, r.right, r.bottom);
    FillPath(scope.Canvas(), state, brush, R2_COPYPEN, true, m_info);
}

void CCairoSurface::FocusRect(const DrawState& state, const RECT& rect)
{
    // Inverting has no meaning in a picture: the dotted frame is drawn in black.
    Scope scope(*this, state);
    RECT r = NormalizedRect(rect);
    if (!scope || r.right <= r.left || r.bottom <= r.top)
        return;
    cairo_t* cr = scope.Context();
    AddPolygon(cr, scope.Area(), BorderOf(r));
    const double dots[] = {1, 1};
    cairo_set_dash(cr, dots, 2, 0);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColor(cr, RGB(0, 0, 0));
    scope.Canvas().Stroke();
}

COLORREF CCairoSurface::SetPixel(const DrawState& state, POINT at, COLORREF color)
{
    Scope scope(*this, state);
    if (!scope || at.x < 0 || at.y < 0 || at.x >= m_info.width || at.y >= m_info.height ||
        (state.clip && !state.clip->Contains(at.x, at.y)))
        return CLR_INVALID;
    cairo_rectangle(scope.Context(), at.x, at.y, 1, 1);
    SetColor(scope.Context(), color);
    scope.Canvas().Fill();
    return color & 0xFFFFFF;
}

COLORREF CCairoSurface::GetPixel(POINT at) const
{
    if (m_format != PictureFormat::Png || at.x < 0 || at.y < 0 || at.x >= m_info.width || at.y >= m_info.height)
        return CLR_INVALID;
    // A pixel read sees the lines still waiting to be stroked; that changes nothing of the picture.
    const_cast<CCairoSurface*>(this)->StrokeWaitingPath();
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    if (!data)
        return CLR_INVALID;
    int stride = cairo_image_surface_get_stride(m_surface);
    return ColorFromPixel(reinterpret_cast<const uint32_t*>(data + (ptrdiff_t)at.y * stride)[at.x]);
}

void CCairoSurface::PatBlt(const DrawState& state, const RECT& rect, DWORD rop)
{
    DrawBlock(state, rect, rop, nullptr, nullptr);
}

void CCairoSurface::Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                        DWORD rop)
{
    DrawBlock(state, dest, rop, &source, &sourceRect);
}

// A ternary raster operation in a picture: one that reads the source draws the source (inverted for
// NOTSRCCOPY), else one that reads the brush fills with it (inverted for its inverse), the constant
// ones fill black or white, and those that only change what lies below draw nothing.
void CCairoSurface::DrawBlock(const DrawState& state, const RECT& rect, DWORD rop, const SurfaceImage* source,
                              const RECT* sourceRect)
{
    Scope scope(*this, state);
    if (!scope || rect.left == rect.right || rect.top == rect.bottom)
        return;
    cairo_t* cr = scope.Context();
    unsigned index = (rop >> 16) & 0xFF;
    bool readsSource = (((index >> 2) ^ index) & 0x33) != 0;
    bool readsPattern = (((index >> 4) ^ index) & 0x0F) != 0;
    if (source && readsSource) {
        ImageDraw how;
        how.invert = index == 0x33;
        DrawImage(scope.Canvas(), rect, *source, *sourceRect, how, m_info.width, m_info.height);
        return;
    }
    RECT r = NormalizedRect(rect);
    AddBox(cr, scope.Area(), r.left, r.top, r.right, r.bottom);
    if (readsPattern) {
        DrawState fill = state;
        if (index == 0x0F) {
            fill.brush.color = ~fill.brush.color & 0xFFFFFF;
            fill.bkColor = ~fill.bkColor & 0xFFFFFF;
        }
        FillPath(scope.Canvas(), fill, fill.brush, R2_COPYPEN, true, m_info);
    } else if (index == 0x00 || index == 0xFF) {
        SetColor(cr, index == 0x00 ? RGB(0, 0, 0) : RGB(255, 255, 255));
        scope.Canvas().Fill();
    }
}

void CCairoSurface::AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source,
                               const RECT& sourceRect, BLENDFUNCTION blend)
{
    Scope scope(*this, state);
    if (!scope)
        return;
    ImageDraw how;
    how.perPixelAlpha = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    how.opacity = blend.SourceConstantAlpha / 255.0;
    DrawImage(scope.Canvas(), dest, source, sourceRect, how, m_info.width, m_info.height);
}

// ---- The module's entry point (PictureModule.h) ----------------------------------------------------

extern "C" CPictureSurface* ZelvaMakePictureSurface(const PictureRequest& request)
{
    switch (request.format) {
    case PictureFormat::Png: return CCairoSurface::CreatePng(request.path, request.widthPixels, request.heightPixels).release();
    case PictureFormat::Svg: return CCairoSurface::CreateSvg(request.path, request.widthMm, request.heightMm).release();
    case PictureFormat::Pdf: return CCairoSurface::CreatePdf(request.path, request.widthMm, request.heightMm).release();
    }
    throw CInvalidArgException();
}
static_assert(std::is_same_v<decltype(&ZelvaMakePictureSurface), PictureSurfaceMaker>);
