// CDC: the record behind a device context, making and attaching contexts, their objects and state, and
// the window contexts. Mapping and clipping are in DcMapping.cpp, drawing in DcDrawing.cpp, text in
// DcText.cpp.
#include "platform/gdi/DcInternal.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace {

// The set of contexts that exist right now. Register adds a record, DestroyData takes it out, and
// IsLive looks it up, all under the one mutex. The set holds plain pointers and owns nothing.
struct DcRegistry {
    std::mutex mutex;
    std::unordered_set<DcData*> live;
};

// The registry is allocated once and never deleted, so a context destroyed while static objects
// are being torn down still finds a valid mutex and set.
DcRegistry& Registry()
{
    static DcRegistry* registry = new DcRegistry;
    return *registry;
}

} // namespace

namespace dc_detail {


// Compares the address with the registered ones and never reads through it, so a stale handle can
// be passed. Attach, FromHandle and ::DeleteDC ask this before they touch the record.
bool IsLive(DcData* data)
{
    DcRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return data && registry.live.count(data) != 0;
}

// The handle is simply the record's address, which Data() casts back. The creating methods call
// this last, after InitState, so that a record becomes findable only once it is complete.
HDC Register(DcData* data)
{
    DcRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.live.insert(data);
    return reinterpret_cast<HDC>(data);
}

// value x numerator / denominator, rounded half away from zero.
long long ScaleRounded(long long value, long long numerator, long long denominator)
{
    // Equal extents (every point of a one-to-one mapping) give the value itself, without the division.
    if (denominator == 0 || numerator == denominator)
        return value;
    // The product of two 64-bit values needs 128 bits. Sign and magnitude are then handled apart,
    // since integer division truncates towards zero and rounding must be symmetric.
    __int128 product = (__int128)value * numerator;
    bool negative = (product < 0) != (denominator < 0);
    __int128 absProduct = product < 0 ? -product : product;
    __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    // Adding half the denominator before dividing does the rounding, with both sides doubled to
    // stay in integers: 5 x 1 / 2 gives (10 + 2) / 4 = 3, and -5 x 1 / 2 gives -3.
    __int128 quotient = (absProduct * 2 + absDenominator) / (absDenominator * 2);
    return (long long)(negative ? -quotient : quotient);
}

// Only the extents count, not the origins: a context with moved origins is still one-to-one, and
// callers must add the offsets themselves.
bool IsOneToOne(const DcData& d)
{
    return d.windowExt.cx == d.viewportExt.cx && d.windowExt.cy == d.viewportExt.cy;
}

POINT ToDevice(const DcData& d, POINT p)
{
    // The origin is subtracted in long long, before scaling, so that coordinates far apart don't
    // overflow. With window origin 10, window extent 100, viewport extent 200 and viewport origin
    // 5, x = 30 becomes 20 x 200 / 100 + 5 = 45.
    return POINT{ClampLong(ScaleRounded((long long)p.x - d.windowOrg.x, d.viewportExt.cx, d.windowExt.cx) + d.viewportOrg.x),
                 ClampLong(ScaleRounded((long long)p.y - d.windowOrg.y, d.viewportExt.cy, d.windowExt.cy) + d.viewportOrg.y)};
}

// Converts a whole array, giving the same results as the single-point version. The two arrays may
// be the same one, because each point is read completely before its slot is written.
void ToDevice(const DcData& d, const POINT* points, size_t count, POINT* device)
{
    if (!IsOneToOne(d)) {
        for (size_t i = 0; i < count; ++i)
            device[i] = ToDevice(d, points[i]);
        return;
    }
    // Equal extents scale nothing: the points only move by the origins.
    const long long dx = (long long)d.viewportOrg.x - d.windowOrg.x;
    const long long dy = (long long)d.viewportOrg.y - d.windowOrg.y;
    for (size_t i = 0; i < count; ++i)
        device[i] = POINT{ClampLong(points[i].x + dx), ClampLong(points[i].y + dy)};
}

// The inverse of ToDevice, with the origins and extents swapped. Rounding makes it inexact when
// several logical units share a pixel: with window extent 100 and viewport extent 50, x = 1 maps
// to pixel 1, which maps back to 2.
POINT ToLogical(const DcData& d, POINT p)
{
    return POINT{ClampLong(ScaleRounded((long long)p.x - d.viewportOrg.x, d.windowExt.cx, d.viewportExt.cx) + d.windowOrg.x),
                 ClampLong(ScaleRounded((long long)p.y - d.viewportOrg.y, d.windowExt.cy, d.viewportExt.cy) + d.windowOrg.y)};
}

// Scales a distance, so the origins play no part. The extents are taken without their signs: on an
// axis that runs the other way a length keeps its own sign. With extents -96 over 254, a length of
// 254 becomes 96, not -96.
LONG LengthToDevice(const DcData& d, LONG length, bool vertical)
{
    long long numerator = vertical ? d.viewportExt.cy : d.viewportExt.cx;
    long long denominator = vertical ? d.windowExt.cy : d.windowExt.cx;
    return ClampLong(ScaleRounded(length, numerator < 0 ? -numerator : numerator, denominator < 0 ? -denominator : denominator));
}

// The way back from LengthToDevice, again with unsigned extents and no origins.
LONG LengthToLogical(const DcData& d, LONG length, bool vertical)
{
    long long numerator = vertical ? d.windowExt.cy : d.windowExt.cx;
    long long denominator = vertical ? d.viewportExt.cy : d.viewportExt.cx;
    return ClampLong(ScaleRounded(length, numerator < 0 ? -numerator : numerator, denominator < 0 ? -denominator : denominator));
}

// Maps two opposite corners and leaves them in that order. With y running upwards, the result can
// have its top below its bottom, so code that needs an ordered rectangle must sort the edges
// itself.
RECT RectToDevice(const DcData& d, const RECT& r)
{
    POINT a = ToDevice(d, POINT{r.left, r.top}), b = ToDevice(d, POINT{r.right, r.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

// The state in device units: pens wider than a pixel and fonts scale with the mapping. A font made with
// CLIP_LH_ANGLES turns by the handedness of the logical coordinates: where the mapping turns one axis
// (y upwards in MM_LOMETRIC), its angles are turned the other way on the device, so that the characters
// lie along the baseline their text is placed on and are not mirrored.
const DrawState& State(DcData& d)
{
    // Nothing to scale, so the logical state itself is returned without a copy.
    if (IsOneToOne(d))
        return d.state;
    // Copied afresh on each call, so no scaling builds up from one call to the next. The returned
    // reference shows the mapping of this call only; ask again after changing state or mapping.
    d.deviceState = d.state;
    // An axis is turned when its two extents differ in sign. One turned axis mirrors the picture;
    // two turned axes make a half turn, which keeps the handedness, so the angles stay as they
    // are.
    const bool mirrored =
        ((long long)d.viewportExt.cx * d.windowExt.cx < 0) != ((long long)d.viewportExt.cy * d.windowExt.cy < 0);
    if (mirrored && (d.state.font.lfClipPrecision & CLIP_LH_ANGLES)) {
        // A whole turn less, which also keeps the negation in range.
        d.deviceState.font.lfEscapement = -(d.state.font.lfEscapement % 3600);
        d.deviceState.font.lfOrientation = -(d.state.font.lfOrientation % 3600);
    }
    // Pens of width 0 or 1 that aren't geometric keep their width at any scale. Other widths
    // follow the horizontal extents.
    if (d.state.pen.width > 1 || d.state.pen.IsGeometric())
        d.deviceState.pen.width = LengthToDevice(d, d.state.pen.width, false);
    // The sign of lfHeight is carried over because it selects between cell height and character
    // height. Height follows the vertical extents and width the horizontal ones, so an uneven
    // mapping stretches the font.
    d.deviceState.font.lfHeight = (d.state.font.lfHeight < 0 ? -1 : 1) * LengthToDevice(d, std::abs(d.state.font.lfHeight), true);
    d.deviceState.font.lfWidth = LengthToDevice(d, d.state.font.lfWidth, false);
    return d.deviceState;
}

SurfaceInfo InfoOf(const DcData& d)
{
    SurfaceInfo info = d.surface ? d.surface->GetInfo() : SurfaceInfo{};
    // A memory context answers with the resolution it was created with, for both axes.
    if (d.memory)
        info.dpiX = info.dpiY = d.dpi;
    return info;
}

// A null clip means no restriction. Otherwise the clip is cut to the bounds, so a clip region
// larger than the surface never widens the area.
PixelRegion VisibleArea(const DcData& d)
{
    PixelRegion area = PixelRegion::FromRect(d.bounds);
    return d.state.clip ? PixelRegion::Combine(area, *d.state.clip, RGN_AND) : area;
}

// Installs a new immutable region instead of changing the old one, so copies of the state that
// share the previous region are not affected.
void SetClip(DcData& d, PixelRegion&& region) { d.state.clip = std::make_shared<const PixelRegion>(std::move(region)); }

// Gives a new record its default objects. The memory flag, and the dpi where it differs from the
// default, must be set beforehand: they decide whether a bitmap is selected and what resolution
// its surface gets.
void InitState(DcData& d)
{
    SelectInto(d, StockObjectData(BLACK_PEN)->Handle());
    SelectInto(d, StockObjectData(WHITE_BRUSH)->Handle());
    SelectInto(d, StockObjectData(SYSTEM_FONT)->Handle());
    // The palette is swapped in directly, because SelectInto does not take palettes.
    Swap(d.palette, std::static_pointer_cast<PaletteData>(StockObjectData(DEFAULT_PALETTE)));
    if (d.memory)
        SelectInto(d, StockDefaultBitmap()->Handle());
}

// The common path for selecting by handle. It keeps a shared reference to the object and copies
// its drawing values into the state, then returns the handle selected before. Null means failure,
// or that nothing was selected yet, as during InitState.
HGDIOBJ SelectInto(DcData& d, HGDIOBJ handle)
{
    std::shared_ptr<GdiObjectData> data = FindGdiObject(handle);
    if (!data)
        return nullptr;
    switch (data->kind) {
    case GdiKind::Pen: {
        auto previous = Swap(d.pen, std::static_pointer_cast<PenData>(data));
        d.state.pen = d.pen->pen;
        return previous ? previous->Handle() : nullptr;
    }
    case GdiKind::Brush: {
        auto previous = Swap(d.brush, std::static_pointer_cast<BrushData>(data));
        d.state.brush = d.brush->brush;
        return previous ? previous->Handle() : nullptr;
    }
    case GdiKind::Font: {
        auto previous = Swap(d.font, std::static_pointer_cast<FontData>(data));
        d.state.font = d.font->logFont;
        return previous ? previous->Handle() : nullptr;
    }
    case GdiKind::Bitmap: {
        auto bitmap = std::static_pointer_cast<BitmapData>(data);
        // Only memory contexts draw into bitmaps; only 32-bit ones, each in one context at a time.
        if (!d.memory || bitmap->bitsPerPixel != 32 || (bitmap->selections > 0 && !bitmap->stock && bitmap != d.bitmap))
            return nullptr;
        auto previous = Swap(d.bitmap, bitmap);
        // A bottom-up bitmap is walked from Row(0) towards lower addresses, so a stride of 400 is
        // passed as -400. The cast comes before the minus to negate a signed value.
        ptrdiff_t stride = bitmap->bottomUp ? -(ptrdiff_t)bitmap->stride : (ptrdiff_t)bitmap->stride;
        // Replacing the surface destroys the old one, which leaves d.surface dangling until the
        // next line resets it. The local previous still holds the old bitmap, so its pixels
        // outlive the surface that used them.
        d.memorySurface = std::make_unique<CRasterSurface>(bitmap->Row(0), bitmap->width, bitmap->height, stride, d.dpi);
        d.surface = d.memorySurface.get();
        // The bounds follow the new bitmap's size, while a clip region set earlier stays in force.
        d.bounds = RECT{0, 0, bitmap->width, bitmap->height};
        return previous ? previous->Handle() : nullptr;
    }
    case GdiKind::Region: {
        // The region is copied, so the context keeps no hold on the object and later changes to it
        // have no effect here.
        PixelRegion region = static_cast<RegionData&>(*data).region;
        // Read before the region is moved away. The result is this kind cast to a handle, not a
        // previous object.
        int kind = region.Kind();
        SetClip(d, std::move(region));
        return (HGDIOBJ)(intptr_t)kind;
    }
    case GdiKind::Palette: return nullptr;
    }
    return nullptr;
}

// Frees a record; the caller must already have cleared the handles of the CDC that owns it.
void DestroyData(DcData* d)
{
    {
        // Unregistered first, so that the handle stops being live before anything is taken apart.
        // The block ends the lock before the objects are released.
        DcRegistry& registry = Registry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.live.erase(d);
    }
    // The memory surface points into the bitmap's pixels, so it goes before the bitmap is
    // released.
    d->memorySurface.reset();
    d->surface = nullptr;
    ReleaseGdiSelection(d->pen.get());
    ReleaseGdiSelection(d->brush.get());
    ReleaseGdiSelection(d->font.get());
    ReleaseGdiSelection(d->bitmap.get());
    ReleaseGdiSelection(d->palette.get());
    // This also destroys the wrapper made by FromHandle. That CDC was attached and doesn't own the
    // context, so its destructor does not delete the record a second time.
    delete d;
}

} // namespace dc_detail

using namespace dc_detail;

// ---- Making and attaching ---------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CDC, CObject)
ZV_IMPLEMENT_DYNAMIC(CClientDC, CDC)
ZV_IMPLEMENT_DYNAMIC(CWindowDC, CDC)
ZV_IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CDC::~CDC()
{
    // An attached context is left alone; only the object that made it deletes it.
    if (m_bOwner)
        DeleteDC();
}

// A plain cast with no look at the registry: null when there is no context, and otherwise m_hDC
// must be a live one.
DcData* CDC::Data() const { return reinterpret_cast<DcData*>(m_hDC); }

BOOL CDC::CreateSurfaceDC(CSurface* surface, BOOL printing)
{
    // One CDC holds one context at a time, so creating over an existing one is refused and the old
    // one stays.
    if (m_hDC || !surface)
        return FALSE;
    DcData* d = new DcData;
    d->owner = this;
    d->surface = surface;
    d->printing = printing != FALSE;
    SurfaceInfo info = surface->GetInfo();
    d->bounds = RECT{0, 0, info.width, info.height};
    InitState(*d);
    m_hDC = m_hAttribDC = Register(d);
    m_bOwner = true;
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC)
        return FALSE;
    DcData* d = new DcData;
    d->owner = this;
    d->memory = true;
    // Without a reference context the record's default dpi stays. The vertical resolution is the
    // one taken over, and it serves for both axes.
    if (dc && dc->Data())
        d->dpi = InfoOf(*dc->Data()).dpiY;
    InitState(*d);
    m_hDC = m_hAttribDC = Register(d);
    m_bOwner = true;
    return TRUE;
}

BOOL CDC::CreateWindowDC(HWND hWnd)
{
    if (m_hDC)
        return FALSE;
    DcData* d = new DcData;
    d->owner = this;
    d->window = hWnd;
    d->surface = GetWindowSurface(hWnd);
    RECT client{0, 0, 0, 0};
    // An empty or unavailable client rectangle falls back to the size of the surface, so the
    // context still has an area to draw in.
    if (hWnd && ::GetClientRect(hWnd, &client) && client.right > client.left && client.bottom > client.top) {
        d->bounds = client;
    } else {
        SurfaceInfo info = d->surface->GetInfo();
        d->bounds = RECT{0, 0, info.width, info.height};
    }
    InitState(*d);
    m_hDC = m_hAttribDC = Register(d);
    m_bOwner = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_bOwner)
        return FALSE;
    // Fetched before the handles are cleared, because Data() works from m_hDC.
    DcData* d = Data();
    m_hDC = m_hAttribDC = nullptr;
    m_bOwner = false;
    DestroyData(d);
    return TRUE;
}

BOOL CDC::Attach(HDC hDC)
{
    // Liveness is checked here because the handle comes from outside, and later calls through
    // Data() trust it unchecked.
    if (m_hDC || !IsLive(reinterpret_cast<DcData*>(hDC)))
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    m_bOwner = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // The record must forget this object, or FromHandle and ::DeleteDC would go on to a CDC that
    // no longer holds the context. A context that was only attached keeps its owner.
    if (m_bOwner && hDC)
        Data()->owner = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwner = false;
    return hDC;
}

CDC* CDC::FromHandle(HDC hDC)
{
    DcData* d = reinterpret_cast<DcData*>(hDC);
    if (!IsLive(d))
        return nullptr;
    // The CDC that made the context comes first, so callers get the original object and not a
    // second wrapper around it.
    if (d->owner)
        return d->owner;
    // Made on first request and kept in the record, so repeated calls give the same pointer. It
    // lasts until the context is destroyed.
    if (!d->wrapper) {
        d->wrapper = std::make_unique<CDC>();
        d->wrapper->Attach(hDC);
    }
    return d->wrapper.get();
}

// Deletes a context by handle, whoever made it (the contexts of GetDC and CreateCompatibleDC by handle).
BOOL DeleteDC(HDC hDC)
{
    DcData* d = reinterpret_cast<DcData*>(hDC);
    if (!IsLive(d))
        return FALSE;
    // Goes through the owner so that its handles are cleared as well and its destructor finds
    // nothing left to delete.
    if (d->owner)
        return d->owner->DeleteDC();
    DestroyData(d);
    return TRUE;
}

void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
// Data() reads m_hDC, so the state and object calls act on the new context from here on.
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }

