// The area drawing of a block: its development at the drawing scale, every side with its measured and
// design length, and the triangle numbers, in paper millimetres centred on (0, 0).
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/TriangleBlock.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Distances.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/AreaTexts.h"
#include "slopeworks/area/Com100.h"

#include <cmath>
#include <utility>

namespace {

// Rounded slightly above the true half pi, so a side at exactly plus or minus 90 degrees does not
// count as beyond it and its text is not turned.
constexpr double kHalfPi = 1.570796327;
constexpr double kPi = 3.141592654;
// Sides shorter than this (metres) draw no line.
constexpr double kShortestSide = 1e-7;

// Metres to paper millimetres: at scale 100, 5 m becomes 5 * 1000 / 100 = 50 mm.
CDPoint ToPaper(const CDPoint& p, double scale)
{
    return p * (1000.0 / scale);
}

} // namespace

CMyObList* CBlockArray::MakeZuList()
{
    CopyRoundingInForce();
    CTriangleBlock* block = GetBlock(m_CurBlock);
    // Callers get null both here and from MakeZu when the current block is empty.
    if (block == nullptr)
        return nullptr;
    return block->MakeZu(m_Scale, this);
}

CBlockArray* CTriangleBlock::DrawingSettings() const
{
    return m_pZuSettings != nullptr ? m_pZuSettings : &CCom100::trBlockArray;
}

CMyObList* CTriangleBlock::MakeZu(double scale, CBlockArray* settings)
{
    if (GetSize() == 0)
        return nullptr;
    // Lent to MakeSide and MakeSideText for the length of this call and cleared before returning,
    // so the block keeps no pointer to settings it does not own.
    m_pZuSettings = settings;
    const CBlockArray* site = DrawingSettings();
    const CVect extent = GetExtent();
    const CDPoint centre = (extent.start + extent.end) / 2.0;
    // Turning a copy leaves the block's own corners in their unturned layout frame. The corners
    // are read as they stand: nothing here lays the block out, so that must have been done before.
    CTriangleBlock* copy = MakeRotatedCopy(&centre, m_Angle);

    auto* result = new CMyObList;
    const AreaTextStyle numberStyle = {site->m_Font, site->m_CharSet, site->m_LType5, CCom100::defLayerNum2};
    for (int i = 0; i < copy->GetSize(); ++i) {
        const CTriangle* t = copy->GetTriangle(i);
        // Null for the first row, which is then drawn as standing on nothing whatever its m_Step
        // holds.
        const CTriangle* prev = copy->GetTriangle(i - 1);
        const CDPoint* pt = t->m_Pt;
        const int step = prev == nullptr ? kStepNone : t->m_Step;
        if (step == kStepUp || step == kStepDown) {
            // The corner side A shares with the previous side C (I), the other end of that side (J) and
            // of side A (K).
            CDPoint shared, endC, endA;
            // Layout copies the shared corner from the previous triangle and both get the same
            // rotation, so comparing coordinates still finds it.
            if (pt[0] == prev->m_Pt[3] || pt[0] == prev->m_Pt[2]) {
                shared = pt[0];
                endA = pt[1];
                endC = pt[0] == prev->m_Pt[3] ? prev->m_Pt[2] : prev->m_Pt[3];
            } else if (pt[1] == prev->m_Pt[3] || pt[1] == prev->m_Pt[2]) {
                shared = pt[1];
                endA = pt[0];
                endC = pt[1] == prev->m_Pt[3] ? prev->m_Pt[2] : prev->m_Pt[3];
            }
            CDPoint j = endC;
            CDPoint k = endA;
            // Makes j the nearer end and k the farther. With a previous C of 5 and an A of 3, the
            // line from shared to j is the 3 m both sides have in common, and j to k is the 2 m
            // overhang, which belongs to the outline. With equal lengths j and k meet and MakeSide
            // draws no overhang line. The length -1 keeps texts off these pieces.
            if (prev->m_C > t->m_A)
                std::swap(j, k);
            result->AddTailList(MakeSide(shared, j, 0, scale, -1, -1), 1);
            result->AddTailList(MakeSide(j, k, 1, scale, -1, -1), 1);
            // Undoes the ordering by length: from here k is the end of the previous side C and j
            // the end of side A, so each text is centred on its own full side.
            if (prev->m_C < t->m_A)
                std::swap(j, k);
            // MakeSideText turns a text that would stand upside down, which also reverses its
            // normal. Negating flip for the same directions keeps the value on the intended side
            // of the line. The two lengths get opposite flips so that they do not land on each
            // other.
            int flip = step == kStepDown ? 1 : 0;
            if (std::fabs(std::atan2(k.y - shared.y, k.x - shared.x)) > kHalfPi)
                flip = !flip;
            result->AddTailList(MakeSideText(shared, k, scale, prev->m_C, prev->m_KakkoC, flip), 1);
            result->AddTailList(MakeSideText(shared, j, scale, t->m_A, t->m_KakkoA, !flip), 1);
        } else {
            // Side A spans the whole previous side C here, so one line serves both and only A's
            // lengths are written. It is outline only for the first row, where nothing lies beyond
            // it.
            result->AddTailList(MakeSide(pt[0], pt[1], i == 0 ? 1 : 0, scale, t->m_A, t->m_KakkoA), 1);
        }
        result->AddTailList(MakeSide(pt[1], pt[2], 1, scale, t->m_B, t->m_KakkoB), 1);
        // Only the last side C is drawn as such; an earlier one is covered when the next row draws
        // its side A.
        if (i == copy->GetSize() - 1)
            result->AddTailList(MakeSide(pt[3], pt[2], 1, scale, t->m_C, t->m_KakkoC), 1);
        const bool trapezoid = pt[3] != pt[0];
        // The fourth side has no measured length, and the negative values suppress its texts.
        if (trapezoid)
            result->AddTailList(MakeSide(pt[0], pt[3], 1, scale, -999, -999), 1);
        const CDPoint centroid =
            trapezoid ? (pt[0] + pt[1] + pt[2] + pt[3]) / 4.0 : (pt[0] + pt[1] + pt[2]) / 3.0;
        // The label and mark style come from this block, not from copy, which holds only the
        // default number style.
        CStroke* mark = NewNumberMark(GetNumberString(i + m_Head), ToPaper(centroid, scale), site->m_BangouSize,
                                      m_NumSymbolCode, numberStyle);
        if (mark != nullptr)
            result->AddTail(mark);
    }
    // The triangles go first because the block's destructor does not delete them.
    copy->RemoveAllTriangles();
    delete copy;
    m_pZuSettings = nullptr;

    // The turn was about the centre of the unturned box and kept the layout's origin, so the
    // finished list still has to be measured and moved.
    result->SetMinMax();
    CDPoint low, high;
    result->GetMinMax(&low, &high);
    // Offset moves by minus its argument: the box centre goes to the origin.
    CDPoint centreOfBox = (low + high) / 2.0;
    result->Offset(&centreOfBox, 1);
    result->SetMinMax();
    result->SetStop(0);
    return result;
}

