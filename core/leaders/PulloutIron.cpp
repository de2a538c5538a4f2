// The rebar-mark leader: construction and ownership of label and sub text, the strings and the fitted
// text segment, the circle's radius, copies and the properties of the parts.
#include "core/leaders/PulloutIron.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "platform/base/Archive.h"

#include <cfloat>
#include <cmath>

ZV_IMPLEMENT_SERIAL(CPulloutIron, CPulloutLine, 1)

namespace {

// Label and sub text stand on their origin with their bottom edge there, centred.
constexpr unsigned int kLabelPosition = kTextCentre + kTextBottom;

// A label or sub text of the new-leader defaults: no string, no place yet, the given size.
CText* NewLabel(double width, double height)
{
    auto* text = new CText(CString(), CDPoint(DBL_MAX, DBL_MAX, 0), width, height, 0.0, 0.0, kLabelPosition);
    text->SetFontName(CSizeObj::defTextFont);
    text->SetCharset(CSizeObj::defTextCharset);
    return text;
}

} // namespace

CPulloutIron::CPulloutIron(CLine* line, int markCount, CString mainText, CString circleText, CString subText)
    : CPulloutLine(line, mainText)
{
    m_pCircleText = NewLabel(CSizeObj::defTextXSize, CSizeObj::defTextYSize);
    m_pSubText = NewLabel(CSizeObj::defTextXSize / 2.0, CSizeObj::defTextYSize / 2.0);
    SetPulloutStr(mainText, circleText, subText);
    m_nMarkCount = markCount;
    if (CWnd* view = GetViewPtr())
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
}

CPulloutIron::CPulloutIron(int lineType, int layer, int scale, int group)
    : CPulloutLine(lineType, layer, scale, group)
{
    m_pCircleText = NewLabel(CSizeObj::defTextXSize, CSizeObj::defTextYSize);
    m_pSubText = NewLabel(CSizeObj::defTextXSize / 2.0, CSizeObj::defTextYSize / 2.0);
    m_nMarkCount = 1;
}

CPulloutIron::CPulloutIron(CPulloutIron* src) : CPulloutLine(src)
{
    m_pCircleText = src->m_pCircleText != nullptr ? new CText(src->m_pCircleText) : nullptr;
    m_pSubText = src->m_pSubText != nullptr ? new CText(src->m_pSubText) : nullptr;
    m_nMarkCount = src->m_nMarkCount;
}

CPulloutIron::~CPulloutIron()
{
    delete m_pCircleText;
    delete m_pSubText;
}

void CPulloutIron::SetPulloutStr(CString mainText, CString circleText, CString subText)
{
    if (m_pCircleText != nullptr) {
        m_pCircleText->SetString(circleText);
        if (m_pSubText != nullptr)
            m_pSubText->SetString(subText);
    }
    if (m_pText != nullptr)
        m_pText->SetString(mainText);
    if (m_pCircleText == nullptr || m_pText == nullptr || m_pLine == nullptr)
        return;
    const double width = GetTextWidth();
    const int count = m_pLine->GetSize();
    if (width < kEpsilon || count < 2)
        return;
    const CDPoint a = *m_pLine->GetPt(count - 2);
    CDPoint* b = m_pLine->GetPt(count - 1);
    const double t = GetLineAngle(const_cast<CDPoint*>(&a), b);
    b->SetXY(a.x + width * std::cos(t), a.y + width * std::sin(t));
}

double CPulloutIron::GetCircleRadius(bool evenEmpty) const
{
    if (m_pCircleText == nullptr || (!evenEmpty && m_pCircleText->GetString().IsEmpty()))
        return 0.0;
    // The corners of a box 1.5 characters wide and one high; a size no circle can have (from a damaged
    // file) gives none.
    const double radius = std::hypot(0.75 * m_pCircleText->GetCharWidth(), m_pCircleText->GetCharHeight() / 2.0);
    return std::isfinite(radius) ? radius : 0.0;
}

double CPulloutIron::GetTextWidth()
{
    return CPulloutLine::GetTextWidth() + 2.0 * GetCircleRadius();
}

void CPulloutIron::GetBalloon(CArc* arc)
{
    const double radius = GetCircleRadius();
    Placement placement;
    if (arc == nullptr || radius == 0.0 || !PlaceOnTextSegment(placement, radius))
        return;
    arc->SetRad(radius);
    arc->SetOri(&placement.centre);
    arc->Calc3Points();
}

UINT CPulloutIron::GetPulloutType() { return kPulloutIron; }

UINT CPulloutIron::GetStrokeType() { return kStrokePullout; }

CStroke* CPulloutIron::Copy(CDPoint* d)
{
    auto* copy = new CPulloutIron(this);
    copy->Offset(d, 1);
    return copy;
}

CStroke* CPulloutIron::CopyMagnify(CDPoint factors, CDPoint* base, int withSizes)
{
    auto* copy = new CPulloutIron(this);
    // Each part the copy has is replaced by this leader's part magnified.
    ReplaceMagnified(copy->m_pLine, m_pLine, factors, base, withSizes);
    ReplaceMagnified(copy->m_pText, m_pText, factors, base, withSizes);
    ReplaceMagnified(copy->m_pCircleText, m_pCircleText, factors, base, withSizes);
    ReplaceMagnified(copy->m_pSubText, m_pSubText, factors, base, withSizes);
    return copy;
}

void CPulloutIron::Offset(CDPoint* d, int all)
{
    CPulloutLine::Offset(d, all);
}

void CPulloutIron::Set2ndProperty(UINT index, int value)
{
    CPulloutLine::Set2ndProperty(index, value);
    if (m_pCircleText != nullptr)
        m_pCircleText->SetProperty(index, value);
    if (m_pSubText != nullptr)
        m_pSubText->SetProperty(index, value);
}

void CPulloutIron::SetProperty(UINT index, int value)
{
    // The leader's own answer, which passes every index but the line type on to Set2ndProperty (and so
    // to label and sub text through the override above).
    CPulloutLine::SetProperty(index, value);
}
