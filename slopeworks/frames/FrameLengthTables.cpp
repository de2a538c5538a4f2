// The frame-length tables: outline, column and row lines, the header, the rows of marked frames and the
// total, in paper mm below the table's origin, its top-left corner.
#include "slopeworks/frames/FrameLengthTables.h"

#include "slopeworks/shared/FixedText.h"

#include "commandbase/ComBase.h"
#include "core/draw/TextStrings.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kRowHeight = 6.0;
constexpr double kTextSize = 3.5;
// The second line under the header and above the total.
constexpr double kDoubleLineGap = 0.5;
// Tables side by side stand this far apart.
constexpr double kTableGap = 5.0;
// The width "合計" is spread over.
constexpr double kTotalLabelWidth = 10.0;
// Text alignments: right bottom, centre bottom.
constexpr unsigned kRightBottom = 10;
constexpr unsigned kCentreBottom = 14;

// Column edges of the side-by-side tables (the third column holds the bracketed lengths).
constexpr double kOneEdges[4] = {0.0, 20.0, 50.0, 80.0};
// Column edges of the two column pairs.
constexpr double kPairEdges[5] = {0.0, 20.0, 40.0, 100.0, 160.0};

// The baseline of the texts of row k, the header being row 1.
double Baseline(int k)
{
    return -kRowHeight * k + 1.0;
}

CText* AddText(CMyObList& list, const CString& text, double x, int row, unsigned align)
{
    auto* entity = new CText(text, CDPoint(x, Baseline(row)), kTextSize, kTextSize, 0.0, 0.0, align);
    list.AddTail(entity);
    return entity;
}

void AddLine(CMyObList& list, CComBase& command, double x1, double y1, double x2, double y2)
{
    list.AddTail(command.CreateOneLine(x1, y1, x2, y2));
}

// The closed outline from (0, 0) to (right, bottom), one polyline of five points.
void AddOutline(CMyObList& list, CComBase& command, double right, double bottom)
{
    CLine* outline = command.CreateOneLine(0.0, 0.0, right, 0.0);
    outline->AddPt(right, bottom);
    outline->AddPt(0.0, bottom);
    outline->AddPt(0.0, 0.0);
    list.AddTail(outline);
}

// "合計", its spacing stretched over the width it is given.
void AddTotalLabel(CMyObList& list, double x, int row)
{
    AddText(list, "合計", x, row, kCentreBottom)->SetSpaceWidthAuto(kTextSize, kTotalLabelWidth);
}

// A length printed in a field of 7 characters.
CString Field(double value, int decimals)
{
    CString text;
    text.Format("%7.*lf", FormatDecimals(decimals), value);
    return text;
}

CString Trimmed(CString text)
{
    text.TrimLeft();
    return text;
}

} // namespace

CMyObList* MakeFrameLengthTable(const CFrameLengthRows& rows, CComBase& command)
{
    if (!rows.IsAddTable())
        return nullptr;
    auto* list = new CMyObList;
    for (int index = 0;; ++index) {
        CMyObList* table = MakeFrameLengthTableOne(rows, command, kFrameTableRows, index);
        if (table == nullptr)
            break;
        list->AddTailList(table, 0);
        delete table;
    }
    list->SetMinMax();
    return list;
}

