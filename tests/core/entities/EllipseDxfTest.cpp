// Tests of the ELLIPSE reader: full and partial ellipses from fixture files, the groups it takes and
// skips, the line type it builds, where it leaves the file, and files cut short or full of garbage.
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr COLORREF kRed = 0x0000FF;

struct ReadResult : DxfReadState {
    std::unique_ptr<CEllipse> ellipse;
};

class EllipseDxfTest : public DxfReaderTest {
protected:
    EllipseDxfTest() : DxfReaderTest("ellipse_dxf_") {}

    // Scans text for the first ELLIPSE entity and reads it, as the host does, into an ellipse made as
    // the block reader makes one (scale 100, full turn).
    ReadResult Read(const std::string& text)
    {
        return ReadFirstEntity(text, {"ELLIPSE"}, 100, &ReadResult::ellipse);
    }
};

} // namespace

TEST_F(EllipseDxfTest, FullEllipseFromFixture)
{
    ReadResult r = Read(ReadDxfFixture("ellipse_full.dxf"));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.value, "ENDSEC");
    CEllipse& e = *r.ellipse;
    // Drawing units times 1000 / scale 100: ten paper millimetres each.
    EXPECT_DOUBLE_EQ(e.GetOri().x, 100.0);
    EXPECT_DOUBLE_EQ(e.GetOri().y, 200.0);
    EXPECT_DOUBLE_EQ(e.GetRadiusAlong(), 50.0);
    EXPECT_DOUBLE_EQ(e.GetRadiusAcross(), 25.0);
    EXPECT_EQ(e.GetAngleO(), 0.0);
    EXPECT_EQ(e.GetType(), 0);
    EXPECT_EQ(e.GetAngleS(), 0.0);
    EXPECT_EQ(e.GetAngleE(), kTwoPi);
    EXPECT_EQ(e.GetProperty(kPropLayer), 1);
    // DASHED is no name the style table knows (style 0); colour 1 is red.
    ASSERT_GE(e.GetLineType(), 0);
    CLineType2* lineType = types.At(e.GetLineType());
    EXPECT_EQ(lineType->m_stdColor, kRed);
    EXPECT_EQ(lineType->m_revColor, kRed);
    EXPECT_EQ(lineType->m_width, 1);
}

TEST_F(EllipseDxfTest, PartialEllipseFromFixture)
{
    ReadResult r = Read(ReadDxfFixture("ellipse_partial.dxf"));
    ASSERT_TRUE(r.entered);
    CEllipse& e = *r.ellipse;
    EXPECT_EQ(e.GetType(), 1);
    EXPECT_DOUBLE_EQ(e.GetOri().x, -15.0);
    EXPECT_DOUBLE_EQ(e.GetOri().y, 20.0);
    EXPECT_DOUBLE_EQ(e.GetRadiusAlong(), 40.0);
    EXPECT_DOUBLE_EQ(e.GetRadiusAcross(), 10.0);
    EXPECT_NEAR(e.GetAngleO(), M_PI / 2, 1e-12);
    EXPECT_EQ(e.GetAngleS(), 0.5);
    EXPECT_EQ(e.GetAngleE(), 2.0);
    EXPECT_EQ(e.GetProperty(kPropLayer), 0);
    // No line type or colour: the ellipse follows its layer.
    EXPECT_EQ(e.GetLineType(), -1);
    EXPECT_EQ(types.GetSize(), 0);
    // The end points are cached: the start lies on the axis side of the centre.
    EXPECT_NEAR(e.GetStart().x, -15.0 - 10.0 * std::sin(0.5), 1e-6);
}

