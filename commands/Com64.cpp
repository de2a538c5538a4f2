// "ポリゴン化": the polyline pick without a conversion behind it.
#include "commands/Com64.h"

#include "core/document/ObjManage.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

CCom64::CCom64() = default;

void CCom64::OnCommandChoice() {}

void CCom64::SetSelectEnter() {}

DWORD_PTR CCom64::OnLButtonDown(CDC* pDC, CDPoint point)
{
    CObjManage* manage = GetManage();
    if (manage == nullptr || !manage->IsSnaped()) {
        m_bSelectPhase = 1;
        m_bSelectEntered = 0;
        return 0;
    }
    m_bSelectEntered = 1;
    // m_ptBase is never set here: the copies stay where the entities are.
    FreeGroup();
    m_pGroup = manage->MakeGroupFromSnap(&m_ptBase);
    m_bMemorizePoint = 0;
    int kinds[kStrokeImage + 1] = {};
    kinds[kStrokeBase] = 1;
    kinds[kStrokeLine] = 1;
    CDPoint nearest;
    double distance = 0.0;
    CStroke* picked = manage->GetSnapedStroke(&point, nearest, distance, 1, 1, kinds);
    if (picked == nullptr)
        return 0;
    m_pPicked = picked;
    m_pPicked->SetSnap(0);
    if (CWnd* view = GetViewPtr(); view != nullptr && pDC != nullptr) {
        PSETmode(pDC);
        CDPoint origin(0.0, 0.0);
        m_pPicked->Draw(pDC, view, kDrawHilight, &origin, 1);
    }
    SetEnough();
    SendFinish();
    AddCT();
    return (DWORD_PTR)m_pGroup;
}

CStroke* CCom64::OnEntryStroke()
{
    // Nothing is converted, so nothing is registered and the operation count stays: an undo step
    // here would undo nothing.
    ReSetEnough();
    return nullptr;
}

void CCom64::GetGuideString(CString&) {}

CString CCom64::GetComCaption()
{
    return "ポリゴン化";
}

void CCom64::MakePolygon() {}
