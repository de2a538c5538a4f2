// Connect lines: the selection joined end to end.
#include "commands/Com56.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"

// Runs the whole command in a single entry, with no clicks of its own. OnCommandChoice starts it
// at once when a selection already exists; otherwise the select phase stays on until
// SetSelectEnter does the same. OnEntryStroke then joins copies of the selection, replaces the
// selection with the result and posts the command's end.
CCom56::CCom56()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
}

CCom56::~CCom56()
{
    if (m_pGroup != nullptr) {
        m_pGroup->DeleteAll();
        delete m_pGroup;
    }
}

void CCom56::OnCommandChoice()
{
    CObjManage* manage = GetManage();
    if (manage != nullptr && manage->IsSnaped() == 1) {
        m_bSelectPhase = 0;
        AddCT();
        m_bSelectEntered = 1;
        OnEntryStroke();
    } else {
        m_bSelectPhase = 1;
    }
    m_bEnAutoSet = 0;
}

void CCom56::SetSelectEnter()
{
    m_bSelectPhase = 0;
    AddCT();
    m_bSelectEntered = 1;
    OnEntryStroke();
}

CStroke* CCom56::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    if (m_pGroup != nullptr) {
        m_pGroup->DeleteAll();
        delete m_pGroup;
    }
    m_pGroup = CopySelectionInPlace(manage);
    CComBase::OnEntryStroke();
    CMyObList* connected = m_pGroup->MakeConnectList(nullptr, 0, 100);
    if (connected != nullptr && manage != nullptr) {
        ReplaceSelectionThroughView(manage, connected);
        OnEntryStrokeAfter();
    } else if (connected != nullptr) {
        // With no manager nothing takes the joined lines over, so they are freed here together
        // with their list.
        connected->DeleteAll();
        delete connected;
    }
    m_pGroup->DeleteAll();
    delete m_pGroup;
    m_pGroup = nullptr;
    PostEndCommand();
    return nullptr;
}

void CCom56::GetGuideString(CString&) {}

CString CCom56::GetComCaption()
{
    return "線を接続";
}
