// What the files of the Cairo surface share inside the picture module: the bounds geometry is cut to,
// boxes and colours in Cairo, one primitive's drawing scope, and the faces text is drawn with. Not for use
// outside platform/gdi.
#pragma once

#include "platform/gdi/CairoCanvas.h"
#include "platform/gdi/CairoSurface.h"
#include "platform/gdi/Region.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace cairo_detail {

inline constexpr double kPi = 3.14159265358979323846;
// Geometry is cut to the surface with this margin beyond its widest pen; pens are bounded too.
inline constexpr double kCutMargin = 1 << 12;
inline constexpr double kMaxPenWidth = 1 << 17;

struct Vec {
    double x;
    double y;
};

// The area geometry is cut to before it reaches Cairo: the surface and a margin wider than the pen, so
// that cut edges stay out of sight. Beyond it coordinates would overflow Cairo's fixed point, and a
// dashed line far outside a page would still cost its whole length.
struct Bounds {
    double left;
    double top;
    double right;
    double bottom;

    Bounds(const SurfaceInfo& info, const SurfacePen& pen)
    {
        double margin = kCutMargin + std::min((double)std::max(pen.width, 1), kMaxPenWidth);
        left = top = -margin;
        right = info.width + margin;
        bottom = info.height + margin;
    }

    bool Contains(Vec v) const { return v.x >= left && v.x <= right && v.y >= top && v.y <= bottom; }
    bool ContainsAll(std::span<const Vec> points) const
    {
        return std::all_of(points.begin(), points.end(), [this](Vec v) { return Contains(v); });
    }
};

inline void AddBox(cairo_t* cr, const Bounds& bounds, double left, double top, double right, double bottom)
{
    left = std::clamp(left, bounds.left, bounds.right);
    right = std::clamp(right, bounds.left, bounds.right);
    top = std::clamp(top, bounds.top, bounds.bottom);
    bottom = std::clamp(bottom, bounds.top, bounds.bottom);
    if (right > left && bottom > top)
        cairo_rectangle(cr, left, top, right - left, bottom - top);
}

// The solid patterns of the colours a thread drew with lately: Cairo makes a new pattern for every
// colour it is given, and a drawing sets one for each figure. A solid pattern is never changed once made.
class SolidPatterns {
public:
    SolidPatterns() = default;
    SolidPatterns(const SolidPatterns&) = delete;
    SolidPatterns& operator=(const SolidPatterns&) = delete;
    ~SolidPatterns()
    {
        for (cairo_pattern_t* pattern : m_patterns)
            cairo_pattern_destroy(pattern);   // null is ignored
    }

    cairo_pattern_t* Of(COLORREF color)
    {
        color &= 0xFFFFFF;
        for (size_t i = 0; i < kKept; ++i) {
            if (m_patterns[i] && m_colors[i] == color)
                return m_patterns[i];
        }
        cairo_pattern_t*& slot = m_patterns[m_next];
        cairo_pattern_destroy(slot);
        slot = cairo_pattern_create_rgb(GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
        m_colors[m_next] = color;
        m_next = (m_next + 1) % kKept;
        return slot;
    }

private:
    static constexpr size_t kKept = 8;
    cairo_pattern_t* m_patterns[kKept] = {};
    COLORREF m_colors[kKept] = {};
    size_t m_next = 0;
};

inline void SetColor(cairo_t* cr, COLORREF color)
{
    thread_local SolidPatterns patterns;
    cairo_set_source(cr, patterns.Of(color));
}

}  // namespace cairo_detail

// The faces text is drawn with, found through fontconfig once per family, weight and slant.
struct CCairoSurface::Fonts {
    struct Face {
        cairo_font_face_t* face = nullptr;
        FcCharSet* charset = nullptr;     // the characters it has; null: unknown
        std::string family;               // the family fontconfig found (UTF-8); empty: Cairo's own choice

        bool Has(char32_t c) const { return !charset || FcCharSetHasChar(charset, (FcChar32)c); }
    };

    std::map<std::string, Face> faces;

    ~Fonts();
    // The face of the family (UTF-8). A Japanese face of Windows that is not installed ("ＭＳ ゴシック",
    // "ＭＳ 明朝", "MS UI Gothic", ...) stands for fontconfig's Japanese face of its generic family
    // (sans-serif, serif); any other family fontconfig does not know, and the empty name, get the first
    // installed face of the fallback order (IPAGothic first), so that Japanese is always drawn.
    const Face& Find(const std::string& family, int weight, bool italic);

private:
    Face Match(const std::string& family, int weight, bool italic);
};

// One primitive's drawing: the path waiting to be stroked stroked first (and the gathered outlines,
// unless the primitive is one more outline of their kind), the state's clip region put in force (kept
// while it stays the same), and the context's state saved around the primitive.
class CCairoSurface::Scope {
    using Bounds = cairo_detail::Bounds;

public:
    Scope(CCairoSurface& surface, const DrawState& state, bool gathersOutline = false)
        : m_canvas(surface.m_cr ? surface.m_canvas.get() : nullptr), m_bounds(surface.m_info, state.pen)
    {
        if (!m_canvas)
            return;
        surface.StrokeWaitingPath();
        if (!gathersOutline || !surface.GoesOnWithOutlines(state))
            surface.StrokeGatheredOutlines();
        cairo_t* cr = m_canvas->Context();
        if (state.clip != surface.m_clip) {
            m_canvas->ResetClip();
            surface.m_clip = state.clip;
            if (state.clip) {
                cairo_new_path(cr);
                for (const PixelRegion::Band& band : state.clip->Bands())
                    for (const PixelRegion::Span& span : band.spans)
                        AddBox(cr, m_bounds, span.left, band.top, span.right, band.bottom);
                m_canvas->Clip();
            }
        }
        m_canvas->Save();
        cairo_new_path(cr);
    }
    ~Scope()
    {
        if (m_canvas) {
            cairo_new_path(m_canvas->Context());
            m_canvas->Restore();
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    explicit operator bool() const { return m_canvas != nullptr; }
    cairo_t* Context() const { return m_canvas->Context(); }
    CCairoCanvas& Canvas() const { return *m_canvas; }
    const Bounds& Area() const { return m_bounds; }

private:
    CCairoCanvas* m_canvas;
    Bounds m_bounds;
};
