// CCom39, the angle dimension: the vertex, a point on the first ray, a point on the second ray (the
// angle runs counter-clockwise from the first ray to the second), then the radius of the dimension arc.
#pragma once

#include "commands/DimensionCommand.h"

class CMyObList;
class CSizeAngle;
class CViewInfo;

// The host strings of the guide texts: vertex, first ray, second ray, dimension arc.
constexpr UINT IDS_COM39_GUIDE_FIRST = 33077;
constexpr int kCom39GuideCount = 4;

class CCom39 : public CDimensionListCommand {
public:
    CCom39();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Vertex, first ray, second ray, dimension arc: one click each. The list (null before it exists).
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rubber line of the first ray, the fan of the angle, then the dimension following the pointer.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    // From the third click on: the dimension goes to the document when the fourth click was given,
    // else it is dropped. Null.
    CStroke* OnEntryStroke() override;
    CString GetComCaption() override;

    CDPoint m_ptVertex;
    CDPoint m_ptFirst;              // a point on the first ray
    CDPoint m_ptSecond;             // a point on the second ray

protected:
    // The line from the second ray's point turned back onto the first ray to m_ptFirst, and the arc
    // through m_ptSecond from the first ray counter-clockwise to the second.
    void DrawFan(CDC* pDC, CViewInfo* vi);

private:
    CSizeAngle* Dimension() const;
    // Takes off what the preview of the current step shows.
    void ErasePreview(CDC* dc);
};
