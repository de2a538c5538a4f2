// The block entity: construction, the source list, the display copy with its drawing, picking and
// output, and the placed copies and transforms. The record is in BlockRecord.cpp, the own tables in
// BlockTables.cpp.
#include "core/entities/Block.h"

#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Distances.h"
#include "core/geometry/ViewInfo.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"
#include "platform/dwg/OdDbDatabase.h"

#include <cmath>
#include <memory>

ZV_IMPLEMENT_SERIAL(CBlock, CStroke, 1)

CBlock::CBlock(CString name, CMyObList* list) : m_strName(name), m_pSourceList(list ? list : new CMyObList)
{
    SetProperty();
}

CBlock::~CBlock()
{
    if (m_pSourceList) {
        m_pSourceList->DeleteAll();
        delete m_pSourceList;
    }
    if (m_pLTypeArray) {
        m_pLTypeArray->InitLType();
        delete m_pLTypeArray;
    }
    delete m_pLayers;
}

void CBlock::SetStrokeList(CMyObList* list)
{
    if (m_pSourceList) {
        m_pSourceList->DeleteAll();
        delete m_pSourceList;
    }
    m_pSourceList = list;
    if (m_pSourceList)
        m_pSourceList->SetMinMax();
}

void CBlock::AddStroke(CStroke* s, int result)
{
    if (!s)
        return;
    if (result < 0) {
        delete s;
        return;
    }
    s->SetAddID(0);
    s->SetDelID(0);
    m_pSourceList->AddTail(s);
}

CMyObList* CBlock::GetListCopy(CDPoint* p, double sx, double sy)
{
    if (!m_pSourceList)
        return nullptr;
    CDPoint origin(0.0, 0.0);
    OwnedList copy;
    if (sx != 1.0 || sy != 1.0) {
        copy.reset(m_pSourceList->CopyMagnify(CDPoint(std::fabs(sx), std::fabs(sy)), &origin, 0));
        if (sx < 0.0) {
            CVect yAxis(CDPoint(0.0, 0.0), CDPoint(0.0, 1.0));
            copy->Mirror(&yAxis);
        }
        if (sy < 0.0) {
            CVect xAxis(CDPoint(0.0, 0.0), CDPoint(1.0, 0.0));
            copy->Mirror(&xAxis);
        }
    } else {
        copy.reset(m_pSourceList->Copy(&origin));
    }
    CDPoint minusP(-p->x, -p->y);
    copy->Offset(&minusP, 1);
    copy->SetItemPropScale(1.0 / (sx * m_pSourceList->m_dListScale));
    return copy.release();
}

UINT CBlock::GetStrokeType()
{
    return kStrokeBlock;
}

// ---- The display copy ----------------------------------------------------------------------------

CMyObList* CBlock::CreateShowStrokes()
{
    OwnedList show;
    CDPoint base(-m_ptBase.x, -m_ptBase.y);   // B
    // 1. Scaled about B; texts and other sized entities follow the scaling.
    if (m_pSourceList)
        show.reset(m_pSourceList->CopyMagnify(CDPoint(m_dScaleX, m_dScaleY), &base, 1));
    else
        show.reset(new CMyObList);
    // 2. Moved by -B, turned about the origin, moved by +P (an offset by d moves by -d, and
    // m_ptInsert holds -P).
    show->Offset(&base, 1);
    CDPoint origin(0.0, 0.0);
    show->Rot(&origin, m_dRotate);
    show->Offset(&m_ptInsert, 1);
    // 3. Its extent, and the block's line type and layer on every entity.
    show->SetMinMax();
    show->SetProperty(kPropLineType, m_lineType);
    show->SetProperty(kPropLayer, m_layer);
    return show.release();
}

CBlock* CBlock::Clone(CDPoint base, CDPoint insert, double rotate, double scale)
{
    CDPoint none(0.0, 0.0);
    std::unique_ptr<CBlock> clone(static_cast<CBlock*>(Copy(&none)));
    clone->m_ptBase = base;
    clone->m_ptInsert = insert;
    clone->m_dRotate = rotate;
    clone->m_dScaleX = scale;
    clone->m_dScaleY = scale;
    return clone.release();
}

// ---- Drawing -------------------------------------------------------------------------------------

void CBlock::Draw(CDC* dc, CWnd* view, int mode, CDPoint* offset, int /*all*/)
{
    const int showVertex = CStroke::IsShowVertex();
    {
        // The entities of a block show no vertex marks of their own, whatever happens while they draw.
        struct VertexMarksBack {
            int show;
            ~VertexMarksBack() { CStroke::SetShowVertex(show); }
        } restore{showVertex};
        CStroke::SetShowVertex(0);
        const OwnedList show(CreateShowStrokes());
        show->Draw(dc, view, offset, mode, 0);
    }
    if (!showVertex || mode == kDrawRubber)
        return;
    // The insertion point, where the view shows it (the drag offset does not move the mark).
    if (CViewInfo* vi = GetViewInfo(view); vi && dc)
        MyVertexMark(dc, vi, CDPoint(-m_ptInsert.x, -m_ptInsert.y));
}

