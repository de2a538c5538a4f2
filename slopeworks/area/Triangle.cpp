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
// A share of the half perimeter below which it and a side are taken as equal: far above the error of
// adding decimals in binary, far below any decimal a table shows.
constexpr double kClosingNoise = 1e-12;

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
    // Sides that just close (the longest the sum of the others, as rounded sides often are) make a flat
    // row of no area: a difference within the rounding of the decimals is none, not a triangle that fails
    // to close by a hair.
    auto beyond = [s](double side) {
        const double d = s - side;
        return std::fabs(d) <= kClosingNoise * std::fabs(s) ? 0.0 : d;
    };
    const double product = s * beyond(a) * beyond(b) * beyond(c);
    if (!(product >= 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(product);
}

double ListedRowArea(const CTriangle& row, int bracket, int prevShape)
{
    const CString text = row.GetValueString(4, bracket, prevShape);
    if (text == kAreaNotANumber)
        return std::numeric_limits<double>::quiet_NaN();
    return std::atof(text);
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
