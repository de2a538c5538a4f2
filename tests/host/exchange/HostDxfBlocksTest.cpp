// The host's DXF input of blocks: the BLOCKS section read into block definitions and every INSERT placed
// as plain entities of the drawing, with the layer, colour and line type they take from it, on the
// hand-written fixtures of tests/fixtures/dxf/blocks and on a drawing written by ezdxf, whose own explode
// says where the entities belong; files that break the section or chain blocks into a cycle are
// refused, and many blocks or arrays of empty blocks are read in bounded time.
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "host/exchange/HostDxfReader.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfBlockFiles.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(ZELVA_FIXTURES) + "/dxf/" + name;
}

// A placed line (its two end points in ascending order), circle or arc (centre and radius), in paper
// millimetres.
struct Placed {
    std::string kind;
    std::vector<double> values;
};

// Orders by kind, then by the values rounded to a micrometre, so that two lists of the same entities
// computed a little differently line up.
bool Before(const Placed& a, const Placed& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;
    for (std::size_t i = 0; i < std::min(a.values.size(), b.values.size()); ++i) {
        const double x = std::round(a.values[i] * 1e6), y = std::round(b.values[i] * 1e6);
        if (x != y)
            return x < y;
    }
    return a.values.size() < b.values.size();
}

std::vector<Placed> Sorted(std::vector<Placed> list)
{
    std::sort(list.begin(), list.end(), Before);
    return list;
}

std::string Describe(const Placed& p)
{
    std::ostringstream text;
    text << p.kind;
    for (double v : p.values)
        text << ' ' << v;
    return text.str();
}

void ExpectSame(const std::vector<Placed>& actual, const std::vector<Placed>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(Describe(expected[i]));
        EXPECT_EQ(actual[i].kind, expected[i].kind) << Describe(actual[i]);
        ASSERT_EQ(actual[i].values.size(), expected[i].values.size());
        for (std::size_t k = 0; k < actual[i].values.size(); ++k)
            EXPECT_NEAR(actual[i].values[k], expected[i].values[k], tolerance) << Describe(actual[i]);
    }
}

