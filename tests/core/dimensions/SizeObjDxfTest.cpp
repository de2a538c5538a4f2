// The DXF DIMENSION reader: the dimension each type makes and where its points go, the text and layer
// groups, and entities that are cut short, hold garbage numbers or describe no dimension; and a
// DIMENSION inside a block definition.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/dimensions/SizeRadius.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "platform/base/File.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 1e-9;

// What one DIMENSION read gave, and the value line and next line of the file after it.
struct DimensionRead {
    std::unique_ptr<CSizeObj> dimension;
    int kind = 0;
    std::string value;      // the value line the reader left (the next entity's name)
    std::string nextLine;   // the line after it ("" when the file has ended)
};

class SizeObjDxfTest : public DxfReaderTest {
protected:
    SizeObjDxfTest() : DxfReaderTest("sizeobj_dxf_read_") {}

    // Reads body as the groups after a "0 DIMENSION" line.
    DimensionRead Read(const std::string& body)
    {
        DimensionRead read;
        CStdioFile file;
        if (!OpenText(file, body)) {
            ADD_FAILURE() << "cannot open the DXF text";
            return read;
        }
        CString value = "DIMENSION";
        read.kind = 0;
        read.dimension.reset(CSizeObj::GetSizeObjFromDxf(&file, &context, value, &read.kind));
        read.value = value.GetString();
        CString next;
        if (file.ReadString(next))
            read.nextLine = next.GetString();
        return read;
    }

    // Without a view the drawing scale is 1: with the unit factor 1 a DXF unit is a paper millimetre.
    DxfUnitFactorScope unitFactor{1.0};
};

void ExpectPoint(const CDPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTolerance);
    EXPECT_NEAR(p.y, y, kTolerance);
}

// The points of a linear DIMENSION, D10 on the dimension line, D13 and D14 the measured points.
std::string LinearGroups(int flags, double x10, double y10, double x13, double y13, double x14, double y14)
{
    char text[256];
    std::snprintf(text, sizeof text, "70\n%d\n10\n%g\n20\n%g\n13\n%g\n23\n%g\n14\n%g\n24\n%g\n", flags, x10, y10,
                  x13, y13, x14, y14);
    return text;
}

const std::string kNextLine = "0\nLINE\n8\nwalls\n";

}  // namespace

// The type is the flags modulo 32: the block bit 32 and the text bit 128 do not change it. Each entity
// is read to its end, made or not, and the next entity's name is left for the caller.
TEST_F(SizeObjDxfTest, TypeFlagsChooseTheDimension)
{
    struct Case {
        int flags;
        int kind;
        UINT sizeType;   // of the dimension made; unused when none is
    };
    const Case cases[] = {
        {0, 2, 2},   {1, 2, 2},   {33, 2, 2},  {160, 2, 2},  // rotated, aligned, aligned + 32, rotated + 128
        {3, 1, 1},   {4, 1, 1},   {36, 1, 1},                // diameter, radius
        {2, 3, 5},   {5, 3, 5},   {37, 3, 5},                // angle of two lines, of three points
        {6, -1, 0},  {38, -1, 0}, {7, -1, 0}, {31, -1, 0},   // ordinate and the rest
        {-1, -1, 0}, {-32, 2, 2},                           // a negative remainder; -32 leaves 0
    };
    // Points that give every type a dimension: two lines crossing at (0, 0) for the angle types.
    const std::string points = "10\n10\n20\n10\n13\n5\n23\n0\n14\n10\n24\n0\n15\n0\n25\n0\n16\n3\n26\n3\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        DimensionRead read = Read("8\nwalls\n70\n" + std::to_string(c.flags) + "\n" + points + kNextLine);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.value, "LINE");
        EXPECT_EQ(read.nextLine, "8");
        if (c.kind < 0) {
            EXPECT_EQ(read.dimension, nullptr);
            continue;
        }
        ASSERT_NE(read.dimension, nullptr);
        EXPECT_EQ(read.dimension->GetSizeType(), c.sizeType);
    }
}

