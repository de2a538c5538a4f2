// The area table: one part with its heading, rows and total; long tables in parts side by side; the
// fourth column left out; the rows of blocks joined to the current one; design values and totals; and
// row settings restored from outside.
#include "slopeworks/area/BlockArray.h"
#include "slopeworks/area/Com100.h"

#include "tests/slopeworks/area/AreaListDump.h"
#include "tests/slopeworks/area/AreaSamples.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace {

// Builds small sites of triangles with known areas, has MakeHyouList turn them into a table
// drawing, and checks that drawing through its texts and lines. SetUp fixes the decimals and makes
// block 0 current; a test then fills in the blocks and changes settings before it makes the table.
// Vertical lines measure columns and part heights, and the number heading locates the parts.
// Making a table can change the shared rounding settings, so the fixture holds a guard on them.
class AreaTableTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        SetSiteRounding(m_site, 3, 2, 0, 0);
        // Overrides the three decimals just given to every kind: a 3, 4, 5 triangle then shows its
        // area as 6.00 but its side A as 3.000.
        m_site.m_Keta1[kAreaKindArea] = 2;
        m_site.m_Keta1[kAreaKindDesignArea] = 2;
        m_site.m_CurBlock = 0;
        m_site.m_KakkoOn2 = 1;
        m_site.m_KakkoDisp2 = 1;
        m_site.m_KakkoDisp3 = 1;
    }
    // Block 0 of count triangles 3, 4, 5 (area 6 each).
    void FillRows(int count)
    {
        // Clearing first puts the new block at index 0, the current one, so a test can refill in a
        // loop. A count of 0 leaves an empty block to fill by hand.
        m_site.RemoveAllBlocks();
        auto* block = new CTriangleBlock("面A");
        for (int i = 0; i < count; ++i)
            block->AddTriangle(MakeTriangle({3, 4, 5}));
        m_site.Add(block);
    }
    static std::vector<LineRecord> Verticals(const std::vector<LineRecord>& lines)
    {
        std::vector<LineRecord> verticals;
        for (const LineRecord& l : lines) {
            // Exact comparison: both ends must hold the very same x, or the border drops out of
            // the counts.
            if (l.a.x == l.b.x)
                verticals.push_back(l);
        }
        return verticals;
    }
    static std::set<double> PartOrigins(const std::vector<TextRecord>& texts)
    {
        std::set<double> origins;
        for (const TextRecord& t : texts) {
            // Each part repeats this heading, so its x marks the part. Rounding to thousandths
            // lets a computed 139.9999999 equal the literal 140 in an expected set.
            if (t.text == "ＮＯ．")
                origins.insert(std::round(t.origin.x * 1000) / 1000);
        }
        return origins;
    }

    RoundingGuard m_rounding{AreaRoundingInForce()};
    CBlockArray m_site;
};

TEST_F(AreaTableTest, OnePart)
{
    FillRows(3);
    m_site.m_MaxRow = 20;
    OwnedList list(m_site.MakeHyouList());
    const std::vector<TextRecord> texts = TextsOf(*list);
    const std::vector<LineRecord> lines = LinesOf(*list);
    const std::vector<LineRecord> verticals = Verticals(lines);
    ASSERT_EQ(verticals.size(), 7u);
    for (const LineRecord& v : verticals) {
        EXPECT_EQ(v.a.y, 0.0);
        EXPECT_NEAR(v.b.y, -30.0, 1e-9);   // bottom border at -(3 + 2) rows
    }
    EXPECT_EQ(CountText(texts, "(A+B+C)/2"), 1);
    EXPECT_EQ(CountText(texts, "合計"), 1);
    const TextRecord* title = FindText(texts, "面A");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->origin.y, 0.6);
    EXPECT_EQ(title->flags, 8u);
    EXPECT_EQ(CountText(texts, "6.00 "), 3);      // each area, padded for the bracket
    EXPECT_EQ(CountText(texts, "18.00 "), 1);     // the total
    for (const char* number : {"1", "2", "3"})
        EXPECT_EQ(CountText(texts, number), 1);
    double top = -1e9, left = 1e9;
    for (const LineRecord& l : lines) {
        top = std::max({top, l.a.y, l.b.y});
        left = std::min({left, l.a.x, l.b.x});
    }
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(left, 0.0);
}

