// Regions as exact pixel sets: scan conversion of polygons, the set operations on bands of spans, the
// point and rectangle tests, and the CRgn wrapper.
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Both limits are long long so that sums and comparisons reaching past the LONG range are made
// without overflow.
constexpr long long kLongMin = std::numeric_limits<LONG>::min();
constexpr long long kLongMax = std::numeric_limits<LONG>::max();

long long ClampToLong(long long v) { return v < kLongMin ? kLongMin : (v > kLongMax ? kLongMax : v); }

// The first pixel whose centre lies at or right of x.
long long FirstPixelFrom(double x)
{
    // Pixel p has its centre at p + 0.5, so the answer is the smallest p with p + 0.5 >= x: 2.5
    // gives 2, 2.6 gives 3. Used for both ends of a span, it lets two figures that share an edge
    // neither overlap nor leave a gap.
    double v = std::ceil(x - 0.5);
    if (v < (double)kLongMin)
        return kLongMin;
    // Out-of-range values are caught before the cast, which is undefined for a double that does
    // not fit. One past kLongMax is kept because the result may be an exclusive right end.
    if (v > (double)kLongMax + 1)
        return kLongMax + 1;
    return (long long)v;
}

bool Inside(int mode, bool inA, bool inB)
{
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    // RGN_COPY, like an unknown mode, takes a alone.
    default: return inA;
    }
}

// The cursor only moves forward, so a whole row is tested in one pass. It needs sorted spans and,
// from one call to the next with the same cursor, an x that never decreases.
bool SpansContain(const std::vector<PixelRegion::Span>& spans, size_t& cursor, LONG x)
{
    while (cursor < spans.size() && spans[cursor].right <= x)
        ++cursor;
    return cursor < spans.size() && spans[cursor].left <= x;
}

// The spans of one band of a combination: a sweep over the span ends of both rows.
std::vector<PixelRegion::Span> CombineSpans(const std::vector<PixelRegion::Span>& a,
                                            const std::vector<PixelRegion::Span>& b, int mode)
{
    std::vector<LONG> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const auto& s : a) {
        edges.push_back(s.left);
        edges.push_back(s.right);
    }
    for (const auto& s : b) {
        edges.push_back(s.left);
        edges.push_back(s.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<PixelRegion::Span> out;
    size_t ca = 0, cb = 0;
    // Between two neighbouring edges membership in a and b cannot change, so testing the left one
    // decides the whole stretch. With a = 0..10, b = 4..6 and RGN_DIFF the edges are 0, 4, 6, 10
    // and the result is 0..4 and 6..10.
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        LONG x = edges[k];
        if (!Inside(mode, SpansContain(a, ca, x), SpansContain(b, cb, x)))
            continue;
        // Stretches that meet are joined, 0..5 and 5..9 becoming 0..9, to keep the rule that spans
        // of a band do not touch; operator== and Kind depend on it.
        if (!out.empty() && out.back().right == x)
            out.back().right = edges[k + 1];
        else
            out.push_back({x, edges[k + 1]});
    }
    return out;
}

// The counterpart of SpansContain for bands: y must not decrease between calls with one cursor.
// Null means that y falls between bands or outside them.
const std::vector<PixelRegion::Span>* BandSpansAt(const std::vector<PixelRegion::Band>& bands, size_t& cursor, LONG y)
{
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor].spans;
    return nullptr;
}

} // namespace

// ---- PolygonScanner ---------------------------------------------------------------------------------

void PolygonScanner::AddPolygon(const Vertex* vertices, int count)
{
    if (count <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = vertices[i];
        // The modulo joins the last vertex back to the first, which closes the polygon.
        const Vertex& b = vertices[(i + 1) % count];
        // A NaN or infinite corner would give crossings that cannot be sorted or turned into
        // pixels, so edges touching one are left out.
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            continue;
        // A horizontal edge never passes through a row centre, and RowSpans would divide by its
        // zero height.
        if (a.y == b.y)
            continue;
        // Taken before the push: the initial zeros of m_top and m_bottom are no real extent and
        // must not enter the min and max.
        bool first = m_edges.empty();
        m_edges.push_back({a.x, a.y, b.x, b.y, b.y > a.y ? 1 : -1});
        double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        m_top = first ? lo : std::min(m_top, lo);
        m_bottom = first ? hi : std::max(m_bottom, hi);
    }
}

