// CAnchor: one ground anchor at a grid point (tier, column) with its lengths, its drilling lengths per
// soil class and the details of its interpolation; the markers of unset values and the names of the
// settings and soil classes that every anchor class shares.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "slopeworks/shared/NoValue.h"

class CArchive;

// Unset values, compared exactly: a double that holds ANC_NODATA, an int that holds ANC_NODATA_INT.
constexpr double ANC_NODATA = kNoValueDouble;
constexpr int ANC_NODATA_INT = kNoValueInt;

inline bool AncIsSet(double value)
{
    return value != ANC_NODATA;
}
inline bool AncIsSet(int value)
{
    return value != ANC_NODATA_INT;
}

// The input/interpolation setting of an anchor (m_kind).
constexpr int ANC_KIND_INPUT = 0;   // entered; the interpolation of its tier starts from it
constexpr int ANC_KIND_HOKAN = 1;   // interpolated between the input anchors of its tier
constexpr int ANC_KIND_EDIT = 2;    // entered by hand after interpolation, never overwritten by it
constexpr int ANC_KIND_NONE = 3;    // no anchor at this grid point

// Soil classes, always in this order.
constexpr int SOIL_NENSA = 0;    // 粘性土・砂質土
constexpr int SOIL_REKI = 1;     // レキ質土
constexpr int SOIL_TAMA = 2;     // 玉石混り土
constexpr int SOIL_NANGAN = 3;   // 軟岩
constexpr int SOIL_KOUGAN = 4;   // 硬岩
constexpr int SOIL_COUNT = 5;

// The largest grid the layout page makes, and so the most anchors a grid holds and the most types made
// from them: a record beyond them is damaged.
constexpr int kMaxAncDan = 20;
constexpr int kMaxAncRetu = 50;
constexpr int kMaxAncCount = kMaxAncDan * kMaxAncRetu;

// Rounding of the anchor lengths: half up to 0.1 m, and up to a multiple of a step.
double AncRound01(double x);
double AncRoundUpTo(double x, double step);

class CAnchor : public CObject {
public:
    CAnchor();
    CAnchor(int dan, int retu);
    ~CAnchor() override;

    // Every field to its default.
    void Init();
    // A new anchor with every field copied; the caller owns it.
    CAnchor* Clone() const;
    // 1 when the lengths, the common lengths and the thickness are set and the set soil lengths sum above 0.
    int IsComplete() const;
    // 1 when every field is equal (doubles exactly).
    int IsEqual(const CAnchor& other) const;
    // The anchor record (its own field order); the version is not used. 1.
    int SerializeData(CArchive& ar, int version);

    int m_dan;
    int m_retu;
    int m_kind;
    CString m_strKouNo;
    double m_dTendon;
    double m_dYotyou;
    double m_dAncLen;
    double m_dFreeLen;
    double m_dAncTai;
    double m_dHan;
    double m_dSakkou;
    double m_dSoil[SOIL_COUNT];
    CString m_strBikou;
    CString m_strSokusen;
    double m_dFreeHokan;
    double m_dSoilWari[SOIL_COUNT];
    double m_dSoilWariSum;
    double m_dSoilHokan[SOIL_COUNT];
};
