// The per-net-type tables, their profile strings and the spec texts.
#include "slopeworks/nets/Com130Setting.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using S = CCom130Setting;

// Puts the five tables and strings back as a test found them.
class NetTablesTest : public ::testing::Test {
protected:
    // The strings are saved in the constructor, before a test body can change them. The tables
    // need no copy, because ResetNetTables can rebuild them.
    NetTablesTest()
    {
        m_strings = {S::profstr_linetype, S::profstr_rp_id, S::profstr_np_id, S::profstr_buhinOnOff, S::profstr_buhinSize};
    }
    ~NetTablesTest() override
    {
        S::ResetNetTables();
        S::profstr_linetype = m_strings[0];
        S::profstr_rp_id = m_strings[1];
        S::profstr_np_id = m_strings[2];
        S::profstr_buhinOnOff = m_strings[3];
        S::profstr_buhinSize = m_strings[4];
    }

    // Holds linetype, rp_id, np_id, buhinOnOff and buhinSize in that order. The destructor
    // restores them by index, so both lists must change together.
    std::vector<CString> m_strings;
};

// Counts separators: a string of n entries has n - 1 commas, as no comma follows the last entry.
int Count(const CString& text, char c)
{
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        n += text[i] == c;
    return n;
}

// Every entry of the five tables, table by table.
std::vector<int> AllEntries()
{
    // Reads through GetProfValue, in the same table, row and column order as the loops that fill
    // the tables, so two snapshots can be compared entry by entry.
    std::vector<int> all;
    for (int table = 0; table < S::kProfTables; ++table)
        for (int row = 0; row < kNetTypes; ++row)
            for (int col = 0; col < S::ProfTableWidth(table); ++col)
                all.push_back(S::GetProfValue(table, row, col));
    return all;
}

} // namespace

