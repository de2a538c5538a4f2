// CCom02, the polyline command: clicks give the vertices, the finish item of the context menu hands the
// polyline to the document once it has two of them; the command stays for the next polyline.
#pragma once

#include "commands/StrokeCommand.h"

// The host strings of the guide texts: before the first vertex, and from it on.
constexpr UINT IDS_COM02_GUIDE_FIRST = 33002;
constexpr UINT IDS_COM02_GUIDE_NEXT = 33003;

class CCom02 : public CStrokeCommand {
public:
    // The input cursor, paper-point handlers, the two guide texts.
    CCom02();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Appends a vertex; enough input from the second one on. Returns the polyline being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The loose segment from the last vertex to the pointer; erase-only also erases the polyline.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Takes back the last vertex; the origin of relative input moves to the new last one.
    void OnBackPoint() override;
    // Draws the polyline being entered as a rubber band and forgets the loose segment.
    void DrawTemp(CDC* pDC) override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;
};
