// The block entity: construction, the source list, the display copy and the placed copies.
#include "core/entities/Block.h"

#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/Archive.h"

#include <cmath>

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

// ---- To be built: each of these keeps the base behaviour for now ----------------------------------
CMyObList* CBlock::CreateShowStrokes() { return new CMyObList; }
CBlock* CBlock::Clone(CDPoint, CDPoint, double, double) { return nullptr; }
void CBlock::SetLineTypeArray(CLTypeArray*) {}
void CBlock::AddLineType(CLTypeArray*, int, int& count) { ++count; }
void CBlock::SetLayers(CLayerActivation*) {}
void CBlock::Serialize(CArchive& ar) { CStroke::Serialize(ar); }
void CBlock::SerializeLType(CArchive&, CLTypeArray*) {}
void CBlock::Draw(CDC*, CWnd*, int, CDPoint*, int) {}
void CBlock::DrawRot(CDC*, CWnd*, CDPoint*, double, int) {}
CDPoint CBlock::GetOnlineNear(CDPoint* p, int&, double&, int&, CVect*, int&) { return *p; }
CDPoint CBlock::GetOldPoint(CDPoint* p, int& index, double& dist) { return CStroke::GetOldPoint(p, index, dist); }
CVect CBlock::GetMinMax() { return CStroke::GetMinMax(); }
int CBlock::IsStrokeCross(CVect*, double) { return 0; }
int CBlock::IsStrokeRgnRect(CVect*, int) { return 0; }
int CBlock::IsStrokeRgnPoly(CLine*, int) { return 0; }
CStroke* CBlock::Copy(CDPoint*) { return nullptr; }
CStroke* CBlock::CopyMagnify(CDPoint, CDPoint*, int) { return nullptr; }
void CBlock::Rot(CDPoint*, double) {}
void CBlock::Offset(CDPoint* d, int) { m_ptInsert += *d; }
void CBlock::WriteDxf(OdSmartPtr<OdDbDatabase>, double, CDPoint*, CDPoint*, CString, CPen*, CLineType2*) {}