BOOL CDC::IsPrinting() const
{
    DcData* d = Data();
    return d && d->printing;
}

CSurface* CDC::GetSurface() const
{
    DcData* d = Data();
    return d ? d->surface : nullptr;
}

CWnd* CDC::GetWindow() const
{
    DcData* d = Data();
    return d && d->window ? CWnd::FromHandle(d->window) : nullptr;
}

int CDC::GetDeviceCaps(int index) const
{
    DcData* d = Data();
    if (!d)
        return 0;
    SurfaceInfo info = InfoOf(*d);
    // A surface that gives no resolution counts as 96 dpi, which also keeps the divisions below
    // from dividing by zero.
    int dpiX = info.dpiX > 0 ? info.dpiX : 96, dpiY = info.dpiY > 0 ? info.dpiY : 96;
    bool printer = d->printing || info.technology == DT_RASPRINTER || info.technology == DT_PLOTTER;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return info.technology;
    // Pixels to millimetres at 25.4 mm to the inch: 1920 pixels at 96 dpi give 508.
    case HORZSIZE: return (int)std::lround(info.width * 25.4 / dpiX);
    case VERTSIZE: return (int)std::lround(info.height * 25.4 / dpiY);
    case HORZRES: return info.width;
    case VERTRES: return info.height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    // The physical page size has a meaning only for printers and plotters; other devices report 0.
    case PHYSICALWIDTH: return printer ? info.width : 0;
    case PHYSICALHEIGHT: return printer ? info.height : 0;
    default: return 0;
    }
}

