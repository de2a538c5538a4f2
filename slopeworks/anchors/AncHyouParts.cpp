// The shared pieces of the anchor tables: common headers and the builder of their entities.
#include "slopeworks/anchors/AncHyouParts.h"

#include "commandbase/ComBase.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"

#include <algorithm>

// Lays out the parts the anchor tables share and appends them as drawing entities. AncHyouLayout
// places the shown columns and AncHyouPages cuts the rows into pages; a column's left edge is
// relative to its page, so the page's x0 has to be added before drawing. The builder then adds
// frames, lines and texts to one list. Heights count down from 0 at the top of the frame, hence
// the negative baselines below.
const AncHyouColumn kHyouTendonColumn = {{{"全長", -7}, {"(テンドン長)", -11}, {"(m)", -15}}, 25};
const AncHyouColumn kHyouHanColumn = {{{"反力体等", -7}, {"の厚さ", -11}, {"(m)", -15}}, 20};
const AncHyouColumn kHyouSakkouColumn = {{{"削孔長", -9}, {"(m)", -15}, {nullptr, 0}}, 15};
const AncHyouColumn kHyouSoilColumns[SOIL_COUNT] = {
    {{{"粘性土・", -12}, {"砂質土", -16}, {nullptr, 0}}, 20},
    {{{"レキ質土", -14}, {nullptr, 0}, {nullptr, 0}}, 15},
    {{{"玉石", -12}, {"混り土", -16}, {nullptr, 0}}, 20},
    {{{"軟岩", -14}, {nullptr, 0}, {nullptr, 0}}, 15},
    {{{"硬岩", -14}, {nullptr, 0}, {nullptr, 0}}, 15},
};

void AncHyouBuilder::Line(double x1, double y1, double x2, double y2)
{
    m_list.AddTail(m_command.CreateOneLine(x1, y1, x2, y2));
}

void AncHyouBuilder::Text(const CString& text, double x, double y, unsigned alignment, double spacing)
{
    m_list.AddTail(new CText(text, CDPoint(x, y, 0), kHyouTextSize, kHyouTextSize, spacing, 0.0, alignment));
}

void AncHyouBuilder::Frame(double x0, double x1, double bottom)
{
    auto* frame = new CLine;
    frame->AddPt(x0, 0.0);
    frame->AddPt(x1, 0.0);
    frame->AddPt(x1, bottom);
    frame->AddPt(x0, bottom);
    frame->AddPt(x0, 0.0);
    m_list.AddTail(frame);
}

void AncHyouBuilder::RowLines(double x0, double x1, double top, double pitch, int count, bool doubled)
{
    for (int k = 0; k < count; k++) {
        const double y = top - pitch * k;
        Line(x0, y, x1, y);
        // With top -18, pitch 6 and count 3 the lines lie at -18, -24 and -30, and the doubled one
        // at -30.4. A count of 0 draws nothing.
        if (doubled && k == count - 1)
            Line(x0, y - kHyouDoubleLineGap, x1, y - kHyouDoubleLineGap);
    }
}

void AncHyouBuilder::Headers(const AncHyouColumn& column, double left, double spacing)
{
    for (const AncHyouHeader& line : column.lines) {
        if (line.text != nullptr)
            Text(line.text, left + column.width / 2.0, line.y, kHyouCentre, spacing);
    }
}

void AncHyouShownSoils(int onlyExisting, const int exist[SOIL_COUNT], const int switches[SOIL_COUNT],
                       bool shown[SOIL_COUNT])
{
    for (int soil = 0; soil < SOIL_COUNT; soil++)
        shown[soil] = onlyExisting ? exist[soil] != 0 : switches[soil] != 0;
}

CString AncHyouNumber(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

std::vector<AncHyouShown> AncHyouLayout(int count, const std::function<bool(int)>& shown,
                                        const std::function<const AncHyouColumn&(int)>& column)
{
    std::vector<AncHyouShown> columns;
    double left = 0.0;
    for (int number = 1; number <= count; number++) {
        // A hidden column takes no width, so the next one closes up: widths 25, 20 and 15 with
        // number 2 hidden give left edges 0 and 25, still numbered 1 and 3.
        if (!shown(number))
            continue;
        const double width = column(number).width;
        columns.push_back({number, left, width});
        left += width;
    }
    return columns;
}

std::vector<AncHyouPage> AncHyouPages(int count, double pageWidth)
{
    std::vector<AncHyouPage> pages;
    for (int first = 0; first < count; first += kHyouRowsPerPage) {
        // The size is read before the push, so it is this page's index. 45 rows at a page width of
        // 100 give 20, 20 and 5 rows at x0 0, 110 and 220; with 40 rows the second, full page is
        // already the last.
        const double x0 = (int)pages.size() * (pageWidth + kHyouPageGap);
        const int rows = std::min(first + kHyouRowsPerPage, count) - first;
        pages.push_back({first, rows, first + rows == count, x0, x0 + pageWidth});
    }
    return pages;
}
