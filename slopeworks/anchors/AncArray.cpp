// CAncArray: the grid's fields, its anchors, the counts and checks the pages ask for, and its record.
#include "slopeworks/anchors/AncArray.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <algorithm>
#include <cmath>

// Keeps one slope's anchor grid as a flat pointer array that owns its CAnchor objects, next to the
// settings common to them all. Lookups by tier and column search the anchors' own m_dan and
// m_retu, so they work in either sort order, while positions change meaning after SortAnc. Resize
// builds a second grid and takes it over through Copy, which clones anchors so that two arrays
// never share one. The counting methods differ in whether an edited anchor without soil lengths
// counts, and IsBlankEdit decides that. SerializeData writes and reads the same sequence, and
// loading checks the grid size before any anchor is read.
CAncArray::CAncArray()
{
    Init();
}

// The base array holds bare pointers, so the anchors have to be deleted here.
CAncArray::~CAncArray()
{
    RemoveAllAnc();
}

void CAncArray::Init()
{
    // Only the pointers are dropped here. On an array that still holds anchors, RemoveAllAnc has
    // to run first or they leak.
    RemoveAll();
    m_dYotyou = ANC_NODATA;
    m_dAncTai = ANC_NODATA;
    m_dFreeMarume = 0.5;
    m_dFreeMax = 30.0;
    m_dFreeMin = 4.0;
    m_nDan = 0;
    m_nRetu = 0;
    m_dKajyuu = ANC_NODATA;
    m_nSakukoukei = ANC_NODATA_INT;
    m_strKouzai.Empty();
    m_strKouhou.Empty();
    m_strKikaku.Empty();
    m_strYobina.Empty();
    m_nKakudo = ANC_NODATA_INT;
    m_strKouji.Empty();
    m_dSemento = ANC_NODATA;
    m_dMizu = ANC_NODATA;
    m_dKonwa = ANC_NODATA;
    m_nMizuhi = ANC_NODATA_INT;
    m_dLoss = 2.2;
    m_bHokanDone = 0;
}

void CAncArray::RemoveAllAnc()
{
    // The deleted pointers stay in the array until RemoveAll, so nothing may read an element
    // between the two steps.
    for (int i = 0; i < GetSize(); i++)
        delete static_cast<CAnchor*>(GetAt(i));
    RemoveAll();
}

CAnchor* CAncArray::GetAnc(int index) const
{
    // The cast is unchecked: it relies on only CAnchor objects being added to this array.
    return static_cast<CAnchor*>(GetAt(index));
}

CAnchor* CAncArray::FindAnc(int dan, int retu) const
{
    for (int i = 0; i < GetSize(); i++) {
        CAnchor* anchor = GetAnc(i);
        if (anchor->m_dan == dan && anchor->m_retu == retu)
            return anchor;
    }
    return nullptr;
}

// Covers the settings but no anchors. A new field has to be added here and also in Init, IsEqual
// and SerializeData, or copies, comparisons and saved records will miss it.
void CAncArray::CopyFields(const CAncArray& src)
{
    m_dYotyou = src.m_dYotyou;
    m_dAncTai = src.m_dAncTai;
    m_dFreeMarume = src.m_dFreeMarume;
    m_dFreeMax = src.m_dFreeMax;
    m_dFreeMin = src.m_dFreeMin;
    m_nDan = src.m_nDan;
    m_nRetu = src.m_nRetu;
    m_dKajyuu = src.m_dKajyuu;
    m_nSakukoukei = src.m_nSakukoukei;
    m_strKouzai = src.m_strKouzai;
    m_strKouhou = src.m_strKouhou;
    m_strKikaku = src.m_strKikaku;
    m_strYobina = src.m_strYobina;
    m_nKakudo = src.m_nKakudo;
    m_strKouji = src.m_strKouji;
    m_dSemento = src.m_dSemento;
    m_dMizu = src.m_dMizu;
    m_dKonwa = src.m_dKonwa;
    m_nMizuhi = src.m_nMizuhi;
    m_dLoss = src.m_dLoss;
    m_bHokanDone = src.m_bHokanDone;
}

