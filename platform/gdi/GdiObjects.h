// Pens, brushes, fonts, bitmaps and palettes: the class library's wrappers (CGdiObject and its kinds)
// and the handle table behind them. An object lives as long as its handle is registered; deleting an
// object that a device context still has selected is completed when the context lets go of it.
#pragma once

#include "platform/base/Object.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <vector>

class CDC;

enum class GdiKind { Pen, Brush, Font, Bitmap, Palette, Region };

// The record behind a drawing-object handle; the handle is the record's address.
struct GdiObjectData {
    explicit GdiObjectData(GdiKind objectKind) : kind(objectKind) {}
    virtual ~GdiObjectData() = default;
    HGDIOBJ Handle() const { return (HGDIOBJ)this; }

    GdiKind kind;
    bool stock = false;         // stock objects are never deleted
    int selections = 0;         // device contexts that have it selected
    bool deletePending = false; // deleted while selected: freed when the last context lets go
};

struct PenData : GdiObjectData {
    PenData() : GdiObjectData(GdiKind::Pen) {}
    SurfacePen pen;
    bool extended = false;      // made by ExtCreatePen (the CPen form with a LOGBRUSH)
    UINT brushStyle = BS_SOLID;
    ULONG_PTR hatch = 0;
};

struct BrushData : GdiObjectData {
    BrushData() : GdiObjectData(GdiKind::Brush) {}
    SurfaceBrush brush;
};

struct FontData : GdiObjectData {
    FontData() : GdiObjectData(GdiKind::Font) {}
    LOGFONT logFont{};
};

// A bitmap's pixels. A device-dependent bitmap keeps its rows top-down, each (width x bits per pixel
// + 7) / 8 bytes with no further padding (so a 3 x 2 bitmap of 24 bits holds 18 bytes, the count the
// stored pictures use); 32-bit pixels are bytes blue, green, red, unused. A section made from a
// device-independent header keeps that header's layout (rows padded to 4 bytes, bottom-up unless the
// height is negative) and its colour table.
struct BitmapData : GdiObjectData {
    BitmapData() : GdiObjectData(GdiKind::Bitmap) {}
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int stride = 0;             // bytes per stored row
    bool bottomUp = false;
    bool dibSection = false;
    BITMAPINFOHEADER header{};  // sections: the header they were made from
    std::vector<RGBQUAD> colours;
    DWORD masks[3] = {0, 0, 0}; // sections with BI_BITFIELDS: red, green, blue
    std::vector<uint32_t> storage; // 4-byte aligned, so that 32-bit rows can be drawn into in place

    BYTE* Bits() { return reinterpret_cast<BYTE*>(storage.data()); }
    const BYTE* Bits() const { return reinterpret_cast<const BYTE*>(storage.data()); }
    size_t ByteSize() const { return (size_t)stride * (size_t)height; }
    // Row y counted from the top.
    BYTE* Row(int y) { return Bits() + (size_t)stride * (size_t)(bottomUp ? height - 1 - y : y); }
    const BYTE* Row(int y) const { return Bits() + (size_t)stride * (size_t)(bottomUp ? height - 1 - y : y); }
};

struct PaletteData : GdiObjectData {
    PaletteData() : GdiObjectData(GdiKind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

// The handle table.
HGDIOBJ RegisterGdiObject(std::shared_ptr<GdiObjectData> data);
std::shared_ptr<GdiObjectData> FindGdiObject(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> FindGdiObjectOf(HGDIOBJ handle, GdiKind kind)
{
    std::shared_ptr<GdiObjectData> data = FindGdiObject(handle);
    if (!data || data->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(data);
}
// Deletes a registered object: stock objects stay; a selected one goes when it is released.
BOOL DeleteGdiObject(HGDIOBJ handle);
// A device context takes or lets go of a selected object.
void RetainGdiSelection(GdiObjectData* data);
void ReleaseGdiSelection(GdiObjectData* data);
// The stock object of an id (WHITE_BRUSH ... DC_PEN), null for ids that are none; the default
// 1 x 1 bitmap of memory contexts is StockDefaultBitmap.
std::shared_ptr<GdiObjectData> StockObjectData(int index);
std::shared_ptr<BitmapData> StockDefaultBitmap();

// Largest bitmap the layer makes (pixels), so that a damaged header cannot ask for gigabytes.
constexpr long long kMaxBitmapPixels = 1LL << 27;
// A new bitmap of the given format, rows as described at BitmapData; null for a size or depth that is
// not possible (depth 1, 4, 8, 16, 24 or 32).
std::shared_ptr<BitmapData> MakeBitmapData(int width, int height, int bitsPerPixel);

class CGdiObject : public CObject {
    ZV_DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // The wrapper of a handle: the object that made or attached it, else a wrapper the layer keeps.
    static CGdiObject* FromHandle(HGDIOBJ handle);
    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject();
    bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }
};

class CPen : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int penStyle, int width, COLORREF color);
    CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);

    // A cosmetic pen, or a wide one when width > 1 (drawn solid whatever the dash style).
    BOOL CreatePen(int penStyle, int width, COLORREF color);
    // A pen of PS_COSMETIC or PS_GEOMETRIC type with end cap and join, coloured by a solid or hatched brush.
    BOOL CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    static CPen* FromHandle(HPEN handle);
    operator HPEN() const { return (HPEN)m_hObject; }
    // Both read back style, width and colour, whichever way the pen was made.
    int GetLogPen(LOGPEN* logPen) const;
    int GetExtLogPen(EXTLOGPEN* logPen) const;
};

class CBrush : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    CBrush(int hatchIndex, COLORREF color);

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchIndex, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);   // BS_SOLID, BS_NULL, BS_HATCHED
    BOOL CreateSysColorBrush(int index);
    static CBrush* FromHandle(HBRUSH handle);
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    int GetLogBrush(LOGBRUSH* logBrush) const;
};

class CFont : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // pointSize in tenths of a point, converted with the context's vertical resolution (96 dpi without
    // one): CreatePointFont(90, ...) at 96 dpi gives lfHeight -12.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
    static CFont* FromHandle(HFONT handle);
    operator HFONT() const { return (HFONT)m_hObject; }
    int GetLogFont(LOGFONT* logFont) const;
};

class CBitmap : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;

    // From the bitmaps of the resource chain.
    BOOL LoadBitmap(UINT resourceId);
    // planes must be 1; bits (may be null: zero pixels) are in the layout described at BitmapData.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    // A 32-bit bitmap, black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    static CBitmap* FromHandle(HBITMAP handle);
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    int GetBitmap(BITMAP* bitmap) const;
    // The bytes of the rows as described at BitmapData; at most count bytes; returns the bytes copied.
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    CSize GetBitmapDimension() const;
};

class CPalette : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CPalette)
public:
    CPalette() = default;

    BOOL CreatePalette(const LOGPALETTE* logPalette);
    static CPalette* FromHandle(HPALETTE handle);
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
    UINT GetNearestPaletteIndex(COLORREF color) const;
};

// The system colours (COLOR_* of WinDefs.h): a fixed light scheme, documented in SysColors.cpp.
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
