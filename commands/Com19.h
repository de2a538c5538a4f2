// CCom19, line-type change: the selected entities are replaced by copies with the view's current line
// type and layer, as one operation. One-shot: it ends at once, and does nothing without a selection.
#pragma once

#include "commandbase/ComBase.h"

class CCom19 : public CComBase {
public:
    CCom19();

    // Replaces the selection by the changed copies; null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    CString GetComCaption() override;
};
