// CDC: the state of a device context, the mapping from logical units to device pixels, clipping, text
// layout, and every drawing call handed to the context's surface; the window contexts.
#include "platform/gdi/Dc.h"

#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_set>
#include <utility>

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
};

namespace {

struct DcRegistry {
    std::mutex mutex;
    std::unordered_set<DcData*> live;
};

DcRegistry& Registry()
{
    static DcRegistry* registry = new DcRegistry;
    return *registry;
}

bool IsLive(DcData* data)
{
    DcRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return data && registry.live.count(data) != 0;
}

HDC Register(DcData* data)
{
    DcRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.live.insert(data);
    return reinterpret_cast<HDC>(data);
}

LONG ClampLong(long long v)
{
    return (LONG)std::clamp<long long>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max());
}

// value x numerator / denominator, rounded half away from zero.
long long ScaleRounded(long long value, long long numerator, long long denominator)
{
    // Equal extents (every point of a one-to-one mapping) give the value itself, without the division.
    if (denominator == 0 || numerator == denominator)
        return value;
    __int128 product = (__int128)value * numerator;
    bool negative = (product < 0) != (denominator < 0);
    __int128 absProduct = product < 0 ? -product : product;
    __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    __int128 quotient = (absProduct * 2 + absDenominator) / (absDenominator * 2);
    return (long long)(negative ? -quotient : quotient);
}

bool IsOneToOne(const DcData& d)
{
    return d.windowExt.cx == d.viewportExt.cx && d.windowExt.cy == d.viewportExt.cy;
}

POINT ToDevice(const DcData& d, POINT p)
{
    return POINT{ClampLong(ScaleRounded((long long)p.x - d.windowOrg.x, d.viewportExt.cx, d.windowExt.cx) + d.viewportOrg.x),
                 ClampLong(ScaleRounded((long long)p.y - d.windowOrg.y, d.viewportExt.cy, d.windowExt.cy) + d.viewportOrg.y)};
}

POINT ToLogical(const DcData& d, POINT p)
{
    return POINT{ClampLong(ScaleRounded((long long)p.x - d.viewportOrg.x, d.windowExt.cx, d.viewportExt.cx) + d.windowOrg.x),
                 ClampLong(ScaleRounded((long long)p.y - d.viewportOrg.y, d.windowExt.cy, d.viewportExt.cy) + d.windowOrg.y)};
}

LONG LengthToDevice(const DcData& d, LONG length, bool vertical)
{
    long long numerator = vertical ? d.viewportExt.cy : d.viewportExt.cx;
    long long denominator = vertical ? d.windowExt.cy : d.windowExt.cx;
    return ClampLong(ScaleRounded(length, numerator < 0 ? -numerator : numerator, denominator < 0 ? -denominator : denominator));
}

LONG LengthToLogical(const DcData& d, LONG length, bool vertical)
{
    long long numerator = vertical ? d.windowExt.cy : d.windowExt.cx;
    long long denominator = vertical ? d.viewportExt.cy : d.viewportExt.cx;
    return ClampLong(ScaleRounded(length, numerator < 0 ? -numerator : numerator, denominator < 0 ? -denominator : denominator));
}

