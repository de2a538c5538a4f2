// The 規格一覧表 of one tier, entity by entity: columns as the switches show them, pages of 20
// rows side by side, the totals row on the last page, blank edits, and the title's suffix.
#include "slopeworks/anchors/Com120.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"
#include "tests/slopeworks/anchors/AnchorTableDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace anchor_samples;
using namespace anchor_tables;

constexpr double u = ANC_NODATA;

class AncHyouTest : public AnchorTableFixture {
protected:
    // Tier 1 of count anchors, each complete from thickness 0.5 and 4.0 m of soft rock.
    static CAncArray& Tier(int count)
    {
        CAncArray& grid = CCom120::m_anchor;
        MakeGrid(grid, 1, count);
        for (int i = 0; i < count; i++) {
            CAnchor* anchor = grid.GetAnc(i);
            anchor->m_kind = ANC_KIND_INPUT;
            anchor->m_dHan = 0.5;
            anchor->m_dSoil[SOIL_NANGAN] = 4.0;
            anchor->m_strKouNo.Format("A%d", i + 1);
            grid.CalcAncLength(i);
        }
        return grid;
    }
    // Only these columns among the switched ones.
    static void Switches(std::vector<int> cad1, std::vector<int> cad2, std::vector<int> cad3)
    {
        std::copy(cad1.begin(), cad1.end(), CCom120::m_ancSettei.ancCad1);
        std::copy(cad2.begin(), cad2.end(), CCom120::m_ancSettei.ancCad2);
        std::copy(cad3.begin(), cad3.end(), CCom120::m_ancSettei.ancCad3);
    }
};

TEST_F(AncHyouTest, OneRowEntityByEntity)
{
    // 孔番号, 全長 and the soft and hard rock; the hard rock is set nowhere, so its total stays empty.
    CAncArray& grid = Tier(1);
    grid.GetAnc(0)->m_strKouNo = "A";
    grid.GetAnc(0)->m_dTendon = 12.3456;
    Switches({1, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1});
    const std::vector<std::string> expected = {
        "L 20,0 20,-30",
        "L 45,0 45,-30",
        "L 60,-6 60,-30",
        "L 75,0 75,-30",
        "L 0,-18 75,-18",
        "L 0,-24 75,-24",
        "L 0,-24.4 75,-24.4",
        "L 45,-6 75,-6",
        "L 0,0 75,0 75,-30 0,-30 0,0",
        "T アンカー工規格一覧表 1段目 @0,1.8 a8 s0",
        "T 孔番号 @10,-9 a14 s0",
        "T 全長 @32.5,-7 a14 s0",
        "T (テンドン長) @32.5,-11 a14 s0",
        "T (m) @32.5,-15 a14 s0",
        "T 軟岩 @52.5,-14 a14 s0",
        "T 硬岩 @67.5,-14 a14 s0",
        "T 削孔土質 (m) @60,-5 a14 s0",
        "T A @3,-23 a8 s0",
        "T 12.346 @42,-23 a10 s0",
        "T 4.0 @57,-23 a10 s0",
        "T 合計 @10,-29 a14 s4",
        "T 12.346 @42,-29 a10 s0",
        "T 4.0 @57,-29 a10 s0",
    };
    EXPECT_EQ(Table(1), expected);
}

