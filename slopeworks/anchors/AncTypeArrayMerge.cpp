// CAncTypeArray: merging two types into one, the batch merge of equal lengths and the batch naming.
#include "slopeworks/anchors/AncTypeArray.h"

#include <memory>

namespace {

// Adds other's count and sums to into; a soil sum only other has is taken over.
void AddTypeSums(CAncType& into, const CAncType& other)
{
    // Only the count and the sums change here; the lengths of one anchor in into stay as they were
    // until FinishMergedType.
    into.m_nNum += other.m_nNum;
    into.m_dSumAncLen += other.m_dSumAncLen;
    into.m_dSumTendon += other.m_dSumTendon;
    into.m_dSumHan += other.m_dSumHan;
    into.m_dSumSakkou += other.m_dSumSakkou;
    for (int soil = 0; soil < SOIL_COUNT; soil++) {
        if (!AncIsSet(other.m_dSumSoil[soil]))
            continue;
        // An unset sum cannot be added to, because the marker itself would enter the result; it is
        // replaced by the other sum instead.
        if (AncIsSet(into.m_dSumSoil[soil]))
            into.m_dSumSoil[soil] += other.m_dSumSoil[soil];
        else
            into.m_dSumSoil[soil] = other.m_dSumSoil[soil];
    }
}

// The lengths of one anchor of a merged type from its sums.
void FinishMergedType(CAncType& merged)
{
    // Mean per anchor, so the count must not be 0. Three anchors with a thickness sum of 10.0 give
    // 3.333, rounded to 3.3; the sum itself stays 10.0 and is not recomputed from the rounded
    // mean.
    merged.m_dHan = AncRound01(merged.m_dSumHan / merged.m_nNum);
    merged.m_dSakkou = AncRound01(merged.m_dSumSakkou / merged.m_nNum);
    merged.AdjustSoil();
}

}  // namespace

// Starts from a clone of type i, so whatever is not summed or averaged, such as the anchor length,
// comes from i and not from j. The unique_ptr frees the clone if a later step throws.
CAncType* CAncTypeArray::MergeTwo(int i, int j)
{
    std::unique_ptr<CAncType> merged(GetType(i)->Clone());
    AddTypeSums(*merged, *GetType(j));
    FinishMergedType(*merged);
    return merged.release();
}

CAncType* CAncTypeArray::MergeRun(int first, int last)
{
    // The means are taken once, after the last sum is in. With first equal to last the loop adds
    // nothing and the result is a finished copy of that type.
    std::unique_ptr<CAncType> merged(GetType(first)->Clone());
    for (int i = first + 1; i <= last; i++)
        AddTypeSums(*merged, *GetType(i));
    FinishMergedType(*merged);
    return merged.release();
}

namespace {

// True when the batch merge takes the two types as one.
bool AncTypesMerge(const CAncType& a, const CAncType& b, int hanTogo, int sakuTogo)
{
    // Lengths are compared exactly, without a tolerance.
    if (a.m_dAncLen != b.m_dAncLen)
        return false;
    if (hanTogo && a.m_dHan != b.m_dHan)
        return false;
    if (sakuTogo) {
        for (int soil = 0; soil < SOIL_COUNT; soil++) {
            // Compares which soil classes are set, not how long they are; the lengths may differ.
            if (AncIsSet(a.m_dSoil[soil]) != AncIsSet(b.m_dSoil[soil]))
                return false;
        }
    }
    return true;
}

}  // namespace

// Each type absorbs the later ones that match it, and further comparisons use the merged type.
// Lengths 12, 12, 10, 12 without flags end as 12 with the sums of three types and 10, and the
// result is 1; an empty list gives -1. m_total is not recalculated.
int CAncTypeArray::TogoAll(int hanTogo, int sakuTogo)
{
    for (int i = 0; i < GetSize() - 1; i++) {
        for (int j = i + 1; j < GetSize();) {
            if (!AncTypesMerge(*GetType(i), *GetType(j), hanTogo, sakuTogo)) {
                j++;
                continue;
            }
            // Has to come before the deletes, as it reads both types.
            CAncType* merged = MergeTwo(i, j);
            delete GetType(i);
            SetAt(i, merged);
            delete GetType(j);
            // The next type slides into slot j, so j is not advanced after a merge.
            RemoveAt(j);
        }
    }
    return GetSize() - 1;
}

void CAncTypeArray::SetNames(int basis, CString suffix, int eda)
{
    // Brings equal lengths next to each other, which the branch numbering below relies on.
    SortType(1);
    int branch = 1;
    bool run = false;
    for (int i = 0; i < GetSize(); i++) {
        CAncType* type = GetType(i);
        CString value;
        if (basis == 1)
            value.Format("%.1f", type->m_dAncLen);
        else
            value.Format("%.*f", GetKeta(type->m_dSumTendon), type->m_dTendon);
        const CString name = value + "m" + suffix;
        if (eda != 1) {
            type->m_strTypeName = name;
            continue;
        }
        CString numbered;
        // The pointer from GetString is what a %s in a variable argument list needs.
        numbered.Format("%s－%d", name.GetString(), branch);
        // A type is numbered when its neighbour before or after has the same length. Lengths 10.5,
        // 12.0, 12.0 with basis 1 and suffix A become 10.5mA, 12.0mA－1 and 12.0mA－2.
        if (i + 1 < GetSize() && GetType(i + 1)->m_dAncLen == type->m_dAncLen) {
            type->m_strTypeName = numbered;
            branch++;
            run = true;
        } else {
            // Last type of its length: run tells whether earlier ones were numbered, so a length
            // that occurs once keeps the plain name.
            type->m_strTypeName = run ? numbered : name;
            run = false;
            branch = 1;
        }
    }
}
