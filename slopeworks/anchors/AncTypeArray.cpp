// CAncTypeArray: the types and their totals, their order, the check against the grid and the type-list
// record.
#include "slopeworks/anchors/AncTypeArray.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "slopeworks/anchors/AncArray.h"

// Keeps a list of owned anchor types beside one totals record, m_total. MakeFromAnchors turns the
// complete anchors of a grid into types of one anchor each, then CalcTotal fills m_total from
// their sums and SortType orders them. Adding or removing a type does not touch m_total, so
// CalcTotal has to run after such a change unless the totals are copied or loaded too. CheckTotal
// adds the grid up again, on its own, to tell whether m_total still matches it.
CAncTypeArray::CAncTypeArray()
{
    InitTotal();
    // InitTotal leaves the sums unset; with no types yet, CalcTotal turns them into 0.
    CalcTotal();
}

CAncTypeArray::~CAncTypeArray()
{
    RemoveAllType();
}

CAncType* CAncTypeArray::GetType(int index) const
{
    return static_cast<CAncType*>(GetAt(index));
}

// The array stores bare pointers and RemoveAll only drops them, so each type is deleted first.
// Pointers obtained from GetType are dangling afterwards.
void CAncTypeArray::RemoveAllType()
{
    for (int i = 0; i < GetSize(); i++)
        delete static_cast<CAncType*>(GetAt(i));
    RemoveAll();
}

void CAncTypeArray::InitTotal()
{
    m_total.Init();
    m_total.m_strTypeName = kAncTotalName;
}

void CAncTypeArray::Copy(const CAncTypeArray& src)
{
    // Without this test a self-copy would delete the source types before cloning them.
    if (&src == this)
        return;
    RemoveAllType();
    m_total.Copy(src.m_total);
    for (int i = 0; i < src.GetSize(); i++)
        Add(src.GetType(i)->Clone());
}

// Types are compared position by position, so two lists with the same types in a different order
// are not equal.
int CAncTypeArray::IsEqual(const CAncTypeArray& other) const
{
    if (!m_total.IsEqual(other.m_total) || GetSize() != other.GetSize())
        return 0;
    for (int i = 0; i < GetSize(); i++) {
        if (!GetType(i)->IsEqual(*other.GetType(i)))
            return 0;
    }
    return 1;
}

