// A pick of the entity nearest a click together with every entity of its group.
#include "commandbase/SnapStrokeGroup.h"

#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/geometry/ViewInfo.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Window.h"

#include <memory>

DWORD_PTR CSnapStrokeGroup::OnLButtonDown(CDC* pDC, CDPoint point)
{
    m_ptPick = point;
    CWnd* view = GetViewPtr();
    CObjManage* manage = GetManage();
    if (view == nullptr || manage == nullptr)
        return 0;
    CDPoint nearest;
    double dist = 0.0;
    CStroke* found = manage->GetSnapedStroke(&m_ptPick, nearest, dist, 0, 1, nullptr);
    auto* vi = reinterpret_cast<CViewInfo*>(view->SendMessage(WM_CAD_GET_VIEWINFO, 0, 0));
    if (!IsWithinPickRange(found, dist, vi))
        return 0;
    int level = GetSnapLev() + 1;
    std::unique_ptr<CClientDC> own = pDC ? nullptr : std::make_unique<CClientDC>(view);
    CDC* dc = pDC ? pDC : own.get();
    int group = found->GetGroupID();
    if (group == 0) {
        found->Hilight(dc, view, level);
        found->SetPointCapture(&m_ptPick);
    } else {
        CMyObList* list = manage->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            auto* entity = static_cast<CStroke*>(list->GetNext(pos));
            if (entity == nullptr || entity->GetGroupID() != group)
                continue;
            entity->Hilight(dc, view, level);
            entity->SetPointCapture(&m_ptPick);
        }
    }
    SetSnapLev(level);
    return (DWORD_PTR)found;
}

int CSnapStrokeGroup::GetSnapClassType()
{
    return 1;
}
