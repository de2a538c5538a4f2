// The net's quantity list: rows counted from entity names, the mesh area, the order and the table.
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/ArchiveVersion.h"
#include "core/operations/Hatch.h"
#include "slopeworks/nets/Com130Setting.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A named polyline through the points (paper mm) at the scale.
CLine* Rope(const char* name, std::vector<std::pair<double, double>> points, int scale)
{
    // Returned as a raw pointer: the test adds it to an OwnedList, which then owns it.
    auto* line = new CLine(0, 0, scale, 0);
    for (auto [x, y] : points)
        line->AddPt(x, y);
    line->SetEntName(name);
    return line;
}

// The block is empty, as parts are counted by their entity name alone.
CBlock* Part(const char* name)
{
    auto* block = new CBlock("P");
    block->SetEntName(name);
    return block;
}

// The hatch has no outline either: it only supplies the name of the mesh row, while the area is
// worked out from the main ropes.
CHatch* Mesh(const char* name)
{
    auto* hatch = new CHatch(0, 0, 100, 0);
    hatch->SetEntName(name);
    return hatch;
}

// The texts of a table in order.
std::vector<CString> Texts(CMyObList& table)
{
    std::vector<CString> texts;
    // The type is checked before the static_cast, because a table holds lines as well as texts.
    for (CStroke* e : ListEntities(table)) {
        if (e->GetStrokeType() == kStrokeText)
            texts.push_back(static_cast<CText*>(e)->GetString());
    }
    return texts;
}

int Lines(CMyObList& table)
{
    return table.GetTypeCount(kStrokeLine);
}

} // namespace

TEST(NetQuantityTest, RopesAddUpWithTheirFoldBack)
{
    OwnedList list(new CMyObList);
    list->AddTail(Rope("ROPE#φ12#MAIN", {{0, 0}, {0, 50}}, 200));
    CRocknetSuuryouData q;
    q.Calc(list.get(), 1);
    EXPECT_EQ(q.m_item[0].m_name, "ROPE#φ12#MAIN");
    // 50 mm on paper at 1:200 are 10 000 mm, so 10 m.
    EXPECT_DOUBLE_EQ(q.m_item[0].m_quantity, 10.0);
    EXPECT_EQ(q.m_item[0].m_type, 1);
    EXPECT_EQ(q.m_item[0].m_unit, "m");
    q.m_foldOn = 1;
    q.Calc(list.get(), 1);
    // 10 m plus 1.0 m of fold-back at both ends is 12 m. The second Calc on the same object
    // replaces the rows; adding to them would give 22.
    EXPECT_DOUBLE_EQ(q.m_item[0].m_quantity, 12.0);
    EXPECT_EQ(q.m_item[0].m_remark, "折返し長 1.0m×2 @ 1本");

    // The same name again, so the rope joins the existing row whatever its direction: 2 ropes, 10
    // + 10 = 20 m with the fold-back off.
    list->AddTail(Rope("ROPE#φ12#MAIN", {{0, 0}, {50, 0}}, 200));
    q.m_foldOn = 0;
    q.Calc(list.get(), 1);
    EXPECT_EQ(q.m_item[0].m_count, 2);
    EXPECT_DOUBLE_EQ(q.m_item[0].m_quantity, 20.0);
    EXPECT_EQ(q.GetItemCount(), 1);
}

TEST(NetQuantityTest, GripsCountPerPlace)
{
    OwnedList list(new CMyObList);
    for (int i = 0; i < 10; ++i)
        list->AddTail(Part("グリップ#φ12#MAIN"));
    list->AddTail(Part("グリップ#φ12#SUB"));
    CRocknetSuuryouData q;
    q.m_gripsMain = 2;
    q.m_gripsSub = 3;
    q.Calc(list.get(), 1);
    // 10 places with 2 grips each make 20, and the remark keeps the number of places. The suffix
    // of the name picks the factor: the single #SUB grip is multiplied by m_gripsSub and gives 3.
    EXPECT_EQ(q.m_item[0].m_count, 20);
    EXPECT_EQ(q.m_item[0].m_remark, "1箇所当り2個 @ 10箇所");
    EXPECT_EQ(q.m_item[0].m_unit, "個");
    EXPECT_EQ(q.m_item[1].m_count, 3);
    EXPECT_EQ(q.m_item[1].m_remark, "1箇所当り3個 @ 1箇所");
}

