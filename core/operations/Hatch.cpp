// The hatch entity: construction, the outline it forwards to, drawing, picking, copies and transforms,
// and the properties it passes on to its outline and its generated entities.
#include "core/operations/Hatch.h"

#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"

#include <memory>

// Keeps a hatch as two owned objects, an outline polyline and a list of generated entities, and
// routes each request to one or both. Vertex access, picking, extents and region tests go to the
// outline, while normal drawing and the breakdown into lines use the list. Moves, rotations,
// mirrors and property changes reach both, so the fill stays aligned with its border. Changing a
// vertex through AddPt or SetPt leaves the list as it was until Create or ReCreate runs. Both
// objects must exist before a SetProperty call, because each overload forwards to them.
ZV_IMPLEMENT_SERIAL(CHatch, CStroke, 1)

int CHatch::ViewRectCount = 200;
int CHatch::bAbleSnap = 1;

namespace {

// Zero displacement for plain copies. Copy takes a non-const pointer, hence the const_cast where
// this is passed.
const CDPoint kNoMove(0.0, 0.0);

} // namespace

CHatch::CHatch() : m_pOutline(new CLine), m_pHatchList(new CMyObList), m_strPattern(kHatchNormalCross)
{
    SetProperty();
}

CHatch::CHatch(CLine* outline) : m_pHatchList(new CMyObList), m_strPattern(kHatchNormalCross)
{
    if (outline) {
        // GetEdgeLine hands back a new polyline, so the destructor can delete m_pOutline without
        // touching the caller's object.
        m_pOutline = outline->GetEdgeLine();
        SetProperty(static_cast<CStroke*>(outline));
    } else {
        m_pOutline = new CLine;
        SetProperty();
    }
}

CHatch::CHatch(CHatch* other) : m_strPattern(kHatchNormalCross)
{
    if (!other) {
        m_pOutline = new CLine;
        m_pHatchList = new CMyObList;
        SetProperty();
        return;
    }
    m_pOutline = other->m_pOutline->GetEdgeLine();
    m_pHatchList = other->m_pHatchList->Copy(const_cast<CDPoint*>(&kNoMove));
    m_bShowEdge = other->m_bShowEdge;
    // Runs after both copies are in place, since it writes the properties through to the outline
    // and to each copied entity.
    SetProperty(static_cast<CStroke*>(other));
    CopyWorkValues(*other);
}

// No property pass is needed here: base and outline receive the same four values directly, and the
// list is still empty.
CHatch::CHatch(int lineType, int layer, int scale, int group)
    : CStroke(lineType, layer, scale, group), m_pOutline(new CLine(lineType, layer, scale, group)),
      m_pHatchList(new CMyObList), m_strPattern(kHatchNormalCross)
{
}

CHatch::~CHatch()
{
    delete m_pOutline;
    // The entities are deleted first, through the list that owns them, and then the list itself.
    if (m_pHatchList) {
        m_pHatchList->DeleteAll();
        delete m_pHatchList;
    }
}

// ---- Outline and settings -------------------------------------------------------------------------

void CHatch::AddPt(CDPoint* p) { m_pOutline->AddPt(p); }

CDPoint* CHatch::GetPt(int i) { return m_pOutline->GetPt(i); }

void CHatch::SetPt(int i, double x, double y) { m_pOutline->SetPt(i, x, y); }

int CHatch::GetSize() { return m_pOutline->GetSize(); }

int CHatch::PolyRgn(CDPoint* p) { return m_pOutline->PolyRgn(p); }

// ---- Drawing ---------------------------------------------------------------------------------------

void CHatch::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int all)
{
    if (mode == kDrawRubber) {
        // A dragged first or last vertex is one corner: both move.
        if (!all)
            m_pOutline->SetPolyPointFlag();
        m_pOutline->Draw(dc, view, mode, offset, all);
        return;
    }
    m_pHatchList->SetStop(0);
    DropDamagedEntries();
    // The vertex flag is saved, cleared for the list and put back at the end. The outline has to
    // be drawn before the clearing, or its own marks would be missing.
    const int showVertex = IsShowVertex();
    if (showVertex)
        m_pOutline->Draw(dc, view, mode, offset, all);
    // The generated lines carry no vertex marks of their own.
    SetShowVertex(0);
    m_pHatchList->Draw(dc, view, offset, mode, 0);
    SetShowVertex(showVertex);
}

void CHatch::DropDamagedEntries()
{
    POSITION position = m_pHatchList->GetHeadPosition();
    while (position) {
        // GetNext moves position on before anything is removed, so taking out the entry at here
        // does not break the walk. A null entry gets layer -1 and goes the same way as one whose
        // layer equals kLayerCount; deleting null does nothing.
        const POSITION here = position;
        auto* entity = static_cast<CStroke*>(m_pHatchList->GetNext(position));
        const int layer = entity ? entity->GetProperty(kPropLayer) : -1;
        if (layer >= 0 && layer < kLayerCount)
            continue;
        m_pHatchList->RemoveAt(here);
        delete entity;
    }
}

void CHatch::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int passOn)
{
    // The limit is inclusive: with ViewRectCount at 200, a list of 200 entities is previewed in
    // full and one of 201 shows only the outline.
    if (m_pHatchList->GetCount() > GetRectCount())
        m_pOutline->DrawRot(dc, view, centre, angle, passOn);
    else
        m_pHatchList->DrawRot(dc, view, centre, angle);
}

