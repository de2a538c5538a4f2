// The leader: its settings, construction and ownership of polyline, tip mark and text, and the
// properties of its parts.
#include "core/leaders/PulloutLine.h"

#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "platform/base/Archive.h"

ZV_IMPLEMENT_SERIAL(CPulloutLine, CStroke, 1)

int CPulloutLine::bAbleSnap = 1;
int CPulloutLine::defTextPosAngleBoundary = 0;

CPulloutLine::CPulloutLine(CLine* line, CString) : m_pLine(line ? new CLine(line) : new CLine) {}
CPulloutLine::CPulloutLine(int lineType, int layer, int scale, int group)
    : CStroke(lineType, layer, scale, group), m_pLine(new CLine)
{
}
CPulloutLine::CPulloutLine(CPulloutLine* src) : m_pLine(src->m_pLine ? new CLine(src->m_pLine) : nullptr) {}
CPulloutLine::~CPulloutLine()
{
    delete m_pLine;
    delete m_pMark;
    delete m_pText;
}
void CPulloutLine::Serialize(CArchive& ar) { CStroke::Serialize(ar); }
void CPulloutLine::Draw(CDC*, CWnd*, int, CDPoint*, int) {}
void CPulloutLine::DrawRot(CDC*, CWnd*, CDPoint*, double, int) {}
void CPulloutLine::DrawMirror(CDC*, CWnd*, CVect*, int) {}
CDPoint CPulloutLine::GetOnlineNear(CDPoint* p, int&, double&, int&, CVect*, int&) { return *p; }
CDPoint CPulloutLine::GetOldPoint(CDPoint* p, int&, double&) { return *p; }
CVect CPulloutLine::GetMinMax() { return CStroke::GetMinMax(); }
int CPulloutLine::IsStrokeCross(CVect*, double) { return 0; }
int CPulloutLine::IsStrokeRgnRect(CVect*, int) { return 0; }
int CPulloutLine::IsStrokeRgnPoly(CLine*, int) { return 0; }
CStroke* CPulloutLine::Copy(CDPoint*) { return new CPulloutLine(this); }
CStroke* CPulloutLine::CopyMagnify(CDPoint, CDPoint*, int) { return new CPulloutLine(this); }
void CPulloutLine::Rot(CDPoint*, double) {}
void CPulloutLine::Mirror(CVect*) {}
UINT CPulloutLine::GetStrokeType() { return kStrokePullout; }
void CPulloutLine::Offset(CDPoint*, int) {}
int CPulloutLine::SetPointCapture(CDPoint*) { return 1; }
void CPulloutLine::ResetPointCapture() {}
int CPulloutLine::SnapFilter() { return bAbleSnap; }
CMyObList* CPulloutLine::TransformIntoLines() { return nullptr; }
int CPulloutLine::SetFromDxf(CStdioFile*, dxfLTypes*, CString&) { return -1; }
void CPulloutLine::Set2ndProperty(UINT, int) {}
int CPulloutLine::Get2ndProperty(UINT) { return -1; }
CString CPulloutLine::GetFontName() { return CString(); }
void CPulloutLine::SetProperty(UINT index, int value) { CStroke::SetProperty(index, value); }
UINT CPulloutLine::GetPulloutType() { return kPulloutLine; }
void CPulloutLine::DrawPulloutLine(CDC*, CWnd*, int, CLine*) {}
void CPulloutLine::DrawScaleText(CDC*, CWnd*, int, CDPoint*, CDPoint*, double) {}
void CPulloutLine::DrawMark(CDC*, CWnd*, int, CMarkPoint*, CDPoint*, CDPoint*) {}
double CPulloutLine::GetTextWidth() { return 0.0; }
void CPulloutLine::SetPulloutTextPosAngle(double dist) { m_dTextDist = dist; }
void CPulloutLine::WhichTypeUorD(CMarkPoint*, CDPoint*, double) {}
void CPulloutLine::TakeDrawnState(CPulloutLine*) {}
double CPulloutLine::GetLineAngle(CDPoint*, CDPoint*) { return 0.0; }
void CPulloutLine::SetPulloutStr(CString) {}
void CPulloutLine::Set2ndLineType(CLTypeArray*) {}
double CPulloutLine::TurningBoundary() const { return 0.0; }
bool CPulloutLine::KeepsDirection(double) const { return true; }
bool CPulloutLine::TextSegment(CDPoint*&, CDPoint*&) const { return false; }
void CPulloutLine::InitParts() {}
