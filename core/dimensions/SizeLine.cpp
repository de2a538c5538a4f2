// CSizeLine: construction, the record, the value, the division into a chain and the transforms.
#include "core/dimensions/SizeLine.h"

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

// Builds, stores, divides and transforms a linear dimension held as two pairs of points: the
// dimension line S-E and the measured points m_ptSubS and m_ptSubE. CSizeRadius is the base; the
// constructors, the record, Rot and Mirror pass through it first and then treat the measured
// points here. Divide, Copy and CopyMagnify all start from the copy constructor, change the
// duplicate and release it to the caller, who then owns it. MarkRefresh puts the marks at S and E
// as they stand at the call.
ZV_IMPLEMENT_SERIAL(CSizeLine, CSizeRadius, 1)

namespace {

// For example, (3, 4) about (1, 1) with factors (2, 3) gives (5, 10). The result is built from the
// coordinates alone.
CDPoint Scaled(const CDPoint& p, const CDPoint& factors, const CDPoint& base)
{
    return CDPoint((p.x - base.x) * factors.x + base.x, (p.y - base.y) * factors.y + base.y);
}

} // namespace

CSizeLine::CSizeLine()
{
    m_bSubLineS = 1;
    m_bSubLineE = 1;
    m_nScaleMode = kDimValueProjected;
    ReplaceStartMark(defMarkSType);
    // The view is asked for the line type only here; the constructor with four properties takes
    // the caller's. Without a view the type set by the base stays.
    if (CWnd* view = GetViewPtr())
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
}

CSizeLine::CSizeLine(int lineType, int layer, int scale, int group)
    : CSizeRadius(lineType, layer, scale, group)
{
    m_bSubLineS = 1;
    m_bSubLineE = 1;
    m_nScaleMode = kDimValueProjected;
    ReplaceStartMark(defMarkSType);
}

CSizeLine::CSizeLine(CSizeLine* src)
    : CSizeRadius(src)
{
    // On null the fields of this class keep their initial values.
    if (src == nullptr)
        return;
    m_ptSubS = src->m_ptSubS;
    m_ptSubE = src->m_ptSubE;
    m_bSubLineS = src->m_bSubLineS;
    m_bSubLineE = src->m_bSubLineE;
}

CSizeLine::~CSizeLine() = default;

UINT CSizeLine::GetSizeType() { return 2; }

void CSizeLine::SetIsAuto(int on) { m_nScaleMode = on ? kDimValueProjected : kDimValueManual; }

// Gives the projected length even while a typed string is shown. The other overload goes by
// m_nScaleMode, so the mode is switched for the call and put back afterwards.
CString CSizeLine::GetScaleStr()
{
    CVect measured(m_ptSubS, m_ptSubE);
    CVect line(m_ptSizeS, m_ptSizeE);
    const int mode = m_nScaleMode;
    m_nScaleMode = kDimValueProjected;
    CString text = GetScaleStr(&measured, &line);
    m_nScaleMode = mode;
    return text;
}

CDPoint CSizeLine::GetSizeExtS(CDPoint* from, CDPoint* to)
{
    // A null argument means the dimension's own end, so the same code serves both given points and
    // the stored line.
    const CDPoint& a = from ? *from : m_ptSizeS;
    const CDPoint& b = to ? *to : m_ptSizeE;
    return ExtendedPast(b, a, kDimTextBeyondStart, m_pMarkS);
}

void CSizeLine::MarkRefresh()
{
    double t = GetSizeLineAngle(&m_ptSizeS, &m_ptSizeE);
    // The two marks point opposite ways. With a line angle of 0 they get 0 and pi; in these two
    // arrangements both turn round, to -pi and 0.
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough)
        t -= kPi;
    if (m_pMarkS != nullptr) {
        m_pMarkS->m_position = m_ptSizeS;
        m_pMarkS->m_direction = t;
    }
    if (m_pMarkE != nullptr) {
        m_pMarkE->m_position = m_ptSizeE;
        m_pMarkE->m_direction = t + kPi;
    }
}