// ---- Objects ----------------------------------------------------------------------------------------

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    DcData* d = Data();
    return d ? SelectInto(*d, object) : nullptr;
}

// The typed overloads turn the previous handle back into an object. The cast holds because
// selecting a pen returns the previous pen, and likewise for the other kinds.
CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    return font ? static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(bitmap->m_hObject))) : nullptr;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!object)
        return nullptr;
    std::shared_ptr<GdiObjectData> data = FindGdiObject(object->m_hObject);
    // Regions are refused because SelectInto answers them with a region kind in place of a handle,
    // which FromHandle must not be given.
    if (!data || data->kind == GdiKind::Region)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    std::shared_ptr<GdiObjectData> data = StockObjectData(index);
    // Stock palettes are turned away here, as SelectInto does not select palettes.
    if (!data || data->kind == GdiKind::Palette)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(data->Handle()));
}

CPen* CDC::GetCurrentPen() const
{
    DcData* d = Data();
    return d && d->pen ? static_cast<CPen*>(CGdiObject::FromHandle(d->pen->Handle())) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    DcData* d = Data();
    return d && d->brush ? static_cast<CBrush*>(CGdiObject::FromHandle(d->brush->Handle())) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    DcData* d = Data();
    return d && d->font ? static_cast<CFont*>(CGdiObject::FromHandle(d->font->Handle())) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    DcData* d = Data();
    return d && d->bitmap ? static_cast<CBitmap*>(CGdiObject::FromHandle(d->bitmap->Handle())) : nullptr;
}