TEST(NetQuantityTest, MeshAreaOfTheCellsTheMainRopesEnclose)
{
    // One cell 4 m wide and 10 m high at 1:100, at the top: 40 + 10 x 0.3 + (4 + 0.3) x 0.2.
    OwnedList list(new CMyObList);
    list->AddTail(Mesh("NET#φ2.6×50"));
    list->AddTail(Rope("ROPE#φ12#MAIN", {{0, 0}, {40, 0}}, 100));
    list->AddTail(Rope("ROPE#φ12#MAIN", {{40, 0}, {40, 100}}, 100));
    list->AddTail(Rope("ROPE#φ12#MAIN", {{40, 100}, {0, 100}}, 100));
    list->AddTail(Rope("ROPE#φ12#MAIN", {{0, 100}, {0, 0}}, 100));
    list->AddTail(Rope("ROPE#φ12#MAIN", {{0, 0}, {40, 100}}, 100));   // slanted: no cell wall
    CRocknetSuuryouData q;
    q.Calc(list.get(), 1);
    ASSERT_EQ(q.m_item[1].m_name, "NET#φ2.6×50");
    // 40 + 3 + 4.3 x 0.2 = 43.86. The stored quantity is not rounded; only the table text is, to
    // "43.9".
    EXPECT_NEAR(q.m_item[1].m_quantity, 43.86, 1e-9);
    // The mesh row is an area and not a number of pieces, so its count is -1 and must not be used
    // as one.
    EXPECT_EQ(q.m_item[1].m_count, -1);
    EXPECT_EQ(q.m_item[1].m_unit, "㎡");
    EXPECT_EQ(q.m_item[1].m_remark, "重ねしろ 0.3m  上端折返し 0.2m");
    OwnedList table(q.MakeHyou());
    const std::vector<CString> texts = Texts(*table);
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString("43.9")), texts.end());

    // The mesh without ropes; the scale of the first main rope, not of the first entity.
    OwnedList bare(new CMyObList);
    bare->AddTail(Mesh("NET#φ2.6×50"));
    q.Calc(bare.get(), 1);
    EXPECT_EQ(q.m_item[0].m_quantity, 0.0);
    EXPECT_EQ(q.m_item[0].m_remark, "重ねしろ 0.3m  上端折返し 0.2m");
    OwnedList table2(q.MakeHyou());
    // The five column titles come first, so the first row's texts start at index 5: name, spec,
    // quantity, unit.
    EXPECT_EQ(Texts(*table2)[5 + 2], "0.0");
    EXPECT_EQ(Texts(*table2)[5 + 3], "㎡");
    EXPECT_EQ(Texts(*table2)[5 + 0], "金網");

    list->AddHead(Part("アンカー#D25"));   // a part of another scale first
    q.Calc(list.get(), 1);
    // The anchor is now first in the list, yet the mesh stays in row 1, because rows are sorted by
    // sort of item and not by position in the drawing.
    EXPECT_NEAR(q.m_item[1].m_quantity, 43.86, 1e-9);
}