// S is D10, P3 = D14 and P4 = D13; E follows from where D14 stands against D10: straight above or
// below it the line is horizontal through D10, level with it vertical, otherwise parallel to D14-D13.
TEST_F(SizeObjDxfTest, LinearDimensionLineFollowsThePoints)
{
    struct Case {
        const char* what;
        int flags;
        double x10, y10, x13, y13, x14, y14;
        double xE, yE;
    };
    const Case cases[] = {
        {"D14 straight above D10", 0, 0, 50, 100, 30, 0, 0, 100, 50},
        {"D14 level with D10", 0, 80, 10, 0, 0, 30, 10, 80, 0},
        {"aligned", 1, 3, 4, 10, 0, 0, 0, 13, 4},
        {"rotated, neither", 160, 5, 5, 20, 10, 10, 0, 15, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DimensionRead read = Read(LinearGroups(c.flags, c.x10, c.y10, c.x13, c.y13, c.x14, c.y14) + kNextLine);
        auto* linear = dynamic_cast<CSizeLine*>(read.dimension.get());
        ASSERT_NE(linear, nullptr);
        ExpectPoint(linear->m_ptSizeS, c.x10, c.y10);
        ExpectPoint(linear->m_ptSizeE, c.xE, c.yE);
        ExpectPoint(linear->m_ptSubS, c.x14, c.y14);
        ExpectPoint(linear->m_ptSubE, c.x13, c.y13);
        EXPECT_EQ(linear->m_nScaleMode, kDimValueProjected);
    }
}

// The D14-above-D10 dimension measures the horizontal distance of its measured points.
TEST_F(SizeObjDxfTest, HorizontalDimensionShowsTheHorizontalDistance)
{
    DimensionRead read = Read(LinearGroups(0, 0, 50, 100, 30, 0, 0) + kNextLine);
    ASSERT_NE(read.dimension, nullptr);
    EXPECT_EQ(read.dimension->GetScaleStr(), "100");
}

// Radius and diameter: S = D10, E = D15; the start mark is the centre mark for a radius and the
// ordinary start mark for a diameter.
TEST_F(SizeObjDxfTest, RadiusAndDiameterTakeTheirStartMarks)
{
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        DimensionRead read = Read("70\n" + std::to_string(type) + "\n10\n1\n20\n2\n15\n4\n25\n6\n" + kNextLine);
        auto* radius = dynamic_cast<CSizeRadius*>(read.dimension.get());
        ASSERT_NE(radius, nullptr);
        EXPECT_EQ(dynamic_cast<CSizeLine*>(radius), nullptr);
        ExpectPoint(radius->m_ptSizeS, 1, 2);
        ExpectPoint(radius->m_ptSizeE, 4, 6);
        ASSERT_NE(radius->m_pMarkS, nullptr);
        EXPECT_EQ(radius->m_pMarkS->m_type, type == 3 ? CSizeObj::defMarkSType : CSizeObj::defMarkCType);
        EXPECT_EQ(radius->GetScaleStr(), "5");
    }
}

