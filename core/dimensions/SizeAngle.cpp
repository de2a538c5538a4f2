// CSizeAngle: construction, the angle value, drawing and stretching about the vertex, and the
// conversion, whose extension lines are only those that run outward along the rays.
#include "core/dimensions/SizeAngle.h"

#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Geometry.h"
#include "platform/base/Archive.h"
#include "platform/dwg/OdDbDatabase.h"

#include <memory>

// Measures and edits the angle between two rays, reusing the arc dimension with the dimension
// arc's centre as the vertex and its two angles aimed at the measured points. Draw previews a drag
// on a copy of the arc, while Offset makes the same change to the members. Both read the capture
// flags to decide whether the whole dimension, the vertex, the radius, a ray or just the text
// moves. Recomputing the arc's cached points clears their flags, so the order of these steps
// matters. Copies and line conversion build on the helpers of the base classes.
ZV_IMPLEMENT_SERIAL(CSizeAngle, CSizeArc, 1)

namespace {

// The flag goes along with the shifted point, so a captured point still counts as captured after
// the move.
CDPoint Moved(const CDPoint& p, const CDPoint& offset)
{
    return CDPoint(p.x + offset.x, p.y + offset.y, p.flag);
}

// The start (end) angle of arc aimed at a point, its cached points recomputed.
void AimStart(CArc* arc, const CDPoint& at)
{
    // The centre and radius stay, so the arc turns its start towards the point without passing
    // through it.
    const CDPoint centre = arc->GetOri();
    arc->SetAngles(MyAtan(&centre, &at), arc->GetEndAngle());
    arc->Calc3Points();
}

void AimEnd(CArc* arc, const CDPoint& at)
{
    const CDPoint centre = arc->GetOri();
    arc->SetAngles(arc->GetStartAngle(), MyAtan(&centre, &at));
    arc->Calc3Points();
}

} // namespace

CSizeAngle::CSizeAngle()
{
    // The base constructor has already made an empty arc and chosen the arc length as the value;
    // the mode is replaced here.
    m_nScaleMode = kDimValueAngle;
    m_nTextLBUnit = 1;
    m_nTextLUnit = defTextAUnit;
}

// The order of the points sets the sweep. With the vertex at (0,0), p1 at (10,0) and p2 at (0,5),
// the angles are 0 and 90 degrees and the radius is 5; exchanging p1 and p2 gives 270 degrees. If
// a pointer is null, the empty arc of the base constructor stays.
CSizeAngle::CSizeAngle(CDPoint* vertex, CDPoint* p1, CDPoint* p2)
{
    if (vertex != nullptr && p1 != nullptr && p2 != nullptr) {
        const double first = MyAtan(vertex, p1);
        const double second = MyAtan(vertex, p2);
        // The base constructor allocated this arc, so it is freed before the pointer is replaced.
        delete m_pDimArc;
        m_pDimArc = new CArc(vertex, Hypot(vertex, p2), 1, first, second);
        m_ptMeasuredS = *p1;
        m_ptMeasuredE = *p2;
    }
    m_pDimArc->SetType(1);
    m_nScaleMode = kDimValueAngle;
    m_nTextLBUnit = defTextABUnit;
    m_nTextLUnit = defTextAUnit;
    m_nTextLDigit = defTextADigit;
}

CSizeAngle::CSizeAngle(CSizeAngle* src)
    : CSizeArc(src)
{
    m_pDimArc->SetType(1);
}

CSizeAngle::CSizeAngle(int lineType, int layer, int scale, int group)
    : CSizeArc(lineType, layer, scale, group)
{
    m_nScaleMode = kDimValueAngle;
    m_nTextLBUnit = 1;
    m_nTextLUnit = defTextAUnit;
}

CSizeAngle::~CSizeAngle() = default;

UINT CSizeAngle::GetSizeType() { return 5; }

void CSizeAngle::SetIsAuto(int on) { m_nScaleMode = on ? kDimValueAngle : kDimValueManual; }

CString CSizeAngle::GetScaleStr()
{
    const int mode = m_nScaleMode;
    // The value mode is a member, so it is switched to the angle just for this call and then put
    // back; a manual dimension stays manual.
    m_nScaleMode = kDimValueAngle;
    CString text = GetScaleStr(nullptr, m_pDimArc);
    m_nScaleMode = mode;
    return text;
}

void CSizeAngle::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base,
                          CString layer, CPen* pen, CLineType2* lineType)
{
    // Naming CStroke bypasses any override in the classes between.
    CStroke::WriteDxf(db, scale, origin, base, layer, pen, lineType);
}

void CSizeAngle::DrawSubLine(CDC* dc, CViewInfo* view, int flag, CDPoint* onArc, CDPoint* measured,
                             CDPoint* vertex)
{
    if (vertex != nullptr)
        CSizeObj::DrawSubLine(dc, view, flag, onArc, measured, vertex);
}

// Moving the vertex changes the angle, since the measured points stay put. With these at (10,0)
// and (0,10), a vertex going from (0,0) to (0,-10) turns the angles 0 and 90 degrees into 45 and
// 90.
void CSizeAngle::MoveVertex(CArc* arc, const CDPoint& centre, const CDPoint& measuredS,
                            const CDPoint& measuredE)
{
    const CDPoint oldCentre = arc->GetOri();
    // The radius is taken before SetOri, which leaves the cached points alone; afterwards the
    // distance would run from the new centre to a point of the old arc.
    const double radius = Hypot(oldCentre, *arc->GetCachedPoint(1));
    CDPoint newCentre = centre;
    arc->SetOri(&newCentre);
    arc->SetAngles(MyAtan(&newCentre, &measuredS), MyAtan(&newCentre, &measuredE));
    arc->SetRad(radius);
    arc->Calc3Points();
}

