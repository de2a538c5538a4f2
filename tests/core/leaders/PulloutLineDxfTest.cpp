// Tests of the leader's DXF input: vertices paired from the coordinate groups, the layer, the vertex
// added to a leader cut off by the end of the file, leaders of fewer than two vertices, the next
// entity's name left for the caller, the registered reader, and garbage.
#include "core/leaders/PulloutLine.h"

#include "core/dimensions/SizeObj.h"
#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "platform/base/File.h"
#include "tests/support/DxfFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct LeaderRead : DxfReadState {
    std::unique_ptr<CPulloutLine> leader;
};

std::vector<CDPoint> Vertices(const CPulloutLine& leader)
{
    std::vector<CDPoint> points;
    for (int i = 0; i < leader.m_pLine->GetSize(); ++i)
        points.push_back(*leader.m_pLine->GetPt(i));
    return points;
}

bool IsFinite(const CDPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class PulloutLineDxfTest : public DxfReaderTest {
protected:
    PulloutLineDxfTest() : DxfReaderTest("leader_dxf_") {}

    LeaderRead Read(const std::string& body, int scale = 1)
    {
        return ReadEntityBody("LEADER", body, scale, &LeaderRead::leader);
    }

    DxfUnitFactorScope m_unit{1.0};
};

} // namespace

