// The arc-length dimension: pick an arc, move the dimension arc in or out, click.
#include "commands/Com37.h"

#include "commands/DimensionPreview.h"
#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeArc.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Distances.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

CCom37::CCom37()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    for (int i = 0; i < kCom37GuideCount; ++i)
        m_strGuide[i].LoadString(IDS_COM37_GUIDE_FIRST + (UINT)i);
}

CCom37::~CCom37()
{
    // A list still held was never handed over: its entities are the command's too.
    DropDimensionList(m_pList);
}

void CCom37::GetGuideString(CString& guide)
{
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom37::GetComCaption()
{
    return "寸法線（円弧）";
}

void CCom37::ErasePreview(CDC* dc)
{
    if (m_nMoveStat != kMoveDrawn)
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(dc, view) != nullptr)
        DrawDimensionList(dc, view, m_pList, kDrawRubber);
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom37::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    if (m_nCT == 0) {
        CObjManage* manage = GetManage();
        if (manage == nullptr)
            return 0;
        CDPoint nearest;
        double dist = 0.0;
        CStroke* picked = manage->GetSnapedStroke(&point, nearest, dist, 1, 0, nullptr);
        if (picked == nullptr || picked->GetStrokeType() != kStrokeArc)
            return 0;
        DropDimensionList(m_pList);
        m_pList = new CMyObList;
        m_pList->AddTail(new CSizeArc(static_cast<CArc*>(picked)));
        m_bEnough = 0;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return (DWORD_PTR)m_pList;
    }
    if (m_nCT == 1) {
        XORmode(pDC);
        m_bEnough = 1;
        m_nCT = 2;
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
        return (DWORD_PTR)m_pList;
    }
    return 0;
}

void CCom37::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != 1 || m_pList == nullptr || m_pList->IsEmpty())
        return;
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(pDC, view) == nullptr)
        return;
    const int state = m_nMoveStat;
    ErasePreview(pDC);
    if (state == kMoveEraseOnly)
        return;
    auto* d = static_cast<CSizeArc*>(m_pList->GetTail());
    // At the centre the dimension arc keeps its last radius: one of radius 0 has nothing to show.
    const double radius = Hypot(d->m_pDimArc->GetOri(), point);
    if (radius > 0.0)
        d->SetRad(radius, d->m_pDimArc);
    SelectRubberBandPen(pDC, view);
    DrawDimensionList(pDC, view, m_pList, kDrawRubber);
    m_nMoveStat = kMoveDrawn;
}

CStroke* CCom37::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr) {
        CComBase::OnEntryStroke();
        DropDimensionList(m_pList);
        return nullptr;
    }
    CClientDC dc(view);
    XORmode(&dc);
    ErasePreview(&dc);
    CComBase::OnEntryStroke();
    if (m_bEnough == 0 || m_pList == nullptr) {
        DropDimensionList(m_pList);
        return nullptr;
    }
    PSETmode(&dc);
    HandOverDimensionList(&dc, view, m_pList);
    OnEntryStrokeAfter();
    delete m_pList;
    m_pList = nullptr;
    return nullptr;
}
