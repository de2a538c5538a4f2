// CCom36, the polyline length dimension: a picked polyline gets a dimension whose dimension polyline
// runs parallel to it through the pointer.
#pragma once

#include "commands/DimensionCommand.h"

class CMyObList;
class CVect;

// The host strings of the guide texts: the polyline, the position.
constexpr UINT IDS_COM36_GUIDE_FIRST = 33071;
constexpr int kCom36GuideCount = 2;

class CCom36 : public CDimensionListCommand {
public:
    CCom36();
    // Deletes the segment.
    ~CCom36() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First click: the polyline under it (anything else is ignored); second: the position. The list.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The dimension polyline becomes the parallel of the picked polyline through the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With the position given: the dimension goes to the document; else it is dropped. Null.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;

    CStroke* m_pPickedLine = nullptr; // the document's polyline
    CVect* m_pSegment = nullptr;      // owned: the segment nearest to the first click, if inside one
};
