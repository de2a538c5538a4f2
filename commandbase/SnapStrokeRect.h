// CSnapStrokeRect: selects the entities inside a rectangle given by two clicks.
#pragma once

#include "commandbase/SnapStroke.h"
#include "core/entities/Vect.h"

class CSnapStrokeRect : public CSnapStroke {
public:
    // mode 1: entities wholly inside; 0: entities with a point inside (those points flagged).
    explicit CSnapStrokeRect(int mode = 1);

    using CSnapStroke::OnLButtonDown;
    using CSnapStroke::OnMouseMove;
    // First click: one corner (0). Second click: the entities inside are selected; their count.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The rectangle as a rubber band while its first corner is entered.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    int GetSnapClassType() override;
    // Drops a started rectangle (its rubber band erased); 1.
    int InitPickupArea(CDC* pDC) override;

    CVect m_vFence;       // two opposite corners
    int m_bFirstSet = 0;  // 1 while the first corner is entered
    int m_nRgnMode = 1;
};