TEST_F(AreaTableTest, PartsStandSideBySide)
{
    // The number of parts is rows over maxRow, rounded up, and their headings stand 130 apart with
    // all columns: 25 rows by 10 give three parts, at 10, 140 and 270. The total belongs to the
    // last part.
    struct Case {
        int rows, maxRow, cellTytle;
        std::set<double> parts;
        double totalX;
    } cases[] = {
        {25, 10, 0, {10, 140, 270}, 270},
        {20, 10, 0, {10, 140}, 140},            // a multiple: the last full part has the total
        {15, 10, 5, {10, 160}, 160},            // five columns, 150 apart
        {15, 10, 9, {10, 160}, 160},            // any title past the five leaves the column out
        {15, 10, -2, {10, 160}, 160},
        {3, 0, 0, {10, 140, 270}, 270},         // fewer than one row a part counts as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " by " << c.maxRow << " title " << c.cellTytle);
        FillRows(c.rows);
        m_site.m_MaxRow = c.maxRow;
        m_site.m_CellTytle = c.cellTytle;
        OwnedList list(m_site.MakeHyouList());
        const std::vector<TextRecord> texts = TextsOf(*list);
        EXPECT_EQ(PartOrigins(texts), c.parts);
        ASSERT_EQ(CountText(texts, "合計"), 1);
        EXPECT_NEAR(FindText(texts, "合計")->origin.x, c.totalX, 1e-9);
        const bool leftOut = c.cellTytle != 0;
        EXPECT_EQ(CountText(texts, "(A+B+C)/2"), leftOut ? 0 : int(c.parts.size()));
        // Read after the table is made, because making it sets finerS. The last case expects 0
        // right after cases that left 1, so the setting must also be cleared.
        EXPECT_EQ(AreaRoundingInForce().finerS, leftOut ? 1 : 0);
        EXPECT_EQ(Verticals(LinesOf(*list)).size(), c.parts.size() * (leftOut ? 6 : 7));
    }
    // The first parts end with their border where their last row line would be.
    FillRows(25);
    m_site.m_MaxRow = 10;
    m_site.m_CellTytle = 0;
    OwnedList list(m_site.MakeHyouList());
    for (const LineRecord& v : Verticals(LinesOf(*list))) {
        // The third part's left border is at 2 x 130 = 260. The parts before it hold a heading and
        // ten rows, ending at -66.3; the last holds a heading, five rows and the total, ending at
        // -42.
        const double expected = v.a.x < 260 ? -(10 + 1) * 6.0 - 0.3 : -(5 + 2) * 6.0;
        EXPECT_NEAR(v.b.y, expected, 1e-9) << v.a.x;
    }
    // Past the last part nothing is added.
    CMyObList more;
    // Parts count from 0, so 25 rows by 10 fill parts 0 to 2 and part 3 is the first one past the
    // end.
    EXPECT_EQ(m_site.MakeHyouPart(&more, 10, 3), 0);
    EXPECT_EQ(more.GetCount(), 0);
}

TEST_F(AreaTableTest, DesignRowsAndTotals)
{
    FillRows(0);
    CTriangleBlock* block = m_site.GetBlock(0);
    block->AddTriangle(MakeTriangle({3, 4, 5}));
    block->AddTriangle(MakeTriangle({3, 4, 5}));
    // A and C are the parallel sides and B the height: (2 + 1) / 2 x 3 = 4.5.
    block->AddTriangle(MakeTriangle({2, 3, 1, kTriangleLeft, kStepUp, kShapeTrapezoid}));
    block->AddTriangle(MakeTriangle({2, 3, 1, kTriangleLeft, kStepUp, kShapeTrapezoid}));
    // Design values equal to the measured ones give the same areas, so only the brackets tell the
    // two kinds of text apart.
    for (int i = 0; i < 4; ++i) {
        CTriangle* t = block->GetTriangle(i);
        t->m_KakkoA = t->m_A;
        t->m_KakkoB = t->m_B;
        t->m_KakkoC = t->m_C;
    }
    // One negative side is enough to drop the whole design row, though A and C are still set.
    block->GetTriangle(1)->m_KakkoB = -1;   // no design row
    m_site.m_MaxRow = 20;
    OwnedList list(m_site.MakeHyouList());
    const std::vector<TextRecord> texts = TextsOf(*list);
    EXPECT_EQ(CountText(texts, "(6.00)"), 1);
    EXPECT_EQ(CountText(texts, "(4.50)"), 2);
    EXPECT_EQ(CountText(texts, "台形 "), 1);
    EXPECT_EQ(CountText(texts, "〃 "), 1);
    EXPECT_EQ(CountText(texts, "(3.000)"), 3);   // A of row 1 and B of the trapezoids
    EXPECT_EQ(CountText(texts, "21.00 "), 1);    // 6 + 6 + 4.5 + 4.5
    EXPECT_EQ(CountText(texts, "(15.00)"), 1);   // row 2 left out
    // The design rows stand on the row line, the measured values a text height above it.
    const TextRecord* design = FindText(texts, "(6.00)");
    // Rows 1 and 2 both show this area and FindText takes the first, so the comparison relies on
    // row 1 being added to the list first.
    const TextRecord* area = FindText(texts, "6.00 ");
    EXPECT_NEAR(area->origin.y - design->origin.y, 2.5, 1e-9);
}

