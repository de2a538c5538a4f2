// The type summary table, entity by entity: one row of two lines per type, 20 types a page, the totals
// row on the last page, the columns the switches show.
#include "slopeworks/anchors/Com120.h"
#include "tests/slopeworks/anchors/AnchorSamples.h"
#include "tests/slopeworks/anchors/AnchorTableDump.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace anchor_samples;
using namespace anchor_tables;

constexpr double u = ANC_NODATA;

class AncTypeHyouTest : public AnchorTableFixture {
protected:
    // A type of count anchors of 12.345 tendon length, 10.0 drilled in clay and sand, 10.5 long.
    static void AddType(int count, const char* name)
    {
        auto* type = new CAncType;
        type->m_strTypeName = name;
        type->m_nNum = count;
        type->m_dTendon = 12.345;
        type->m_dAncLen = 10.5;
        type->m_dHan = 0.5;
        type->m_dSakkou = 10.0;
        type->m_dSoil[SOIL_NENSA] = 10.0;
        type->m_dSumTendon = 12.345 * count;
        type->m_dSumAncLen = 10.5 * count;
        type->m_dSumHan = 0.5 * count;
        type->m_dSumSakkou = 10.0 * count;
        type->m_dSumSoil[SOIL_NENSA] = 10.0 * count;
        CCom120::m_ancType.Add(type);
        CCom120::m_ancType.CalcTotal();
    }
};

TEST_F(AncTypeHyouTest, OneTypeEntityByEntity)
{
    // The default switches: 全長 and 削孔長, and the soil classes that occur.
    AddType(3, "10.5m タイプ");
    const std::vector<std::string> expected = {
        "L 10,0 10,-30",
        "L 45,0 45,-36",
        "L 55,0 55,-36",
        "L 80,0 80,-36",
        "L 95,0 95,-36",
        "L 115,-6 115,-36",
        "L 0,-18 115,-18",
        "L 0,-30 115,-30",
        "L 0,-30.4 115,-30.4",
        "L 0,0 115,0 115,-36 0,-36 0,0",
        "L 95,-6 115,-6",
        "T アンカータイプ別集計表 @0,1.8 a8 s0",
        "T ( )内はアンカー1本当たり数量 @115,-37 a2 s0",
        "T No @5,-11 a14 s0",
        "T アンカータイプ @27.5,-9 a14 s0",
        "T (アンカー長) @27.5,-13 a14 s0",
        "T 本数 @50,-9 a14 s0",
        "T (本) @50,-15 a14 s0",
        "T 全長 @67.5,-7 a14 s0",
        "T (テンドン長) @67.5,-11 a14 s0",
        "T (m) @67.5,-15 a14 s0",
        "T 削孔長 @87.5,-9 a14 s0",
        "T (m) @87.5,-15 a14 s0",
        "T 粘性土・ @105,-12 a14 s0",
        "T 砂質土 @105,-16 a14 s0",
        "T 削孔土質 (m) @105,-5 a14 s0",
        "T 1 @8,-26 a10 s0",
        "T 10.5m タイプ @12,-26 a8 s0",
        "T 3 @53,-26 a10 s0",
        "T 37.035 @78.3,-24 a10 s0",
        "T (12.345) @78.3,-28 a10 s0",
        "T 30.0 @93.3,-24 a10 s0",
        "T (10.0) @93.3,-28 a10 s0",
        "T 30.0 @113.3,-24 a10 s0",
        "T (10.0) @113.3,-28 a10 s0",
        "T 合計 @22.5,-35 a14 s12",
        "T 3 @53,-35 a10 s0",
        "T 37.035 @78.3,-35 a10 s0",
        "T 30.0 @93.3,-35 a10 s0",
        "T 30.0 @113.3,-35 a10 s0",
    };
    EXPECT_EQ(Table(), expected);
}

TEST_F(AncTypeHyouTest, FortyFiveTypesMakeThreePages)
{
    for (int i = 0; i < 45; i++)
        AddType(1, "T");
    const std::vector<std::string> dump = Table();
    // Pages 115 wide, 10.0 apart: 20 rows (258 deep), 20, then 5 and the totals row.
    EXPECT_EQ(Starting(dump, "L 0,0 115,0"), std::vector<std::string>{"L 0,0 115,0 115,-258 0,-258 0,0"});
    EXPECT_EQ(Starting(dump, "L 125,0 240,0"), std::vector<std::string>{"L 125,0 240,0 240,-258 125,-258 125,0"});
    EXPECT_EQ(Starting(dump, "L 250,0 365,0"), std::vector<std::string>{"L 250,0 365,0 365,-84 250,-84 250,0"});
    EXPECT_EQ(Starting(dump, "T アンカータイプ別集計表").size(), 3u);
    EXPECT_EQ(Starting(dump, "T 合計"), std::vector<std::string>{"T 合計 @272.5,-83 a14 s12"});
    EXPECT_EQ(Starting(dump, "L 250,-78.4 365,-78.4").size(), 1u);
    EXPECT_EQ(Starting(dump, "L 0,-258.4").size() + Starting(dump, "L 125,-258.4").size(), 0u);
    EXPECT_EQ(Starting(dump, "T 41 "), std::vector<std::string>{"T 41 @258,-26 a10 s0"});
    EXPECT_EQ(Starting(dump, "T 45 @258"), std::vector<std::string>{"T 45 @258,-74 a10 s0"});
    EXPECT_EQ(Starting(dump, "T 45 @303,-83"), std::vector<std::string>{"T 45 @303,-83 a10 s0"});
}

TEST_F(AncTypeHyouTest, SwitchesAndUnsetValues)
{
    AddType(2, "A");
    CAncType* type = CCom120::m_ancType.GetType(0);
    type->m_dSakkou = u;   // one anchor's value unset: the cell stays empty
    CAncSettei& settei = CCom120::m_ancSettei;
    // The defaults leave out アンカー長 and 反力体等の厚さ.
    std::vector<std::string> dump = Table();
    EXPECT_TRUE(Starting(dump, "T アンカー長").empty());
    EXPECT_TRUE(Starting(dump, "T 反力体等").empty());
    EXPECT_EQ(Starting(dump, "T (10.0)").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 20.0 @93.3").size(), 0u);

    // All four, and the soft rock switched on though no type has it: its sum 0 leaves the total empty.
    std::fill(settei.TypeCad1, settei.TypeCad1 + kTypeCad1Count, 1);
    settei.TypeCad2[0] = 0;
    settei.TypeCad2[1] = 0;
    std::fill(settei.TypeCad2 + 2, settei.TypeCad2 + kTypeCad2Count, 0);
    settei.TypeCad2[4] = 1;
    dump = Table();
    EXPECT_EQ(Starting(dump, "T アンカー長").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 反力体等").size(), 1u);
    EXPECT_EQ(Starting(dump, "T 軟岩"), std::vector<std::string>{"T 軟岩 @142.5,-14 a14 s0"});
    EXPECT_TRUE(Starting(dump, "T 粘性土").empty());
    // The frame: 10 + 35 + 10 + 25 + 20 + 20 + 15 + 15.
    EXPECT_EQ(Starting(dump, "L 0,0 150,0").size(), 1u);
    EXPECT_TRUE(Starting(dump, "T 0.0").empty());
}

TEST_F(AncTypeHyouTest, EmptyListGivesAnEmptyTable)
{
    EXPECT_TRUE(Table().empty());
}

}  // namespace
