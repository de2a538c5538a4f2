// CCom04, the closed polyline command: the user clicks the vertices of a polygon and finishes; the
// polyline is closed by repeating its first vertex and handed to the document as one new entity.
#pragma once

#include "commandbase/ComBase.h"

// The host strings of the command's two guide texts: before the first vertex, and from it on.
constexpr UINT IDS_COM04_GUIDE_FIRST = 33102;
constexpr UINT IDS_COM04_GUIDE_NEXT = 33103;

class CCom04 : public CComBase {
public:
    // The input cursor, paper-point handlers, the two guide texts.
    CCom04();
    // A copy enters its own copy of the polygon being entered.
    CCom04(const CCom04& other);
    CCom04& operator=(const CCom04& other);
    // Frees a polygon still being entered.
    ~CCom04() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Appends vertex p; returns the polyline being entered.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rubber band from the last vertex and, from two vertices on, from the first one.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Popup 1 in every phase, tracked with the left button.
    void OnContextMenu(CWnd* pOwner, CPoint point) override;
    // Hands the closed polyline to the document (WM_CAD_ADD_STROKE) with enough input; frees it
    // without. The polyline handed over, or null.
    CStroke* OnEntryStroke() override;
    // Takes back the last vertex.
    void OnBackPoint() override;
    // Draws the polyline being entered as a rubber band; the rubber-band state stays.
    void DrawTemp(CDC* pDC) override;
    int GetEnBack() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

protected:
    // The polyline being entered; null when none.
    CLine* GetPolyline() const;
};
