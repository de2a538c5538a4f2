// CCom55, the line length: the user picks a straight segment of a line or polyline near one of its
// ends; that end, with every vertex beyond it, moves along the segment's direction until the segment has
// the length clicked or typed, and the changed copy replaces the entity.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/Vect.h"

// The host strings of the guide texts: the segment to pick, its new length.
constexpr UINT IDS_COM55_GUIDE_PICK = 33116;
constexpr UINT IDS_COM55_GUIDE_LENGTH = 33117;

// How far from the pointer, in pixels, a segment can still be picked.
constexpr double kLengthPickPixels = 16.0;

class CCom55 : public CComBase {
public:
    // The input cursor, paper-point handlers, the two guide texts.
    CCom55();
    // Frees a copy still held and the value box.
    ~CCom55() override;
    CCom55(const CCom55&) = delete;
    CCom55& operator=(const CCom55&) = delete;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Picks the segment, then takes the new length at the foot of the click. The entity picked, 1 for
    // the length, 0 when the click did nothing.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // Shows the length at the pointer in the box and the changed copy as a rubber band.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // Moves the copy's end and replaces the picked entity by it; the copy, or null.
    CStroke* OnEntryStroke() override;
    // The pick cursor, the view's selection cleared and the hidden value box.
    void OnCommandChoice() override;
    // The length typed into the box (read from the box with its unit; the argument is not used).
    void OnInputParam(double value) override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    CDPoint m_ptMoved;    // the moving end as picked
    CDPoint m_ptNewEnd;   // where it goes
    CDPoint m_ptOffset;   // displacement of the moving points
    int m_nScale = 0;     // the picked entity's drawing scale
    CVect m_vSeg;         // from the fixed end to the moving end

private:
    // The picked segment's new length is final: hidden box, enough input, the finish to the view.
    void TakeNewEnd(const CDPoint& end);
};
