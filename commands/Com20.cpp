// Erase: the selection moved to the deleted list under one operation number.
#include "commands/Com20.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/window/Window.h"

// Moves the selected entities to the deleted list, at the start when a selection exists and
// otherwise on a click after one was made. Either way OnEntryStroke does the erasing, and it acts
// only once OnCommandChoice has set the enough flag.
CCom20::CCom20()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
    m_bInputPhase = 0;
    m_bSelectPhase = 1;
    m_strGuide[0].LoadString(IDS_COM20_GUIDE_SELECT);
}

void CCom20::OnCommandChoice()
{
    // Set before the selection test, so that the flag is also up when the command starts without a
    // selection and a later click sends the finish.
    SetEnough();
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        OnEntryStroke();
        PostEndCommand();
    }
}

DWORD_PTR CCom20::OnLButtonDown(CDC*, CDPoint)
{
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        if (CWnd* view = GetViewPtr())
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_CAD_FINISH, 0), 0);
    } else {
        m_bSelectPhase = 1;
    }
    return 0;
}

CStroke* CCom20::OnEntryStroke()
{
    CComBase::OnEntryStroke();
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1 && GetEnough()) {
        manage->EraseSnapedStroke(1, 0, 0);
        OnEntryStrokeAfter();
    }
    m_bInputPhase = 0;
    m_bSelectPhase = 1;
    return nullptr;
}

void CCom20::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

int CCom20::IsEntryQuiq()
{
    return 1;
}

CString CCom20::GetComCaption()
{
    return "消去";
}
