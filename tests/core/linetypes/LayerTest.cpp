// The layer table: its default layers, flags, lookups by name and export name, short names, moving,
// copying and merging tables, and the DXF colour of a layer.
#include "core/geometry/Constants.h"
#include "core/dxf/DxfLTypes.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(const CString& text)
{
    return std::string(text.GetString(), (size_t)text.GetLength());
}

// A table of the given names, exported as "X" + name.
void MakeTable(CLayerActivation& table, const std::vector<const char*>& names)
{
    table.DeleteAll();
    for (const char* name : names)
        table.AddNewLayer(name, CString("X") + name);
}

std::vector<std::string> Names(CLayerActivation& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetCount(); ++i)
        names.push_back(Bytes(table.GetLayer(i)->m_name));
    return names;
}

std::vector<int> Ids(CLayerActivation& table)
{
    std::vector<int> ids;
    for (int i = 0; i < table.GetCount(); ++i)
        ids.push_back(table.GetLayer(i)->m_id);
    return ids;
}

TEST(LayerTable, DefaultLayers)
{
    CLayerActivation table;
    ASSERT_EQ(table.GetCount(), 256);
    EXPECT_EQ(table.GetActive(), 0);
    EXPECT_EQ(table.m_hostSetting1, 1);
    EXPECT_EQ(table.m_hostSetting2, 1);
    EXPECT_EQ(table.m_hostSetting3, 0);
    const struct {
        int index;
        const char* name;
        const char* exportName;
    } cases[] = {{0, "レイヤ1", "LAYER1"}, {9, "レイヤ10", "LAYER10"}, {255, "レイヤ256", "LAYER256"}};
    for (const auto& c : cases) {
        const CLayer* layer = table.GetLayer(c.index);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Bytes(layer->m_name), Bytes(c.name));
        EXPECT_EQ(Bytes(layer->m_exportName), c.exportName);
    }
    for (int i = 0; i < table.GetCount(); ++i) {
        const CLayer* layer = table.GetLayer(i);
        EXPECT_EQ(layer->m_id, i);
        EXPECT_EQ(layer->m_visible, 1);
        EXPECT_EQ(layer->m_enable, 1);
        EXPECT_EQ(layer->GetDependLinetypeId(), 0);
        EXPECT_EQ(layer->m_dxfLTypeIndex, 2);
    }
    EXPECT_EQ(table.GetLayer(-1), nullptr);
    EXPECT_EQ(table.GetLayer(256), nullptr);
}

TEST(LayerTable, SerialClassesMakeTheirDefaults)
{
    EXPECT_STREQ(RUNTIME_CLASS(CLayer)->m_lpszClassName, "CLayer");
    EXPECT_EQ(RUNTIME_CLASS(CLayer)->m_wSchema, 1u);
    EXPECT_EQ(CRuntimeClass::FromName("CLayerActivation"), RUNTIME_CLASS(CLayerActivation));
    EXPECT_EQ(RUNTIME_CLASS(CLayerActivation)->m_wSchema, 1u);
    CObject* layer = RUNTIME_CLASS(CLayer)->CreateObject();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Bytes(static_cast<CLayer*>(layer)->m_name), "LAYER");
    EXPECT_EQ(Bytes(static_cast<CLayer*>(layer)->GetExportName()), "LAYER");
    delete layer;
    CObject* table = RUNTIME_CLASS(CLayerActivation)->CreateObject();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(static_cast<CLayerActivation*>(table)->GetCount(), 256);
    delete table;
}

