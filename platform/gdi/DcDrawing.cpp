// CDC: lines, figures, pixels and block transfers, handed to the context's surface.
#include "platform/gdi/DcInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace dc_detail;

namespace {

// The device points of a call: the points themselves where the mapping moves nothing (a picture's
// context), else in the context's buffer, which only grows: a call of a few points after one of
// thousands fills nothing anew.
const POINT* MapPoints(DcData& d, const POINT* points, size_t count)
{
    if (IsOneToOne(d) && d.viewportOrg.x == d.windowOrg.x && d.viewportOrg.y == d.windowOrg.y)
        return points;
    if (d.points.size() < count)
        d.points.resize(count);
    ToDevice(d, points, count, d.points.data());
    return d.points.data();
}

// ---- Outlines drawn again over themselves ---------------------------------------------------------
// A drawing may give the surface the same outline many times over (copies of a block placed at one
// point, a line drawn twice): each repeat paints the pixels it painted before. An outline that repeats
// the primitive given just before, with the same device numbers and state, is left out when drawing it
// twice gives the pixels of drawing it once; anything else drawn in between ends the run (Painted).

enum class OutlineKind { None, Line, Polyline, PolyPolyline, Polygons, Rectangle, Ellipse, Arc, Pie, Chord };

// Raster operations whose second application changes nothing: the pixel becomes a constant or the
// pen's colour (or its inverse), stays, or is masked or merged with the pen. XOR, NOT and their kin
// undo or change what the first drew, and are drawn every time.
bool RepeatsAlike(int rop2)
{
    switch (rop2) {
    case R2_BLACK:
    case R2_WHITE:
    case R2_NOP:
    case R2_COPYPEN:
    case R2_NOTCOPYPEN:
    case R2_MASKPEN:
    case R2_MERGEPEN:
    case R2_MASKNOTPEN:
    case R2_MERGENOTPEN:
        return true;
    default:
        return false;
    }
}

// Everything an outline's pixels depend on: its stroke, the brush and fill settings and the arc
// direction (the font and text colours are not).
bool SameOutlineState(const DrawState& a, const DrawState& b)
{
    return SameStroke(a, b) && a.brush.style == b.brush.style && a.brush.color == b.brush.color &&
           a.brush.hatch == b.brush.hatch && a.polyFillMode == b.polyFillMode && a.arcDirection == b.arcDirection &&
           a.brushOrigin.x == b.brushOrigin.x && a.brushOrigin.y == b.brushOrigin.y;
}

// The device numbers of an outline, laid into the context's buffer one piece after another.
void AddNumbers(std::vector<LONG>& numbers, const POINT* points, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        numbers.insert(numbers.end(), {points[i].x, points[i].y});
}

void AddNumbers(std::vector<LONG>& numbers, const RECT& box)
{
    numbers.insert(numbers.end(), {box.left, box.top, box.right, box.bottom});
}

// Whether the outline of kind whose device numbers wait in d.outline repeats the surface's last outline
// with the same state, so that it is left out. Else it becomes the last outline, or none when drawing it
// again would change pixels (its raster operation, or a brush that fills a closed figure).
bool OutlineRepeats(DcData& d, OutlineKind kind, const DrawState& state, bool closedFigure)
{
    LastOutline& last = d.surface->Outline();
    if (!last.kept)
        return false;
    if (!RepeatsAlike(state.rop2) || (closedFigure && !state.brush.IsNull())) {
        last.kind = 0;
        return false;
    }
    if (last.kind == (int)kind && last.geometry == d.outline && SameOutlineState(last.state, state))
        return true;
    last.kind = (int)kind;
    last.geometry.swap(d.outline);
    last.state = state;
    return false;
}

// d.outline emptied for the numbers of the next outline.
std::vector<LONG>& OutlineNumbers(DcData& d)
{
    d.outline.clear();
    return d.outline;
}

} // namespace

// ---- Lines ------------------------------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y)
{
    DcData* d = Data();
    return d ? CPoint(std::exchange(d->position, POINT{x, y})) : CPoint();
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }

