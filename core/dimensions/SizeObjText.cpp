// The dimension's value text: the measured value in the chosen unit, with its decimals, unit label and
// header; its origin and the placement a dragging preview saves and restores.
#include "core/dimensions/SizeObj.h"

#include "core/entities/CompositeParts.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"

#include <algorithm>

namespace {

// More decimals than this say nothing of a drawing's measure (a double holds 17 significant digits);
// a count beyond it, which only a damaged record holds, formats with this many so that the text stays
// a line rather than a page. The stored count is left as it is.
constexpr int kMaxValueDecimals = 20;

struct ScaledValue {
    double number = 0.0;
    const char* label = "";
    bool hasNumber = true;
};

ScaledValue AngleInUnit(double radians, int unit)
{
    switch (unit) {
    case 0:
        return {radians * 180.0 / kPi, "°", true};
    case 1:
        return {radians, "rad", true};
    default:
        return {0.0, "", false};
    }
}

ScaledValue LengthInUnit(double paper, double scale, int unit)
{
    switch (unit) {
    case 0:
        return {paper * scale, "mm", true};
    case 1:
        return {(scale / 10.0) * paper, "cm", true};
    case 2:
        return {paper * (scale / 1000.0), "m", true};
    case 3:
        return {paper * (scale / 1000000.0), "km", true};
    default:
        return {paper, "", true};
    }
}

} // namespace

CString CSizeObj::GetScaleStr(CStroke* measured, CStroke* dimLine)
{
    double v = 0.0;
    switch (m_nScaleMode) {
    case kDimValueTrue:
        v = GetScaleReal(measured);
        break;
    case kDimValueProjected:
        v = GetScaleShadow(measured, dimLine);
        break;
    case kDimValueAngle:
        v = GetScaleAngle(dimLine);
        break;
    default:
        break;
    }
    const double s = (double)GetScale();
    const ScaledValue value =
        m_nScaleMode == kDimValueAngle ? AngleInUnit(v, m_nTextLUnit) : LengthInUnit(v, s, m_nTextLUnit);

    CString text = m_strTextHeader;
    if (!value.hasNumber)
        return text;
    CString number;
    number.Format("%.*f", std::min(m_nTextLDigit, kMaxValueDecimals), value.number);
    text += number;
    if (m_nTextLBUnit != 0)
        text += value.label;
    return text;
}

// ---- Placement of the value text ------------------------------------------------------------------------

CDPoint CSizeObj::TextOrigin() const { return m_pText ? m_pText->GetOrg() : CDPoint(); }

void CSizeObj::SetTextOriginFlag(INT_PTR flag) { ::SetTextOriginFlag(m_pText, flag); }

CSizeObj::TextPlacement CSizeObj::SaveTextPlacement() const { return {m_nTextPos, m_dTextDist, TextOrigin()}; }

void CSizeObj::RestoreTextPlacement(const TextPlacement& saved)
{
    m_nTextPos = saved.pos;
    m_dTextDist = saved.dist;
    if (m_pText != nullptr)
        m_pText->SetOrg(saved.origin);
}