TEST_F(EllipseDxfTest, ParameterRulesAndMissingGroups)
{
    struct Case {
        const char* groups;
        int type;
        double start, end, ratio;
    };
    const Case cases[] = {
        // A full turn in either writing is a full ellipse.
        {" 40\n0.5\n 41\n1.0\n 42\n7.283185307179586\n", 0, 0.0, kTwoPi, 0.5},
        {" 40\n0.5\n 41\n3.0\n 42\n3.0\n", 0, 0.0, kTwoPi, 0.5},
        // Parameters are normalised.
        {" 40\n0.5\n 41\n-1.0\n 42\n8.0\n", 1, kTwoPi - 1.0, 8.0 - kTwoPi, 0.5},
        // Without group 40 the ellipse is a circle; without 41 and 42 it keeps its full turn.
        {"", 0, 0.0, kTwoPi, 1.0},
        // Codes above 62 and unknown codes are skipped, whatever their value.
        {"370\n-3\n100\nAcDbEllipse\n 40\nabc\n", 0, 0.0, kTwoPi, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        const std::string text =
            std::string("  0\nELLIPSE\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n") + c.groups + "  0\nLINE\n";
        ReadResult r = Read(text);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.value, "LINE");
        EXPECT_EQ(r.ellipse->GetType(), c.type);
        EXPECT_NEAR(r.ellipse->GetAngleS(), c.start, 1e-12);
        EXPECT_NEAR(r.ellipse->GetAngleE(), c.end, 1e-12);
        EXPECT_DOUBLE_EQ(r.ellipse->GetRadiusAcross(), 10.0 * c.ratio);
    }
}

TEST_F(EllipseDxfTest, UnknownLayerGoesToTheLastAndColourZeroIsBlackAndWhite)
{
    ReadResult r = Read("  0\nELLIPSE\n  8\nnowhere\n 62\n0\n 11\n1\n 40\n1\n");
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.ellipse->GetProperty(kPropLayer), 2);
    ASSERT_GE(r.ellipse->GetLineType(), 0);
    CLineType2* lineType = types.At(r.ellipse->GetLineType());
    EXPECT_EQ(lineType->m_stdColor, 0x000000u);
    EXPECT_EQ(lineType->m_revColor, 0xFFFFFFu);
}

TEST_F(EllipseDxfTest, TruncatedAndGarbageFilesEndCleanly)
{
    for (const char* name : {"ellipse_full.dxf", "ellipse_partial.dxf"}) {
        const std::string full = ReadDxfFixture(name);
        ASSERT_FALSE(full.empty()) << name;
        const size_t from = full.find("ELLIPSE");
        for (size_t cut = from; cut <= full.size(); ++cut) {
            ReadResult r = Read(full.substr(0, cut));
            if (!r.entered)
                continue;
            EXPECT_EQ(r.kind, 1) << name << " cut at " << cut;
            // Whatever was read, the ellipse can be sampled.
            std::unique_ptr<CLine> edge(r.ellipse->GetEdgeLine());
            EXPECT_GE(edge->GetSize(), 2) << name << " cut at " << cut;
        }
    }
    std::mt19937 random(116);
    for (int round = 0; round < 100; ++round) {
        ReadResult r = Read("  0\nELLIPSE\n" + GroupLikeNoise(random));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, 1);
        std::unique_ptr<CLine> edge(r.ellipse->GetEdgeLine());
        EXPECT_LE(edge->GetSize(), (int)kMaxArcSteps + 2);
    }
    // Huge values: no overflow to infinity, no run-away sampling.
    ReadResult huge = Read("  0\nELLIPSE\n 11\n1e308\n 21\n1e308\n 40\n1e308\n 41\n1e308\n 42\n-1e308\n");
    ASSERT_TRUE(huge.entered);
    std::unique_ptr<CLine> edge(huge.ellipse->GetEdgeLine());
    EXPECT_LE(edge->GetSize(), (int)kMaxArcSteps + 2);
}

// A file of a few hundred bytes with an axis of 1e9 drawing units (1e10 paper millimetres): the ellipse
// reads as it stands, and its outline and extents take no more than the ceiling's 4096 chords (its
// resolution alone would give it two million).
TEST_F(EllipseDxfTest, HugeAxisFromFixtureIsSampledWithinTheCeiling)
{
    ReadResult r = Read(ReadDxfFixture("huge_ellipse_axis.dxf"));
    ASSERT_TRUE(r.entered);
    CEllipse& e = *r.ellipse;
    EXPECT_DOUBLE_EQ(e.GetRadiusAlong(), 1e10);
    EXPECT_DOUBLE_EQ(e.GetRadiusAcross(), 5e9);
    std::unique_ptr<CLine> edge(e.GetEdgeLine());
    EXPECT_LE(edge->GetSize(), 4096 + 2);
    const CVect box = e.GetMinMax();
    EXPECT_NEAR(box.start.x, -1e10, 1e4);
    EXPECT_NEAR(box.start.y, -5e9, 1e4);
    EXPECT_NEAR(box.end.x, 1e10, 1e4);
    EXPECT_NEAR(box.end.y, 5e9, 1e4);
}
