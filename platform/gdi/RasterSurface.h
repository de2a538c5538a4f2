// The raster surface: a plain 32-bit pixel buffer in memory that the primitives are drawn into with
// the real raster operations, so that XOR drawing can be checked pixel by pixel (a rubber band drawn
// twice leaves the buffer as it was). Text draws only its opaque background (no glyphs).
#pragma once

#include "platform/gdi/Surface.h"

#include <vector>

// Pixel rules (those of the platform's display driver, as far as the layer needs them):
// - a line covers its start pixel but not its end pixel; a polyline leaves out its last point; a
//   closed figure's outline passes through all its points;
// - a rectangle (l, t, r, b) covers l..r-1 x t..b-1, its outline on the border of that box; with the
//   null pen only l..r-2 x t..b-2 is filled; an ellipse lies in the same box;
// - fills take the pixels whose centres lie inside the figure (by the fill mode); pen pixels are drawn
//   once per primitive and the brush only on pixels the pen does not cover;
// - cosmetic pens are one pixel wide with dash patterns 18-6 (dash), 3-3 (dot), 9-6-3-6 (dash-dot),
//   9-3-3-3-3-3 (dash-dot-dot) pixels, gaps painted in the background colour when the background mode
//   is OPAQUE; wider pens are drawn solid with their caps and joins;
// - hatch lines are 8 pixels apart: horizontal rows y % 8 == 0, vertical columns x % 8 == 0, forward
//   diagonals (x - y) % 8 == 0, backward diagonals (x + y) % 8 == 0.
class CRasterSurface : public CSurface {
public:
    // A buffer of its own, every pixel the background colour. Sizes must be 1 .. 32768 and the
    // buffer at most kMaxBitmapPixels pixels (else CInvalidArgException).
    CRasterSurface(int width, int height, COLORREF background = RGB(255, 255, 255));
    // Draws in place into width x height pixels whose top row starts at topRow, rows strideBytes
    // apart (negative for bottom-up storage); the memory stays the caller's.
    CRasterSurface(void* topRow, int width, int height, ptrdiff_t strideBytes, int dpi = 96);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t Pixel(int x, int y) const;                // raw 0xAARRGGBB; 0 outside
    void Clear(COLORREF color);
    std::vector<uint32_t> Snapshot() const;            // all pixels, rows top-down
    void SetDpi(int dpi) { m_dpi = dpi; }

    SurfaceInfo GetInfo() const override;
    void Line(const DrawState& state, POINT from, POINT to) override;
    void Polyline(const DrawState& state, const POINT* points, int count) override;
    void Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount) override;
    void Rectangle(const DrawState& state, const RECT& rect) override;
    void Ellipse(const DrawState& state, const RECT& box) override;
    void Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end) override;
    void Text(const DrawState& state, const TextRun& run) override;
    void FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush) override;
    void FocusRect(const DrawState& state, const RECT& rect) override;
    COLORREF SetPixel(const DrawState& state, POINT at, COLORREF color) override;
    COLORREF GetPixel(POINT at) const override;
    void PatBlt(const DrawState& state, const RECT& rect, DWORD rop) override;
    void Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
             DWORD rop) override;
    void AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                    BLENDFUNCTION blend) override;
    bool GetImage(SurfaceImage& image) const override;

private:
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_topRow + (ptrdiff_t)y * m_stride); }

    std::vector<uint32_t> m_own;
    unsigned char* m_topRow = nullptr;
    ptrdiff_t m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_dpi = 96;
};
