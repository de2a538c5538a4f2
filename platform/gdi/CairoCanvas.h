// CCairoCanvas: where the paint of a picture goes, onto Cairo's own target (the PNG image, the PDF page)
// or as elements of an SVG page streamed while it is drawn. Geometry is built in the Cairo context either
// way; only painting and clipping pass through here. Not for use outside platform/gdi.
#pragma once

#include "platform/base/Types.h"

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
    // On a page, the polyline through the centres of the pixels is the path that the figures painted
    // until TakeBackPath show, in place of the context's own: what Cairo would keep of it, without
    // building it there. Nothing on Cairo's own target.
    void GivePolyline(const POINT* points, size_t count);
    void TakeBackPath() { m_pathGiven = false; }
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

    // How the context strokes: its colour and line settings, the lengths in device units.
    struct StrokeLook {
        double red = 0, green = 0, blue = 0, alpha = 1;
        double width = 1;
        cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
        cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
        double miterLimit = 10;
        std::vector<double> dashes;
        double dashOffset = 0;          // as the context keeps it, and in device units
        double deviceDashOffset = 0;

        bool operator==(const StrokeLook&) const = default;
    };

    // The path in device units, in a text kept from call to call.
    const std::string& CurrentPathData();
    std::string FillAttributes(double opacity) const;
    // The attributes of the context's stroke; the text of a stroke before when it looks the same.
    const std::string& StrokeAttributes();
    void ReadStrokeLook(StrokeLook& look) const;
    // The page's clip of the levels in force (0: none), defined on the page where it is not yet.
    int PageClip();

    cairo_t* m_cr;
    CSvgPage* m_page;
    std::vector<ClipLevel> m_clips;     // the page's clips in force, innermost last
    std::vector<size_t> m_saved;        // the number of clips at each Save
    std::string m_pathData;             // the last path's data
    bool m_pathGiven = false;           // it is the given polyline's, until taken back
    StrokeLook m_look;                  // the stroke being written, read into kept room
    // The looks of strokes written lately and their attributes: a drawing's layers take turns.
    struct WrittenLook {
        StrokeLook look;
        std::string attributes;
    };
    std::vector<WrittenLook> m_writtenLooks;
    size_t m_nextWrittenLook = 0;       // the one a new look takes once they are all in use
};
