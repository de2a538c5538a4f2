// The host drawing view: the answers to the private messages (the drawing's from its document), the pens
// by draw mode and line type, and the record of what the libraries sent.
#include "host/HostView.h"

#include "core/dimensions/LengthUnits.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/hostlink/HostProtocol.h"
#include "host/HostCommandDriver.h"

ZV_IMPLEMENT_DYNCREATE(CHostView, CView)

namespace {

// A typed value as the command takes it: a length with a unit in paper millimetres at the drawing's
// scale, anything without one (-1) as typed.
double EnteredValueInPaper(double value, int unit, const CHostDocument* document)
{
    if (unit == -1)
        return value;
    int scale = document ? document->m_nScale : kHostScale;
    return UnitLengthToPaper(value, unit, scale != 0 ? scale : 1);
}

} // namespace

CHostView::CHostView()
{
    m_viewInfo.m_ScreenSize = CSize(kHostViewWidth, kHostViewHeight);
    m_viewInfo.m_pOriginPaper = &m_originPaper;
    m_viewInfo.m_pOriginReal = &m_originReal;
    for (int mode = 0; mode < kHostDrawModeCount; ++mode)
        m_defaultPens[mode].CreatePen(kHostPenStyles[mode], 1, kHostPenColors[mode]);
}

CHostDocument* CHostView::GetHostDocument() const
{
    CDocument* document = GetDocument();
    return document && document->IsKindOf(RUNTIME_CLASS(CHostDocument)) ? static_cast<CHostDocument*>(document)
                                                                         : nullptr;
}

CPen& CHostView::Pen(int drawMode, int lineTypeId)
{
    std::unique_ptr<CPen>& pen = m_pens[{drawMode, lineTypeId}];
    if (!pen)
        pen = std::make_unique<CPen>();
    return *pen;
}

CPen* CHostView::GetPen(int drawMode, int lineTypeId)
{
    auto found = m_pens.find({drawMode, lineTypeId});
    if (found != m_pens.end() && found->second->GetSafeHandle())
        return found->second.get();
    CLTypeArray* lineTypes = GetLineTypes();
    if ((drawMode == kDrawNormal || drawMode == kDrawHilight) && lineTypes && lineTypeId >= 0 &&
        lineTypeId < lineTypes->GetSize()) {
        if (auto* lineType = static_cast<CLineType2*>(lineTypes->GetAt(lineTypeId))) {
            CPen& pen = drawMode == kDrawNormal ? lineType->m_stdPen : lineType->m_revPen;
            if (pen.GetSafeHandle())
                return &pen;
        }
    }
    return &m_defaultPens[drawMode >= 0 && drawMode < kHostDrawModeCount ? drawMode : 0];
}

CLTypeArray* CHostView::GetLineTypes()
{
    CHostDocument* document = GetHostDocument();
    return document ? document->m_pLTypes : nullptr;
}

CLayerActivation* CHostView::GetLayers()
{
    CHostDocument* document = GetHostDocument();
    return document ? document->m_pLayers : nullptr;
}

CObjManage* CHostView::GetManage()
{
    CHostDocument* document = GetHostDocument();
    return document ? document->m_pManage : nullptr;
}

void CHostView::AddStroke(CObject* object)
{
    if (object == nullptr)
        return;
    CObjManage* manage = GetManage();
    if (manage != nullptr && object->IsKindOf(RUNTIME_CLASS(CStroke))) {
        manage->AddTail(static_cast<CStroke*>(object), 0);
        return;
    }
    if (CHostDocument* document = GetHostDocument())
        document->TakeStroke(object);
}

void CHostView::AddList(CObList* list)
{
    if (list == nullptr)
        return;
    CObjManage* manage = GetManage();
    bool entities = manage != nullptr && list->IsKindOf(RUNTIME_CLASS(CMyObList));
    for (POSITION pos = list->GetHeadPosition(); entities && pos != nullptr;) {
        CObject* object = list->GetNext(pos);
        entities = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CStroke));
    }
    if (entities) {
        manage->AddTailList(static_cast<CMyObList*>(list), 0);
        return;
    }
    if (CHostDocument* document = GetHostDocument())
        document->TakeList(list);
}

