// Convert to lines: every selected entity gives way to its lines.
#include "commands/Com52.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"

// Replaces the selected entities by the lines that TransformIntoLines returns for them. The shared
// selection helpers decide when the entry runs, and OnEntryStroke converts copies, leaving the
// exchange in the document to ReplaceSelectionAndEnd.
CCom52::CCom52()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM52_GUIDE_SELECT);
}

void CCom52::OnCommandChoice()
{
    m_pManage = GetManage();
    EnterOrWaitForSelection(this);
}

void CCom52::SetSelectEnter()
{
    EnterSelection(this);
}

CStroke* CCom52::OnEntryStroke()
{
    CObjManage* manage = GetManage();
    CMyObList* copies = CopySelectionInPlace(manage);
    auto* lines = new CMyObList;
    for (POSITION pos = copies->GetHeadPosition(); pos != nullptr;) {
        auto* copy = static_cast<CStroke*>(copies->GetNext(pos));
        if (copy != nullptr)
            lines->AddTailList(copy->TransformIntoLines(), 1);
    }
    // Both lists are handed over here; this method frees neither of them.
    ReplaceSelectionAndEnd(this, copies, lines);
    return nullptr;
}

void CCom52::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom52::GetComCaption()
{
    return "直線に変換";
}
