// CSizeRadius: construction, the record, the measured values and the transforms.
#include "core/dimensions/SizeRadius.h"

#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Geometry.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/window/Wnd.h"

#include <cmath>
#include <memory>

// Holds a dimension whose geometry is two points, S and E, and derives the measured segment, the
// direction and the extension from them. The transforms change S and E; a text that is not free is
// placed from them again at the next drawing, which is why Mirror leaves it alone. Copy and
// CopyMagnify build a new object and hand it to the caller. Unless Offset is told to move
// everything, the flags on S, E and the text origin decide what it moves.
ZV_IMPLEMENT_SERIAL(CSizeRadius, CSizeObj, 1)

CSizeRadius::CSizeRadius()
{
    m_nScaleMode = kDimValueTrue;
    ReplaceStartMark(defMarkCType);
    // Without a view there is nobody to ask, and the line type stays as the base and the new mark
    // left it.
    if (CWnd* view = GetViewPtr())
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
}

CSizeRadius::CSizeRadius(int lineType, int layer, int scale, int group)
    : CSizeObj(lineType, layer, scale, group)
{
    m_nScaleMode = kDimValueTrue;
    ReplaceStartMark(defMarkCType);
}

CSizeRadius::CSizeRadius(CSizeRadius* src)
    : CSizeObj(src)
{
    if (src == nullptr)
        return;
    m_ptSizeS = src->m_ptSizeS;
    m_ptSizeE = src->m_ptSizeE;
}

CSizeRadius::~CSizeRadius() = default;

UINT CSizeRadius::GetSizeType() { return 1; }

void CSizeRadius::SetIsAuto(int on) { m_nScaleMode = on ? kDimValueTrue : kDimValueManual; }

CString CSizeRadius::GetScaleStr()
{
    // P and Q stand across the dimension line at its two ends, so |P - Q| = |S - E|.
    CDPoint p = m_ptSizeE;
    Rotate(p, kHalfPi, &m_ptSizeS);
    CDPoint q = m_ptSizeS;
    Rotate(q, -kHalfPi, &m_ptSizeE);
    CVect measured(p, q);
    CVect line(m_ptSizeS, m_ptSizeE);
    const int mode = m_nScaleMode;
    // The mode is switched for this one call and then put back, so a manual or projected dimension
    // still answers with its true distance.
    m_nScaleMode = kDimValueTrue;
    CString text = GetScaleStr(&measured, &line);
    m_nScaleMode = mode;
    return text;
}

double CSizeRadius::GetScaleReal(CStroke* measured)
{
    auto* segment = dynamic_cast<CVect*>(measured);
    return segment ? Hypot(segment->start, segment->end) : 0.0;
}

double CSizeRadius::GetScaleShadow(CStroke* measured, CStroke* dimLine)
{
    auto* segment = dynamic_cast<CVect*>(measured);
    auto* line = dynamic_cast<CVect*>(dimLine);
    if (segment == nullptr || line == nullptr)
        return 0.0;
    // Moves the direction of the dimension line to the start of the segment and drops a
    // perpendicular on it from the segment's end. For a segment (0,0)-(3,4) and a horizontal line
    // the foot is (3,0), so the result is 3 where the true distance is 5.
    const CDPoint q = segment->start + (line->end - line->start);
    CDPoint foot;
    CrossLP(&segment->start, &q, &segment->end, foot);
    return Hypot(foot, segment->start);
}

double CSizeRadius::GetSizeLineAngle(CDPoint* p, CDPoint* q)
{
    // Vertical lines get the exact constants because DrawScaleText compares the angle with
    // -kHalfPi; a rounded value could turn the text the other way round.
    if (p->x == q->x)
        return q->y < p->y ? -kHalfPi : kHalfPi;
    return MyAtan(p, q);
}

int CSizeRadius::Correct() { return m_ptSizeS == m_ptSizeE ? 0 : 1; }

// ---- Record ---------------------------------------------------------------------------------------------

void CSizeRadius::Serialize(CArchive& ar)
{
    CSizeObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The order S.x, S.y, E.x, E.y is the record format; the loading below reads S before E
        // and has to stay in step.
        ar << m_ptSizeS.x << m_ptSizeS.y << m_ptSizeE.x << m_ptSizeE.y;
        return;
    }
    LoadPoint(ar, m_ptSizeS);
    LoadPoint(ar, m_ptSizeE);
}

// ---- Transforms -----------------------------------------------------------------------------------------

void CSizeRadius::Rot(CDPoint* centre, double angle)
{
    Rotate(m_ptSizeS, angle, centre);
    Rotate(m_ptSizeE, angle, centre);
    if (m_pText != nullptr)
        m_pText->Rot(centre, angle);
}

