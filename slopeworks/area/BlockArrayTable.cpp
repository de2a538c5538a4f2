// The area table of the current block and the blocks that join it: number, sides, s (or the shape) and
// area of every triangle, the design values in brackets, and the total; cut into parts of m_MaxRow rows
// that stand side by side, its top left corner at (0, 0), in paper millimetres.
#include "slopeworks/area/BlockArray.h"

#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "slopeworks/area/AreaRounding.h"
#include "slopeworks/area/AreaTexts.h"
#include "slopeworks/area/Com100.h"

#include <cmath>

namespace {

// The titles of the fourth column by m_CellTytle.
const char* const kCellTytles[] = {"(A+B+C)/2", "ｄ", "Ｄ", "ｑ", "Ｑ"};
// The null entry is the s column; the heading loop takes its title from kCellTytles instead, so
// index 4 must not be read as a string here.
const char* const kHeadings[] = {"ＮＯ．", "Ａ(m)", "Ｂ(m)", "Ｃ(m)", nullptr, "面積(㎡)"};
constexpr const char* kTotalLabel = "合計";
// Texts stand this far above a row's lower line, and right-aligned values this far inside their cell.
constexpr double kRowGap = 0.3;
constexpr double kCellInset = 0.6;
// Height of the block name above the table's top line, which lies at y = 0.
constexpr double kTitleY = 0.6;
constexpr double kTitleSize = 5.0;

// A sum that is not a number gets the fixed text instead of going through the number formatting.
CString TotalText(double total, int kind)
{
    return std::isnan(total) ? CString(kAreaNotANumber) : AreaKindString(total, kind);
}

} // namespace

// Builds the parts from 0 upwards. Both sums start at zero here because MakeHyouPart adds to them
// part by part and the last part prints them. The caller owns the returned list, which holds no
// entities when there are no rows.
CMyObList* CBlockArray::MakeHyouList()
{
    m_HyouSum = 0.0;
    m_HyouKakkoSum = 0.0;
    auto* list = new CMyObList;
    // Fewer than one row a part (settings restored from outside) would add empty parts for ever.
    const int rows = m_MaxRow < 1 ? 1 : m_MaxRow;
    for (int part = 0; MakeHyouPart(list, rows, part); ++part) {
    }
    list->SetMinMax();
    return list;
}

CLine* CBlockArray::MakeHyouLine(CDPoint p1, CDPoint p2, int lineType, int layer)
{
    auto* line = new CLine;
    line->AddPt(p1.x, p1.y);
    line->AddPt(p2.x, p2.y);
    line->SetProperty(0, lineType);
    line->SetProperty(1, layer);
    return line;
}

CText* CBlockArray::AddHyouText(CObList* list, CString text, CDPoint origin, double width, double height, UINT flags,
                                int lineType, int layer)
{
    CText* entity = NewAreaText(text, origin, width, height, 0.0, flags, {m_Font, m_CharSet, lineType, layer});
    list->AddTail(entity);
    return entity;
}

