// The rotate command: centre, reference direction and new direction, with the rotated selection as the
// preview and the value box for a typed direction.
#include "commands/Com23.h"

#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/draw/DrawFunctions.h"
#include "core/draw/DrawModes.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/Angles.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <cmath>

namespace {

// The centre and the reference click count as one point this close.
constexpr double kSamePoint = 0.0001;
constexpr double kPiAsTyped = 3.141592654;   // the factor of degree conversions

} // namespace

CCom23::CCom23()
{
    LoadGuides(IDS_COM23_GUIDE_SELECT, 4);
}

void CCom23::OnCommandChoice()
{
    CCom21::OnCommandChoice();
    CWnd* view = GetViewPtr();
    if (view == nullptr || m_pSizeInput != nullptr)
        return;
    m_pSizeInput = new CSizeInput1(nullptr, "角度");
    m_pSizeInput->Create(IDD_SIZE_INPUT, view);
}

void CCom23::ShowValueBox(int show)
{
    if (m_pSizeInput == nullptr || m_pSizeInput->GetSafeHwnd() == nullptr)
        return;
    m_pSizeInput->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CCom23::RecalcAngle()
{
    // Measured against the reference click, not the x axis: a reference at 30 degrees and a
    // direction at 75 give 45 degrees, about 0.785 radians.
    m_dAngle = GetSubAngle(&m_ptBase, &m_ptRef, &m_ptDir);
}

// Uses m_nCT as the step: 0 takes the centre, 1 takes the reference, and from 2 on it returns 0,
// so the caller treats the click as a direction. A return of 1 with a result of 0 means the click
// was used up without producing a group.
int CCom23::TakeCentreOrReference(CDC* pDC, CDPoint point, DWORD_PTR& result)
{
    result = 0;
    if (m_nCT == 0) {
        ReSetEnough();
        m_ptBase = point;
        m_nMoveStat = kMoveNothingDrawn;
        m_nCT = 1;
        return 1;
    }
    if (m_nCT != 1)
        return 0;
    // Two clicks in the same place give no direction, so the second is swallowed and the counter
    // stays at 1. Both axes must be within the limit: an offset of (0.00005, 0.2) still counts as
    // a reference.
    if (std::fabs(point.x - m_ptBase.x) < kSamePoint && std::fabs(point.y - m_ptBase.y) < kSamePoint)
        return 1;
    m_bMemorizePoint = 0;
    ErasePreview(pDC);
    m_ptRef = point;
    m_ptDir = point;
    RecalcAngle();
    FreeGroup();
    CDPoint origin(0.0, 0.0);
    // The zero origin keeps the entities at their drawing coordinates, which Rot and DrawRot need
    // because they are given the centre itself.
    m_pGroup = GetManage()->MakeGroupFromSnap(&origin);
    m_nMoveStat = kMoveNothingDrawn;
    m_nCT = 2;
    MoveShiftOrign(&m_ptBase);
    ShowValueBox(1);
    if (m_pSizeInput != nullptr)
        m_pSizeInput->EnableCombo(0);
    result = (DWORD_PTR)m_pGroup;
    return 1;
}

void CCom23::EnterDirection(CDC* pDC, CDPoint point)
{
    // The preview is redrawn from m_ptDir and m_dAngle, so it has to come off before either takes
    // its new value.
    ErasePreview(pDC);
    m_ptDir = point;
    RecalcAngle();
    SetEnough();
    SendFinish();
}

DWORD_PTR CCom23::OnLButtonDown(CDC* pDC, CDPoint point)
{
    if (!HasSelection()) {
        m_bSelectPhase = 1;
        return 0;
    }
    DWORD_PTR result = 0;
    if (TakeCentreOrReference(pDC, point, result))
        return result;
    ShowValueBox(0);
    EnterDirection(pDC, point);
    m_nCT = 0;
    return (DWORD_PTR)m_pGroup;
}

void CCom23::DrawDirection(CDC* pDC, CWnd* view, int withReference)
{
    CViewInfo* vi = CStroke::GetViewInfo(view);
    if (m_pGroup != nullptr)
        m_pGroup->DrawRot(pDC, view, &m_ptBase, m_dAngle);
    if (vi == nullptr)
        return;
    // The reference line does not follow the pointer. It is drawn with the first picture and once
    // more with the erase-only pass, where the second XOR removes it; the moves in between leave
    // it alone.
    if (withReference)
        MyLine(pDC, vi, &m_ptBase, &m_ptRef);
    MyLine(pDC, vi, &m_ptBase, &m_ptDir);
}

void CCom23::DirectionRubberBand(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (pDC == nullptr || view == nullptr)
        return;
    if (m_nMoveStat != kMoveEraseOnly && m_pSizeInput != nullptr && m_pSizeInput->GetSafeHwnd() != nullptr) {
        // The box shows the direction from the centre, not the rotation: with the reference at 30
        // degrees and the pointer at 75 it shows 75, while m_dAngle is 45 degrees. OnInputParam
        // reads a typed value the same way.
        double degrees = MyAtan(&m_ptBase, &point) / kPiAsTyped * 180.0;
        // Passing the address of a local works because SendMessage returns only after the message
        // has been handled.
        m_pSizeInput->SendMessage(WM_CAD_SHOW_VALUE, (WPARAM)&degrees, 0);
    }
    switch (m_nMoveStat) {
    case kMoveNothingDrawn:
        m_nMoveStat = kMoveDrawn;
        m_ptDir = point;
        RecalcAngle();
        DrawDirection(pDC, view, 1);
        break;
    case kMoveDrawn:
        DrawDirection(pDC, view, 0);
        m_ptDir = point;
        RecalcAngle();
        DrawDirection(pDC, view, 0);
        break;
    default:
        DrawDirection(pDC, view, 1);
        break;
    }
}

void CCom23::OnMouseMove(CDC* pDC, CDPoint point)
{
    CWnd* view = GetViewPtr();
    if (pDC == nullptr || view == nullptr)
        return;
    if (m_nCT == 1) {
        CViewInfo* vi = CStroke::GetViewInfo(view);
        if (vi == nullptr)
            return;
        if (auto* pen = reinterpret_cast<CPen*>(view->SendMessage(WM_CAD_GET_PEN, 1, 0)))
            pDC->SelectObject(pen);
        switch (m_nMoveStat) {
        case kMoveNothingDrawn:
            m_nMoveStat = kMoveDrawn;
            m_ptRef = point;
            MyLine(pDC, vi, &m_ptBase, &m_ptRef);
            break;
        case kMoveDrawn:
            MyLine(pDC, vi, &m_ptBase, &m_ptRef);
            m_ptRef = point;
            MyLine(pDC, vi, &m_ptBase, &m_ptRef);
            break;
        default:
            MyLine(pDC, vi, &m_ptBase, &m_ptRef);
            break;
        }
        m_ptMove = m_ptRef;
        return;
    }
    if (m_nCT == 2)
        DirectionRubberBand(pDC, point);
}

CStroke* CCom23::OnEntryStroke()
{
    ErasePreview(nullptr);
    m_bMemorizePoint = 1;
    CComBase::OnEntryStroke();
    CObjManage* manage = GetManage();
    if (GetEnough() && m_pGroup != nullptr && manage != nullptr) {
        manage->EraseSnapedStroke(1, 0, 1);
        RecalcAngle();
        m_pGroup->Rot(&m_ptBase, m_dAngle);
        manage->SetSnapLev(1);
        m_pGroup->SetSnapAll(1);
        HandOver(m_pGroup);
        OnEntryStrokeAfter();
        // The document owns the rotated entities now: only the list object goes.
        delete m_pGroup;
        m_pGroup = nullptr;
    } else {
        FreeGroup();
        ReSetEnough();
    }
    return nullptr;
}

void CCom23::OnInputParam(double value)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return;
    const double radians = value / 180.0 * kPiAsTyped;
    // Turns the angle into a click, so that typed and clicked directions share one path, including
    // a derived class's OnLButtonDown. With the centre at (10, 20), 90 degrees gives about (10,
    // 120).
    CDPoint at(m_ptBase.x + kTypedDirectionRadius * std::cos(radians),
               m_ptBase.y + kTypedDirectionRadius * std::sin(radians));
    CClientDC dc(view);
    OnLButtonDown(&dc, at);
}

void CCom23::GetGuideString(CString& guide)
{
    if (m_bSelectEntered == 0)
        guide = m_strGuide[0];
    else
        guide = m_strGuide[m_nCT >= 2 ? 3 : m_nCT + 1];
}

CString CCom23::GetComCaption()
{
    return "回転";
}
