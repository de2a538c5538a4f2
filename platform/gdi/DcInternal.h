// The record behind a device context handle and the helpers that the context's source files share:
// the mapping from logical units to device pixels, the state in device units, selection of objects.
#pragma once

#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

// The record behind an HDC (the handle is its address).
struct DcData {
    CDC* owner = nullptr;               // the object that made it; null after Detach
    std::unique_ptr<CDC> wrapper;       // FromHandle's object for a context without owner
    CSurface* surface = nullptr;
    std::unique_ptr<CRasterSurface> memorySurface;
    bool memory = false;
    bool printing = false;
    HWND window = nullptr;
    RECT bounds{0, 0, 0, 0};            // the device pixels the context covers
    int dpi = 96;                       // memory contexts: that of the context they were made for

    DrawState state;                    // logical sizes; State() gives device ones
    std::shared_ptr<PenData> pen;
    std::shared_ptr<BrushData> brush;
    std::shared_ptr<FontData> font;
    std::shared_ptr<BitmapData> bitmap;
    std::shared_ptr<PaletteData> palette;

    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT position{0, 0};
    int stretchMode = BLACKONWHITE;

    std::vector<POINT> points;          // device points of the current call
    DrawState deviceState;
    std::vector<LONG> outline;          // device numbers of the current outline (DcDrawing.cpp)
};

namespace dc_detail {

bool IsLive(DcData* data);
HDC Register(DcData* data);
// Inline: device points are clamped one by one, by the million.
inline LONG ClampLong(long long v)
{
    return (LONG)std::clamp<long long>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max());
}
// value x numerator / denominator, rounded half away from zero.
long long ScaleRounded(long long value, long long numerator, long long denominator);
bool IsOneToOne(const DcData& d);
POINT ToDevice(const DcData& d, POINT p);
// device[i] = ToDevice(d, points[i]) for i < count.
void ToDevice(const DcData& d, const POINT* points, size_t count, POINT* device);
POINT ToLogical(const DcData& d, POINT p);
LONG LengthToDevice(const DcData& d, LONG length, bool vertical);
LONG LengthToLogical(const DcData& d, LONG length, bool vertical);
RECT RectToDevice(const DcData& d, const RECT& r);
// The state in device units: pens wider than a pixel and fonts scale with the mapping.
const DrawState& State(DcData& d);
SurfaceInfo InfoOf(const DcData& d);
PixelRegion VisibleArea(const DcData& d);
void SetClip(DcData& d, PixelRegion&& region);
void InitState(DcData& d);
HGDIOBJ SelectInto(DcData& d, HGDIOBJ handle);
void DestroyData(DcData* d);
// The surface, for a primitive that is not an outline drawn again over itself: that run ends.
inline CSurface* Painted(DcData& d)
{
    d.surface->ForgetOutline();
    return d.surface;
}

template <class T>
std::shared_ptr<T> Swap(std::shared_ptr<T>& slot, std::shared_ptr<T> next)
{
    RetainGdiSelection(next.get());
    std::shared_ptr<T> previous = std::move(slot);
    slot = std::move(next);
    ReleaseGdiSelection(previous.get());
    return previous;
}

} // namespace dc_detail
