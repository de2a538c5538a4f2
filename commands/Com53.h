// CCom53, paste: asks the view to paste and counts the paste as one operation; ends at once.
#pragma once

#include "commandbase/ComBase.h"

class CCom53 : public CComBase {
public:
    CCom53();

    // The paste command to the view, then the operation count advances; null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    CString GetComCaption() override;
};
