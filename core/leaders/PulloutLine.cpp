// The leader: its settings, construction and ownership of polyline, tip mark and text, the properties
// of its parts, the text and its fitting to the text segment, and the stored text placement.
#include "core/leaders/PulloutLine.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/CompositeParts.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "platform/base/Archive.h"

#include <cfloat>
#include <cmath>

ZV_IMPLEMENT_SERIAL(CPulloutLine, CStroke, 1)

int CPulloutLine::bAbleSnap = 1;
int CPulloutLine::defTextPosAngleBoundary = 0;

namespace {

// The leader text sits centred on its origin with its bottom edge there.
constexpr unsigned int kLeaderTextPosition = kTextCentre + kTextBottom;
// Directions up to this much past the boundary still keep their direction.
constexpr double kBoundaryTolerance = 1e-8;
constexpr double kDegreesPerHalfTurn = 180.0;
// A text narrower than this leaves the text segment as it is.
constexpr double kFittedWidthMinimum = kEpsilon;

CDPoint NoOffset() { return CDPoint(0.0, 0.0, 0); }

} // namespace

// ---- Construction ------------------------------------------------------------------------------------

CPulloutLine::CPulloutLine(CLine* line, CString text)
{
    CDPoint none = NoOffset();
    m_pLine = line != nullptr ? static_cast<CLine*>(line->Copy(&none)) : new CLine;
    InitParts();
    m_pText->SetPosition(kLeaderTextPosition);
    SetPulloutStr(text);
    m_dTextDist = CSizeObj::defTextDist;
    CStroke::SetProperty();
    m_bFixText = 0;
    m_nTextPosAngleBoundary = defTextPosAngleBoundary;
    if (CWnd* view = GetViewPtr()) {
        SetProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE, 0, 0));
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
    }
}

CPulloutLine::CPulloutLine(int lineType, int layer, int scale, int group)
    : CStroke(lineType, layer, scale, group), m_pLine(new CLine)
{
    InitParts();
    m_dTextDist = CSizeObj::defTextDist;
    m_nTextPosAngleBoundary = defTextPosAngleBoundary;
    SetProperty(kPropLineType, lineType);
    Set2ndProperty(kPropLineType, lineType);
}

CPulloutLine::CPulloutLine(CPulloutLine* src)
{
    CDPoint none = NoOffset();
    if (src->m_pLine != nullptr)
        m_pLine = static_cast<CLine*>(src->m_pLine->Copy(&none));
    if (src->m_pMark != nullptr)
        m_pMark = new CMarkPoint(src->m_pMark);
    if (src->m_pText != nullptr)
        m_pText = new CText(src->m_pText);
    m_dTextDist = src->m_dTextDist;
    m_bFixText = src->m_bFixText;
    m_nTextPosAngleBoundary = src->m_nTextPosAngleBoundary;
    CStroke::SetProperty(src);
    CopyWorkValues(*src);
}

CPulloutLine::~CPulloutLine()
{
    delete m_pLine;
    delete m_pMark;
    delete m_pText;
}

void CPulloutLine::InitParts()
{
    m_pMark = new CMarkPoint(CSizeObj::defMarkSType, 0.0, 0.0, 0.0);
    m_pText = new CText(CString(), CDPoint(DBL_MAX, DBL_MAX, 0), CSizeObj::defTextXSize, CSizeObj::defTextYSize,
                        CSizeObj::defTextBlank, 0.0, kLeaderTextPosition);
    m_pText->SetFontName(CSizeObj::defTextFont);
    m_pText->SetCharset(CSizeObj::defTextCharset);
}

// ---- Kinds and settings ------------------------------------------------------------------------------

UINT CPulloutLine::GetStrokeType() { return kStrokePullout; }

UINT CPulloutLine::GetPulloutType() { return kPulloutLine; }

int CPulloutLine::SnapFilter() { return bAbleSnap; }

void CPulloutLine::TakeDrawnState(CPulloutLine*) {}

