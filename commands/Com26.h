// CCom26, group: at least two selected entities are replaced by copies that share a new group id, as one operation. Without a selection at the start the command waits for one; it
// ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;
class CObjManage;

constexpr UINT IDS_COM26_GUIDE_SELECT = 33100;

class CCom26 : public CComBase {
public:
    CCom26();

    // Replaces the selection by the regrouped copies when there is something to do; null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

private:
    // The copies of the group when the ids have run out: the selected entities and the entities whose
    // group id the closing of the gaps changes, in document order, each with its new id (the selected
    // ones keep theirs when the ids stay full). The entities copied are left selected.
    CMyObList* CopyRenumbered(CObjManage* manage);
};
