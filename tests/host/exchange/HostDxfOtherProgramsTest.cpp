// The host's DXF input of drawings as other CAD programs write them (tests/support/ezdxf_other_programs.py
// writes the fixtures and what ezdxf computes for them): entities without a colour of their own follow
// their layer, MTEXT with an embedded object, strings in UTF-8 and ANSI_1252, bulged polylines,
// mirrored entities (extrusion along -Z), meshes and two-line angle dimensions, texts whose lines break
// in every form, mirrored texts and texts between two points, the blocks of layouts; what is read is
// written out again and read by ezdxf.
#include "core/dimensions/SizeAngle.h"
#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LineType2.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "host/exchange/SxfFormat.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(ZELVA_FIXTURES) + "/dxf/other_programs/" + name;
}

// The lines of expected.txt for one fixture: the item's name and its numbers, or its words when they are
// no numbers.
struct Expected {
    std::string kind;
    std::vector<double> values;
    std::vector<std::string> words;
};

std::vector<Expected> ExpectedFor(const std::string& file)
{
    std::vector<Expected> items;
    std::ifstream in(FixturePath("expected.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        Expected item;
        fields >> name >> item.kind;
        for (std::string word; fields >> word;) {
            item.words.push_back(word);
            std::istringstream number(word);
            if (double v = 0.0; number >> v && number.eof())
                item.values.push_back(v);
        }
        if (name == file)
            items.push_back(item);
    }
    return items;
}

std::vector<std::string> StringsOf(CMyObList& texts)
{
    std::vector<std::string> strings;
    for (CStroke* text : ListEntities(texts))
        strings.emplace_back(static_cast<CText*>(text)->GetString().GetString());
    return strings;
}

// The lines of an expected LINES item ("a|b|c").
std::vector<std::string> LinesOf(const Expected& item)
{
    std::vector<std::string> lines;
    std::istringstream joined(item.words.empty() ? std::string() : item.words[0]);
    for (std::string line; std::getline(joined, line, '|');)
        lines.push_back(line);
    return lines;
}

double Distance(const CDPoint& a, double x, double y)
{
    return std::hypot(a.x - x, a.y - y);
}

// The polyline's points run along the segments, in order: each segment's end points are points of
// the polyline, and the points between them lie on the segment's arc (none for a straight segment).
void ExpectAlongSegments(CLine& line, const std::vector<Expected>& segments)
{
    constexpr double kTolerance = 1e-9;
    ASSERT_FALSE(segments.empty());
    int index = 0;
    ASSERT_GT(line.GetSize(), 0);
    EXPECT_LT(Distance(*line.GetPt(0), segments[0].values[0], segments[0].values[1]), kTolerance);
    for (const Expected& segment : segments) {
        const std::vector<double>& v = segment.values;
        SCOPED_TRACE(::testing::Message() << "segment from (" << v[0] << ", " << v[1] << ") to (" << v[2] << ", "
                                          << v[3] << ")");
        int between = 0;
        for (++index; index < line.GetSize() && Distance(*line.GetPt(index), v[2], v[3]) > kTolerance; ++index) {
            ++between;
            EXPECT_NEAR(Distance(*line.GetPt(index), v[4], v[5]), v[6], kTolerance);
        }
        ASSERT_LT(index, line.GetSize()) << "the segment's end is no point of the polyline";
        if (v[6] == 0.0)
            EXPECT_EQ(between, 0);
        else
            EXPECT_GE(between, 8) << "a bulged segment is walked in chords";
    }
    EXPECT_EQ(index, line.GetSize() - 1) << "points after the last segment";
}

CDPoint Along(const CDPoint& from, double share, double x, double y)
{
    return CDPoint(from.x + share * x, from.y + share * y);
}

// A text's outline against where ezdxf puts its baseline, from start to end, and its up (ux, uy): the
// text's lower edge runs from start to end, or from end to start where its plane is seen from below
// (there it reads forwards: the letters ezdxf shows mirrored run the other way along the same line), and
// its upper edge lies its height along the up.
void ExpectBaseline(CText& text, const CDPoint& start, const CDPoint& end, double ux, double uy, bool mirrored)
{
    constexpr double kTolerance = 1e-6;
    text.RecalcRect();
    CLine& outline = *text.GetRect();
    const CDPoint& first = mirrored ? end : start;
    const CDPoint& last = mirrored ? start : end;
    EXPECT_LT(Distance(*outline.GetPt(0), first.x, first.y), kTolerance)
        << outline.GetPt(0)->x << ", " << outline.GetPt(0)->y << " for " << first.x << ", " << first.y;
    EXPECT_LT(Distance(*outline.GetPt(1), last.x, last.y), kTolerance)
        << outline.GetPt(1)->x << ", " << outline.GetPt(1)->y << " for " << last.x << ", " << last.y;
    const CDPoint above = Along(first, text.GetCharHeight(), ux, uy);
    EXPECT_LT(Distance(*outline.GetPt(3), above.x, above.y), kTolerance) << "the text's up";
}

class HostDxfOtherProgramsTest : public HostFixture, protected TempFolder {
protected:
    HostDxfOtherProgramsTest() : TempFolder("host-dxf-other-programs") {}

    // Reads the fixture at scale 1, unit factor 1: a drawing unit is a paper millimetre.
    HostReadReport Read(const std::string& file)
    {
        HostReadReport report;
        CString error;
        EXPECT_TRUE(CHostDxfReader(1, 1.0).Read(View(), FixturePath(file).c_str(), report, error)) << error.GetString();
        return report;
    }

    std::vector<CStroke*> Entities() { return ListEntities(*View()->GetManage()->GetStrokeList()); }

    std::string LayerName(CStroke* entity)
    {
        CLayer* layer = View()->GetLayers()->GetLayer(entity->GetProperty(kPropLayer));
        return layer ? layer->m_name.GetString() : "";
    }

    // Writes the drawing as DXF and gives ezdxf's listing of it, which must report no problem.
    std::vector<std::string> WrittenAndAudited()
    {
        const std::string output = PathOf("output.dxf");
        CString error;
        EXPECT_TRUE(WriteDrawingDxf(View(), output.c_str(), 1, 1.0, error)) << error.GetString();
        std::vector<std::string> listing = dxf_audit::Audit(output);
        EXPECT_TRUE(dxf_audit::Problems(listing).empty());
        return listing;
    }
};

// Every kind read, on a red layer without a colour of its own, follows its layer (line type -1) and goes
// out BYLAYER (256); the same kinds with colour 3 keep a green line type of their own and go out so.
TEST_F(HostDxfOtherProgramsTest, EntitiesWithoutAColourFollowTheirLayer)
{
    const HostReadReport report = Read("layer_colours.dxf");
    const std::map<std::string, int> kinds = {{"LINE", 2},    {"LWPOLYLINE", 2}, {"POLYLINE", 2},
                                              {"CIRCLE", 2},  {"ARC", 2},        {"ELLIPSE", 2},
                                              {"SPLINE", 2},  {"TEXT", 2},       {"MTEXT", 2}};
    EXPECT_EQ(report.read, kinds);
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 18u);
    for (CStroke* entity : entities) {
        SCOPED_TRACE(entity->GetRuntimeClass()->m_lpszClassName);
        if (LayerName(entity) == "RED") {
            EXPECT_EQ(entity->GetLineType(), -1);
            continue;
        }
        EXPECT_EQ(LayerName(entity), "BLUE");
        ASSERT_GE(entity->GetLineType(), 0);
        auto* lineType = static_cast<CLineType2*>(View()->GetLineTypes()->GetAt(entity->GetLineType()));
        EXPECT_EQ(lineType->m_stdColor, RGB(0, 255, 0));
    }

    const std::vector<std::string> listing = WrittenAndAudited();
    int red = 0;
    int blue = 0;
    for (const std::string& line : dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "CIRCLE ", "ARC ", "TEXT "})) {
        if (line.find(" layer=RED ") != std::string::npos) {
            ++red;
            EXPECT_NE(line.find(" color=256 "), std::string::npos) << line;
        } else {
            ++blue;
            EXPECT_NE(line.find(" color=3 "), std::string::npos) << line;
        }
    }
    EXPECT_EQ(red, 9);
    EXPECT_EQ(blue, 9);
}

