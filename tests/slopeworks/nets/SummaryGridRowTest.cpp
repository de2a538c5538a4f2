// One summary grid row read back into a quantity list row: the name rebuilt from the member and spec, the
// type by the unit, counts through the saturating conversion, the other fields left alone.
#include "slopeworks/nets/SummaryGridRow.h"

#include <gtest/gtest.h>

#include <climits>

// The unit alone decides the type: area units give 2, counting units or an empty cell 0, anything
// else 1. In the name, an empty spec leaves no trailing #, as in NET, unless a role follows it: a
// main rope without a spec becomes 主ロープ##MAIN, so that the role stays third.
TEST(SummaryGridRowTest, NamesTypesAndQuantities)
{
    const struct {
        const char* what;
        CString cells[kSummaryGridColumns];
        CString name;
        int type;
        int count;          // read for count rows
        double quantity;    // read for length and area rows
    } cases[] = {
        {"a main rope", {"主ロープ", "φ16", "360.0", "m", ""}, "主ロープ#φ16#MAIN", 1, 7, 360.0},
        {"an auxiliary rope", {"補助ロープ", "φ12", "210.0", "ｍ", ""}, "補助ロープ#φ12#SUB", 1, 7, 210.0},
        {"a hanging rope", {"吊りロープ", "φ16", "12.5", "kg", ""}, "吊りロープ#φ16#HUNG", 1, 7, 12.5},
        {"a rope without its spec keeps its role third", {"主ロープ", "", "10", "m", ""}, "主ロープ##MAIN", 1, 7, 10.0},
        {"the mesh", {"金網", "φ2.6×50", "649.3", "㎡", "重ねしろ"}, "NET#φ2.6×50", 2, 7, 649.3},
        {"m2 is an area", {"金網", "", "5", "m2", ""}, "NET", 2, 7, 5.0},
        {"平米 is an area", {"金網", "x", "6.5", "平米", ""}, "NET#x", 2, 7, 6.5},
        {"a part without its role", {"クロスクリップ", "CR-1", "62", "個", ""}, "クロスクリップ#CR-1", 0, 62, 1.5},
        {"本 counts the integer part", {"ロープ", "φ9", "12.7", "本", ""}, "ロープ#φ9", 0, 12, 1.5},
        {"no unit counts", {"アンカー", "D25", "14", "", ""}, "アンカー#D25", 0, 14, 1.5},
        {"式 counts", {"工事", "", "1", "式", ""}, "工事", 0, 1, 1.5},
        {"ヶ所 counts", {"支柱", "", "3", "ヶ所", ""}, "支柱", 0, 3, 1.5},
        {"箇所, 個所 and カ所 count", {"支柱", "", "4", "箇所", ""}, "支柱", 0, 4, 1.5},
        {"any other unit is a length", {"杭", "", "2.5", "t", ""}, "杭", 1, 7, 2.5},
        {"a count beyond the int range holds at its end", {"アンカー", "", "99999999999", "個", ""}, "アンカー", 0, INT_MAX, 1.5},
        {"a negative count beyond the range", {"アンカー", "", "-99999999999", "個", ""}, "アンカー", 0, INT_MIN, 1.5},
        {"a quantity that is no number counts 0", {"アンカー", "", "abc", "個", ""}, "アンカー", 0, 0, 1.5},
        {"an emptied row has no name", {"", "", "5", "m", "x"}, "", 1, 7, 5.0},
        {"a spec alone", {"", "φ12", "", "", ""}, "#φ12", 0, 0, 1.5},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        ROCKNET_SUURYOU_ITEM item;
        // 7 and 1.5 are markers that tell which field was written. With 12.7 本 the count becomes
        // 12 and the quantity stays 1.5; with 360.0 m the quantity becomes 360 and the count stays
        // 7.
        item.m_count = 7;
        item.m_quantity = 1.5;
        item.m_changed = 1;
        ReadSummaryGridRow(entry.cells, item);
        // The name is empty only when member and spec both are; a spec alone still gives #φ12.
        EXPECT_EQ(item.m_name, entry.name);
        EXPECT_EQ(item.m_type, entry.type);
        EXPECT_EQ(item.m_count, entry.count);
        EXPECT_DOUBLE_EQ(item.m_quantity, entry.quantity);
        // The cell's text is kept as typed even where the number differs from it: abc stays abc
        // beside a count of 0.
        EXPECT_EQ(item.m_quantityText, entry.cells[2]);
        EXPECT_EQ(item.m_unit, entry.cells[3]);
        EXPECT_EQ(item.m_remark, entry.cells[4]);
        EXPECT_EQ(item.m_changed, 1) << "the changed mark is the grid's, not the reading's";
    }
}
