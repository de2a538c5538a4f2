// CCom56, connect lines: the selection is exploded into lines and the lines that meet end to end are
// joined into polylines, which replace the selection as one operation. Ends after its entry.
#pragma once

#include "commandbase/ComBase.h"

class CMyObList;

class CCom56 : public CComBase {
public:
    CCom56();
    ~CCom56() override;

    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void SetSelectEnter() override;
    // Leaves the guide as it is.
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CMyObList* m_pGroup = nullptr;   // copies of the selection during the entry (owned)
};