CPoint CDC::GetCurrentPosition() const { return Data() ? CPoint(Data()->position) : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    POINT from = ToDevice(*d, d->position), to = ToDevice(*d, POINT{x, y});
    d->position = POINT{x, y};
    const DrawState& state = State(*d);
    OutlineNumbers(*d).insert(d->outline.end(), {from.x, from.y, to.x, to.y});
    if (!OutlineRepeats(*d, OutlineKind::Line, state, false))
        d->surface->Line(state, from, to);
    return TRUE;
}

BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

BOOL CDC::Polyline(const POINT* points, int count)
{
    DcData* d = Data();
    if (!d || !points || count < 2)
        return FALSE;
    const POINT* device = MapPoints(*d, points, (size_t)count);
    const DrawState& state = State(*d);
    AddNumbers(OutlineNumbers(*d), device, (size_t)count);
    if (!OutlineRepeats(*d, OutlineKind::Polyline, state, false))
        d->surface->Polyline(state, device, count);
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylineCount)
{
    DcData* d = Data();
    if (!d || !points || !counts || polylineCount <= 0)
        return FALSE;
    size_t total = 0;
    for (int p = 0; p < polylineCount; ++p) {
        if (counts[p] < 2)
            return FALSE;
        total += counts[p];
    }
    const POINT* device = MapPoints(*d, points, total);
    const DrawState& state = State(*d);
    std::vector<LONG>& numbers = OutlineNumbers(*d);
    numbers.insert(numbers.end(), counts, counts + polylineCount);
    AddNumbers(numbers, device, total);
    if (!OutlineRepeats(*d, OutlineKind::PolyPolyline, state, false))
        d->surface->PolyPolyline(state, device, counts, polylineCount);
    return TRUE;
}

namespace {

BOOL ArcCall(DcData* d, ArcShape shape, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!d)
        return FALSE;
    RECT box = NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2}));
    const POINT radials[2] = {ToDevice(*d, POINT{x3, y3}), ToDevice(*d, POINT{x4, y4})};
    const DrawState& state = State(*d);
    std::vector<LONG>& numbers = OutlineNumbers(*d);
    AddNumbers(numbers, box);
    AddNumbers(numbers, radials, 2);
    const OutlineKind kind = shape == ArcShape::Arc   ? OutlineKind::Arc
                             : shape == ArcShape::Pie ? OutlineKind::Pie
                                                      : OutlineKind::Chord;
    if (!OutlineRepeats(*d, kind, state, shape != ArcShape::Arc))
        d->surface->Arc(state, shape, box, radials[0], radials[1]);
    return TRUE;
}

} // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcCall(Data(), ArcShape::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

// ---- Figures ----------------------------------------------------------------------------------------

BOOL CDC::Polygon(const POINT* points, int count) { return PolyPolygon(points, &count, 1); }

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygonCount)
{
    DcData* d = Data();
    if (!d || !points || !counts || polygonCount <= 0)
        return FALSE;
    long long total = 0;
    for (int p = 0; p < polygonCount; ++p) {
        if (counts[p] < 2)
            return FALSE;
        total += counts[p];
    }
    const POINT* device = MapPoints(*d, points, (size_t)total);
    const DrawState& state = State(*d);
    std::vector<LONG>& numbers = OutlineNumbers(*d);
    numbers.insert(numbers.end(), counts, counts + polygonCount);
    AddNumbers(numbers, device, (size_t)total);
    if (!OutlineRepeats(*d, OutlineKind::Polygons, state, true))
        d->surface->Polygons(state, device, counts, polygonCount);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    const RECT box = NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2}));
    const DrawState& state = State(*d);
    AddNumbers(OutlineNumbers(*d), box);
    if (!OutlineRepeats(*d, OutlineKind::Rectangle, state, true))
        d->surface->Rectangle(state, box);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    const RECT box = NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2}));
    const DrawState& state = State(*d);
    AddNumbers(OutlineNumbers(*d), box);
    if (!OutlineRepeats(*d, OutlineKind::Ellipse, state, true))
        d->surface->Ellipse(state, box);
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcCall(Data(), ArcShape::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcCall(Data(), ArcShape::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT rect, POINT start, POINT end)
{
    return rect ? Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    DcData* d = Data();
    if (!d || !rect || !brush)
        return;
    auto data = FindGdiObjectOf<BrushData>(brush->m_hObject, GdiKind::Brush);
    if (!data)
        return;
    Painted(*d)->FillRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)), data->brush);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    DcData* d = Data();
    if (!d || !rect)
        return;
    d->state.bkColor = color;
    Painted(*d)->FillRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)), SurfaceBrush{BS_SOLID, color, 0});
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT rect{x, y, ClampLong((long long)x + cx), ClampLong((long long)y + cy)};
    FillSolidRect(&rect, color);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    DcData* d = Data();
    if (d && rect)
        Painted(*d)->FocusRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)));
}

