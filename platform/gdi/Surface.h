// The one drawing interface behind every device context: primitives in device pixels, each handed over
// with the complete state it is drawn with. The recording surface, the raster surface and a picture
// surface are its backends; nothing above the layer knows which one it draws into.
#pragma once

#include "platform/gdi/GdiDefs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PixelRegion;

// The on and off runs, in device units, of a cosmetic pen's line style (on, off, on, ...); empty for a
// solid line. Every backend draws these same dashes.
inline std::vector<int> PenDashRuns(int lineStyle)
{
    switch (lineStyle) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

// A pen as a backend needs it: the full style word (type, end cap, join and line style), the width in
// device pixels (0 and 1 both mean one pixel) and the colour.
struct SurfacePen {
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);

    int LineStyle() const { return (int)(style & PS_STYLE_MASK); }
    int EndCap() const { return (int)(style & PS_ENDCAP_MASK); }
    int Join() const { return (int)(style & PS_JOIN_MASK); }
    bool IsGeometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    bool IsNull() const { return LineStyle() == PS_NULL; }
};

// A brush: BS_SOLID, BS_NULL or BS_HATCHED (hatch is one of HS_*).
struct SurfaceBrush {
    UINT style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    LONG hatch = 0;

    bool IsNull() const { return style == BS_NULL; }
};

// Everything a primitive is drawn with. Sizes are device pixels (the device context converts from its
// logical units before it calls the surface); clip is in device pixels too, null for the whole surface.
struct DrawState {
    SurfacePen pen;
    SurfaceBrush brush;
    LOGFONT font{};
    int rop2 = R2_COPYPEN;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    float miterLimit = 10.0f;
    POINT brushOrigin{0, 0};
    std::shared_ptr<const PixelRegion> clip;
};

// Whether a and b stroke a line alike: the same pen, raster operation, background and clip (the
// clip's region itself, not an equal one).
inline bool SameStroke(const DrawState& a, const DrawState& b)
{
    return a.pen.style == b.pen.style && a.pen.width == b.pen.width && a.pen.color == b.pen.color &&
           a.rop2 == b.rop2 && a.bkMode == b.bkMode && a.bkColor == b.bkColor && a.miterLimit == b.miterLimit &&
           a.clip == b.clip;
}

// What a surface reports of itself (GetDeviceCaps answers from it).
struct SurfaceInfo {
    int width = 0;                  // device pixels
    int height = 0;
    int dpiX = 96;
    int dpiY = 96;
    int technology = DT_RASDISPLAY; // DT_RASDISPLAY, DT_RASPRINTER, DT_PLOTTER, DT_METAFILE
};

// A read-only view of 32-bit pixels, rows top-down. A pixel is 0xAARRGGBB as a 32-bit value (bytes
// blue, green, red, alpha in memory, the layout of a 32-bit device-independent bitmap).
struct SurfaceImage {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
    int stride = 0;                 // pixels from one row to the next

    bool IsEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[(ptrdiff_t)y * stride + x]; }
};

// One run of text: the reference point (aligned by state.textAlign), the Shift-JIS bytes, the
// ExtTextOut options with their rectangle, and the advances of the characters when given.
struct TextRun {
    POINT origin{0, 0};
    std::string text;
    UINT options = 0;               // ETO_OPAQUE, ETO_CLIPPED
    RECT rect{0, 0, 0, 0};          // the rectangle of ETO_OPAQUE / ETO_CLIPPED
    std::vector<int> advances;      // per byte, as ExtTextOut's lpDx; empty: the font's cells
};

enum class ArcShape { Arc, Pie, Chord };

