// CCom38, the radius dimension: a start point (the centre side) and an end point, one click each.
#pragma once

#include "commands/DimensionCommand.h"

// The host strings of the guide texts: the start point, the end point.
constexpr UINT IDS_COM38_GUIDE_FIRST = 33075;
constexpr int kCom38GuideCount = 2;

class CCom38 : public CDimensionCommand {
public:
    CCom38();
    // Deletes a dimension not handed over.
    ~CCom38() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First click: a new dimension starts there; second: the end point, and the entry. The dimension.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The dimension's end point follows the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // With the end point given: the dimension goes to the document and is returned; else it is
    // deleted and null returned.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;

private:
    void ErasePreview(CDC* dc);
};
