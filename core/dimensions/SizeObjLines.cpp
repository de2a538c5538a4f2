// The dimension base's lines and marks: the extension-line rule, the end marks and their one-sided
// heads, the pieces of a pick and a box, and the conversion into plain entities.
#include "core/dimensions/SizeObj.h"

#include "core/draw/DrawFunctions.h"
#include "core/entities/CompositeParts.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"
#include "core/geometry/Intersections.h"

#include <cmath>
#include <memory>

namespace {

// Points closer in y than this are level: their direction is exactly 0 or pi.
constexpr double kLevelTolerance = 1e-8;

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

// ---- Extension lines ------------------------------------------------------------------------------------

int CSizeObj::GetSubLinePoints(CDPoint onLine, CDPoint measured, CDPoint, CDPoint* from, CDPoint* to)
{
    const double d = Hypot(onLine, measured);
    // No line within the gap. Two coincident points give no direction, whatever the gap holds, and a
    // gap or overrun that is no number gives no line rather than a line to nowhere.
    if (!(m_dSubBlk < d) || !(d > 0.0) || !std::isfinite(d))
        return 0;
    // The unit vector points from the measured point to the dimension line; the test above has
    // ruled out a division by zero. With measured (0, 0), onLine (0, 10), a gap of 2 and an
    // overrun of 3, the line runs from (0, 2) to (0, 13).
    const double ux = (onLine.x - measured.x) / d;
    const double uy = (onLine.y - measured.y) / d;
    const CDPoint near(measured.x + m_dSubBlk * ux, measured.y + m_dSubBlk * uy, 0);
    const CDPoint past(onLine.x + m_dSubExt * ux, onLine.y + m_dSubExt * uy, 0);
    if (!IsFinite(near) || !IsFinite(past))
        return 0;
    *from = near;
    *to = past;
    // The two outputs are written only on this path, so a caller must test the result before using
    // them.
    return 1;
}

void CSizeObj::DrawSubLine(CDC* dc, CViewInfo* view, int flag, CDPoint* onLine, CDPoint* measured, CDPoint*)
{
    if (flag == 0)
        return;
    CDPoint from;
    CDPoint to;
    if (GetSubLinePoints(*onLine, *measured, CDPoint(), &from, &to))
        MyLine(dc, view, &from, &to);
}

// The plain-line counterpart of DrawSubLine: both take their ends from GetSubLinePoints, so the
// picture and the converted line agree. It has no flag, so a caller that hides an extension line
// must skip the call itself.
void CSizeObj::TransformIntoLinesSub(CMyObList* list, CDPoint onLine, CDPoint measured)
{
    CDPoint from;
    CDPoint to;
    if (!GetSubLinePoints(onLine, measured, CDPoint(), &from, &to))
        return;
    auto line = std::make_unique<CLine>(0, 0, 1, 0);
    // The qualified call runs the CStroke version even if CLine overrides SetProperty.
    line->CStroke::SetProperty(this);
    line->AddPt(to.x, to.y);
    line->AddPt(from.x, from.y);
    list->AddTail(line.release());
}

// ---- End marks ------------------------------------------------------------------------------------------

void CSizeObj::PlaceMark(CMarkPoint* mark, const CDPoint& at, double angle)
{
    if (mark == nullptr)
        return;
    mark->m_position = at;
    double t = angle;
    if (m_nDirectType >= kDimOuterPieces)
        t += kPi;
    // The two marks point opposite ways: at angle 0 the start mark gets 0 and the end mark pi, or
    // pi and 2 pi with outer pieces. The sum is not brought back into one turn. A mark that is not
    // m_pMarkS counts as the end mark.
    mark->m_direction = mark == m_pMarkS ? t : t + kPi;
}

// Moves the marks by minus d, so a caller passes the negative of the shift it wants.
void CSizeObj::OffsetMarks(const CDPoint& d)
{
    for (CMarkPoint* mark : {m_pMarkS, m_pMarkE})
        if (mark != nullptr)
            mark->m_position -= d;
}

void CSizeObj::DrawMark(CDC* dc, CWnd* view, int mode, CMarkPoint* mark, CDPoint* at, CDPoint* a, CDPoint* b,
                        double angle)
{
    if (mark == nullptr)
        return;
    // Placing and type choice change the mark itself, not a copy, and must come before Draw, which
    // takes no position or direction from here.
    PlaceMark(mark, *at, angle);
    WhichTypeUorD(mark, a, b, angle);
    CDPoint none(0.0, 0.0, 0);
    mark->Draw(dc, view, mode, &none, 1);
}

// Swaps a one-sided head for its mirror type when the dimension line's direction calls for it. The
// swap is stable: a second call at the same angle changes nothing.
void CSizeObj::WhichTypeUorD(CMarkPoint* mark, CDPoint*, CDPoint*, double angle)
{
    if (mark == nullptr)
        return;
    int rightwardType = 0;
    int leftwardType = 0;
    if (!OneSidedHeadTypes(mark, rightwardType, leftwardType))
        return;
    const int type = mark->m_type;
    // The half turn is open at -pi/2 and closed at pi/2, so a line straight up counts as rightward
    // and one straight down as leftward. An angle that is no number passes neither test and leaves
    // the type alone.
    const bool rightward = -kHalfPi < angle && angle <= kHalfPi;
    if (type == leftwardType && rightward)
        mark->m_type = rightwardType;
    else if (type == rightwardType && (angle > kHalfPi || angle <= -kHalfPi))
        mark->m_type = leftwardType;
}

bool CSizeObj::OneSidedHeadTypes(CMarkPoint* mark, int& rightwardType, int& leftwardType)
{
    const int type = mark->m_type;
    int family = 0;
    if (type == kMarkHalfArrow || type == -kMarkHalfArrow)
        family = kMarkHalfArrow;
    else if (type == kMarkOneSided || type == -kMarkOneSided)
        family = kMarkOneSided;
    else
        return false;
    // An outside arrangement turns the heads round, and the two ends' heads face each other.
    const bool outside = m_nDirectType >= kDimOuterPieces;
    // The sign of the type tells the two mirror heads apart. For a rightward line the start mark
    // takes +family inside and -family outside; the end mark takes the reverse.
    const bool reversed = (mark == m_pMarkS && outside) || (mark == m_pMarkE && !outside);
    rightwardType = reversed ? -family : family;
    leftwardType = -rightwardType;
    return true;
}

// ---- Geometry helpers of the subclasses ---------------------------------------------------------------

double CSizeObj::GetSizeAtan(CDPoint* p, CDPoint* q)
{
    // Coincident points fall in here too and give 0.
    if (std::fabs(p->y - q->y) < kLevelTolerance)
        return q->x < p->x ? kPi : 0.0;
    return MyAtan(p, q);
}

bool CSizeObj::PickInsideValueText(CDPoint* p, int& found, double& dist, int& inSegment, CDPoint& at)
{
    if (m_pText == nullptr)
        return false;
    // Set before the hit test: found says there was something to pick, not that the point is
    // inside the text.
    found = 1;
    m_pText->RecalcRect();
    if (m_pText->GetRect()->PolyRgn(p) != 1)
        return false;
    // Later candidates replace the pick only when strictly nearer, so a distance of 0 cannot be
    // beaten.
    dist = 0.0;
    inSegment = 0;
    at = m_pText->GetOrg();
    return true;
}

// Keeps the nearest candidate so far in best and dist, so the caller must set dist before the
// first call. On a tie the earlier candidate stays.
void CSizeObj::GetOnlineNear2(CDPoint& best, CDPoint* a, CDPoint* b, CDPoint* p, int& found, double& dist,
                              int& inSegment, CVect* seg, int&)
{
    CDPoint q;
    int on = CrossLP(a, b, p, q);
    if (on != 1) {
        // Without a point on the segment only a is tried, never b; PickEndExtensionLine therefore
        // tests the measured end itself.
        q = *a;
        on = 0;
    }
    found = 1;
    const double d = Hypot(q, *p);
    if (d < dist) {
        best = q;
        dist = d;
        inSegment = on;
        // seg is left alone for an end point, so it may still hold an earlier candidate's segment
        // when inSegment is 0.
        if (on == 1 && seg != nullptr) {
            seg->start = *a;
            seg->end = *b;
        }
    }
}

void CSizeObj::PickEndExtensionLine(CDPoint& best, CDPoint* onLine, CDPoint* measured, CDPoint* p, int& found,
                                    double& dist, int& inSegment, CVect* seg, int& index)
{
    GetOnlineNear2(best, onLine, measured, p, found, dist, inSegment, seg, index);
    const double toMeasured = Hypot(*p, *measured);
    if (toMeasured < dist) {
        dist = toMeasured;
        best = *measured;
        inSegment = 0;
    }
}

void CSizeObj::GetMinMax2(CVect& box, CDPoint* p) { GrowBox(box, *p); }

CVect CSizeObj::ValueTextBox()
{
    if (m_pText == nullptr || m_pText->GetString().IsEmpty())
        return EmptyBox();
    return m_pText->GetMinMax();
}

CDPoint CSizeObj::NearestOf(CDPoint* p, const CDPoint* candidates, int count, int& index, double& dist)
{
    // With no candidate nearer than kFarDistance, or a count of 0, the result is p itself and
    // index keeps the caller's value.
    dist = kFarDistance;
    CDPoint best = *p;
    for (int i = 0; i < count; ++i) {
        const double d = Hypot(*p, candidates[i]);
        if (d < dist) {
            dist = d;
            index = i;
            best = candidates[i];
        }
    }
    return best;
}

double CSizeObj::OuterExtension(int textCode, CMarkPoint* mark)
{
    const double ext = std::isfinite(m_dSizeExt) ? m_dSizeExt : 0.0;
    if (m_nTextPos != textCode || m_pText == nullptr)
        return ext;
    // Text placed at this end needs room for its width and the mark: an extension of 5 with a
    // width of 12 and a mark length of 3 gives 15.
    const double beside = m_pText->GetWidth() + (mark ? mark->m_length : 0.0);
    if (!std::isfinite(beside))
        return ext;
    return ext > beside ? ext : beside;
}

// Only the overrun past the dimension line is scaled; the gap m_dSubBlk keeps its size.
void CSizeObj::Magnify(double factor, CDPoint*) { m_dSubExt *= factor; }

// ---- Conversion into plain entities ---------------------------------------------------------------------

CMyObList* CSizeObj::TransformIntoLines()
{
    // Holds only the marks and the value text, all under the dimension's group. The marks convert
    // as last placed, since PlaceMark is not called here. The caller takes over the list.
    auto* result = new CMyObList;
    const int group = GetGroupID();
    if (m_pMarkS != nullptr && m_pMarkS->m_type != kMarkNone)
        AppendPartLines(result, m_pMarkS->TransformIntoLines(), group);
    if (m_pMarkE != nullptr && m_pMarkE->m_type != kMarkNone)
        AppendPartLines(result, m_pMarkE->TransformIntoLines(), group);
    if (m_pText != nullptr)
        AppendPartLines(result, m_pText->TransformIntoLines(), group);
    return result;
}
