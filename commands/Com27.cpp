// Ungroup: copies of the selection without a group id replace it; other members keep theirs.
#include "commands/Com27.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"

CCom27::CCom27()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM27_GUIDE_SELECT);
}

void CCom27::OnCommandChoice()
{
    EnterOrWaitForSelection(this);
}

void CCom27::SetSelectEnter()
{
    EnterSelection(this);
}

CStroke* CCom27::OnEntryStroke()
{
    RegroupSelectionAndEnd(this, 1, [](CObjManage*, CMyObList* copies) {
        copies->SetGroupID(0);
        return copies;
    });
    return nullptr;
}

void CCom27::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom27::GetComCaption()
{
    return "グループ解除";
}
