// CAncArray: the lengths of one anchor from its soil lengths and thickness, and the interpolation of every
// tier between its input anchors (free length, thickness and soil lengths, rounded and limited).
#include "slopeworks/anchors/AncArray.h"

#include <memory>

// Derives anchor lengths in two directions. CalcAncLength goes from soil lengths to drilling,
// total, tendon and free length; HokanOne goes back from an interpolated free length to the
// drilling length and shares it among the soils. CalcHokan drives both: it walks the array once,
// hands each position to HokanOne with the input anchors around it, then runs CalcAncLength over
// the result. The array has to be in tier order with columns ascending, because a change of m_dan
// ends a tier and distances are counted in positions.
void CAncArray::CalcAncLength(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    CAnchor* anchor = GetAnc(index);
    anchor->m_dYotyou = m_dYotyou;
    anchor->m_dAncTai = m_dAncTai;

    double drilling = 0.0;
    for (double soil : anchor->m_dSoil) {
        if (AncIsSet(soil))
            drilling += soil;
    }
    // No drilling at all is stored as unset, which leaves the three lengths below unset too.
    anchor->m_dSakkou = drilling == 0.0 ? ANC_NODATA : drilling;

    if (!AncIsSet(anchor->m_dHan) || !AncIsSet(anchor->m_dSakkou))
        anchor->m_dAncLen = ANC_NODATA;
    else
        anchor->m_dAncLen = AncRound01(anchor->m_dHan + anchor->m_dSakkou);

    if (!AncIsSet(m_dYotyou) || !AncIsSet(anchor->m_dAncLen))
        anchor->m_dTendon = ANC_NODATA;
    else
        anchor->m_dTendon = anchor->m_dAncLen + m_dYotyou;

    if (!AncIsSet(m_dAncTai) || !AncIsSet(anchor->m_dAncLen))
        anchor->m_dFreeLen = ANC_NODATA;
    else
        anchor->m_dFreeLen = anchor->m_dAncLen - m_dAncTai;
}

void CAncArray::CalcHokan()
{
    const int count = GetSize();
    if (count == 0)
        return;
    // left and right are the two latest input positions of the current tier, -1 when there is
    // none; pending is the first position not yet settled.
    int left = -1;
    int right = -1;
    int pending = 0;
    int dan = GetAnc(0)->m_dan;

    // The pending positions up to end of a finished tier: between its input anchors, or a corner copy
    // of the nearest one; a tier without input anchors is left alone.
    auto finishTier = [&](int end) {
        for (int p = pending; p < end; p++) {
            if (right != -1) {
                if (p == left || p == right)
                    HokanOne(p, p, p);
                else if (p < left)
                    HokanOne(left, left, p);
                else if (p > right)
                    HokanOne(right, right, p);
                else
                    HokanOne(left, right, p);
            } else if (left != -1) {
                if (p == left)
                    HokanOne(p, p, p);
                else
                    HokanOne(left, left, p);
            }
        }
    };

    for (int j = 0; j < count; j++) {
        const CAnchor* anchor = GetAnc(j);
        if (anchor->m_dan != dan) {
            // Called before left and right are reset, as it still needs those of the finished
            // tier. It replaces anchors below j only, so the pointer to anchor j stays valid.
            finishTier(j);
            pending = j;
            dan = anchor->m_dan;
            left = right = -1;
        }
        if (anchor->m_kind == ANC_KIND_INPUT) {
            if (left == -1) {
                left = j;
            } else {
                // A third input anchor moves the pair along, so each gap lies between its two
                // nearest inputs.
                if (right != -1)
                    left = right;
                right = j;
            }
        }
        if (left != -1 && right != -1) {
            // With inputs at positions 1 and 4 of a tier from 0 to 5, reaching 4 settles 0 as a
            // copy of 1, 1 as itself, and 2 and 3 between both. Positions 4 and 5 wait for
            // finishTier or a further input.
            for (int p = pending; p < right; p++) {
                if (p == left || p == right)
                    HokanOne(p, p, p);
                else if (p < left)
                    HokanOne(left, left, p);
                else
                    HokanOne(left, right, p);
            }
            pending = right;
        }
    }
    finishTier(count);

    // Runs last because HokanOne reads the input anchors' free lengths as they stood on entry, and
    // this step recalculates them. Interpolated anchors get their total and tendon lengths here.
    for (int i = 0; i < count; i++) {
        if (GetAnc(i)->m_kind < ANC_KIND_NONE)
            CalcAncLength(i);
    }
}

