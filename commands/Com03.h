// CCom03, the rectangle command: the first click gives one corner, the pointer the opposite one, and
// the second click hands the axis-parallel rectangle to the document as a closed polyline of five
// vertices; the command stays for the next rectangle.
#pragma once

#include "commands/StrokeCommand.h"

// The host string of the guide text.
constexpr UINT IDS_COM03_GUIDE = 33004;

class CCom03 : public CStrokeCommand {
public:
    // The input cursor, paper-point handlers, the guide text.
    CCom03();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // The first click starts the rectangle at the click; the second completes the one the pointer
    // left (ID_CAD_FINISH to the view). Returns the rectangle being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rectangle from the first corner to the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // With A the first vertex: vertex 1 becomes (p.x, A.y), 2 (p.x, p.y), 3 (A.x, p.y); 0 and 4 stay A.
    void SetRect(CDPoint* p);
};
