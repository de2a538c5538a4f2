// CDC: the mapping from logical units to device pixels, and clipping.
#include "platform/gdi/DcInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace dc_detail;

// ---- Mapping ----------------------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    DcData* d = Data();
    // The check relies on the mapping modes being consecutive numbers from MM_TEXT to
    // MM_ANISOTROPIC. 0 is no mode, so it tells the caller that nothing was changed.
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int previous = d->mapMode;
    d->mapMode = mode;
    SurfaceInfo info = InfoOf(*d);
    // A surface that reports no positive resolution is taken as 96 dpi, which also keeps the
    // viewport extents set below from being zero.
    LONG dpiX = info.dpiX > 0 ? info.dpiX : 96, dpiY = info.dpiY > 0 ? info.dpiY : 96;
    // Logical units per inch of the fixed modes (y upwards in all of them).
    LONG unitsPerInch = 0;
    switch (mode) {
    case MM_TEXT:
        // One unit is one pixel with y downwards. The origins are not touched here, nor by any
        // other mode.
        d->windowExt = SIZE{1, 1};
        d->viewportExt = SIZE{1, 1};
        return previous;
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    // The extents are not evened out on entering MM_ISOTROPIC; that happens at the next accepted
    // SetWindowExt or SetViewportExt.
    default: return previous; // MM_ISOTROPIC, MM_ANISOTROPIC keep the extents they find
    }
    // An inch of logical units is set against an inch of pixels: MM_LOMETRIC at 96 dpi gives 254
    // to 96, so 508 units span 192 pixels. The negative y extent turns the axis upwards.
    d->windowExt = SIZE{unitsPerInch, unitsPerInch};
    d->viewportExt = SIZE{dpiX, -dpiY};
    return previous;
}

int CDC::GetMapMode() const { return Data() ? Data()->mapMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y)
{
    DcData* d = Data();
    // The exchange stores the new origin and hands back the old one, which a caller can pass in
    // again to restore it.
    return d ? CPoint(std::exchange(d->viewportOrg, POINT{x, y})) : CPoint();
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::GetViewportOrg() const { return Data() ? CPoint(Data()->viewportOrg) : CPoint(); }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint origin = GetViewportOrg();
    // The sum is formed in 64 bits and then clamped, so a large offset stops at the limit of LONG
    // instead of wrapping round.
    return SetViewportOrg(ClampLong((long long)origin.x + dx), ClampLong((long long)origin.y + dy));
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    DcData* d = Data();
    return d ? CPoint(std::exchange(d->windowOrg, POINT{x, y})) : CPoint();
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::GetWindowOrg() const { return Data() ? CPoint(Data()->windowOrg) : CPoint(); }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint origin = GetWindowOrg();
    return SetWindowOrg(ClampLong((long long)origin.x + dx), ClampLong((long long)origin.y + dy));
}

namespace {

// In MM_ISOTROPIC one logical unit is as long in x as in y: the larger viewport scale shrinks.
void MakeIsotropic(DcData& d)
{
    if (d.mapMode != MM_ISOTROPIC)
        return;
    // The divisions need window extents other than zero: the setters refuse zero, and the fixed
    // modes store positive ones.
    double sx = std::fabs((double)d.viewportExt.cx / d.windowExt.cx);
    double sy = std::fabs((double)d.viewportExt.cy / d.windowExt.cy);
    // With a window of 100 x 100 and a viewport of 400 x 200 the scales are 4 and 2; 2 is taken
    // and the viewport becomes 200 x 200.
    double scale = std::min(sx, sy);
    auto adjust = [scale](LONG& viewport, LONG window) {
        LONG magnitude = ClampLong(std::llround(scale * std::fabs((double)window)));
        // The sign is kept, so an axis that was turned round stays so. A magnitude rounded to 0
        // becomes 1, since a zero extent would make the mapping impossible to invert.
        viewport = viewport < 0 ? -std::max<LONG>(magnitude, 1) : std::max<LONG>(magnitude, 1);
    };
    adjust(d.viewportExt.cx, d.windowExt.cx);
    adjust(d.viewportExt.cy, d.windowExt.cy);
}

} // namespace

CSize CDC::SetViewportExt(int cx, int cy)
{
    DcData* d = Data();
    if (!d)
        return CSize();
    CSize previous(d->viewportExt);
    // The fixed modes own their extents, and a zero extent is refused. The caller gets the current
    // extent in either case, so the result does not show whether the change was made.
    if ((d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    d->viewportExt = SIZE{cx, cy};
    MakeIsotropic(*d);
    return previous;
}

CSize CDC::SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }

CSize CDC::GetViewportExt() const { return Data() ? CSize(Data()->viewportExt) : CSize(); }

CSize CDC::SetWindowExt(int cx, int cy)
{
    DcData* d = Data();
    if (!d)
        return CSize();
    CSize previous(d->windowExt);
    if ((d->mapMode != MM_ISOTROPIC && d->mapMode != MM_ANISOTROPIC) || cx == 0 || cy == 0)
        return previous;
    d->windowExt = SIZE{cx, cy};
    // This shrinks the viewport as it stands, not as it was first asked for, so the order of calls
    // matters: set the window extent first, then the viewport. A viewport of 400 x 200 already cut
    // to 200 x 200 becomes 200 x 100 for a window of 100 x 50, not 400 x 200 again.
    MakeIsotropic(*d);
    return previous;
}

CSize CDC::SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }

