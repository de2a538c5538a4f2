// CCom120::MakeAncTypeHyouList: the summary by anchor type, one row of two lines per type (the type's total
// above the value of one anchor in parentheses), 20 types a page and a totals row on the last page.
#include "slopeworks/anchors/Com120.h"

#include "core/entities/MyObList.h"
#include "slopeworks/anchors/AncHyouParts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Builds the type summary as drawing elements in a new list. The columns are laid out once, from
// the settings and the soil classes found in the types, and that layout then serves the lines,
// headings and cells of each page. A page draws its ruling and headings before its types, while
// the count and the column sums build up from page to page until the last one prints them. Heights
// run downwards from 0 at the table's top, so y is negative inside the table.
constexpr double kTypeRowHeight = 12.0;
constexpr double kTotalRowHeight = 6.0;
// The row's base line stands this far above the bottom of the row; the two value lines 2.0 above and
// below it.
constexpr double kTypeRowBase = 4.0;
// In a row 12 high this puts the total 6 and the value of one anchor 2 above the row's bottom.
constexpr double kValueLineOffset = 2.0;
constexpr double kCellMargin = 2.0;
constexpr double kValueMargin = 1.7;
constexpr double kTotalBaseline = 1.0;
// Half of the 45 that the No and name columns take together (10 + 35), since the totals row joins
// them into one cell; a change to either width has to be followed here.
constexpr double kTotalCentreX = 22.5;
constexpr double kTotalSpacing = 12.0;
constexpr const char* kTypeTitle = "アンカータイプ別集計表";
constexpr const char* kTypeNote = "( )内はアンカー1本当たり数量";
constexpr double kNoteGap = 1.0;

// The numbers start at 1 and follow the order of the array in TypeColumn. With five soil classes
// the values run from 4 to 12 and the soils from 8.
enum TypeColumnNumber {
    kColNo = 1,
    kColName,
    kColNum,
    kColFirstValue,   // 全長, then アンカー長, 反力体等の厚さ, 削孔長 and the soil classes
    kColFirstSoil = kColFirstValue + 4,
    kColLastSoil = kColFirstSoil + SOIL_COUNT - 1,
    kTypeColumnCount = kColLastSoil,
};

const AncHyouColumn& TypeColumn(int number)
{
    static const AncHyouColumn own[] = {
        {{{"No", -11}, {nullptr, 0}, {nullptr, 0}}, 10},
        {{{"アンカータイプ", -9}, {"(アンカー長)", -13}, {nullptr, 0}}, 35},
        {{{"本数", -9}, {"(本)", -15}, {nullptr, 0}}, 10},
        kHyouTendonColumn,
        {{{"アンカー長", -9}, {"(m)", -15}, {nullptr, 0}}, 20},
        kHyouHanColumn,
        kHyouSakkouColumn,
        kHyouSoilColumns[0],
        kHyouSoilColumns[1],
        kHyouSoilColumns[2],
        kHyouSoilColumns[3],
        kHyouSoilColumns[4],
    };
    // The number must lie between 1 and kTypeColumnCount; it is not checked here.
    return own[number - 1];
}

bool IsSoilColumn(int number)
{
    return number >= kColFirstSoil && number <= kColLastSoil;
}

// The value column index of CAncType (0 tendon length .. 8 the last soil class) of a table column.
int ValueIndex(int number)
{
    return number - kColFirstValue;
}

std::vector<AncHyouShown> ShownTypeColumns(const CAncSettei& settei, const CAncTypeArray& types)
{
    int exist[SOIL_COUNT] = {};
    types.GetSoilExist(exist);
    bool soils[SOIL_COUNT] = {};
    AncHyouShownSoils(settei.TypeCad2[0], exist, settei.TypeCad2 + 1, soils);
    // The first three columns pass without a setting, so the layout has a last column to take the
    // page width from. Columns 4 to 7 follow TypeCad1[0] to TypeCad1[3], the soils the flags
    // worked out above.
    auto shown = [&](int number) {
        if (number >= kColFirstValue && number < kColFirstSoil)
            return settei.TypeCad1[number - kColFirstValue] != 0;
        if (IsSoilColumn(number))
            return soils[number - kColFirstSoil];
        return true;
    };
    return AncHyouLayout(kTypeColumnCount, shown, TypeColumn);
}

}  // namespace