void CBlock::DrawRot(CDC* dc, CWnd* view, CDPoint* centre, double angle, int /*passOn*/)
{
    if (!m_pSourceList || !centre)
        return;
    CDPoint none(0.0, 0.0);
    const OwnedList preview(m_pSourceList->Copy(&none));
    CDPoint base(-m_ptBase.x, -m_ptBase.y);   // an offset by B moves by -B
    preview->Offset(&base, 1);
    preview->Rot(&none, angle + m_dRotate);
    CDPoint insert(-m_ptInsert.x, -m_ptInsert.y);   // P turned about the centre
    Rotate(insert, angle, centre);
    CDPoint toInsert(-insert.x, -insert.y);
    preview->Offset(&toInsert, 1);
    preview->Draw(dc, view, &none, kDrawRubber, 0);
}

// ---- Picking and extents on the display copy -----------------------------------------------------

CDPoint CBlock::GetOnlineNear(CDPoint* p, int& found, double& dist, int& inSegment, CVect* seg, int& index)
{
    const OwnedList show(CreateShowStrokes());
    return show->GetOnlineNear(p, found, dist, inSegment, seg, index);
}

CDPoint CBlock::GetOldPoint(CDPoint* p, int& index, double& dist)
{
    const CDPoint insert(-m_ptInsert.x, -m_ptInsert.y);
    index = 0;
    if (p)
        dist = Hypot(&insert, p);
    return insert;
}

CVect CBlock::GetMinMax()
{
    const OwnedList show(CreateShowStrokes());
    return show->m_rectBound;
}

int CBlock::IsStrokeCross(CVect* seg, double tol)
{
    const OwnedList show(CreateShowStrokes());
    for (CStroke* stroke : ListEntities(*show)) {
        if (stroke && stroke->IsStrokeCross(seg, tol))
            return 1;
    }
    return 0;
}

int CBlock::IsStrokeRgnRect(CVect* rect, int /*all*/)
{
    if (!rect)
        return 0;
    const OwnedList show(CreateShowStrokes());
    CVect extent = show->m_rectBound;
    return rect->VectRgn(&extent) ? 1 : 0;
}

int CBlock::IsStrokeRgnPoly(CLine* polygon, int all)
{
    if (!polygon)
        return 0;
    const OwnedList show(CreateShowStrokes());
    CVect polygonExtent = polygon->GetMinMax();
    if (show->m_rectBound.IsRectOuter(&polygonExtent))
        return 0;
    for (CStroke* stroke : ListEntities(*show)) {
        if (stroke && stroke->IsStrokeRgnPoly(polygon, all) != 1)
            return 0;
    }
    return 1;
}

// ---- Copies and transforms -----------------------------------------------------------------------

CStroke* CBlock::Copy(CDPoint* d)
{
    CDPoint none(0.0, 0.0);
    auto copy = std::make_unique<CBlock>(m_strName, m_pSourceList ? m_pSourceList->Copy(&none) : nullptr);
    copy->m_ptInsert = m_ptInsert;
    if (d)
        copy->m_ptInsert += *d;
    copy->m_ptBase = m_ptBase;
    copy->m_dRotate = m_dRotate;
    copy->m_dScaleX = m_dScaleX;
    copy->m_dScaleY = m_dScaleY;
    copy->CStroke::SetProperty(this);
    copy->CopyWorkValues(*this);
    copy->m_pSourceList->SetMinMax();
    // The source entities refer to the block's own tables: the copy keeps copies of them.
    CopyTablesTo(*copy);
    return copy.release();
}

CStroke* CBlock::CopyMagnify(CDPoint factors, CDPoint* /*about*/, int /*withSizes*/)
{
    CDPoint none(0.0, 0.0);
    std::unique_ptr<CBlock> copy(static_cast<CBlock*>(Copy(&none)));
    copy->m_dScaleX = factors.x;
    copy->m_dScaleY = factors.y;
    return copy.release();
}

void CBlock::Rot(CDPoint* centre, double angle)
{
    if (!centre)
        return;
    m_dRotate += angle;
    const CDPoint minusCentre(-centre->x, -centre->y);   // -P about -centre: P about the centre
    Rotate(m_ptInsert, angle, &minusCentre);
    if (m_pSourceList)
        m_pSourceList->SetMinMax();
}

void CBlock::Offset(CDPoint* d, int /*all*/)
{
    if (d)
        m_ptInsert += *d;
}

// ---- DWG/DXF output ------------------------------------------------------------------------------

void CBlock::WriteDxf(OdSmartPtr<OdDbDatabase> db, double scale, CDPoint* origin, CDPoint* base, CString layer,
                      CPen* pen, CLineType2* lineType)
{
    // A block leaves as its placed entities, without a block definition.
    const OwnedList show(CreateShowStrokes());
    for (CStroke* stroke : ListEntities(*show)) {
        if (stroke)
            stroke->WriteDxf(db, scale, origin, base, layer, pen, lineType);
    }
}
