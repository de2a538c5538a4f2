// CCom120::MakeAncHyouList: the 規格一覧表 of one tier, one row per anchor with its hole number,
// material, lengths, drilling lengths per soil class and remarks, 20 rows a page and a totals row on the
// last page.
#include "slopeworks/anchors/Com120.h"

#include "core/entities/MyObList.h"
#include "slopeworks/anchors/AncHyouParts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double kRowHeight = 6.0;
// Cell texts stand this far above the bottom of their row, and this far inside the column's edge.
constexpr double kCellBaseline = 1.0;
constexpr double kCellMargin = 3.0;
constexpr double kRemarksSpacing = 4.0;
// "合計" spreads over the columns 1 to 5 with this spacing for each of them shown.
constexpr double kTotalSpacingPerColumn = 4.0;
constexpr const char* kBlankEditMark = "－";

// Numbered from 1 without gaps, in drawing order. The numbers index TierColumn, the sums and the
// settings switches, and the range tests below depend on neighbouring values. The soil columns
// take 13 to 17 and the remarks 18, which is also the count.
enum TierColumnNumber {
    kColKouNo = 1,
    kColYobina,
    kColKajyuu,
    kColKakudo,
    kColSakukoukei,
    kColTendon,
    kColYotyou,
    kColAncLen,
    kColFreeLen,
    kColAncTai,
    kColHan,
    kColSakkou,
    kColSoil0,
    kColSoil4 = kColSoil0 + SOIL_COUNT - 1,
    kColBikou,
    kTierColumnCount = kColBikou,
};

// The columns in their order, from 1; the soil columns and three others take the shared headers.
const AncHyouColumn& TierColumn(int number)
{
    // The entries must follow TierColumnNumber exactly, because the lookup is by position only.
    static const AncHyouColumn own[] = {
        {{{"孔番号", -9}, {nullptr, 0}, {nullptr, 0}}, 20},
        {{{"呼び名", -9}, {nullptr, 0}, {nullptr, 0}}, 20},
        {{{"設計荷重", -9}, {"(kN)", -15}, {nullptr, 0}}, 20},
        {{{"打設角", -9}, {"(°)", -15}, {nullptr, 0}}, 15},
        {{{"削孔径", -9}, {"(mm)", -15}, {nullptr, 0}}, 15},
        kHyouTendonColumn,
        {{{"緊張余長", -9}, {"(m)", -15}, {nullptr, 0}}, 20},
        {{{"アンカー長", -9}, {"(m)", -15}, {nullptr, 0}}, 20},
        {{{"自由長", -9}, {"(m)", -15}, {nullptr, 0}}, 15},
        {{{"アンカー", -7}, {"体長", -11}, {"(m)", -15}}, 15},
        kHyouHanColumn,
        kHyouSakkouColumn,
        kHyouSoilColumns[0],
        kHyouSoilColumns[1],
        kHyouSoilColumns[2],
        kHyouSoilColumns[3],
        kHyouSoilColumns[4],
        {{{"備考", -9}, {nullptr, 0}, {nullptr, 0}}, 20},
    };
    return own[number - 1];
}

bool IsSoilColumn(int number)
{
    return number >= kColSoil0 && number <= kColSoil4;
}

// The value of a number column (3 to 17) for one anchor of the grid, and its format.
struct TierValue {
    // Stays false for an unset value, and the cell is then left empty.
    bool set = false;
    double value = 0.0;
    const char* format = "%.1f";
};

