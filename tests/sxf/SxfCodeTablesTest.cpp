// The predefined colours, line types and widths, looking host values up in them (new ones written as
// user table rows), and the layer map.
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LineType2.h"
#include "sxf/OrstenState.h"
#include "tests/sxf/OrstenFixture.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// An array of the caller's records, freed with it.
template <class Record>
struct Records {
    CPtrArray array;
    ~Records()
    {
        for (int i = 0; i < array.GetSize(); ++i)
            delete static_cast<Record*>(array[i]);
    }
    Record& operator[](int i) { return *static_cast<Record*>(array[i]); }
};

std::unique_ptr<CLineType2> HostLType(const char* name, int style, std::vector<double> pitches, double widthMm = 0.25)
{
    double segments[kMaxSegments] = {};
    std::copy(pitches.begin(), pitches.end(), segments);
    return std::make_unique<CLineType2>(name, style, 1, widthMm, 0, 0xFFFFFF, (int)pitches.size(), segments, 0);
}

TEST(SxfCodeTablesTest, PredefinedColoursLineTypesAndWidths)
{
    Records<SxfColorRecord> colors;
    CreatePreColorsSTEP(&colors.array);
    const int rgb[16][3] = {{0, 0, 0},       {255, 0, 0},     {0, 255, 0},   {0, 0, 255},    {255, 255, 0},
                            {255, 0, 255},   {0, 255, 255},   {255, 255, 255}, {192, 0, 128}, {192, 128, 64},
                            {255, 128, 0},   {128, 192, 128}, {0, 128, 255}, {128, 64, 255}, {192, 192, 192},
                            {128, 128, 128}};
    ASSERT_EQ(16, colors.array.GetSize());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(rgb[i][0], colors[i].red) << "code " << i + 1;
        EXPECT_EQ(rgb[i][1], colors[i].green) << "code " << i + 1;
        EXPECT_EQ(rgb[i][2], colors[i].blue) << "code " << i + 1;
    }

    Records<SxfLTypeRecord> ltypes;
    CreatePreLTypesSTEP(&ltypes.array);
    struct Expected {
        const char* name;
        int count;
        std::vector<double> pitches;
    };
    const Expected expected[16] = {
        {"continuous", 0, {}},
        {"dashed", 2, {6.0, 1.5}},
        {"dashed spaced", 2, {6.0, 6.0}},
        {"long dashed dotted", 4, {12.0, 1.5, 0.25, 1.5}},
        {"long dashed double-dotted", 6, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {"long dashed triplicate-dotted", 8, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {"dotted", 2, {0.25, 1.5}},
        {"chain", 4, {12.0, 1.5, 3.5, 1.5}},
        {"chain double dash", 6, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
        {"dashed dotted", 4, {6.0, 1.5, 0.25, 1.5}},
        {"double-dashed dotted", 6, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
        {"dashed double-dotted", 6, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {"double-dashed double-dotted", 8, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {"dashed triplicate-dotted", 8, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
        {"double-dashed triplicate-dotted", 10, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"", 0, {}},
    };
    ASSERT_EQ(16, ltypes.array.GetSize());
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_STREQ(expected[i].name, ltypes[i].name);
        EXPECT_EQ(expected[i].count, ltypes[i].segments);
        for (std::size_t k = 0; k < expected[i].pitches.size(); ++k)
            EXPECT_EQ(expected[i].pitches[k], ltypes[i].pitch[k]);
    }

    Records<double> widths;
    CreatePreWidthsSTEP(&widths.array);
    const double mm[10] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, -9.9};
    ASSERT_EQ(10, widths.array.GetSize());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(mm[i], widths[i]);
}

class SxfCodeLookupTest : public OrstenFileTest {};

TEST_F(SxfCodeLookupTest, ColoursFindTheirCodeAndANewOneIsWrittenOnce)
{
    const std::string path = PathOf("colours.sfc");
    OpenWithTables(path);
    Records<SxfColorRecord> colors;
    CreatePreColorsSTEP(&colors.array);
    EXPECT_EQ(5, SetColorsSTEP(RGB(255, 255, 0), &colors.array, 0));
    EXPECT_EQ(5, SetColorsSTEP(RGB(255, 252, 0), &colors.array, 0)) << "the yellow of a drawing read from SXF";
    EXPECT_EQ(11, SetColorsSTEP(RGB(255, 128, 0), &colors.array, 0));
    EXPECT_EQ(17, SetColorsSTEP(RGB(10, 20, 30), &colors.array, 0));
    EXPECT_EQ(17, SetColorsSTEP(RGB(10, 20, 30), &colors.array, 0));
    EXPECT_EQ(18, SetColorsSTEP(RGB(30, 20, 10), &colors.array, 0));
    EXPECT_EQ(18, colors.array.GetSize());
    const SxfHeldFile file = CloseAndRead(path);
    ASSERT_EQ(2u, file.tables[3].size()) << "each new colour is written once";
    const auto* first = static_cast<const SxfUserColourTable*>(file.tables[3][0].get());
    EXPECT_EQ(10, first->red);
    EXPECT_EQ(20, first->green);
    EXPECT_EQ(30, first->blue);
}

TEST_F(SxfCodeLookupTest, AFullColourTableGivesTheNearestColourAndWritesNothing)
{
    const std::string path = PathOf("full.sfc");
    OpenWithTables(path);
    Records<SxfColorRecord> colors;
    CreatePreColorsSTEP(&colors.array);
    for (int i = 0; i < kSxfMaxColors - 16; ++i)
        ASSERT_EQ(17 + i, SetColorsSTEP(RGB(1, 2, i), &colors.array, 0));
    EXPECT_EQ(2, SetColorsSTEP(RGB(250, 3, 4), &colors.array, 0)) << "nearest to red";
    EXPECT_EQ(kSxfMaxColors, colors.array.GetSize());
    const SxfHeldFile file = CloseAndRead(path);
    EXPECT_EQ(size_t(kSxfMaxColors - 16), file.tables[3].size());
}

TEST_F(SxfCodeLookupTest, LineTypesMatchByPitchesAndNewOnesGetUniqueNames)
{
    const std::string path = PathOf("ltypes.p21");
    OpenWithTables(path);
    Records<SxfLTypeRecord> pre;
    CreatePreLTypesSTEP(&pre.array);
    EXPECT_EQ(1, SetLTypesSTEP(HostLType("solid", kStyleSolid, {}).get(), &pre.array));
    EXPECT_EQ(2, SetLTypesSTEP(HostLType("破線", kStyleDashed, {6.0, 1.5}).get(), &pre.array));
    EXPECT_EQ(8, SetLTypesSTEP(HostLType("chain", kStyleDashDot, {12.0, 1.5, 3.5, 1.5}).get(), &pre.array));
    // Record 15 keeps ten pitches of which it stores none: eight zeros never match it.
    EXPECT_EQ(17, SetLTypesSTEP(HostLType("zeros", kStyleDashed, {0, 0, 0, 0, 0, 0, 0, 0}).get(), &pre.array));
    EXPECT_EQ(18, SetLTypesSTEP(HostLType("name", kStyleDashed, {3.0, 1.0}).get(), &pre.array));
    EXPECT_EQ(19, SetLTypesSTEP(HostLType("name", kStyleDashed, {4.0, 1.0}).get(), &pre.array));
    EXPECT_EQ(18, SetLTypesSTEP(HostLType("other", kStyleDashed, {3.0, 1.0}).get(), &pre.array));
    EXPECT_STREQ("name", pre[17].name);
    EXPECT_STREQ("name(1)", pre[18].name);
    const SxfHeldFile file = CloseAndRead(path);
    ASSERT_EQ(3u, file.tables[5].size());
    const auto* second = static_cast<const SxfUserLineTypeTable*>(file.tables[5][2].get());
    EXPECT_STREQ("name(1)", second->name);
    EXPECT_EQ(2, second->segments);
    EXPECT_EQ(4.0, second->pitch[0]);

    // With an empty array even a solid line type becomes a user entry.
    const std::string other = PathOf("empty.sfc");
    OpenWithTables(other);
    Records<SxfLTypeRecord> empty;
    EXPECT_EQ(17, SetLTypesSTEP(HostLType("solid", kStyleSolid, {}).get(), &empty.array));
    ASSERT_EQ(1, empty.array.GetSize());
    EXPECT_EQ(0, empty[0].segments);
    EXPECT_EQ(1u, CloseAndRead(other).tables[5].size());
}

TEST_F(SxfCodeLookupTest, PastThirtyTwoLineTypesTheStyleGivesAPredefinedCode)
{
    const std::string path = PathOf("many.sfc");
    OpenWithTables(path);
    Records<SxfLTypeRecord> pre;
    CreatePreLTypesSTEP(&pre.array);
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(17 + i, SetLTypesSTEP(HostLType("user", kStyleDashed, {1.0 + i, 1.0}).get(), &pre.array));
    const std::pair<int, int> styles[] = {{kStyleSolid, 1},   {kStyleDashed, 2},     {kStyleDotted, 7},
                                          {kStyleDashDot, 4}, {kStyleDashDotDot, 5}, {9, 1}};
    for (auto [style, code] : styles)
        EXPECT_EQ(code, SetLTypesSTEP(HostLType("late", style, {9.0, 9.0}).get(), &pre.array)) << style;
    EXPECT_EQ(32, pre.array.GetSize());
    const SxfHeldFile file = CloseAndRead(path);
    ASSERT_EQ(16u, file.tables[5].size());
    EXPECT_STREQ("user(15)", static_cast<const SxfUserLineTypeTable*>(file.tables[5][15].get())->name);
}

TEST(SxfCodeTablesTest, WidthsAreFoundExactlyAndUserWidthsFollowTheLineTypes)
{
    Records<double> widths;
    CreatePreWidthsSTEP(&widths.array);
    EXPECT_EQ(4, SetWidthsSTEP(0.35, &widths.array));
    EXPECT_EQ(10, SetWidthsSTEP(-9.9, &widths.array));
    EXPECT_EQ(0, SetWidthsSTEP(0.3, &widths.array));
    CLTypeArray hostTypes;
    hostTypes.Add(HostLType("a", kStyleSolid, {}, 0.35).release());
    hostTypes.Add(HostLType("b", kStyleSolid, {}, 0.3).release());
    hostTypes.Add(HostLType("c", kStyleSolid, {}, 0.3).release());
    hostTypes.Add(HostLType("d", kStyleSolid, {}, 0.6).release());
    CreateUserLineWidth(&widths.array, &hostTypes);
    EXPECT_EQ(11, SetWidthsSTEP(0.3, &widths.array));
    EXPECT_EQ(12, SetWidthsSTEP(0.6, &widths.array));
    EXPECT_EQ(12, widths.array.GetSize());
    EXPECT_EQ(5, SetWidthsSTEP(0.5, &widths.array)) << "the array is searched, nothing added";
    for (int i = 0; i < hostTypes.GetSize(); ++i)
        delete static_cast<CLineType2*>(hostTypes.GetAt(i));
}

TEST(SxfCodeTablesTest, TheLayerMapNumbersTheLayersInUse)
{
    CMyObList list;
    for (int layer : {10, 3, 10}) {
        auto* line = new CLine();
        line->SetProperty(kPropLayer, layer);
        line->AddPt(0.0, 0.0);
        line->AddPt(1.0, 1.0);
        list.AddTail(line);
    }
    MakeOptimizedLayerTable(&list);
    for (int layer = 0; layer < kSxfHostLayers; ++layer) {
        const int expected = layer == 3 ? 0 : layer == 10 ? 1 : -1;
        EXPECT_EQ(expected, sxfLayerMap[layer]) << layer;
    }
    // The layer codes the writers give: the position + 1, and 1 for a layer not in use or out of range.
    const std::pair<int, int> codes[] = {{3, 1}, {10, 2}, {0, 1}, {-1, 1}, {256, 1}, {100000, 1}};
    for (auto [layer, code] : codes)
        EXPECT_EQ(code, SxfLayerCode(layer)) << layer;
    list.DeleteAll();
}

}  // namespace
