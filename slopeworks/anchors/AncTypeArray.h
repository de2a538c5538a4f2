// CAncTypeArray: the anchor types made from a finished grid (owned CAncType objects) with their totals
// record; building them, merging types of equal length, naming them in bulk, and the type-list record.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "slopeworks/anchors/AncType.h"

class CAncArray;
class CArchive;

// The name of the totals record.
constexpr const char* kAncTotalName = "合計";

class CAncTypeArray : public CObArray {
public:
    // An empty list whose totals are 0 with the name "合計".
    CAncTypeArray();
    ~CAncTypeArray() override;
    CAncTypeArray(const CAncTypeArray&) = delete;
    CAncTypeArray& operator=(const CAncTypeArray&) = delete;

    CAncType* GetType(int index) const;
    void RemoveAllType();
    // The totals record: name "合計", count 0, sums unset.
    void InitTotal();
    void Copy(const CAncTypeArray& src);
    int IsEqual(const CAncTypeArray& other) const;
    // The type-list record: the totals, the count, the types. Loading refuses (CArchiveException
    // badIndex) more types than a grid has anchors, or a count of anchors beyond them. 1.
    int SerializeData(CArchive& ar, int version);
    int GetKeta(double x) const;

    // One type per complete anchor that is not ANC_KIND_NONE, then the totals and the descending order.
    void MakeFromAnchors(CAncArray& anchors);
    void CalcTotal();
    void SortType(int ascending);
    // A new type (the caller owns it): types i and j as one; the list is not changed.
    CAncType* MergeTwo(int i, int j);
    // A new type (the caller owns it): the types first..last as one, as merging them pairwise gives;
    // the list is not changed.
    CAncType* MergeRun(int first, int last);
    // Merges every pair of equal anchor length (and thickness, and soil classes, as the flags ask); the
    // count minus 1.
    int TogoAll(int hanTogo, int sakuTogo);
    // Names every type from its length, the suffix and branch numbers; sorts ascending first.
    void SetNames(int basis, CString suffix, int eda);
    int GetSoilExist(int flag[SOIL_COUNT]) const;
    // 1 when the totals record is exactly the count and sums of the grid's complete anchors.
    int CheckTotal(CAncArray& anchors);

    CAncType m_total;
};