namespace {

// A type record read from a file: its count of anchors is one a grid can hold.
void ReadTypeRecord(CAncType& type, CArchive& ar, int version)
{
    type.SerializeData(ar, version);
    if (type.m_nNum < 0 || type.m_nNum > kMaxAncCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

}  // namespace

int CAncTypeArray::SerializeData(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        m_total.SerializeData(ar, version);
        ar << GetSize();
        for (int i = 0; i < GetSize(); i++)
            GetType(i)->SerializeData(ar, version);
        return 1;
    }
    // The totals go through the same count check as the types, since their count is also bounded
    // by one grid.
    ReadTypeRecord(m_total, ar, version);
    int count = 0;
    ar >> count;
    // Types are made from the anchors of one grid: never more of them than it has anchors.
    if (count < 0 || count > kMaxAncCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The old types go only after the new count has passed its check; m_total has already been
    // overwritten by then.
    RemoveAllType();
    for (int i = 0; i < count; i++) {
        auto* type = new CAncType;
        // Added before it is read, so that the array already owns the type if the read throws.
        Add(type);
        ReadTypeRecord(*type, ar, version);
    }
    return 1;
}

int CAncTypeArray::GetKeta(double x) const
{
    return AncDecimals(x);
}

// A class is flagged as soon as one type has a length set for it, even a length of 0. The result
// is the number of types, not of soil classes.
int CAncTypeArray::GetSoilExist(int flag[SOIL_COUNT]) const
{
    for (int soil = 0; soil < SOIL_COUNT; soil++) {
        flag[soil] = 0;
        for (int i = 0; i < GetSize() && !flag[soil]; i++) {
            if (AncIsSet(GetType(i)->m_dSoil[soil]))
                flag[soil] = 1;
        }
    }
    return GetSize();
}

void CAncTypeArray::MakeFromAnchors(CAncArray& anchors)
{
    RemoveAllType();
    for (int i = 0; i < anchors.GetSize(); i++) {
        const CAnchor* anchor = anchors.GetAnc(i);
        // Incomplete anchors are left out, so the lengths copied below are set and CalcTotal can
        // add them without a test.
        if (anchor->m_kind == ANC_KIND_NONE || !anchor->IsComplete())
            continue;
        auto* type = new CAncType;
        Add(type);
        // One anchor per type, so each sum equals the single length. A soil class the anchor lacks
        // stays unset in both.
        type->m_nNum = 1;
        type->m_dAncLen = type->m_dSumAncLen = anchor->m_dAncLen;
        type->m_dTendon = type->m_dSumTendon = anchor->m_dTendon;
        type->m_dHan = type->m_dSumHan = anchor->m_dHan;
        type->m_dSakkou = type->m_dSumSakkou = anchor->m_dSakkou;
        for (int soil = 0; soil < SOIL_COUNT; soil++)
            type->m_dSoil[soil] = type->m_dSumSoil[soil] = anchor->m_dSoil[soil];
    }
    CalcTotal();
    SortType(0);
}

void CAncTypeArray::CalcTotal()
{
    m_total.m_strTypeName = kAncTotalName;
    m_total.m_nNum = 0;
    m_total.m_dSumAncLen = 0.0;
    m_total.m_dSumTendon = 0.0;
    m_total.m_dSumHan = 0.0;
    m_total.m_dSumSakkou = 0.0;
    for (double& soil : m_total.m_dSumSoil)
        soil = 0.0;
    for (int i = 0; i < GetSize(); i++) {
        const CAncType* type = GetType(i);
        m_total.m_nNum += type->m_nNum;
        m_total.m_dSumAncLen += type->m_dSumAncLen;
        m_total.m_dSumTendon += type->m_dSumTendon;
        m_total.m_dSumHan += type->m_dSumHan;
        m_total.m_dSumSakkou += type->m_dSumSakkou;
        for (int soil = 0; soil < SOIL_COUNT; soil++) {
            // The unset marker is an ordinary double and would spoil the sum if it were added.
            if (AncIsSet(type->m_dSumSoil[soil]))
                m_total.m_dSumSoil[soil] += type->m_dSumSoil[soil];
        }
    }
}

// With 1 the order is length ascending and, for equal lengths, count descending; any other value
// gives the exact reverse. Lengths and counts 12.0/2, 12.0/5, 10.5/1 become 10.5/1, 12.0/5, 12.0/2
// with 1, and 12.0/2, 12.0/5, 10.5/1 with 0.
void CAncTypeArray::SortType(int ascending)
{
    const int count = GetSize();
    for (int i = 0; i < count - 1; i++) {
        for (int j = i + 1; j < count; j++) {
            const CAncType& a = *GetType(i);
            const CAncType& b = *GetType(j);
            const bool swap = ascending == 1
                                  ? a.m_dAncLen > b.m_dAncLen || (a.m_dAncLen == b.m_dAncLen && a.m_nNum < b.m_nNum)
                                  : a.m_dAncLen < b.m_dAncLen || (a.m_dAncLen == b.m_dAncLen && a.m_nNum > b.m_nNum);
            if (swap) {
                CObject* held = GetAt(i);
                SetAt(i, GetAt(j));
                SetAt(j, held);
            }
        }
    }
}

int CAncTypeArray::CheckTotal(CAncArray& anchors)
{
    // Reorders the caller's grid. The sums are compared exactly below, and the order of adding
    // doubles can change their last bits.
    anchors.SortAnc(ANC_SORT_DAN);
    int count = 0;
    double ancLen = 0.0, tendon = 0.0, han = 0.0, sakkou = 0.0;
    double soils[SOIL_COUNT] = {};
    for (int i = 0; i < anchors.GetSize(); i++) {
        const CAnchor* anchor = anchors.GetAnc(i);
        // Must stay the same filter as in MakeFromAnchors, or the counts would differ.
        if (anchor->m_kind == ANC_KIND_NONE || !anchor->IsComplete())
            continue;
        count++;
        ancLen += anchor->m_dAncLen;
        tendon += anchor->m_dTendon;
        han += anchor->m_dHan;
        sakkou += anchor->m_dSakkou;
        for (int soil = 0; soil < SOIL_COUNT; soil++) {
            if (AncIsSet(anchor->m_dSoil[soil]))
                soils[soil] += anchor->m_dSoil[soil];
        }
    }
    if (count != m_total.m_nNum || ancLen != m_total.m_dSumAncLen || tendon != m_total.m_dSumTendon ||
        han != m_total.m_dSumHan || sakkou != m_total.m_dSumSakkou)
        return 0;
    for (int soil = 0; soil < SOIL_COUNT; soil++) {
        if (soils[soil] != m_total.m_dSumSoil[soil])
            return 0;
    }
    return 1;
}
