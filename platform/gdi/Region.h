// Regions: PixelRegion, an exact set of device pixels kept as bands of spans (as the platform keeps its
// regions), and CRgn, the class library's wrapper. Polygon regions take the pixels whose centres lie
// inside by the fill mode (ALTERNATE: odd crossings; WINDING: non-zero winding number), so a rectangle
// (l, t)-(r, b) holds the pixels l..r-1 x t..b-1 whichever way it was made.
#pragma once

#include "platform/gdi/GdiObjects.h"

#include <vector>

class PixelRegion {
public:
    struct Span {
        LONG left;              // first pixel
        LONG right;             // one past the last pixel
        bool operator==(const Span& o) const { return left == o.left && right == o.right; }
    };
    struct Band {
        LONG top;               // first row
        LONG bottom;            // one past the last row
        std::vector<Span> spans; // sorted, disjoint, not touching
    };

    PixelRegion() = default;    // empty
    static PixelRegion FromRect(const RECT& rect);   // normalised first
    // False (and out untouched) when the polygons would need more than kMaxRows slanted rows.
    static bool FromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, PixelRegion& out);
    static PixelRegion Combine(const PixelRegion& a, const PixelRegion& b, int mode); // RGN_AND/OR/XOR/DIFF/COPY

    bool IsEmpty() const { return m_bands.empty(); }
    bool Contains(LONG x, LONG y) const;
    bool IntersectsRect(const RECT& rect) const;     // any pixel of the (normalised) rectangle
    RECT Bounds() const;                             // (0,0,0,0) when empty
    int Kind() const;                                // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Offset(LONG dx, LONG dy);                   // false (unchanged) when a coordinate would overflow
    const std::vector<Band>& Bands() const { return m_bands; }
    // The spans of row y (null when the row is empty).
    const std::vector<Span>* RowSpans(LONG y) const;
    bool operator==(const PixelRegion& other) const;
    bool operator!=(const PixelRegion& other) const { return !(*this == other); }

    static constexpr long long kMaxRows = 1 << 18;

private:
    void AppendBand(LONG top, LONG bottom, std::vector<Span>&& spans);
    std::vector<Band> m_bands;  // sorted by top, disjoint
};

// Scan conversion shared by regions and the raster surface: polygons with corners in continuous pixel
// coordinates (pixel x covers x .. x + 1) give, row by row, the spans of pixels whose centres lie inside
// by the fill mode. Horizontal edges are ignored; every polygon is closed.
class PolygonScanner {
public:
    struct Vertex {
        double x;
        double y;
    };
    explicit PolygonScanner(int fillMode) : m_fillMode(fillMode) {}
    void AddPolygon(const Vertex* vertices, int count);
    bool IsEmpty() const { return m_edges.empty(); }
    double Top() const { return m_top; }
    double Bottom() const { return m_bottom; }
    // The spans of row y, clipped to [clipLeft, clipRight); out is replaced.
    void RowSpans(long long y, std::vector<PixelRegion::Span>& out, long long clipLeft, long long clipRight) const;
    // True when no slanted edge crosses the rows y0 .. y1 - 1 (their spans are all alike).
    bool RowsAlike(long long y0, long long y1) const;
    // The distinct y of the edge ends, sorted.
    std::vector<double> EventRows() const;

private:
    struct Edge {
        double x0, y0, x1, y1;
        int direction;          // +1 downwards, -1 upwards
    };
    int m_fillMode;
    std::vector<Edge> m_edges;
    double m_top = 0;
    double m_bottom = 0;
    mutable std::vector<std::pair<double, int>> m_crossings;
};

struct RegionData : GdiObjectData {
    RegionData() : GdiObjectData(GdiKind::Region) {}
    PixelRegion region;
};

class CRgn : public CGdiObject {
    ZV_DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygonCount, int fillMode);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT rect);
    // this = a (mode) b; this must have been created (as any region). Returns the kind, or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL EqualRgn(const CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT offset);
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT rect) const;
    static CRgn* FromHandle(HRGN handle);
    operator HRGN() const { return (HRGN)m_hObject; }

    // The pixel set, or null when the region was not created.
    const PixelRegion* GetPixels() const;

private:
    PixelRegion* MutablePixels();
    BOOL CreateFrom(PixelRegion&& region);
};