// A vertex is made after every second coordinate group since the last one, from the last x and y read:
// normally a 10 and its 20, in either order; other groups are passed over.
TEST_F(PulloutLineDxfTest, VerticesArePairedFromTheCoordinateGroups)
{
    struct Case {
        const char* name;
        std::string body;
        std::vector<CDPoint> vertices;
    };
    const Case cases[] = {
        {"x then y", "10\n1\n20\n2\n30\n0\n10\n3\n20\n4\n0\nLINE\n", {{1, 2}, {3, 4}}},
        {"y then x", "20\n2\n10\n1\n20\n4\n10\n3\n0\nLINE\n", {{1, 2}, {3, 4}}},
        {"two x then two y", "10\n1\n10\n3\n20\n2\n20\n4\n0\nLINE\n", {{3, 0}, {3, 4}}},
        {"other groups between", "100\nAcDbLeader\n76\n2\n10\n1\n71\n1\n20\n2\n11\n9\n21\n9\n10\n3\n20\n4\n0\nLINE\n",
         {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaderRead read = Read(c.body);
        EXPECT_EQ(read.kind, 1);
        EXPECT_EQ(read.value, "LINE");
        ASSERT_TRUE(read.leader);
        EXPECT_EQ(Vertices(*read.leader), c.vertices);
    }
}

// Coordinates are file units times the unit factor over the scale.
TEST_F(PulloutLineDxfTest, CoordinatesTakeTheUnitFactorAndTheScale)
{
    const DxfUnitFactorScope metres(1000.0);
    LeaderRead read = Read("10\n1.5\n20\n-2\n10\n3\n20\n0.25\n0\nENDSEC\n", 100);
    ASSERT_EQ(read.kind, 1);
    EXPECT_EQ(Vertices(*read.leader), (std::vector<CDPoint>{{15, -20}, {30, 2.5}}));
}

// The leader keeps the tip mark and the empty text of a new leader; the layer group puts it and its
// parts on that layer; line type and colour groups change nothing.
TEST_F(PulloutLineDxfTest, LeaderKeepsItsNewMarkAndTextAndTakesTheLayer)
{
    const StaticGuard<int> mark(CSizeObj::defMarkSType, kMarkFilledCircle);
    LeaderRead read = Read("8\nwalls\n6\nDASHED\n62\n3\n10\n0\n20\n0\n10\n5\n20\n5\n0\nTEXT\n");
    ASSERT_EQ(read.kind, 1);
    CPulloutLine& leader = *read.leader;
    EXPECT_EQ(leader.m_pMark->m_type, kMarkFilledCircle);
    EXPECT_EQ(leader.m_pText->GetString(), "");
    EXPECT_EQ(leader.GetLineType(), 0);
    EXPECT_EQ(types.GetSize(), 0);
    for (CStroke* part : std::vector<CStroke*>{&leader, leader.m_pLine, leader.m_pMark, leader.m_pText})
        EXPECT_EQ(part->GetProperty(kPropLayer), 1);
}

// A leader cut off by the end of the file gets one vertex more, 1 mm right of the last coordinates.
TEST_F(PulloutLineDxfTest, LeaderCutByTheEndOfTheFileGetsAVertexToTheRight)
{
    struct Case {
        const char* name;
        std::string body;
        std::vector<CDPoint> vertices;
    };
    const Case cases[] = {
        {"after whole vertices", "10\n1\n20\n2\n10\n3\n20\n4\n", {{1, 2}, {3, 4}, {4, 4}}},
        {"after a lone x", "10\n1\n20\n2\n10\n3\n20\n4\n10\n7\n", {{1, 2}, {3, 4}, {8, 4}}},
        {"on a code line without its value", "10\n1\n20\n2\n10\n3\n20\n4\n10\n", {{1, 2}, {3, 4}, {4, 4}}},
        {"two equal vertices", "10\n2\n20\n2\n10\n2\n20\n2\n", {{2, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaderRead read = Read(c.body);
        EXPECT_EQ(read.kind, 1);
        ASSERT_TRUE(read.leader);
        EXPECT_EQ(Vertices(*read.leader), c.vertices);
    }
}

TEST_F(PulloutLineDxfTest, FewerThanTwoVerticesAreRefused)
{
    for (const std::string& body : {std::string("10\n1\n20\n2\n0\nLINE\n"), std::string("10\n1\n20\n2\n"),
                                    std::string("8\nwalls\n0\nLINE\n"), std::string(""),
                                    std::string("10\n1\n20\n2\n10\n3\n0\nLINE\n")}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Read(body).kind, -1);
    }
}

// The reader stops at the next group 0 with its value (the next entity's name) in value: the file stands
// at that entity's first group.
TEST_F(PulloutLineDxfTest, NextEntityIsLeftForTheCaller)
{
    CStdioFile file;
    ASSERT_TRUE(OpenText(file, "10\n0\n20\n0\n10\n4\n20\n0\n0\nCIRCLE\n8\nwalls\n"));
    CPulloutLine leader(0, 0, 1, 0);
    CString value = "LEADER";
    EXPECT_EQ(leader.SetFromDxf(&file, &context, value), 1);
    EXPECT_EQ(value, "CIRCLE");
    CString next;
    ASSERT_TRUE(file.ReadString(next));
    EXPECT_EQ(next, "8");
}

// The registered reader makes the leader with the file's starting properties, its parts included, for
// the host's reader and the block reader alike; it refuses a leader of one vertex.
TEST_F(PulloutLineDxfTest, RegisteredReaderMakesLeadersWithTheFilesProperties)
{
    const IDxfEntityReader* reader = CDxfReaderRegistry::Instance().Find("LEADER");
    ASSERT_NE(reader, nullptr);
    DxfEntityProperties properties;
    properties.lineType = 1;
    properties.layer = 2;
    properties.scale = 50;

    CStdioFile file;
    ASSERT_TRUE(OpenText(file, "10\n1\n20\n1\n10\n2\n20\n1\n0\nEOF\n"));
    CString value = "LEADER";
    DxfEntityRead read = reader->Read(&file, &context, value, properties);
    EXPECT_TRUE(read.stoppedAtNextEntity);
    EXPECT_EQ(value, "EOF");
    auto* leader = dynamic_cast<CPulloutLine*>(read.entity.get());
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(Vertices(*leader), (std::vector<CDPoint>{{0.02, 0.02}, {0.04, 0.02}}));
    EXPECT_EQ(leader->GetLineType(), 1);
    EXPECT_EQ(leader->Get2ndProperty(kPropLineType), 1);
    for (CStroke* part : std::vector<CStroke*>{leader, leader->m_pLine, leader->m_pMark, leader->m_pText}) {
        EXPECT_EQ(part->GetProperty(kPropLayer), 2);
        EXPECT_EQ(part->GetScale(), 50);
    }

    CStdioFile single;
    ASSERT_TRUE(OpenText(single, "10\n1\n20\n1\n0\nEOF\n"));
    value = "LEADER";
    EXPECT_FALSE(reader->Read(&single, &context, value, properties).entity);
}

// Numbers that are no numbers read as 0; garbage of every kind gives a leader of finite geometry with a
// text segment, or none. Every leader read draws its text and converts without a point that is no
// number.
TEST_F(PulloutLineDxfTest, GarbageGivesFiniteLeadersOrNone)
{
    LeaderRead read = Read("10\nabc\n20\n1e999\n10\nnan\n20\n-inf\n10\n--5\n20\n0x10\n0\nLINE\n");
    ASSERT_EQ(read.kind, 1);
    for (const CDPoint& p : Vertices(*read.leader))
        EXPECT_TRUE(IsFinite(p));

    std::vector<std::string> bodies = NoiseTexts(7);
    std::mt19937 random(11);
    for (int i = 0; i < 40; ++i)
        bodies.push_back("10\n1\n20\n1\n" + GroupLikeNoise(random));
    for (const std::string& body : bodies) {
        LeaderRead noisy = Read(body);
        ASSERT_TRUE(noisy.kind == 1 || noisy.kind == -1);
        if (noisy.kind != 1)
            continue;
        CPulloutLine& leader = *noisy.leader;
        ASSERT_GE(leader.m_pLine->GetSize(), 2);
        leader.SetPulloutStr("AB");
        leader.SetPulloutTextPosAngle(0.5);
        OwnedList lines(leader.TransformIntoLines());
        ASSERT_TRUE(lines);
        for (const CDPoint& p : Vertices(leader))
            ASSERT_TRUE(IsFinite(p));
        ASSERT_TRUE(IsFinite(leader.m_pText->GetOrg()));
        ASSERT_TRUE(std::isfinite(leader.m_pText->GetAngle()));
        ASSERT_TRUE(std::isfinite(leader.m_pMark->m_direction));
    }
}