TierValue ValueOf(int number, const CAnchor& anchor, const CAncArray& grid)
{
    TierValue cell;
    // The three helpers differ only in format: three decimals, one decimal (the default) and none.
    // Each tests for the unset marker of its own type.
    auto number3 = [&](double v) {
        cell.set = AncIsSet(v);
        cell.value = v;
        cell.format = "%.3f";
    };
    auto number1 = [&](double v) {
        cell.set = AncIsSet(v);
        cell.value = v;
    };
    // Takes an int so that the integer overload of AncIsSet compares with the integer marker,
    // before the value becomes a double.
    auto whole = [&](int v) {
        cell.set = AncIsSet(v);
        cell.value = v;
        cell.format = "%.0f";
    };
    switch (number) {
    case kColKajyuu:
        number1(grid.m_dKajyuu);
        break;
    case kColKakudo:
        whole(grid.m_nKakudo);
        break;
    case kColSakukoukei:
        whole(grid.m_nSakukoukei);
        break;
    case kColTendon:
        number3(anchor.m_dTendon);
        break;
    case kColYotyou:
        number3(anchor.m_dYotyou);
        break;
    case kColAncLen:
        number1(anchor.m_dAncLen);
        break;
    case kColFreeLen:
        number1(anchor.m_dFreeLen);
        break;
    case kColAncTai:
        number1(anchor.m_dAncTai);
        break;
    case kColHan:
        number1(anchor.m_dHan);
        break;
    case kColSakkou:
        number1(anchor.m_dSakkou);
        break;
    default:
        // Numbers outside the soil range fall through with set still false.
        if (IsSoilColumn(number))
            number1(anchor.m_dSoil[number - kColSoil0]);
        break;
    }
    return cell;
}

// The table's columns as the settings show them.
std::vector<AncHyouShown> ShownTierColumns(const CAncSettei& settei, const CAncArray& grid)
{
    int exist[SOIL_COUNT] = {};
    grid.GetSoilExist(exist);
    bool soils[SOIL_COUNT] = {};
    // The switches and the soil classes found in the grid go in together; soils receives one flag
    // per class. The flags in exist cover the whole grid, not just the tier being drawn.
    AncHyouShownSoils(settei.ancCad3[0], exist, settei.ancCad3 + 1, soils);
    auto shown = [&](int number) {
        // The column number is itself the index here: column 2 reads ancCad1[2], column 5 reads
        // ancCad1[5].
        if (number >= kColYobina && number <= kColSakukoukei)
            return settei.ancCad1[number] != 0;   // ancCad1_3 .. ancCad1_6
        // Shifted to start at 0, so column 6 reads ancCad2[0] and column 12 reads ancCad2[6].
        if (number >= kColTendon && number <= kColSakkou)
            return settei.ancCad2[number - kColTendon] != 0;
        if (IsSoilColumn(number))
            return soils[number - kColSoil0];
        if (number == kColBikou)
            return settei.ancCad1[6] != 0;
        // Only the hole number gets here; it has no switch and is shown in every table.
        return true;
    };
    return AncHyouLayout(kTierColumnCount, shown, TierColumn);
}

CString TierTitle(int dan, const CAncSettei& settei, const CAncArray& grid)
{
    CString title;
    title.Format("アンカー工規格一覧表 %d段目", dan);
    // A name needs both its switch and a text, so the title never ends in empty brackets.
    const bool kouhou = settei.ancCad1[0] != 0 && !grid.m_strKouhou.IsEmpty();
    const bool kikaku = settei.ancCad1[1] != 0 && !grid.m_strKikaku.IsEmpty();
    if (kouhou && kikaku)
        title += "　(" + grid.m_strKouhou + "　" + grid.m_strKikaku + ")";
    else if (kouhou)
        title += "　(" + grid.m_strKouhou + ")";
    else if (kikaku)
        title += "　(" + grid.m_strKikaku + ")";
    return title;
}

}  // namespace

