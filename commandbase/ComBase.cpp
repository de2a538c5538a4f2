// The command base: construction, the default virtual operations, and the services every command uses
// to talk to the drawing view and the main window.
#include "commandbase/ComBase.h"

#include "core/dimensions/LengthUnits.h"
#include "core/dimensions/SizeInput1.h"
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

CComBase::CComBase()
{
    SetMouseType(kCursorInput);
}

// The value box a derived command made goes with the command, its window first.
CComBase::~CComBase()
{
    if (m_pSizeInput == nullptr)
        return;
    // The window may never have been created or may already be gone, hence the test on its handle.
    if (m_pSizeInput->GetSafeHwnd() != nullptr)
        m_pSizeInput->DestroyWindow();
    delete m_pSizeInput;
}

DWORD_PTR CComBase::OnLButtonDown(CDC*, CPoint)
{
    return 0;
}

DWORD_PTR CComBase::OnLButtonDown(CDC*, CDPoint)
{
    return 0;
}

void CComBase::OnMouseMove(CDC*, CPoint) {}

void CComBase::OnMouseMove(CDC*, CDPoint) {}

void CComBase::OnLButtonUp(CDC*, CPoint) {}

void CComBase::OnLButtonUp(CDC*, CDPoint) {}

CStroke* CComBase::OnEntryStroke()
{
    // The order matters. The message is handled before SendMessage returns, so a move arriving
    // meanwhile finds the erase-only state and a step counter not yet 0. CCom04 ignores moves at
    // 0, so resetting the counter first would leave its band on the screen.
    m_nMoveStat = kMoveEraseOnly;
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_ENTRY_BEGIN, 0), 0);
    m_nCT = 0;
    return nullptr;
}

void CComBase::OnBackPoint() {}

void CComBase::DrawTemp(CDC*)
{
    // After a repaint the old band is no longer on the screen, and an XOR erase would draw it
    // instead.
    m_nMoveStat = kMoveNothingDrawn;
}

void CComBase::OnCommandChoice() {}

void CComBase::OnCommandEnd() {}

int CComBase::IsSetCounter()
{
    return 1;
}

int CComBase::GetSnapClassType()
{
    return -1;
}

void CComBase::OnInputParam(double) {}

int CComBase::GetEnBack()
{
    return 0;
}

void CComBase::SetSelectEnter() {}

void CComBase::GetGuideString(CString& guide)
{
    guide = "";
}

int CComBase::IsEntryQuiq()
{
    return 0;
}

CString CComBase::GetComCaption()
{
    return " ";
}

int CComBase::IsEndTrue()
{
    return 1;
}

CStroke* CComBase::OnEntryStrokeAfter()
{
    m_bEnough = 0;
    // The pointer is cleared before returning, so a derived destructor that frees m_pStroke cannot
    // delete the entered entity.
    CStroke* entered = m_pStroke;
    m_pStroke = nullptr;
    if (CObjManage* manage = GetManage())
        manage->CountOneUp();
    // Only posted: the host deletes the command when the message arrives, after this call and the
    // entry that made it have returned.
    if (m_bContinue == 0) {
        if (CWnd* mainWnd = GetMainWndPtr())
            mainWnd->PostMessage(WM_CAD_END_COMMAND, 0, 0);
    }
    return entered;
}

int CComBase::SetMouseType(int type)
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return kNoViewCursor;
    // Sent rather than posted, because the caller needs the view's answer.
    return (int)view->SendMessage(WM_CAD_SET_CURSOR, 1, (LPARAM)type);
}

void CComBase::EnterSelectPhase()
{
    m_bSelectPhase = 1;
    m_bInputPhase = 0;
    SetMouseType(kCursorPick);
}

void CComBase::StartDevicePointSelection()
{
    m_bEnAutoSet = 0;
    // With 0 here, clicks reach the CPoint overloads.
    m_bEnPreConv = 0;
    m_bMemorizePoint = 0;
    EnterSelectPhase();
}

CObjManage* CComBase::GetManage()
{
    CWnd* view = GetViewPtr();
    if (view == nullptr)
        return nullptr;
    // The pointer travels as the message result and stays the view's property, so callers must not
    // delete it.
    return reinterpret_cast<CObjManage*>(view->SendMessage(WM_CAD_GET_MANAGE, 0, 0));
}

void CComBase::MoveShiftOrign(CDPoint* p)
{
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_CAD_SET_ORIGIN, (WPARAM)p, 0);
}

CLine* CComBase::CreateOneLine(double x1, double y1, double x2, double y2)
{
    auto* line = new CLine;
    // Both points are heap objects handed to the polyline, with 0 as their third value.
    line->AddPt(new CDPoint(x1, y1, 0));
    line->AddPt(new CDPoint(x2, y2, 0));
    return line;
}

void CComBase::DispGuideString(CString guide)
{
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_CAD_SHOW_GUIDE, (WPARAM)guide.GetString(), 1);
}

double CComBase::ConvertCoordinate(double value, int unit, double scale)
{
    // 0.0 asks for the view's scale. A passed 50 is used as it stands, while 0 with a view that
    // also answers 0 ends up as 1.
    if (scale == 0.0)
        scale = ViewScaleOrOne(GetViewPtr());
    return UnitLengthToPaper(value, unit, scale);
}

double ViewScaleOrOne(CWnd* view)
{
    // No view is treated like an answer of 0, so both cases meet in the test below.
    const double scale = view ? (double)view->SendMessage(WM_CAD_GET_PROPERTY, 2, 0) : 0.0;
    // Dividing by a scale of 0 would give an infinite length.
    return scale == 0.0 ? 1.0 : scale;
}
