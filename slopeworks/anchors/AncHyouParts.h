// What the two anchor tables share: the text size and alignments, the column headers they have in
// common, and a small builder that appends their lines, frames and texts to a new entity list in paper
// millimetres (x to the right, y upwards, the top-left corner of the first page at the origin).
#pragma once

#include "platform/base/String.h"
#include "slopeworks/anchors/Anchor.h"

#include <functional>
#include <vector>

class CComBase;
class CMyObList;

constexpr double kHyouTextSize = 3.5;
constexpr double kHyouHeaderHeight = 18.0;
constexpr double kHyouPageGap = 10.0;
constexpr int kHyouRowsPerPage = 20;
// The double line under the last row is this far below the top of the totals row.
constexpr double kHyouDoubleLineGap = 0.4;
// The soil group title and the line under it.
constexpr double kHyouSoilTitleY = -5.0;
constexpr double kHyouSoilLineY = -6.0;
constexpr const char* kHyouSoilTitle = "削孔土質 (m)";
// Titles stand at this height above the top of the frame.
constexpr double kHyouTitleY = 1.8;

// Text alignments: the given point on the baseline (centred, right end, left end), or the top right.
constexpr unsigned kHyouCentre = 14;
constexpr unsigned kHyouRight = 10;
constexpr unsigned kHyouLeft = 8;
constexpr unsigned kHyouRightTop = 2;

// One header line of a column: its text and the y of its baseline.
struct AncHyouHeader {
    const char* text;
    double y;
};
// A column's header lines (up to three, the rest null) and its width.
struct AncHyouColumn {
    AncHyouHeader lines[3];
    double width;
};

// The headers both tables give these columns.
extern const AncHyouColumn kHyouTendonColumn;   // 全長 (テンドン長)
extern const AncHyouColumn kHyouHanColumn;      // 反力体等の厚さ
extern const AncHyouColumn kHyouSakkouColumn;   // 削孔長
extern const AncHyouColumn kHyouSoilColumns[SOIL_COUNT];

// Appends the entities of a table to list, in the order they are asked for.
class AncHyouBuilder {
public:
    AncHyouBuilder(CComBase& command, CMyObList& list) : m_command(command), m_list(list) {}

    void Line(double x1, double y1, double x2, double y2);
    void Text(const CString& text, double x, double y, unsigned alignment, double spacing = 0.0);
    // The closed frame (x0, 0), (x1, 0), (x1, bottom), (x0, bottom), (x0, 0).
    void Frame(double x0, double x1, double bottom);
    // Lines from x0 to x1 at top, top - pitch, ... (count of them); with doubled, the last one again
    // kHyouDoubleLineGap below.
    void RowLines(double x0, double x1, double top, double pitch, int count, bool doubled);
    // The header lines of a column, centred on it, with the given character spacing.
    void Headers(const AncHyouColumn& column, double left, double spacing = 0.0);

private:
    CComBase& m_command;
    CMyObList& m_list;
};

// The shown soil classes: those that some anchor or type has when onlyExisting is set, else the switches.
void AncHyouShownSoils(int onlyExisting, const int exist[SOIL_COUNT], const int switches[SOIL_COUNT],
                       bool shown[SOIL_COUNT]);

// The value formatted with a printf format for one double.
CString AncHyouNumber(const char* format, double value);

// A shown column of a table: its number (from 1) and its left edge and width on page 0.
struct AncHyouShown {
    int number;
    double left;
    double width;
};
// The columns 1..count that shown(number) lets in, side by side from x = 0.
std::vector<AncHyouShown> AncHyouLayout(int count, const std::function<bool(int)>& shown,
                                        const std::function<const AncHyouColumn&(int)>& column);

// A page of a table of count rows: its rows from first, its left and right edge.
struct AncHyouPage {
    int first;
    int rows;
    bool last;
    double x0;
    double x1;
};
// kHyouRowsPerPage rows a page, pages of pageWidth side by side kHyouPageGap apart; none for no rows.
std::vector<AncHyouPage> AncHyouPages(int count, double pageWidth);