TEST_F(AreaTableTest, TheDesignTotalCountsEveryPart)
{
    FillRows(3);
    CTriangle* t = m_site.GetBlock(0)->GetTriangle(0);
    t->m_KakkoA = 3;
    t->m_KakkoB = 4;
    t->m_KakkoC = 5;
    // Three rows by two make two parts. The only design value is in the first and the total in the
    // second, so the sum must carry over between parts.
    m_site.m_MaxRow = 2;
    OwnedList list(m_site.MakeHyouList());
    EXPECT_EQ(CountText(TextsOf(*list), "(6.00)"), 2);   // the row and the total
}

TEST_F(AreaTableTest, JoinedBlocksBeforeAndAfterTheCurrentOne)
{
    m_site.RemoveAllBlocks();
    // Names that are not digits matter here: a title of "1", the default of MakeBlock, would be
    // counted as a row number below.
    m_site.Add(MakeBlock({{3, 4, 5}, {3, 4, 5}}, "before"));
    m_site.Add(MakeBlock({{6, 8, 10}, {6, 8, 10}, {6, 8, 10}}, "current"));
    m_site.Add(MakeBlock({{3, 4, 5}}, "after"));
    m_site.Add(MakeBlock({{3, 4, 5}}, "other"));
    // m_Group holds the index of the block whose table this one joins. Block 3 is not joined, and
    // would add a seventh row and make the total 96 if it were taken in.
    m_site.GetBlock(0)->m_Group = 1;
    m_site.GetBlock(2)->m_Group = 1;
    m_site.m_CurBlock = 1;
    m_site.RenumberBlocks();
    m_site.m_MaxRow = 20;
    OwnedList list(m_site.MakeHyouList());
    const std::vector<TextRecord> texts = TextsOf(*list);
    for (const char* number : {"1", "2", "3", "4", "5", "6"})
        EXPECT_EQ(CountText(texts, number), 1) << number;
    EXPECT_EQ(CountText(texts, "7"), 0);
    EXPECT_EQ(CountText(texts, "90.00 "), 1);   // 3 x 6 + 3 x 24
    EXPECT_NE(FindText(texts, "current"), nullptr);
}

TEST_F(AreaTableTest, RestoredDigitSettingsOfAnySizeGiveTextsOfALine)
{
    FillRows(2);
    for (int k = 0; k < kAreaKindCount; ++k) {
        // Alternating by kind puts both extremes into each array, and each kind gets opposite
        // extremes for its shown and kept decimals.
        m_site.m_Keta1[k] = k % 2 ? INT_MAX : INT_MIN;
        m_site.m_Keta2[k] = k % 2 ? INT_MIN : INT_MAX;
    }
    m_site.GetBlock(0)->GetTriangle(0)->m_KakkoA = 3;
    m_site.GetBlock(0)->GetTriangle(0)->m_KakkoB = 4;
    m_site.GetBlock(0)->GetTriangle(0)->m_KakkoC = 5;
    OwnedList list(m_site.MakeHyouList());
    const std::vector<TextRecord> texts = TextsOf(*list);
    // Without this an empty table would pass, as the loop below would check nothing.
    ASSERT_FALSE(texts.empty());
    for (const TextRecord& t : texts)
        EXPECT_LE(t.text.size(), 64u) << t.text;
}

TEST_F(AreaTableTest, AnAreaThatIsNotANumberShowsInTheTotal)
{
    FillRows(2);
    // Sides 3, 4 and 9 cannot close: s is 8, so Heron's product is 8 x 5 x 4 x -1 = -160 and has
    // no real root. The mark is expected twice, in the row and in the total, although the other
    // row is a valid 6.
    m_site.GetBlock(0)->GetTriangle(1)->m_C = 9;
    m_site.m_MaxRow = 20;
    OwnedList list(m_site.MakeHyouList());
    EXPECT_EQ(CountText(TextsOf(*list), std::string(kAreaNotANumber) + " "), 2);
    // A current block past the end of the site gives an empty list, not a null one.
    m_site.m_CurBlock = 5;
    OwnedList none(m_site.MakeHyouList());
    EXPECT_EQ(none->GetCount(), 0);
}

} // namespace