CPalette* CDC::GetCurrentPalette() const
{
    DcData* d = Data();
    return d && d->palette ? static_cast<CPalette*>(CGdiObject::FromHandle(d->palette->Handle())) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    DcData* d = Data();
    if (!d || !palette)
        return nullptr;
    // The lookup asks for the palette kind, so a handle to another kind of object fails and the
    // current palette stays.
    auto data = FindGdiObjectOf<PaletteData>(palette->m_hObject, GdiKind::Palette);
    if (!data)
        return nullptr;
    // Only the reference changes: unlike a pen or brush, a palette puts nothing into the drawing
    // state.
    auto previous = Swap(d->palette, data);
    return previous ? static_cast<CPalette*>(CGdiObject::FromHandle(previous->Handle())) : nullptr;
}

UINT CDC::RealizePalette() { return 0; }

// ---- State ------------------------------------------------------------------------------------------

#define DC_STATE_SETTER(Setter, Getter, Type, field, valid)   \
    Type CDC::Setter(Type value)                               \
    {                                                          \
        DcData* d = Data();                                    \
        if (!d || !(valid))                                    \
            return 0;                                          \
        return std::exchange(d->state.field, value);           \
    }                                                          \
    Type CDC::Getter() const                                   \
    {                                                          \
        DcData* d = Data();                                    \
        return d ? d->state.field : 0;                         \
    }

