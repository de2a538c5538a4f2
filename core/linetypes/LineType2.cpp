// CLineType2: colours and pens, width, dash pattern and DXF settings of a line type, its profile
// string in both forms, and the dashed drawing of a point chain.
#include "core/linetypes/LineType2.h"

#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "core/geometry/DevicePoints.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/TextScan.h"
#include "platform/gdi/Dc.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <utility>
#include <vector>

namespace {

// Default dash patterns by style: segment count and lengths in millimetres.
struct DefaultPattern {
    int style;
    int count;
    double segments[kMaxSegments];
};
constexpr DefaultPattern kDefaultPatterns[] = {
    {kStyleDashed, 2, {5, 1}},
    {kStyleDotted, 2, {1, 1}},
    {kStyleDashDot, 4, {5, 1, 1, 1}},
    {kStyleDashDotDot, 6, {5, 1, 1, 1, 1, 1}},
};

// The width in millimetres of a width index 1..9; other indexes give the thinnest width.
double WidthOfIndex(int index)
{
    return (index >= 1 && index <= 9) ? kLineWidthsMm[index - 1] : kLineWidthsMm[0];
}

// Tenths of a millimetre of a width, truncated, as the geometric pens take it.
int TenthsOfMm(double widthMm)
{
    const double tenths = widthMm * 10.0;
    if (!(tenths > 0.0))
        return 0;
    return tenths >= (double)INT_MAX ? INT_MAX : (int)tenths;
}

// Longest name word the old profile form carries.
constexpr int kMaxOldFormName = 255;

// The first blank-free word at p, at most kMaxOldFormName bytes and never ending inside a
// double-byte character.
CString ReadNameWord(const char* p)
{
    while (*p != '\0' && std::isspace((unsigned char)*p))
        ++p;
    int length = 0;
    while (p[length] != '\0' && !std::isspace((unsigned char)p[length])) {
        const int size = (IsDBCSLeadByte((BYTE)p[length]) && p[length + 1] != '\0') ? 2 : 1;
        if (length + size > kMaxOldFormName)
            break;
        length += size;
    }
    return CString(p, length);
}

}  // namespace

CLineType2::CLineType2() = default;

CLineType2::CLineType2(CString name, int style, int width, COLORREF colour, COLORREF reverse, int id)
    : CLineType(name, style, width, colour, id), m_widthMm(WidthOfIndex(width)), m_stdColor(colour),
      m_revColor(reverse)
{
    SetDefaultSegment(style);
    CreatePenDirect(0);
}

CLineType2::CLineType2(CString name, int style, int width, double widthMm, COLORREF colour, COLORREF reverse,
                       int segmentCount, const double* segments, int id)
    : CLineType(name, style, width, colour, id), m_widthMm(widthMm), m_segCount(segmentCount),
      m_stdColor(colour), m_revColor(reverse)
{
    if (segments != nullptr)
        std::memcpy(m_segments, segments, sizeof m_segments);
    CreatePenDirect(0);
}

CLineType2::CLineType2(const CLineType2* other)
{
    if (other != nullptr)
        *this = *other;
}

CLineType2::CLineType2(const CLineType2& other) : CLineType2(&other)
{
}

CLineType2* CLineType2::FromDxf(int style, int widthIndex, COLORREF colour)
{
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    const bool plain = colour == black || colour == white;
    return new CLineType2("", style, widthIndex, plain ? black : colour, plain ? white : colour, 0);
}

CLineType2::CLineType2(CString profile)
{
    ParseProfile(profile);
    CreatePenDirect(0);
}

CLineType2::~CLineType2()
{
    m_stdPen.DeleteObject();
    m_revPen.DeleteObject();
}

CLineType2& CLineType2::operator=(const CLineType2& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_style = other.m_style;
    m_width = other.m_width;
    m_stdColor = other.m_stdColor;
    m_revColor = other.m_revColor;
    m_widthMm = other.m_widthMm;
    m_segCount = other.m_segCount;
    m_inUse = other.m_inUse;
    std::memcpy(m_segments, other.m_segments, sizeof m_segments);
    std::memcpy(m_dxfScales, other.m_dxfScales, sizeof m_dxfScales);
    m_dxfColorKind = other.m_dxfColorKind;
    m_dxfName = other.m_dxfName;
    CreatePenDirect(0);
    return *this;
}