void CAncArray::Resize(int nDan, int nRetu)
{
    // A grid without tiers or columns has no points: the sizes are stored as given, the anchors
    // are deleted, and the other settings stay.
    if (nDan < 1 || nRetu < 1) {
        m_nDan = nDan;
        m_nRetu = nRetu;
        RemoveAllAnc();
        return;
    }
    // The new anchors are made against the old grid, then take its place.
    CAncArray grown;
    grown.CopyFields(*this);
    // The flag is cleared because the new grid may hold points that no interpolation has covered;
    // Copy then carries the 0 back into this grid.
    grown.m_bHokanDone = 0;
    grown.m_nDan = nDan;
    grown.m_nRetu = nRetu;
    // Tier is the outer loop, so the result is in ANC_SORT_DAN order whatever the order before.
    // With 4 columns, tier 2 column 3 lands at position (2 - 1) * 4 + (3 - 1) = 6.
    for (int dan = 1; dan <= nDan; dan++) {
        for (int retu = 1; retu <= nRetu; retu++) {
            // The old sizes are still in m_nDan and m_nRetu here. Points beyond them skip the
            // search and get a new anchor, as does a point inside them that has no anchor.
            const CAnchor* old = dan <= m_nDan && retu <= m_nRetu ? FindAnc(dan, retu) : nullptr;
            CAnchor* anchor = nullptr;
            if (old != nullptr) {
                anchor = old->Clone();
            } else {
                anchor = new CAnchor(dan, retu);
                anchor->m_dYotyou = m_dYotyou;
                anchor->m_dAncTai = m_dAncTai;
                // Asked of the old grid, so a new tier takes over the text of an existing column,
                // while a column beyond the old width gets an empty string.
                anchor->m_strSokusen = GetSokusen(retu);
            }
            grown.Add(anchor);
        }
    }
    // Copy clones once more, and the anchors in grown are deleted with it when the method ends.
    Copy(grown);
}

void CAncArray::Copy(const CAncArray& src)
{
    // Without this test, copying a grid onto itself would delete its anchors before they are
    // cloned.
    if (&src == this)
        return;
    RemoveAllAnc();
    CopyFields(src);
    for (int i = 0; i < src.GetSize(); i++)
        Add(src.GetAnc(i)->Clone());
}

int CAncArray::IsEqual(const CAncArray& other) const
{
    // Numbers are compared exactly, without tolerance. The sizes are part of this test, so the
    // loop below can use one index for both arrays.
    if (m_dYotyou != other.m_dYotyou || m_dAncTai != other.m_dAncTai || m_dFreeMarume != other.m_dFreeMarume ||
        m_dFreeMax != other.m_dFreeMax || m_dFreeMin != other.m_dFreeMin || m_nDan != other.m_nDan ||
        m_nRetu != other.m_nRetu || m_dKajyuu != other.m_dKajyuu || m_nSakukoukei != other.m_nSakukoukei ||
        m_strKouzai != other.m_strKouzai || m_strKouhou != other.m_strKouhou ||
        m_strKikaku != other.m_strKikaku || m_strYobina != other.m_strYobina || m_nKakudo != other.m_nKakudo ||
        m_strKouji != other.m_strKouji || m_dSemento != other.m_dSemento || m_dMizu != other.m_dMizu ||
        m_dKonwa != other.m_dKonwa || m_nMizuhi != other.m_nMizuhi || m_dLoss != other.m_dLoss ||
        m_bHokanDone != other.m_bHokanDone || GetSize() != other.GetSize())
        return 0;
    // Anchors are compared position by position, so two grids with the same anchors sorted
    // differently are unequal.
    for (int i = 0; i < GetSize(); i++) {
        if (!GetAnc(i)->IsEqual(*other.GetAnc(i)))
            return 0;
    }
    return 1;
}

namespace {

// True when the anchors a and b stand in the wrong order for the mode.
bool AncOutOfOrder(const CAnchor& a, const CAnchor& b, int mode)
{
    if (mode == ANC_SORT_DAN)
        return a.m_dan > b.m_dan || (a.m_dan == b.m_dan && a.m_retu > b.m_retu);
    // Columns ascend and tiers descend within a column: a 2 x 2 grid comes out as (tier 2, column
    // 1), (1, 1), (2, 2), (1, 2).
    return a.m_retu > b.m_retu || (a.m_retu == b.m_retu && a.m_dan < b.m_dan);
}

}  // namespace