CSize CDC::GetWindowExt() const { return Data() ? CSize(Data()->windowExt) : CSize(); }

void CDC::LPtoDP(LPPOINT points, int count) const
{
    DcData* d = Data();
    if (!d || !points)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(*d, points[i]);
}

void CDC::LPtoDP(LPRECT rect) const
{
    DcData* d = Data();
    if (d && rect)
        *rect = RectToDevice(*d, *rect);
}

void CDC::LPtoDP(LPSIZE size) const
{
    DcData* d = Data();
    if (!d || !size)
        return;
    size->cx = LengthToDevice(*d, size->cx, false);
    size->cy = LengthToDevice(*d, size->cy, true);
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    DcData* d = Data();
    if (!d || !points)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = ToLogical(*d, points[i]);
}

void CDC::DPtoLP(LPRECT rect) const
{
    DcData* d = Data();
    if (!d || !rect)
        return;
    // The corners are mapped one by one and not sorted: where y points upwards, top comes out
    // greater than bottom. GetClipBox sorts them itself.
    POINT a = ToLogical(*d, POINT{rect->left, rect->top}), b = ToLogical(*d, POINT{rect->right, rect->bottom});
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CDC::DPtoLP(LPSIZE size) const
{
    DcData* d = Data();
    if (!d || !size)
        return;
    size->cx = LengthToLogical(*d, size->cx, false);
    size->cy = LengthToLogical(*d, size->cy, true);
}

// ---- Clipping ---------------------------------------------------------------------------------------

int CDC::SelectClipRgn(CRgn* region)
{
    DcData* d = Data();
    if (!d)
        return ERROR;
    if (!region) {
        // No region means no clipping beyond the context's own bounds, which is different from an
        // empty region, where nothing shows.
        d->state.clip.reset();
        return VisibleArea(*d).Kind();
    }
    const PixelRegion* pixels = region->GetPixels();
    if (!pixels)
        return ERROR;
    // The clip gets its own copy, so later changes to the caller's region do not reach it. Its
    // pixels are taken as device pixels, without the mapping that IntersectClipRect applies.
    SetClip(*d, PixelRegion(*pixels));
    return d->state.clip->Kind();
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    DcData* d = Data();
    if (!d || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    // Only RGN_COPY accepts a null region, which then removes the clip; the other modes need
    // something to combine with.
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    const PixelRegion* pixels = region ? region->GetPixels() : nullptr;
    if (!pixels)
        return ERROR;
    PixelRegion current = d->state.clip ? *d->state.clip : PixelRegion::FromRect(d->bounds);
    // The current clip is the first operand, which matters for RGN_DIFF: the region is taken away
    // from the clip, not the reverse.
    SetClip(*d, PixelRegion::Combine(current, *pixels, mode));
    return d->state.clip->Kind();
}

int CDC::GetClipBox(LPRECT rect) const
{
    DcData* d = Data();
    if (!d || !rect)
        return ERROR;
    PixelRegion area = VisibleArea(*d);
    RECT box = area.Bounds();
    // The box goes back to the caller in logical units, while the returned kind describes the
    // region in device pixels.
    DPtoLP(&box);
    *rect = NormalizedRect(box);
    return area.Kind();
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return ERROR;
    PixelRegion current = d->state.clip ? *d->state.clip : PixelRegion::FromRect(d->bounds);
    SetClip(*d, PixelRegion::Combine(current, PixelRegion::FromRect(RectToDevice(*d, RECT{x1, y1, x2, y2})), RGN_AND));
    return d->state.clip->Kind();
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DcData* d = Data();
    if (!d)
        return ERROR;
    // Without a clip the whole of the bounds is the starting area. In MM_TEXT with both origins at
    // zero, excluding (0, 0, 100, 40) from bounds of 100 x 100 leaves the rows from 40 on.
    PixelRegion current = d->state.clip ? *d->state.clip : PixelRegion::FromRect(d->bounds);
    SetClip(*d, PixelRegion::Combine(current, PixelRegion::FromRect(RectToDevice(*d, RECT{x1, y1, x2, y2})), RGN_DIFF));
    return d->state.clip->Kind();
}

int CDC::ExcludeClipRect(LPCRECT rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

BOOL CDC::PtVisible(int x, int y) const
{
    DcData* d = Data();
    if (!d)
        return FALSE;
    POINT p = ToDevice(*d, POINT{x, y});
    const RECT& b = d->bounds;
    // Right and bottom lie outside: with bounds 0 to 100, x = 99 is visible and x = 100 is not.
    // The bounds are tested apart from the clip, since a selected region may reach beyond them.
    // GetPixel relies on this test before it reads the surface.
    if (p.x < b.left || p.x >= b.right || p.y < b.top || p.y >= b.bottom)
        return FALSE;
    return !d->state.clip || d->state.clip->Contains(p.x, p.y);
}

BOOL CDC::PtVisible(POINT point) const { return PtVisible(point.x, point.y); }

BOOL CDC::RectVisible(LPCRECT rect) const
{
    DcData* d = Data();
    if (!d || !rect)
        return FALSE;
    RECT r = NormalizedRect(RectToDevice(*d, *rect));
    const RECT& b = d->bounds;
    // The rectangle is first cut to the bounds; one that only touches an edge is left with no
    // width or height and counts as not visible.
    r = RECT{std::max(r.left, b.left), std::max(r.top, b.top), std::min(r.right, b.right), std::min(r.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return FALSE;
    return !d->state.clip || d->state.clip->IntersectsRect(r);
}
