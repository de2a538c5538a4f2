// CAnchor: defaults, copies, comparison and the anchor record.
#include "slopeworks/anchors/Anchor.h"

#include "core/geometry/Rounding.h"
#include "platform/base/Archive.h"

// Holds the state of one anchor and the rounding its lengths share. Init puts the unset markers in
// place, and the other methods build on them: IsComplete tests for them, IsEqual compares them
// like any value and SerializeData writes them as they are. A new field therefore has to be added
// to Init, IsEqual and both branches of SerializeData.
double AncRound01(double x)
{
    return Marume45(x, -1, 1, 0);
}

// Counts in whole steps and scales back, so step must not be 0. For 12.3 and a step of 0.5 that is
// 24.6 steps, taken up to 25, which gives 12.5.
double AncRoundUpTo(double x, double step)
{
    return Marume45(x / step, 0, 0, 0) * step;
}

CAnchor::CAnchor()
{
    Init();
}

CAnchor::CAnchor(int dan, int retu)
{
    Init();
    // After Init, which would reset the position to unset.
    m_dan = dan;
    m_retu = retu;
}

CAnchor::~CAnchor() = default;

void CAnchor::Init()
{
    m_dan = ANC_NODATA_INT;
    m_retu = ANC_NODATA_INT;
    // A new anchor counts as interpolated, not as absent; ANC_KIND_NONE has to be set explicitly.
    m_kind = ANC_KIND_HOKAN;
    m_strKouNo.Empty();
    m_dTendon = ANC_NODATA;
    m_dYotyou = ANC_NODATA;
    m_dAncLen = ANC_NODATA;
    m_dFreeLen = ANC_NODATA;
    m_dAncTai = ANC_NODATA;
    m_dHan = ANC_NODATA;
    m_dSakkou = ANC_NODATA;
    m_strBikou.Empty();
    m_strSokusen.Empty();
    m_dFreeHokan = ANC_NODATA;
    m_dSoilWariSum = ANC_NODATA;
    for (int i = 0; i < SOIL_COUNT; i++) {
        m_dSoil[i] = ANC_NODATA;
        m_dSoilWari[i] = ANC_NODATA;
        m_dSoilHokan[i] = ANC_NODATA;
    }
}

CAnchor* CAnchor::Clone() const
{
    return new CAnchor(*this);
}

// A length of 0 counts as set. Unset soil classes are skipped, but at least one must contribute:
// five unset classes, or set ones that are all 0, make the anchor incomplete.
int CAnchor::IsComplete() const
{
    if (!AncIsSet(m_dAncLen) || !AncIsSet(m_dTendon) || !AncIsSet(m_dYotyou) || !AncIsSet(m_dFreeLen) ||
        !AncIsSet(m_dAncTai) || !AncIsSet(m_dHan) || !AncIsSet(m_dSakkou))
        return 0;
    double soils = 0.0;
    for (double soil : m_dSoil) {
        if (AncIsSet(soil))
            soils += soil;
    }
    return soils > 0.0 ? 1 : 0;
}

int CAnchor::IsEqual(const CAnchor& other) const
{
    // Two unset values hold the same marker and so compare as equal.
    if (m_dan != other.m_dan || m_retu != other.m_retu || m_kind != other.m_kind ||
        m_strKouNo != other.m_strKouNo || m_dTendon != other.m_dTendon || m_dYotyou != other.m_dYotyou ||
        m_dAncLen != other.m_dAncLen || m_dFreeLen != other.m_dFreeLen || m_dAncTai != other.m_dAncTai ||
        m_dHan != other.m_dHan || m_dSakkou != other.m_dSakkou || m_strBikou != other.m_strBikou ||
        m_strSokusen != other.m_strSokusen || m_dFreeHokan != other.m_dFreeHokan ||
        m_dSoilWariSum != other.m_dSoilWariSum)
        return 0;
    for (int i = 0; i < SOIL_COUNT; i++) {
        if (m_dSoil[i] != other.m_dSoil[i] || m_dSoilWari[i] != other.m_dSoilWari[i] ||
            m_dSoilHokan[i] != other.m_dSoilHokan[i])
            return 0;
    }
    return 1;
}

int CAnchor::SerializeData(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        // Both branches must list the fields in the same order. The record has its own order, with
        // the anchor length ahead of the tendon length, unlike Init and the class.
        ar << m_dan << m_retu << m_kind << m_strKouNo;
        ar << m_dAncLen << m_dTendon << m_dYotyou << m_dFreeLen << m_dAncTai << m_dHan << m_dSakkou;
        ar << m_strBikou << m_strSokusen;
        // No element count is stored, so SOIL_COUNT and the order of the soil classes are part of
        // the record format.
        for (double soil : m_dSoil)
            ar << soil;
        ar << m_dFreeHokan;
        for (double part : m_dSoilWari)
            ar << part;
        ar << m_dSoilWariSum;
        for (double soil : m_dSoilHokan)
            ar << soil;
    } else {
        ar >> m_dan >> m_retu >> m_kind >> m_strKouNo;
        ar >> m_dAncLen >> m_dTendon >> m_dYotyou >> m_dFreeLen >> m_dAncTai >> m_dHan >> m_dSakkou;
        ar >> m_strBikou >> m_strSokusen;
        for (double& soil : m_dSoil)
            ar >> soil;
        ar >> m_dFreeHokan;
        for (double& part : m_dSoilWari)
            ar >> part;
        ar >> m_dSoilWariSum;
        for (double& soil : m_dSoilHokan)
            ar >> soil;
    }
    return 1;
}
