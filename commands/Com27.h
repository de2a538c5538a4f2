// CCom27, ungroup: the selected entities are replaced by copies with no group id, as one operation. Without a selection at the start the command waits for one; it
// ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

constexpr UINT IDS_COM27_GUIDE_SELECT = 33100;

class CCom27 : public CComBase {
public:
    CCom27();

    // Replaces the selection by the regrouped copies when there is something to do; null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
