// CCom37, the arc-length dimension: a picked arc or circle gets a dimension arc concentric with it
// through the pointer.
#pragma once

#include "commands/DimensionCommand.h"

class CMyObList;

// The host strings of the guide texts: the arc, the position.
constexpr UINT IDS_COM37_GUIDE_FIRST = 33073;
constexpr int kCom37GuideCount = 2;

class CCom37 : public CDimensionListCommand {
public:
    CCom37();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First click: the arc or circle under it (anything else is ignored); second: the position.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The dimension arc takes the pointer's distance from the centre as its radius.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With the position given: the dimension goes to the document; else it is dropped. Null.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;

};