CMyObList* CTriangleBlock::MakeSide(CDPoint p1, CDPoint p2, int outline, double scale, double length, double design)
{
    const CBlockArray* site = DrawingSettings();
    auto* list = new CMyObList;
    if (Hypot(p1, p2) > kShortestSide) {
        auto* line = new CLine;
        const CDPoint q1 = ToPaper(p1, scale);
        const CDPoint q2 = ToPaper(p2, scale);
        line->AddPt(q1.x, q1.y);
        line->AddPt(q2.x, q2.y);
        line->SetProperty(0, outline == 1 ? site->m_LType1 : site->m_LType2);
        line->SetProperty(1, CCom100::defLayerNum1);
        line->SetProperty(2, static_cast<int>(scale));
        list->AddTail(line);
    }
    // Tested apart from the line, so a zero or negative length gives a line without texts.
    if (length > 0)
        list->AddTailList(MakeSideText(p1, p2, scale, length, design, 0), 1);
    return list;
}

CMyObList* CTriangleBlock::MakeSideText(CDPoint p1, CDPoint p2, double scale, double length, double design, int flip)
{
    const CBlockArray* site = DrawingSettings();
    const double h = site->m_ZuTextH;
    const double w = site->m_ZuTextW;
    const CDPoint q1 = ToPaper(p1, scale);
    const CDPoint q2 = ToPaper(p2, scale);
    const CDPoint mid = (q1 + q2) / 2.0;
    double angle = MyAtan(&q1, &q2);
    // Keeps the text readable from left to right: a side running at 170 degrees is lettered at
    // 350, along the same line.
    if (std::fabs(angle) > kHalfPi)
        angle = NormalizeAngle(angle + kPi);
    const CDPoint normal(std::cos(angle + kHalfPi), std::sin(angle + kHalfPi));
    const bool designShown = site->m_KakkoOn1 == 1;
    // Offsets along the normal of the two text rows, d1 for the row next to the line and d2 for
    // the one above it. With h = 3 they are 0.3 and 3. Flipped, the rows hang below the line: a
    // text anchored at its bottom needs -3 to fit under it, and d1 becomes -6 when a design value
    // shares that side.
    double d1 = 0.1 * h;
    double d2 = h;
    if (flip == 1) {
        d1 = d2 = -h;
        if (site->m_KakkoPos != 2 && designShown)
            d1 = -2.0 * h;
    }
    const CDPoint o1 = normal * d1;
    const CDPoint o2 = normal * d2;
    const int scaleProperty = static_cast<int>(scale);
    auto* list = new CMyObList;
    if (length > 0) {
        CString text = AreaKindString(length, kAreaKindSide);
        if (designShown)
            text += AreaPadding(kAreaKindDesignSide, kAreaKindSide);
        // With m_KakkoPos 1 the measured and design values exchange rows; without a design value
        // the measured one stays at o1.
        const CDPoint at = site->m_KakkoPos == 1 && designShown ? mid + o2 : mid + o1;
        CText* value = NewAreaText(text, at, w, h, angle, kAreaTextCentreBottom,
                                   {site->m_Font, site->m_CharSet, site->m_LType5, CCom100::defLayerNum2});
        value->SetProperty(2, scaleProperty);
        list->AddTail(value);
    }
    if (design > 0 && designShown) {
        CString text = AreaKindString(design, kAreaKindDesignSide);
        if (site->m_KakkoDisp1 == 1)
            text = "(" + text + ")";
        text += AreaPadding(kAreaKindSide, kAreaKindDesignSide);
        // For m_KakkoPos other than 0 or 1 the design value goes across the line from the measured
        // one, anchored at its top so that the two mirror each other.
        CDPoint at = mid - o1;
        unsigned flags = kAreaTextCentreTop;
        if (site->m_KakkoPos == 0) {
            at = mid + o2;
            flags = kAreaTextCentreBottom;
        } else if (site->m_KakkoPos == 1) {
            at = mid + o1;
            flags = kAreaTextCentreBottom;
        }
        CText* value = NewAreaText(text, at, w, h, angle, flags,
                                   {site->m_Font, site->m_CharSet, site->m_LType6, CCom100::defLayerNum3});
        value->SetProperty(2, scaleProperty);
        list->AddTail(value);
    }
    return list;
}
