// The picture surface: primitives drawn with Cairo and written as a PNG image (device units are its
// pixels, as a screen's) or as an SVG or PDF page (device units of 0.1 mm, as a printer's).
#pragma once

#include "platform/gdi/Surface.h"

#include <memory>
#include <string>

struct _cairo;
struct _cairo_surface;

enum class PictureFormat { Png, Svg, Pdf };

// Rules of a picture:
// - a device unit is a pixel of the PNG image, or 0.1 mm of the page from its top-left corner, y
//   downwards (254 units per inch: MM_LOMETRIC maps one to one, so a printer-type view transform in
//   0.1 mm draws true to scale); the PNG starts white, the page empty;
// - raster operations that combine with what lies below (XOR, NOT, masks, merges) have no meaning
//   in a picture and draw as copies; R2_BLACK, R2_WHITE and R2_NOTCOPYPEN keep their colour, R2_NOP
//   draws nothing; block transfers draw their source (or brush) the same way;
// - points are the centres of their device pixels; a one-unit pen draws its dash pattern (18-6, 3-3,
//   9-6-3-6, 9-3-3-3-3-3 units) and a wider one is solid with its caps and joins;
// - text lies in the fixed cells of TextMetrics.h, so that its layout is the same as on every other
//   surface; its glyphs come from the face the font names, else from IPAGothic (also for characters
//   the named face lacks), and it turns by the font's escapement.
class CCairoSurface : public CSurface {
public:
    // A PNG image of width x height pixels (1 .. 32767 each, at most kMaxBitmapPixels in all) at 96
    // pixels per inch; else CInvalidArgException.
    static std::unique_ptr<CCairoSurface> CreatePng(const char* path, int width, int height);
    // An SVG or PDF page of widthMm x heightMm (0.1 .. 5080 mm each); else CInvalidArgException.
    static std::unique_ptr<CCairoSurface> CreateSvg(const char* path, double widthMm, double heightMm);
    static std::unique_ptr<CCairoSurface> CreatePdf(const char* path, double widthMm, double heightMm);

    CCairoSurface(const CCairoSurface&) = delete;
    CCairoSurface& operator=(const CCairoSurface&) = delete;
    ~CCairoSurface() override;

    // Ends the drawing (later primitives draw nothing) and writes the file: under a temporary name in
    // the same folder, renamed to the path when complete. A failure raises CFileException and leaves
    // nothing new under the path; calling again writes the same picture again. Destroying the surface
    // without it writes nothing.
    void Finish();

    PictureFormat Format() const { return m_format; }
    const std::string& Path() const { return m_path; }

    SurfaceInfo GetInfo() const override { return m_info; }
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
    COLORREF GetPixel(POINT at) const override;     // the PNG image's pixels; CLR_INVALID on a page
    void PatBlt(const DrawState& state, const RECT& rect, DWORD rop) override;
    void Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
             DWORD rop) override;
    void AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source, const RECT& sourceRect,
                    BLENDFUNCTION blend) override;

private:
    struct Fonts;
    class Scope;

    CCairoSurface(PictureFormat format, const char* path, const SurfaceInfo& info);
    void DrawBlock(const DrawState& state, const RECT& rect, DWORD rop, const SurfaceImage* source,
                   const RECT* sourceRect);

    PictureFormat m_format;
    std::string m_path;
    SurfaceInfo m_info;
    _cairo_surface* m_surface = nullptr;
    _cairo* m_cr = nullptr;                     // null once finished
    int m_status = 0;                           // Cairo's status of the finished picture
    std::string m_bytes;                        // the file's contents (pages stream here while drawn)
    std::shared_ptr<const PixelRegion> m_clip;  // the clip region in force in m_cr
    std::unique_ptr<Fonts> m_fonts;
};