void CSizeRadius::Mirror(CVect* axis)
{
    MirrorPoint(axis, m_ptSizeS);
    MirrorPoint(axis, m_ptSizeE);
}

CStroke* CSizeRadius::Copy(CDPoint* d)
{
    // The unique_ptr frees the copy if Offset throws. Offset subtracts, so the copy stands at the
    // original minus d, or on top of it when d is null.
    auto copy = std::make_unique<CSizeRadius>(this);
    copy->Offset(d, 1);
    return copy.release();
}

CStroke* CSizeRadius::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto copy = std::make_unique<CSizeRadius>(this);
    const CDPoint origin(base);
    copy->MagnifyTextOf(this, factors, base, withSizes);
    // Each coordinate is scaled by its own factor: with base x 10 and factor 2, an x of 15 becomes
    // (15 - 10) * 2 + 10 = 20. Unequal factors therefore also turn the dimension line.
    copy->m_ptSizeS.SetXY((m_ptSizeS.x - origin.x) * factors.x + origin.x,
                          (m_ptSizeS.y - origin.y) * factors.y + origin.y);
    copy->m_ptSizeE.SetXY((m_ptSizeE.x - origin.x) * factors.x + origin.x,
                          (m_ptSizeE.y - origin.y) * factors.y + origin.y);
    return copy.release();
}

void CSizeRadius::Offset(CDPoint* d, int all)
{
    if (d == nullptr)
        return;
    if (all) {
        // The displacement is subtracted here but added in Draw, so a preview and the move that
        // completes it need offsets of opposite sign.
        m_ptSizeS -= *d;
        m_ptSizeE -= *d;
        OffsetMarks(*d);
        if (m_pText != nullptr)
            m_pText->Offset(d, 1);
        return;
    }
    const bool movesS = m_ptSizeS.flag != 0;
    const bool movesE = m_ptSizeE.flag != 0;
    if (movesS)
        m_ptSizeS -= *d;
    if (movesE)
        m_ptSizeE -= *d;
    // The text is dragged by itself only when neither end is captured; when an end moves, the text
    // keeps its position code and distance. Draw applies the same rule in its preview.
    if (!movesS && !movesE && m_pText != nullptr && TextOrigin().flag != 0)
        DragText(TextOrigin() - *d, m_ptSizeS, m_ptSizeE);
}

void CSizeRadius::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                           CString layer, CPen* pen, CLineType2* lineType)
{
    CStroke::WriteDxf(db, scale, origin, base, layer, pen, lineType);
}

// ---- Shared helpers -------------------------------------------------------------------------------------

void CSizeRadius::ReplaceStartMark(int type)
{
    // The new mark is complete, with the old one's properties, before the old one is deleted, so a
    // failure on the way leaves the dimension with its mark.
    auto mark = std::make_unique<CMarkPoint>(type, 0.0, 0.0, 0.0);
    if (m_pMarkS != nullptr)
        mark->SetProperty(static_cast<CStroke*>(m_pMarkS));
    delete m_pMarkS;
    m_pMarkS = mark.release();
}

void CSizeRadius::MagnifyTextOf(CSizeRadius* source, CDPoint factors, CDPoint* base, int withSizes)
{
    if (m_pText == nullptr || source->m_pText == nullptr)
        return;
    // The magnified copy replaces the text only if it really is a CText; anything else is freed by
    // the unique_ptr and the present text stays.
    std::unique_ptr<CStroke> text(source->m_pText->CopyMagnify(factors, base, withSizes));
    if (auto* magnified = dynamic_cast<CText*>(text.get())) {
        text.release();
        delete m_pText;
        m_pText = magnified;
    }
}

CDPoint CSizeRadius::ExtendedPast(const CDPoint& from, const CDPoint& to, int textCode, CMarkPoint* mark)
{
    const double length = OuterExtension(textCode, mark);
    // From (0,0) to (10,0) with an extension of 5 the angle is 0 and the result is (15,0).
    const double t = MyAtan(&from, &to);
    return CDPoint(to.x + length * std::cos(t), to.y + length * std::sin(t));
}

double CSizeRadius::FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

CDPoint CrossOr(const CDPoint& a1, const CDPoint& a2, const CDPoint& b1, const CDPoint& b2,
                const CDPoint& fallback)
{
    CDPoint out = fallback;
    if (CrossLL(0.0, &a1, &a2, &b1, &b2, out) == -1)
        return fallback;
    // Lines so nearly parallel that the crossing runs off to no number are taken as parallel.
    if (!std::isfinite(out.x) || !std::isfinite(out.y))
        return fallback;
    // The crossing takes its coordinates from CrossLL but its flag from fallback, so a captured
    // point stays captured when it is replaced by the result.
    return CDPoint(out.x, out.y, fallback.flag);
}
