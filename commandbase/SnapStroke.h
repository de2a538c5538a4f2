// CSnapStroke, the base of the pick commands: the selection phase, device points turned into paper
// points, the document's selection level, and the 16-pixel rule of a pick.
#pragma once

#include "commandbase/ComBase.h"

// A pick accepts an entity nearer than this many device pixels (distance x zoom below it).
constexpr double kPickPixels = 16.0;

class CViewInfo;

class CSnapStroke : public CComBase {
public:
    // No auto-set, device-point handlers, no point memory; the selection phase with the pick cursor.
    CSnapStroke();

    using CComBase::OnLButtonDown;
    using CComBase::OnMouseMove;
    // Turn the device point into paper millimetres through the view's transform and call the
    // paper-point handler; a click returns what that handler returns (0 without a view).
    DWORD_PTR OnLButtonDown(CDC* pDC, CPoint point) override;
    void OnMouseMove(CDC* pDC, CPoint point) override;
    // Forgets the rubber band (state 0).
    void DrawTemp(CDC* pDC) override;
    // Selection phase, pick cursor.
    void OnCommandChoice() override;
    int GetSnapClassType() override;
    // Abandons a half-entered fence, rectangle or polygon; the base has none and returns 0.
    virtual int InitPickupArea(CDC* pDC);

    // The document's current selection level (0 without a document).
    int GetSnapLev();
    void SetSnapLev(int level);

    int m_bPickSelected = 0;   // nonzero: a single pick may take an entity already selected

protected:
    // True when an entity was found at dist paper millimetres within kPickPixels of the view.
    static bool IsWithinPickRange(CStroke* found, double dist, const CViewInfo* vi);
};
