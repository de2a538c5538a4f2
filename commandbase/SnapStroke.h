// CSnapStroke, the base of the pick commands: the selection phase, device points turned into paper
// points, the document's selection level, and the 16-pixel rule of a pick.
#pragma once

#include "commandbase/ComBase.h"

#include <functional>

// A pick accepts an entity nearer than this many device pixels (distance x zoom below it).
constexpr double kPickPixels = 16.0;

class CObjManage;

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
    // Selects, at level, the entity found: highlighted on dc, told the pick point.
    using PickAction = std::function<void(CObjManage* manage, CStroke* found, CDC* dc, CWnd* view, int level)>;
    // The single pick: the entity nearest pick (already selected ones only with includeSelected, only
    // classes whose switch is on, only enabled layers) within kPickPixels is handed to select with the
    // next level, which the document then keeps. The entity, or null when none was near enough (the
    // selection and its level unchanged). pDC may be null: a context of the view is used then.
    CStroke* PickNearest(CDC* pDC, CDPoint* pick, int includeSelected, const PickAction& select);
};
