// CCom33, the trim: the user picks a segment of a polyline and then a boundary entity; the segment is
// cut or extended to the boundary, the picked side kept, as one undoable edit.
#pragma once

#include "commandbase/ComBase.h"
#include "core/entities/Vect.h"

class CLine;

// The host strings of the command's two guide texts: the entity to trim, and the boundary.
constexpr UINT IDS_COM33_GUIDE_TRIM = 33064;
constexpr UINT IDS_COM33_GUIDE_BOUND = 33065;

class CCom33 : public CComBase {
public:
    // Device-point handlers; the boundary segment is made here.
    CCom33();
    CCom33(const CCom33&) = delete;
    CCom33& operator=(const CCom33&) = delete;
    // Frees the boundary segment and the extended segment.
    ~CCom33() override;

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // First click: the polyline segment to trim; second: the boundary, which finishes the trim. The
    // entity found, or 0 for a click that cannot be used.
    DWORD_PTR OnLButtonDown(CDC* pDC, CPoint point) override;
    // The trimmed or extended segment as it would be for the boundary under the mouse.
    void OnMouseMove(CDC* pDC, CPoint point) override;
    // Replaces the trimmed polyline by its piece or pieces; the trimmed entity (detached), or null.
    CStroke* OnEntryStroke() override;
    void OnCommandChoice() override;
    void GetGuideString(CString& guide) override;
    CString GetComCaption() override;

    // The crossing of the picked segment with the boundary, the preview segment and the side kept:
    // 1 when the part from the segment's start is kept (the cut falls at vertex m_nSegIndex + 1),
    // 0 when the part up to its end is kept; -1 when the two do not meet (parallel lines, or a boundary
    // that does not reach the segment's line), and nothing is changed then.
    int SetNewVect();

    CStroke* m_pBound = nullptr;     // the boundary entity (the document's)
    int m_nSegIndex = 0;             // the picked segment: vertices i and i + 1
    int m_nCutIndex = 0;             // the vertex at which the polyline is cut
    CVect m_vSeg;                    // the picked segment
    CVect m_vPreview;                // the preview segment
    CVect* m_pBoundSeg = nullptr;    // the boundary's segment under the mouse (polyline boundary), owned
    CDPoint m_ptCross;               // the crossing
    CDPoint m_ptPick;                // where the entity to trim was picked
    CDPoint m_ptMouse;               // the last mouse or click position, paper millimetres
    CLine* m_pLongLine = nullptr;    // the picked segment extended, owned

private:
    // The boundary nearest p, with its segment under p when it is a polyline; false when there is none
    // or its segment is the picked one.
    bool FindBound(const CDPoint& p);
    // Draws the preview segment with the pen and raster mode selected.
    void DrawPreview(CDC* dc);
};