class HostDxfBlocksTest : public HostFixture {
protected:
    // The drawing's entities as lines, circles and arcs, sorted.
    std::vector<Placed> DrawingEntities()
    {
        std::vector<Placed> list;
        for (CStroke* entity : ListEntities(*View()->GetManage()->GetStrokeList())) {
            if (auto* line = dynamic_cast<CLine*>(entity)) {
                std::vector<std::pair<double, double>> ends;
                for (int i = 0; i < line->GetSize(); ++i)
                    ends.push_back({line->GetPt(i)->x, line->GetPt(i)->y});
                // In ascending order as a micrometre tells them apart.
                const auto key = [](const std::pair<double, double>& e) {
                    return std::make_pair(std::round(e.first * 1e6), std::round(e.second * 1e6));
                };
                std::sort(ends.begin(), ends.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
                Placed p{"LINE", {}};
                for (const auto& [x, y] : ends)
                    p.values.insert(p.values.end(), {x, y});
                list.push_back(p);
            } else if (auto* arc = dynamic_cast<CArc*>(entity)) {
                list.push_back({arc->GetType() == 0 ? "CIRCLE" : "ARC", {arc->GetOri().x, arc->GetOri().y, arc->GetRad()}});
            } else {
                list.push_back({"OTHER", {}});
            }
        }
        return Sorted(list);
    }
};

// Each fixture read at scale 1 and unit factor 1 (a DXF unit is a paper millimetre).
TEST_F(HostDxfBlocksTest, FixturesPlaceTheirInserts)
{
    struct Case {
        const char* file;
        int blocks;
        int refused;
        std::vector<std::string> refusedNames;
        std::map<std::string, int> read;      // INSERT only (those of the drawing): the other kinds are
                                              // those of the ENTITIES section
        std::map<std::string, int> dropped;
        std::map<std::string, int> skipped;
        std::int64_t placed;                  // by the INSERTs of the drawing
        std::vector<Placed> entities;
    };
    const Case cases[] = {
        // The flags other programs write (0, anonymous 1, with attributes 2, referenced 64, and their
        // combinations) read a block; those of a block of another file (4, 8, 16, 32, with others) and
        // a negative number refuse it, and its INSERT places nothing.
        {"block_flags.dxf", 6, 5, {"XREF", "OVERLAY", "X|DEPENDENT", "RESOLVED", "NEGATIVE"}, {{"INSERT", 6}},
         {{"INSERT", 5}}, {}, 6,
         {{"LINE", {100, 0, 101, 0}}, {"LINE", {100, 1, 101, 1}}, {"LINE", {100, 2, 101, 2}},
          {"LINE", {100, 3, 101, 3}}, {"LINE", {100, 4, 101, 4}}, {"LINE", {100, 5, 101, 5}}}},
        // Names match in any case: OUTER's INSERT of "INNER" and the INSERTs of "outer" and "iNNER"
        // find their blocks; a second definition "inner" is the same name read before, refused by name.
        {"name_case.dxf", 2, 1, {"inner"}, {{"INSERT", 2}}, {}, {}, 2,
         {{"CIRCLE", {0, 0, 2}}, {"CIRCLE", {110, 50, 2}}}},
        // A dimension's own block (*D1) is passed over uncounted, with what it holds: its POINT, and its
        // INSERT of a block that comes later.
        {"dimension_block.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {}, 1, {{"CIRCLE", {7, 0, 1}}}},
        // OUTER holds a line, an arc and INNER's circle placed at (10, 0); OUTER goes to (100, 50): one
        // INSERT of the drawing places its three entities.
        {"nested.dxf", 2, 0, {}, {{"INSERT", 1}}, {}, {}, 3,
         {{"ARC", {100, 50, 5}}, {"CIRCLE", {110, 50, 2}}, {"LINE", {100, 50, 110, 50}}}},
        // 41 = -1 at (10, 10): (1, 0) - (3, 1) becomes (9, 10) - (7, 11).
        {"mirrored.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {}, 1, {{"LINE", {7, 11, 9, 10}}}},
        // Two columns 10 apart, three rows 5 apart.
        {"array.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {}, 6,
         {{"CIRCLE", {0, 0, 1}}, {"CIRCLE", {0, 5, 1}}, {"CIRCLE", {0, 10, 1}}, {"CIRCLE", {10, 0, 1}},
          {"CIRCLE", {10, 5, 1}}, {"CIRCLE", {10, 10, 1}}}},
        // Turned a quarter at (100, 100): the columns go up, the rows to the left.
        {"rotated_array.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {}, 4,
         {{"CIRCLE", {95, 101, 0.5}}, {"CIRCLE", {95, 111, 0.5}}, {"CIRCLE", {100, 101, 0.5}},
          {"CIRCLE", {100, 111, 0.5}}}},
        // Base point (5, 5) on (20, 20), scaled 2 and turned a quarter.
        {"base_point.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {}, 1, {{"LINE", {20, 20, 20, 24}}}},
        // The HATCH's own name, layer and flags groups leave the block as it is.
        {"unhandled_entity.dxf", 1, 0, {}, {{"INSERT", 1}}, {}, {{"HATCH", 1}}, 1, {{"LINE", {0, 0, 1, 1}}}},
        // An LWPOLYLINE is read inside a block as in ENTITIES: both INSERTs place it with the circle.
        {"lwpolyline.dxf", 1, 0, {}, {{"INSERT", 2}}, {}, {}, 4,
         {{"LINE", {0, 0, 4, 0, 4, 3}}, {"LINE", {10, 0, 14, 0, 14, 3}}, {"CIRCLE", {0, 0, 1}},
          {"CIRCLE", {10, 0, 1}}}},
        // OUTER's INSERT of INNER, which the file defines after OUTER, places INNER's circle.
        {"inner_later.dxf", 2, 0, {}, {{"INSERT", 1}}, {}, {}, 3,
         {{"LINE", {100, 50, 110, 50}}, {"LINE", {100, 51, 110, 51}}, {"CIRCLE", {110, 50, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath(std::string("blocks/") + c.file).c_str(), report,
                                                error))
            << error.GetString();
        EXPECT_EQ(report.blocks, c.blocks);
        EXPECT_EQ(report.blocksRefused, c.refused);
        EXPECT_EQ(report.blocksRefusedNames, c.refusedNames);
        EXPECT_EQ(report.read, c.read);
        EXPECT_EQ(report.dropped, c.dropped);
        EXPECT_EQ(report.skipped, c.skipped);
        EXPECT_EQ(report.placed, c.placed);
        ExpectSame(DrawingEntities(), Sorted(c.entities), 1e-6);
    }
}

// A file the blocks reader refuses leaves the drawing as it was, with a message of one line that names
// the file and the cause: an array too large to place, blocks that insert each other (a block that
// inserts itself too), and a BLOCK that comes before the ENDBLK of the block before it.
TEST_F(HostDxfBlocksTest, RefusedFilesLeaveTheDrawing)
{
    struct Case {
        const char* file;
        const char* cause;
    };
    const Case cases[] = {
        {"too_large.dxf", "INSERT of block \"DOT\" places 10000000000 copies"},
        {"self_insert.dxf", "INSERT of block \"SELF\" inside block \"SELF\" closes a cycle of blocks that insert each other"},
        {"cycle.dxf", "INSERT of block \"a\" inside block \"B\" closes a cycle of blocks that insert each other"},
        {"no_endblk.dxf", "line 30: a BLOCK inside a block that has no ENDBLK: the BLOCKS section is broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath("blocks/mirrored.dxf").c_str(), report, error));
        const std::string path = FixturePath(std::string("blocks/") + c.file);
        EXPECT_FALSE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error));
        const std::string message = error.GetString();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_EQ(report.blocks, 0);
        ASSERT_EQ(DrawingEntities().size(), 1u);
    }
}

// The circles of block B (radius 1: layer 0 BYLAYER; 2: layer 0, colour BYBLOCK; 3: layer 0, linetype
// BYBLOCK; 4: layer RED; 5: layer RED, colour BYBLOCK) take from their INSERT what DXF gives them: those
// on layer 0 its layer, where BYLAYER is that layer's colour and line type; BYBLOCK its colour and line
// type, which are its layer's where it follows its layer. B is inserted on layer BLUE, which no table
// names (it is made, colour 7 and solid), on GREEN (colour 3) in colour 2 DASHED, and through block N,
// whose INSERT of B on layer 0 in colour and linetype BYBLOCK passes on what N's INSERT on GREEN in
// colour 6 DASHDOT gives. RED is colour 1 and dashed.
TEST_F(HostDxfBlocksTest, EntitiesTakeLayerColourAndLineTypeFromTheirInsert)
{
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath("blocks/takes_from_insert.dxf").c_str(), report,
                                            error))
        << error.GetString();
    struct Case {
        double x;
        double radius;
        const char* layer;
        int colour;
        int style;
    };
    const Case cases[] = {
        {0, 1, "BLUE", 7, kStyleSolid},     {0, 2, "BLUE", 7, kStyleSolid},     {0, 3, "BLUE", 7, kStyleSolid},
        {0, 4, "RED", 1, kStyleDashed},     {0, 5, "RED", 7, kStyleDashed},     {100, 1, "GREEN", 3, kStyleSolid},
        {100, 2, "GREEN", 2, kStyleSolid},  {100, 3, "GREEN", 3, kStyleDashed}, {100, 4, "RED", 1, kStyleDashed},
        {100, 5, "RED", 2, kStyleDashed},   {200, 1, "GREEN", 3, kStyleSolid},  {200, 2, "GREEN", 6, kStyleSolid},
        {200, 3, "GREEN", 3, kStyleDashDot}, {200, 4, "RED", 1, kStyleDashed},   {200, 5, "RED", 6, kStyleDashed},
    };
    CLayerActivation& layers = *View()->GetLayers();
    CLTypeArray& lineTypes = *View()->GetLineTypes();
    const std::vector<CStroke*> entities = ListEntities(*View()->GetManage()->GetStrokeList());
    ASSERT_EQ(entities.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "circle of radius " << c.radius << " at x " << c.x);
        const auto found = std::find_if(entities.begin(), entities.end(), [&](CStroke* entity) {
            auto* circle = dynamic_cast<CArc*>(entity);
            return circle != nullptr && std::fabs(circle->GetOri().x - c.x) < 1e-9 &&
                   std::fabs(circle->GetRad() - c.radius) < 1e-9;
        });
        ASSERT_NE(found, entities.end());
        CLayer* layer = layers.GetLayer((*found)->GetProperty(kPropLayer));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(std::string(layer->GetExportName().GetString()), c.layer);
        const int lineType = (*found)->GetLineType() >= 0 ? (*found)->GetLineType() : layer->GetDependLinetypeId();
        ASSERT_TRUE(lineType >= 0 && lineType < lineTypes.GetSize());
        const auto* drawn = static_cast<const CLineType2*>(lineTypes.GetAt(lineType));
        EXPECT_EQ(CStroke::DxfColourOf(*drawn), c.colour);
        EXPECT_EQ(drawn->m_style, c.style);
    }
}

// Many blocks, found by name in any case; a chain of blocks each inserting the one the file defines after
// it; arrays of 1000 x 1000 copies of a block that holds nothing (empty, or a POINT the reader passes
// over), which place nothing and cost nothing (bench_dxf_read times the same files).
TEST_F(HostDxfBlocksTest, ManyBlocksAndArraysOfEmptyBlocksAreReadWhole)
{
    constexpr int kBlocks = 20000;
    constexpr int kArrays = 1000;
    struct Case {
        const char* name;
        std::string text;
        int blocks;
        int inserts;
        std::int64_t placed;
    };
    const Case cases[] = {
        {"many.dxf", dxf_block_files::ManyBlocks(kBlocks), kBlocks, kBlocks, kBlocks},
        {"chain.dxf", dxf_block_files::BlockChain(kBlocks), kBlocks + 1, 1, 1},
        {"arrays.dxf", dxf_block_files::EmptyBlockArrays(kArrays), 2, 2 * kArrays, 0},
    };
    TempFolder folder("blocks-time");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.text);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error)) << error.GetString();
        EXPECT_EQ(report.blocks, c.blocks);
        EXPECT_EQ(report.read["INSERT"], c.inserts);
        EXPECT_TRUE(report.dropped.empty());
        EXPECT_EQ(report.placed, c.placed);
    }
}

