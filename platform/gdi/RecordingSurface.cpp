// The recording surface: every primitive kept in order with its state, and a one-line description of
// each for tests and logs.
#include "platform/gdi/RecordingSurface.h"

#include "platform/base/String.h"

#include <algorithm>

namespace {

// These small formatters build the pieces of a description; those for pen, brush and raster
// operation begin with a space so that DescribePrimitive can append them directly.
std::string Point(POINT p) { return FormatString("(%d,%d)", (int)p.x, (int)p.y); }

// Prints the corners as stored, without normalising, so a mirrored or empty rectangle stays
// recognisable in the text.
std::string Rect(const RECT& r)
{
    return FormatString("(%d,%d)-(%d,%d)", (int)r.left, (int)r.top, (int)r.right, (int)r.bottom);
}

// A COLORREF keeps red in its low byte, so the channels are taken out one by one to print in red,
// green, blue order: RGB(255, 128, 0) gives "#FF8000".
std::string Color(COLORREF c) { return FormatString("#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c)); }

std::string Pen(const SurfacePen& pen)
{
    return FormatString(" pen %u/%d/", (unsigned)pen.style, pen.width) + Color(pen.color);
}

// The null brush has no colour to report and only a hatched brush names its hatch; any other style
// is printed as a plain colour.
std::string Brush(const SurfaceBrush& brush)
{
    if (brush.style == BS_NULL)
        return " brush null";
    if (brush.style == BS_HATCHED)
        return FormatString(" brush hatch %d/", (int)brush.hatch) + Color(brush.color);
    return " brush " + Color(brush.color);
}

// The binary raster operation is printed in decimal, so R2_XORPEN shows as "rop 7"; the ternary
// codes of PatBlt and Blt are printed as eight hex digits instead.
std::string Rop(const DrawState& state) { return FormatString(" rop %d", state.rop2); }

} // namespace

const char* PrimitiveKindName(PrimitiveKind kind)
{
    switch (kind) {
    case PrimitiveKind::Line: return "Line";
    case PrimitiveKind::Polyline: return "Polyline";
    case PrimitiveKind::Polygon: return "Polygon";
    case PrimitiveKind::Rectangle: return "Rectangle";
    case PrimitiveKind::Ellipse: return "Ellipse";
    case PrimitiveKind::Arc: return "Arc";
    case PrimitiveKind::Pie: return "Pie";
    case PrimitiveKind::Chord: return "Chord";
    case PrimitiveKind::Text: return "Text";
    case PrimitiveKind::FillRect: return "FillRect";
    case PrimitiveKind::FocusRect: return "FocusRect";
    case PrimitiveKind::SetPixel: return "SetPixel";
    case PrimitiveKind::PatBlt: return "PatBlt";
    case PrimitiveKind::Blt: return "Blt";
    case PrimitiveKind::AlphaBlend: return "AlphaBlend";
    }
    // Reached only for a value without a case above.
    return "?";
}

// Builds the line from the kind's name plus the state that matters to that kind. It indexes
// points[0] and points[1] without checking the size, relying on Line, Arc and SetPixel having
// filled them, so an entry built by hand must do the same.
std::string DescribePrimitive(const RecordedPrimitive& p)
{
    std::string text = PrimitiveKindName(p.kind);
    const DrawState& s = p.state;
    switch (p.kind) {
    case PrimitiveKind::Line:
        return text + " " + Point(p.points[0]) + "-" + Point(p.points[1]) + Pen(s.pen) + Rop(s);
    case PrimitiveKind::Polyline:
    case PrimitiveKind::Polygon: {
        text += " ";
        for (size_t i = 0; i < p.points.size(); ++i)
            text += (i ? "," : "") + Point(p.points[i]);
        // Counts are printed only when there are several polygons, since the point list alone
        // cannot show where one ends: a triangle and a quadrilateral give seven points and "
        // counts 3 4". Polyline records no counts.
        if (p.polygonCounts.size() > 1) {
            text += " counts";
            for (int count : p.polygonCounts)
                text += FormatString(" %d", count);
        }
        text += Pen(s.pen);
        if (p.kind == PrimitiveKind::Polygon)
            text += Brush(s.brush) + FormatString(" fill %d", s.polyFillMode);
        return text + Rop(s);
    }
    case PrimitiveKind::Rectangle:
    case PrimitiveKind::Ellipse: return text + " " + Rect(p.rect) + Pen(s.pen) + Brush(s.brush) + Rop(s);
    case PrimitiveKind::Arc:
    case PrimitiveKind::Pie:
    case PrimitiveKind::Chord:
        // The two points are the start and end passed to Arc, in that order.
        text += " " + Rect(p.rect) + " " + Point(p.points[0]) + " " + Point(p.points[1]) + Pen(s.pen);
        // An open arc encloses no area, so its brush is left out.
        if (p.kind != PrimitiveKind::Arc)
            text += Brush(s.brush);
        // Only the clockwise direction is marked; a line without "cw" means any other value.
        return text + Rop(s) + (s.arcDirection == AD_CLOCKWISE ? " cw" : "");
    case PrimitiveKind::Text:
        text += " " + Point(p.text.origin) + " \"" + p.text.text + "\" font " + std::string(s.font.lfFaceName) +
                FormatString("/%d", (int)s.font.lfHeight) + " colour " + Color(s.textColor) +
                FormatString(" align %u", (unsigned)s.textAlign);
        // The background colour has an effect only in OPAQUE mode, so it is left out otherwise.
        if (s.bkMode == OPAQUE)
            text += " bk " + Color(s.bkColor);
        // With no options set the rectangle is not printed, although the entry still holds it.
        if (p.text.options)
            text += FormatString(" options %u ", (unsigned)p.text.options) + Rect(p.text.rect);
        return text;
    // Uses the brush handed to FillRect, whereas PatBlt below prints the one selected in the
    // state.
    case PrimitiveKind::FillRect: return text + " " + Rect(p.rect) + Brush(p.brush);
    case PrimitiveKind::FocusRect: return text + " " + Rect(p.rect);
    case PrimitiveKind::SetPixel: return text + " " + Point(p.points[0]) + " " + Color(p.color);
    case PrimitiveKind::PatBlt: return text + " " + Rect(p.rect) + Brush(s.brush) + FormatString(" rop %08X", (unsigned)p.rop);
    case PrimitiveKind::Blt:
        return text + " " + Rect(p.rect) + " from " + Rect(p.sourceRect) +
               FormatString(" of %dx%d rop %08X", p.sourceWidth, p.sourceHeight, (unsigned)p.rop);
    case PrimitiveKind::AlphaBlend:
        // Of the blend function only the constant alpha is shown; the entry keeps the whole
        // structure.
        return text + " " + Rect(p.rect) + " from " + Rect(p.sourceRect) +
               FormatString(" of %dx%d alpha %d", p.sourceWidth, p.sourceHeight, p.blend.SourceConstantAlpha);
    }
    return text;
}

CRecordingSurface::CRecordingSurface(SurfaceInfo info) : m_info(info) {}

// Counts among the entries held now, so with m_keep off earlier primitives are no longer included.
size_t CRecordingSurface::Count(PrimitiveKind kind) const
{
    return (size_t)std::count_if(m_primitives.begin(), m_primitives.end(),
                                 [kind](const RecordedPrimitive& p) { return p.kind == kind; });
}

std::vector<std::string> CRecordingSurface::Describe() const
{
    std::vector<std::string> lines;
    for (const RecordedPrimitive& p : m_primitives)
        lines.push_back(DescribePrimitive(p));
    return lines;
}

std::vector<std::string> CRecordingSurface::Texts() const
{
    std::vector<std::string> texts;
    for (const RecordedPrimitive& p : m_primitives)
        if (p.kind == PrimitiveKind::Text)
            texts.push_back(p.text.text);
    return texts;
}

// Every drawing method goes through here to append an entry with its kind and state, then fills in
// its own fields. Use the returned reference before the next Add, which may clear the list.
RecordedPrimitive& CRecordingSurface::Add(PrimitiveKind kind, const DrawState& state)
{
    // Clearing before appending leaves just the newest primitive: after three lines with m_keep
    // off, the list holds one entry.
    if (!m_keep)
        m_primitives.clear();
    m_primitives.emplace_back();
    RecordedPrimitive& p = m_primitives.back();
    p.kind = kind;
    p.state = state;
    return p;
}

void CRecordingSurface::Line(const DrawState& state, POINT from, POINT to)
{
    Add(PrimitiveKind::Line, state).points = {from, to};
}

void CRecordingSurface::Polyline(const DrawState& state, const POINT* points, int count)
{
    // The points are copied, so the caller's array need not outlive the call; a count of 0 records
    // an empty list.
    Add(PrimitiveKind::Polyline, state).points.assign(points, points + count);
}

void CRecordingSurface::Polygons(const DrawState& state, const POINT* points, const int* counts, int polygonCount)
{
    RecordedPrimitive& p = Add(PrimitiveKind::Polygon, state);
    p.polygonCounts.assign(counts, counts + polygonCount);
    // The polygons' points lie end to end in one array, so its length is the sum of the counts: 3
    // and 4 mean seven points are read.
    int total = 0;
    for (int count : p.polygonCounts)
        total += count;
    p.points.assign(points, points + total);
}

void CRecordingSurface::Rectangle(const DrawState& state, const RECT& rect)
{
    Add(PrimitiveKind::Rectangle, state).rect = rect;
}

void CRecordingSurface::Ellipse(const DrawState& state, const RECT& box) { Add(PrimitiveKind::Ellipse, state).rect = box; }

void CRecordingSurface::Arc(const DrawState& state, ArcShape shape, const RECT& box, POINT start, POINT end)
{
    // Pie and chord become kinds of their own; any other shape is recorded as an arc.
    PrimitiveKind kind = shape == ArcShape::Pie ? PrimitiveKind::Pie
                         : shape == ArcShape::Chord ? PrimitiveKind::Chord
                                                    : PrimitiveKind::Arc;
    RecordedPrimitive& p = Add(kind, state);
    p.rect = box;
    p.points = {start, end};
}

void CRecordingSurface::Text(const DrawState& state, const TextRun& run)
{
    RecordedPrimitive& p = Add(PrimitiveKind::Text, state);
    p.text = run;
    p.rect = run.rect;
}

void CRecordingSurface::FillRect(const DrawState& state, const RECT& rect, const SurfaceBrush& brush)
{
    RecordedPrimitive& p = Add(PrimitiveKind::FillRect, state);
    p.rect = rect;
    // Kept apart from state.brush, which may differ from the brush given here.
    p.brush = brush;
}

void CRecordingSurface::FocusRect(const DrawState& state, const RECT& rect)
{
    Add(PrimitiveKind::FocusRect, state).rect = rect;
}

COLORREF CRecordingSurface::SetPixel(const DrawState& state, POINT at, COLORREF color)
{
    RecordedPrimitive& p = Add(PrimitiveKind::SetPixel, state);
    p.points = {at};
    p.color = color;
    // There is no pixel buffer to consult, so the requested colour is returned unchanged.
    return color;
}

void CRecordingSurface::PatBlt(const DrawState& state, const RECT& rect, DWORD rop)
{
    RecordedPrimitive& p = Add(PrimitiveKind::PatBlt, state);
    p.rect = rect;
    p.rop = rop;
}

// Stores the source rectangle as given, but copies pixels only from the part inside the image, so
// sourcePixels can hold fewer than the rectangle's area. An empty image leaves the size and pixels
// untouched.
void CRecordingSurface::KeepSource(RecordedPrimitive& p, const SurfaceImage& source, const RECT& sourceRect)
{
    p.sourceRect = sourceRect;
    if (source.IsEmpty())
        return;
    p.sourceWidth = source.width;
    p.sourceHeight = source.height;
    // The edges are ordered first because a mirrored rectangle has left greater than right, then
    // clipped: left 12 and right -2 on an image 10 wide become 0 and 10.
    LONG left = std::max<LONG>(0, std::min(sourceRect.left, sourceRect.right));
    LONG right = std::min<LONG>(source.width, std::max(sourceRect.left, sourceRect.right));
    LONG top = std::max<LONG>(0, std::min(sourceRect.top, sourceRect.bottom));
    LONG bottom = std::min<LONG>(source.height, std::max(sourceRect.top, sourceRect.bottom));
    // Pixels are stored row by row from the lowest y and x, even for a mirrored rectangle. One
    // wholly outside copies nothing: 20 to 30 on a width of 10 gives left 20 and right 10, so the
    // inner loop never runs.
    for (LONG y = top; y < bottom; ++y)
        for (LONG x = left; x < right; ++x)
            p.sourcePixels.push_back(source.At(x, y));
}

void CRecordingSurface::Blt(const DrawState& state, const RECT& dest, const SurfaceImage& source,
                            const RECT& sourceRect, DWORD rop)
{
    RecordedPrimitive& p = Add(PrimitiveKind::Blt, state);
    p.rect = dest;
    p.rop = rop;
    KeepSource(p, source, sourceRect);
}

void CRecordingSurface::AlphaBlend(const DrawState& state, const RECT& dest, const SurfaceImage& source,
                                   const RECT& sourceRect, BLENDFUNCTION blend)
{
    RecordedPrimitive& p = Add(PrimitiveKind::AlphaBlend, state);
    p.rect = dest;
    p.blend = blend;
    KeepSource(p, source, sourceRect);
}