// The groups of the embedded object after 101 (an insertion point near the origin, a column width of
// 400) leave the text where its own groups put it.
TEST_F(HostDxfOtherProgramsTest, MtextKeepsItsOwnGroupsBeforeAnEmbeddedObject)
{
    const HostReadReport report = Read("mtext_embedded.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"MTEXT", 1}}));
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 1u);
    auto* text = dynamic_cast<CText*>(entities[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->GetString().GetString()), "EMBEDDED");
    EXPECT_DOUBLE_EQ(text->GetOrg().x, 100.0);
    EXPECT_DOUBLE_EQ(text->GetOrg().y, 50.0);
    EXPECT_DOUBLE_EQ(text->GetCharHeight(), 2.5);
    const std::vector<std::string> written = dxf_audit::LinesStartingWith(WrittenAndAudited(), {"TEXT "});
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find(" height=2.5 "), std::string::npos) << written[0];
    EXPECT_NE(written[0].find(" text=EMBEDDED"), std::string::npos) << written[0];
}

// A UTF-8 file (AC1027) and an ANSI_1252 one read their strings into Shift-JIS, the second's escapes
// \U+XXXX (ezdxf writes lower-case digits) as their characters; a character Shift-JIS lacks becomes the
// escape \U+XXXX, which the output writes as it stands and ezdxf reads back.
TEST_F(HostDxfOtherProgramsTest, StringsAreReadFromTheFilesEncoding)
{
    struct Case {
        const char* file;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"utf8.dxf", {"15°", "\\U+00C4", "α"}},
        // ezdxf writes the alpha, which code page 1252 lacks, as its escape.
        {"ansi_1252.dxf", {"15°", "\\U+00C4", "α"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Read(c.file);
        std::vector<std::string> texts;
        for (CStroke* entity : Entities()) {
            if (auto* text = dynamic_cast<CText*>(entity))
                texts.push_back(text->GetString().GetString());
        }
        EXPECT_EQ(texts, c.texts);

        std::vector<std::string> written;
        for (const std::string& line : dxf_audit::LinesStartingWith(WrittenAndAudited(), {"TEXT "}))
            written.push_back(line.substr(line.find(" text=") + 6));
        EXPECT_EQ(written, c.texts);
    }
}

// Bulged segments of LWPOLYLINEs and POLYLINEs are walked in chords along the arcs ezdxf makes of the
// bulges (a half circle, a full circle of two vertices, both ways); straight segments stay as read.
TEST_F(HostDxfOtherProgramsTest, BulgedSegmentsFollowTheirArcs)
{
    const HostReadReport report = Read("bulges.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"LWPOLYLINE", 4}, {"POLYLINE", 4}}));
    const std::vector<Expected> expected = ExpectedFor("bulges.dxf");
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 8u);
    size_t item = 0;
    for (size_t i = 0; i < entities.size(); ++i) {
        SCOPED_TRACE(i);
        auto* line = dynamic_cast<CLine*>(entities[i]);
        ASSERT_NE(line, nullptr);
        ASSERT_LT(item, expected.size());
        ASSERT_EQ(expected[item].kind, "POLYLINE");
        const size_t count = (size_t)expected[item].values[0];
        ExpectAlongSegments(*line, std::vector<Expected>(expected.begin() + item + 1, expected.begin() + item + 1 + count));
        item += count + 1;
    }
    const std::vector<std::string> listing = WrittenAndAudited();
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE "}).size(), 8u);
}

// Arcs, circles, ellipses and polylines with the extrusion (0, 0, -1) land where ezdxf's object
// coordinates put them, mirrored beside their twins, and are not counted as projected; those whose
// extrusion leaves the Z axis are read as their plan view (HostDxfTiltedPlaneTest) and counted so.
TEST_F(HostDxfOtherProgramsTest, MirroredEntitiesLandInTheDrawingsPlane)
{
    constexpr double kTolerance = 1e-7;   // angles are read with pi = 3.141592654
    const HostReadReport report = Read("mirrored.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"ARC", 3}, {"CIRCLE", 3}, {"ELLIPSE", 2}, {"LWPOLYLINE", 2}}));
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(report.projected, (std::map<std::string, int>{{"ARC", 1}, {"CIRCLE", 1}}));
    const std::vector<Expected> expected = ExpectedFor("mirrored.dxf");
    std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 10u);
    // The circle of an upright plane is seen edge-on, as chord points; the tilted arc as an elliptic arc.
    EXPECT_NE(dynamic_cast<CLine*>(entities[8]), nullptr);
    EXPECT_NE(dynamic_cast<CEllipse*>(entities[9]), nullptr);
    entities.resize(8);
    size_t item = 0;
    for (CStroke* entity : entities) {
        ASSERT_LT(item, expected.size());
        const std::vector<double>& v = expected[item].values;
        SCOPED_TRACE(expected[item].kind + " " + std::to_string(v[0]));
        if (auto* arc = dynamic_cast<CArc*>(entity)) {
            EXPECT_NEAR(arc->GetOri().x, v[0], kTolerance);
            EXPECT_NEAR(arc->GetOri().y, v[1], kTolerance);
            EXPECT_NEAR(arc->GetRad(), v[2], kTolerance);
            if (expected[item].kind == "ARC") {
                // Counter-clockwise here: a mirrored arc starts where ezdxf's ends.
                const bool mirrored = v[0] < 0.0;
                const CDPoint start = arc->GetStartPoint();
                const CDPoint end = arc->GetEndPoint();
                EXPECT_LT(Distance(mirrored ? end : start, v[3], v[4]), kTolerance);
                EXPECT_LT(Distance(mirrored ? start : end, v[5], v[6]), kTolerance);
                EXPECT_LT(Distance(arc->GetMidPoint(), v[7], v[8]), kTolerance);
            }
            ++item;
        } else if (auto* ellipse = dynamic_cast<CEllipse*>(entity)) {
            EXPECT_EQ(expected[item].kind, "ELLIPSE");
            EXPECT_NEAR(ellipse->GetOri().x, v[0], kTolerance);
            EXPECT_NEAR(ellipse->GetOri().y, v[1], kTolerance);
            const CDPoint start = ellipse->GetStart();
            const CDPoint end = ellipse->GetEnd();
            const bool mirrored = item > expected.size() / 2;
            EXPECT_LT(Distance(mirrored ? end : start, v[2], v[3]), kTolerance);
            EXPECT_LT(Distance(mirrored ? start : end, v[4], v[5]), kTolerance);
            EXPECT_LT(Distance(ellipse->GetMid(), v[6], v[7]), kTolerance);
            ++item;
        } else {
            auto* line = dynamic_cast<CLine*>(entity);
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(expected[item].kind, "POLYLINE");
            const size_t count = (size_t)v[0];
            ExpectAlongSegments(*line, std::vector<Expected>(expected.begin() + item + 1, expected.begin() + item + 1 + count));
            item += count + 1;
        }
    }
    EXPECT_EQ(item, expected.size());
    WrittenAndAudited();
}

// A TEXT or MTEXT whose string breaks its lines with LF, CR LF or CR alone (caret notation) or with
// MTEXT's paragraph break holds the lines ezdxf decodes, every character kept; the DXF and the SXF output
// of either form write them one text a line (an empty line writes nothing).
TEST_F(HostDxfOtherProgramsTest, EveryLineBreakSplitsATextWithoutLoss)
{
    const HostReadReport report = Read("line_breaks.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"TEXT", 4}, {"MTEXT", 2}}));
    const std::vector<Expected> expected = ExpectedFor("line_breaks.dxf");
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), expected.size());
    std::vector<std::string> written;
    for (size_t i = 0; i < entities.size(); ++i) {
        auto* text = dynamic_cast<CText*>(entities[i]);
        ASSERT_NE(text, nullptr);
        const OwnedList lines(text->SeparateByLRLF());
        EXPECT_EQ(StringsOf(*lines), LinesOf(expected[i])) << "text " << i;
        for (const std::string& line : LinesOf(expected[i]))
            if (!line.empty())
                written.push_back(line);
    }

    std::vector<std::string> dxf;
    for (const std::string& line : dxf_audit::LinesStartingWith(WrittenAndAudited(), {"TEXT "}))
        dxf.push_back(line.substr(line.find(" text=") + 6));
    EXPECT_EQ(dxf, written);

    for (const char* name : {"line_breaks.sfc", "line_breaks.p21"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        CString error;
        ASSERT_TRUE(WriteSxfDrawing(View(), path.c_str(), error)) << error.GetString();
        CHostView* back = Host().OpenDrawing(name);
        ASSERT_NE(back, nullptr);
        std::string why;
        const IDrawingFormat* format = DrawingFormatOfFile(path.c_str(), why);
        ASSERT_NE(format, nullptr) << why;
        HostReadReport sxfReport;
        ASSERT_TRUE(format->Read(back, path.c_str(), {back->GetHostDocument()->m_nScale, _dxf_mm_m()}, sxfReport,
                                 error, {}))
            << error.GetString();
        EXPECT_EQ(StringsOf(*back->GetManage()->GetStrokeList()), written);
    }
}

// A TEXT of the plane seen from below stands where ezdxf's object coordinates put it, beside the circle
// of that plane it labels (both at x = -10), its rotation mirrored with it, and reads forwards: it lies
// along the stretch of baseline ezdxf's text takes, its letters running back along it, its up where
// ezdxf's is, whatever its alignment; an aligned or fit one runs between its two mirrored points. A TEXT
// of the default extrusion beside them stays as it is.
TEST_F(HostDxfOtherProgramsTest, MirroredTextsStandAtTheirMirroredPointsAndReadForwards)
{
    const HostReadReport report = Read("mirrored_texts.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"CIRCLE", 1}, {"TEXT", 9}}));
    EXPECT_TRUE(report.projected.empty());
    const std::vector<Expected> expected = ExpectedFor("mirrored_texts.dxf");
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), expected.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        const std::vector<double>& v = expected[i].values;
        SCOPED_TRACE(expected[i].kind + " " + std::to_string(i));
        if (expected[i].kind == "CIRCLE") {
            auto* circle = dynamic_cast<CArc*>(entities[i]);
            ASSERT_NE(circle, nullptr);
            EXPECT_LT(Distance(circle->GetOri(), v[0], v[1]), 1e-9);
            continue;
        }
        auto* text = dynamic_cast<CText*>(entities[i]);
        ASSERT_NE(text, nullptr);
        const bool mirrored = v[0] != 0.0;
        if (expected[i].kind == "SPAN") {
            ExpectBaseline(*text, CDPoint(v[2], v[3]), CDPoint(v[4], v[5]), v[6], v[7], mirrored);
            continue;
        }
        const double length = text->GetWidth();
        const double height = text->GetCharHeight();
        const CDPoint start = Along(Along(CDPoint(v[1], v[2]), -v[7] * length, v[3], v[4]), -v[8] * height, v[5], v[6]);
        ExpectBaseline(*text, start, Along(start, length, v[3], v[4]), v[5], v[6], mirrored);
    }
    WrittenAndAudited();
}