void CAncArray::HokanOne(int left, int right, int target)
{
    CAnchor* old = GetAnc(target);
    // An input anchor, called with its own position three times, and an anchor of kind
    // ANC_KIND_NONE keep their lengths and only get their detail fields filled.
    if ((left == right && right == target) || old->m_kind == ANC_KIND_NONE) {
        SetHokanDetail(target);
        return;
    }
    // Edited anchors keep what was entered.
    if (old->m_kind != ANC_KIND_HOKAN)
        return;
    const CAnchor& from = *GetAnc(left);
    const CAnchor& to = *GetAnc(right);
    if (!AncIsSet(from.m_dFreeLen) || !AncIsSet(to.m_dFreeLen))
        return;

    // A corner copies one anchor. The formulas that divide by right - left must not run for it,
    // since that is 0.
    const bool corner = left == right;
    // Linear by position: between 10.0 at position 2 and 12.0 at position 6, position 3 gets 10.0
    // + 1 * (2.0 / 4) = 10.5.
    auto interp = [&](double u, double v) { return u + (target - left) * ((v - u) / (right - left)); };

    auto made = std::make_unique<CAnchor>();
    CAnchor& anchor = *made;
    anchor.m_dHan = corner ? from.m_dHan
                           : AncRound01(from.m_dHan + (to.m_dHan - from.m_dHan) / (right - left) * (target - left));
    anchor.m_dFreeHokan = corner ? from.m_dFreeLen : interp(from.m_dFreeLen, to.m_dFreeLen);
    anchor.m_dSoilWariSum = 0.0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (corner) {
            anchor.m_dSoilWari[i] = from.m_dSoil[i];
        } else {
            // A soil missing on one side counts as 0 there, so it thins out: 4.0 at left and none
            // at right, four positions apart, gives 3.0, 2.0 and 1.0. Missing on both sides, it
            // stays unset.
            const double u = from.m_dSoil[i] > 0.0 ? from.m_dSoil[i] : 0.0;
            const double v = to.m_dSoil[i] > 0.0 ? to.m_dSoil[i] : 0.0;
            anchor.m_dSoilWari[i] = u == 0.0 && v == 0.0 ? ANC_NODATA : interp(u, v);
        }
        if (anchor.m_dSoilWari[i] > 0.0)
            anchor.m_dSoilWariSum += anchor.m_dSoilWari[i];
    }
    // The replacement starts as a new CAnchor, so what belongs to the grid point and not to the
    // interpolation is carried over from the old one.
    anchor.m_dan = old->m_dan;
    anchor.m_retu = old->m_retu;
    anchor.m_strSokusen = old->m_strSokusen;
    anchor.m_kind = old->m_kind;
    anchor.m_strKouNo = old->m_strKouNo;
    anchor.m_strBikou = old->m_strBikou;

    const double free = anchor.m_dFreeHokan;
    // A corner takes the free length of its source as it is, without limits or rounding.
    if (corner)
        anchor.m_dFreeLen = free;
    else if (free >= m_dFreeMax)
        anchor.m_dFreeLen = m_dFreeMax;
    else if (free <= m_dFreeMin)
        anchor.m_dFreeLen = m_dFreeMin;
    else if (m_dFreeMarume == 0.0)
        anchor.m_dFreeLen = free;
    else
        anchor.m_dFreeLen = AncRoundUpTo(free, m_dFreeMarume);
    // CalcAncLength's sum turned round: free length 12.5, m_dAncTai 3.0 and m_dHan 0.5 need 15.0
    // of drilling.
    anchor.m_dSakkou = anchor.m_dFreeLen + m_dAncTai - anchor.m_dHan;

    double rounded = 0.0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (anchor.m_dSoilWari[i] > 0.0) {
            // The interpolated soils serve as proportions: 6.0 and 4.0 share a drilling length of
            // 15.0 as 9.0 and 6.0.
            anchor.m_dSoilHokan[i] =
                corner ? anchor.m_dSoilWari[i]
                       : AncRound01(anchor.m_dSakkou * anchor.m_dSoilWari[i] / anchor.m_dSoilWariSum);
            rounded += anchor.m_dSoilHokan[i];
        } else {
            anchor.m_dSoilHokan[i] = ANC_NODATA;
        }
    }
    // What rounding took from the drilling length goes to the first of the largest soil lengths.
    int largest = -1;
    // May be negative when the shares were rounded up. If three equal shares of 10.0 become 3.3
    // each, 0.1 is left and the first becomes 3.4.
    const double remainder = anchor.m_dSakkou - rounded;
    if (remainder != 0.0) {
        largest = 0;
        for (int i = 1; i < SOIL_COUNT; i++) {
            if (anchor.m_dSoilHokan[i] > anchor.m_dSoilHokan[largest])
                largest = i;
        }
    }
    for (int i = 0; i < SOIL_COUNT; i++)
        anchor.m_dSoil[i] = i == largest ? anchor.m_dSoilHokan[i] + remainder : anchor.m_dSoilHokan[i];

    // The array takes ownership of the new anchor before the old one is deleted. Pointers to
    // interpolated anchors held from before CalcHokan are invalid afterwards.
    SetAt(target, made.release());
    delete old;
}

// Gives an anchor that is not interpolated the same detail fields as an interpolated one, taken
// from its own lengths. The lengths themselves do not change.
void CAncArray::SetHokanDetail(int index)
{
    CAnchor* anchor = GetAnc(index);
    anchor->m_dFreeHokan = anchor->m_dFreeLen;
    anchor->m_dSoilWariSum = 0.0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        anchor->m_dSoilWari[i] = anchor->m_dSoil[i];
        if (anchor->m_dSoilWari[i] > 0.0)
            anchor->m_dSoilWariSum += anchor->m_dSoilWari[i];
        anchor->m_dSoilHokan[i] = anchor->m_dSoilWari[i] > 0.0 ? anchor->m_dSoilWari[i] : ANC_NODATA;
    }
}