// Each setter returns the previous value, or 0 when there is no context or the value is out of
// range, and then changes nothing: SetROP2(0) returns 0 and keeps the mode. For the two colours, 0
// can also be a real previous value, black.
DC_STATE_SETTER(SetROP2, GetROP2, int, rop2, value >= R2_BLACK && value <= R2_WHITE)
DC_STATE_SETTER(SetTextColor, GetTextColor, COLORREF, textColor, true)
DC_STATE_SETTER(SetBkColor, GetBkColor, COLORREF, bkColor, true)
DC_STATE_SETTER(SetBkMode, GetBkMode, int, bkMode, value == TRANSPARENT || value == OPAQUE)
DC_STATE_SETTER(SetTextAlign, GetTextAlign, UINT, textAlign, true)
DC_STATE_SETTER(SetPolyFillMode, GetPolyFillMode, int, polyFillMode, value == ALTERNATE || value == WINDING)
DC_STATE_SETTER(SetArcDirection, GetArcDirection, int, arcDirection, value == AD_COUNTERCLOCKWISE || value == AD_CLOCKWISE)

#undef DC_STATE_SETTER

BOOL CDC::SetMiterLimit(float limit)
{
    DcData* d = Data();
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with limits below 1.
    if (!d || !(limit >= 1.0f))
        return FALSE;
    d->state.miterLimit = limit;
    return TRUE;
}

