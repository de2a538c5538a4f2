// The polyline length dimension: pick a polyline, move the dimension polyline beside it, click.
#include "commands/Com36.h"

#include "commands/DimensionPreview.h"
#include "commands/RubberBandPen.h"
#include "core/dimensions/SizeJntLine.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Vect.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

CCom36::CCom36()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    for (int i = 0; i < kCom36GuideCount; ++i)
        m_strGuide[i].LoadString(IDS_COM36_GUIDE_FIRST + (UINT)i);
}

CCom36::~CCom36()
{
    // A list still held was never handed over: its entities are the command's too.
    DropDimensionList(m_pList);
    delete m_pSegment;
}

void CCom36::GetGuideString(CString& guide)
{
    guide = m_nCT >= 0 && m_nCT < kGuideCount ? m_strGuide[m_nCT] : CString();
}

CString CCom36::GetComCaption()
{
    return "寸法線（連続線）";
}

void CCom36::ErasePreview(CDC* dc)
{
    if (m_nMoveStat != kMoveDrawn)
        return;
    CWnd* view = GetViewPtr();
    if (SelectRubberBandPen(dc, view) != nullptr)
        DrawDimensionList(dc, view, m_pList, kDrawRubber);
    m_nMoveStat = kMoveNothingDrawn;
}

DWORD_PTR CCom36::OnLButtonDown(CDC* pDC, CDPoint point)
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
        if (picked == nullptr || picked->GetStrokeType() != kStrokeLine)
            return 0;
        auto* line = static_cast<CLine*>(picked);
        // A polyline without a segment has no length to dimension.
        if (line->GetSize() < 2)
            return 0;
        DropDimensionList(m_pList);
        m_pList = new CMyObList;
        m_pList->AddTail(new CSizeJntLine(line));
        m_pPickedLine = line;
        delete m_pSegment;
        m_pSegment = new CVect;
        int found = 0;
        int inSegment = 0;
        int index = 0;
        line->GetOnlineNear(&point, found, dist, inSegment, m_pSegment, index);
        if (inSegment == 0) {
            delete m_pSegment;
            m_pSegment = nullptr;
        }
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

void CCom36::OnMouseMove(CDC* pDC, CDPoint point)
{
    if (m_nCT != 1 || m_pList == nullptr || m_pList->IsEmpty() || m_pPickedLine == nullptr)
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
    auto* d = static_cast<CSizeJntLine*>(m_pList->GetTail());
    if (d->m_pSizeLine != nullptr)
        d->m_pSizeLine->MakePara(m_pPickedLine, &point, m_pSegment, nullptr);
    SelectRubberBandPen(pDC, view);
    DrawDimensionList(pDC, view, m_pList, kDrawRubber);
    m_nMoveStat = kMoveDrawn;
}

CStroke* CCom36::OnEntryStroke()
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
    m_pPickedLine = nullptr;
    return nullptr;
}
