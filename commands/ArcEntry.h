// What the circle and arc commands share: starting a new circle or arc, their XOR rubber band, taking
// the preview off the view, completing the input, and the entry of the new circle or arc.
#pragma once

#include "core/geometry/DPoint.h"

#include <functional>

class CArc;
class CComBase;
class CDC;
class CStroke;
class CViewInfo;
class CWnd;

// Radii below this are no circle: the click that would give one is passed over.
constexpr double kCircleMinRadius = 0.00001;

// Whether r is a radius a click may give.
bool IsCircleRadius(double r);
// The view's transform; null without a view.
CViewInfo* ArcViewInfo(CWnd* view);
// Before a preview is drawn on pDC: with an entry under way (m_nCT above 0, an arc) and a view, the
// arc's rubber-band pen is selected and the view's transform returned (the view in view); else null,
// and nothing is to be drawn.
CViewInfo* BeginArcPreview(CComBase& command, CDC* pDC, CWnd*& view);
// The first click of an entry: a new arc of type (0 full circle, 1 arc from 0 to end) with its centre
// at centre replaces any left over as m_pStroke; nothing drawn yet, not enough input, step 1.
CArc* StartArc(CComBase& command, int type, double end, CDPoint centre);
// The last input is in: enough input, and ID_CAD_FINISH to the view, which has the entry made.
void FinishArc(CComBase& command);
// One step of the rubber band for pointer p (see the rubber-band states of CComBase): draw draws the
// preview for the remembered position m_ptMove, apply changes the figure for p; applyFirst says whether
// the first preview is of the figure changed for p already.
void StepArcRubberBand(CComBase& command, CDPoint p, bool applyFirst, const std::function<void(CDPoint)>& apply,
                       const std::function<void()>& draw);
// When a preview is on the view (rubber-band state 1) it is drawn once more in XOR mode on pDC, or on a
// client context of the view when pDC is null, and the state becomes 0.
void EraseArcPreview(CComBase& command, CDC* pDC);
// The entry of the command's arc (m_pStroke): the preview is taken off, the base entry runs, and with
// enough input the arc, prepared by prepare, goes to the view with WM_CAD_ADD_STROKE and is drawn; the
// arc handed over or null (the arc is deleted without enough input or without a view).
CStroke* EnterArc(CComBase& command, void (*prepare)(CArc& arc));
