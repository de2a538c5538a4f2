// The pick switches of the entity classes, set and read by the commands that restrict picking to some
// classes for their lifetime.
#include "commandbase/ComBase.h"

#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"

#include <array>

namespace {

// The switch behind each element of the filter; element 0 has none.
std::array<int*, kSnapFilterSize> SnapSwitches()
{
    return {nullptr,          &CLine::bAbleSnap, &CArc::bAbleSnap,     &CEllipse::bAbleSnap, &CSpline::bAbleSnap,
            &CText::bAbleSnap, &CPulloutLine::bAbleSnap, &CSizeObj::bAbleSnap, &CHatch::bAbleSnap};
}

} // namespace

void CComBase::SetSnapFilter(const int* const filter)
{
    if (filter == nullptr)
        return;
    std::array<int*, kSnapFilterSize> switches = SnapSwitches();
    for (int i = 1; i < kSnapFilterSize; ++i)
        *switches[i] = filter[i];
}

void CComBase::GetSnapFilter(int* const filter)
{
    if (filter == nullptr)
        return;
    std::array<int*, kSnapFilterSize> switches = SnapSwitches();
    for (int i = 1; i < kSnapFilterSize; ++i)
        filter[i] = *switches[i];
}