CMyObList* CCom120::MakeAncTypeHyouList()
{
    auto list = std::make_unique<CMyObList>();
    const CAncTypeArray& types = m_ancType;
    const int count = types.GetSize();
    const std::vector<AncHyouShown> columns = ShownTypeColumns(m_ancSettei, types);
    const double pageWidth = columns.back().left + columns.back().width;
    double soilWidth = 0.0;
    // Negative means that no soil column has been met yet, so only the first one sets it.
    double firstSoilLeft = -1.0;
    for (const AncHyouShown& column : columns) {
        if (IsSoilColumn(column.number)) {
            soilWidth += column.width;
            if (firstSoilLeft < 0.0)
                firstSoilLeft = column.left;
        }
    }
    // Indexed by column number, which leaves entry 0 unused; declared outside the page loop
    // because the totals cover all pages.
    double sums[kTypeColumnCount + 1] = {};
    int totalCount = 0;

    AncHyouBuilder table(*this, *list);
    for (const AncHyouPage& page : AncHyouPages(count, pageWidth)) {
        const bool last = page.last;
        const int first = page.first;
        const int onPage = page.rows;
        const double x0 = page.x0;
        const double x1 = page.x1;
        const double rowsBottom = -kHyouHeaderHeight - kTypeRowHeight * onPage;
        const double bottom = last ? rowsBottom - kTotalRowHeight : rowsBottom;

        for (const AncHyouShown& column : columns) {
            if (column.number == kColLastSoil)
                continue;
            const double x = x0 + column.left + column.width;
            // The divider after No stops above the totals row, where No and name form one cell.
            // Soil dividers start lower, leaving room for their common title.
            if (column.number == kColNo)
                table.Line(x, 0.0, x, rowsBottom);
            else if (IsSoilColumn(column.number))
                table.Line(x, kHyouSoilLineY, x, bottom);
            else
                table.Line(x, 0.0, x, bottom);
        }
        table.RowLines(x0, x1, -kHyouHeaderHeight, kTypeRowHeight, last ? onPage + 1 : onPage, last);
        table.Frame(x0, x1, bottom);
        // The soil columns end the table, so their block is measured back from x1.
        if (soilWidth > 0.0)
            table.Line(x1 - soilWidth, kHyouSoilLineY, x1, kHyouSoilLineY);

        table.Text(kTypeTitle, x0, kHyouTitleY, kHyouLeft);
        table.Text(kTypeNote, x1, bottom - kNoteGap, kHyouRightTop);
        for (const AncHyouShown& column : columns)
            table.Headers(TypeColumn(column.number), x0 + column.left);
        if (soilWidth > 0.0)
            table.Text(kHyouSoilTitle, x0 + firstSoilLeft + soilWidth / 2.0, kHyouSoilTitleY, kHyouCentre);

        for (int j = 1; j <= onPage; j++) {
            // first counts from 0: with first 20 and j 1 this is element 20, printed as No 21.
            const CAncType& type = *types.GetType(first + j - 1);
            const double base = -kHyouHeaderHeight - kTypeRowHeight * j + kTypeRowBase;
            for (const AncHyouShown& column : columns) {
                const double left = x0 + column.left;
                const double right = left + column.width;
                if (column.number == kColNo) {
                    table.Text(AncHyouNumber("%.0f", first + j), right - kCellMargin, base, kHyouRight);
                } else if (column.number == kColName) {
                    table.Text(type.m_strTypeName, left + kCellMargin, base, kHyouLeft);
                } else if (column.number == kColNum) {
                    table.Text(AncHyouNumber("%.0f", type.m_nNum), right - kCellMargin, base, kHyouRight);
                    totalCount += type.m_nNum;
                } else {
                    const int value = ValueIndex(column.number);
                    // An unset value for one anchor leaves both lines blank and adds nothing to
                    // the sum.
                    if (!AncIsSet(type.GetValue(value)))
                        continue;
                    const bool tendon = value == 0;
                    table.Text(AncHyouNumber(tendon ? "%.3f" : "%.1f", type.GetSumValue(value)),
                               right - kValueMargin, base + kValueLineOffset, kHyouRight);
                    table.Text(AncHyouNumber(tendon ? "(%.3f)" : "(%.1f)", type.GetValue(value)),
                               right - kValueMargin, base - kValueLineOffset, kHyouRight);
                    // The sum takes the value itself, not the printed text: two types at 1.04 each
                    // show 1.0 but total 2.1.
                    sums[column.number] += type.GetSumValue(value);
                }
            }
        }

        if (!last)
            continue;
        const double y = bottom + kTotalBaseline;
        table.Text(kAncTotalName, x0 + kTotalCentreX, y, kHyouCentre, kTotalSpacing);
        for (const AncHyouShown& column : columns) {
            const double right = x0 + column.left + column.width;
            if (column.number == kColNum)
                table.Text(AncHyouNumber("%.0f", totalCount), right - kCellMargin, y, kHyouRight);
            else if (column.number >= kColFirstValue && sums[column.number] != 0.0)
                table.Text(AncHyouNumber(ValueIndex(column.number) == 0 ? "%.3f" : "%.1f", sums[column.number]),
                           right - kValueMargin, y, kHyouRight);
        }
    }
    list->SetMinMax();
    // release() hands the list to the caller, who has to delete it; up to here an exception would
    // free it.
    return list.release();
}