CMyObList* MakeFrameLengthTableOne(const CFrameLengthRows& rows, CComBase& command, int perTable, int index)
{
    // 1.
    const int marked = rows.GetCheckedCount();
    if (perTable < 1 || index < 0)
        return nullptr;
    const long long first = (long long)perTable * index;
    if (marked < first + 1)
        return nullptr;
    // 2.
    const int count = (int)std::min<long long>(perTable, marked - first);
    const bool last = perTable + first >= marked;
    // 3.
    const bool kakko = rows.IsKakko() != 0;
    const double right = kOneEdges[kakko ? 3 : 2];
    const double bottom = -kRowHeight * (count + (last ? 2 : 1));
    const bool vertical = rows.GetRegisterMode() != 0;

    auto* list = new CMyObList;
    // 4.
    AddOutline(*list, command, right, bottom);
    AddLine(*list, command, kOneEdges[1], 0.0, kOneEdges[1], bottom);
    if (kakko)
        AddLine(*list, command, kOneEdges[2], 0.0, kOneEdges[2], bottom);
    for (int r = 0; r <= count; ++r)
        AddLine(*list, command, 0.0, -kRowHeight * (r + 1), right, -kRowHeight * (r + 1));
    AddLine(*list, command, 0.0, -kRowHeight - kDoubleLineGap, right, -kRowHeight - kDoubleLineGap);
    // 5.
    AddText(*list, vertical ? "縦枠 No." : "横枠 No.", 10.0, 1, kCentreBottom);
    AddText(*list, vertical ? "縦枠長 (m)" : "横枠長 (m)", 35.0, 1, kCentreBottom);
    if (kakko)
        AddText(*list, vertical ? "(縦枠長) (m)" : "(横枠長) (m)", 65.0, 1, kCentreBottom);
    // 6.
    for (int r = 0; r < count; ++r) {
        const int g = (int)first + r;
        if (g >= marked)
            break;
        const int q = rows.GetCheckedRow(g);
        const int k = r + 2;
        const CString label = rows.GetNoString(q);
        if (!label.IsEmpty())
            AddText(*list, label, 10.0, k, kCentreBottom);
        CStringArray lines;
        const int lineCount = SeparateStringByLRLF(rows.GetLengthString(q), &lines);
        if (!lines.GetAt(0).IsEmpty())
            AddText(*list, lines.GetAt(0), kOneEdges[2] - 10.0, k, kRightBottom);
        if (lineCount >= 2 && kakko && !lines.GetAt(1).IsEmpty())
            AddText(*list, lines.GetAt(1), kOneEdges[3] - 10.0, k, kRightBottom);
    }
    // 7.
    if (last) {
        const double above = -kRowHeight * (count + 1) - kDoubleLineGap;
        AddLine(*list, command, 0.0, above, right, above);
        const int k = count + 2;
        AddTotalLabel(*list, 10.0, k);
        const CString total = Trimmed(Field(rows.GetTotalLength(), rows.GetLengthDecimals()));
        if (!total.IsEmpty())
            AddText(*list, total, kOneEdges[2] - 10.0, k, kRightBottom);
        const CString kakkoTotal = Trimmed(Field(rows.GetTotalKakkoLength(), rows.GetKakkoDecimals()));
        if (!kakkoTotal.IsEmpty() && rows.IsKakko() == 1)
            AddText(*list, "(" + kakkoTotal + ")", kOneEdges[3] - 10.0, k, kRightBottom);
    }
    // 8. Beside the tables before it.
    CDPoint shift(-(right + kTableGap) * index, 0.0);
    list->Offset(&shift, 1);
    return list;
}

CMyObList* MakeFrameLengthTableMultiCols(const CFrameLengthRows& rows, CComBase& command)
{
    // 1.
    const int marked = rows.GetCheckedCount();
    if (marked <= 0)
        return nullptr;
    // 2. The header, the rows of the longer half and the total.
    const int rowCount = (marked + 1) / 2 + 2;
    const double right = kPairEdges[4];
    const double bottom = -kRowHeight * rowCount;
    const bool vertical = rows.GetRegisterMode() != 0;

    auto* list = new CMyObList;
    // 3.
    AddOutline(*list, command, right, bottom);
    for (int c = 1; c <= 3; ++c)
        AddLine(*list, command, kPairEdges[c], 0.0, kPairEdges[c], bottom);
    for (int j = 1; j <= rowCount - 1; ++j) {
        AddLine(*list, command, 0.0, -kRowHeight * j, right, -kRowHeight * j);
        if (j == 1 || j == rowCount - 1)
            AddLine(*list, command, 0.0, -kRowHeight * j - kDoubleLineGap, right, -kRowHeight * j - kDoubleLineGap);
    }
    // 4.
    const char* title = vertical ? "たて枠一覧" : "よこ枠一覧";
    for (double x : {10.0, 70.0})
        AddText(*list, title, x, 1, kCentreBottom);
    for (double x : {30.0, 130.0})
        AddText(*list, "枠長さ (m)", x, 1, kCentreBottom);
    // 5. The first half on the left, the rest on the right.
    const int half = (marked - 1) / 2;
    const int decimals = rows.GetLengthDecimals();
    for (int w = 0; w < marked; ++w) {
        const int q = rows.GetCheckedRow(w);
        const bool left = w <= half;
        const int k = left ? w + 2 : w - half + 1;
        const CString label = rows.GetNoString(q);
        if (!label.IsEmpty())
            AddText(*list, label, left ? 10.0 : 70.0, k, kCentreBottom);
        AddText(*list, Field(std::atof(rows.GetLengthString(q)), decimals), left ? 30.0 : 130.0, k, kCentreBottom);
    }
    // 6.
    AddTotalLabel(*list, 70.0, rowCount);
    AddText(*list, Field(rows.GetTotalLength(), decimals), 130.0, rowCount, kCentreBottom);
    // 7.
    list->SetMinMax();
    return list;
}
