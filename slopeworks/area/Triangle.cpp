#include "slopeworks/area/Triangle.h"

#include "core/geometry/Rounding.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/shared/MarumeString.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// One decimal more than count (settings restored from outside may hold any int).
int OneFiner(int count)
{
    return count < INT_MAX ? count + 1 : count;
}

} // namespace

CString SideCellText(double value)
{
    CString text;
    if (value >= 0.0)
        text.Format("%8.3lf", value);
    return text;
}

double SideAsShown(double value)
{
    const CString text = SideCellText(value);
    return text.IsEmpty() ? kUnsetSide : std::strtod(text.GetString(), nullptr);
}

CTriangle* CTriangle::Duplicate() const
{
    auto* copy = new CTriangle(m_A, m_B, m_C);
    copy->m_KakkoA = m_KakkoA;
    copy->m_KakkoB = m_KakkoB;
    copy->m_KakkoC = m_KakkoC;
    copy->m_Direction = m_Direction;
    copy->m_Step = m_Step;
    copy->m_Shape = m_Shape;
    for (int i = 0; i < 4; ++i)
        copy->m_Pt[i] = m_Pt[i];
    return copy;
}

int CTriangle::IsValidSides() const
{
    return m_B + m_C > m_A ? 1 : 0;
}

double CTriangle::GetArea(int bracket) const
{
    const int kind = bracket ? kAreaKindDesignSide : kAreaKindSide;
    const double a = AreaKindRound(bracket ? m_KakkoA : m_A, kind);
    const double b = AreaKindRound(bracket ? m_KakkoB : m_B, kind);
    const double c = AreaKindRound(bracket ? m_KakkoC : m_C, kind);
    if (m_Shape == kShapeTrapezoid)
        return (a + c) * b / 2.0;
    double s = (a + b + c) / 2.0;
    const AreaRounding& r = AreaRoundingInForce();
    if (r.finerS)
        s = Marume45(s, -OneFiner(r.keta2[kind]), r.marume[kind], r.fiveTan[kind]);
    const double product = s * (s - a) * (s - b) * (s - c);
    if (!(product >= 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(product);
}

CString CTriangle::GetValueString(int column, int bracket, int prevShape) const
{
    const int kind = bracket ? kAreaKindDesignSide : kAreaKindSide;
    const double sides[3] = {bracket ? m_KakkoA : m_A, bracket ? m_KakkoB : m_B, bracket ? m_KakkoC : m_C};
    switch (column) {
    case 0:
    case 1:
    case 2:
        return AreaKindString(sides[column], kind);
    case 3: {
        if (m_Shape == kShapeTrapezoid)
            return prevShape == kShapeTrapezoid ? "〃" : "台形";
        const double s =
            (AreaKindRound(sides[0], kind) + AreaKindRound(sides[1], kind) + AreaKindRound(sides[2], kind)) / 2.0;
        const AreaRounding& r = AreaRoundingInForce();
        return MarumeString(s, OneFiner(r.keta1[kind]), OneFiner(r.keta2[kind]), r.marume[kind], r.fiveTan[kind + 1]);
    }
    case 4: {
        const double area = GetArea(bracket);
        if (std::isnan(area))
            return kAreaNotANumber;
        return AreaKindString(area, kind + 1);
    }
    default:
        return "";
    }
}