TEST_F(NetTablesTest, WrittenStringsHoldEveryEntryInTableOrder)
{
    S::ResetNetTables();
    S::MakeProfString();
    EXPECT_EQ(S::profstr_linetype, "2,0,0,1,1,3,2,0,0,1,1,3,2,0,0,1,1,3,2,0,0,1,1,3,2,0,0,1,1,3,2,0,0,1,1,3");
    // 6 net types with 6 columns make 36 entries and 35 commas. The part table has 9 columns,
    // hence 54 entries and 53 commas.
    EXPECT_EQ(Count(S::profstr_linetype, ','), 35);
    EXPECT_EQ(S::profstr_buhinOnOff, CString("1,1,0,1,1,1,1,0,0,1,1,0,1,1,1,1,0,0,1,1,0,1,1,1,1,0,0,") +
                                         "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(Count(S::profstr_buhinOnOff, ','), 53);
    EXPECT_EQ(S::profstr_rp_id, "0,0,0,0,0,0,2,2,2,0,0,1,2,2,2,0,0,2,1,1,1,0,0,1,2,2,2,0,0,2,3,3,3,1,1,3");
}

TEST_F(NetTablesTest, ShortStringsFillTheLeadingEntriesOnly)
{
    S::ResetNetTables();
    // Values fill a table row by row, so these two land in columns 0 and 1 of row 0. Entry [5][5],
    // the last one, still holds its default.
    S::profstr_linetype = "5,6";
    S::profstr_rp_id = "-1, 2";
    S::ParseProfString();
    EXPECT_EQ(S::c130_ltype[0][0], 5);
    EXPECT_EQ(S::c130_ltype[0][1], 6);
    EXPECT_EQ(S::c130_ltype[0][2], 0) << "the rest stays";
    EXPECT_EQ(S::c130_ltype[5][5], 3);
    EXPECT_EQ(S::c130_kikakuId1[0][0], -1) << "a line type that follows the layer";
    EXPECT_EQ(S::c130_kikakuId1[0][1], 2) << "blanks after a comma";
}

TEST_F(NetTablesTest, ParsingWhatWasWrittenGivesTheTablesBack)
{
    // Every entry different, all nine columns of the part tables included.
    int value = -40;
    for (int table = 0; table < S::kProfTables; ++table)
        for (int row = 0; row < kNetTypes; ++row)
            for (int col = 0; col < S::ProfTableWidth(table); ++col)
                S::SetProfValue(table, row, col, value++);
    const std::vector<int> written = AllEntries();
    S::MakeProfString();
    // The reset wipes the numbered entries, so that what is compared afterwards can have come only
    // from the strings.
    S::ResetNetTables();
    S::ParseProfString();
    EXPECT_EQ(AllEntries(), written);
}

TEST_F(NetTablesTest, StringsAtLoadGiveTheDefaults)
{
    // 77 marks every entry beforehand; one the parse failed to reach would keep it and differ from
    // the defaults.
    for (int table = 0; table < S::kProfTables; ++table)
        for (int row = 0; row < kNetTypes; ++row)
            for (int col = 0; col < S::ProfTableWidth(table); ++col)
                S::SetProfValue(table, row, col, 77);
    S::profstr_linetype = m_strings[0];
    S::ParseProfString();
    // Copied before the reset, which overwrites the parsed tables with the defaults they are
    // compared to.
    std::vector<int> parsed = AllEntries();
    S::ResetNetTables();
    EXPECT_EQ(parsed, AllEntries());
    // Row 1 starts after the 9 values of row 0, at index 9. Entry [5][8] is index 5 * 9 + 8 = 53,
    // the last of the 54.
    EXPECT_EQ(S::c130_buhinOn[1][0], 1) << "the tenth value of its string";
    EXPECT_EQ(S::c130_buhinOn[1][2], 0);
    EXPECT_EQ(S::c130_buhinOn[5][8], 1) << "after the two blanks";
}

TEST_F(NetTablesTest, EmptyOrHugeStringsKeepTheTablesSound)
{
    S::ResetNetTables();
    S::profstr_linetype = "";
    // Four commas give five pieces for entries 0 to 4 of row 0. The two huge numbers stop at the
    // ends of the int range, and abc and the empty pieces count 0. Entry [1][1] has index 10, past
    // the string, and keeps its default of 1.
    S::profstr_np_id = "99999999999999,-99999999999999,abc,,";
    S::ParseProfString();
    EXPECT_EQ(S::c130_ltype[0][0], 2) << "an empty string leaves its table";
    EXPECT_EQ(S::c130_kikakuId2[0][0], INT_MAX);
    EXPECT_EQ(S::c130_kikakuId2[0][1], INT_MIN);
    EXPECT_EQ(S::c130_kikakuId2[0][2], 0);
    EXPECT_EQ(S::c130_kikakuId2[0][3], 0);
    EXPECT_EQ(S::c130_kikakuId2[0][5], 0) << "the piece after the last comma is the last";
    EXPECT_EQ(S::c130_kikakuId2[0][6], 0);
    EXPECT_EQ(S::c130_kikakuId2[1][1], 1);
}

TEST_F(NetTablesTest, CellsOutsideTheTablesAreNeitherReadNorWritten)
{
    S::ResetNetTables();
    const struct {
        int table, row, col;
    } outside[] = {{-1, 0, 0}, {5, 0, 0}, {0, -1, 0}, {0, 6, 0}, {0, 0, 6}, {1, 0, -1}, {2, 0, 9}, {4, 6, 8}};
    const std::vector<int> before = AllEntries();
    for (const auto& c : outside) {
        S::SetProfValue(c.table, c.row, c.col, 42);
        EXPECT_EQ(S::GetProfValue(c.table, c.row, c.col), 0) << c.table << ' ' << c.row << ' ' << c.col;
    }
    // A read of 0 alone would not prove that nothing was written. The full comparison also catches
    // a write that spilled into a neighbouring cell.
    EXPECT_EQ(AllEntries(), before);
    // The last valid cell of table 2, to show that the bounds check does not cut off the edge.
    S::SetProfValue(2, 5, 8, 3);
    EXPECT_EQ(S::c130_kikakuId2[5][8], 3);
}

TEST_F(NetTablesTest, SpecTextsByNetTypeAndTheirIndexes)
{
    S::ResetNetTables();
    CCom130Setting setting;
    const struct {
        int form, size, rope;
        const char* spec;
    } cases[] = {{0, 0, kRopeVerticalMain, "φ12"}, {0, 0, kRopeMesh, "φ2.6×50"}, {0, 1, kRopeHorizontalMain, "φ16"},
                 {0, 1, kRopeMesh, "φ3.2×50"},      {1, 0, kRopeHanging, "φ14"},   {1, 2, kRopeVerticalSub, "φ14"},
                 {1, 2, kRopeMesh, "φ5.0×50"},      {0, 0, -1, ""},                {0, 0, 6, ""}};
    for (const auto& c : cases) {
        setting.SetPatternID(c.form, c.size);
        EXPECT_EQ(setting.KikakuName(c.rope), c.spec) << c.form << ' ' << c.size << ' ' << c.rope;
    }
    setting.SetPatternID(0, 0);
    // -1 and 4 lie just outside the valid spec indexes 0 to 3. The table is changed after
    // SetPatternID, so KikakuName has to look it up at the time of the call.
    for (int spec : {-1, 4, INT_MAX}) {
        S::c130_kikakuId1[0][1] = spec;
        EXPECT_EQ(setting.KikakuName(kRopeVerticalMain), "") << spec;
    }
    setting.SetPatternID(2, 1);   // no net type
    EXPECT_EQ(setting.KikakuName(kRopeVerticalMain), "");
    EXPECT_EQ(setting.LinetypeSel(kRopeVerticalMain), 0);
}

TEST_F(NetTablesTest, SizeCodesOutsideTheirRangeCountAsNormal)
{
    S::ResetNetTables();
    CCom130Setting setting;
    const struct {
        int code;
        double factor;
    } cases[] = {{0, 1.5}, {1, 1.0}, {2, 0.5}, {3, 1.0}, {-1, 1.0}, {INT_MIN, 1.0}};
    for (const auto& c : cases) {
        // Row 0 is written without a call to SetPatternID, so a new setting has to read the first
        // net type. Codes 0, 1 and 2 give 1.5, 1.0 and 0.5; anything else gives 1.0.
        S::c130_buhinSize[0][kPartGripMain] = c.code;
        EXPECT_EQ(setting.PartSizeFactor(kPartGripMain), c.factor) << c.code;
    }
}
