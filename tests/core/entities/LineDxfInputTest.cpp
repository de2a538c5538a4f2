// Tests of the polyline's DXF input: LINE, POLYLINE with its vertices, MLINE, SOLID and TRACE read into
// polylines, the line types their attributes build, where the file is left, and files that are cut short
// or are not DXF at all.
#include "core/entities/Line.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "platform/base/File.h"
#include "tests/support/DxfFixture.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace point_checks;

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

std::string Bytes(const CString& text) { return std::string(text.GetString(), (size_t)text.GetLength()); }

// Group pairs as a DXF file writes them.
std::string Groups(const std::vector<std::pair<int, std::string>>& groups)
{
    std::string text;
    for (const auto& [code, value] : groups)
        text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

constexpr PointsNear ExpectPoints{1e-9};

// What one SetFromDxf call gave.
struct ReadResult {
    int kind = 0;
    std::string value;          // the value line where reading stopped
    std::string nextPair;       // the pair the file is positioned at afterwards ("" at the end)
    std::unique_ptr<CLine> line;
};

class LineDxfInputTest : public DxfReaderTest {
protected:
    LineDxfInputTest() : DxfReaderTest("line_dxf_input_") {}

    void Open(CStdioFile& file, const std::string& text) { ASSERT_TRUE(OpenText(file, text)); }

    // Reads one entity body of the given name from text into a new polyline of scale 100.
    ReadResult Read(const char* name, const std::string& text, int scale = 100)
    {
        ReadResult result;
        CStdioFile file;
        Open(file, text);
        result.line = std::make_unique<CLine>(0, 0, scale, 0);
        CString value = name;
        result.kind = result.line->SetFromDxf(&file, &context, value);
        result.value = Bytes(value);
        CString code, next;
        if (file.ReadString(code) && file.ReadString(next))
            result.nextPair = Bytes(code) + "/" + Bytes(next);
        return result;
    }

    // The line type the polyline took, null when it follows its layer.
    CLineType2* LineTypeOf(CLine& line)
    {
        const int id = line.GetLineType();
        return id < 0 ? nullptr : types.At(id);
    }

    // Scans a file as the host's DXF reader does: each entity of the five handled kinds goes to a new
    // polyline; the scan goes on from the value where the polyline stopped. Bounded by the file's length,
    // whatever the file holds.
    std::vector<ReadResult> Scan(const std::string& text)
    {
        std::vector<ReadResult> read;
        CStdioFile file;
        Open(file, text);
        CString codeLine, value;
        bool atEntity = false;
        for (size_t guard = 0; guard <= text.size() + 1; ++guard) {
            if (!atEntity) {
                if (!file.ReadString(codeLine) || !file.ReadString(value))
                    break;
                atEntity = atoi(codeLine) == 0;
            }
            if (!atEntity)
                continue;
            const std::string name = Bytes(value);
            if (name != "LINE" && name != "POLYLINE" && name != "MLINE" && name != "SOLID" && name != "TRACE") {
                atEntity = false;
                continue;
            }
            ReadResult result;
            result.line = std::make_unique<CLine>(0, 0, 100, 0);
            result.kind = result.line->SetFromDxf(&file, &context, value);
            result.value = Bytes(value);
            read.push_back(std::move(result));
            if (file.GetPosition() >= file.GetLength())
                break;
            // A multi-line leaves the value of its first pair, a polyline its sequence end; the others
            // stop at the next entity's name.
            atEntity = name != "MLINE" && Bytes(value) != "SEQEND";
        }
        return read;
    }

};

TEST_F(LineDxfInputTest, EachEntityKindOfAFile)
{
    const std::vector<ReadResult> read = Scan(ReadDxfFixture("entities.dxf"));
    ASSERT_EQ(read.size(), 5u);

    const struct {
        int kind;
        const char* value;
        int layer;
        std::vector<XY> points;
    } cases[] = {
        {1, "POLYLINE", 1, {{0, 0}, {10, 20}}},
        // The first vertex's bulge 0.5 makes its segment an arc, walked in chords (BulgedSegmentOfAFile).
        {2, "SEQEND", 0, {}},
        {4, "TRACE", 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {5, "MLINE", 1, {{0, 0}, {20, 0}, {10, 10}}},
        {-1, "32", 0, {}},    // reads its handle pair only
    };
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].kind, cases[i].kind);
        EXPECT_EQ(read[i].value, cases[i].value);
        EXPECT_EQ(read[i].line->GetProperty(1), cases[i].layer);
        if (i != 1)
            ExpectPoints(*read[i].line, cases[i].points);
    }
    // The bulged segment from (0, 0) to (30, 0): its points on the arc of bulge 0.5 (a sweep of 4 atan
    // 0.5 counter-clockwise, centre (15, 11.25), radius 18.75), then the straight segments as read.
    const Points points = PointsOf(*read[1].line);
    ASSERT_GT(points.size(), 6u);
    for (size_t k = 1; k + 3 < points.size(); ++k) {
        EXPECT_NEAR(std::hypot(points[k].x - 15.0, points[k].y - 11.25), 18.75, 1e-9);
        EXPECT_LT(points[k].y, 0.0) << "below the chord, as a counter-clockwise arc from (0, 0) to (30, 0) runs";
    }
    EXPECT_EQ(points.front().x, 0.0);
    EXPECT_EQ(points.front().y, 0.0);
    const Points ends = {{30, 0}, {30, 40}, {0, 0}};
    for (size_t k = 0; k < ends.size(); ++k) {
        EXPECT_EQ(points[points.size() - 3 + k].x, ends[k].x);
        EXPECT_EQ(points[points.size() - 3 + k].y, ends[k].y);
    }

    // LINE: red, and its line weight 0.50 mm is width index 5.
    CLineType2* lineType = LineTypeOf(*read[0].line);
    ASSERT_NE(lineType, nullptr);
    EXPECT_EQ(lineType->m_style, 0);
    EXPECT_EQ(lineType->m_width, 5);
    EXPECT_EQ(lineType->m_stdColor, kRed);
    EXPECT_EQ(lineType->m_revColor, kRed);
    // POLYLINE: dash-dot without a colour takes its layer's, red.
    lineType = LineTypeOf(*read[1].line);
    ASSERT_NE(lineType, nullptr);
    EXPECT_EQ(lineType->m_style, 3);
    EXPECT_EQ(lineType->m_width, 1);
    EXPECT_EQ(lineType->m_stdColor, kRed);
    EXPECT_EQ(lineType->m_revColor, kRed);
    // SOLID: blue. TRACE without attributes follows its layer.
    lineType = LineTypeOf(*read[2].line);
    ASSERT_NE(lineType, nullptr);
    EXPECT_EQ(lineType->m_stdColor, kBlue);
    EXPECT_EQ(read[3].line->GetLineType(), -1);
    EXPECT_EQ(types.GetSize(), 3);
}

