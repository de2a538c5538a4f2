// CSnapStrokeOne: picks the entity nearest a click.
#pragma once

#include "commandbase/SnapStroke.h"

class CSnapStrokeOne : public CSnapStroke {
public:
    CSnapStrokeOne() = default;

    using CSnapStroke::OnLButtonDown;
    // Selects the nearest entity within the pick range at the next level; returns it, or 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    int GetSnapClassType() override;

    CDPoint m_ptPick;   // the last click
};
