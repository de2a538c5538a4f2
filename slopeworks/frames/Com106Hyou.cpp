// CCom106::MakeHyouList3: the frame quantity table as lines and texts in paper millimetres, its top-left
// corner at the origin and its rows below it: the header, the shown rows, then the notes.
#include "slopeworks/frames/Com106.h"

#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"

namespace {

// Column boundaries: kind, spec, calculation, unit, quantity.
constexpr double kColumnX[6] = {0.0, 35.0, 65.0, 190.0, 200.0, 220.0};
constexpr double kTableWidth = 220.0;
constexpr double kRowHeight = 6.0;
constexpr double kNoteHeight = 4.5;
constexpr double kDoubleRuleGap = 0.4;
constexpr double kTextSize = 3.5;
// Texts stand this far above the rule under them.
constexpr double kTextRaise = 1.0;
// Alignment flags: centred, left end and right end, all standing on the origin.
constexpr unsigned kCentre = 14;
constexpr unsigned kLeft = 8;
constexpr unsigned kRight = 10;
// The kinds are fitted to this width, and specs longer than kKikakuFitBytes to kKikakuFit.
constexpr double kSyubetuFit = 29.0;
constexpr double kKikakuFit = 27.0;
constexpr int kKikakuFitBytes = 15;
// Where the texts of a row stand.
constexpr double kSyubetuX = 17.5;
constexpr double kKikakuX = 37.0;
constexpr double kSikiX = 68.0;
constexpr double kTaniX = 195.0;
constexpr double kSuuryouX = 218.0;
constexpr double kNoteX = 5.0;

CText* AddText(CMyObList& list, const CString& text, double x, double y, double spacing, unsigned align)
{
    auto* entity = new CText(text, CDPoint(x, y), kTextSize, kTextSize, spacing, 0.0, align);
    list.AddTail(entity);
    return entity;
}

void Fit(CText* text, double width)
{
    text->SetSpaceWidthAuto(text->GetCharHeight(), width);
}

} // namespace

CMyObList* CCom106::MakeHyouList3()
{
    CWakuSuuryouHyouData& data = m_Suuryouhyoudata;
    const int R = data.GetShowCount();
    const int U = data.GetShowCountUpper();
    const int G = data.GetNoteCount();
    const double rowsBottom = -kRowHeight * (R + 1);
    const double bottom = rowsBottom - kNoteHeight * (G + 1);

    auto* list = new CMyObList;
    list->m_bStop = 0;   // drawn on the mouse: never interrupted

    // 1. The outline.
    auto* outline = new CLine;
    outline->AddPt(0.0, 0.0);
    outline->AddPt(kTableWidth, 0.0);
    outline->AddPt(kTableWidth, bottom);
    outline->AddPt(0.0, bottom);
    outline->AddPt(0.0, 0.0);
    list->AddTail(outline);

    // 2. The column rules down to the last row.
    for (int c = 1; c <= 4; ++c)
        list->AddTail(CreateOneLine(kColumnX[c], 0.0, kColumnX[c], rowsBottom));

    // 3. The row rules, doubled under the header, under the upper block and under the last row.
    for (int i = 1; i <= R + 1; ++i) {
        const double y = -kRowHeight * i;
        list->AddTail(CreateOneLine(0.0, y, kTableWidth, y));
        if (i == 1 || i == R + 1 || i == U + 1)
            list->AddTail(CreateOneLine(0.0, y - kDoubleRuleGap, kTableWidth, y - kDoubleRuleGap));
    }

    // 4. The header.
    const double headerY = -kRowHeight + kTextRaise;
    AddText(*list, "種別", kSyubetuX, headerY, kTextSize, kCentre);
    AddText(*list, "規格", (kColumnX[1] + kColumnX[2]) / 2, headerY, kTextSize, kCentre);
    AddText(*list, "計算式", (kColumnX[2] + kColumnX[3]) / 2, headerY, kTextSize, kCentre);
    AddText(*list, "単位", kTaniX, headerY, 0.0, kCentre);
    AddText(*list, "数量", (kColumnX[4] + kColumnX[5]) / 2, headerY, kTextSize, kCentre);

    // 5. The shown rows.
    for (int k = 0; k < R; ++k) {
        WAKU_TABLEROW* row = nullptr;
        if (data.GetShowRow(k, row) < 0 || row == nullptr)
            break;
        const double y = -kRowHeight * (k + 2) + kTextRaise;
        if (!row->strSyubetu.IsEmpty())
            Fit(AddText(*list, row->strSyubetu, kSyubetuX, y, 0.0, kCentre), kSyubetuFit);
        if (!row->strKikaku.IsEmpty()) {
            CText* kikaku = AddText(*list, row->strKikaku, kKikakuX, y, 0.0, kLeft);
            if (row->strKikaku.GetLength() > kKikakuFitBytes)
                Fit(kikaku, kKikakuFit);
        }
        if (!row->strSiki.IsEmpty())
            AddText(*list, row->strSiki, kSikiX, y, 0.0, kLeft);
        if (!row->strTani.IsEmpty())
            AddText(*list, row->strTani, kTaniX, y, 0.0, kCentre);
        if (!row->strSuuryou.IsEmpty())
            AddText(*list, row->strSuuryou, kSuuryouX, y, 0.0, kRight);
    }

    // 6. The notes.
    for (int j = 0; j < G; ++j)
        AddText(*list, data.GetNote(j), kNoteX, rowsBottom - kRowHeight + kTextRaise - kNoteHeight * j, 0.0, kLeft);

    // 7.
    list->SetMinMax();
    return list;
}