void PolygonScanner::RowSpans(long long y, std::vector<PixelRegion::Span>& out, long long clipLeft,
                              long long clipRight) const
{
    out.clear();
    double centre = (double)y + 0.5;
    // The crossings are a scratch buffer kept between rows to save allocations. Being mutable
    // state behind a const method, it means one scanner cannot serve two threads at once.
    m_crossings.clear();
    for (const Edge& e : m_edges) {
        double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        // The range is half open, so a corner lying exactly on a row centre is not counted twice
        // when the outline passes through it. For edges 0..2.5 and 2.5..5, row 2 (centre 2.5)
        // crosses only the second.
        if (centre < lo || centre >= hi)
            continue;
        double x = e.x0 + (centre - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
        m_crossings.push_back({x, e.direction});
    }
    std::sort(m_crossings.begin(), m_crossings.end(),
              [](const auto& p, const auto& q) { return p.first < q.first; });

    int winding = 0;
    bool odd = false, inside = false;
    double start = 0;
    for (const auto& [x, direction] : m_crossings) {
        bool wasInside = inside;
        // Two nested squares of the same direction, 0..10 and 3..7, cross at 0, 3, 7, 10. The
        // winding runs 1, 2, 1, 0, so WINDING gives 0..10, while ALTERNATE flips at each crossing
        // and gives 0..3 and 7..10.
        winding += direction;
        odd = !odd;
        inside = m_fillMode == WINDING ? winding != 0 : odd;
        if (!wasInside && inside) {
            start = x;
        } else if (wasInside && !inside) {
            long long left = std::max(FirstPixelFrom(start), clipLeft);
            long long right = std::min(FirstPixelFrom(x), clipRight);
            left = ClampToLong(left);
            right = std::min(right, kLongMax);
            // A sliver that covers no pixel centre vanishes here: 2.6..3.4 rounds to 3..3.
            if (left >= right)
                continue;
            // Separate stretches can round to touching spans: one ending at 3.6 and the next
            // starting at 4.2 both give pixel 4. They are merged so that the spans stay disjoint
            // and not touching.
            if (!out.empty() && out.back().right >= left)
                out.back().right = std::max<LONG>(out.back().right, (LONG)right);
            else
                out.push_back({(LONG)left, (LONG)right});
        }
    }
}

// Only slanted edges are looked at. A vertical edge that starts or ends between y0 and y1 goes
// unnoticed, so the caller must pass rows with no edge end between them, as FromPolygons does with
// neighbouring EventRows.
bool PolygonScanner::RowsAlike(long long y0, long long y1) const
{
    double first = (double)y0 + 0.5, last = (double)y1 - 0.5;
    for (const Edge& e : m_edges) {
        if (e.x0 == e.x1)
            continue;
        double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
        if (hi > first && lo <= last)
            return false;
    }
    return true;
}

std::vector<double> PolygonScanner::EventRows() const
{
    std::vector<double> rows;
    rows.reserve(2 * m_edges.size());
    for (const Edge& e : m_edges) {
        rows.push_back(e.y0);
        rows.push_back(e.y1);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// ---- PixelRegion ------------------------------------------------------------------------------------

PixelRegion PixelRegion::FromRect(const RECT& rect)
{
    PixelRegion region;
    LONG left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    LONG top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    // A rectangle without width or height gives the empty region, with no band stored.
    if (left < right && top < bottom)
        region.m_bands.push_back({top, bottom, {{left, right}}});
    return region;
}

bool PixelRegion::FromPolygons(const POINT* points, const int* counts, int polygonCount, int fillMode, PixelRegion& out)
{
    if (polygonCount < 0 || (polygonCount > 0 && (!points || !counts)))
        return false;
    PolygonScanner scanner(fillMode == WINDING ? WINDING : ALTERNATE);
    std::vector<PolygonScanner::Vertex> vertices;
    const POINT* next = points;
    for (int p = 0; p < polygonCount; ++p) {
        if (counts[p] < 0)
            return false;
        vertices.clear();
        for (int i = 0; i < counts[p]; ++i)
            vertices.push_back({(double)next[i].x, (double)next[i].y});
        // All polygons go into one scanner, so the fill mode acts across them: under ALTERNATE, an
        // area covered by two polygons becomes a hole.
        scanner.AddPolygon(vertices.data(), (int)vertices.size());
        next += counts[p];
    }

    PixelRegion region;
    std::vector<Span> spans;
    std::vector<double> rows = scanner.EventRows();
    long long slantedRows = 0;
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        long long top = (long long)rows[k], bottom = (long long)rows[k + 1];
        // Where only vertical edges run, one scan serves the whole stretch as a single band, so a
        // rectangle a million rows high costs one scan and does not count towards kMaxRows. The
        // casts above are exact because the corners came from whole POINT coordinates.
        if (scanner.RowsAlike(top, bottom)) {
            scanner.RowSpans(top, spans, kLongMin, kLongMax);
            region.AppendBand((LONG)top, (LONG)bottom, std::move(spans));
            continue;
        }
        slantedRows += bottom - top;
        // Tested before the stretch is scanned, so an oversized polygon is refused without doing
        // its rows first.
        if (slantedRows > kMaxRows)
            return false;
        for (long long y = top; y < bottom; ++y) {
            scanner.RowSpans(y, spans, kLongMin, kLongMax);
            region.AppendBand((LONG)y, (LONG)(y + 1), std::move(spans));
        }
    }
    // Written only on success, which leaves out untouched on each failing return above.
    out = std::move(region);
    return true;
}

// Bands must be appended from top to bottom. This method keeps the stored form unique: no empty
// band, and no two adjoining bands with equal spans. Bounds relies on the first rule, Kind and
// operator== on both.
void PixelRegion::AppendBand(LONG top, LONG bottom, std::vector<Span>&& spans)
{
    if (spans.empty() || top >= bottom)
        return;
    // The rows (0,0)-(10,5) and (0,5)-(10,9) thus become one band 0..9, and the region counts as
    // SIMPLEREGION.
    if (!m_bands.empty() && m_bands.back().bottom == top && m_bands.back().spans == spans) {
        m_bands.back().bottom = bottom;
        return;
    }
    m_bands.push_back({top, bottom, std::move(spans)});
    spans = {};
}

// Cuts the plane at each band edge of either region; between two cuts both have constant spans, so
// one CombineSpans call settles the strip. AppendBand then drops empty strips and rejoins equal
// ones. The result is built apart from a and b.
PixelRegion PixelRegion::Combine(const PixelRegion& a, const PixelRegion& b, int mode)
{
    if (mode == RGN_COPY)
        return a;
    std::vector<LONG> rows;
    for (const Band& band : a.m_bands) {
        rows.push_back(band.top);
        rows.push_back(band.bottom);
    }
    for (const Band& band : b.m_bands) {
        rows.push_back(band.top);
        rows.push_back(band.bottom);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    static const std::vector<Span> none;
    PixelRegion result;
    size_t ca = 0, cb = 0;
    for (size_t k = 0; k + 1 < rows.size(); ++k) {
        const std::vector<Span>* spansA = BandSpansAt(a.m_bands, ca, rows[k]);
        const std::vector<Span>* spansB = BandSpansAt(b.m_bands, cb, rows[k]);
        if (!spansA && !spansB)
            continue;
        result.AppendBand(rows[k], rows[k + 1], CombineSpans(spansA ? *spansA : none, spansB ? *spansB : none, mode));
    }
    return result;
}

const std::vector<PixelRegion::Span>* PixelRegion::RowSpans(LONG y) const
{
    // Finds the first band starting below y; as bands are sorted and disjoint, only the one before
    // it can hold y. Contains searches the spans in the same way.
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y, [](LONG v, const Band& band) { return v < band.top; });
    if (it == m_bands.begin())
        return nullptr;
    --it;
    return y < it->bottom ? &it->spans : nullptr;
}

bool PixelRegion::Contains(LONG x, LONG y) const
{
    const std::vector<Span>* spans = RowSpans(y);
    if (!spans)
        return false;
    auto it = std::upper_bound(spans->begin(), spans->end(), x, [](LONG v, const Span& s) { return v < s.left; });
    if (it == spans->begin())
        return false;
    --it;
    return x < it->right;
}

bool PixelRegion::IntersectsRect(const RECT& rect) const
{
    LONG left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    LONG top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    if (left >= right || top >= bottom)
        return false;
    for (const Band& band : m_bands) {
        if (band.bottom <= top)
            continue;
        if (band.top >= bottom)
            break;
        for (const Span& span : band.spans) {
            // Both ranges are half open, so a rectangle that merely touches a span does not
            // intersect it.
            if (span.left < right && span.right > left)
                return true;
        }
    }
    return false;
}

RECT PixelRegion::Bounds() const
{
    if (m_bands.empty())
        return RECT{0, 0, 0, 0};
    // Top and bottom come from the first and last band because bands are sorted, but left and
    // right can lie in any band and need the loop.
    RECT box{m_bands.front().spans.front().left, m_bands.front().top, m_bands.front().spans.back().right,
             m_bands.back().bottom};
    for (const Band& band : m_bands) {
        box.left = std::min(box.left, band.spans.front().left);
        box.right = std::max(box.right, band.spans.back().right);
    }
    return box;
}

int PixelRegion::Kind() const
{
    if (m_bands.empty())
        return NULLREGION;
    return m_bands.size() == 1 && m_bands.front().spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool PixelRegion::Offset(LONG dx, LONG dy)
{
    if (m_bands.empty())
        return true;
    // Every coordinate lies within the bounds, so checking the four box sides in long long proves
    // all the additions below fit, and a refusal happens before anything has moved.
    RECT box = Bounds();
    auto fits = [](long long v) { return v >= kLongMin && v <= kLongMax; };
    if (!fits((long long)box.left + dx) || !fits((long long)box.right + dx) || !fits((long long)box.top + dy) ||
        !fits((long long)box.bottom + dy))
        return false;
    for (Band& band : m_bands) {
        band.top += dy;
        band.bottom += dy;
        for (Span& span : band.spans) {
            span.left += dx;
            span.right += dx;
        }
    }
    return true;
}

// Comparing the stored form is enough, since equal pixel sets always have the same bands and spans
// once merged by AppendBand and CombineSpans.
bool PixelRegion::operator==(const PixelRegion& other) const
{
    if (m_bands.size() != other.m_bands.size())
        return false;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        const Band& a = m_bands[i];
        const Band& b = other.m_bands[i];
        if (a.top != b.top || a.bottom != b.bottom || a.spans != b.spans)
            return false;
    }
    return true;
}

// ---- CRgn -------------------------------------------------------------------------------------------

ZV_IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

const PixelRegion* CRgn::GetPixels() const
{
    auto data = FindGdiObjectOf<RegionData>(m_hObject, GdiKind::Region);
    return data ? &data->region : nullptr;
}

PixelRegion* CRgn::MutablePixels()
{
    auto data = FindGdiObjectOf<RegionData>(m_hObject, GdiKind::Region);
    return data ? &data->region : nullptr;
}

BOOL CRgn::CreateFrom(PixelRegion&& region)
{
    // An object that already has a handle is refused and keeps its region.
    if (m_hObject)
        return FALSE;
    auto data = std::make_shared<RegionData>();
    data->region = std::move(region);
    return Attach(RegisterGdiObject(data));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return CreateFrom(PixelRegion::FromRect(RECT{x1, y1, x2, y2})); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    if (!rect)
        return FALSE;
    return CreateFrom(PixelRegion::FromRect(*rect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // The address of count serves as an array of one polygon's count.
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygonCount, int fillMode)
{
    // CreateFrom tests this too; asking first saves the scan conversion when the call must fail.
    if (m_hObject)
        return FALSE;
    PixelRegion region;
    if (!PixelRegion::FromPolygons(points, counts, polygonCount, fillMode, region))
        return FALSE;
    return CreateFrom(std::move(region));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    // Replaces the pixels behind the existing handle; without a created region nothing happens.
    if (PixelRegion* pixels = MutablePixels())
        *pixels = PixelRegion::FromRect(RECT{x1, y1, x2, y2});
}

void CRgn::SetRectRgn(LPCRECT rect)
{
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    PixelRegion* target = MutablePixels();
    const PixelRegion* pixelsA = a ? a->GetPixels() : nullptr;
    const PixelRegion* pixelsB = b ? b->GetPixels() : nullptr;
    // b may be missing only for RGN_COPY, which is how CopyRgn calls this. On ERROR the target
    // keeps its pixels.
    if (!target || !pixelsA || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !pixelsB))
        return ERROR;
    // The result is finished before the target is assigned, so this region may itself be a or b.
    PixelRegion result = PixelRegion::Combine(*pixelsA, pixelsB ? *pixelsB : PixelRegion(), mode);
    *target = std::move(result);
    return target->Kind();
}

int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    const PixelRegion* mine = GetPixels();
    const PixelRegion* theirs = other ? other->GetPixels() : nullptr;
    // Two regions that were never created do not count as equal: the answer is FALSE if either has
    // no pixels object.
    return mine && theirs && *mine == *theirs;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    PixelRegion* pixels = MutablePixels();
    // ERROR also covers a move that would take a coordinate out of the LONG range; the region then
    // stays where it was.
    if (!pixels || !pixels->Offset(dx, dy))
        return ERROR;
    return pixels->Kind();
}

int CRgn::OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }

int CRgn::GetRgnBox(LPRECT rect) const
{
    const PixelRegion* pixels = GetPixels();
    // An empty region is no error: it yields (0,0,0,0) and NULLREGION. On ERROR the rectangle is
    // not written.
    if (!pixels || !rect)
        return ERROR;
    *rect = pixels->Bounds();
    return pixels->Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    const PixelRegion* pixels = GetPixels();
    return pixels && pixels->Contains(x, y);
}

BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    const PixelRegion* pixels = GetPixels();
    return pixels && rect && pixels->IntersectsRect(*rect);
}

CRgn* CRgn::FromHandle(HRGN handle) { return static_cast<CRgn*>(CGdiObject::FromHandle((HGDIOBJ)handle)); }
