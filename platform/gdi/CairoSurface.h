// The picture surface of the picture module: primitives drawn with Cairo and written as a PNG image
// (device units are its pixels, as a screen's) or as an SVG or PDF page (device units of 0.1 mm, as a
// printer's). The rest of the system asks for it through CPictureSurface (PictureSurface.h).
#pragma once

#include "platform/gdi/PictureSurface.h"

#include <memory>
#include <string>
#include <vector>

struct _cairo;
struct _cairo_surface;
union _cairo_path_data_t;
using OutlinePathData = _cairo_path_data_t;
class CCairoCanvas;
class CPictureSpool;
class CSvgPage;
namespace cairo_detail {
struct Vec;
}

// Rules of a picture:
// - a device unit is a pixel of the PNG image, or 0.1 mm of the page from its top-left corner, y
//   downwards (254 units per inch: MM_LOMETRIC maps one to one, so a printer-type view transform in
//   0.1 mm draws true to scale); the PNG starts white, the page empty;
// - raster operations that combine with what lies below (XOR, NOT, masks, merges) have no meaning
//   in a picture and draw as copies; R2_BLACK, R2_WHITE and R2_NOTCOPYPEN keep their colour, R2_NOP
//   draws nothing; block transfers draw their source (or brush) the same way;
// - points are the centres of their device pixels; a one-unit pen draws its dash pattern (18-6, 3-3,
//   9-6-3-6, 9-3-3-3-3-3 units) and a wider one is solid with its caps and joins;
// - lines and polylines that go on from where the one before ended, with the same pen, raster
//   operation, background and clip, are one path, stroked once (its corners joined by the pen's join,
//   not overlapped by its caps), as soon as anything else is drawn or the picture is finished; a
//   one-unit pen with a dash pattern keeps each call a path of its own, so that each starts its pattern;
//   the PNG image strokes a path of many lines in pieces that cover what the whole path covers, its
//   joins and its dashes going on across them (CairoPieces.h), each as soon as it is whole;
// - on a PDF page, outlines (ellipses and rectangles without a brush, open arcs) drawn one after another
//   with the same pen, raster operation, background and clip are gathered and stroked as one path of
//   many parts, each part starting its own dash pattern, as soon as anything else is drawn, a few
//   thousand are gathered or the picture is finished: what Cairo keeps of a page until it is finished
//   then grows by the outlines' points, not by a whole drawing operation for each;
// - text lies in the fixed cells of TextMetrics.h, so that its layout is the same as on every other
//   surface; its glyphs come from the face the font names, else from IPAGothic (also for characters
//   the named face lacks), and it turns by the font's escapement;
// - an SVG page is written as it is drawn (SvgPage.h), a PDF page by Cairo; the bytes of either wait in
//   a temporary file (PictureSpool.h) until the picture is finished.
class CCairoSurface : public CPictureSurface {
public:
    // As CPictureSurface's Create functions.
    static std::unique_ptr<CCairoSurface> CreatePng(const char* path, int width, int height);
    static std::unique_ptr<CCairoSurface> CreateSvg(const char* path, double widthMm, double heightMm);
    static std::unique_ptr<CCairoSurface> CreatePdf(const char* path, double widthMm, double heightMm);

    CCairoSurface(const CCairoSurface&) = delete;
    CCairoSurface& operator=(const CCairoSurface&) = delete;
    ~CCairoSurface() override;

    void Finish() override;
    void FinishInto(FileWriter& out) override;
    PictureFormat Format() const override { return m_format; }
    const std::string& Path() const override { return m_path; }

    SurfaceInfo GetInfo() const override { return m_info; }
    void Line(const DrawState& state, POINT from, POINT to) override;
    void Polyline(const DrawState& state, const POINT* points, int count) override;
    void PolyPolyline(const DrawState& state, const POINT* points, const DWORD* counts, int polylineCount) override;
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
    // The path of the lines that go on from each other, stroked (and emptied) before anything else is
    // drawn; see the rules above.
    // (sameState: the state is known to be the waiting path's.)
    bool ContinuesPath(const DrawState& state, POINT first, bool sameState) const;
    // Polyline, for a state already known to be the waiting path's when sameState is set.
    void AddPolyline(const DrawState& state, const POINT* points, int count, bool sameState);
    // With wholePath false, the image's pieces that are whole only, the rest waiting to go on.
    void StrokeWaitingPath(bool wholePath = true);
    // The image's pieces of the waiting path's chain (CairoPieces.h), whose path has run along before it,
    // stroked, the last left waiting unless wholePath; the first point left waiting (the chain's size:
    // none).
    size_t StrokePieces(const Scope& scope, bool wholePath, double along);
    // The outlines gathered on a PDF page (see the rules above): whether a primitive drawn with the state
    // is gathered, whether it goes on with those gathered, the current path added to them, and their
    // stroke.
    bool GathersOutline(const DrawState& state) const;
    bool GoesOnWithOutlines(const DrawState& state) const;
    void GatherOutline(_cairo* cr, const DrawState& state);
    void StrokeGatheredOutlines();
    // Ends the drawing (once) and throws what went wrong while the picture was drawn.
    void EndDrawing();
    void WriteInto(FileWriter& out);

    PictureFormat m_format;
    std::string m_path;
    SurfaceInfo m_info;
    _cairo_surface* m_surface = nullptr;        // the image, the PDF page, or what an SVG page's clips are kept on
    _cairo* m_cr = nullptr;                     // null once finished
    int m_status = 0;                           // Cairo's status of the finished picture
    std::unique_ptr<CPictureSpool> m_spool;     // a page's bytes while it is drawn
    std::unique_ptr<CSvgPage> m_svg;
    std::unique_ptr<CCairoCanvas> m_canvas;
    std::shared_ptr<const PixelRegion> m_clip;  // the clip region in force in m_cr
    std::unique_ptr<Fonts> m_fonts;
    DrawState m_pathState;                      // what the path is stroked with
    std::vector<POINT> m_pathPoints;            // the path's points; empty: no path waits
    std::vector<cairo_detail::Vec> m_chain;     // their centres, kept from path to path
    size_t m_pathLength = 0;                    // the points the path was given, repeats included
    bool m_pathJoins = false;                   // whether the path's pen lets calls go on in it
    // Where the path starts when it is the rest of a path whose pieces were stroked: a point on its first
    // line, not the centre of its first point; and the length that path has run before it.
    bool m_pathGoesOn = false;
    double m_pathStartX = 0;
    double m_pathStartY = 0;
    double m_pathAlong = 0;
    DrawState m_outlineState;                   // what the gathered outlines are stroked with
    std::vector<OutlinePathData> m_outlines;    // their path, as Cairo gives a path; empty: none gathered
    size_t m_outlineCount = 0;
};
