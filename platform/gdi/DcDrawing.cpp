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
    d->surface->Line(State(*d), from, to);
    d->position = POINT{x, y};
    return TRUE;
}

BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

BOOL CDC::Polyline(const POINT* points, int count)
{
    DcData* d = Data();
    if (!d || !points || count < 2)
        return FALSE;
    d->surface->Polyline(State(*d), MapPoints(*d, points, (size_t)count), count);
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
    d->surface->PolyPolyline(State(*d), MapPoints(*d, points, total), counts, polylineCount);
    return TRUE;
}

namespace {

BOOL ArcCall(DcData* d, ArcShape shape, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!d)
        return FALSE;
    RECT box = NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2}));
    d->surface->Arc(State(*d), shape, box, ToDevice(*d, POINT{x3, y3}), ToDevice(*d, POINT{x4, y4}));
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
    d->surface->Polygons(State(*d), MapPoints(*d, points, (size_t)total), counts, polygonCount);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    d->surface->Rectangle(State(*d), NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2})));
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect) { return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    d->surface->Ellipse(State(*d), NormalizedRect(RectToDevice(*d, RECT{x1, y1, x2, y2})));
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
    d->surface->FillRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)), data->brush);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    DcData* d = Data();
    if (!d || !rect)
        return;
    d->state.bkColor = color;
    d->surface->FillRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)), SurfaceBrush{BS_SOLID, color, 0});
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
        d->surface->FocusRect(State(*d), NormalizedRect(RectToDevice(*d, *rect)));
}

// ---- Pixels and block transfers ---------------------------------------------------------------------

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    DcData* d = Data();
    if (!d)
        return CLR_INVALID;
    return d->surface->SetPixel(State(*d), ToDevice(*d, POINT{x, y}), color);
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
    d->surface->PatBlt(State(*d), NormalizedRect(ExtentToDevice(*d, x, y, width, height)), rop);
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
    d->surface->Blt(State(*d), ExtentToDevice(*d, x, y, width, height), image, sourceRect, rop);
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
    d->surface->Blt(State(*d), ExtentToDevice(*d, x, y, width, height), image, sourceRect, rop);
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
    d->surface->AlphaBlend(State(*d), NormalizedRect(ExtentToDevice(*d, x, y, width, height)), image, sourceRect, blend);
    return TRUE;
}