// The blocks of the model space and the layouts ($MODEL_SPACE of release 12, its flags before its name;
// *PAPER_SPACE; *Paper_Space7 of a layout that holds a LINE and a POLYLINE) are neither read nor refused:
// they are counted apart, with the entities of their own they hold, which are not read. A block named
// like one but for its digits (*Paper_SpaceX) is read as any other of flags 0.
TEST_F(HostDxfBlocksTest, LayoutBlocksAreCountedApart)
{
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath("blocks/layouts.dxf").c_str(), report, error))
        << error.GetString();
    EXPECT_EQ(report.blocks, 2);
    EXPECT_EQ(report.blocksRefused, 0);
    EXPECT_EQ(report.layouts, 3);
    EXPECT_EQ(report.layoutEntities, 2);
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"INSERT", 1}, {"LINE", 1}}));
    EXPECT_EQ(report.placed, 1);
    ExpectSame(DrawingEntities(), Sorted({{"CIRCLE", {20, 0, 2}}, {"LINE", {0, 10, 10, 10}}}), 1e-9);
}

// A drawing written by ezdxf (tests/support/ezdxf_blocks.py): every INSERT, nested, mirrored, turned,
// scaled and arrayed, places its lines and circles where ezdxf's explode puts them, in drawing units
// times the unit factor over the scale. Its model- and paper-space blocks are layouts, not refused.
TEST_F(HostDxfBlocksTest, PlacesInsertsWhereEzdxfExplodesThem)
{
    constexpr int kScale = 100;
    constexpr double kUnitFactor = 1000.0;
    constexpr double k = kUnitFactor / kScale;
    std::vector<Placed> expected;
    std::ifstream in(FixturePath("ezdxf_blocks_expected.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Placed p;
        fields >> p.kind;
        for (double v; fields >> v;)
            p.values.push_back(v * k);
        expected.push_back(p);
    }
    ASSERT_FALSE(expected.empty());

    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(kScale, kUnitFactor).Read(View(), FixturePath("ezdxf_blocks.dxf").c_str(), report, error))
        << error.GetString();
    EXPECT_EQ(report.blocks, 2);
    EXPECT_EQ(report.blocksRefused, 0);
    EXPECT_EQ(report.layouts, 2);
    // The two INSERTs inside PAIR place their copies in the block, not in the drawing.
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"INSERT", 5}}));
    EXPECT_TRUE(report.dropped.empty());
    // Angles are read with pi = 3.141592654: a few 1e-7 mm over 500 mm.
    ExpectSame(DrawingEntities(), Sorted(expected), 1e-5);
}

}  // namespace
