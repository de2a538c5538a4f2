// What the circle and arc commands share: the view's transform, taking their preview off the view,
// and the entry of the new circle or arc.
#pragma once

class CArc;
class CComBase;
class CDC;
class CStroke;
class CViewInfo;
class CWnd;

// The view's transform; null without a view.
CViewInfo* ArcViewInfo(CWnd* view);
// When a preview is on the view (rubber-band state 1) it is drawn once more in XOR mode on pDC, or on a
// client context of the view when pDC is null, and the state becomes 0.
void EraseArcPreview(CComBase& command, CDC* pDC);
// The entry of the command's arc (m_pStroke): the preview is taken off, the base entry runs, and with
// enough input the arc, prepared by prepare, goes to the view with WM_CAD_ADD_STROKE and is drawn; the
// arc handed over or null (the arc is deleted without enough input or without a view).
CStroke* EnterArc(CComBase& command, void (*prepare)(CArc& arc));