void CHatch::DrawMirror(CDC* dc, CWnd* view, CVect* axis, int passOn)
{
    if (m_pHatchList->GetCount() > GetRectCount())
        m_pOutline->DrawMirror(dc, view, axis, passOn);
    else
        m_pHatchList->DrawMirror(dc, view, axis);
}

// ---- Picking ---------------------------------------------------------------------------------------

CDPoint CHatch::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    return m_pOutline->GetOnlineNear(p, found, dist, inSegment, seg, index);
}

CDPoint CHatch::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    return m_pOutline->GetOldPoint(p, index, dist);
}

CVect CHatch::GetMinMax() { return m_pOutline->GetMinMax(); }

int CHatch::IsStrokeCross(CVect* seg, double /*tol*/) { return m_pOutline->IsStrokeCross(seg, kEpsilon); }

int CHatch::IsStrokeRgnRect(CVect* rect, int all) { return m_pOutline->IsStrokeRgnRect(rect, all); }

int CHatch::IsStrokeRgnPoly(CLine* polygon, int all) { return m_pOutline->IsStrokeRgnPoly(polygon, all); }

// ---- Copies and transforms -------------------------------------------------------------------------

CHatch* CHatch::CopyWith(CLine* outline, CMyObList* list, double sizeFactor)
{
    auto copy = std::make_unique<CHatch>(m_lineType, m_layer, m_scale, m_groupId);
    delete copy->m_pOutline;
    copy->m_pOutline = outline;
    delete copy->m_pHatchList;
    copy->m_pHatchList = list;
    copy->m_bShowEdge = m_bShowEdge;
    copy->m_strPattern = m_strPattern;
    copy->m_dPitch = m_dPitch * sizeFactor;
    copy->m_dGap = m_dGap * sizeFactor;
    copy->m_dAngle = m_dAngle;
    copy->m_dPatScale = m_dPatScale * sizeFactor;
    // Must follow the swap of outline and list, so that the properties land on the objects the
    // copy keeps.
    copy->SetProperty(static_cast<CStroke*>(this));
    copy->CopyWorkValues(*this);
    return copy.release();
}

CStroke* CHatch::Copy(CDPoint* d)
{
    return CopyWith(static_cast<CLine*>(m_pOutline->Copy(d)), m_pHatchList->Copy(d), 1.0);
}

CStroke* CHatch::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    // Only factors.x reaches the pattern sizes: factors (2, 3) turn a pitch of 2.0 into 4.0.
    return CopyWith(static_cast<CLine*>(m_pOutline->CopyMagnify(factors, base, withSizes)),
                    m_pHatchList->CopyMagnify(factors, base, withSizes), factors.x);
}

void CHatch::Rot(CDPoint* centre, double angle)
{
    m_pOutline->Rot(centre, angle);
    m_pHatchList->Rot(centre, angle);
}

void CHatch::Mirror(CVect* axis)
{
    m_pOutline->Mirror(axis);
    m_pHatchList->Mirror(axis);
}

UINT CHatch::GetStrokeType() { return kStrokeHatch; }

void CHatch::Offset(CDPoint* d, int all)
{
    if (all) {
        m_pOutline->Offset(d, 1);
        m_pHatchList->Offset(d, 1);
        return;
    }
    m_pOutline->SetPolyPointFlag();
    m_pOutline->Offset(d, 0);
    // Create empties the list before it checks the outline, so an outline of fewer than 3 points
    // ends up with no fill. A pattern that is not built in is read from its file again.
    ReCreate();
}

int CHatch::SetPointCapture(CDPoint* p) { return m_pOutline->SetPointCapture(p); }

void CHatch::ResetPointCapture() { m_pOutline->ResetPointCapture(); }

CLine* CHatch::GetEdgeLine() { return m_pOutline->GetEdgeLine(); }

int CHatch::SnapFilter() { return bAbleSnap; }

CMyObList* CHatch::TransformIntoLines() { return m_pHatchList->Copy(const_cast<CDPoint*>(&kNoMove)); }

// ---- Properties ------------------------------------------------------------------------------------

void CHatch::PassPropertiesOn()
{
    // Also called at the end of a tiling, where the copied tiles still carry the pattern's own
    // properties.
    m_pHatchList->ChangeProperty(kPropLineType, m_lineType);
    m_pHatchList->ChangeProperty(kPropLayer, m_layer);
    m_pHatchList->ChangeProperty(kPropScale, m_scale);
}

void CHatch::SetProperty(CStroke* source)
{
    // The base call comes first because PassPropertiesOn reads the hatch's own members, which must
    // already hold the new values.
    CStroke::SetProperty(source);
    m_pOutline->SetProperty(source);
    PassPropertiesOn();
}

void CHatch::SetProperty(UINT index, int value)
{
    CStroke::SetProperty(index, value);
    m_pOutline->SetProperty(index, value);
    // Forwards whichever property index was given, whereas PassPropertiesOn covers just line type,
    // layer and scale.
    m_pHatchList->ChangeProperty(index, value);
}

void CHatch::SetProperty()
{
    CStroke::SetProperty();
    m_pOutline->SetProperty();
    PassPropertiesOn();
}
