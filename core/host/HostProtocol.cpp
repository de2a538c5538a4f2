// Finding the host's main window and drawing view, and the window that stands in for a missing view.
#include "core/host/HostProtocol.h"

#include "core/entities/Stroke.h"
#include "platform/Application.h"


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

void SetViewPtrForOcx(CWnd* pWnd) { CStroke::viewpointer_use_for_ocx = pWnd; }

CWnd* GetViewPtrForOcx() { return CStroke::viewpointer_use_for_ocx; }