TEST_F(LineDxfInputTest, Geometry)
{
    const struct {
        const char* label;
        const char* name;
        std::vector<std::pair<int, std::string>> body;
        int scale;
        int kind;
        std::vector<XY> points;
        const char* value;
    } cases[] = {
        {"line at scale 100", "LINE", {{10, "0"}, {20, "0"}, {11, "1"}, {21, "2"}, {0, "LINE"}}, 100, 1,
         {{0, 0}, {10, 20}}, "LINE"},
        {"line at scale 50", "LINE", {{11, "1"}, {21, "-2.5"}, {0, "ENDSEC"}}, 50, 1, {{0, 0}, {20, -50}},
         "ENDSEC"},
        // Third dimension, thickness, extrusion and handles are skipped.
        {"line skips other codes", "LINE",
         {{5, "1F"}, {10, "1"}, {30, "7"}, {39, "2"}, {20, "1"}, {210, "0"}, {11, "2"}, {21, "2"}, {0, "X"}},
         100, 1, {{10, 10}, {20, 20}}, "X"},
        {"empty line", "LINE", {{0, "SOLID"}}, 100, 1, {{0, 0}, {0, 0}}, "SOLID"},
        {"closed polyline", "POLYLINE",
         {{70, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "0"},
          {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}, {8, "0"}},
         100, 2, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "SEQEND"},
        {"flag 129 stays open", "POLYLINE",
         {{70, "129"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "0"},
          {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}},
         100, 2, {{0, 0}, {10, 0}, {10, 10}}, "SEQEND"},
        {"vertex without y is dropped", "POLYLINE",
         {{0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "5"}, {0, "VERTEX"}, {20, "5"},
          {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}},
         100, 2, {{0, 0}, {10, 10}}, "SEQEND"},
        // Vertex values are trimmed; a value reading SEQEND ends the vertex whatever its code.
        {"trimmed vertex values", "POLYLINE",
         {{0, "VERTEX"}, {10, "  1  "}, {20, "\t2"}, {0, "VERTEX "}, {10, "3"}, {20, "4"}, {100, "SEQEND"}},
         100, 2, {{10, 20}, {30, 40}}, "SEQEND"},
        {"vertex as subclass marker", "POLYLINE",
         {{100, "AcDb2dPolyline"}, {100, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"},
          {20, "2"}, {0, "SEQEND"}},
         100, 2, {{10, 10}, {20, 20}}, "SEQEND"},
        {"one vertex", "POLYLINE", {{70, "1"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}}, 100, 2,
         {{10, 10}, {10, 10}}, "SEQEND"},
        {"no vertex", "POLYLINE", {{70, "1"}, {0, "SEQEND"}}, 100, -1, {}, "SEQEND"},
        // The vertex run ends at another entity: the vertices read so far are kept and the reader
        // stops at that entity's name.
        {"no sequence end", "POLYLINE",
         {{70, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "0"},
          {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "LINE"}, {10, "5"}},
         100, 2, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "LINE"},
        {"another entity before any vertex", "POLYLINE", {{8, "0"}, {0, "CIRCLE"}, {10, "5"}}, 100, -1, {},
         "CIRCLE"},
        {"solid square", "SOLID",
         {{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}, {0, "E"}},
         100, 4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "E"},
        {"solid triangle", "SOLID",
         {{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "1"}, {22, "1"}, {13, "1"}, {23, "1"}, {0, "E"}},
         100, 4, {{0, 0}, {10, 0}, {10, 10}}, "E"},
        {"trace", "TRACE",
         {{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}, {0, "E"}},
         100, 5, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "E"},
        // Reads one pair only.
        {"multi-line", "MLINE", {{8, "walls"}, {10, "1"}, {20, "1"}, {0, "LINE"}}, 100, -1, {}, "walls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ReadResult result = Read(c.name, Groups(c.body), c.scale);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.value, c.value);
        ExpectPoints(*result.line, c.points);
    }

    // The reader stops right after the group 0 of the next entity; a multi-line after its first pair.
    EXPECT_EQ(Read("LINE", Groups({{10, "1"}, {0, "LINE"}, {10, "7"}})).nextPair, "10/7");
    EXPECT_EQ(Read("MLINE", Groups({{8, "walls"}, {10, "1"}})).nextPair, "10/1");
    EXPECT_EQ(Read("POLYLINE", Groups({{0, "SEQEND"}, {8, "0"}})).nextPair, "8/0");
}

// Polylines of more vertices than are kept in place while reading, and a polyline that has points
// already: what is read is appended, a closing point repeats the polyline's first point, and a LINE's
// coordinates go to the polyline's first two points (its two new points staying at the origin).
TEST_F(LineDxfInputTest, ManyVerticesAndPointsThereBefore)
{
    for (int count : {15, 16, 17, 40, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<int, std::string>> body = {{70, "1"}};
        std::vector<XY> want;
        for (int i = 0; i < count; ++i) {
            body.push_back({0, "VERTEX"});
            body.push_back({10, std::to_string(i)});
            body.push_back({20, std::to_string(i % 7)});
            want.push_back({i * 10.0, (i % 7) * 10.0});
        }
        body.push_back({0, "SEQEND"});
        want.push_back(want.front());
        ReadResult result = Read("POLYLINE", Groups(body));
        EXPECT_EQ(result.kind, 2);
        ExpectPoints(*result.line, want);
    }

    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> body;
        std::vector<XY> points;
    } cases[] = {
        {"POLYLINE",
         {{70, "1"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "2"}, {0, "SEQEND"}},
         {{5, 5}, {6, 6}, {10, 10}, {20, 20}, {5, 5}}},
        {"POLYLINE", {{70, "1"}, {0, "SEQEND"}}, {{5, 5}, {6, 6}, {5, 5}}},
        {"LINE", {{10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {0, "E"}}, {{10, 20}, {30, 40}, {0, 0}, {0, 0}}},
        {"SOLID", {{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "1"}, {22, "1"}, {13, "1"}, {23, "1"}, {0, "E"}},
         {{5, 5}, {6, 6}, {0, 0}, {10, 0}, {10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStdioFile file;
        Open(file, Groups(c.body));
        CLine line(0, 0, 100, 0);
        line.AddPt(5.0, 5.0);
        line.AddPt(6.0, 6.0);
        CString value = c.name;
        EXPECT_GT(line.SetFromDxf(&file, &context, value), 0);
        ExpectPoints(line, c.points);
    }
}

TEST_F(LineDxfInputTest, OtherNamesReadNothing)
{
    for (const char* name : {"CIRCLE", "line", "LINE ", "", "VERTEX", "SEQEND"}) {
        SCOPED_TRACE(name);
        ReadResult result = Read(name, Groups({{10, "1"}, {20, "2"}, {0, "LINE"}}));
        EXPECT_EQ(result.kind, -1);
        EXPECT_EQ(result.value, name);
        EXPECT_EQ(result.line->GetSize(), 0);
        EXPECT_EQ(result.nextPair, "10/1");
    }
    EXPECT_EQ(types.GetSize(), 0);
}

TEST_F(LineDxfInputTest, LineTypeRules)
{
    // Layer "walls" follows a green line type: its colour is what a LINE with a line-type name but no
    // colour takes.
    types.Add(new CLineType2("walls", 0, 1, kGreen, kGreen, 0));
    layers.GetLayer(1)->SetDependLinetypeId(0);
    // Layer "other" is black on white paper, as a layer of colour 7 reads.
    types.Add(new CLineType2("other", 0, 1, kBlack, kWhite, 0));
    layers.GetLayer(2)->SetDependLinetypeId(1);

    struct Expected {
        int style;
        int width;
        COLORREF colour;
        COLORREF reverse;
    };
    const Expected none{-1, 0, 0, 0};
    const struct {
        const char* label;
        const char* name;
        std::vector<std::pair<int, std::string>> body;
        Expected expected;
    } cases[] = {
        {"no attributes", "LINE", {{8, "walls"}, {0, "E"}}, none},
        {"colour 7 is black on white", "LINE", {{62, "7"}, {0, "E"}}, {0, 1, kBlack, kWhite}},
        {"colour 1 is red", "LINE", {{62, "1"}, {0, "E"}}, {0, 1, kRed, kRed}},
        {"colour 0 is black on white", "LINE", {{62, "0"}, {6, "DOT"}, {0, "E"}}, {2, 1, kBlack, kWhite}},
        {"line weight", "LINE", {{62, "5"}, {370, "35"}, {0, "E"}}, {0, 4, kBlue, kBlue}},
        {"name and layer: the layer's colour", "LINE", {{6, "HIDDEN"}, {8, "walls"}, {0, "E"}},
         {1, 1, kGreen, kGreen}},
        // Colour 7 of the layer is black on white, as the entity's own colour 7 is, not white on white.
        {"name and black layer", "LINE", {{6, "HIDDEN"}, {8, "other"}, {0, "E"}}, {1, 1, kBlack, kWhite}},
        {"name and layer with colour 7", "LINE", {{6, "HIDDEN"}, {8, "walls"}, {62, "7"}, {0, "E"}},
         {1, 1, kBlack, kWhite}},
        {"name and unknown layer", "LINE", {{6, "HIDDEN"}, {8, "nowhere"}, {0, "E"}}, {1, 1, kBlack, kWhite}},
        // Without a layer group the entity stands on the layer it starts on (1, green).
        {"name without layer", "LINE", {{6, "DIVIDE"}, {0, "E"}}, {4, 1, kGreen, kGreen}},
        {"unknown name", "LINE", {{6, "FENCELINE1"}, {0, "E"}}, {0, 1, kGreen, kGreen}},
        {"name and layer at the end", "LINE", {{6, "HIDDEN"}, {8, "walls"}}, {1, 1, kGreen, kGreen}},
        {"polyline ignores the weight", "POLYLINE",
         {{62, "1"}, {370, "50"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "1"},
          {0, "SEQEND"}},
         {0, 1, kRed, kRed}},
        {"polyline name and layer", "POLYLINE",
         {{6, "HIDDEN"}, {8, "walls"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"},
          {20, "1"}, {0, "SEQEND"}},
         {1, 1, kGreen, kGreen}},
        // A vertex's own colour is not the polyline's.
        {"vertex colour ignored", "POLYLINE",
         {{0, "VERTEX"}, {62, "1"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}},
         none},
        {"solid name and layer", "SOLID", {{6, "DOT"}, {8, "walls"}, {370, "200"}, {0, "E"}},
         {2, 1, kGreen, kGreen}},
        {"trace colour", "TRACE", {{62, "3"}, {0, "E"}}, {0, 1, kGreen, kGreen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ReadResult result = Read(c.name, Groups(c.body));
        ASSERT_GT(result.kind, 0);
        CLineType2* lineType = LineTypeOf(*result.line);
        if (c.expected.style < 0) {
            EXPECT_EQ(result.line->GetLineType(), -1);
            continue;
        }
        ASSERT_NE(lineType, nullptr);
        EXPECT_EQ(lineType->m_style, c.expected.style);
        EXPECT_EQ(lineType->m_width, c.expected.width);
        EXPECT_EQ(lineType->m_stdColor, c.expected.colour);
        EXPECT_EQ(lineType->m_revColor, c.expected.reverse);
    }
}

TEST_F(LineDxfInputTest, LayerByExportName)
{
    const struct {
        const char* layerName;
        int layer;
    } cases[] = {{"0", 0}, {"walls", 1}, {"other", 2}, {"nowhere", 2}, {"WALLS", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layerName);
        EXPECT_EQ(Read("LINE", Groups({{8, c.layerName}, {0, "E"}})).line->GetProperty(1), c.layer);
        EXPECT_EQ(Read("SOLID", Groups({{8, c.layerName}, {0, "E"}})).line->GetProperty(1), c.layer);
    }
    // The last of several layer names counts.
    EXPECT_EQ(Read("LINE", Groups({{8, "walls"}, {8, "0"}, {0, "E"}})).line->GetProperty(1), 0);
}

TEST_F(LineDxfInputTest, EntityWithoutEnoughPointsLeavesTheTableAlone)
{
    ReadResult result = Read("POLYLINE", Groups({{62, "1"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "SEQEND"}}));
    EXPECT_EQ(result.kind, -1);
    EXPECT_EQ(types.GetSize(), 0);
    // Equal line types of several entities share one entry.
    Read("LINE", Groups({{62, "1"}, {0, "E"}}));
    Read("SOLID", Groups({{62, "1"}, {0, "E"}}));
    EXPECT_EQ(types.GetSize(), 1);
}

TEST_F(LineDxfInputTest, PolylineWithoutSequenceEndFile)
{
    const std::vector<ReadResult> read = Scan(ReadDxfFixture("polyline_without_seqend.dxf"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, 2);
    EXPECT_EQ(read[0].value, "LINE");
    ExpectPoints(*read[0].line, {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    EXPECT_EQ(read[1].kind, 1);
    EXPECT_EQ(read[1].value, "ENDSEC");
    ExpectPoints(*read[1].line, {{50, 50}, {60, 60}});
}

TEST_F(LineDxfInputTest, TruncatedFile)
{
    // The fixture ends inside the third vertex of a closed polyline: the polyline is finished with the
    // vertices read so far.
    const std::vector<ReadResult> read = Scan(ReadDxfFixture("truncated.dxf"));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, 1);
    EXPECT_EQ(read[1].kind, 2);
    // The first segment bulged: the chords of its arc, then the closing point.
    const Points points = PointsOf(*read[1].line);
    ASSERT_GT(points.size(), 3u);
    EXPECT_EQ(points[points.size() - 2].x, 30.0);
    EXPECT_EQ(points[points.size() - 2].y, 0.0);
    EXPECT_EQ(points.back().x, 0.0);
    EXPECT_EQ(points.back().y, 0.0);

    // Cut after every byte of a complete file: every scan ends, and what is read is sound.
    const std::string whole = ReadDxfFixture("entities.dxf");
    ASSERT_FALSE(whole.empty());
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        for (const ReadResult& r : Scan(whole.substr(0, length))) {
            EXPECT_TRUE(r.kind == -1 || (r.kind >= 1 && r.kind <= 5));
            if (r.kind > 0) {
                EXPECT_GE(r.line->GetSize(), 2);
            }
            for (const XY& p : PointsOf(*r.line))
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

TEST_F(LineDxfInputTest, GarbageInput)
{
    static const char kWithNulBytes[] = "10\n1\0\0002\n20\n\0\n0\nE\n";
    std::vector<std::string> inputs = {
        "",
        "\n",
        "0",
        "0\n",
        "garbage",
        std::string(5000, 'x'),
        Groups({{10, "inf"}, {20, "nan"}, {11, "1e999"}, {21, "-1e400"}, {0, "E"}}),
        Groups({{10, "1e305"}, {20, "-1e306"}, {11, "0x1p4"}, {21, "--3"}, {0, "E"}}),
        Groups({{-1, "x"}, {-10, "1"}, {99999999, "2"}, {13, "4"}, {23, "5"}, {0, "E"}}),
        Groups({{70, "1"}, {0, "VERTEX"}, {0, "VERTEX"}, {0, "VERTEX"}, {10, "1"}}),
        Groups({{0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}, {20, "2"}, {0, "VERTEX"}}),
        std::string(kWithNulBytes, sizeof kWithNulBytes - 1),
        "10\r\n1\r\n20\r\n2\r\n11\r\n3\r\n21\r\n4\r\n0\r\nE\r\n",
    };
    for (std::string& noise : NoiseTexts(12345))
        inputs.push_back(std::move(noise));
    std::mt19937 random(12345);
    for (int round = 0; round < 100; ++round)
        inputs.push_back(GroupLikeNoise(random));
    for (size_t i = 0; i < inputs.size(); ++i) {
        for (const char* name : {"LINE", "POLYLINE", "MLINE", "SOLID", "TRACE"}) {
            SCOPED_TRACE(std::to_string(i) + " " + name);
            ReadResult result = Read(name, inputs[i]);
            EXPECT_TRUE(result.kind == -1 || (result.kind >= 1 && result.kind <= 5));
            for (const XY& p : PointsOf(*result.line))
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
    // Numbers that are not finite read as 0.
    ExpectPoints(*Read("LINE", inputs[6]).line, {{0, 0}, {0, 0}});
}

}  // namespace
