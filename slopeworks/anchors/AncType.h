// CAncType: one anchor type of the type summary: its name, its number of anchors, the lengths of one
// anchor and the sums over all its anchors.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "slopeworks/anchors/Anchor.h"

class CArchive;

// The value columns of a type, in the order of the type summary: tendon length, anchor length,
// thickness, drilling length, then the five soil classes.
constexpr int ANC_TYPE_VALUE_COUNT = 9;

class CAncType : public CObject {
public:
    CAncType();
    ~CAncType() override;

    // Name empty, count 0, every length unset.
    void Init();
    // A new copy; the caller owns it.
    CAncType* Clone() const;
    void Copy(const CAncType& src);
    int IsEqual(const CAncType& other) const;
    // The type record, in field order; 1.
    int SerializeData(CArchive& ar, int version);
    // The value of one anchor / the sum of value column i (0..8); ANC_NODATA for any other index.
    double GetValue(int i) const;
    double GetSumValue(int i) const;
    // The soil lengths of one anchor from their sums, balanced so that thickness and soils give the
    // anchor length.
    void AdjustSoil();

    CString m_strTypeName;
    int m_nNum;
    double m_dAncLen;
    double m_dTendon;
    double m_dHan;
    double m_dSakkou;
    double m_dSoil[SOIL_COUNT];
    double m_dSumAncLen;
    double m_dSumTendon;
    double m_dSumHan;
    double m_dSumSakkou;
    double m_dSumSoil[SOIL_COUNT];
};
