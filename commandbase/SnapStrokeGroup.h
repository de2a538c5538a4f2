// CSnapStrokeGroup: picks the entity nearest a click together with every entity of its group.
#pragma once

#include "commandbase/SnapStroke.h"

class CSnapStrokeGroup : public CSnapStroke {
public:
    CSnapStrokeGroup() = default;

    using CSnapStroke::OnLButtonDown;
    // Selects the hit entity, or its whole group, at the next level; returns the entity hit, or 0.
    DWORD_PTR OnLButtonDown(CDC* pDC, CDPoint point) override;
    int GetSnapClassType() override;

    CDPoint m_ptPick;   // the last click
};
