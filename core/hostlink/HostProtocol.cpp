// Finding the host's main window and drawing view, and the window that stands in for a missing view.
#include "core/hostlink/HostProtocol.h"

#include "platform/window/Application.h"


CWnd* GetMainWndPtr() { return AfxGetMainWnd(); }

CWnd* GetViewPtr()
{
    CWnd* mainWnd = GetMainWndPtr();
    if (!mainWnd || !mainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    HWND clientHandle = static_cast<CMDIFrameWnd*>(mainWnd)->m_hWndMDIClient;
    if (!clientHandle || !IsWindow(clientHandle))
        return nullptr;
    CWnd* client = CWnd::FromHandle(clientHandle);
    CWnd* topFrame = client ? client->GetWindow(GW_CHILD) : nullptr;
    return topFrame ? topFrame->GetWindow(GW_CHILD) : nullptr;
}

CWnd* g_viewForOcx = nullptr;

void SetViewPtrForOcx(CWnd* pWnd) { g_viewForOcx = pWnd; }

CWnd* GetViewPtrForOcx() { return g_viewForOcx; }