// Angle of two lines: the vertex where D10-D15 crosses D14-D13, the arc through D16 from the direction of
// D14 to that of D10. Angle of three points: the vertex D15, the arc through D10 from D13 to D14.
TEST_F(SizeObjDxfTest, AngleDimensionsFindTheirVertexAndArc)
{
    struct Case {
        const char* what;
        std::string groups;
        double cx, cy, radius, start, end;
        CDPoint measuredS, measuredE;
    };
    const Case cases[] = {
        // Lines (10, 10)-(6, 6) and (10, 0)-(5, 0) cross at (0, 0); the arc point (0, 4) is 4 away.
        {"two lines", "70\n2\n10\n10\n20\n10\n15\n6\n25\n6\n14\n10\n24\n0\n13\n5\n23\n0\n16\n0\n26\n4\n",
         0, 0, 4, 0, kPi / 4, CDPoint(10, 0), CDPoint(10, 10)},
        {"three points", "70\n5\n15\n1\n25\n1\n13\n6\n23\n1\n14\n1\n24\n9\n10\n4\n20\n5\n",
         1, 1, 5, 0, kPi / 2, CDPoint(6, 1), CDPoint(1, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DimensionRead read = Read(c.groups + kNextLine);
        auto* angle = dynamic_cast<CSizeAngle*>(read.dimension.get());
        ASSERT_NE(angle, nullptr);
        EXPECT_EQ(read.kind, 3);
        ASSERT_NE(angle->m_pDimArc, nullptr);
        ExpectPoint(angle->m_pDimArc->GetOri(), c.cx, c.cy);
        EXPECT_NEAR(angle->m_pDimArc->GetRad(), c.radius, kTolerance);
        EXPECT_NEAR(angle->m_pDimArc->GetStartAngle(), c.start, 1e-8);
        EXPECT_NEAR(angle->m_pDimArc->GetEndAngle(), c.end, 1e-8);
        // The cached points follow the angles.
        ExpectPoint(*angle->m_pDimArc->GetCachedPoint(0), c.cx + c.radius * std::cos(c.start),
                    c.cy + c.radius * std::sin(c.start));
        ExpectPoint(angle->m_ptMeasuredS, c.measuredS.x, c.measuredS.y);
        ExpectPoint(angle->m_ptMeasuredE, c.measuredE.x, c.measuredE.y);
        EXPECT_EQ(angle->m_nScaleMode, kDimValueAngle);
    }
}

// Two parallel lines have no vertex: no dimension is made (not one about a centre that was never
// found), and the entity is still read to its end.
TEST_F(SizeObjDxfTest, AngleOfParallelLinesMakesNothing)
{
    for (const char* lines : {"10\n0\n20\n5\n15\n10\n25\n5\n14\n0\n24\n0\n13\n10\n23\n0\n",     // level
                              "10\n0\n20\n0\n15\n0\n25\n10\n14\n5\n24\n0\n13\n5\n23\n10\n",     // upright
                              "10\n0\n20\n1\n15\n10\n25\n11\n14\n0\n24\n0\n13\n10\n23\n10\n"}) { // slanted
        SCOPED_TRACE(lines);
        DimensionRead read = Read(std::string("70\n2\n") + lines + "16\n3\n26\n3\n" + kNextLine);
        EXPECT_EQ(read.dimension, nullptr);
        EXPECT_EQ(read.kind, -1);
        EXPECT_EQ(read.value, "LINE");
        EXPECT_EQ(read.nextLine, "8");
    }
}

// A text group makes the value manual with its text, an empty one too; without one, or with the text
// "<>" that stands for the measured value, the value stays measured. A text with a string stands on D11; an empty one is a point at the paper origin, as every
// empty text is.
TEST_F(SizeObjDxfTest, TextGroupMakesTheValueManual)
{
    struct Case {
        const char* textGroups;
        int mode;
        const char* text;
        double x, y;
    };
    const Case cases[] = {
        {"", kDimValueProjected, "", 0, 0},
        {"1\n\n", kDimValueManual, "", 0, 0},
        {"1\n<>\n", kDimValueProjected, "", 0, 0},
        {"1\nL=12.5m\n", kDimValueManual, "L=12.5m", 40, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textGroups);
        DimensionRead read =
            Read(LinearGroups(0, 0, 50, 100, 30, 0, 0) + "11\n40\n21\n55\n" + c.textGroups + kNextLine);
        ASSERT_NE(read.dimension, nullptr);
        EXPECT_EQ(read.dimension->m_nScaleMode, c.mode);
        ASSERT_NE(read.dimension->m_pText, nullptr);
        EXPECT_EQ(read.dimension->m_pText->GetString(), c.text);
        ExpectPoint(read.dimension->m_pText->GetOrg(), c.x, c.y);
    }
}

// The layer is found by name and reaches the value text and both marks; a name the table does not hold,
// or none at all, gives the table's last layer.
TEST_F(SizeObjDxfTest, LayerByNameOrTheLastOne)
{
    struct Case {
        const char* layerGroup;
        int layer;
    };
    const Case cases[] = {{"8\nwalls\n", 1}, {"8\n0\n", 0}, {"8\nNOSUCH\n", 2}, {"", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerGroup);
        DimensionRead read = Read(std::string(c.layerGroup) + "70\n4\n10\n0\n20\n0\n15\n3\n25\n4\n" + kNextLine);
        ASSERT_NE(read.dimension, nullptr);
        EXPECT_EQ(read.dimension->GetProperty(kPropLayer), c.layer);
        EXPECT_EQ(read.dimension->m_pText->GetProperty(kPropLayer), c.layer);
        EXPECT_EQ(read.dimension->m_pMarkS->GetProperty(kPropLayer), c.layer);
        EXPECT_EQ(read.dimension->m_pMarkE->GetProperty(kPropLayer), c.layer);
    }
}

// Coordinates are the file's numbers times the unit factor over the drawing scale.
TEST_F(SizeObjDxfTest, CoordinatesTakeTheUnitFactor)
{
    const DxfUnitFactorScope metres(1000.0);
    DimensionRead read = Read("70\n4\n10\n0.5\n20\n-1.25\n15\n2\n25\n3\n" + kNextLine);
    auto* radius = dynamic_cast<CSizeRadius*>(read.dimension.get());
    ASSERT_NE(radius, nullptr);
    ExpectPoint(radius->m_ptSizeS, 500, -1250);
    ExpectPoint(radius->m_ptSizeE, 2000, 3000);
}

// A DIMENSION cut by the end of the file is built from what was read: the points that never came stay
// (0, 0), whether the file ends after a value line or after a code line.
TEST_F(SizeObjDxfTest, TruncatedEntityIsBuiltFromWhatWasRead)
{
    for (const char* tail : {"", "13\n"}) {
        SCOPED_TRACE(tail);
        DimensionRead read = Read(std::string("8\nwalls\n70\n1\n10\n3\n20\n4\n14\n1\n24\n1\n") + tail);
        auto* linear = dynamic_cast<CSizeLine*>(read.dimension.get());
        ASSERT_NE(linear, nullptr);
        EXPECT_EQ(read.kind, 2);
        EXPECT_EQ(read.nextLine, "");
        ExpectPoint(linear->m_ptSizeS, 3, 4);
        ExpectPoint(linear->m_ptSubS, 1, 1);
        ExpectPoint(linear->m_ptSubE, 0, 0);
        // E = D10 + (D13 - D14).
        ExpectPoint(linear->m_ptSizeE, 2, 3);
        EXPECT_EQ(linear->GetProperty(kPropLayer), 1);
    }
    // Cut before any group: a rotated dimension at (0, 0), of the last layer.
    DimensionRead empty = Read("");
    ASSERT_NE(empty.dimension, nullptr);
    EXPECT_EQ(empty.value, "DIMENSION");
}

// Text that is no finite number reads 0; no point of the dimension becomes NaN or infinite, for any
// type.
TEST_F(SizeObjDxfTest, GarbageNumbersReadAsZero)
{
    for (const char* garbage : {"nan", "inf", "-inf", "1e999", "abc", "0x1p3", ""}) {
        for (int type : {0, 1, 2, 3, 4, 5}) {
            SCOPED_TRACE(std::string(garbage) + " type " + std::to_string(type));
            std::string groups = "70\n" + std::to_string(type) + "\n";
            for (int code : {10, 11, 13, 14, 15, 16})
                groups += std::to_string(code) + "\n" + garbage + "\n" + std::to_string(code + 10) + "\n7\n";
            groups[groups.size() - 2] = '1';   // D16's y 1, so that the angle lines are not all level
            DimensionRead read = Read(groups + kNextLine);
            EXPECT_EQ(read.value, "LINE");
            if (!read.dimension)
                continue;
            std::unique_ptr<CMyObList> lines(read.dimension->TransformIntoLines());
            CVect box = read.dimension->GetMinMax();
            for (double v : {box.start.x, box.start.y, box.end.x, box.end.y})
                EXPECT_TRUE(std::isfinite(v)) << v;
            if (auto* linear = dynamic_cast<CSizeLine*>(read.dimension.get())) {
                for (const CDPoint* p : {&linear->m_ptSizeS, &linear->m_ptSizeE, &linear->m_ptSubS, &linear->m_ptSubE})
                    EXPECT_TRUE(std::isfinite(p->x) && std::isfinite(p->y));
            }
            if (auto* angle = dynamic_cast<CSizeAngle*>(read.dimension.get())) {
                EXPECT_TRUE(std::isfinite(angle->m_pDimArc->GetRad()));
                EXPECT_TRUE(std::isfinite(angle->m_pDimArc->GetOri().x));
            }
            if (lines)
                lines->DeleteAll();
        }
    }
}

// Group codes at the ends of the int range are no point's codes: passed
// over like any other.
TEST_F(SizeObjDxfTest, CodesAtTheEndsOfTheIntRangeArePassedOver)
{
    DimensionRead read = Read("70\n4\n-2147483648\n5\n2147483647\n6\n10\n1\n20\n2\n15\n4\n25\n6\n" +
                              kNextLine);
    auto* radius = dynamic_cast<CSizeRadius*>(read.dimension.get());
    ASSERT_NE(radius, nullptr);
    ExpectPoint(radius->m_ptSizeS, 1, 2);
    ExpectPoint(radius->m_ptSizeE, 4, 6);
    EXPECT_EQ(read.value, "LINE");
}

// Numbers so large that the dimension line's end overflows give no dimension rather than an infinite
// point.
TEST_F(SizeObjDxfTest, OverflowingGeometryMakesNothing)
{
    DimensionRead linear = Read(LinearGroups(1, 1e308, 1, 1e308, 5, -1e308, 0) + kNextLine);
    EXPECT_EQ(linear.dimension, nullptr);
    EXPECT_EQ(linear.kind, -1);
    EXPECT_EQ(linear.value, "LINE");
    DimensionRead angle = Read("70\n5\n15\n-1e308\n25\n0\n10\n1e308\n20\n0\n13\n1\n23\n0\n14\n0\n24\n1\n" + kNextLine);
    EXPECT_EQ(angle.dimension, nullptr);
    EXPECT_EQ(angle.kind, -1);
}

// A block definition keeps the DIMENSION it holds, with the entities around it; an ordinate one is
// passed over and counted as skipped.
TEST_F(SizeObjDxfTest, BlockHoldsItsDimension)
{
    BlockDxfCounts counts;
    BlockDxfReading reading(counts);
    const std::string line = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n0\n";
    const std::string radius = "0\nDIMENSION\n8\nwalls\n2\n*D1\n70\n36\n10\n1\n20\n1\n15\n4\n25\n5\n";
    const std::string ordinate = "0\nDIMENSION\n70\n38\n10\n0\n20\n0\n";
    CStdioFile file;
    ASSERT_TRUE(OpenText(file, "2\nMARKS\n70\n64\n" + line + radius + ordinate + line + "0\nENDBLK\n"));
    CBlock block;
    CString value = "BLOCK";
    CObList blocks;
    ASSERT_EQ(block.SetBlockFromDxf(&file, &context, value, &blocks), 0);
    std::vector<CStroke*> source = ListEntities(*block.GetSourceList());
    ASSERT_EQ(source.size(), 3u);
    auto* dimension = dynamic_cast<CSizeRadius*>(source[1]);
    ASSERT_NE(dimension, nullptr);
    ExpectPoint(dimension->m_ptSizeS, 1, 1);
    ExpectPoint(dimension->m_ptSizeE, 4, 5);
    EXPECT_EQ(dimension->GetProperty(kPropLayer), 1);
    EXPECT_EQ(counts.read, (std::map<std::string, int>{{"DIMENSION", 1}, {"LINE", 2}}));
    EXPECT_EQ(counts.skipped, (std::map<std::string, int>{{"DIMENSION", 1}}));
    EXPECT_TRUE(counts.dropped.empty());
}