int CLineType2::operator==(const CLineType2& other) const
{
    if (m_name != other.m_name || m_style != other.m_style || m_width != other.m_width ||
        m_stdColor != other.m_stdColor || m_revColor != other.m_revColor || m_widthMm != other.m_widthMm ||
        m_dxfColorKind != other.m_dxfColorKind || m_segCount != other.m_segCount)
        return 0;
    for (int i = 0; i < 4; ++i) {
        if (m_dxfScales[i] != other.m_dxfScales[i])
            return 0;
    }
    for (int i = 0; i < UsedSegmentCount(); ++i) {
        if (m_segments[i] != other.m_segments[i])
            return 0;
    }
    return 1;
}

CString CLineType2::MakeProfileString()
{
    CString text;
    text.Format("%d,%d,%d,%.3lf,%d,%d,%.3lf,%.3lf,%.3lf,%.3lf,%.3lf,%.3lf,%.3lf,%.3lf,%s", (int)m_stdColor,
                (int)m_revColor, m_width, m_widthMm, m_style, m_segCount, m_segments[0], m_segments[1],
                m_segments[2], m_segments[3], m_segments[4], m_segments[5], m_segments[6], m_segments[7],
                m_name.GetString());
    return text;
}

// Two forms are read. The comma form: the fourteen numbers of MakeProfileString, then the name to the
// end of the text (commas and blanks included). The older blank form: colour, reverse colour, width
// index, style and the name as one word. Fields the text does not supply keep their defaults.
void CLineType2::ParseProfile(const CString& profile)
{
    const char* text = profile.GetString();
    const char* p = text;
    int firstValue = 0;
    const bool commaForm = ScanInt(p, firstValue) && *p == ',';
    p = text;

    if (commaForm) {
        int ints[3] = {0, 0, 0};
        double widthMm = 0.0;
        int style = 0;
        int segCount = 0;
        double segments[kMaxSegments] = {};
        int fields = 0;
        auto separator = [&]() {
            if (fields > 0) {
                if (*p != ',')
                    return false;
                ++p;
            }
            return true;
        };
        for (int i = 0; i < 3 && separator() && ScanInt(p, ints[i]); ++i)
            ++fields;
        if (fields == 3 && separator() && ScanDouble(p, widthMm))
            ++fields;
        if (fields == 4 && separator() && ScanInt(p, style))
            ++fields;
        if (fields == 5 && separator() && ScanInt(p, segCount))
            ++fields;
        for (int i = 0; fields == 6 + i && i < kMaxSegments && separator() && ScanDouble(p, segments[i]); ++i)
            ++fields;

        if (fields > 0)
            m_stdColor = (COLORREF)ints[0];
        if (fields > 1)
            m_revColor = (COLORREF)ints[1];
        if (fields > 2)
            m_width = ints[2];
        if (fields > 3)
            m_widthMm = widthMm;
        if (fields > 4)
            m_style = style;
        if (fields > 5)
            m_segCount = segCount < 0 ? 0 : (segCount > kMaxSegments ? kMaxSegments : segCount);
        for (int i = 0; i < kMaxSegments && fields > 6 + i; ++i)
            m_segments[i] = segments[i];

        if (fields == 14 && *p == ',') {
            m_name = CString(p + 1);
        } else {
            // A damaged text: the name is what follows its last comma.
            const int lastComma = profile.ReverseFind(',');
            m_name = profile.Mid(lastComma + 1);
        }
    } else {
        int values[4] = {0, 0, 0, 0};
        int fields = 0;
        while (fields < 4 && ScanInt(p, values[fields]))
            ++fields;
        if (fields > 0)
            m_stdColor = (COLORREF)values[0];
        if (fields > 1)
            m_revColor = (COLORREF)values[1];
        if (fields > 2)
            m_width = values[2];
        if (fields > 3)
            m_style = values[3];
        if (fields == 4)
            m_name = ReadNameWord(p);
        m_segCount = 0;
        std::memset(m_segments, 0, sizeof m_segments);
        m_widthMm = WidthOfIndex(m_width);
    }
    for (double& scale : m_dxfScales)
        scale = -1.0;
    m_dxfColorKind = 0;
    m_id = 0;
    m_inUse = 0;
}

double CLineType2::GetLogWidth(int position)
{
    return (position >= 0 && position <= 8) ? kLineWidthsMm[position] : kLineWidthsMm[0];
}

void CLineType2::SetDefaultSegment(int style)
{
    SetType(style);
    std::memset(m_segments, 0, sizeof m_segments);
    for (const DefaultPattern& pattern : kDefaultPatterns) {
        if (pattern.style == style)
            std::memcpy(m_segments, pattern.segments, sizeof m_segments);
    }
}

void CLineType2::SetType(int style)
{
    m_style = style;
    m_segCount = 0;
    for (const DefaultPattern& pattern : kDefaultPatterns) {
        if (pattern.style == style)
            m_segCount = pattern.count;
    }
}

