// The frame-length tables over a frame dialog's accepted rows, built through the summary command that
// carries the builders: tables of 20 rows side by side with the total in the last, the two column pairs,
// the bracketed lengths, the vertical headers and the cases that give no table.
#include "slopeworks/frames/FrameLengthTables.h"

#include "slopeworks/nets/Com132.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Accepted rows: every row marked unless told, labels "1", "2", ..., lengths "1.5", "2.5", ...
class FakeRows : public CFrameLengthRows {
public:
    // Marks are held as 1 or 0, not merely as true or false, because GetCheckedCount adds them up.
    // With rows = 2 the labels are "1" and "2" and the lengths "1.5" and "2.5".
    explicit FakeRows(int rows) : m_marks(rows, 1)
    {
        for (int i = 0; i < rows; ++i) {
            m_labels.push_back(std::to_string(i + 1));
            m_lengths.push_back(std::to_string(i + 1) + ".5");
        }
    }
    int IsAddTable() const override { return m_addTable; }
    int IsKakko() const override { return m_kakko; }
    int GetRegisterMode() const override { return m_mode; }
    int GetCheckedCount() const override
    {
        int count = 0;
        for (int mark : m_marks)
            count += mark;
        return count;
    }
    // n counts marked rows from zero, and the result is an index into all rows. The countdown runs
    // only on marked rows because && stops early on the others: with marks {1, 0, 1} and n = 1,
    // row 0 lowers n to 0, row 1 is passed over and row 2 is returned. Past the last marked row
    // the result is -1.
    int GetCheckedRow(int n) const override
    {
        for (int row = 0; row < (int)m_marks.size(); ++row) {
            if (m_marks[row] && n-- == 0)
                return row;
        }
        return -1;
    }
    CString GetLengthString(int row) const override { return Entry(m_lengths, row); }
    CString GetNoString(int row) const override { return Entry(m_labels, row); }
    // The totals are fixed and unrelated to the row lengths, so a table showing 12.35 took its
    // total from here and did not add up its rows.
    double GetTotalLength() const override { return 12.345; }
    double GetTotalKakkoLength() const override { return 12.3; }
    int GetLengthDecimals() const override { return 2; }
    int GetKakkoDecimals() const override { return 1; }

    int m_addTable = 1;
    int m_kakko = 0;
    int m_mode = 0;
    std::vector<int> m_marks;
    std::vector<std::string> m_labels;
    std::vector<std::string> m_lengths;

private:
    // An index outside the entries, including the -1 of GetCheckedRow, gives an empty string
    // instead of reading past the vector.
    static CString Entry(const std::vector<std::string>& entries, int row)
    {
        return row >= 0 && row < (int)entries.size() ? CString(entries[row].c_str()) : CString();
    }
};

struct PlacedText {
    std::string text;
    double x, y;
    unsigned align;
};

// Keeps the order of the list, which gives the nth argument of Find its meaning. The stroke type
// is checked before the static_cast, so lines in the list are passed over.
std::vector<PlacedText> Texts(CMyObList& list)
{
    std::vector<PlacedText> texts;
    for (CStroke* e : ListEntities(list)) {
        if (e->GetStrokeType() == kStrokeText) {
            auto* text = static_cast<CText*>(e);
            texts.push_back({(LPCTSTR)text->GetString(), text->GetOrg().x, text->GetOrg().y, text->GetPosition()});
        }
    }
    return texts;
}

// Matches the whole text, padding included, with nth counted from zero. The pointer refers into
// texts, so it holds only while that vector lives unchanged; too few matches give null.
const PlacedText* Find(const std::vector<PlacedText>& texts, const std::string& text, int nth = 0)
{
    for (const PlacedText& each : texts) {
        if (each.text == text && nth-- == 0)
            return &each;
    }
    return nullptr;
}

int Count(const std::vector<PlacedText>& texts, const std::string& text)
{
    int count = 0;
    for (const PlacedText& each : texts)
        count += each.text == text;
    return count;
}

class FrameLengthTablesTest : public HostFixture {
protected:
    // The tests call the table builders directly on this object, without starting it as a command.
    CCom132 m_command;
};

} // namespace

