// The slope area command's line-type settings as profile strings and back: the layer's own line type,
// a line type the table holds, one it lacks (appended), and an index past a short table.
#include "slopeworks/area/Com100.h"

#include "core/linetypes/LTypeArray.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct TableDeleter {
    void operator()(CLTypeArray* table) const
    {
        table->InitLType();
        delete table;
    }
};
using Table = std::unique_ptr<CLTypeArray, TableDeleter>;

Table MakeTable(int count)
{
    Table table(new CLTypeArray);
    for (int id = 0; id < count; ++id)
        table->Add(new CLineType2(CString("type") + CString(char('a' + id)), id % 4, 1, RGB(id, 0, 0), RGB(id, 0, 0), id));
    return table;
}

class Com100SettingsTest : public ::testing::Test {
protected:
    StaticGuard<int> m_t1{CCom100::defLType1}, m_t2{CCom100::defLType2}, m_t3{CCom100::defLType3},
        m_t4{CCom100::defLType4}, m_t5{CCom100::defLType5}, m_t6{CCom100::defLType6};
    StaticGuard<CString> m_s1{CCom100::defLTypeStr1}, m_s2{CCom100::defLTypeStr2}, m_s3{CCom100::defLTypeStr3},
        m_s4{CCom100::defLTypeStr4}, m_s5{CCom100::defLTypeStr5}, m_s6{CCom100::defLTypeStr6};
};

TEST_F(Com100SettingsTest, TheLoadValues)
{
    EXPECT_EQ(CCom100::defKeta1[0], 3);
    EXPECT_EQ(CCom100::defMaxRow, 20);
    EXPECT_EQ(CCom100::defBangouSize, 3.5);
    EXPECT_EQ(CCom100::defLType1, 11);
    EXPECT_EQ(CCom100::defLayerNum7, 8);
    EXPECT_EQ(CCom100::defKakkoDisp3, 0);
    EXPECT_EQ(std::string(CCom100::defFont), "ＭＳ ゴシック");
}

TEST_F(Com100SettingsTest, StringsAndIndicesGoBothWays)
{
    Table table = MakeTable(12);
    CCom100::defLType1 = -1;
    CCom100::defLType2 = 3;
    CCom100::defLType3 = 11;
    CCom100::defLType4 = 0;
    CCom100::defLType5 = 4;
    CCom100::defLType6 = 2;
    CCom100::SetCom100LinetypeProfileStr(table.get());
    EXPECT_EQ(std::string(CCom100::defLTypeStr1), kLayerLineTypeProfile);
    EXPECT_EQ(CCom100::defLTypeStr2, table->GetLtype(3)->MakeProfileString());
    EXPECT_EQ(CCom100::defLTypeStr3, table->GetLtype(11)->MakeProfileString());

    // In a drawing whose table lists them in another order, the strings find the same line types.
    Table other = MakeTable(12);
    auto* moved = static_cast<CLineType2*>(other->GetAt(3));
    other->SetAt(3, other->GetAt(0));
    other->SetAt(0, moved);
    CCom100::SetCom100Linetypes(other.get());
    EXPECT_EQ(CCom100::defLType1, -1);
    EXPECT_EQ(CCom100::defLType2, 0);
    EXPECT_EQ(CCom100::defLType4, 3);
    EXPECT_EQ(CCom100::defLType3, 11);
    EXPECT_EQ(other->GetSize(), 12);

    // A line type the table lacks is appended.
    Table shorter = MakeTable(5);
    CCom100::SetCom100Linetypes(shorter.get());
    EXPECT_EQ(CCom100::defLType3, 5);
    EXPECT_EQ(shorter->GetSize(), 6);
    EXPECT_EQ(CCom100::defLTypeStr3, other->GetLtype(11)->MakeProfileString());
}

TEST_F(Com100SettingsTest, AnIndexPastTheTableKeepsItsString)
{
    Table table = MakeTable(4);
    CCom100::defLTypeStr1 = "kept";
    CCom100::defLType1 = 11;
    CCom100::defLType2 = 1;
    CCom100::SetCom100LinetypeProfileStr(table.get());
    EXPECT_EQ(std::string(CCom100::defLTypeStr1), "kept");
    EXPECT_EQ(CCom100::defLTypeStr2, table->GetLtype(1)->MakeProfileString());
    CCom100::SetCom100LinetypeProfileStr(nullptr);
    EXPECT_EQ(std::string(CCom100::defLTypeStr1), "kept");
}

// Restored from the profile, a string never made (empty) names no line type: its index stays and
// nothing is appended.
TEST_F(Com100SettingsTest, RestoredWithoutAStringAnIndexStays)
{
    Table table = MakeTable(4);
    CCom100::defLType1 = CCom100::defLType2 = CCom100::defLType3 = 11;
    CCom100::defLType4 = CCom100::defLType5 = CCom100::defLType6 = 11;
    CCom100::defLTypeStr1 = CCom100::defLTypeStr2 = CCom100::defLTypeStr3 = "";
    CCom100::defLTypeStr4 = CCom100::defLTypeStr5 = CCom100::defLTypeStr6 = "";
    CCom100::RestoreCom100Linetypes(table.get());
    EXPECT_EQ(CCom100::defLType1, 11);
    EXPECT_EQ(CCom100::defLType6, 11);
    EXPECT_EQ(table->GetSize(), 4);
}

TEST_F(Com100SettingsTest, AStringOfAnyTextFindsItsLineTypeAgain)
{
    // Bytes that read as some line type, though not as the string that line type writes.
    Table table = MakeTable(4);
    CCom100::defLTypeStr1 = CString("\xff\x03\x8c\x22\x00\x83\x84\x7c\x00\x8a\xee\x96\x7b\x90\x04\x31\x2c\x30\x2c\x31\x2c\x30\x2e\x31\x33\x2c\x30\x2c\x30\x2c\x30\x2c\x30\x30\x2c\x30\x2c\x30\x2c", 39);
    CCom100::defLTypeStr2 = CString("\x30\x2c\x30\x00", 4);
    CCom100::defLTypeStr3 = CCom100::defLTypeStr4 = CCom100::defLTypeStr5 = CCom100::defLTypeStr6 = "";
    CCom100::SetCom100Linetypes(table.get());
    const int first[2] = {CCom100::defLType1, CCom100::defLType2};
    const int size = table->GetSize();
    CCom100::SetCom100Linetypes(table.get());
    EXPECT_EQ(CCom100::defLType1, first[0]);
    EXPECT_EQ(CCom100::defLType2, first[1]);
    EXPECT_EQ(table->GetSize(), size);
}

} // namespace