TEST_F(AncHyouTest, TwentyFiveAnchorsMakeTwoPages)
{
    Tier(25);
    Switches({1, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0});
    const std::vector<std::string> dump = Table(1);
    // Columns 孔番号, アンカー長 and 軟岩: 55 wide; the second page starts 10.0 right of the first.
    EXPECT_EQ(Starting(dump, "L 0,0 55,0 55,"), (std::vector<std::string>{"L 0,0 55,0 55,-138 0,-138 0,0"}));
    EXPECT_EQ(Starting(dump, "L 65,0 120,0"), (std::vector<std::string>{"L 65,0 120,0 120,-54 65,-54 65,0"}));
    // The double line and the totals only on the second page: its 5 rows and the totals row.
    EXPECT_EQ(Starting(dump, "L 0,-138.4"), std::vector<std::string>{});
    EXPECT_EQ(Starting(dump, "L 65,-48.4 120,-48.4").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 合計").size(), 1u);
    EXPECT_EQ(Starting(dump, "T A25 @68,-47 a8"), std::vector<std::string>{"T A25 @68,-47 a8 s0"});
    EXPECT_EQ(Starting(dump, "T A20 @3,-137 a8").size(), 1u);
    // 25 x 4.5 and 25 x 4.0.
    EXPECT_EQ(Starting(dump, "T 112.5 @102,-53").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 100.0 @117,-53").size(), 1u);
    // The title only on the first page, the headers on both.
    EXPECT_EQ(Starting(dump, "T アンカー工規格一覧表").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 孔番号").size(), 2u);
}

TEST_F(AncHyouTest, TwentyAnchorsMakeOnePageOfTwentyOneRows)
{
    Tier(20);
    Switches({1, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0});
    const std::vector<std::string> dump = Table(1);
    EXPECT_EQ(Starting(dump, "L 0,0 55,0"), (std::vector<std::string>{"L 0,0 55,0 55,-144 0,-144 0,0"}));
    EXPECT_EQ(Starting(dump, "L 0,-138.4 55,-138.4").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 合計 @10,-143").size(), 1u);
}

TEST_F(AncHyouTest, AnchorsNotInstalledLeaveNoGap)
{
    CAncArray& grid = Tier(3);
    grid.GetAnc(1)->m_kind = ANC_KIND_NONE;
    Switches({1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
    const std::vector<std::string> rows = Starting(Table(1), "T A");
    EXPECT_EQ(rows, (std::vector<std::string>{"T A1 @3,-23 a8 s0", "T A3 @3,-29 a8 s0"}));
    for (int i = 0; i < 3; i++)
        grid.GetAnc(i)->m_kind = ANC_KIND_NONE;
    EXPECT_TRUE(Table(1).empty());
    EXPECT_TRUE(Table(2).empty());
}

TEST_F(AncHyouTest, BlankEditShowsDashesAndAddsToNoTotal)
{
    CAncArray& grid = Tier(2);
    grid.m_strYobina = "F100TA";
    grid.m_dKajyuu = 450.0;
    grid.m_nKakudo = 30;
    grid.m_nSakukoukei = 135;
    CAnchor* blank = grid.GetAnc(1);
    blank->m_kind = ANC_KIND_EDIT;
    blank->m_dSoil[SOIL_NANGAN] = u;
    blank->m_strBikou = "休止";
    // Every column: 孔番号, 呼び名, 設計荷重, 打設角, 削孔径, 全長 ... 削孔長, 軟岩 and 備考.
    Switches({1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 0});
    const std::vector<std::string> dump = Table(1);
    std::vector<std::string> second;
    for (const std::string& line : dump) {
        if (line.find(",-29 ") != std::string::npos && line[0] == 'T')
            second.push_back(line);
    }
    const std::vector<std::string> expectedSecond = {
        "T A2 @3,-29 a8 s0",       "T － @30,-29 a14 s0",   "T － @50,-29 a14 s0",   "T － @67.5,-29 a14 s0",
        "T － @82.5,-29 a14 s0",   "T － @102.5,-29 a14 s0", "T － @125,-29 a14 s0",  "T － @145,-29 a14 s0",
        "T － @162.5,-29 a14 s0",  "T － @177.5,-29 a14 s0", "T － @195,-29 a14 s0",  "T － @212.5,-29 a14 s0",
        "T － @227.5,-29 a14 s0",  "T 休止 @238,-29 a8 s0",
    };
    EXPECT_EQ(second, expectedSecond);
    // The first row's material; the totals are those of the first anchor alone.
    EXPECT_EQ(Starting(dump, "T F100TA"), std::vector<std::string>{"T F100TA @23,-23 a8 s0"});
    EXPECT_EQ(Starting(dump, "T 450.0"), std::vector<std::string>{"T 450.0 @57,-23 a10 s0"});
    EXPECT_EQ(Starting(dump, "T 30 "), std::vector<std::string>{"T 30 @72,-23 a10 s0"});
    EXPECT_EQ(Starting(dump, "T 135"), std::vector<std::string>{"T 135 @87,-23 a10 s0"});
    // "合計" over the five material columns, 90 wide, with 4.0 x 5.
    EXPECT_EQ(Starting(dump, "T 合計"), std::vector<std::string>{"T 合計 @45,-35 a14 s20"});
    const std::vector<std::string> totals = {"T 5.700 @112,-35 a10 s0", "T 1.200 @132,-35 a10 s0",
                                             "T 4.5 @152,-35 a10 s0",   "T 1.5 @167,-35 a10 s0",
                                             "T 3.0 @182,-35 a10 s0",   "T 0.5 @202,-35 a10 s0",
                                             "T 4.0 @217,-35 a10 s0",   "T 4.0 @232,-35 a10 s0"};
    std::vector<std::string> found;
    for (const std::string& line : dump) {
        if (line.find(",-35 a10") != std::string::npos)
            found.push_back(line);
    }
    EXPECT_EQ(found, totals);
    // The lines of the material columns stop above the totals row; the last of them reaches the frame's
    // bottom.
    EXPECT_EQ(Starting(dump, "L 20,"), std::vector<std::string>{"L 20,0 20,-30"});
    EXPECT_EQ(Starting(dump, "L 90,"), std::vector<std::string>{"L 90,0 90,-36"});
}

TEST_F(AncHyouTest, SoilColumnsOfOnlyTheClassesThatOccur)
{
    CAncArray& grid = Tier(1);
    MakeGrid(grid, 2, 1);
    grid.GetAnc(0)->m_dSoil[SOIL_NENSA] = 2.0;
    grid.GetAnc(1)->m_dSoil[SOIL_KOUGAN] = 3.0;   // another tier counts as well
    grid.GetAnc(1)->m_kind = ANC_KIND_NONE;       // and so does any setting
    Switches({1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1});
    const std::vector<std::string> headers = Starting(Table(1), "T ");
    EXPECT_NE(std::find(headers.begin(), headers.end(), "T 粘性土・ @30,-12 a14 s0"), headers.end());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "T 硬岩 @47.5,-14 a14 s0"), headers.end());
    for (const char* missing : {"T レキ質土", "T 玉石", "T 軟岩"})
        EXPECT_TRUE(Starting(headers, missing).empty()) << missing;
}

TEST_F(AncHyouTest, TitleSuffixFromMethodAndStandard)
{
    const struct {
        int kouhouOn, kikakuOn;
        const char* kouhou;
        const char* kikaku;
        const char* title;
    } cases[] = {
        {1, 1, "SEEE", "F100", "T アンカー工規格一覧表 1段目　(SEEE　F100) @0,1.8 a8 s0"},
        {1, 0, "SEEE", "F100", "T アンカー工規格一覧表 1段目　(SEEE) @0,1.8 a8 s0"},
        {1, 1, "", "F100", "T アンカー工規格一覧表 1段目　(F100) @0,1.8 a8 s0"},
        {0, 0, "SEEE", "F100", "T アンカー工規格一覧表 1段目 @0,1.8 a8 s0"},
    };
    for (const auto& c : cases) {
        CAncArray& grid = Tier(1);
        grid.m_strKouhou = c.kouhou;
        grid.m_strKikaku = c.kikaku;
        Switches({c.kouhouOn, c.kikakuOn, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0});
        EXPECT_EQ(Starting(Table(1), "T アンカー工規格一覧表"), std::vector<std::string>{c.title});
    }
}

}  // namespace
