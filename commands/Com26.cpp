// Group: copies of the selection under a new group id replace it.
#include "commands/Com26.h"

#include "commands/SelectionEdit.h"
#include "core/document/ObjManage.h"
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"

#include <algorithm>
#include <vector>

namespace {

// Group ids stay below this value.
constexpr int kGroupIdLimit = 2147483647;

} // namespace

CCom26::CCom26()
{
    m_bEnAutoSet = 0;
    m_bEnPreConv = 1;
    m_strGuide[0].LoadString(IDS_COM26_GUIDE_SELECT);
}

void CCom26::OnCommandChoice()
{
    EnterOrWaitForSelection(this);
}

void CCom26::SetSelectEnter()
{
    EnterSelection(this);
}

CStroke* CCom26::OnEntryStroke()
{
    RegroupSelectionAndEnd(this, 2, [this](CObjManage* manage, CMyObList* copies) {
        const int highest = manage->GetMaxGroupID();
        if (highest < kGroupIdLimit - 1) {
            copies->SetGroupID(highest + 1);
            return copies;
        }
        // No id is left above the highest: the groups are renumbered without gaps first. The
        // renumbered entities are replaced by copies as well, so that the undo of this one
        // operation brings their ids back too.
        copies->DeleteAll();
        delete copies;
        return CopyRenumbered(manage);
    });
    return nullptr;
}

CMyObList* CCom26::CopyRenumbered(CObjManage* manage)
{
    // Every id in use becomes its rank among them, as the document's own renumbering gives it.
    CMyObList* strokes = manage->GetStrokeList();
    std::vector<int> inUse;
    std::vector<CStroke*> selected;
    for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(strokes->GetNext(pos));
        if (entity == nullptr)
            continue;
        if (entity->GetGroupID() > 0)
            inUse.push_back(entity->GetGroupID());
        if (entity->GetSnap() != 0)
            selected.push_back(entity);
    }
    std::sort(inUse.begin(), inUse.end());
    inUse.erase(std::unique(inUse.begin(), inUse.end()), inUse.end());
    auto rank = [&inUse](int id) {
        return id > 0 ? static_cast<int>(std::lower_bound(inUse.begin(), inUse.end(), id) - inUse.begin()) + 1 : id;
    };
    const int highest = static_cast<int>(inUse.size());
    // The members that change their id join the selection for the exchange.
    const int level = std::max(manage->GetSnapLev(), 1);
    for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr;) {
        auto* entity = static_cast<CStroke*>(strokes->GetNext(pos));
        if (entity != nullptr && entity->GetSnap() == 0 && rank(entity->GetGroupID()) != entity->GetGroupID())
            entity->SetSnap(level);
    }
    CMyObList* copies = CopySelectionInPlace(manage);
    // The copies stand in the document's order of the entities they copy.
    POSITION copy = copies->GetHeadPosition();
    for (POSITION pos = strokes->GetHeadPosition(); pos != nullptr && copy != nullptr;) {
        auto* entity = static_cast<CStroke*>(strokes->GetNext(pos));
        if (entity == nullptr || entity->GetSnap() == 0)
            continue;
        auto* replacement = static_cast<CStroke*>(copies->GetNext(copy));
        const bool wasSelected = std::find(selected.begin(), selected.end(), entity) != selected.end();
        if (!wasSelected)
            replacement->SetGroupID(rank(entity->GetGroupID()));
        else if (highest < kGroupIdLimit - 1)
            replacement->SetGroupID(highest + 1);
    }
    return copies;
}

void CCom26::GetGuideString(CString& guide)
{
    guide = m_strGuide[0];
}

CString CCom26::GetComCaption()
{
    return "グループ化";
}
