// The host's DXF input of blocks: the BLOCKS section read into block definitions and every INSERT placed
// as plain entities of the drawing, on the hand-written fixtures of tests/fixtures/dxf/blocks and on a
// drawing written by ezdxf, whose own explode says where the entities belong.
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "host/exchange/HostDxfReader.h"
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
        std::map<std::string, int> read;      // INSERT only: the other kinds are those of the ENTITIES section
        std::map<std::string, int> dropped;
        std::map<std::string, int> skipped;
        std::int64_t placed;                  // by every INSERT, nested ones included
        std::vector<Placed> entities;
    };
    const Case cases[] = {
        // The flags other programs write (0, anonymous 1, with attributes 2, referenced 64, and their
        // combinations) read a block; those of a block of another file (4, 8, 16, 32, with others) and
        // a negative number refuse it, and its INSERT places nothing.
        {"block_flags.dxf", 6, 5, {{"INSERT", 6}}, {{"INSERT", 5}}, {}, 6,
         {{"LINE", {100, 0, 101, 0}}, {"LINE", {100, 1, 101, 1}}, {"LINE", {100, 2, 101, 2}},
          {"LINE", {100, 3, 101, 3}}, {"LINE", {100, 4, 101, 4}}, {"LINE", {100, 5, 101, 5}}}},
        // Names match in any case: OUTER's INSERT of "INNER" and the INSERTs of "outer" and "iNNER"
        // find their blocks; a second definition "inner" is the same name read before, refused.
        {"name_case.dxf", 2, 1, {{"INSERT", 3}}, {}, {}, 3, {{"CIRCLE", {0, 0, 2}}, {"CIRCLE", {110, 50, 2}}}},
        // A dimension's own block (*D1) is passed over uncounted, with what it holds: its POINT, and its
        // INSERT of a block that comes later.
        {"dimension_block.dxf", 1, 0, {{"INSERT", 1}}, {}, {}, 1, {{"CIRCLE", {7, 0, 1}}}},
        // OUTER holds a line, an arc and INNER's circle placed at (10, 0); OUTER goes to (100, 50).
        {"nested.dxf", 2, 0, {{"INSERT", 2}}, {}, {}, 4,
         {{"ARC", {100, 50, 5}}, {"CIRCLE", {110, 50, 2}}, {"LINE", {100, 50, 110, 50}}}},
        // 41 = -1 at (10, 10): (1, 0) - (3, 1) becomes (9, 10) - (7, 11).
        {"mirrored.dxf", 1, 0, {{"INSERT", 1}}, {}, {}, 1, {{"LINE", {7, 11, 9, 10}}}},
        // Two columns 10 apart, three rows 5 apart.
        {"array.dxf", 1, 0, {{"INSERT", 1}}, {}, {}, 6,
         {{"CIRCLE", {0, 0, 1}}, {"CIRCLE", {0, 5, 1}}, {"CIRCLE", {0, 10, 1}}, {"CIRCLE", {10, 0, 1}},
          {"CIRCLE", {10, 5, 1}}, {"CIRCLE", {10, 10, 1}}}},
        // Turned a quarter at (100, 100): the columns go up, the rows to the left.
        {"rotated_array.dxf", 1, 0, {{"INSERT", 1}}, {}, {}, 4,
         {{"CIRCLE", {95, 101, 0.5}}, {"CIRCLE", {95, 111, 0.5}}, {"CIRCLE", {100, 101, 0.5}},
          {"CIRCLE", {100, 111, 0.5}}}},
        // Base point (5, 5) on (20, 20), scaled 2 and turned a quarter.
        {"base_point.dxf", 1, 0, {{"INSERT", 1}}, {}, {}, 1, {{"LINE", {20, 20, 20, 24}}}},
        // The HATCH's own name, layer and flags groups leave the block as it is.
        {"unhandled_entity.dxf", 1, 0, {{"INSERT", 1}}, {}, {{"HATCH", 1}}, 1, {{"LINE", {0, 0, 1, 1}}}},
        // SELF's INSERT of itself places nothing, nor does the INSERT of a block that is not there.
        {"self_insert.dxf", 1, 0, {{"INSERT", 1}}, {{"INSERT", 2}}, {}, 1, {{"LINE", {0, 0, 1, 0}}}},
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
        EXPECT_EQ(report.read, c.read);
        EXPECT_EQ(report.dropped, c.dropped);
        EXPECT_EQ(report.skipped, c.skipped);
        EXPECT_EQ(report.placed, c.placed);
        ExpectSame(DrawingEntities(), Sorted(c.entities), 1e-6);
    }
}

// An array too large to place refuses the file with a message that names it; the drawing stays.
TEST_F(HostDxfBlocksTest, InsertTooLargeRefusesTheFile)
{
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath("blocks/mirrored.dxf").c_str(), report, error));
    const std::string path = FixturePath("blocks/too_large.dxf");
    EXPECT_FALSE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error));
    const std::string message = error.GetString();
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_NE(message.find("INSERT of block \"DOT\""), std::string::npos) << message;
    EXPECT_NE(message.find("too large"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(report.blocks, 0);
    ASSERT_EQ(DrawingEntities().size(), 1u);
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
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"INSERT", 7}}));
    EXPECT_TRUE(report.dropped.empty());
    // Angles are read with pi = 3.141592654: a few 1e-7 mm over 500 mm.
    ExpectSame(DrawingEntities(), Sorted(expected), 1e-5);
}

}  // namespace
