// CCairoCanvas: where the paint of a picture goes, onto Cairo's own target (the PNG image, the PDF page)
// or as elements of an SVG page streamed while it is drawn. Geometry is built in the Cairo context either
// way; only painting and clipping pass through here. Not for use outside platform/gdi.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

class CSvgPage;

class CCairoCanvas {
public:
    // Paints into the context's target, or, with a page, onto the page (the context's target then only
    // keeps its clip: nothing is drawn on it).
    explicit CCairoCanvas(cairo_t* cr, CSvgPage* page = nullptr) : m_cr(cr), m_page(page) {}
    CCairoCanvas(const CCairoCanvas&) = delete;
    CCairoCanvas& operator=(const CCairoCanvas&) = delete;

    cairo_t* Context() const { return m_cr; }

    // Strokes the current path with the context's line settings and colour; the path is kept.
    void Stroke();
    // Fills the current path by the context's fill rule with its colour; the path is kept.
    void Fill();
    // Paints the current path with the context's source (a colour or an image) at the opacity; the path
    // is cleared.
    void Paint(double opacity);
    // A run of characters in one face, placed in the context's user space: for a page, where the glyphs
    // themselves are not drawn, the characters (UTF-8) with the left edge of each on the baseline.
    struct TextSpan {
        std::string family;             // the face's family; empty: none known
        double emWidth = 0;             // the font's em, across and up
        double emHeight = 0;
        double baseline = 0;
        std::vector<std::pair<std::string, double>> characters;
    };
    // Draws the glyphs in the context's font and colour; on a page, the span as a text element.
    void ShowText(const cairo_glyph_t* glyphs, int count, const TextSpan& span);

    // Narrows the clip to the current path (by the context's fill rule); the path is cleared.
    void Clip();
    // Takes every clip away.
    void ResetClip();
    // Saves and restores the context's state, the clips narrowed in between included.
    void Save();
    void Restore();

private:
    struct ClipLevel {
        std::string pathData;
        bool evenOdd = false;
        int id = 0;             // its number on the page once defined; 0: not yet
    };

    std::string CurrentPathData() const;
    std::string FillAttributes(double opacity) const;
    std::string StrokeAttributes() const;
    // The page's clip of the levels in force (0: none), defined on the page where it is not yet.
    int PageClip();

    cairo_t* m_cr;
    CSvgPage* m_page;
    std::vector<ClipLevel> m_clips;     // the page's clips in force, innermost last
    std::vector<size_t> m_saved;        // the number of clips at each Save
};
