// CCom66, explode parts: the selected blocks are replaced by the entities they show, at their drawn
// place and size, as one operation; other selected entities are deselected and stay.
#pragma once

#include "commands/Com52.h"

class CCom66 : public CCom52 {
public:
    CCom66() = default;

    CStroke* OnEntryStroke() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
