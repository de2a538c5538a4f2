// Convert to lines: every selected entity gives way to its lines.
#include "commands/Com52.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"

CCom52::CCom52()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM52_GUIDE_SELECT);
}

void CCom52::OnCommandChoice()
{
    m_pManage = GetManage();
    if (m_pManage != nullptr && m_pManage->IsSnaped() == 1) {
        m_bSelectPhase = 0;
        m_bEnAutoSet = 0;
        OnEntryStroke();
    } else {
        m_bSelectPhase = 1;
        m_bEnAutoSet = 1;
    }
}

void CCom52::SetSelectEnter()
{
    m_bSelectPhase = 0;
    m_bEnAutoSet = 0;
    OnEntryStroke();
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
    if (manage != nullptr && !lines->IsEmpty()) {
        ReplaceSelectionThroughView(manage, lines);
        lines = nullptr;
        OnEntryStrokeAfter();
    }
    copies->DeleteAll();
    delete copies;
    if (lines != nullptr) {
        lines->DeleteAll();
        delete lines;
    }
    PostEndCommand();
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
