// CSnapStrokeArrow: selects every entity a two-click fence line crosses.
#pragma once

#include "commandbase/SnapStroke.h"
#include "core/entities/Vect.h"

class CSnapStrokeArrow : public CSnapStroke {
public:
    CSnapStrokeArrow() = default;

    using CSnapStroke::OnLButtonDown;
    using CSnapStroke::OnMouseMove;
    // First click: the fence starts (0). Second click: the entities crossed are selected; their count.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    // The fence as a rubber band while its first point is entered.
    void OnMouseMove(CDC* pDC, CDPoint point) override;
    int GetSnapClassType() override;
    // Drops a started fence (its rubber band erased); 1.
    int InitPickupArea(CDC* pDC) override;

    CVect m_vFence;       // start: the first click; end: the current or second click
    int m_bFirstSet = 0;  // 1 while the first click is entered
};
