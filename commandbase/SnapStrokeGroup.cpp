// A pick of the entity nearest a click together with every entity of its group.
#include "commandbase/SnapStrokeGroup.h"

#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"

DWORD_PTR CSnapStrokeGroup::OnLButtonDown(CDC* pDC, CDPoint point)
{
    m_ptPick = point;
    auto selectGroup = [this](CObjManage* manage, CStroke* found, CDC* dc, CWnd* view, int level) {
        int group = found->GetGroupID();
        if (group == 0) {
            found->Hilight(dc, view, level);
            found->SetPointCapture(&m_ptPick);
            return;
        }
        // The whole group, wherever its entities lie.
        CMyObList* list = manage->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(list->GetNext(pos));
            if (entity == nullptr || entity->GetGroupID() != group)
                continue;
            entity->Hilight(dc, view, level);
            entity->SetPointCapture(&m_ptPick);
        }
    };
    return (DWORD_PTR)PickNearest(pDC, &m_ptPick, 0, selectGroup);
}

int CSnapStrokeGroup::GetSnapClassType()
{
    return 1;
}