// Colour conversions between COLORREF (0x00BBGGRR) and a surface pixel (0xAARRGGBB).
inline uint32_t PixelFromColor(COLORREF c)
{
    return ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF ColorFromPixel(uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A rectangle with its left above its right and its top above its bottom, however it was given.
inline RECT NormalizedRect(const RECT& r)
{
    return RECT{r.left < r.right ? r.left : r.right, r.top < r.bottom ? r.top : r.bottom,
                r.left < r.right ? r.right : r.left, r.top < r.bottom ? r.bottom : r.top};
}

// The outline a surface was given last through a device context, kept by the contexts (DcDrawing.cpp):
// an outline drawn again at once over itself reaches the surface only once (see OutlineRepeats there).
struct LastOutline {
    int kind = 0;                   // 0: none, or the last primitive was no outline
    std::vector<LONG> geometry;     // its device numbers: points, counts, boxes and radials
    DrawState state;
    bool kept = true;               // false: the surface's pixels may change behind it; nothing is kept
};

class CSurface {
public:
    virtual ~CSurface() = default;

    // What the device contexts keep of the outline drawn last; ForgetOutline ends its run (anything
    // else drawn, or the pixels changed otherwise).
    LastOutline& Outline() { return m_lastOutline; }
    void ForgetOutline() { m_lastOutline.kind = 0; }

    virtual SurfaceInfo GetInfo() const = 0;

    // Lines: a single line excludes its last pixel; a polyline joins its points in order.
    virtual void Line(const DrawState& state, POINT from, POINT to) = 0;
    virtual void Polyline(const DrawState& state, const POINT* points, int count) = 0;
    // Polylines of counts[i] points each, one after another: the same as a Polyline call for each (the
    // dashes of a line type come by the thousand, and a backend may take them in one loop).
    virtual void PolyPolyline(const DrawState& state, const POINT* points, const DWORD* counts, int polylineCount)
    {
        for (int p = 0; p < polylineCount; points += counts[p], ++p)
            Polyline(state, points, (int)counts[p]);
    }
    // Closed figures filled with the brush (by state.polyFillMode) and outlined with the pen. counts
    // holds the number of points of each polygon (Polygon is one polygon, PolyPolygon several).
    virtual void Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount) = 0;
    virtual void Rectangle(const DrawState& state, const RECT& rect) = 0;
    virtual void Ellipse(const DrawState& state, const RECT& box) = 0;
    // An elliptic arc in box from the radial through start to the radial through end, in the
    // direction of state.arcDirection; a pie adds the two radii, a chord the closing line.
    virtual void Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end) = 0;
    virtual void Text(const DrawState& state, const TextRun& run) = 0;
    // A fill with the given brush, whatever brush and raster operation are selected.
    virtual void FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush) = 0;
    // The dotted focus frame, drawn by inverting, so that drawing it twice removes it.
    virtual void FocusRect(const DrawState& state, const RECT& rect) = 0;
    // Sets one pixel (no raster operation); returns the colour set, or CLR_INVALID outside.
    virtual COLORREF SetPixel(const DrawState& state, POINT at, COLORREF color) = 0;
    virtual COLORREF GetPixel(POINT at) const { return CLR_INVALID; }
    // A ternary raster operation of the brush with the destination.
    virtual void PatBlt(const DrawState& state, const RECT& rect, DWORD rop) = 0;
    // A block transfer from source (its sourceRect) to dest, stretched when the sizes differ and
    // mirrored when a width or height is negative. An empty source image reads as white.
    virtual void Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                     DWORD rop) = 0;
    virtual void AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source,
                            const RECT& sourceRect, BLENDFUNCTION blend) = 0;

    // The surface's pixels, for surfaces that have them (a memory context as a blit source).
    virtual bool GetImage(SurfaceImage& image) const { return false; }
    // The extent of text in the font: by default the fixed cell table of TextMetrics.h.
    virtual SIZE TextExtent(const LOGFONT& font, const char* text, int length) const;

protected:
    // For a surface whose pixels may change other than through its primitives (memory drawn into in
    // place, which stays its owner's): every outline reaches it, repeated or not.
    void KeepNoOutline() { m_lastOutline = LastOutline{0, {}, {}, false}; }

private:
    LastOutline m_lastOutline;
};