TEST(NetQuantityTest, RowsSortRopesThenMeshThenParts)
{
    OwnedList list(new CMyObList);
    list->AddTail(Part("アンカー#D25"));
    list->AddTail(Rope("ROPE#φ12#SUB", {{0, 0}, {0, 10}}, 100));
    list->AddTail(Part("クロスクリップ#a#SUB"));
    list->AddTail(Rope("ROPE#φ16#HUNG", {{0, 0}, {0, 10}}, 100));
    list->AddTail(Mesh("NET#φ2.6×50"));
    list->AddTail(Part("クロスクリップ#a#MAIN"));
    list->AddTail(Rope("ROPE#φ16#MAIN", {{0, 0}, {0, 10}}, 100));
    list->AddTail(Part("グリップ#b#MAIN"));
    CRocknetSuuryouData q;
    q.Calc(list.get(), 1);
    // Ropes come first, then mesh, clips, grips and anchors; within ropes #MAIN precedes #HUNG and
    // #SUB, and within clips #MAIN precedes #SUB. The entities were added in another order, so
    // none of this comes from the list.
    const char* const order[] = {"ROPE#φ16#MAIN", "ROPE#φ16#HUNG", "ROPE#φ12#SUB", "NET#φ2.6×50", "クロスクリップ#a#MAIN",
                                 "クロスクリップ#a#SUB", "グリップ#b#MAIN", "アンカー#D25"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(q.m_item[i].m_name, order[i]) << i;
    // Without setUnits every row keeps the unit of its place.
    for (int i = 0; i < 8; ++i)
        q.m_item[i].m_unit.Format("u%d", i);
    q.Calc(list.get(), 0);
    EXPECT_EQ(q.m_item[3].m_unit, "u3");
}

TEST(NetQuantityTest, EmptyTableAndRowsBeyondTwenty)
{
    CRocknetSuuryouData q;
    EXPECT_EQ(q.IsEmptyItems(), 1);
    OwnedList empty(q.MakeHyou());
    // The title row alone needs 2 horizontal lines, and five columns need 6 vertical ones: 8
    // together.
    EXPECT_EQ(Lines(*empty), 8);
    EXPECT_EQ(Texts(*empty), (std::vector<CString>{"部材", "規格", "合計数量", "単位", "備考"}));
    CDPoint low, high;
    empty->GetMinMax(&low, &high);
    EXPECT_NEAR(low.y, -10.0, 1e-9);

    // 23 names: 20 rows, 3 names left out.
    OwnedList list(new CMyObList);
    for (int i = 0; i < 23; ++i) {
        CString name;
        name.Format("アンカー#A%02d", i);
        list->AddTail(Part(name));
    }
    // A22 is already among the names that found no row. Meeting it again must not raise
    // m_namesLeftOut, which counts different names, not entities.
    list->AddTail(Part("アンカー#A22"));
    q.Calc(list.get(), 1);
    EXPECT_EQ(q.GetItemCount(), 20);
    EXPECT_EQ(q.m_namesLeftOut, 3);

    // A hole among the rows (as the summary grid leaves one) hides no row, and a list whose first row is
    // free is not empty.
    q.m_item[0].m_name.Empty();
    EXPECT_EQ(q.IsEmptyItems(), 0);
    OwnedList table(q.MakeHyou());
    // The emptied row takes no space: 19 rows and the title row need 20 + 1 horizontal lines, plus
    // the 6 vertical ones.
    EXPECT_EQ(Lines(*table), 20 + 1 + 6);
    EXPECT_EQ(Texts(*table)[5], "アンカー");
    // Rows run from 0 to 19. Indexes just outside on either side are ignored, and 19 is the last
    // to take effect.
    q.SetChanged(-1, 1);
    q.SetChanged(20, 1);
    q.SetChanged(19, 1);
    EXPECT_EQ(q.m_item[19].m_changed, 1);
}

TEST(NetQuantityTest, TableTextsKeepTheirOwnFace)
{
    // New texts could pick up this static face. The table has to set its own and leave the static
    // value as it was, which the last check confirms.
    const StaticGuard<CString> face(CText::curFontname, "Other");
    CRocknetSuuryouData q;
    OwnedList table(q.MakeHyou());
    for (CStroke* e : ListEntities(*table)) {
        if (e->GetStrokeType() == kStrokeText) {
            EXPECT_EQ(static_cast<CText*>(e)->GetFontName(), "ＭＳ ゴシック");
        }
    }
    EXPECT_EQ(CText::curFontname, "Other");
}

TEST(NetQuantityTest, DefaultNetTable)
{
    // There is no fixture here, so the test guards the version itself. Declared first, the guard
    // is destroyed last, after the folder and the setting.
    const StaticGuard<int> version(g_archiveVersionForOcx, 500);
    NetPartsFolder folder;
    CCom130Setting setting;
    OwnedList table(setting.MakeHyouData());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(setting.m_blockData, nullptr) << "the drawing made for the count is gone";
    const std::vector<CString> texts = Texts(*table);
    // A row with an empty remark adds four texts, not five; only the mesh row has a remark here.
    const std::vector<CString> expected{
        "部材", "規格", "合計数量", "単位", "備考",
        "主ロープ", "φ12", "360.0", "m",
        "補助ロープ", "φ12", "210.0", "m",
        "金網", "φ2.6×50", "649.3", "㎡", "重ねしろ 0.3m  上端折返し 0.2m",
        "クロスクリップ", "CR-1", "62", "個",
        "クロスクリップ", "CR-2", "15", "個",
        "グリップ", "φ12", "20", "個",
        "グリップ", "φ14", "16", "個",
        "アンカー", "D25", "14", "個"};
    EXPECT_EQ(texts, expected);

    // Without a drawing there is no table.
    NetPartsFolder empty(false);
    // The second folder has cleared the part lists and points to an empty library, so the same
    // setting that has just made a table now fails: the parts are looked up anew for each one.
    EXPECT_EQ(setting.MakeHyouData(), nullptr);
}

TEST(NetQuantityTest, FifteenCellsFiveOnTop)
{
    const StaticGuard<int> version(g_archiveVersionForOcx, 500);
    NetPartsFolder folder;
    CCom130Setting setting;
    OwnedList drawing(setting.MakeBlockData());
    // The OwnedList now owns the drawing, so the setting gives up its pointer and the drawing has
    // one owner.
    setting.m_blockData = nullptr;
    ASSERT_NE(drawing, nullptr);
    CRocknetSuuryouData q;
    OwnedList cells(new CMyObList);
    // Fifteen cells of 4 m x 10 m are 600; the overlap adds 15 x 10 x 0.3 = 45, and the fold at
    // the top adds 5 x 4.3 x 0.2 = 4.3, together 649.3.
    EXPECT_NEAR(q.CalcNetArea(drawing.get(), cells.get()), 649.3, 1e-6);
    ASSERT_EQ(cells->GetCount(), 15);
    int top = 0;
    for (CStroke* cell : ListEntities(*cells)) {
        top += q.IsTopCell(static_cast<CLine*>(cell), cells.get());
        EXPECT_EQ(cell->GetFillColor(), 0x400000u);
    }
    EXPECT_EQ(top, 5);
    std::vector<CLine*> found;
    for (CStroke* cell : ListEntities(*cells))
        found.push_back(static_cast<CLine*>(cell));
    // FindTopCells judges all cells in one call and returns its flags in the order of the vector.
    // It must agree with IsTopCell, which judges one cell against the list, so a change to one
    // rule has to be made in both.
    const std::vector<bool> indexed = CRocknetSuuryouData::FindTopCells(found);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(indexed[i], q.IsTopCell(found[i], cells.get()) == 1) << i;
}