int CAncArray::SortAnc(int mode)
{
    const int count = GetSize();
    for (int i = 0; i < count - 1; i++) {
        for (int j = i + 1; j < count; j++) {
            // Position i is read again for each j, because a swap may have changed it; after the
            // inner loop it holds the first of the remaining anchors. Only pointers move, so an
            // anchor keeps its address.
            if (AncOutOfOrder(*GetAnc(i), *GetAnc(j), mode)) {
                CObject* held = GetAt(i);
                SetAt(i, GetAt(j));
                SetAt(j, held);
            }
        }
    }
    // An empty array gives -1.
    return count - 1;
}

// Blank edits are counted here, unlike in CountSetti and CountSettiDan.
int CAncArray::CountDan(int dan) const
{
    int count = 0;
    for (int i = 0; i < GetSize(); i++) {
        const CAnchor* anchor = GetAnc(i);
        if (anchor->m_dan == dan && anchor->m_kind != ANC_KIND_NONE)
            count++;
    }
    return count;
}

int CAncArray::IsBlankEdit(int index) const
{
    if (index < 0 || index >= GetSize())
        return 0;
    const CAnchor* anchor = GetAnc(index);
    if (anchor->m_kind != ANC_KIND_EDIT)
        return 0;
    // One set soil length is enough to make the anchor count as filled in.
    for (double soil : anchor->m_dSoil) {
        if (AncIsSet(soil))
            return 0;
    }
    return 1;
}

int CAncArray::CountSetti() const
{
    int count = 0;
    for (int i = 0; i < GetSize(); i++) {
        if (GetAnc(i)->m_kind != ANC_KIND_NONE && !IsBlankEdit(i))
            count++;
    }
    return count;
}

int CAncArray::IsSettiDan(int index, int d1, int d2) const
{
    if (index < 0 || index >= GetSize())
        return 0;
    const CAnchor* anchor = GetAnc(index);
    return anchor->m_dan >= std::min(d1, d2) && anchor->m_dan <= std::max(d1, d2) && anchor->m_kind != ANC_KIND_NONE &&
           !IsBlankEdit(index);
}

int CAncArray::CountSettiDan(int d1, int d2) const
{
    int count = 0;
    // IsSettiDan returns 0 or 1, so the sum is the count.
    for (int i = 0; i < GetSize(); i++)
        count += IsSettiDan(i, d1, d2);
    return count;
}

// The caller supplies SOIL_COUNT entries, and each is written even when the array is empty.
// Anchors of kind ANC_KIND_NONE are looked at too.
int CAncArray::GetSoilExist(int flag[SOIL_COUNT]) const
{
    for (int soil = 0; soil < SOIL_COUNT; soil++) {
        flag[soil] = 0;
        for (int i = 0; i < GetSize() && !flag[soil]; i++) {
            if (AncIsSet(GetAnc(i)->m_dSoil[soil]))
                flag[soil] = 1;
        }
    }
    return GetSize();
}

// An empty array also gives 1.
int CAncArray::HasNoHokanKind() const
{
    for (int i = 0; i < GetSize(); i++) {
        if (GetAnc(i)->m_kind == ANC_KIND_HOKAN)
            return 0;
    }
    return 1;
}

bool AncFreeLenFits(double x, double step, double upper, double lower)
{
    // Whole tenths rounded to the nearest: 17.2 - 1.1 is held as 16.099999999999998 and must count as
    // 161 tenths, not 160. A step below half a tenth has no tenths and no step to keep.
    const double tenths = std::round(x * 10.0);
    const double stepTenths = std::round(step * 10.0);
    // With a step of 0.5, that is 5 tenths, 16.0 passes because 160 divides evenly, and 16.1 fails
    // because 161 leaves 1.
    if (stepTenths != 0.0 && std::fmod(tenths, stepTenths) != 0.0)
        return false;
    // A length equal to either limit is accepted.
    return !(x > upper) && !(x < lower);
}

int CAncArray::CheckEditFreeLen() const
{
    for (int i = 0; i < GetSize(); i++) {
        const CAnchor* anchor = GetAnc(i);
        // Input and interpolated anchors are not tested, so a grid without filled-in edits gives
        // 1.
        if (anchor->m_kind != ANC_KIND_EDIT || IsBlankEdit(i))
            continue;
        if (!AncFreeLenFits(anchor->m_dFreeLen, m_dFreeMarume, m_dFreeMax, m_dFreeMin))
            return 0;
    }
    return 1;
}