// "aligned" and "fit" TEXTs run between their two points, turned along them, whichever way they point,
// at the height the file gives them: the width of their letters spans the points. An "aligned" one's
// height is what its writer computed for its own font (the long one's for a font wider than this
// system's): scaled both ways to span the points, this system's letters would take a height of their own
// making. Each is written with that height, and the file written reads back to the same texts.
TEST_F(HostDxfOtherProgramsTest, AlignedAndFitTextsRunBetweenTheirTwoPointsAtTheFilesHeight)
{
    constexpr double kTolerance = 1e-6;
    const std::vector<Expected> expected = ExpectedFor("aligned_texts.dxf");
    const HostReadReport report = Read("aligned_texts.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"TEXT", (int)expected.size()}}));
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), expected.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        const std::vector<double>& v = expected[i].values;
        SCOPED_TRACE(expected[i].kind + " " + std::to_string(i));
        auto* text = dynamic_cast<CText*>(entities[i]);
        ASSERT_NE(text, nullptr);
        ExpectBaseline(*text, CDPoint(v[2], v[3]), CDPoint(v[4], v[5]), v[6], v[7], false);
        EXPECT_NEAR(text->GetCharHeight(), v[8], 1e-9);
    }

    const std::vector<std::string> written = dxf_audit::LinesStartingWith(WrittenAndAudited(), {"TEXT "});
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) {
        char height[64];
        std::snprintf(height, sizeof(height), " height=%.12g ", expected[i].values[8]);
        EXPECT_NE(written[i].find(height), std::string::npos) << written[i];
    }
    CHostView* back = Host().OpenDrawing("aligned texts written");
    ASSERT_NE(back, nullptr);
    HostReadReport backReport;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(back, PathOf("output.dxf").c_str(), backReport, error)) << error.GetString();
    const std::vector<CStroke*> readBack = ListEntities(*back->GetManage()->GetStrokeList());
    ASSERT_EQ(readBack.size(), entities.size());
    for (size_t i = 0; i < readBack.size(); ++i) {
        SCOPED_TRACE(i);
        auto* first = static_cast<CText*>(entities[i]);
        auto* again = dynamic_cast<CText*>(readBack[i]);
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->GetCharHeight(), first->GetCharHeight(), kTolerance);
        EXPECT_NEAR(again->GetCharWidth(), first->GetCharWidth(), kTolerance);
        first->RecalcRect();
        again->RecalcRect();
        for (int corner = 0; corner < 4; ++corner) {
            const CDPoint& p = *again->GetRect()->GetPt(corner);
            const CDPoint& q = *first->GetRect()->GetPt(corner);
            EXPECT_LT(Distance(p, q.x, q.y), kTolerance) << "corner " << corner;
        }
    }
}

