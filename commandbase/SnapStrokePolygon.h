// CSnapStrokePolygon: selects the entities inside a polygon entered as the closed polyline command
// enters one.
#pragma once

#include "commandbase/Com04.h"

class CSnapStrokePolygon : public CCom04 {
public:
    // mode 1: entities wholly inside; 0: entities with a point inside (those points flagged).
    explicit CSnapStrokePolygon(int mode = 1);

    using CCom04::OnLButtonDown;
    using CCom04::OnMouseMove;
    // Turn the device point into paper millimetres and enter it as a vertex: 0 without a view, else 1.
    DWORD_PTR OnLButtonDown(CDC* pDC, CPoint point) override;
    void OnMouseMove(CDC* pDC, CPoint point) override;
    // Popup 1 with nothing grayed while a polygon is entered, else the selection popup; left button.
    void OnContextMenu(CWnd* pOwner, CPoint point) override;
    // Selects by the entered polygon and frees it; always null (nothing is registered).
    CStroke* OnEntryStroke() override;
    int IsSetCounter() override;
    int GetSnapClassType() override;
    // Drops the polygon being entered: 0 when no vertex was entered, else 1 (an empty polyline then
    // stands until the next polygon starts).
    virtual int InitPickupArea(CDC* pDC);

    int m_nRgnMode = 1;
};