// ---- Properties of the parts -------------------------------------------------------------------------

void CPulloutLine::SetProperty(UINT index, int value)
{
    CStroke::SetProperty(index, value);
    if (m_pLine != nullptr)
        m_pLine->SetProperty(index, value);
    if (index != kPropLineType)
        Set2ndProperty(index, value);
}

void CPulloutLine::Set2ndProperty(UINT index, int value)
{
    if (m_pText != nullptr)
        m_pText->SetProperty(index, value);
    if (m_pMark != nullptr)
        m_pMark->SetProperty(index, value);
}

int CPulloutLine::Get2ndProperty(UINT index) { return m_pText != nullptr ? m_pText->GetProperty(index) : -1; }

CString CPulloutLine::GetFontName() { return m_pText != nullptr ? m_pText->GetFontName() : CString(); }

void CPulloutLine::Set2ndLineType(CLTypeArray* table) { SetPartsLineTypeFromTable(this, table); }

// ---- The text and the text segment -------------------------------------------------------------------

double CPulloutLine::GetLineAngle(CDPoint* a, CDPoint* b) { return MyAtan(a, b); }

double CPulloutLine::GetTextWidth() { return m_pText != nullptr ? m_pText->GetWidth() : 0.0; }

bool CPulloutLine::TextSegment(CDPoint*& a, CDPoint*& b) const
{
    if (m_pLine == nullptr || m_pLine->GetSize() < 2)
        return false;
    CDPoint* before = m_pLine->GetPt(m_pLine->GetSize() - 2);
    CDPoint* last = m_pLine->GetPt(m_pLine->GetSize() - 1);
    if (before == nullptr || last == nullptr)
        return false;
    a = before;
    b = last;
    return true;
}

double CPulloutLine::TurningBoundary() const
{
    return m_nTextPosAngleBoundary / kDegreesPerHalfTurn * kPi + kHalfPi;
}

bool CPulloutLine::KeepsDirection(double t) const
{
    const double boundary = TurningBoundary();
    return -boundary < t && t < boundary + kBoundaryTolerance;
}

void CPulloutLine::SetPulloutStr(CString text)
{
    // 1. The string, its width, and the alignment every leader text has.
    double width = 0.0;
    if (m_pText != nullptr) {
        m_pText->SetString(text);
        double height = 0.0;
        m_pText->CalcTotalWidthHight(&width, &height);
        m_pText->SetPosition(kLeaderTextPosition);
    }
    // 2. The text segment keeps its direction and takes the text's width; coincident ends give the
    // direction 0 (GetLineAngle), so the segment then points to the right.
    CDPoint* a = nullptr;
    CDPoint* b = nullptr;
    if (!(width >= kFittedWidthMinimum) || !std::isfinite(width) || !TextSegment(a, b))
        return;
    const double t = GetLineAngle(a, b);
    b->SetXY(a->x + width * std::cos(t), a->y + width * std::sin(t));
}

void CPulloutLine::SetPulloutTextPosAngle(double dist)
{
    CDPoint* a = nullptr;
    CDPoint* b = nullptr;
    if (m_pText != nullptr && !m_pText->GetString().IsEmpty() && TextSegment(a, b)) {
        // 2. The midpoint of the text segment, and the direction turned when it would read upside down.
        const CDPoint middle((a->x + b->x) / 2.0, (a->y + b->y) / 2.0, 0);
        double t = GetLineAngle(a, b);
        const double boundary = TurningBoundary();
        if (t < -boundary || t > boundary + kBoundaryTolerance)
            t = NormalizeAngle(t + kPi);
        // 3. The origin dist to the left of that direction, with its capture flag kept.
        CDPoint origin = m_pText->GetOrg();
        origin.SetXY(middle.x + dist * std::cos(t + kHalfPi), middle.y + dist * std::sin(t + kHalfPi));
        m_pText->SetOrg(origin);
        m_pText->SetAngle(t);
    }
    m_dTextDist = dist;
}