TEST_F(FrameLengthTablesTest, TablesOfTwentyRowsSideBySide)
{
    const struct {
        int kakko;
        double width;   // X: 50 without and 80 with bracketed lengths
    } cases[] = {{0, 50.0}, {1, 80.0}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.kakko);
        // 45 rows split into tables of 20, 20 and 5.
        FakeRows rows(45);
        rows.m_kakko = entry.kakko;
        // One length entry carries both values on two lines. The plain part must appear as a text
        // of its own in both cases, the bracketed part only when m_kakko is 1.
        rows.m_lengths[44] = "45.5\r\n(45.4)";
        OwnedList list(m_command.MakingFrameTable(&rows));
        ASSERT_NE(list, nullptr);
        const std::vector<PlacedText> texts = Texts(*list);
        ASSERT_EQ(Count(texts, "横枠 No."), 3);
        for (int table = 0; table < 3; ++table) {
            const PlacedText* header = Find(texts, "横枠 No.", table);
            // Tables stand 5 apart, so the headers fall at x = 10, 65, 120 for width 50 and at 10,
            // 95, 180 for width 80.
            EXPECT_DOUBLE_EQ(header->x, 10.0 + (entry.width + 5.0) * table);
            EXPECT_DOUBLE_EQ(header->y, -5.0);
        }
        // Row 21 opens the second table, row 45 is the fifth of the third, with the total under it.
        EXPECT_DOUBLE_EQ(Find(texts, "21")->x, 10.0 + entry.width + 5.0);
        EXPECT_DOUBLE_EQ(Find(texts, "21")->y, -11.0);
        const PlacedText* last = Find(texts, "45.5");
        ASSERT_NE(last, nullptr);
        EXPECT_DOUBLE_EQ(last->x, 40.0 + 2 * (entry.width + 5.0));
        // Lines are 6 high and a text sits 1 above the bottom of its line. The fifth row is on the
        // sixth line, after the header, hence -35; the total follows at -41.
        EXPECT_DOUBLE_EQ(last->y, -6.0 * 6 + 1.0);
        EXPECT_EQ(last->align, 10u);
        ASSERT_EQ(Count(texts, "合計"), 1);
        EXPECT_DOUBLE_EQ(Find(texts, "合計")->y, -6.0 * 7 + 1.0);
        EXPECT_DOUBLE_EQ(Find(texts, "12.35")->x, 40.0 + 2 * (entry.width + 5.0));
        EXPECT_EQ(Find(texts, "(45.4)") != nullptr, entry.kakko == 1);
        EXPECT_EQ(Find(texts, "(12.3)") != nullptr, entry.kakko == 1);
        EXPECT_EQ(Find(texts, "(横枠長) (m)") != nullptr, entry.kakko == 1);
        // Every entity's extent, the list's: three tables, the third 7 rows deep.
        CDPoint low, high;
        list->GetMinMax(&low, &high);
        EXPECT_DOUBLE_EQ(low.x, 0.0);
        EXPECT_DOUBLE_EQ(high.x, 2 * (entry.width + 5.0) + entry.width);
        // The full tables set the depth: a header and 20 rows make 21 lines, or -126, while the
        // third reaches only -42.
        EXPECT_DOUBLE_EQ(low.y, -6.0 * 21);
    }
}