float CDC::GetMiterLimit() const { return Data() ? Data()->state.miterLimit : 0.0f; }

int CDC::SetStretchBltMode(int mode)
{
    DcData* d = Data();
    // The stretch mode is stored in the record beside the drawing state, so it isn't part of what
    // State() returns.
    return d && mode >= BLACKONWHITE && mode <= HALFTONE ? std::exchange(d->stretchMode, mode) : 0;
}

int CDC::GetStretchBltMode() const { return Data() ? Data()->stretchMode : 0; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    DcData* d = Data();
    // State() never scales the brush origin, so it stays in the units given here whatever the
    // mapping.
    return d ? CPoint(std::exchange(d->state.brushOrigin, POINT{x, y})) : CPoint();
}

CPoint CDC::GetBrushOrg() const { return Data() ? CPoint(Data()->state.brushOrigin) : CPoint(); }

// ---- Window contexts --------------------------------------------------------------------------------

CClientDC::CClientDC(CWnd* wnd)
{
    // A null window is accepted: the context is then made for a null handle, and its bounds come
    // from the surface's size.
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    CreateWindowDC(m_hWnd);
}

CWindowDC::CWindowDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    CreateWindowDC(m_hWnd);
}

CPaintDC::CPaintDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    CreateWindowDC(m_hWnd);
    m_ps.hdc = m_hDC;
    DcData* d = reinterpret_cast<DcData*>(m_hDC);
    // Outside a pending paint (no update rectangle) the whole client area is painted.
    CRect update;
    // The update rectangle has to be read before ValidateRect below, which empties it. FALSE asks
    // for no background erase.
    if (wnd && wnd->GetUpdateRect(&update, FALSE) && !update.IsRectEmpty())
        m_ps.rcPaint = update;
    else
        m_ps.rcPaint = d->bounds;
    m_ps.fErase = FALSE;
    IntersectClipRect(&m_ps.rcPaint);
    // Validated at construction, not at the end of painting, so an area invalidated while this
    // context is in use stays pending and brings another paint.
    if (wnd && wnd->m_hWnd)
        wnd->ValidateRect(nullptr);
}