RECT RectToDevice(const DcData& d, const RECT& r)
{
    POINT a = ToDevice(d, POINT{r.left, r.top}), b = ToDevice(d, POINT{r.right, r.bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

// The state in device units: pens wider than a pixel and fonts scale with the mapping.
const DrawState& State(DcData& d)
{
    if (IsOneToOne(d))
        return d.state;
    d.deviceState = d.state;
    if (d.state.pen.width > 1 || d.state.pen.IsGeometric())
        d.deviceState.pen.width = LengthToDevice(d, d.state.pen.width, false);
    d.deviceState.font.lfHeight = (d.state.font.lfHeight < 0 ? -1 : 1) * LengthToDevice(d, std::abs(d.state.font.lfHeight), true);
    d.deviceState.font.lfWidth = LengthToDevice(d, d.state.font.lfWidth, false);
    return d.deviceState;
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

SurfaceInfo InfoOf(const DcData& d)
{
    SurfaceInfo info = d.surface ? d.surface->GetInfo() : SurfaceInfo{};
    if (d.memory)
        info.dpiX = info.dpiY = d.dpi;
    return info;
}

PixelRegion VisibleArea(const DcData& d)
{
    PixelRegion area = PixelRegion::FromRect(d.bounds);
    return d.state.clip ? PixelRegion::Combine(area, *d.state.clip, RGN_AND) : area;
}

HGDIOBJ SelectInto(DcData& d, HGDIOBJ handle);

void SetClip(DcData& d, PixelRegion&& region) { d.state.clip = std::make_shared<const PixelRegion>(std::move(region)); }

void InitState(DcData& d)
{
    SelectInto(d, StockObjectData(BLACK_PEN)->Handle());
    SelectInto(d, StockObjectData(WHITE_BRUSH)->Handle());
    SelectInto(d, StockObjectData(SYSTEM_FONT)->Handle());
    Swap(d.palette, std::static_pointer_cast<PaletteData>(StockObjectData(DEFAULT_PALETTE)));
    if (d.memory)
        SelectInto(d, StockDefaultBitmap()->Handle());
}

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
        ptrdiff_t stride = bitmap->bottomUp ? -(ptrdiff_t)bitmap->stride : (ptrdiff_t)bitmap->stride;
        d.memorySurface = std::make_unique<CRasterSurface>(bitmap->Row(0), bitmap->width, bitmap->height, stride, d.dpi);
        d.surface = d.memorySurface.get();
        d.bounds = RECT{0, 0, bitmap->width, bitmap->height};
        return previous ? previous->Handle() : nullptr;
    }
    case GdiKind::Region: {
        PixelRegion region = static_cast<RegionData&>(*data).region;
        int kind = region.Kind();
        SetClip(d, std::move(region));
        return (HGDIOBJ)(intptr_t)kind;
    }
    case GdiKind::Palette: return nullptr;
    }
    return nullptr;
}

void DestroyData(DcData* d)
{
    {
        DcRegistry& registry = Registry();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.live.erase(d);
    }
    d->memorySurface.reset();
    d->surface = nullptr;
    ReleaseGdiSelection(d->pen.get());
    ReleaseGdiSelection(d->brush.get());
    ReleaseGdiSelection(d->font.get());
    ReleaseGdiSelection(d->bitmap.get());
    ReleaseGdiSelection(d->palette.get());
    delete d;
}

// Text helpers: characters are one byte or a Shift-JIS lead byte with its follower.
int CharSize(const std::string& text, size_t i)
{
    return IsDBCSLeadByte((BYTE)text[i]) && i + 1 < text.size() ? 2 : 1;
}

std::string StripPrefixes(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        int size = CharSize(text, i);
        if (size == 1 && text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&';
            i += (i + 1 < text.size() && text[i + 1] == '&') ? 2 : 1;
            continue;
        }
        out.append(text, i, (size_t)size);
        i += (size_t)size;
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

std::string ExpandTabs(const std::string& line)
{
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

} // namespace

// ---- Making and attaching ---------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CDC, CObject)
ZV_IMPLEMENT_DYNAMIC(CClientDC, CDC)
ZV_IMPLEMENT_DYNAMIC(CWindowDC, CDC)
ZV_IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CDC::~CDC()
{
    if (m_bOwner)
        DeleteDC();
}

DcData* CDC::Data() const { return reinterpret_cast<DcData*>(m_hDC); }

BOOL CDC::CreateSurfaceDC(CSurface* surface, BOOL printing)
{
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
    DcData* d = Data();
    m_hDC = m_hAttribDC = nullptr;
    m_bOwner = false;
    DestroyData(d);
    return TRUE;
}

BOOL CDC::Attach(HDC hDC)
{
    if (m_hDC || !IsLive(reinterpret_cast<DcData*>(hDC)))
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    m_bOwner = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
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
    if (d->owner)
        return d->owner;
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
    if (d->owner)
        return d->owner->DeleteDC();
    DestroyData(d);
    return TRUE;
}

void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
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
    int dpiX = info.dpiX > 0 ? info.dpiX : 96, dpiY = info.dpiY > 0 ? info.dpiY : 96;
    bool printer = d->printing || info.technology == DT_RASPRINTER || info.technology == DT_PLOTTER;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return info.technology;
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
    if (!data || data->kind == GdiKind::Region)
        return nullptr;
    return CGdiObject::FromHandle(SelectObject(object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    std::shared_ptr<GdiObjectData> data = StockObjectData(index);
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
    auto data = FindGdiObjectOf<PaletteData>(palette->m_hObject, GdiKind::Palette);
    if (!data)
        return nullptr;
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
    if (!d || !(limit >= 1.0f))
        return FALSE;
    d->state.miterLimit = limit;
    return TRUE;
}

float CDC::GetMiterLimit() const { return Data() ? Data()->state.miterLimit : 0.0f; }

int CDC::SetStretchBltMode(int mode)
{
    DcData* d = Data();
    return d && mode >= BLACKONWHITE && mode <= HALFTONE ? std::exchange(d->stretchMode, mode) : 0;
}

int CDC::GetStretchBltMode() const { return Data() ? Data()->stretchMode : 0; }

CPoint CDC::SetBrushOrg(int x, int y)
{
    DcData* d = Data();
    return d ? CPoint(std::exchange(d->state.brushOrigin, POINT{x, y})) : CPoint();
}

CPoint CDC::GetBrushOrg() const { return Data() ? CPoint(Data()->state.brushOrigin) : CPoint(); }

// ---- Mapping ----------------------------------------------------------------------------------------

int CDC::SetMapMode(int mode)
{
    DcData* d = Data();
    if (!d || mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    int previous = d->mapMode;
    d->mapMode = mode;
    SurfaceInfo info = InfoOf(*d);
    LONG dpiX = info.dpiX > 0 ? info.dpiX : 96, dpiY = info.dpiY > 0 ? info.dpiY : 96;
    // Logical units per inch of the fixed modes (y upwards in all of them).
    LONG unitsPerInch = 0;
    switch (mode) {
    case MM_TEXT:
        d->windowExt = SIZE{1, 1};
        d->viewportExt = SIZE{1, 1};
        return previous;
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    default: return previous; // MM_ISOTROPIC, MM_ANISOTROPIC keep the extents they find
    }
    d->windowExt = SIZE{unitsPerInch, unitsPerInch};
    d->viewportExt = SIZE{dpiX, -dpiY};
    return previous;
}

int CDC::GetMapMode() const { return Data() ? Data()->mapMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y)
{
    DcData* d = Data();
    return d ? CPoint(std::exchange(d->viewportOrg, POINT{x, y})) : CPoint();
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::GetViewportOrg() const { return Data() ? CPoint(Data()->viewportOrg) : CPoint(); }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint origin = GetViewportOrg();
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
    double sx = std::fabs((double)d.viewportExt.cx / d.windowExt.cx);
    double sy = std::fabs((double)d.viewportExt.cy / d.windowExt.cy);
    double scale = std::min(sx, sy);
    auto adjust = [scale](LONG& viewport, LONG window) {
        LONG magnitude = ClampLong(std::llround(scale * std::fabs((double)window)));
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
        d->state.clip.reset();
        return VisibleArea(*d).Kind();
    }
    const PixelRegion* pixels = region->GetPixels();
    if (!pixels)
        return ERROR;
    SetClip(*d, PixelRegion(*pixels));
    return d->state.clip->Kind();
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    DcData* d = Data();
    if (!d || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    if (mode == RGN_COPY)
        return SelectClipRgn(region);
    const PixelRegion* pixels = region ? region->GetPixels() : nullptr;
    if (!pixels)
        return ERROR;
    PixelRegion current = d->state.clip ? *d->state.clip : PixelRegion::FromRect(d->bounds);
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
    r = RECT{std::max(r.left, b.left), std::max(r.top, b.top), std::min(r.right, b.right), std::min(r.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
        return FALSE;
    return !d->state.clip || d->state.clip->IntersectsRect(r);
}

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
    d->points.resize((size_t)count);
    for (int i = 0; i < count; ++i)
        d->points[(size_t)i] = ToDevice(*d, points[i]);
    d->surface->Polyline(State(*d), d->points.data(), count);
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
    d->points.resize((size_t)total);
    for (long long i = 0; i < total; ++i)
        d->points[(size_t)i] = ToDevice(*d, points[i]);
    d->surface->Polygons(State(*d), d->points.data(), counts, polygonCount);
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

// ---- Text -------------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (count < 0)
        return FALSE;
    return ExtTextOut(x, y, 0, nullptr, text, (UINT)count, nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* advances)
{
    DcData* d = Data();
    if (!d || (count > 0 && !text) || count > (UINT)std::numeric_limits<int>::max())
        return FALSE;
    bool updatePosition = (d->state.textAlign & TA_UPDATECP) != 0;
    POINT origin = updatePosition ? d->position : POINT{x, y};
    TextRun run;
    run.origin = ToDevice(*d, origin);
    if (count > 0)
        run.text.assign(text, count);
    if (rect) {
        run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
        run.rect = NormalizedRect(RectToDevice(*d, *rect));
    }
    long long width = 0;
    if (advances) {
        for (UINT i = 0; i < count; ++i) {
            run.advances.push_back(LengthToDevice(*d, advances[i], false));
            width += advances[i];
        }
    } else if (count > 0) {
        width = GetTextExtent(text, (int)count).cx;
    }
    d->surface->Text(State(*d), run);
    if (updatePosition)
        d->position.x = ClampLong(d->position.x + width);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* advances)
{
    return ExtTextOut(x, y, options, rect, text.GetString(), (UINT)text.GetLength(), advances);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    DcData* d = Data();
    if (!d || !text || !rect)
        return 0;
    std::string source = count < 0 ? std::string(text) : std::string(text, (size_t)count);
    if (!(format & DT_NOPREFIX))
        source = StripPrefixes(source);
    if (source.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE)
        lines.push_back(source);
    else
        lines = SplitLines(source);
    if (format & DT_EXPANDTABS)
        for (std::string& line : lines)
            line = ExpandTabs(line);
    auto widthOf = [this](const std::string& line) { return (long long)GetTextExtent(line.data(), (int)line.size()).cx; };

    // Word wrapping: break after a run of spaces or next to a double-byte character; a word longer
    // than the line stays whole.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        long long maxWidth = (long long)rect->right - rect->left;
        std::vector<std::string> wrapped;
        for (const std::string& line : lines) {
            std::string rest = line;
            while (!rest.empty()) {
                size_t breakAt = 0, i = 0;
                bool previousDouble = false;
                while (i < rest.size()) {
                    int size = CharSize(rest, i);
                    bool isDouble = size == 2;
                    if (i > 0 && (isDouble || previousDouble) && rest[i - 1] != ' ')
                        breakAt = i;
                    if (rest[i] == ' ') {
                        while (i < rest.size() && rest[i] == ' ')
                            ++i;
                        breakAt = i;
                        previousDouble = false;
                        continue;
                    }
                    if (widthOf(rest.substr(0, i + (size_t)size)) > maxWidth && breakAt > 0)
                        break;
                    i += (size_t)size;
                    previousDouble = isDouble;
                }
                if (i >= rest.size()) {
                    wrapped.push_back(rest);
                    break;
                }
                std::string piece = rest.substr(0, breakAt);
                while (!piece.empty() && piece.back() == ' ')
                    piece.pop_back();
                wrapped.push_back(piece);
                rest.erase(0, breakAt);
                size_t spaces = rest.find_first_not_of(' ');
                rest.erase(0, spaces == std::string::npos ? rest.size() : spaces);
            }
        }
        lines = std::move(wrapped);
    }

    long long lineHeight = GetTextExtent(" ", 1).cy;
    long long widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, widthOf(line));
    long long total = lineHeight * (long long)lines.size();
    if (format & DT_CALCRECT) {
        rect->right = ClampLong(rect->left + widest);
        rect->bottom = ClampLong(rect->top + total);
        return (int)std::min<long long>(total, std::numeric_limits<int>::max());
    }

    long long top = rect->top;
    bool vertical = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    if (vertical)
        top = (format & DT_VCENTER) ? rect->top + ((long long)rect->bottom - rect->top - total) / 2 : rect->bottom - total;
    DrawState lineState = State(*d);
    lineState.textAlign = TA_LEFT | TA_TOP;
    RECT clip = NormalizedRect(RectToDevice(*d, *rect));
    for (size_t i = 0; i < lines.size(); ++i) {
        long long width = widthOf(lines[i]);
        long long x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + ((long long)rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        TextRun run;
        run.origin = ToDevice(*d, POINT{ClampLong(x), ClampLong(top + lineHeight * (long long)i)});
        run.text = lines[i];
        if (!(format & DT_NOCLIP)) {
            run.options = ETO_CLIPPED;
            run.rect = clip;
        }
        d->surface->Text(lineState, run);
    }
    long long result = vertical ? top - rect->top + total : total;
    return (int)std::clamp<long long>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    DcData* d = Data();
    if (!d || !text || count < 0)
        return CSize(0, 0);
    SIZE extent = d->surface->TextExtent(State(*d).font, text, count);
    DPtoLP(&extent);
    return CSize(extent);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }

CSize CDC::GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    DcData* d = Data();
    if (!d || !metrics)
        return FALSE;
    FillTextMetrics(State(*d).font, *metrics);
    for (LONG* vertical : {&metrics->tmHeight, &metrics->tmAscent, &metrics->tmDescent})
        *vertical = LengthToLogical(*d, *vertical, true);
    for (LONG* horizontal : {&metrics->tmAveCharWidth, &metrics->tmMaxCharWidth})
        *horizontal = LengthToLogical(*d, *horizontal, false);
    return TRUE;
}

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    DcData* d = Data();
    if (!d)
        return 0;
    const char* face = d->state.font.lfFaceName;
    int length = (int)strnlen(face, LF_FACESIZE);
    if (!faceName)
        return length + 1;
    if (count <= 0)
        return 0;
    int copied = std::min(length, count - 1);
    std::memcpy(faceName, face, (size_t)copied);
    faceName[copied] = '\0';
    return copied;
}

int CDC::GetTextFace(CString& faceName) const
{
    DcData* d = Data();
    if (!d)
        return 0;
    faceName = CString(d->state.font.lfFaceName, (int)strnlen(d->state.font.lfFaceName, LF_FACESIZE));
    return faceName.GetLength();
}

// ---- Window contexts --------------------------------------------------------------------------------

CClientDC::CClientDC(CWnd* wnd)
{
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
    if (wnd && wnd->GetUpdateRect(&update, FALSE) && !update.IsRectEmpty())
        m_ps.rcPaint = update;
    else
        m_ps.rcPaint = d->bounds;
    m_ps.fErase = FALSE;
    IntersectClipRect(&m_ps.rcPaint);
    if (wnd && wnd->m_hWnd)
        wnd->ValidateRect(nullptr);
}
