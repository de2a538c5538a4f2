// CSizeArc: drawing of the dimension arc, the value text, extension lines and marks, and the previews.
#include "core/dimensions/SizeArc.h"

#include "core/entities/Arc.h"

void CSizeArc::DrawSizeArc(CDC*, CViewInfo*, CArc*) {}
void CSizeArc::DrawScaleText(CDC*, CWnd*, int, CArc*, CArc*) {}
void CSizeArc::Draw(CDC*, CWnd*, int, CDPoint*, int) {}
void CSizeArc::DrawRot(CDC*, CWnd*, CDPoint*, double, int) {}
void CSizeArc::DrawMirror(CDC*, CWnd*, CVect*, int) {}
double CSizeArc::GetSizeExtS(CArc*) { return 0.0; }
double CSizeArc::GetSizeExtE(CArc*) { return 0.0; }
void CSizeArc::WhichTypeUorD(CMarkPoint*, CDPoint*, CDPoint*, double) {}