// Splits the dimension at p, or adds a neighbour when p falls outside S-E. A null result means
// that nothing was changed.
CSizeObj* CSizeLine::Divide(CDPoint* p)
{
    // A dimension line without length has no direction to divide along.
    if (p == nullptr || m_ptSizeS == m_ptSizeE)
        return nullptr;
    CDPoint foot;
    const int inside = CrossLP(&m_ptSizeS, &m_ptSizeE, p, foot);
    foot = CDPoint(foot.x, foot.y);
    const double a = Hypot(foot, m_ptSizeS);
    const double b = Hypot(foot, m_ptSizeE);
    // A foot exactly on S or E would leave a piece of length zero.
    if (a == 0.0 || b == 0.0)
        return nullptr;
    const CDPoint at(p->x, p->y);
    auto piece = std::make_unique<CSizeLine>(this);
    // With S (0, 0), E (10, 0) and the foot at x = 4, the new piece takes 0 to 4 and this
    // dimension keeps 4 to 10. Both get p as their measured point at the joint.
    if (inside) {
        piece->m_ptSizeE = foot;
        piece->m_ptSubE = at;
        m_ptSizeS = foot;
        m_ptSubS = at;
    } else if (b <= a) {
        piece->m_ptSizeS = m_ptSizeE;
        piece->m_ptSizeE = foot;
        piece->m_ptSubS = m_ptSubE;
        piece->m_ptSubE = at;
    } else {
        piece->m_ptSizeS = foot;
        piece->m_ptSizeE = m_ptSizeS;
        piece->m_ptSubS = at;
        piece->m_ptSubE = m_ptSubS;
    }
    return piece.release();
}

// ---- Record ---------------------------------------------------------------------------------------------

void CSizeLine::Serialize(CArchive& ar)
{
    // The base part comes first, then flags and points; loading must follow the very same order as
    // storing.
    CSizeRadius::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_bSubLineS << m_bSubLineE;
        ar << m_ptSubS.x << m_ptSubS.y << m_ptSubE.x << m_ptSubE.y;
        return;
    }
    ar >> m_bSubLineS >> m_bSubLineE;
    LoadPoint(ar, m_ptSubS);
    LoadPoint(ar, m_ptSubE);
}

// ---- Transforms -----------------------------------------------------------------------------------------

void CSizeLine::Rot(CDPoint* centre, double angle)
{
    CSizeRadius::Rot(centre, angle);
    Rotate(m_ptSubS, angle, centre);
    Rotate(m_ptSubE, angle, centre);
}

void CSizeLine::Mirror(CVect* axis)
{
    CSizeRadius::Mirror(axis);
    MirrorPoint(axis, m_ptSubS);
    MirrorPoint(axis, m_ptSubE);
}

CStroke* CSizeLine::Copy(CDPoint* d)
{
    auto copy = std::make_unique<CSizeLine>(this);
    copy->Offset(d, 1);
    return copy.release();
}

CStroke* CSizeLine::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto copy = std::make_unique<CSizeLine>(this);
    const CDPoint origin(base);
    copy->MagnifyTextOf(this, factors, base, withSizes);
    copy->m_ptSizeS = Scaled(m_ptSizeS, factors, origin);
    copy->m_ptSizeE = Scaled(m_ptSizeE, factors, origin);
    copy->m_ptSubS = Scaled(m_ptSubS, factors, origin);
    copy->m_ptSubE = Scaled(m_ptSubE, factors, origin);
    // These lengths have no axis of their own and take the x factor alone: with factors (2, 3) a
    // value of 1.5 becomes 3.
    copy->m_dSubExt *= factors.x;
    copy->m_dSubBlk *= factors.x;
    copy->m_dSizeExt *= factors.x;
    return copy.release();
}

void CSizeLine::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                         CString layer, CPen* pen, CLineType2* lineType)
{
    // Calls CStroke by name, so no version of a class in between is used.
    CStroke::WriteDxf(db, scale, origin, base, layer, pen, lineType);
}