// ---- Drawing ------------------------------------------------------------------------------------------

void CSizeAngle::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    CViewInfo* vi = SelectPenAndView(dc, view, mode);
    if (vi == nullptr)
        return;
    const CDPoint shift = offset != nullptr ? *offset : CDPoint(0.0, 0.0);
    // DragText writes the text placement members even during a preview, so they are saved here for
    // DrawPreviewAndRestore to put back.
    const TextPlacement saved = SaveTextPlacement();

    auto arc = std::make_unique<CArc>(m_pDimArc);
    CDPoint start = m_ptMeasuredS;
    CDPoint end = m_ptMeasuredE;
    const CDPoint vertex = arc->GetOri();
    if (all || (start.flag && end.flag && vertex.flag)) {
        // Offset subtracts its argument, so the shift is negated for the arc, while the measured
        // points add it directly.
        CDPoint back(-shift.x, -shift.y);
        arc->Offset(&back, 1);
        arc->Calc3Points();
        start = Moved(start, shift);
        end = Moved(end, shift);
    } else {
        int changes = 0;
        // The vertex comes first because it re-aims both ends at the unmoved measured points; the
        // start and end steps below then correct their own angle. Its recomputation also clears
        // the handle flags, so no radius stretch follows a vertex move.
        if (vertex.flag) {
            MoveVertex(arc.get(), Moved(vertex, shift), start, end);
            ++changes;
        }
        if (StretchRadiusAtHandle(arc.get(), shift))
            ++changes;
        if (start.flag) {
            start = Moved(start, shift);
            AimStart(arc.get(), start);
            ++changes;
        }
        if (end.flag) {
            end = Moved(end, shift);
            AimEnd(arc.get(), end);
            ++changes;
        }
        // The text is dragged by itself only when no part of the geometry was.
        if (changes == 0 && m_pText != nullptr && TextOrigin().flag)
            DragText(Moved(TextOrigin(), shift), arc.get());
    }
    // The measured arc goes to the text but gives an angle nothing.
    std::unique_ptr<CArc> measured(MeasuredArcThrough(arc.get(), start, end));
    DrawPreviewAndRestore(dc, view, vi, mode, arc.get(), measured.get(), start, end, saved);
}

// ---- Moving, stretching and copies ----------------------------------------------------------------------

void CSizeAngle::Offset(CDPoint* d, int all)
{
    if (d == nullptr)
        return;
    if (all || (m_ptMeasuredS.flag && m_ptMeasuredE.flag && m_pDimArc->GetOri().flag)) {
        OffsetWhole(d);
        return;
    }
    bool moved = false;
    const CDPoint vertex = m_pDimArc->GetOri();
    if (vertex.flag) {
        MoveVertex(m_pDimArc, vertex - *d, m_ptMeasuredS, m_ptMeasuredE);
        moved = true;
    }
    // Each flagged handle in turn; the recomputation clears the flags of those after it.
    for (int i : {0, 2, 1}) {
        // Held by value, because SetRad rewrites the cached points.
        const CDPoint handle = *m_pDimArc->GetCachedPoint(i);
        if (handle.flag) {
            SetRad(Hypot(m_pDimArc->GetOri(), handle - *d), m_pDimArc);
            moved = true;
        }
    }
    if (m_ptMeasuredS.flag) {
        m_ptMeasuredS -= *d;
        AimStart(m_pDimArc, m_ptMeasuredS);
        moved = true;
    }
    if (m_ptMeasuredE.flag) {
        m_ptMeasuredE -= *d;
        AimEnd(m_pDimArc, m_ptMeasuredE);
        moved = true;
    }
    if (!moved && m_pText != nullptr && TextOrigin().flag) {
        const CDPoint origin = TextOrigin() - *d;
        // Setting the origin alone would not last: DrawScaleText places the text again from the
        // position code and distance that DragText records.
        m_pText->SetOrg(origin);
        DragText(origin, m_pDimArc);
    }
}

CStroke* CSizeAngle::Copy(CDPoint* d)
{
    // The caller owns the result. With a null d, Offset returns at once and the copy lies on the
    // original.
    auto copy = std::make_unique<CSizeAngle>(this);
    copy->Offset(d, 1);
    return copy.release();
}

CStroke* CSizeAngle::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    // Passing a CSizeAngle keeps the kind when the factors are equal; MagnifiedCopy takes
    // ownership of it in either case.
    return MagnifiedCopy(new CSizeAngle(this), factors, base, withSizes);
}

// ---- Conversion -----------------------------------------------------------------------------------------

CMyObList* CSizeAngle::TransformIntoLines()
{
    CMyObList* list = CSizeObj::TransformIntoLines();
    if (m_pDimArc == nullptr)
        return list;
    // Only the extension lines that run outward from the measured points past the arc are kept.
    const CDPoint vertex = m_pDimArc->GetOri();
    // The ends of the arc are compared with the measured points by distance from the vertex. With
    // a measured point at 10, an arc of radius 15 gets a line from 15 back to 10, and one of
    // radius 5 gets none.
    const CDPoint arcStart = GetSizeS();
    const CDPoint arcEnd = GetSizeE();
    if (Hypot(vertex, arcStart) > Hypot(vertex, m_ptMeasuredS))
        TransformIntoLinesSub(list, arcStart, m_ptMeasuredS);
    if (Hypot(vertex, arcEnd) > Hypot(vertex, m_ptMeasuredE))
        TransformIntoLinesSub(list, arcEnd, m_ptMeasuredE);
    AppendArcLines(list, m_pDimArc);
    return list;
}
