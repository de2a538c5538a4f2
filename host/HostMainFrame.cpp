// The host's main window: opening drawings in MDI child frames, the pick mode, the message record, the
// toolbars and status bar, the settings sheet and the line-type list.
#include "host/HostMainFrame.h"

#include "core/hostlink/HostProtocol.h"
#include "core/ui/LtypeListDlg.h"
#include "core/ui/MyPropertySheet.h"
#include "host/HostChildFrame.h"
#include "host/HostCommandDriver.h"
#include "host/HostDefaults.h"
#include "host/HostResources.h"
#include "host/HostView.h"

#include <memory>

ZV_IMPLEMENT_DYNCREATE(CHostMainFrame, CMDIFrameWnd)

namespace {

constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
// The scales the scale combo offers at first.
constexpr int kHostScales[] = {1, 10, 20, 50, 100, 200, 500, 1000};

} // namespace

CHostMainFrame::CHostMainFrame()
{
    RegisterHostResources();
    for (int denominator : kHostScales) {
        CString caption;
        caption.Format("1:%d", denominator);
        int index = m_scales.Add(new CCombo1Info(caption, CCombo1Info::kScaleMode, denominator));
        if (denominator == kHostScale)
            m_scales.SetCurrent(index);
    }
}

CHostMainFrame::~CHostMainFrame()
{
    for (int index = 0; index < m_scales.GetSize(); ++index)
        delete m_scales.GetAt(index);
}

int CHostMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bars are conveniences: a frame whose bars could not be made still shows its drawings.
    if (m_wndPointBar.MyCreate(this, IDR_HOST_POINT_BAR, "線上", IDW_HOST_POINT_BAR, kToolBarStyle))
        m_wndPointBar.CreateCombo1();
    if (m_wndScaleBar.MyCreate(this, IDR_HOST_SCALE_BAR, "縮尺", IDW_HOST_SCALE_BAR, kToolBarStyle) &&
        m_wndScaleBar.CreateCombo1())
        m_wndScaleBar.UpdateScaleCombo(&m_scales, "");
    if (m_wndLTypeBar.MyCreate(this, IDR_HOST_LTYPE_BAR, "線種", IDW_HOST_LTYPE_BAR, kToolBarStyle))
        m_wndLTypeBar.CreateCombo();
    if (m_wndStatusBar.Create(this)) {
        const UINT panes[] = {ID_SEPARATOR, ID_HOST_PROGRESS_PANE};
        m_wndStatusBar.SetIndicators(panes, (int)(sizeof(panes) / sizeof(panes[0])));
    }
    return 0;
}

BOOL CHostMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    if (nID == IDC_SCALE_COMBO && nCode == CBN_SELENDOK) {
        m_wndScaleBar.OnChangeCurrentScale();
        return TRUE;
    }
    // A line type or layer chosen in the line-type bar becomes the current one of the drawing on top.
    if ((nID == IDC_LTYPE_COMBO || nID == IDC_LAYER_COMBO) && nCode == CBN_SELENDOK) {
        CHostDocument* document = ActiveDocument();
        if (document && nID == IDC_LTYPE_COMBO && m_wndLTypeBar.GetLTypeSelection() >= 0)
            document->m_nLineType = m_wndLTypeBar.GetLTypeSelection() - 1;
        if (document && nID == IDC_LAYER_COMBO && m_wndLTypeBar.GetLayerSelection() >= 0)
            document->m_nLayer = m_wndLTypeBar.GetLayerSelection();
        return TRUE;
    }
    if (nID == ID_HOST_SETTINGS && nCode == 0) {
        EditSettings();
        return TRUE;
    }
    if (nID == ID_HOST_LINETYPES && nCode == 0) {
        EditLineTypes();
        return TRUE;
    }
    return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CHostMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        auto inCombo = [target](CComboBox& combo) {
            return target && combo.m_hWnd && (target == &combo || combo.IsChild(target));
        };
        if (inCombo(m_wndPointBar.m_combo)) {
            m_wndPointBar.OnKeyEnter();
            return TRUE;
        }
        if (inCombo(m_wndScaleBar.m_combo)) {
            m_wndScaleBar.OnKeyEnter();
            return TRUE;
        }
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