TEST_F(FrameLengthTablesTest, OneTableHasItsOutlineColumnsAndDoubleLines)
{
    FakeRows rows(2);
    // Mode 1 changes the header texts to the 縦枠 wording checked below; the default 0 gives 横枠.
    rows.m_mode = 1;
    rows.m_kakko = 1;
    OwnedList table(m_command.MakingFrameTable_One(&rows, 20, 0));
    ASSERT_NE(table, nullptr);
    std::vector<std::vector<CDPoint>> lines;
    for (CStroke* e : ListEntities(*table)) {
        if (e->GetStrokeType() == kStrokeLine) {
            auto* line = static_cast<CLine*>(e);
            std::vector<CDPoint> points;
            for (int i = 0; i < line->GetSize(); ++i)
                points.push_back(*line->GetPt(i));
            lines.push_back(points);
        }
    }
    // The outline, two column lines, rows 0..2, the second header line, the line above the total.
    ASSERT_EQ(lines.size(), 1u + 2u + 3u + 1u + 1u);
    // The indexes used below rely on this drawing order: outline first, second header line at 6,
    // line above the total at 7.
    ASSERT_EQ(lines[0].size(), 5u);
    EXPECT_DOUBLE_EQ(lines[0][2].x, 80.0);
    // Four lines of 6: the header, two rows and the total.
    EXPECT_DOUBLE_EQ(lines[0][2].y, -24.0);
    // The doubled lines lie 0.5 below the row boundaries at -6 and -18.
    EXPECT_DOUBLE_EQ(lines[6][0].y, -6.5);
    EXPECT_DOUBLE_EQ(lines[7][0].y, -18.5);
    const std::vector<PlacedText> texts = Texts(*table);
    EXPECT_NE(Find(texts, "縦枠 No."), nullptr);
    EXPECT_NE(Find(texts, "縦枠長 (m)"), nullptr);
    EXPECT_NE(Find(texts, "(縦枠長) (m)"), nullptr);
    // Table indexes start at zero, and two rows fit in the first table of 20, so index 1 has
    // nothing to show.
    EXPECT_EQ(m_command.MakingFrameTable_One(&rows, 20, 1), nullptr) << "no second table";
}

TEST_F(FrameLengthTablesTest, TwoColumnPairs)
{
    FakeRows rows(5);
    OwnedList table(m_command.MakingFrameTable_MultiCols(&rows));
    ASSERT_NE(table, nullptr);
    const std::vector<PlacedText> texts = Texts(*table);
    EXPECT_EQ(Count(texts, "よこ枠一覧"), 2);
    EXPECT_EQ(Count(texts, "枠長さ (m)"), 2);
    // Rows 1-3 on the left, 4 and 5 on the right; the lengths in a field of 7.
    const struct {
        const char* label;
        double x, y;
    } placed[] = {{"1", 10, -11}, {"3", 10, -23}, {"4", 70, -11}, {"5", 70, -17}};
    for (const auto& entry : placed) {
        SCOPED_TRACE(entry.label);
        const PlacedText* label = Find(texts, entry.label);
        ASSERT_NE(label, nullptr);
        EXPECT_DOUBLE_EQ(label->x, entry.x);
        EXPECT_DOUBLE_EQ(label->y, entry.y);
    }
    // The length "4.5" is written anew with two decimals and padded to seven characters, so the
    // search text needs its three leading blanks.
    EXPECT_DOUBLE_EQ(Find(texts, "   4.50")->x, 130.0);
    EXPECT_DOUBLE_EQ(Find(texts, "合計")->x, 70.0);
    // The total goes below the longer left column, not directly under row 5: row 3 is on the
    // fourth line at -23, so the total takes the fifth, -6 * 5 + 1 = -29.
    EXPECT_DOUBLE_EQ(Find(texts, "合計")->y, -29.0);
    EXPECT_DOUBLE_EQ(Find(texts, "  12.35")->x, 130.0);
    CDPoint low, high;
    table->GetMinMax(&low, &high);
    EXPECT_DOUBLE_EQ(high.x, 160.0);
    EXPECT_DOUBLE_EQ(low.y, -30.0);
}

TEST_F(FrameLengthTablesTest, CasesWithoutATable)
{
    FakeRows rows(3);
    rows.m_addTable = 0;
    EXPECT_EQ(m_command.MakingFrameTable(&rows), nullptr) << "the add-table check off";
    // Switched back on so that the results below depend on the marks alone.
    rows.m_addTable = 1;
    rows.m_marks = {0, 0, 0};
    OwnedList empty(m_command.MakingFrameTable(&rows));
    // With no marked row the two builders differ: this one returns a list with no entities, the
    // two-pair one returns null. A caller has to handle both.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0) << "every row unmarked";
    EXPECT_EQ(m_command.MakingFrameTable_MultiCols(&rows), nullptr);
    EXPECT_EQ(m_command.MakingFrameTable(nullptr), nullptr);
}