void CAncArray::SetSokusen(int retu, CString s)
{
    if (retu < 1 || retu > m_nRetu)
        return;
    // The text is stored in each anchor of the column, not once per column, so all of them have to
    // be written.
    for (int i = 0; i < GetSize(); i++) {
        CAnchor* anchor = GetAnc(i);
        if (anchor->m_retu == retu)
            anchor->m_strSokusen = s;
    }
}

CString CAncArray::GetSokusen(int retu) const
{
    if (retu < 1 || retu > m_nRetu)
        return CString();
    // The first anchor found answers for its column, which holds as long as the text is changed
    // through SetSokusen.
    for (int i = 0; i < GetSize(); i++) {
        const CAnchor* anchor = GetAnc(i);
        if (anchor->m_retu == retu)
            return anchor->m_strSokusen;
    }
    return CString();
}

int CAncArray::SokusenToBikou()
{
    int count = 0;
    for (int i = 0; i < GetSize(); i++) {
        CAnchor* anchor = GetAnc(i);
        // An anchor with an empty m_strSokusen keeps its m_strBikou; otherwise the old text is
        // overwritten. The result counts the anchors written.
        if (!anchor->m_strSokusen.IsEmpty()) {
            anchor->m_strBikou = anchor->m_strSokusen;
            count++;
        }
    }
    return count;
}

CString CAncArray::GetZairyouString() const
{
    // Each part is followed by a comma, the last one too, so empty parts still keep their places.
    return m_strKouzai + "," + m_strKouhou + "," + m_strKikaku + "," + m_strYobina + ",";
}

int AncDecimals(double x)
{
    CString text;
    text.Format("%.3f", x);
    // 12.345 gives "345" and 3 decimals, 12.340 gives "340" and 2, 12.300 and 12.000 give 1. At
    // least one decimal is always asked for.
    const CString digits = text.Right(3);
    if (digits == "000" || digits.GetLength() < 3)
        return 1;
    if (digits[2] > '0')
        return 3;
    if (digits[1] > '0')
        return 2;
    return 1;
}

int CAncArray::GetYotyouKeta() const
{
    return AncDecimals(m_dYotyou);
}

int CAncArray::SerializeData(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        // Loading below reads in exactly this order, with the anchor count and the anchors between
        // the two groups of settings. A change on one side needs the same change on the other.
        ar << m_dYotyou << m_dAncTai << m_dFreeMarume << m_dFreeMax << m_dFreeMin << m_nDan << m_nRetu;
        ar << GetSize();
        for (int i = 0; i < GetSize(); i++)
            GetAnc(i)->SerializeData(ar, version);
        ar << m_dKajyuu << m_nSakukoukei << m_strKouzai << m_strKouhou << m_strKikaku << m_strYobina;
        ar << m_nKakudo << m_strKouji << m_dSemento << m_dMizu << m_dKonwa << m_nMizuhi << m_dLoss;
        ar << m_bHokanDone;
        return 1;
    }
    ar >> m_dYotyou >> m_dAncTai >> m_dFreeMarume >> m_dFreeMax >> m_dFreeMin >> m_nDan >> m_nRetu;
    int count = 0;
    ar >> count;
    // The pages walk the grid tier by tier and column by column: a grid the layout page never makes, or
    // more anchors than its points, is a damaged record and not a loop of two billion tiers.
    if (m_nDan < 0 || m_nDan > kMaxAncDan || m_nRetu < 0 || m_nRetu > kMaxAncRetu || count < 0 ||
        count > m_nDan * m_nRetu)
        AfxThrowArchiveException(CArchiveException::badIndex);
    RemoveAllAnc();
    for (int i = 0; i < count; i++) {
        auto* anchor = new CAnchor;
        // Added before it is read, so that the array already owns the anchor if reading it throws.
        Add(anchor);
        anchor->SerializeData(ar, version);
        // Every anchor stands on a point of the grid: the pages number holes and index rows by its tier
        // and column, so one outside 1..tiers or 1..columns is a damaged record too.
        if (anchor->m_dan < 1 || anchor->m_dan > m_nDan || anchor->m_retu < 1 || anchor->m_retu > m_nRetu)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    ar >> m_dKajyuu >> m_nSakukoukei >> m_strKouzai >> m_strKouhou >> m_strKikaku >> m_strYobina;
    ar >> m_nKakudo >> m_strKouji >> m_dSemento >> m_dMizu >> m_dKonwa >> m_nMizuhi >> m_dLoss;
    ar >> m_bHokanDone;
    return 1;
}
