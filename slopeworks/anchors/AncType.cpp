// CAncType: defaults, copies, the value columns, the soil balance and the type record.
#include "slopeworks/anchors/AncType.h"

#include "platform/base/Archive.h"

// Keeps the lengths of a single anchor of one type next to the sums over all its anchors, with
// ANC_NODATA marking a length that is not set. GetValue and GetSumValue read the two sets under
// the same column index. AdjustSoil derives the single soil lengths from the sums, so m_dSumSoil,
// m_nNum, m_dHan and m_dAncLen must be filled before it runs.
CAncType::CAncType()
{
    Init();
}

CAncType::~CAncType() = default;

void CAncType::Init()
{
    m_strTypeName.Empty();
    m_nNum = 0;
    m_dAncLen = ANC_NODATA;
    m_dTendon = ANC_NODATA;
    m_dHan = ANC_NODATA;
    m_dSakkou = ANC_NODATA;
    m_dSumAncLen = ANC_NODATA;
    m_dSumTendon = ANC_NODATA;
    m_dSumHan = ANC_NODATA;
    m_dSumSakkou = ANC_NODATA;
    for (int i = 0; i < SOIL_COUNT; i++) {
        m_dSoil[i] = ANC_NODATA;
        m_dSumSoil[i] = ANC_NODATA;
    }
}

CAncType* CAncType::Clone() const
{
    return new CAncType(*this);
}

void CAncType::Copy(const CAncType& src)
{
    *this = src;
}

int CAncType::IsEqual(const CAncType& other) const
{
    // Lengths are compared exactly, without a tolerance, and the count and sums take part, so
    // types with equal lengths but different numbers of anchors are unequal.
    if (m_strTypeName != other.m_strTypeName || m_nNum != other.m_nNum || m_dAncLen != other.m_dAncLen ||
        m_dTendon != other.m_dTendon || m_dHan != other.m_dHan || m_dSakkou != other.m_dSakkou ||
        m_dSumAncLen != other.m_dSumAncLen || m_dSumTendon != other.m_dSumTendon ||
        m_dSumHan != other.m_dSumHan || m_dSumSakkou != other.m_dSumSakkou)
        return 0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (m_dSoil[i] != other.m_dSoil[i] || m_dSumSoil[i] != other.m_dSumSoil[i])
            return 0;
    }
    return 1;
}

int CAncType::SerializeData(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        // The record carries no field tags and no soil count, so the reading branch must take the
        // same fields in the same order; another SOIL_COUNT would change the format.
        ar << m_strTypeName << m_nNum << m_dAncLen << m_dTendon << m_dHan << m_dSakkou;
        for (double soil : m_dSoil)
            ar << soil;
        ar << m_dSumAncLen << m_dSumTendon << m_dSumHan << m_dSumSakkou;
        for (double soil : m_dSumSoil)
            ar << soil;
    } else {
        ar >> m_strTypeName >> m_nNum >> m_dAncLen >> m_dTendon >> m_dHan >> m_dSakkou;
        for (double& soil : m_dSoil)
            ar >> soil;
        ar >> m_dSumAncLen >> m_dSumTendon >> m_dSumHan >> m_dSumSakkou;
        for (double& soil : m_dSumSoil)
            ar >> soil;
    }
    return 1;
}

double CAncType::GetValue(int i) const
{
    switch (i) {
    case 0:
        return m_dTendon;
    case 1:
        return m_dAncLen;
    case 2:
        return m_dHan;
    case 3:
        return m_dSakkou;
    default:
        // Indexes 4 to 8 map to soils 0 to 4.
        return i >= 4 && i < ANC_TYPE_VALUE_COUNT ? m_dSoil[i - 4] : ANC_NODATA;
    }
}

double CAncType::GetSumValue(int i) const
{
    switch (i) {
    case 0:
        return m_dSumTendon;
    case 1:
        return m_dSumAncLen;
    case 2:
        return m_dSumHan;
    case 3:
        return m_dSumSakkou;
    default:
        return i >= 4 && i < ANC_TYPE_VALUE_COUNT ? m_dSumSoil[i - 4] : ANC_NODATA;
    }
}

void CAncType::AdjustSoil()
{
    double total = m_dHan;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (m_dSumSoil[i] > 0.0) {
            // m_nNum must not be 0 once a soil sum is positive. Each mean is rounded on its own,
            // which is why the total can miss the anchor length.
            m_dSoil[i] = AncRound01(m_dSumSoil[i] / m_nNum);
            total += m_dSoil[i];
        } else {
            m_dSoil[i] = ANC_NODATA;
        }
    }
    if (total == m_dAncLen)
        return;
    // The difference goes to the largest part: the thickness unless a soil length is strictly larger.
    double largest = m_dHan;
    // -1 stands for the thickness. Of equal soils the first wins: thickness 0.5 and three soils of
    // 3.3 total 10.4, so for an anchor length of 10.5 the first soil becomes 3.4.
    int soil = -1;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (m_dSoil[i] > largest) {
            largest = m_dSoil[i];
            soil = i;
        }
    }
    const double difference = m_dAncLen - total;
    if (soil == -1)
        m_dHan += difference;
    else
        m_dSoil[soil] += difference;
}
