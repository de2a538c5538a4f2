// What the polyline length dimension has in common with the linear dimensions: the direction of a
// dimension line, the value text placed on a dimension line, the true distance of two measured points,
// the marks put at the ends of the line S-E, and the outer extension points (none here).
#include "core/dimensions/SizeJntLine.h"

#include "core/entities/MarkPoint.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/Distances.h"

#include <cmath>

namespace {

// The value text sits centred on its origin with its bottom edge there.
constexpr unsigned int kValueTextPosition = kTextCentre + kTextBottom;

double MarkLength(const CMarkPoint* mark) { return mark != nullptr ? mark->m_length : 0.0; }

} // namespace

CDPoint CSizeJntLine::GetSizeExtS(CDPoint*, CDPoint*) { return CDPoint(0.0, 0.0); }

CDPoint CSizeJntLine::GetSizeExtE(CDPoint*, CDPoint*) { return CDPoint(0.0, 0.0); }

double CSizeJntLine::GetSizeLineAngle(CDPoint* p, CDPoint* q)
{
    if (p->x == q->x)
        return q->y < p->y ? -kHalfPi : kHalfPi;
    return MyAtan(p, q);
}

double CSizeJntLine::GetScaleReal(CStroke* measured)
{
    auto* segment = dynamic_cast<CVect*>(measured);
    return segment != nullptr ? Hypot(segment->start, segment->end) : 0.0;
}

void CSizeJntLine::MarkRefresh()
{
    SetSizePoint();
    double t = GetSizeLineAngle(&m_ptSizeS, &m_ptSizeE);
    if (m_nDirectType >= kDimOuterPieces)
        t -= kPi;
    if (m_pMarkS != nullptr) {
        m_pMarkS->m_position = m_ptSizeS;
        m_pMarkS->m_direction = t;
    }
    if (m_pMarkE != nullptr) {
        m_pMarkE->m_position = m_ptSizeE;
        m_pMarkE->m_direction = t + kPi;
    }
}

void CSizeJntLine::DrawScaleText(CDC* dc, CWnd* view, int mode, CDPoint* p1, CDPoint* p2, CDPoint* p3,
                                 CDPoint* p4, double angle, CDPoint* offset)
{
    if (m_pText == nullptr || m_nScaleMode == kDimValueNone)
        return;
    if (m_nScaleMode != kDimValueManual) {
        CVect measured(*p3, *p4);
        CVect dimLine(*p1, *p2);
        m_pText->SetString(GetScaleStr(&measured, &dimLine));
    }
    CDPoint none(0.0, 0.0);
    if (m_nTextPos == kDimTextFree) {
        // A free text stays where it was put; only its picture moves with the offset.
        m_pText->RecalcRect();
        if (dc != nullptr)
            m_pText->Draw(dc, view, mode, offset != nullptr ? offset : &none, 1);
        return;
    }

    const double width = m_pText->GetWidth();
    CDPoint pivot;
    CDPoint origin;
    if (m_nTextPos == kDimTextBeyondStart) {
        pivot = *p1;
        origin.SetXY(p1->x - (width / 2.0 + MarkLength(m_pMarkS)), p1->y);
    } else if (m_nTextPos == kDimTextBeyondEnd) {
        pivot = *p2;
        origin.SetXY(p2->x + (width / 2.0 + MarkLength(m_pMarkE)), p2->y);
    } else {
        m_pText->SetPosition(kValueTextPosition);
        pivot.SetXY((p1->x + p2->x) / 2.0, (p1->y + p2->y) / 2.0);
        origin = pivot;
    }
    // The text never reads upside down: on a line running leftwards it turns round and stands below.
    double textAngle = angle;
    if (-kHalfPi < angle && angle <= kHalfPi) {
        origin.y += m_dTextDist;
    } else {
        origin.y -= m_dTextDist;
        textAngle = angle + kPi;
    }
    Rotate(origin, angle, &pivot);
    // A distance, mark length or character size that is no number (a damaged record) places nothing:
    // the text stays where it was rather than going nowhere.
    if (std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(textAngle)) {
        origin.flag = m_pText->GetOrg().flag;
        m_pText->SetAngle(textAngle);
        m_pText->SetOrg(origin);
    }
    if (dc != nullptr)
        m_pText->Draw(dc, view, mode, &none, 1);
}