// ---- Pixels and block transfers ---------------------------------------------------------------------

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    DcData* d = Data();
    if (!d)
        return CLR_INVALID;
    return Painted(*d)->SetPixel(State(*d), ToDevice(*d, POINT{x, y}), color);
}

COLORREF CDC::SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }

COLORREF CDC::GetPixel(int x, int y) const
{
    DcData* d = Data();
    if (!d || !PtVisible(x, y))
        return CLR_INVALID;
    return d->surface->GetPixel(ToDevice(*d, POINT{x, y}));
}

COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

namespace {

bool RopUsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }

RECT ExtentToDevice(const DcData& d, int x, int y, int width, int height)
{
    return RectToDevice(d, RECT{x, y, ClampLong((long long)x + width), ClampLong((long long)y + height)});
}

} // namespace

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    DcData* d = Data();
    if (!d || RopUsesSource(rop))
        return FALSE;
    Painted(*d)->PatBlt(State(*d), NormalizedRect(ExtentToDevice(*d, x, y, width, height)), rop);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    if (!RopUsesSource(rop))
        return PatBlt(x, y, width, height, rop);
    DcData* s = source ? source->Data() : nullptr;
    if (!s)
        return FALSE;
    SurfaceImage image;
    s->surface->GetImage(image);
    RECT sourceRect = ExtentToDevice(*s, xSource, ySource, sourceWidth, sourceHeight);
    Painted(*d)->Blt(State(*d), ExtentToDevice(*d, x, y, width, height), image, sourceRect, rop);
    return TRUE;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int sourceWidth, int sourceHeight,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DcData* d = Data();
    if (!d || !info || usage != DIB_RGB_COLORS)
        return 0;
    std::vector<uint32_t> pixels;
    if (RopUsesSource(rop) && !DecodeDib(*info, bits, pixels))
        return 0;
    int imageWidth = info->bmiHeader.biWidth;
    int imageHeight = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    SurfaceImage image;
    if (!pixels.empty())
        image = SurfaceImage{imageWidth, imageHeight, pixels.data(), imageWidth};
    // A bottom-up bitmap counts its source rows from the bottom.
    long long top = info->bmiHeader.biHeight > 0 ? (long long)imageHeight - ySource - sourceHeight : ySource;
    RECT sourceRect{xSource, ClampLong(top), ClampLong((long long)xSource + sourceWidth), ClampLong(top + sourceHeight)};
    Painted(*d)->Blt(State(*d), ExtentToDevice(*d, x, y, width, height), image, sourceRect, rop);
    return sourceHeight < 0 ? -sourceHeight : sourceHeight;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, BLENDFUNCTION blend)
{
    DcData* d = Data();
    DcData* s = source ? source->Data() : nullptr;
    if (!d || !s || width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0 || blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    SurfaceImage image;
    RECT sourceRect = NormalizedRect(ExtentToDevice(*s, xSource, ySource, sourceWidth, sourceHeight));
    if (s->surface->GetImage(image) &&
        (sourceRect.left < 0 || sourceRect.top < 0 || sourceRect.right > image.width || sourceRect.bottom > image.height))
        return FALSE;
    Painted(*d)->AlphaBlend(State(*d), NormalizedRect(ExtentToDevice(*d, x, y, width, height)), image, sourceRect, blend);
    return TRUE;
}
