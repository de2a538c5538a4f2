// The point marker: one mark per click, entered at once.
#include "commands/Com60.h"

#include "core/draw/DrawModes.h"
#include "core/entities/PointMark.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

// Turns each click into a point mark and enters it without a preview. OnLButtonDown stores the new
// mark in m_pStroke, sets the enough flag and sends the finish command; OnEntryStroke then gives
// the mark its properties, passes it to the view and draws it. The flag has to be set before the
// finish command, because OnEntryStroke frees the mark when GetEnough is false.
CCom60::CCom60()
{
    m_bEnAutoSet = 1;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM60_GUIDE);
}

CCom60::~CCom60()
{
    delete m_pStroke;
}

DWORD_PTR CCom60::OnLButtonDown(CDC*, CDPoint point)
{
    delete m_pStroke;
    auto* mark = new CPointMark;
    mark->SetPoint(0, &point);
    m_pStroke = mark;
    m_nMoveStat = kMoveNothingDrawn;
    SetEnough();
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    return (DWORD_PTR)mark;
}

void CCom60::OnMouseMove(CDC*, CDPoint) {}

CStroke* CCom60::OnEntryStroke()
{
    CWnd* view = GetViewPtr();
    // Without a view nobody can take the mark over, so it is freed here; deleting a null m_pStroke
    // does nothing.
    if (view == nullptr || m_pStroke == nullptr) {
        delete m_pStroke;
        m_pStroke = nullptr;
        return nullptr;
    }
    m_pStroke->SetProperty();
    CComBase::OnEntryStroke();
    if (!GetEnough()) {
        delete m_pStroke;
        m_pStroke = nullptr;
        return nullptr;
    }
    CStroke* mark = m_pStroke;
    view->SendMessage(WM_CAD_ADD_STROKE, (WPARAM)mark, 0);
    CClientDC dc(view);
    dc.SetBkMode(TRANSPARENT);
    PSETmode(&dc);
    // The null brush leaves closed shapes unfilled, so the drawing beneath stays visible.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    CDPoint origin(0.0, 0.0);
    mark->Draw(&dc, view, kDrawNormal, &origin, 1);
    if (oldBrush != nullptr)
        dc.SelectObject(oldBrush);
    m_nMoveStat = kMoveNothingDrawn;
    return OnEntryStrokeAfter();
}

void CCom60::OnBackPoint() {}

int CCom60::GetEnBack()
{
    return 0;
}

void CCom60::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom60::GetComCaption()
{
    return "点マーカ";
}