// Adds one part to the list and returns 1, or returns 0 when the part has no rows, which ends the
// loop in MakeHyouList. The parts have to be made once each and in order, since the final one
// prints the sums gathered so far.
int CBlockArray::MakeHyouPart(CObList* list, int rows, int part)
{
    CopyRoundingInForce();
    const bool leftOut = TableLeavesOutS(m_CellTytle);
    // Set before any value text or area is made, and on each call, so that a setting from an
    // earlier table does not linger.
    AreaRoundingInForce().finerS = leftOut ? 1 : 0;
    if (GetSize() == 0 || GetBlock(m_CurBlock) == nullptr || rows < 1)
        return 0;
    // The rows are those the walk below lists: the current block and every block joined to it, before
    // or after it.
    int total = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (i == m_CurBlock || GetBlock(i)->m_Group == m_CurBlock)
            total += static_cast<int>(GetBlock(i)->GetSize());
    }
    // With 30 rows a part and 65 triangles, part 0 lists rows 0 to 29, part 1 rows 30 to 59 and
    // part 2, the final one, rows 60 to 64; part 3 starts at 90 and returns 0. With exactly 60
    // triangles part 1 is already final, so no part holds a total alone.
    const int first = rows * part;
    const bool final = total <= first + rows;
    const int last = final ? total - 1 : first + rows - 1;
    if (total <= first)
        return 0;

    // The layers come from the command's statics, not from this site. CCom100::OnCommandChoice
    // runs StoreSettings before it makes the table, so they match what the dialog left in the
    // site.
    const int L4 = CCom100::defLayerNum4, L5 = CCom100::defLayerNum5;
    const int L6 = CCom100::defLayerNum6, L7 = CCom100::defLayerNum7;
    const int ncols = leftOut ? 5 : 6;
    const double cw = m_CellW;
    const double x0 = part * cw * (leftOut ? 7.5 : 6.5);
    const double right = x0 + ncols * cw;
    list->AddTail(MakeHyouLine(CDPoint(x0, 0.0), CDPoint(right, 0.0), m_LType3, L5));

    double y = kRowGap - m_CellH;
    // Counts the headings drawn, apart from k, so that the area heading moves one column left when
    // the s column is left out.
    int shown = 0;
    for (int k = 0; k < 6; ++k) {
        if (k == 4 && leftOut)
            continue;
        const CString heading = k == 4 ? kCellTytles[m_CellTytle] : kHeadings[k];
        double width = m_StrW;
        const int n = heading.GetLength();
        if (k == 4 && n * m_StrW / 2.0 > cw)
            width = cw / (2.0 * n);
        AddHyouText(list, heading, CDPoint(x0 + cw / 2.0 + shown * cw, y), width, m_StrH, kAreaTextCentreBottom,
                    m_LType5, L6);
        ++shown;
    }
    y = -m_CellH;
    list->AddTail(MakeHyouLine(CDPoint(x0, y), CDPoint(right, y), m_LType3, L5));
    if (part == 0 && m_HyouTytleOn == 1) {
        AddHyouText(list, GetBlock(m_CurBlock)->m_Name, CDPoint(x0, kTitleY), kTitleSize, kTitleSize,
                    kAreaTextLeftBottom, m_LType5, L4);
    }

    const bool kakko = m_KakkoOn2 == 1;
    const CString sidePad = AreaPadding(kAreaKindDesignSide, kAreaKindSide);
    const CString areaPad = AreaPadding(kAreaKindDesignArea, kAreaKindArea);
    const CString designSidePad = AreaPadding(kAreaKindSide, kAreaKindDesignSide);
    const CString designAreaPad = AreaPadding(kAreaKindArea, kAreaKindDesignArea);
    double sum = 0.0;
    double designSum = 0.0;
    int row = 0;
    // Blocks are listed in index order, so a joined block with a lower index comes before the
    // current one. The row count runs on across the blocks.
    for (int b = 0; b < GetSize(); ++b) {
        CTriangleBlock* blk = GetBlock(b);
        if (b != m_CurBlock && blk->m_Group != m_CurBlock)
            continue;
        for (int t = 0; t < blk->GetSize(); ++t, ++row) {
            if (row < first)
                continue;
            // Leaves this block only; row stays above last, so each later block stops at its first
            // triangle too.
            if (row > last)
                break;
            const CTriangle* tri = blk->GetTriangle(t);
            // The shape before is looked up in the block, not in the part, so a row's values do
            // not change when a part begins with it. The first triangle of each block counts as
            // following a plain triangle.
            const int prevShape = t > 0 ? blk->GetTriangle(t - 1)->m_Shape : kShapeTriangle;
            y = y - m_CellH + kRowGap;
            AddHyouText(list, blk->GetNumberString(blk->m_Head + t), CDPoint(x0 + cw / 2.0, y), m_StrW, m_StrH,
                        kAreaTextCentreBottom, m_LType5, L6);
            // Right edge of the first value column less the inset: with columns of 20 mm in part
            // 0, 39.4, then 59.4 and so on.
            double x = x0 + 2.0 * cw - kCellInset;
            const double valueY = m_KakkoDisp3 == 1 ? y + m_StrH : y;
            for (int column = 0; column < 5; ++column) {
                if (column == 3 && leftOut)
                    continue;
                CString text = tri->GetValueString(column, 0, prevShape);
                // Stands in for the closing bracket of the design value, so that the digits of
                // both end alike.
                if (kakko && m_KakkoDisp2 == 1)
                    text += " ";
                if (kakko)
                    text += column < 4 ? sidePad : areaPad;
                AddHyouText(list, text, CDPoint(x, valueY), m_StrW, m_StrH, kAreaTextRightBottom, m_LType5, L6);
                x += cw;
            }
            // Adds the area as the row lists it. One area that is not a number makes the whole
            // total so, across the parts as well.
            sum += ListedRowArea(*tri, 0, prevShape);
            // A negative design side means the row has no design values: nothing is written and
            // nothing added to the design sum.
            if (kakko && tri->m_KakkoA >= 0 && tri->m_KakkoB >= 0 && tri->m_KakkoC >= 0) {
                x = x0 + 2.0 * cw - kCellInset;
                const double designY = m_KakkoDisp3 == 0 ? y + m_StrH : y;
                for (int column = 0; column < 5; ++column) {
                    if (column == 3 && leftOut)
                        continue;
                    // The cell stays empty but x still moves on, unlike a left-out column, which
                    // takes no space.
                    if (column == 3 && tri->m_Shape == kShapeTrapezoid) {
                        x += cw;
                        continue;
                    }
                    CString text = tri->GetValueString(column, 1, prevShape);
                    if (m_KakkoDisp2 == 1)
                        text = "(" + text + ")";
                    text += column < 4 ? designSidePad : designAreaPad;
                    AddHyouText(list, text, CDPoint(x, designY), m_StrW, m_StrH, kAreaTextRightBottom, m_LType6, L7);
                    x += cw;
                }
                designSum += ListedRowArea(*tri, 1, prevShape);
            }
            y = y - kRowGap;
            list->AddTail(MakeHyouLine(CDPoint(x0, y - kRowGap), CDPoint(right, y - kRowGap), m_LType4, L5));
        }
    }
    // The tail is the line under this part's last row, at the height where the border is drawn
    // below. It goes so that the two do not overlap; in the final part it stays, dividing the rows
    // from the total.
    if (!final)
        delete list->RemoveTail();
    m_HyouSum += sum;
    m_HyouKakkoSum += designSum;

    if (final) {
        y = y + kRowGap - m_CellH;
        AddHyouText(list, kTotalLabel, CDPoint(x0 + cw / 2.0, y), m_StrW, m_StrH, kAreaTextCentreBottom, m_LType5, L6);
        const double totalX = right - kCellInset;
        CString text = TotalText(m_HyouSum, kAreaKindArea);
        if (kakko && m_KakkoDisp2 == 1)
            text += " ";
        if (kakko)
            text += areaPad;
        AddHyouText(list, text, CDPoint(totalX, m_KakkoDisp3 == 1 ? y + m_StrH : y), m_StrW, m_StrH,
                    kAreaTextRightBottom, m_LType5, L6);
        // The design total counts every part's design areas, not only this part's.
        if (kakko && (m_HyouKakkoSum > 0 || std::isnan(m_HyouKakkoSum))) {
            // A sum that is not a number is never greater than 0, hence its own test in the
            // condition; a design sum of 0 prints nothing.
            CString design = TotalText(m_HyouKakkoSum, kAreaKindDesignArea);
            if (m_KakkoDisp2 == 1)
                design = "(" + design + ")";
            design += designAreaPad;
            AddHyouText(list, design, CDPoint(totalX, m_KakkoDisp3 == 0 ? y + m_StrH : y), m_StrW, m_StrH,
                        kAreaTextRightBottom, m_LType6, L7);
        }
    }
    const double bottom = y - kRowGap;
    list->AddTail(MakeHyouLine(CDPoint(x0, bottom), CDPoint(right, bottom), m_LType3, L5));
    // One line more than there are columns. They come last because their length depends on where
    // the rows and the total ended.
    for (int c = 0; c <= ncols; ++c) {
        const double x = x0 + c * cw;
        list->AddTail(
            MakeHyouLine(CDPoint(x, 0.0), CDPoint(x, bottom), c == 0 || c == ncols ? m_LType3 : m_LType4, L5));
    }
    return 1;
}
