// A polygon entered vertex by vertex selects the entities inside it when it is finished.
#include "commandbase/SnapStrokePolygon.h"

#include "commandbase/FenceInput.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/Line.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Menu.h"
#include "platform/window/Window.h"

CSnapStrokePolygon::CSnapStrokePolygon(int mode) : m_nRgnMode(mode)
{
    StartDevicePointSelection();
}

DWORD_PTR CSnapStrokePolygon::OnLButtonDown(CDC* pDC, CPoint point)
{
    CViewInfo* vi = ViewInfoOf(GetViewPtr());
    if (vi == nullptr)
        return 0;
    CCom04::OnLButtonDown(pDC, vi->ViewToPap(&point));
    return 1;
}

void CSnapStrokePolygon::OnMouseMove(CDC* pDC, CPoint point)
{
    if (CViewInfo* vi = ViewInfoOf(GetViewPtr()))
        CCom04::OnMouseMove(pDC, vi->ViewToPap(&point));
}

void CSnapStrokePolygon::OnContextMenu(CWnd* pOwner, CPoint point)
{
    if (m_pStroke != nullptr)
        TrackInputMenu(pOwner, point, TPM_LEFTALIGN | TPM_LEFTBUTTON, 0);
    else
        TrackSelectMenu(pOwner, point, TPM_LEFTALIGN | TPM_LEFTBUTTON);
}

CStroke* CSnapStrokePolygon::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    CLine* polygon = GetPolyline();
    if (view == nullptr || polygon == nullptr)
        return nullptr;
    CClientDC dc(view);
    XORmode(&dc);
    CCom04::DrawTemp(&dc);
    CComBase::OnEntryStroke();
    if (CObjManage* manage = GetManage()) {
        int level = manage->GetSnapLev() + 1;
        if (manage->SetSnapPolygon(&dc, level, polygon, m_nRgnMode, 1) != 0)
            manage->SetSnapLev(level);
    }
    delete polygon;
    m_pStroke = nullptr;
    return nullptr;
}

int CSnapStrokePolygon::IsSetCounter()
{
    return 0;
}

int CSnapStrokePolygon::GetSnapClassType()
{
    return 4;
}

int CSnapStrokePolygon::InitPickupArea(CDC* pDC)
{
    if (CLine* polygon = GetPolyline()) {
        if (pDC != nullptr)
            XORmode(pDC);
        DrawTemp(pDC);
        // Only a rubber band on the screen is erased; XOR would draw one that is not there.
        if (m_nMoveStat == kMoveDrawn) {
            m_nMoveStat = kMoveEraseOnly;
            CCom04::OnMouseMove(pDC, m_ptMove);
        }
        m_nMoveStat = kMoveEraseOnly;
        delete polygon;
        m_pStroke = nullptr;
    }
    if (m_nCT < 1)
        return 0;
    m_nCT = 0;
    m_pStroke = new CLine;
    return 1;
}