void CLineType2::SetWidth(int index)
{
    m_width = index;
    m_widthMm = WidthOfIndex(index);
}

void CLineType2::SetSenSyakudo(double dashDot, double dashDotDot, double dotted, double dashed)
{
    m_dxfScales[0] = dashDot;
    m_dxfScales[1] = dashDotDot;
    m_dxfScales[2] = dotted;
    m_dxfScales[3] = dashed;
}

void CLineType2::SetDXFColorKind(int kind)
{
    m_dxfColorKind = kind;
}

void CLineType2::CreatePenDirect(int geometric)
{
    m_stdPen.DeleteObject();
    m_revPen.DeleteObject();
    if (m_stdColor == kNoColor) {
        m_stdPen.CreatePen(PS_NULL, 0, RGB(0, 0, 0));
        m_revPen.CreatePen(PS_NULL, 0, RGB(255, 255, 255));
        m_geometricPen = 0;
    } else if (geometric == 0) {
        // One pixel up to index 3, then a pixel more for every two indexes.
        const int pixels = m_width / 2 > 1 ? m_width / 2 : 1;
        m_stdPen.CreatePen(PS_SOLID, pixels, m_stdColor);
        m_revPen.CreatePen(PS_SOLID, pixels, m_revColor);
        m_geometricPen = 0;
    } else {
        const int tenths = TenthsOfMm(m_widthMm);
        const UINT style = PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT;
        LOGBRUSH standardBrush{BS_SOLID, m_stdColor, 0};
        LOGBRUSH reverseBrush{BS_SOLID, m_revColor, 0};
        m_stdPen.CreatePen((int)style, tenths, &standardBrush);
        m_revPen.CreatePen((int)style, tenths, &reverseBrush);
        m_geometricPen = 1;
    }
}

int CLineType2::IsValidSectionSetting()
{
    for (int i = 0; i < UsedSegmentCount(); ++i) {
        if (!(m_segments[i] > 0.0))
            return 0;
    }
    return 1;
}

COLORREF CLineType2::AutoReverseColor(COLORREF colour)
{
    switch (colour) {
    case RGB(0, 0, 0):
        return RGB(255, 255, 255);
    case RGB(255, 255, 255):
        return RGB(0, 0, 0);
    case RGB(0, 0, 255):
        return RGB(0, 255, 255);
    case RGB(0, 255, 255):
        return RGB(0, 0, 255);
    default:
        return colour;
    }
}

int CLineType2::UsedSegmentCount() const
{
    return m_segCount < 0 ? 0 : (m_segCount > kMaxSegments ? kMaxSegments : m_segCount);
}

namespace {

// The two-point polylines of dashes, handed to the device context a few thousand at a time: a dashed
// curve of thousands of points lays a dash piece on nearly every one of them. The points wait in a
// buffer of the thread, kept from chain to chain (a chain's dashes are drawn before the next begins).
class DashPieces {
public:
    explicit DashPieces(CDC* dc) : m_dc(dc), m_points(Buffer().data()) {}
    DashPieces(const DashPieces&) = delete;
    DashPieces& operator=(const DashPieces&) = delete;

    void Add(POINT from, POINT to)
    {
        m_points[m_used++] = from;
        m_points[m_used++] = to;
        if (m_used == 2 * kPiecesPerCall)
            Flush();
    }

    // Draws the pieces not yet drawn; the last call of a chain.
    void Flush()
    {
        const size_t used = std::exchange(m_used, 0);
        if (used > 0)
            m_dc->PolyPolyline(m_points, m_counts.data(), (int)(used / 2));
    }

private:
    static constexpr size_t kPiecesPerCall = 4096;

    static std::vector<POINT>& Buffer()
    {
        thread_local std::vector<POINT> points(2 * kPiecesPerCall);
        return points;
    }