// Collects the rows of the tier, lays out the shown columns, then draws page by page while adding
// up the sums that the last page prints. The unique_ptr frees the list if anything throws on the
// way.
CMyObList* CCom120::MakeAncHyouList(int dan)
{
    auto list = std::make_unique<CMyObList>();
    const CAncArray& grid = m_anchor;
    const CAncSettei& settei = m_ancSettei;

    // The rows: the anchors of the tier that stand, by column.
    std::vector<int> rows;
    for (int i = 0; i < grid.GetSize(); i++) {
        const CAnchor* anchor = grid.GetAnc(i);
        if (anchor->m_dan == dan && anchor->m_kind != ANC_KIND_NONE)
            rows.push_back(i);
    }
    // Sorts indexes into the grid, so the shared grid keeps its order. Anchors with the same
    // column number stay in grid order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return grid.GetAnc(a)->m_retu < grid.GetAnc(b)->m_retu; });
    const int count = (int)rows.size();
    const std::vector<AncHyouShown> columns = ShownTierColumns(settei, grid);
    // Relies on at least one column, which the hole number provides.
    const double pageWidth = columns.back().left + columns.back().width;
    // Columns 1 to 5 form the totals cell: their widths and how many of 2 to 5 are shown.
    double totalCellWidth = 0.0;
    int totalCellColumns = 0;
    for (const AncHyouShown& column : columns) {
        if (column.number <= kColSakukoukei) {
            totalCellWidth += column.width;
            // The hole number is left out here and comes back as the 1 in the spacing formula of
            // the totals text.
            totalCellColumns += column.number > kColKouNo ? 1 : 0;
        }
    }
    // Positions in columns, not column numbers; -1 means that no soil column is shown.
    int firstSoil = -1;
    int lastSoil = -1;
    for (int c = 0; c < (int)columns.size(); c++) {
        if (IsSoilColumn(columns[c].number)) {
            if (firstSoil == -1)
                firstSoil = c;
            lastSoil = c;
        }
    }
    const CString title = TierTitle(dan, settei, grid);
    // Declared outside the page loop, so the sums run over all pages. They are indexed by column
    // number, which leaves slot 0 unused.
    double sums[kTierColumnCount + 1] = {};
    const char* sumFormats[kTierColumnCount + 1] = {};

    AncHyouBuilder table(*this, *list);
    for (const AncHyouPage& page : AncHyouPages(count, pageWidth)) {
        const bool last = page.last;
        const int first = page.first;
        const int onPage = page.rows;
        // The last page has one more row, for the totals.
        const int cells = last ? onPage + 1 : onPage;
        const double x0 = page.x0;
        const double x1 = page.x1;
        // The top of the table is y = 0 and rows go down into negative y. A last page with 5
        // anchors has 6 rows and ends 36 below the header.
        const double bottom = -kHyouHeaderHeight - kRowHeight * cells;

        // Vertical lines at the right edges; the totals cell and the soil title keep theirs open.
        for (int c = 0; c < (int)columns.size(); c++) {
            const int number = columns[c].number;
            const double x = x0 + columns[c].left + columns[c].width;
            // Whether a shown column further right still belongs to the same group decides if this
            // edge lies inside the group or closes it.
            bool laterTotalCell = false;
            bool laterSoil = false;
            for (int later = c + 1; later < (int)columns.size(); later++) {
                laterTotalCell |= columns[later].number >= kColYobina && columns[later].number <= kColSakukoukei;
                laterSoil |= IsSoilColumn(columns[later].number);
            }
            // Inside the totals cell the line stops above the totals row. With columns 1, 2 and 5
            // shown, the edges of 1 and 2 stop there and that of 5 runs to the bottom. On earlier
            // pages both ends coincide.
            if (number <= kColKakudo && laterTotalCell)
                table.Line(x, 0.0, x, -kHyouHeaderHeight - kRowHeight * onPage);
            else if (IsSoilColumn(number) && number < kColSoil4 && laterSoil)
                table.Line(x, kHyouSoilLineY, x, bottom);
            else
                table.Line(x, 0.0, x, bottom);
        }
        table.RowLines(x0, x1, -kHyouHeaderHeight, kRowHeight, cells, last);
        // Closes the common soil title from below, across the shown soil columns only.
        if (firstSoil != -1)
            table.Line(x0 + columns[firstSoil].left, kHyouSoilLineY,
                       x0 + columns[lastSoil].left + columns[lastSoil].width, kHyouSoilLineY);
        table.Frame(x0, x1, bottom);

        // The title appears once, above the page that starts with the first row.
        if (first == 0)
            table.Text(title, 0.0, kHyouTitleY, kHyouLeft);
        for (const AncHyouShown& column : columns)
            table.Headers(TierColumn(column.number), x0 + column.left,
                          column.number == kColBikou ? kRemarksSpacing : 0.0);
        // Centred between the left edge of the first and the right edge of the last soil column
        // shown.
        if (firstSoil != -1)
            table.Text(kHyouSoilTitle,
                       x0 + (columns[firstSoil].left + columns[lastSoil].left + columns[lastSoil].width) / 2.0,
                       kHyouSoilTitleY, kHyouCentre);

        for (int j = 1; j <= onPage; j++) {
            // j counts the rows of this page from 1, and first is the number of rows on the pages
            // before it.
            const int index = rows[first + j - 1];
            const CAnchor& anchor = *grid.GetAnc(index);
            const bool blank = grid.IsBlankEdit(index) != 0;
            // Measured from the bottom edge of row j: the text of row 1 stands 5 below the header,
            // that of row 3 stands 17 below it.
            const double y = -kHyouHeaderHeight - kRowHeight * j + kCellBaseline;
            for (const AncHyouShown& column : columns) {
                const double left = x0 + column.left;
                const double right = left + column.width;
                if (column.number == kColKouNo) {
                    if (!anchor.m_strKouNo.IsEmpty())
                        table.Text(anchor.m_strKouNo, left + kCellMargin, y, kHyouLeft);
                } else if (column.number == kColBikou) {
                    table.Text(anchor.m_strBikou, left + kCellMargin, y, kHyouLeft);
                } else if (blank) {
                    table.Text(kBlankEditMark, (left + right) / 2.0, y, kHyouCentre);
                } else if (column.number == kColYobina) {
                    if (!grid.m_strYobina.IsEmpty())
                        table.Text(grid.m_strYobina, left + kCellMargin, y, kHyouLeft);
                } else {
                    const TierValue cell = ValueOf(column.number, anchor, grid);
                    // An unset value leaves the cell empty and must not reach the sum, where its
                    // marker would count as a number.
                    if (!cell.set)
                        continue;
                    table.Text(AncHyouNumber(cell.format, cell.value), right - kCellMargin, y, kHyouRight);
                    // Adds the stored value, not the rounded text, so a total can differ slightly
                    // from the sum of the printed figures.
                    sums[column.number] += cell.value;
                    sumFormats[column.number] = cell.format;
                }
            }
        }

        // The sums are complete only once the last page's rows are drawn.
        if (!last)
            continue;
        const double y = -kHyouHeaderHeight - kRowHeight * cells + kCellBaseline;
        // The spacing grows with the cell: 4.0 when only the hole number is shown, 20.0 with all
        // five columns.
        table.Text(kAncTotalName, x0 + totalCellWidth / 2.0, y, kHyouCentre,
                   kTotalSpacingPerColumn * (1 + totalCellColumns));
        for (const AncHyouShown& column : columns) {
            // Load, angle and diameter were added up too, but lie under the totals text and are
            // not printed. A sum of 0 is skipped, which also covers columns that never had a value
            // and so have no format.
            if (column.number < kColTendon || column.number == kColBikou || sums[column.number] == 0.0)
                continue;
            table.Text(AncHyouNumber(sumFormats[column.number], sums[column.number]),
                       x0 + column.left + column.width - kCellMargin, y, kHyouRight);
        }
    }
    // Runs after the last entity is in the list, so that the extent covers the whole table.
    list->SetMinMax();
    return list.release();
}