// The blocks of the model space and the layouts, which every file of release 2000 holds, are no block
// definitions: neither read nor refused. The active layout's entities stand in ENTITIES and are read
// with the model space's; those of the second layout, in its block, are not, and are counted.
TEST_F(HostDxfOtherProgramsTest, LayoutBlocksAreNeitherReadNorRefused)
{
    const HostReadReport report = Read("layouts.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"CIRCLE", 1}, {"LINE", 1}}));
    EXPECT_EQ(report.blocks, 0);
    EXPECT_EQ(report.blocksRefused, 0);
    EXPECT_EQ(report.layouts, 3);
    EXPECT_EQ(report.layoutEntities, 2);
    EXPECT_EQ(Entities().size(), 2u);
    for (const char* file : {"layer_colours.dxf", "utf8.dxf", "mesh.dxf"}) {
        SCOPED_TRACE(file);
        const HostReadReport plain = Read(file);
        EXPECT_EQ(plain.blocks, 0);
        EXPECT_EQ(plain.blocksRefused, 0);
        EXPECT_EQ(plain.layouts, 2);
        EXPECT_EQ(plain.layoutEntities, 0);
    }
}

// A polyface mesh and a polygon mesh are read through their sequence ends and counted; the LINE after
// them is read.
TEST_F(HostDxfOtherProgramsTest, MeshesAreSkippedAndCounted)
{
    const HostReadReport report = Read("mesh.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"LINE", 1}}));
    EXPECT_EQ(report.skipped, (std::map<std::string, int>{{"POLYLINE (mesh)", 2}}));
    EXPECT_TRUE(report.dropped.empty());
    const std::vector<CStroke*> entities = Entities();
    ASSERT_EQ(entities.size(), 1u);
    auto* line = dynamic_cast<CLine*>(entities[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSize(), 2);
    EXPECT_DOUBLE_EQ(line->GetPt(0)->x, 0.0);
    EXPECT_DOUBLE_EQ(line->GetPt(1)->x, 20.0);
    EXPECT_EQ(dxf_audit::LinesStartingWith(WrittenAndAudited(), {"LWPOLYLINE "}).size(), 1u);
}

// Two-line angle dimensions whose definition points are the lines' end points as drawn: the arc runs
// counter-clockwise from the direction of D14 to that of D10 as seen from the lines' crossing, whatever
// side the arc location D16 lies on, so that the 90, 126 and 36 degrees the dimensions' own blocks show
// read otherwise. H to V: from the right (0) to below (270). H to S: D10 is the vertex itself, whose
// direction reads 0, as D14's. S to V: from 126 to 270.
TEST_F(HostDxfOtherProgramsTest, TwoLineAnglesRunFromTheFirstLinesEndToTheSecondLinesStart)
{
    const HostReadReport report = Read("angles.dxf");
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"DIMENSION", 3}, {"LINE", 3}}));
    std::vector<std::string> values;
    for (CStroke* entity : Entities()) {
        auto* angle = dynamic_cast<CSizeAngle*>(entity);
        if (angle == nullptr)
            continue;
        angle->m_nTextLBUnit = 0;
        angle->m_nTextLDigit = 3;
        angle->m_nTextLUnit = 0;
        values.push_back(angle->GetScaleStr().GetString());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"270.000", "0.000", "144.000"}));
}

}  // namespace