    CDC* m_dc;
    POINT* m_points;                  // the thread's buffer of 2 x kPiecesPerCall points
    size_t m_used = 0;
    // Two points each: the same for every call, made once.
    inline static const std::vector<DWORD> m_counts = std::vector<DWORD>(kPiecesPerCall, 2);
};

// The point at along on the edge from start by (dx, dy) of the length: start + d x along / length for
// both coordinates, the two quotients in one division.
CDPoint Along(const CDPoint& start, double dx, double dy, double along, double length)
{
    const __m128d quotients = _mm_div_pd(_mm_mul_pd(_mm_set_pd(dy, dx), _mm_set1_pd(along)), _mm_set1_pd(length));
    alignas(16) double point[2];
    _mm_store_pd(point, _mm_add_pd(_mm_set_pd(start.y, start.x), quotients));
    return CDPoint(point[0], point[1]);
}

// Repeats of the pattern on an edge that are surely within kMaxDashRepeatsPerEdge, whatever the
// rounding of the quotient.
constexpr double kSureDashRepeats = kMaxDashRepeatsPerEdge / 2.0;

// The dashes of the pattern (count lengths, even positions dashes, period their sum) along the chain,
// each a two-point polyline (drawn a few thousand at a time) of the device points that map gives.
template <class Map>
void LayDashes(std::span<const CDPoint> chain, const double* pattern, int count, double period, CDC* dc, const Map& map)
{
    DashPieces pieces(dc);
    int position = 0;
    double left = pattern[0] / 2.0;
    for (size_t i = 1; i < chain.size(); ++i) {
        const CDPoint& start = chain[i - 1];
        const CDPoint& to = chain[i];
        const double dx = to.x - start.x;
        const double dy = to.y - start.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0) || !std::isfinite(length))
            continue;
        // Far below the limit the quotient need not be worked out.
        if (length > period * kSureDashRepeats && length / period > kMaxDashRepeatsPerEdge) {
            pieces.Add(map(start.x, start.y), map(to.x, to.y));
            continue;
        }
        double laid = 0.0;
        for (;;) {
            const double reach = laid + left;
            const double end = reach < length ? reach : length;
            const bool usedUp = !(reach > length);
            if (!usedUp)
                left -= length - laid;
            if (position % 2 == 0) {
                // At the edge's start the formula gives the start itself (dx x 0 adds a zero).
                const CDPoint from = laid == 0.0 ? start : Along(start, dx, dy, laid, length);
                const CDPoint reached = Along(start, dx, dy, end, length);
                pieces.Add(map(from.x, from.y), map(reached.x, reached.y));
            }
            if (usedUp) {
                position = position + 1 == count ? 0 : position + 1;
                left = pattern[position];
            }
            laid = end;
            if (length - end < kEpsilon)
                break;
        }
    }
    pieces.Flush();
}

} // namespace

// The pattern runs on over the vertices: it starts in the middle of the first dash, and a dash that
// reaches past a vertex is finished on the next edge. Even pattern positions are dashes.
void CLineType2::_DrawChainLine(CPtrArray* points, CDC* dc, CViewInfo* view)
{
    if (points == nullptr || dc == nullptr || view == nullptr)
        return;

    // The chain's points; slots that hold no point are passed over.
    std::vector<CDPoint> chain;
    chain.reserve((size_t)points->GetSize());
    for (int i = 0; i < points->GetSize(); ++i) {
        if (const CDPoint* point = static_cast<const CDPoint*>(points->GetAt(i)))
            chain.push_back(*point);
    }
    DrawChain(chain, dc, view);
}

void CLineType2::DrawChain(std::span<const CDPoint> chain, CDC* dc, CViewInfo* view)
{
    if (dc == nullptr || view == nullptr)
        return;
    dc->SetMiterLimit(10.0f);

    // A closed figure of a geometric line type gets square ends and mitred joins of its own.
    CPen closedPen;
    CPen* previousPen = nullptr;
    const bool ownPen = m_geometricPen == 1 && !chain.empty() && chain.front() == chain.back();
    if (ownPen) {
        LOGBRUSH brush{BS_SOLID, m_stdColor, 0};
        closedPen.CreatePen((int)(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_SQUARE), TenthsOfMm(m_widthMm), &brush);
        previousPen = dc->SelectObject(&closedPen);
    }

    const int segmentCount = UsedSegmentCount();
    if (segmentCount == 0) {
        if (chain.size() >= 2) {
            const std::span<const POINT> devicePoints = PaperToDeviceRun(*view, chain);
            dc->Polyline(devicePoints.data(), (int)devicePoints.size());
        }
    } else {
        // Negative lengths count as 0 when the pattern is laid, so that it never runs backwards.
        double pattern[kMaxSegments];
        double storedSum = 0.0;
        double period = 0.0;
        for (int i = 0; i < segmentCount; ++i) {
            storedSum += m_segments[i];
            pattern[i] = (m_segments[i] > 0.0 && std::isfinite(m_segments[i])) ? m_segments[i] : 0.0;
            period += pattern[i];
        }
        if (storedSum > 0.0 && period > 0.0 && chain.size() >= 2) {
            view->WithTransform([&](const auto& map) { LayDashes(chain, pattern, segmentCount, period, dc, map); });
        }
    }

    if (ownPen)
        dc->SelectObject(previousPen);
}
