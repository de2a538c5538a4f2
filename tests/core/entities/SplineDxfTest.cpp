// Tests of the DXF SPLINE reader: fit points at the drawing scale, the closed flag, the line type and
// layer, entities given by control points only, and files that are cut short or are not DXF at all.
#include "core/entities/ClosedSpline.h"
#include "core/entities/Spline.h"
#include "core/dxf/DxfUnits.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "tests/support/DxfFixture.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct ReadResult : DxfReadState {
    std::unique_ptr<CSpline> spline;
};

class SplineDxfTest : public DxfReaderTest {
protected:
    SplineDxfTest() : DxfReaderTest("spline_dxf_") {}

    // Reads the first SPLINE of the text (or the text itself as a body when it has none) into a new
    // spline of scale 100.
    ReadResult Read(const std::string& text)
    {
        if (text.find("SPLINE") != std::string::npos)
            return ReadFirstEntity(text, {"SPLINE"}, 100, &ReadResult::spline);
        return ReadEntityBody("SPLINE", text, 100, &ReadResult::spline);
    }
};

using point_checks::XY;

} // namespace

TEST_F(SplineDxfTest, FixturesByFitPoints)
{
    struct Case {
        const char* file;
        int kind;
        std::vector<XY> fit;       // in drawing units
        int layer;
        std::string next;
    };
    const Case cases[] = {
        // Flags 9 (closed and planar) read as an open spline; only exactly 1 is closed.
        {"spline_open.dxf", 1, {{0, 0}, {0.75, 1}, {1.25, 1}, {2, 0}}, 1, "LINE"},
        {"spline_closed.dxf", 2, {{0, 0}, {2, 0}, {1, 1.5}}, 0, "ENDSEC"},
        {"spline_control_points.dxf", -1, {}, 2, "ENDSEC"},
        // The file ends after the code of a y: the lone x is no point, the value is the last one read.
        {"spline_truncated.dxf", 2, {{0, 0}, {2, 1}}, 1, "3.0"},
    };
    const double factor = _dxf_mm_m() / 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ReadResult r = Read(ReadDxfFixture(c.file));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.value, c.next);
        EXPECT_EQ(r.spline->GetProperty(kPropLayer), c.layer);
        ASSERT_EQ(r.spline->GetSize(), (int)c.fit.size());
        for (size_t i = 0; i < c.fit.size(); ++i) {
            EXPECT_NEAR(r.spline->GetPt((int)i)->x, c.fit[i].x * factor, 1e-9);
            EXPECT_NEAR(r.spline->GetPt((int)i)->y, c.fit[i].y * factor, 1e-9);
            EXPECT_EQ(r.spline->GetPt((int)i)->flag, 0);
        }
    }
}

TEST_F(SplineDxfTest, LineTypeFromStyleAndColour)
{
    ReadResult r = Read(ReadDxfFixture("spline_open.dxf"));
    ASSERT_EQ(r.kind, 1);
    ASSERT_GE(r.spline->GetLineType(), 0);
    CLineType2* lineType = types.At(r.spline->GetLineType());
    ASSERT_NE(lineType, nullptr);
    const COLORREF red = CLineType::GetLColorFromDxf(1);
    EXPECT_EQ(lineType->m_style, CLineType::GetLTypeFromDxf("DASHED"));
    EXPECT_EQ(lineType->m_stdColor, red);
    EXPECT_EQ(lineType->m_revColor, red);

    // No style and no colour: the spline follows its layer; too few points: no line type is made.
    const int before = types.GetSize();
    ReadResult plain = Read(ReadDxfFixture("spline_closed.dxf"));
    EXPECT_EQ(plain.spline->GetLineType(), -1);
    ReadResult control = Read(ReadDxfFixture("spline_control_points.dxf"));
    EXPECT_EQ(control.kind, -1);
    EXPECT_EQ(types.GetSize(), before);
}

TEST_F(SplineDxfTest, ClosedResultBuildsAClosedSpline)
{
    ReadResult r = Read(ReadDxfFixture("spline_closed.dxf"));
    ASSERT_EQ(r.kind, 2);
    CClosedSpline closed(r.spline.get());
    EXPECT_EQ(closed.GetSize(), 4);
    EXPECT_EQ(*closed.GetPt(3), *closed.GetPt(0));
}

TEST_F(SplineDxfTest, GarbageAndTruncatedInput)
{
    static const char kWithNulBytes[] = "11\n1\0\0002\n21\n\0\n0\nE\n";
    std::vector<std::string> inputs = {
        "",
        "\n",
        "11",
        "11\n",
        "11\n5\n",
        "garbage",
        std::string(5000, 'x'),
        "11\ninf\n21\nnan\n11\n1e999\n21\n-1e400\n0\nE\n",
        "11\n1e305\n21\n-1e306\n11\n0x1p4\n21\n--3\n0\nE\n",
        "-1\nx\n99999999\n2\n70\n99999999999\n11\n1\n11\n2\n0\nE\n",
        std::string(kWithNulBytes, sizeof kWithNulBytes - 1),
        "11\r\n1\r\n21\r\n2\r\n11\r\n3\r\n21\r\n4\r\n0\r\nE\r\n",
    };
    for (std::string& noise : NoiseTexts(4321))
        inputs.push_back(std::move(noise));
    std::mt19937 random(4321);
    for (int round = 0; round < 100; ++round)
        inputs.push_back(GroupLikeNoise(random));
    // The complete fixtures cut after every byte.
    for (const char* name : {"spline_open.dxf", "spline_closed.dxf", "spline_control_points.dxf"}) {
        const std::string full = ReadDxfFixture(name);
        ASSERT_FALSE(full.empty()) << name;
        for (size_t cut = 0; cut < full.size(); ++cut)
            inputs.push_back(full.substr(0, cut));
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        ReadResult r = Read(inputs[i]);
        ASSERT_TRUE(r.entered);
        EXPECT_TRUE(r.kind == -1 || r.kind == 1 || r.kind == 2);
        if (r.kind != -1) {
            EXPECT_GE(r.spline->GetSize(), 2);
            CDPoint zero(0, 0);
            r.spline->SetLocusArray(&zero, 1);
        }
        for (int p = 0; p < r.spline->GetSize(); ++p)
            EXPECT_TRUE(std::isfinite(r.spline->GetPt(p)->x) && std::isfinite(r.spline->GetPt(p)->y));
    }
}