TEST(LayerTable, ActiveLayerIsAlwaysVisibleAndEnabled)
{
    CLayerActivation table;
    table.SetVisible(0, 0);
    table.SetEnable(0, 0);
    table.SetVisible(3, 0);
    table.SetEnable(4, 0);
    const struct {
        int index;
        int visible;
        int enabled;
    } cases[] = {{0, 1, 1}, {3, 0, 1}, {4, 1, 0}, {5, 1, 1}, {256, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(table.IsVisible(c.index), c.visible) << c.index;
        EXPECT_EQ(table.IsEnable(c.index), c.enabled) << c.index;
    }
    table.SetActive(3);
    EXPECT_EQ(table.IsVisible(3), 1);
    EXPECT_EQ(table.IsVisible(0), 0);
    // Flags of layers that do not exist are not set anywhere.
    table.SetVisible(256, 0);
    table.SetEnable(-5, 0);
    EXPECT_EQ(table.GetCount(), 256);
}

TEST(LayerTable, NameAndExportNameAreLookedUpApart)
{
    CLayerActivation table;
    EXPECT_EQ(table.AddNewLayer("A", "B"), 257);
    EXPECT_EQ(table.GetLayer(CString("A")), table.GetLayer(256));
    EXPECT_EQ(table.GetLayerIndex("B"), 256);
    EXPECT_EQ(table.GetLayerIndex("A"), -1);
    EXPECT_EQ(table.GetLayer(CString("B")), nullptr);
    EXPECT_EQ(table.GetLayer(256)->m_id, 256);
    EXPECT_EQ(table.IsSameName("A"), 1);
    EXPECT_EQ(table.IsSameName("a"), 0);
    EXPECT_EQ(table.GetLayerIndex("LAYER2"), 1);
    EXPECT_EQ(table.GetLayerIndex("layer2"), -1);
    EXPECT_EQ(table.AddNewLayer(nullptr), 257);
}

// Lookups made before a change answer for the table as it is after it.
TEST(LayerTable, LookupsFollowEveryChangeOfTheTable)
{
    CLayerActivation table;
    ASSERT_EQ(table.GetLayerIndex("LAYER3"), 2);
    CLayer* third = table.GetLayer(2);

    table.MovePos(2, 0);
    EXPECT_EQ(table.GetLayer(0), third);
    EXPECT_EQ(table.GetLayerIndex("LAYER3"), 0);
    EXPECT_EQ(table.GetLayerIndex("LAYER1"), 1);

    // A new export name of a layer in the table, and a later layer of the same name: the first wins.
    third->SetExportName("SLOPE");
    EXPECT_EQ(table.GetLayerIndex("LAYER3"), -1);
    EXPECT_EQ(table.GetLayerIndex("SLOPE"), 0);
    table.AddNewLayer("slope", "SLOPE");
    EXPECT_EQ(table.GetLayerIndex("SLOPE"), 0);
    EXPECT_EQ(table.GetLayer(256)->m_name, CString("slope"));

    // Settings copied from another table bring its export names.
    CLayerActivation other;
    other.GetLayer(0)->SetExportName("FROM_OTHER");
    table.CopySettings(&other);
    EXPECT_EQ(table.GetLayerIndex("FROM_OTHER"), 0);
    EXPECT_EQ(table.GetLayerIndex("SLOPE"), 256);

    table.DeleteAll();
    EXPECT_EQ(table.GetLayer(0), nullptr);
    EXPECT_EQ(table.GetLayerIndex("SLOPE"), -1);
    table.AddNewLayer("only", "ONLY");
    EXPECT_EQ(table.GetLayer(0)->m_name, CString("only"));
    EXPECT_EQ(table.GetLayerIndex("ONLY"), 0);

    // Layers added one by one, each looked up as it comes (a lookup kept up to date as the table grows):
    // each found at once, the first of an export name kept, a layer named before or after the last
    // lookup alike.
    table.AddNewLayer("two", "TWO");
    EXPECT_EQ(table.GetLayerIndex("TWO"), 1);
    table.AddNewLayer("again", "ONLY");
    EXPECT_EQ(table.GetLayerIndex("ONLY"), 0);
    auto* early = new CLayer("early");
    early->SetExportName("EARLY");
    EXPECT_EQ(table.GetLayerIndex("TWO"), 1);
    table.AddNewLayer(early);
    EXPECT_EQ(table.GetLayerIndex("EARLY"), 3);
    auto* late = new CLayer("late");
    table.GetLayer(1)->SetExportName("LATE");
    late->SetExportName("LATE");
    table.AddNewLayer(late);
    EXPECT_EQ(table.GetLayerIndex("LATE"), 1);
    EXPECT_EQ(table.GetLayerIndex("TWO"), -1);
    EXPECT_EQ(table.GetLayer(4), late);
}

TEST(LayerTable, RenamingKeepsTheExportName)
{
    CLayerActivation table;
    table.SetLayerCaption(1, "外周の法面保護工");
    EXPECT_EQ(Bytes(table.GetLayer(1)->m_name), Bytes("外周の法面保護工"));
    EXPECT_EQ(Bytes(table.GetLayer(1)->GetExportName()), "LAYER2");
    EXPECT_EQ(Bytes(table.GetLayer(1)->GetShortName()), Bytes("外周の法面保…"));
    table.SetLayerCaption(400, "x");
    table.SetLayerCaption(-1, "x");
    EXPECT_EQ(table.IsSameName("x"), 0);
}

// A layer given a DXF name takes it as its name and export name; a lookup made before answers for the
// table after it: the new name at the first layer of it, the old one at the next layer that has it.
// Only a layer named as a new drawing's is as new.
TEST(LayerTable, RenamingGivesTheNameToBothAndKeepsTheLookupCurrent)
{
    CLayerActivation table;
    table.AddNewLayer("again", "LAYER3");
    ASSERT_EQ(table.GetLayerIndex("LAYER3"), 2);
    EXPECT_TRUE(table.IsAsNew(2));
    table.RenameLayer(2, "壁");
    EXPECT_EQ(Bytes(table.GetLayer(2)->m_name), Bytes("壁"));
    EXPECT_EQ(Bytes(table.GetLayer(2)->GetShortName()), Bytes("壁"));
    EXPECT_EQ(table.GetLayerIndex("壁"), 2);
    EXPECT_EQ(table.GetLayerIndex("LAYER3"), 256);
    EXPECT_FALSE(table.IsAsNew(2));
    table.RenameLayer(256, "DOORS");
    EXPECT_EQ(table.GetLayerIndex("LAYER3"), -1);
    table.RenameLayer(5, "壁");
    EXPECT_EQ(table.GetLayerIndex("壁"), 2);
    table.RenameLayer(1, "壁");
    EXPECT_EQ(table.GetLayerIndex("壁"), 1);
    EXPECT_EQ(table.GetLayerIndex("LAYER2"), -1);
    EXPECT_EQ(table.GetLayerIndex("LAYER5"), 4);
    EXPECT_TRUE(table.IsAsNew(4));
    table.RenameLayer(300, "x");
    EXPECT_FALSE(table.IsAsNew(300));
    table.SetLayerCaption(4, "walls");
    EXPECT_FALSE(table.IsAsNew(4));
}

TEST(LayerShortName, NeverSplitsADoubleByteCharacter)
{
    const struct {
        const char* what;
        CString name;
        int bytes;
        CString shortName;
    } cases[] = {
        {"exactly twelve bytes", "ABCDEFGHIJKL", 12, "ABCDEFGHIJKL"},
        {"thirteen single bytes", "ABCDEFGHIJKLM", 12, "ABCDEFGHIJKL…"},
        {"nine double-byte characters", "法面保護工事区間一", 12, "法面保護工事…"},
        {"one byte, then double-byte characters", "A法面保護工事区間", 12, "A法面保護工…"},
        // The twelfth byte is a trail byte whose value could also start a character (0x97).
        {"trail byte in the lead range at the cut", "＠＠＠＠＠＠x", 12, "＠＠＠＠＠＠…"},
        {"half-width katakana are single bytes", "ｱｲｳｴｵｶｷｸｹｺｻｼｽ", 12, "ｱｲｳｴｵｶｷｸｹｺｻｼ…"},
        {"cut before the first character", "法面", 1, "…"},
        {"no bytes", "AB", 0, "…"},
        {"negative count", "AB", -3, "…"},
        {"empty name", "", 12, ""},
    };
    for (const auto& c : cases) {
        CLayer layer(c.name);
        EXPECT_EQ(Bytes(layer.MakeShortName(c.bytes)), Bytes(c.shortName)) << c.what;
        EXPECT_EQ(Bytes(layer.m_shortName), Bytes(c.shortName)) << c.what;
        EXPECT_LE(layer.m_shortName.GetLength(), (c.bytes < 0 ? 0 : c.bytes) + 2) << c.what;
    }
    // Made on demand, with twelve bytes.
    CLayer layer("ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(layer.m_shortName.IsEmpty());
    EXPECT_EQ(Bytes(layer.GetShortName()), Bytes("ABCDEFGHIJKL…"));
}

TEST(LayerMove, MovesAfterOrBeforeTheTarget)
{
    const struct {
        int from;
        int to;
        std::vector<std::string> names;
    } cases[] = {
        {0, 2, {"B", "C", "A"}},
        {2, 0, {"C", "A", "B"}},
        {0, 1, {"B", "A", "C"}},
        {1, 2, {"A", "C", "B"}},
        // Indexes that name no layer of the table leave it alone.
        {0, 3, {"A", "B", "C"}},
        {3, 0, {"A", "B", "C"}},
        {-1, 1, {"A", "B", "C"}},
        {1, -1, {"A", "B", "C"}},
        {1, 1, {"A", "B", "C"}},
        {0, 256, {"A", "B", "C"}},
    };
    for (const auto& c : cases) {
        CLayerActivation table;
        MakeTable(table, {"A", "B", "C"});
        table.MovePos(c.from, c.to);
        EXPECT_EQ(Names(table), c.names) << c.from << " -> " << c.to;
    }
    // Ids stay until they are renumbered.
    CLayerActivation table;
    MakeTable(table, {"A", "B", "C"});
    table.MovePos(0, 2);
    EXPECT_EQ(Ids(table), (std::vector<int>{1, 2, 0}));
    table.SetSequentialID();
    EXPECT_EQ(Ids(table), (std::vector<int>{0, 1, 2}));
}

TEST(LayerMove, WholeDefaultTable)
{
    CLayerActivation table;
    table.MovePos(255, 0);
    EXPECT_EQ(Bytes(table.GetLayer(0)->m_name), Bytes("レイヤ256"));
    EXPECT_EQ(Bytes(table.GetLayer(1)->m_name), Bytes("レイヤ1"));
    table.AddNewLayer("extra", "extra");
    table.MovePos(256, 0);   // beyond the layers that can be moved
    EXPECT_EQ(Bytes(table.GetLayer(256)->m_name), "extra");
}

void SetLayer(CLayer* layer, int visible, int enable, int depend)
{
    layer->m_visible = visible;
    layer->m_enable = enable;
    layer->SetDependLinetypeId(depend);
    layer->m_dxfLTypeIndex = depend + 10;
}

TEST(LayerCopy, TakesTheOtherTablesSettings)
{
    CLayerActivation source;
    MakeTable(source, {"A", "B", "C"});
    SetLayer(source.GetLayer(1), 0, 0, 4);
    source.GetLayer(1)->m_id = 42;
    source.SetActive(2);
    source.m_hostSetting1 = 7;
    source.m_hostSetting2 = 8;
    source.m_hostSetting3 = 9;

    CLayerActivation target;
    MakeTable(target, {"one", "twotwotwotwotwo", "three"});
    target.CopySettings(&source);
    EXPECT_EQ(Names(target), (std::vector<std::string>{"A", "B", "C"}));
    const CLayer* copied = target.GetLayer(1);
    EXPECT_EQ(copied->m_id, 42);
    EXPECT_EQ(copied->m_visible, 0);
    EXPECT_EQ(copied->m_enable, 0);
    EXPECT_EQ(copied->GetDependLinetypeId(), 4);
    EXPECT_EQ(copied->m_dxfLTypeIndex, 14);
    EXPECT_EQ(Bytes(copied->GetExportName()), "XB");
    EXPECT_EQ(Bytes(copied->m_shortName), "B");
    EXPECT_EQ(target.GetActive(), 2);
    EXPECT_EQ(target.m_hostSetting1, 7);
    EXPECT_EQ(target.m_hostSetting2, 8);
    EXPECT_EQ(target.m_hostSetting3, 9);
}

TEST(LayerCopy, TablesOfDifferentSizesStayInsideBoth)
{
    // A shorter source: the layers it lacks stay as they were.
    CLayerActivation shortSource;
    MakeTable(shortSource, {"A", "B"});
    shortSource.SetActive(1);
    CLayerActivation fullTarget;
    fullTarget.CopySettings(&shortSource);
    ASSERT_EQ(fullTarget.GetCount(), 256);
    EXPECT_EQ(Bytes(fullTarget.GetLayer(1)->m_name), "B");
    EXPECT_EQ(Bytes(fullTarget.GetLayer(2)->m_name), Bytes("レイヤ3"));
    EXPECT_EQ(fullTarget.GetActive(), 1);

    // A longer source: only this table's layers are set, and an active layer this table does not
    // have is not taken.
    CLayerActivation fullSource;
    fullSource.SetActive(200);
    CLayerActivation shortTarget;
    MakeTable(shortTarget, {"A", "B", "C"});
    shortTarget.SetActive(1);
    shortTarget.CopySettings(&fullSource);
    EXPECT_EQ(shortTarget.GetCount(), 3);
    EXPECT_EQ(Bytes(shortTarget.GetLayer(2)->m_name), Bytes("レイヤ3"));
    EXPECT_EQ(shortTarget.GetActive(), 1);

    CLayerActivation empty;
    empty.DeleteAll();
    shortTarget.CopySettings(&empty);
    EXPECT_EQ(Bytes(shortTarget.GetLayer(0)->m_name), Bytes("レイヤ1"));
    shortTarget.CopySettings(nullptr);
}

TEST(LayerMerge, AppendsUnknownNamesUpToTheLimit)
{
    CLayerActivation other;
    MakeTable(other, {"X", "レイヤ1", "レイヤ3"});
    for (int i = 0; i < other.GetCount(); ++i)
        other.GetLayer(i)->m_id = 100 + i;

    CLayerActivation table;
    table.DeleteAll();
    for (int i = 0; i < 10; ++i) {
        CString name;
        name.Format("レイヤ%d", i + 1);
        table.AddNewLayer(name, "e");
    }
    table.MovePos(0, 1);   // ids out of order until the merge renumbers them
    table.AddLayerActivation(&other);
    ASSERT_EQ(table.GetCount(), 11);
    EXPECT_EQ(Bytes(table.GetLayer(10)->m_name), "X");
    EXPECT_TRUE(table.GetLayer(10)->GetExportName().IsEmpty());
    EXPECT_EQ(other.GetLayer(0)->m_id, 100);   // the appended layer's id is left alone
    EXPECT_EQ(other.GetLayer(1)->m_id, 1);     // レイヤ1 now sits at index 1
    EXPECT_EQ(other.GetLayer(2)->m_id, 2);

    CLayerActivation full;
    full.AddLayerActivation(&other);
    EXPECT_EQ(full.GetCount(), 256);
    EXPECT_EQ(other.GetLayer(1)->m_id, 0);
    full.AddLayerActivation(nullptr);
}

TEST(LayerColour, DxfColourOfTheDependentLineType)
{
    CLTypeArray types;
    types.Add(new CLineType2("", 0, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
    types.Add(new CLineType2("", 0, 1, RGB(255, 0, 0), RGB(0, 0, 255), 1));
    CLayerActivation layers;
    dxfLTypes context;
    context.pLTypes = &types;
    context.pLayers = &layers;

    CLayer* layer = layers.GetLayer(0);
    layer->SetDependLinetypeId(1);
    EXPECT_EQ(layer->GetColorCode(&context), 1);
    static_cast<CLineType2*>(types.GetAt(1))->SetDXFColorKind(1);
    EXPECT_EQ(layer->GetColorCode(&context), 5);
    layer->SetDependLinetypeId(0);
    EXPECT_EQ(layer->GetColorCode(&context), 7);
    // No such line type (and no view to fall back on), no table, no context.
    layer->SetDependLinetypeId(5);
    EXPECT_EQ(layer->GetColorCode(&context), 0);
    context.pLTypes = nullptr;
    EXPECT_EQ(layer->GetColorCode(&context), 0);
    EXPECT_EQ(layer->GetColorCode(nullptr), 0);
    types.InitLType();
}

}  // namespace