INT_PTR CHostMainFrame::EditSettings()
{
    HostSettings& s = m_settings;
    CMyPropertySheet sheet(this);
    sheet.SetConfig(&s.config);
    sheet.SetGridSettings(s.firstGrid, s.secondGrid, s.firstChoice, s.secondChoice);
    sheet.SetPage3Settings(s.firstLimit, s.secondLimit, s.sliderPosition, s.countOn, s.count);
    INT_PTR result = sheet.DoModal();
    if (result == IDOK) {
        sheet.GetConfig(&s.config);
        sheet.GetGridSettings(s.firstGrid, s.secondGrid, s.firstChoice, s.secondChoice);
        sheet.GetPage3Settings(s.firstLimit, s.secondLimit, s.sliderPosition, s.countOn, s.count);
    }
    return result;
}

INT_PTR CHostMainFrame::EditLineTypes()
{
    CHostDocument* document = ActiveDocument();
    if (!document || !document->m_pLTypes)
        return IDCANCEL;
    // The line types the drawing uses are marked, so that the list keeps them from being deleted.
    if (document->m_pManage)
        document->m_pManage->UsedLineType(document->m_pLTypes);
    CLtypeListDlg dialog(this);
    dialog.SetLTypeArray(document->m_pLTypes);
    INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        document->TakeEditedLineTypes(dialog);
    UpdateLTypeBar();
    return result;
}

CHostDocument* CHostMainFrame::ActiveDocument() const
{
    auto* child = dynamic_cast<CHostChildFrame*>(MDIGetActive());
    return child ? child->GetHostDocument() : nullptr;
}

void CHostMainFrame::UpdateLTypeBar()
{
    if (!m_wndLTypeBar.m_hWnd || !::IsWindow(m_wndLTypeBar.m_hWnd))
        return;
    CHostDocument* document = ActiveDocument();
    if (!document) {
        // The items point into a drawing's tables: without a drawing they go.
        if (m_wndLTypeBar.m_ltypeCombo.m_hWnd)
            m_wndLTypeBar.m_ltypeCombo.ResetContent();
        if (m_wndLTypeBar.m_layerCombo.m_hWnd)
            m_wndLTypeBar.m_layerCombo.ResetContent();
        return;
    }
    m_wndLTypeBar.UpdateLTypeCombo(document->m_nLineType + 1, document->m_pLTypes);
    m_wndLTypeBar.UpdateLayerCombo(document->m_nLayer, document->m_pLayers);
}

void CHostMainFrame::UpdateLTypeBarOfMainFrame()
{
    auto* frame = dynamic_cast<CHostMainFrame*>(AfxGetMainWnd());
    if (frame && frame->m_hWnd && ::IsWindow(frame->m_hWnd))
        frame->UpdateLTypeBar();
}

CHostView* CHostMainFrame::OpenDrawing(LPCTSTR lpszTitle)
{
    if (!m_hWndMDIClient || !IsWindow(m_hWndMDIClient))
        return nullptr;
    auto document = std::make_unique<CHostDocument>();
    document->SetTitle(lpszTitle ? lpszTitle : "");
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHostView);
    context.m_pCurrentDoc = document.get();
    auto* frame = new CHostChildFrame(std::move(document));
    // A Create that fails after its window existed has destroyed it, and the frame deleted itself (with
    // the document) on the way; one that failed earlier leaves the frame to us.
    bool frameDeleted = false;
    frame->SetDeletedFlag(&frameDeleted);
    BOOL created = frame->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CFrameWnd::rectDefault, this, &context);
    if (!frameDeleted)
        frame->SetDeletedFlag(nullptr);
    if (!created) {
        if (!frameDeleted)
            delete frame;
        return nullptr;
    }
    CView* view = frame->GetActiveView();
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CHostView)))
        return nullptr;
    view->OnInitialUpdate();
    UpdateLTypeBar();
    return static_cast<CHostView*>(view);
}

LRESULT CHostMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_log.Record(message, wParam, lParam);
    switch (message) {
    case WM_CAD_GET_PICK_MODE:
        return m_nPickMode;
    case WM_CAD_END_COMMAND:
        // The driver deletes the command, once none of its operations is running any more.
        if (m_pCommandDriver)
            m_pCommandDriver->OnEndCommand();
        return 0;
    case WM_CAD_AREA_MODIFIED:
    case WM_CAD_ANCDATA_MODIFIED:
        // Recorded only.
        return 0;
    default:
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
}