LRESULT CHostView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_log.Record(message, wParam, lParam);
    if (message >= WM_CAD_FIRST && message <= WM_CAD_LAST)
        return AnswerCadMessage(message, wParam, lParam);
    // The libraries' commands to the view (finish, back step, ...) go to the running command's driver.
    if (message == WM_COMMAND && lParam == 0) {
        CHostCommandDriver* driver = CHostCommandDriver::OfMainWindow();
        if (driver && driver->OnViewCommand(LOWORD(wParam)))
            return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

LRESULT CHostView::AnswerCadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The document is looked up by the messages that read it only: entities ask for their pen and
    // the view's transform as each is drawn.
    switch (message) {
    case WM_CAD_GET_PEN:
        return (LRESULT)GetPen((int)wParam, (int)lParam);
    case WM_CAD_GET_VIEWINFO:
        return (LRESULT)&m_viewInfo;
    case WM_CAD_GET_PROPERTY:
        if (CHostDocument* document = GetHostDocument())
            return document->GetProperty(wParam);
        return 0;
    case WM_CAD_GET_LAYERS:
        return (LRESULT)GetLayers();
    case WM_CAD_GET_MANAGE:
        return (LRESULT)GetManage();
    case WM_CAD_GET_LTYPES:
        return (LRESULT)GetLineTypes();
    case WM_CAD_ADD_STROKE:
        AddStroke(reinterpret_cast<CObject*>(wParam));
        return 0;
    case WM_CAD_ADD_LIST:
        AddList(reinterpret_cast<CObList*>(wParam));
        return 0;
    case WM_CAD_LIST_ADDED:
        // A list appended to the document is not in the pick list yet: it is rebuilt as on a repaint,
        // so that the next pick finds the new entities.
        if (CObjManage* manage = GetManage())
            manage->SetWndRgnList(nullptr, GetLayers(), this);
        return 0;
    case WM_CAD_SET_CURSOR: {
        int previous = m_nCursorType;
        m_nCursorType = (int)lParam;
        return previous;
    }
    case WM_CAD_VALUE_ENTERED:
        if (wParam) {
            m_dEnteredValue = *reinterpret_cast<const double*>(wParam);
            m_nEnteredUnit = (int)lParam;
            m_dInputParam = EnteredValueInPaper(m_dEnteredValue, m_nEnteredUnit, GetHostDocument());
        }
        return 0;
    case WM_CAD_SET_ORIGIN:
        if (wParam)
            m_origin = *reinterpret_cast<const CDPoint*>(wParam);
        return 0;
    case WM_CAD_GET_MENU_STATE:
        return m_nMenuState;
    case WM_CAD_SHOW_GUIDE:
        m_strGuide = wParam ? reinterpret_cast<const char*>(wParam) : "";
        return 0;
    case WM_CAD_GET_DIM_LTYPE:
        if (CHostDocument* document = GetHostDocument())
            return document->m_nDimLineType;
        return 0;
    case WM_CAD_GET_DIM_LTYPE2:
        if (CHostDocument* document = GetHostDocument())
            return document->m_nDimLineType2;
        return 0;
    case WM_CAD_GET_LAST_COMMAND:
        return m_strLastCommand.IsEmpty() ? 0 : (LRESULT)m_strLastCommand.GetString();
    case WM_CAD_GET_FILE_VERSION:
        if (CHostDocument* document = GetHostDocument())
            return document->m_nArchiveVersion;
        return CStroke::current_version_use_for_ocx;
    case WM_CAD_SET_FILE_VERSION:
        if (CHostDocument* document = GetHostDocument())
            return document->SetVersionByBanner(reinterpret_cast<const char*>(wParam));
        return FALSE;
    default:
        // Notifications (WM_CAD_LIST_ADDED, ...) and messages meant for other windows: recorded only.
        return 0;
    }
}

void CHostView::OnInitialUpdate()
{
    CHostDocument* document = GetHostDocument();
    m_viewInfo.m_pPaper = document ? &document->m_paper : nullptr;
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0 && client.Height() > 0)
        m_viewInfo.InitZoom(CSize(client.Width(), client.Height()));
    else
        m_viewInfo.InitZoom(m_viewInfo.m_ScreenSize);
    CView::OnInitialUpdate();
}

void CHostView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (cx > 0 && cy > 0)
        m_viewInfo.m_ScreenSize = CSize(cx, cy);
}
