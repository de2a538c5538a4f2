// CSizeArc: picking, boxes, region capture, stretching and the conversion into plain entities.
#include "core/dimensions/SizeArc.h"

#include "core/entities/Arc.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"

CDPoint CSizeArc::GetOnlineNear(CDPoint*, int&, double&, int&, CVect*, int&) { return CDPoint(); }
CDPoint CSizeArc::GetOldPoint(CDPoint*, int&, double&) { return CDPoint(); }
CVect CSizeArc::GetMinMax() { return CVect(); }
int CSizeArc::IsStrokeCross(CVect*, double) { return 0; }
int CSizeArc::IsStrokeRgnRect(CVect*, int) { return 0; }
int CSizeArc::IsStrokeRgnPoly(CLine*, int) { return 0; }
void CSizeArc::Offset(CDPoint*, int) {}
int CSizeArc::SetPointCapture(CDPoint*) { return 1; }
void CSizeArc::ResetPointCapture() {}
CMyObList* CSizeArc::TransformIntoLines() { return CSizeObj::TransformIntoLines(); }
int CSizeArc::GetSubLinePoints(CDPoint onLine, CDPoint measured, CDPoint unused, CDPoint* from, CDPoint* to)
{
    return CSizeObj::GetSubLinePoints(onLine, measured, unused, from, to);
}
