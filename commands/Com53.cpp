// Paste: the view pastes, the command closes the operation.
#include "commands/Com53.h"

#include "commands/SelectionEdit.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Has the view paste as soon as the command is chosen, then closes the operation and ends.
CCom53::CCom53()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
}

void CCom53::OnCommandChoice()
{
    OnEntryStroke();
}

CStroke* CCom53::OnEntryStroke()
{
    // SendMessage returns only after the view has handled the paste, so the operation is closed
    // after it.
    if (CWnd* view = GetViewPtr())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_PASTE, 0), 0);
    OnEntryStrokeAfter();
    PostEndCommand();
    return nullptr;
}

CString CCom53::GetComCaption()
{
    return "張り付け";
}
