// CAncArray: the anchor grid of one slope (tiers by columns, one CAnchor per grid point, which the array
// owns), with the anchor material and the common settings that apply to all its anchors: the length
// derivation, the interpolation of each tier between its input anchors, the counts the pages show, and
// the grid record of the anchor file.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "slopeworks/anchors/Anchor.h"

class CArchive;

// The orders of SortAnc.
constexpr int ANC_SORT_DAN = 1;   // 段順: tier ascending, then column ascending
constexpr int ANC_SORT_RETU = 0;  // 列順 (any mode but 1): column ascending, then tier descending

class CAncArray : public CObArray {
public:
    CAncArray();
    ~CAncArray() override;
    CAncArray(const CAncArray&) = delete;
    CAncArray& operator=(const CAncArray&) = delete;

    // Every field to its default and the array emptied (the anchors are not deleted: RemoveAllAnc).
    void Init();
    void RemoveAllAnc();
    // The anchor at a position; a position outside the array throws CInvalidArgException.
    CAnchor* GetAnc(int index) const;
    // The first anchor of that tier and column, or null.
    CAnchor* FindAnc(int dan, int retu) const;
    // A grid of nDan x nRetu in tier order, keeping the anchors that stay inside it.
    void Resize(int nDan, int nRetu);
    // This grid becomes a copy of src, with clones of its anchors.
    void Copy(const CAncArray& src);
    int IsEqual(const CAncArray& other) const;
    // Exchange sort in mode ANC_SORT_DAN or any other (列順); the count minus 1.
    int SortAnc(int mode);

    int CountDan(int dan) const;
    // 1 when the position holds an edited anchor without any soil length.
    int IsBlankEdit(int index) const;
    int CountSetti() const;
    // 1 when the position holds an anchor (not a blank edit) of a tier between the smaller and the larger
    // of d1 and d2.
    int IsSettiDan(int index, int d1, int d2) const;
    int CountSettiDan(int d1, int d2) const;
    // flag[i] 1 when any anchor has soil length i set; the anchor count.
    int GetSoilExist(int flag[SOIL_COUNT]) const;
    int HasNoHokanKind() const;
    // 0 when an edited anchor (not blank) has a free length off the rounding step or outside the limits.
    int CheckEditFreeLen() const;
    void SetSokusen(int retu, CString s);
    CString GetSokusen(int retu) const;
    int SokusenToBikou();
    CString GetZairyouString() const;
    int GetYotyouKeta() const;

    // Length derivation of one anchor, the interpolation of all tiers and its steps (AncArrayHokan.cpp).
    void CalcAncLength(int index);
    void CalcHokan();
    void HokanOne(int left, int right, int target);
    void SetHokanDetail(int index);

    // The grid record. Loading refuses (CArchiveException badIndex) a grid beyond kMaxAncDan x kMaxAncRetu
    // or an anchor count above its grid points. 1.
    int SerializeData(CArchive& ar, int version);

    double m_dYotyou;
    double m_dAncTai;
    double m_dFreeMarume;
    double m_dFreeMax;
    double m_dFreeMin;
    int m_nDan;
    int m_nRetu;
    double m_dKajyuu;
    int m_nSakukoukei;
    CString m_strKouzai;
    CString m_strKouhou;
    CString m_strKikaku;
    CString m_strYobina;
    int m_nKakudo;
    CString m_strKouji;
    double m_dSemento;
    double m_dMizu;
    double m_dKonwa;
    int m_nMizuhi;
    double m_dLoss;
    int m_bHokanDone;

private:
    // Every field of the table (not the anchors) from src.
    void CopyFields(const CAncArray& src);
};

// The decimals with which a tendon length is printed, from the last three digits of "%.3f" of x.
int AncDecimals(double x);
// The free length check of an edited anchor: x on the rounding step (in whole tenths, a step of 0 tenths
// not tested) and within the limits.
bool AncFreeLenFits(double x, double step, double upper, double lower);
