// The host's DXF input: tables and every entity kind read into the view's drawing at a scale and unit
// factor, kinds the libraries do not read counted, and damaged files refused with the view unchanged.
#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "host/HostDrawingSummary.h"
#include "host/HostTables.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The body of a LINE from (0, 0) to (1, 1) on layer 0.
const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";

// The text with each line ending in CR LF, as Windows programs write DXF.
std::string WithCrLf(const std::string& text)
{
    std::string crlf;
    for (char ch : text)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return crlf;
}

// A drawing with tables, a section the host passes over (with an entity that must not be read), and
// every entity kind: LINE, POLYLINE (closed), SOLID, TRACE (a triangle), MLINE (refused), CIRCLE,
// ARC, ELLIPSE, SPLINE open and closed, LWPOLYLINE (closed), TEXT, and an INSERT of the block B1 (its
// line placed as an entity of the drawing). The
// third layer's name is Shift-JIS, as in Japanese drawings.
std::string SampleDxf()
{
    return std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                       "0\nSECTION\n2\nTABLES\n"
                       "0\nTABLE\n2\nLTYPE\n70\n2\n"
                       "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n"
                       "0\nLTYPE\n2\nHIDDEN\n70\n0\n3\nHidden\n72\n65\n73\n2\n40\n9.525\n49\n6.35\n49\n-3.175\n"
                       "0\nENDTAB\n"
                       "0\nTABLE\n2\nLAYER\n70\n3\n"
                       "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
                       "0\nLAYER\n2\nslope\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                       "0\nLAYER\n2\n") +
           "法面" +   // Shift-JIS bytes: sources are compiled to code page 932
           "\n70\n0\n62\n3\n6\nHIDDEN\n"
           "0\nENDTAB\n"
           "0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB1\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n9\n21\n9\n0\nENDBLK\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n8\nslope\n62\n1\n10\n0\n20\n0\n11\n1\n21\n2\n"
           "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n"
           "0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n3\n20\n0\n0\nVERTEX\n8\n0\n10\n3\n20\n4\n"
           "0\nSEQEND\n8\n0\n"
           "0\nSOLID\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
           "0\nTRACE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n1\n23\n1\n"
           "0\nMLINE\n8\n0\n10\n0\n20\n0\n"
           "0\nCIRCLE\n8\nslope\n10\n5\n20\n5\n40\n1\n"
           "0\nARC\n8\nslope\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n"
           "0\nELLIPSE\n8\n" + "法面" + "\n10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
           "0\nSPLINE\n8\nslope\n70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n"
           "0\nSPLINE\n8\nslope\n70\n1\n11\n0\n21\n0\n11\n1\n21\n0\n11\n1\n21\n1\n11\n0\n21\n1\n"
           "0\nLWPOLYLINE\n8\nslope\n90\n3\n70\n1\n10\n0\n20\n0\n10\n2\n20\n0\n10\n2\n20\n2\n"
           "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nhello\n"
           "0\nINSERT\n8\n0\n2\nB1\n10\n0\n20\n0\n"
           "0\nENDSEC\n"
           "0\nEOF\n";
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class HostDxfReaderTest : public HostFixture, protected TempFolder {
protected:
    HostDxfReaderTest() : TempFolder("host-dxf-reader") {}

    CMyObList* Entities() { return View()->GetManage()->GetStrokeList(); }
    template <class T>
    T* EntityAt(int index)
    {
        POSITION pos = Entities()->FindIndex(index);
        return pos ? dynamic_cast<T*>(static_cast<CObject*>(Entities()->GetAt(pos))) : nullptr;
    }
};

TEST_F(HostDxfReaderTest, ReadsTablesAndEveryKindAtTheScaleAndUnitFactor)
{
    struct Case {
        int scale;
        double unitFactor;
    };
    for (const Case& c : {Case{100, 1000.0}, Case{200, 1.0}}) {
        SCOPED_TRACE(c.scale);
        const double factorBefore = _dxf_mm_m();
        const std::string path = Write("sample.dxf", SampleDxf());
        std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(c.scale, c.unitFactor)
                        .Read(View(), path.c_str(), report, error,
                              [&](std::uint64_t done, std::uint64_t total) { progress.push_back({done, total}); }))
            << error.GetString();
        EXPECT_TRUE(error.IsEmpty());
        EXPECT_EQ(_dxf_mm_m(), factorBefore);
        EXPECT_EQ(Document()->m_nScale, c.scale);

        const std::map<std::string, int> read = {{"LINE", 1},   {"POLYLINE", 1}, {"SOLID", 1},
                                                 {"TRACE", 1},  {"CIRCLE", 1},   {"ARC", 1},
                                                 {"ELLIPSE", 1}, {"SPLINE", 2},  {"LWPOLYLINE", 1},
                                                 {"TEXT", 1},   {"INSERT", 1}};
        EXPECT_EQ(report.read, read);
        EXPECT_EQ(report.dropped, (std::map<std::string, int>{{"MLINE", 1}}));
        EXPECT_TRUE(report.skipped.empty());
        EXPECT_EQ(report.blocks, 1);
        EXPECT_EQ(report.placed, 1);
        EXPECT_EQ(report.layers, 3);
        EXPECT_EQ(report.lineTypes, 2);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back().first, progress.back().second);

        // Layers from the LAYER table, filled up to a new drawing's count; line types of the layers, then
        // those of the LTYPE table.
        CLayerActivation* layers = View()->GetLayers();
        ASSERT_EQ(layers->GetCount(), kLayerCount);
        EXPECT_STREQ(layers->GetLayer(1)->GetExportName().GetString(), "slope");
        EXPECT_STREQ(layers->GetLayer(2)->m_name.GetString(), "法面");
        CLTypeArray* types = View()->GetLineTypes();
        ASSERT_EQ(types->GetSize(), 5);
        EXPECT_STREQ(static_cast<CLineType2*>(types->GetAt(4))->m_name.GetString(), "HIDDEN");

        // Every entity at value x unit factor / scale millimetres.
        const double k = c.unitFactor / c.scale;
        ASSERT_EQ(Entities()->GetCount(), 12);
        auto* line = EntityAt<CLine>(0);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetProperty(kPropLayer), 1);
        EXPECT_EQ(line->GetScale(), c.scale);
        EXPECT_DOUBLE_EQ(line->GetPt(1)->x, 1 * k);
        EXPECT_DOUBLE_EQ(line->GetPt(1)->y, 2 * k);
        auto* closed = EntityAt<CLine>(1);
        ASSERT_EQ(closed->GetSize(), 4);
        EXPECT_DOUBLE_EQ(closed->GetPt(2)->y, 4 * k);
        EXPECT_DOUBLE_EQ(closed->GetPt(3)->x, 0.0);
        EXPECT_EQ(EntityAt<CLine>(2)->GetSize(), 4);
        EXPECT_EQ(EntityAt<CLine>(3)->GetSize(), 3);
        auto* circle = EntityAt<CArc>(4);
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->GetType(), 0);
        EXPECT_DOUBLE_EQ(circle->GetOri().x, 5 * k);
        EXPECT_DOUBLE_EQ(circle->GetRad(), 1 * k);
        auto* arc = EntityAt<CArc>(5);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetType(), 1);
        EXPECT_DOUBLE_EQ(arc->GetRad(), 2 * k);
        EXPECT_NEAR(arc->GetEndAngle(), 1.570796327, 1e-9);
        auto* ellipse = EntityAt<CEllipse>(6);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->GetProperty(kPropLayer), 2);
        EXPECT_DOUBLE_EQ(ellipse->GetRadiusAlong(), 2 * k);
        EXPECT_DOUBLE_EQ(ellipse->GetRadiusAcross(), 1 * k);
        auto* open = EntityAt<CSpline>(7);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(dynamic_cast<CClosedSpline*>(open), nullptr);
        EXPECT_EQ(open->GetSize(), 3);
        auto* closedSpline = EntityAt<CClosedSpline>(8);
        ASSERT_NE(closedSpline, nullptr);
        EXPECT_EQ(closedSpline->GetSize(), 5);
        auto* lwpolyline = EntityAt<CLine>(9);
        ASSERT_NE(lwpolyline, nullptr);
        ASSERT_EQ(lwpolyline->GetSize(), 4);
        EXPECT_DOUBLE_EQ(lwpolyline->GetPt(2)->x, 2 * k);
        EXPECT_DOUBLE_EQ(lwpolyline->GetPt(3)->x, 0.0);
        EXPECT_EQ(lwpolyline->GetProperty(kPropLayer), 1);
        auto* text = EntityAt<CText>(10);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->GetString().GetString(), "hello");
        EXPECT_DOUBLE_EQ(text->GetCharHeight(), 1 * k);
        auto* placed = EntityAt<CLine>(11);
        ASSERT_NE(placed, nullptr);
        ASSERT_EQ(placed->GetSize(), 2);
        EXPECT_DOUBLE_EQ(placed->GetPt(1)->x, 9 * k);
        EXPECT_DOUBLE_EQ(placed->GetPt(1)->y, 9 * k);
    }
}

TEST_F(HostDxfReaderTest, SummaryCountsKindsLayersAndExtent)
{
    const std::string path = Write("sample.dxf", SampleDxf());
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error)) << error.GetString();

    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entities, 12);
    const std::map<std::string, int> kinds = {{"polyline", 6}, {"circle", 1},  {"arc", 1},           {"ellipse", 1},
                                              {"spline", 1},   {"text", 1},    {"closed spline", 1}};
    EXPECT_EQ(summary.entitiesByKind, kinds);
    EXPECT_EQ(summary.layersUsed, (std::vector<std::string>{"0", "slope", Utf8(u8"法面")}));
    ASSERT_TRUE(summary.hasExtent);
    // The line placed by the INSERT reaches (90, 90).
    EXPECT_NEAR(summary.maxX, 90.0, 1e-6);
    EXPECT_NEAR(summary.maxY, 90.0, 1e-6);
    EXPECT_LE(summary.minX, 0.0);

    const std::string text = FormatDrawingSummary(summary);
    EXPECT_NE(text.find("entities: 12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  polyline: 6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  closed spline: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("layers used: 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  " + Utf8(u8"法面") + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("extent (paper mm): x "), std::string::npos) << text;
}

TEST_F(HostDxfReaderTest, EmptyDrawingHasNoExtent)
{
    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entities, 0);
    EXPECT_FALSE(summary.hasExtent);
    EXPECT_NE(FormatDrawingSummary(summary).find("extent (paper mm): none"), std::string::npos);
}

// Damaged files: one line naming the file and the line, false, and the drawing as it was.
TEST_F(HostDxfReaderTest, DamagedFilesLeaveTheDrawingAsItWas)
{
    const std::string sample = SampleDxf();
    const size_t lineAt = sample.find("0\nLINE\n8\nslope");
    struct Case {
        const char* name;
        std::string text;
        const char* message;   // after "<path>: "
    };
    const std::vector<Case> cases = {
        // Cut after "10\n0\n20\n0\n" of the LINE: lines 1 .. 103 + 10 of the sample remain.
        {"cut in an entity", sample.substr(0, sample.find("11\n1\n21\n2\n", lineAt)),
         "unexpected end of file in the LINE entity"},
        {"cut in the tables", sample.substr(0, sample.find("0\nLAYER\n2\nslope")),
         "unexpected end of file in the LAYER table"},
        {"cut in a text", sample.substr(0, sample.find("1\nhello")),
         "unexpected end of file in the TEXT entity"},
        {"no section and no EOF group", "999\ncomment\n0\nLINE\n8\n0\n", "unexpected end of file: no EOF group"},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02\0HEADER\0", 41),
         "binary DXF is not read"},
        {"EOF inside a section", sample.substr(0, sample.rfind("0\nENDSEC\n")) + "0\nEOF\n",
         "unexpected end of file in the ENTITIES section"},
        {"garbage code line", "0\nSECTION\n2\nENTITIES\nx1\nLINE\n0\nENDSEC\n0\nEOF\n",
         "line 5: a group code that is not a number: \"x1\""},
        {"garbage inside an entity", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n2O\n5\n0\nENDSEC\n0\nEOF\n",
         "line 9: a group code that is not a number"},
        {"empty file", "", "the file is empty"},
        {"code out of range", "0\nSECTION\n2\nENTITIES\n0\nLINE\n99999999999\n1\n0\nENDSEC\n0\nEOF\n",
         "line 7: a group code that is not a number"},
        // The blanks that pad a code line are all that is left of it: a cut, not a bad code.
        {"cut inside a code line", sample.substr(0, lineAt) + "  ", "unexpected end of file in the ENTITIES section"},
        {"lines ending with a CR alone",
         [&] {
             std::string mac = sample;
             std::replace(mac.begin(), mac.end(), '\n', '\r');
             return mac;
         }(),
         "line 1: lines end with a CR alone (only LF and CR LF line ends are read)"},
        {"control characters in a bad code line", "0\nSECTION\n2\nENTITIES\n\x01\x1b\n", "\"??\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A drawing to keep: one polyline, the default tables, the document's scale.
        CMyObList* entities = Entities();
        entities->DeleteAll();
        auto* kept = new CLine(0, 0, 100, 0);
        kept->AddPt(1.0, 1.0);
        kept->AddPt(2.0, 2.0);
        entities->AddTail(kept);
        const int layerCount = View()->GetLayers()->GetCount();
        const int typeCount = View()->GetLineTypes()->GetSize();
        const int scale = Document()->m_nScale;

        const std::string path = Write("damaged.dxf", c.text);
        HostReadReport report;
        CString error;
        EXPECT_FALSE(CHostDxfReader(250, 1000.0).Read(View(), path.c_str(), report, error));
        const std::string message = error.GetString();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        ASSERT_EQ(entities->GetCount(), 1);
        EXPECT_EQ(entities->GetHead(), kept);
        EXPECT_EQ(View()->GetLayers()->GetCount(), layerCount);
        EXPECT_EQ(View()->GetLineTypes()->GetSize(), typeCount);
        EXPECT_EQ(Document()->m_nScale, scale);
        EXPECT_TRUE(report.read.empty());
    }
    // The cut entity's message names the last line of the file.
    HostReadReport report;
    CString error;
    const std::string cut = sample.substr(0, sample.find("11\n1\n21\n2\n", lineAt));
    const long lines = std::count(cut.begin(), cut.end(), '\n');
    CHostDxfReader(100, 1000.0).Read(View(), Write("cut.dxf", cut).c_str(), report, error);
    EXPECT_NE(std::string(error.GetString()).find(": line " + std::to_string(lines) + ": "), std::string::npos)
        << error.GetString();
}

TEST_F(HostDxfReaderTest, MissingFileAndBadSettingsAreRefused)
{
    struct Case {
        const char* path;
        int scale;
        double unitFactor;
        const char* message;
    };
    const std::string missing = PathOf("missing.dxf");
    const std::string sample = Write("sample.dxf", SampleDxf());
    for (const Case& c : {Case{missing.c_str(), 100, 1000.0, ": cannot open: no such file"},
                          Case{Folder().c_str(), 100, 1000.0, ": cannot"},
                          Case{sample.c_str(), 0, 1000.0, "scale 0"},
                          Case{sample.c_str(), 100, -1.0, "unit factor"}}) {
        SCOPED_TRACE(c.message);
        HostReadReport report;
        CString error;
        EXPECT_FALSE(CHostDxfReader(c.scale, c.unitFactor).Read(View(), c.path, report, error));
        EXPECT_NE(std::string(error.GetString()).find(c.message), std::string::npos) << error.GetString();
        EXPECT_EQ(Entities()->GetCount(), 0);
    }
}

// The layers of a file's LAYER table come first; the table is filled up to a new drawing's count with
// "LAYER<n>" layers that are visible and enabled, so that an entity a command places on the 16th layer
// can be picked and keeps its layer's name in a DXF file. A name the file already has is passed over;
// a file of more layers keeps them all.
TEST_F(HostDxfReaderTest, TheLayerTableIsFilledUpToANewDrawingsCount)
{
    auto tables = [](const std::string& entries) {
        return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + entries +
               "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    };
    auto layer = [](const std::string& name) { return "0\nLAYER\n2\n" + name + "\n70\n0\n"; };
    struct Case {
        const char* name;
        std::string entries;
        int count;
        std::vector<std::pair<int, const char*>> names;   // index and export name
    };
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += layer("L" + std::to_string(i));
    const std::vector<Case> cases = {
        {"two layers", layer("0") + layer("slope"), kLayerCount,
         {{0, "0"}, {1, "slope"}, {2, "LAYER3"}, {15, "LAYER16"}, {255, "LAYER256"}}},
        {"a file's name is not repeated", layer("0") + layer("LAYER4"), kLayerCount,
         {{1, "LAYER4"}, {2, "LAYER3"}, {3, "LAYER5"}, {255, "LAYER257"}}},
        {"more layers than a new drawing", many, 300, {{0, "L0"}, {299, "L299"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("layers.dxf", tables(c.entries));
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error)) << error.GetString();
        CLayerActivation* layers = View()->GetLayers();
        ASSERT_EQ(layers->GetCount(), c.count);
        for (const auto& [index, name] : c.names) {
            EXPECT_STREQ(layers->GetLayer(index)->GetExportName().GetString(), name) << index;
            EXPECT_EQ(layers->GetLayer(index)->m_id, index);
            EXPECT_EQ(layers->IsVisible(index), 1);
            EXPECT_EQ(layers->IsEnable(index), 1);
        }
    }
}

// Names the entities use that the LAYER table lacks (the format allows them, other programs write such
// files) each take a layer of their own, in blocks as among the entities: one the table was filled up
// with, or, in a file without a LAYER table, one of the drawing's still named as a new drawing's. A name
// that is a layer's already keeps that layer. Past the host's count of layers a name falls to the last,
// and the report counts it. A DXF written of the drawing reads again with the same layers.
TEST_F(HostDxfReaderTest, LayersTheTableLacksAreMadeUpToTheHostsCount)
{
    auto line = [](const std::string& layer) { return "0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n11\n1\n21\n1\n"; };
    auto layer = [](const std::string& name) { return "0\nLAYER\n2\n" + name + "\n70\n0\n62\n1\n6\nCONTINUOUS\n"; };
    auto tables = [](const std::string& entries) {
        return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + entries + "0\nENDTAB\n0\nENDSEC\n";
    };
    auto entities = [](const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; };
    std::string fullTable;
    for (int number = 1; number < kLayerCount; ++number)
        fullTable += layer("L" + std::to_string(number));
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> entityLayers;              // each entity's layer (export name); none: unchecked
        std::vector<std::pair<int, const char*>> names;     // index and export name
        int added;
        int onLastLayer;
    };
    const std::vector<Case> cases = {
        {"two names the table lacks",
         tables(layer("0") + layer("WALLS")) + entities(line("WALLS") + line("DOORS") + line("WINDOWS") + line("DOORS")),
         {"WALLS", "DOORS", "WINDOWS", "DOORS"},
         {{1, "WALLS"}, {2, "DOORS"}, {3, "WINDOWS"}, {4, "LAYER5"}, {255, "LAYER256"}}, 2, 0},
        {"a block's entities before the drawing's",
         tables(layer("0")) + "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB1\n70\n64\n10\n0\n20\n0\n" + line("INSIDE") +
             "0\nENDBLK\n0\nENDSEC\n" + entities(line("OUTSIDE") + "0\nINSERT\n8\n0\n2\nB1\n10\n0\n20\n0\n"),
         {}, {{1, "INSIDE"}, {2, "OUTSIDE"}, {3, "LAYER4"}}, 2, 0},
        {"a layer the table was filled up with, named as it stands",
         tables(layer("0")) + entities(line("LAYER2") + line("DOORS")), {"LAYER2", "DOORS"},
         {{1, "LAYER2"}, {2, "DOORS"}, {3, "LAYER4"}}, 1, 0},
        {"no LAYER table", entities(line("0") + line("WALLS")), {"0", "WALLS"},
         {{0, "0"}, {1, "WALLS"}, {2, "LAYER3"}, {255, "LAYER256"}}, 2, 0},
        {"past the host's count",
         tables(fullTable) + entities(line("L1") + line("X1") + line("X2") + line("X3") + line("X2")),
         {"L1", "X1", "X1", "X1", "X1"}, {{254, "L255"}, {255, "X1"}}, 1, 2},
        {"an empty name", tables(layer("0")) + entities(line("")), {"LAYER256"}, {{1, "LAYER2"}}, 0, 1},
    };
    auto entityLayers = [this] {
        std::vector<std::string> names;
        for (int index = 0; index < Entities()->GetCount(); ++index) {
            CLayer* layer = View()->GetLayers()->GetLayer(EntityAt<CStroke>(index)->GetProperty(kPropLayer));
            names.push_back(layer != nullptr ? layer->GetExportName().GetString() : "?");
        }
        return names;
    };
    // Each file is read into a drawing of a new drawing's layers.
    auto newLayers = [this] {
        CLayerActivation newDrawing;
        CopyLayers(newDrawing, *View()->GetLayers());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLayers();
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("layers.dxf", c.text).c_str(), report, error))
            << error.GetString();
        CLayerActivation* layers = View()->GetLayers();
        EXPECT_EQ(layers->GetCount(), kLayerCount);
        for (const auto& [index, name] : c.names) {
            EXPECT_STREQ(layers->GetLayer(index)->GetExportName().GetString(), name) << index;
            EXPECT_EQ(layers->GetLayer(index)->m_id, index);
        }
        const std::vector<std::string> read = entityLayers();
        if (!c.entityLayers.empty()) {
            EXPECT_EQ(read, c.entityLayers);
        }
        EXPECT_EQ(report.layersAdded, c.added);
        EXPECT_EQ(report.layersOnLastLayer, c.onLastLayer);

        ASSERT_TRUE(WriteDrawingDxf(View(), PathOf("written.dxf").c_str(), 100, 1000.0, error)) << error.GetString();
        newLayers();
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), PathOf("written.dxf").c_str(), report, error))
            << error.GetString();
        EXPECT_EQ(entityLayers(), read);
        EXPECT_EQ(report.layersAdded, 0);
        EXPECT_EQ(report.layersOnLastLayer, 0);
    }
}

// A file without a LAYER table keeps the drawing's layers with their flags, its active layer and the
// host settings: the reader works on a copy and puts it back whole.
TEST_F(HostDxfReaderTest, LayersWithoutALayerTableStayAsTheyWere)
{
    CLayerActivation* layers = View()->GetLayers();
    const int count = layers->GetCount();
    ASSERT_GT(count, 3);
    layers->SetLayerCaption(2, "walls");
    layers->GetLayer(2)->SetExportName("WALLS");
    layers->SetVisible(1, 0);
    layers->SetEnable(3, 0);
    layers->SetActive(2);
    layers->m_hostSetting1 = 7;
    layers->m_hostSetting2 = 8;
    layers->m_hostSetting3 = 9;
    const std::string path =
        Write("lines.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error)) << error.GetString();
    ASSERT_EQ(layers->GetCount(), count);
    EXPECT_STREQ(layers->GetLayer(2)->m_name.GetString(), "walls");
    EXPECT_STREQ(layers->GetLayer(2)->GetExportName().GetString(), "WALLS");
    EXPECT_EQ(layers->GetLayer(2)->m_id, 2);
    EXPECT_EQ(layers->GetLayer(1)->m_visible, 0);
    EXPECT_EQ(layers->GetLayer(3)->m_enable, 0);
    EXPECT_EQ(layers->GetLayer(0)->m_visible, 1);
    EXPECT_EQ(layers->GetActive(), 2);
    EXPECT_EQ(layers->m_hostSetting1, 7);
    EXPECT_EQ(layers->m_hostSetting2, 8);
    EXPECT_EQ(layers->m_hostSetting3, 9);
}

// A new drawing has no line types, while the view's line type for new entities and the default layers'
// dependent line type name place 0. Entities without line-type groups (a CIRCLE keeps the view's line
// type, a LINE takes its layer's) must not take the line type that an entity before them brought.
TEST_F(HostDxfReaderTest, EntitiesWithoutLineTypeGroupsDoNotTakeAnotherEntitysLineType)
{
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    const std::string path = Write("red-first.dxf",
                                   "0\nSECTION\n2\nENTITIES\n"
                                   "0\nLINE\n8\n0\n6\nDASHDOT\n62\n1\n10\n0\n20\n0\n11\n1\n21\n2\n"
                                   "0\nCIRCLE\n8\n0\n10\n3\n20\n4\n40\n2.5\n"
                                   "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n2\n"
                                   "0\nENDSEC\n0\nEOF\n");
    CLTypeArray* lineTypes = View()->GetLineTypes();
    ASSERT_EQ(lineTypes->GetSize(), 0);
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE(reading == 0 ? "into a new drawing" : "into a drawing with line types");
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error)) << error.GetString();
        ASSERT_EQ(Entities()->GetCount(), 3);
        // The plain line type in place 0 (only once: the second reading starts from the first one's
        // table), then the red one.
        ASSERT_EQ(lineTypes->GetSize(), 2);
        const CLineType2* plain = lineTypes->GetLtype(0);
        EXPECT_EQ(plain->m_style, 0);
        EXPECT_EQ(plain->m_width, 1);
        EXPECT_EQ(plain->m_stdColor, kBlack);
        EXPECT_EQ(plain->m_revColor, kWhite);
        const CLineType2* red = EntityAt<CLine>(0)->GetLineTypeObj(View());
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->m_stdColor, kRed);
        EXPECT_EQ(red->m_style, 3);
        EXPECT_EQ(EntityAt<CArc>(1)->GetLineTypeObj(View()), plain);
        EXPECT_EQ(EntityAt<CLine>(2)->GetLineType(), -1);
        EXPECT_EQ(EntityAt<CLine>(2)->GetLineTypeObj(View()), plain);
    }
}

// A file of a release before 2007 holds the characters its code page lacks as escapes \U+XXXX: read as
// the same characters the UTF-8 of a later release gives, not as the escapes' own letters, and text
// without escapes beside them stays as it is.
TEST_F(HostDxfReaderTest, EscapedCharactersReadAsTheUtf8OfALaterReleaseDoes)
{
    auto file = [](const char* release, const char* codePage, const std::string& text) {
        return WithCrLf(std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + release + "\n9\n$DWGCODEPAGE\n3\n" +
                        codePage + "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
                        text + "\n0\nTEXT\n8\n0\n10\n0\n20\n2\n40\n1\n1\nplain ASCII\n0\nENDSEC\n0\nEOF\n");
    };
    const std::string escaped = "\\U+65E5\\U+672C\\U+8A9E \\U+03B1\\U+03B2\\U+03B3";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"release 2000, code page 1252", file("AC1015", "ANSI_1252", escaped)},
        {"release 2000, code page 932", file("AC1015", "ANSI_932", escaped)},
        {"release 2010, UTF-8", file("AC1024", "ANSI_1252", Utf8(u8"日本語 αβγ"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entities()->DeleteAll();
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("texts.dxf", c.text).c_str(), report, error))
            << error.GetString();
        ASSERT_EQ(Entities()->GetCount(), 2);
        EXPECT_EQ(EntityAt<CText>(0)->GetString().str(), "日本語 αβγ");
        EXPECT_EQ(EntityAt<CText>(1)->GetString().str(), "plain ASCII");
    }
}

TEST_F(HostDxfReaderTest, WindowsLineEndsReadAsWell)
{
    const std::string text = WithCrLf(SampleDxf());
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("crlf.dxf", text).c_str(), report, error))
        << error.GetString();
    EXPECT_EQ(Entities()->GetCount(), 12);
}

// Files that are odd but not damaged: stray or misplaced groups, tables without what they should
// hold, values out of every range, entities without their points. Each is read to its EOF group; what
// its readers cannot use is counted as skipped or dropped, never fatal.
TEST_F(HostDxfReaderTest, OddFilesAreReadSensibly)
{
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    auto section = [](const char* name, const std::string& body) {
        return std::string("0\nSECTION\n2\n") + name + "\n" + body + "0\nENDSEC\n";
    };
    auto layers = [&](const std::string& entries) {
        return section("TABLES", "0\nTABLE\n2\nLAYER\n70\n1\n" + entries + "0\nENDTAB\n");
    };
    auto entities = [&](const std::string& body) { return section("ENTITIES", body) + "0\nEOF\n"; };
    std::string values;
    for (const char* v : {"nan", "inf", "-inf", "1e308", "1e309", "4.9e-324"}) {
        const std::string value = v;
        values += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + value + "\n21\n1\n" +
                  "0\nCIRCLE\n8\n0\n10\n" + value + "\n20\n0\n40\n" + value + "\n" +
                  "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n" + value + "\n51\n" + value + "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        int entities;
        std::map<std::string, int> skipped, dropped;
    };
    const std::vector<Case> cases = {
        {"only EOF", "0\nEOF\n", 0, {}, {}},
        {"empty sections", section("HEADER", "") + section("TABLES", "") + entities(""), 0, {}, {}},
        {"a section inside a section", "0\nSECTION\n2\nENTITIES\n0\nSECTION\n2\nTABLES\n" + line +
                                           "0\nENDSEC\n0\nEOF\n", 1, {{"SECTION", 1}}, {}},
        {"ENDSEC before any section", "0\nENDSEC\n" + entities(line), 1, {}, {}},
        // A SECTION without its name, or with an empty one, is passed over, with the groups up to the next
        // group 0, and counted; the section after it is read.
        {"a SECTION without its name", "0\nSECTION\n" + entities(line), 1, {{"SECTION", 1}}, {}},
        {"a SECTION without its name but with groups", "0\nSECTION\n999\nnote\n70\n1\n" + entities(line), 1,
         {{"SECTION", 1}}, {}},
        {"a SECTION with an empty name", "0\nSECTION\n2\n\n" + entities(line), 1, {{"SECTION", 1}}, {}},
        {"a table among the entities", entities("0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nX\n0\nENDTAB\n" + line), 1,
         {{"TABLE", 1}, {"LAYER", 1}, {"ENDTAB", 1}}, {}},
        {"ENDTAB without a table", section("TABLES", "0\nENDTAB\n0\nENDTAB\n") + entities(line), 1, {}, {}},
        {"a layer without a name, one with an empty name",
         layers("0\nLAYER\n70\n0\n62\n1\n0\nLAYER\n2\n\n62\n2\n") + entities(line), 1, {}, {}},
        {"one layer fifty times", layers([] {
             std::string same;
             for (int i = 0; i < 50; ++i)
                 same += "0\nLAYER\n2\nA\n62\n1\n";
             return same;
         }()) + entities(line), 1, {}, {}},
        {"line types of absurd dash counts",
         section("TABLES", "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nX\n72\n65\n73\n1000000000\n40\n1e308\n49\n1\n"
                           "0\nLTYPE\n2\nY\n73\n-5\n49\nnan\n0\nLTYPE\n72\n65\n0\nENDTAB\n") + entities(line),
         1, {}, {}},
        // A circle whose radius reads as no number, out of range or too small for the output is dropped.
        {"coordinates out of every range", entities(values), 12, {}, {{"CIRCLE", 6}}},
        {"POLYLINE without SEQEND", entities("0\nPOLYLINE\n8\n0\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n1\n" + line),
         2, {}, {}},
        {"POLYLINE without VERTEX", entities("0\nPOLYLINE\n8\n0\n66\n1\n0\nSEQEND\n" + line), 1, {}, {{"POLYLINE", 1}}},
        {"VERTEX and SEQEND outside a POLYLINE", entities("0\nVERTEX\n10\n0\n20\n0\n0\nSEQEND\n" + line), 1,
         {{"VERTEX", 1}}, {}},
        {"LWPOLYLINE counting 0 vertices", entities("0\nLWPOLYLINE\n8\n0\n90\n0\n10\n0\n20\n0\n10\n2\n20\n0\n"), 1, {}, {}},
        {"LWPOLYLINE counting 2^31-1 vertices",
         entities("0\nLWPOLYLINE\n8\n0\n90\n2147483647\n10\n0\n20\n0\n10\n2\n20\n0\n"), 1, {}, {}},
        {"SPLINE of 0 and of 1 fit point", entities("0\nSPLINE\n8\n0\n70\n8\n0\nSPLINE\n8\n0\n70\n1\n11\n1\n21\n1\n"),
         0, {}, {{"SPLINE", 2}}},
        {"ELLIPSE of ratio 0, negative, above 1",
         entities("0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0\n41\n0\n42\n6.28\n"
                  "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n-0.5\n41\n0\n42\n6.28\n"
                  "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n2\n41\n0\n42\n6.28\n"),
         3, {}, {}},
        {"coincident points", entities("0\nLINE\n8\n0\n10\n1\n20\n1\n11\n1\n21\n1\n0\nCIRCLE\n8\n0\n10\n1\n20\n1\n40\n0\n"
                                       "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n1\n20\n1\n10\n1\n20\n1\n10\n1\n20\n1\n"
                                       "0\nSPLINE\n8\n0\n70\n8\n11\n1\n21\n1\n11\n1\n21\n1\n11\n1\n21\n1\n"),
         3, {}, {{"CIRCLE", 1}}},
        {"blanks before the codes", "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nEOF\n", 1, {}, {}},
        // No library reads hatches or images from DXF: they are passed over with their boundary
        // vertices, seed points and corners, and the line after them is read as it stands.
        {"HATCH and IMAGE", entities("0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nANSI31\n70\n0\n71\n0\n91\n1\n"
                                     "92\n2\n72\n0\n73\n1\n93\n3\n10\n5\n20\n5\n10\n9\n20\n5\n10\n9\n20\n9\n97\n0\n"
                                     "75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.1\n"
                                     "46\n0.1\n79\n0\n98\n1\n10\n6\n20\n6\n"
                                     "0\nIMAGE\n8\n0\n90\n0\n10\n20\n20\n20\n30\n0\n11\n0.1\n21\n0\n31\n0\n"
                                     "12\n0\n22\n0.1\n32\n0\n13\n64\n23\n48\n340\n2A\n70\n7\n280\n0\n" + line),
         1, {{"HATCH", 1}, {"IMAGE", 1}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entities()->DeleteAll();
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("odd.dxf", c.text).c_str(), report, error))
            << error.GetString();
        EXPECT_EQ(Entities()->GetCount(), c.entities);
        EXPECT_EQ(report.skipped, c.skipped);
        EXPECT_EQ(report.dropped, c.dropped);
        // Whatever was read has an extent of numbers or none, and can be summarised.
        const HostDrawingSummary summary = SummarizeDrawing(View());
        if (summary.hasExtent) {
            EXPECT_TRUE(std::isfinite(summary.minX) && std::isfinite(summary.maxX));
            EXPECT_TRUE(std::isfinite(summary.minY) && std::isfinite(summary.maxY));
        }
    }
}

// Every cut of a good file, and bytes overwritten at random: never a crash; a refused file changes
// nothing, and only a file that still holds the ENDSEC of its ENTITIES section, its last, is read.
TEST_F(HostDxfReaderTest, CutAndGarbledFilesNeverCrash)
{
    const std::string sample = SampleDxf();
    const size_t endOfDrawing = sample.rfind("ENDSEC") + 6;
    for (size_t cut = 0; cut < sample.size(); ++cut) {
        HostReadReport report;
        CString error;
        const bool read =
            CHostDxfReader(100, 1000.0).Read(View(), Write("cut.dxf", sample.substr(0, cut)).c_str(), report, error);
        EXPECT_EQ(read, cut >= endOfDrawing) << cut << ": " << error.GetString();
        if (!read) {
            EXPECT_EQ(Entities()->GetCount(), 0) << cut;
        }
        Entities()->DeleteAll();
    }
    std::mt19937 random(20240611);
    const char garbage[] = {'0', '\n', '-', '9', 'E', ' ', '\0', '\r', 'x', '.'};
    for (int round = 0; round < 300; ++round) {
        std::string text = sample;
        for (int n = 0; n < 4; ++n)
            text[random() % text.size()] = garbage[random() % sizeof(garbage)];
        HostReadReport report;
        CString error;
        if (!CHostDxfReader(100, 1000.0).Read(View(), Write("garbled.dxf", text).c_str(), report, error)) {
            EXPECT_EQ(Entities()->GetCount(), 0) << round;
        }
        Entities()->DeleteAll();
    }
}

// A file that ends without its EOF group, every section it holds closed by its ENDSEC and its ENTITIES
// among them, is whole and is read, whatever entity the section ends with and whatever is left of the EOF
// group; one that ends inside a section is refused, naming where it ends, and so is one without entities,
// which the end may have cut off.
TEST_F(HostDxfReaderTest, AFileWithoutItsEofGroupIsReadWhenEverySectionIsClosed)
{
    const std::string sample = SampleDxf();
    const std::string entities = "0\nSECTION\n2\nENTITIES\n" + kLine;
    const std::string block = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n64\n" + kLine + "0\nENDBLK\n0\nENDSEC\n";
    const std::string crlf = WithCrLf(entities + "0\nENDSEC\n");
    const struct {
        const char* name;
        std::string text;
        int entities;
        const char* message;   // after "<path>: "; null: the file is read
    } cases[] = {
        {"the sample, its INSERT last", sample.substr(0, sample.rfind("0\nEOF\n")), 12, nullptr},
        {"a LINE last", entities + "0\nENDSEC\n", 1, nullptr},
        {"a LINE last, CR LF line ends", crlf, 1, nullptr},
        {"ENDSEC without its line end", entities + "0\nENDSEC", 1, nullptr},
        {"the EOF group cut", entities + "0\nENDSEC\n0\nEO", 1, nullptr},
        {"the EOF group's code alone", entities + "0\nENDSEC\n  0\n", 1, nullptr},
        {"a comment after the ENDSEC", entities + "0\nENDSEC\n999\nwritten by hand\n", 1, nullptr},
        {"the entities before the blocks", entities + "0\nENDSEC\n" + block, 1, nullptr},
        {"no ENTITIES section", block, 0, "line 26: unexpected end of file: no EOF group"},
        {"no ENDSEC after the LINE", entities, 0, "line 16: unexpected end of file in the LINE entity"},
        {"ENDSEC cut", entities + "0\nEND", 0, "line 18: unexpected end of file in the END entity"},
        {"a section started", entities + "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n", 0,
         "line 22: unexpected end of file in the BLOCKS section"},
        {"a block without its ENDBLK", block.substr(0, block.find("0\nENDBLK")), 0,
         "line 22: unexpected end of file in the BLOCKS section"},
        {"the blocks without their ENDSEC", block.substr(0, block.find("0\nENDSEC")), 0,
         "line 24: unexpected end of file in the BLOCKS section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entities()->DeleteAll();
        const std::string path = Write("without-eof.dxf", c.text);
        HostReadReport report;
        CString error;
        EXPECT_EQ(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error), c.message == nullptr)
            << error.GetString();
        if (c.message != nullptr) {
            EXPECT_EQ(std::string(error.GetString()), path + ": " + c.message);
            continue;
        }
        EXPECT_EQ(Entities()->GetCount(), c.entities);
    }
}

// A file whose last entity the end cuts inside a number: the number as far as it goes is the value
// line's, the entity is cut, and the message names the file's last line, as with whole lines.
TEST_F(HostDxfReaderTest, AFileCutInsideANumber)
{
    const std::string cut = "0\nSECTION\n2\nENTITIES\n" + kLine + "0\nLINE\n8\n0\n10\n12.3";
    for (const std::string& text : {cut, WithCrLf(cut)}) {
        const std::string path = Write("cut-number.dxf", text);
        HostReadReport report;
        CString error;
        EXPECT_FALSE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error));
        EXPECT_EQ(std::string(error.GetString()), path + ": line 22: unexpected end of file in the LINE entity");
        EXPECT_EQ(Entities()->GetCount(), 0);
    }
}

// A bad code line decides over what the readers made of the file up to the first EOF group, and not
// after it, even when the readers read on (a multi-line's body passes over that group).
TEST_F(HostDxfReaderTest, ABadCodeLineCountsUpToTheFirstEofGroup)
{
    const std::string head = "0\nSECTION\n2\nENTITIES\n" + kLine;
    const struct {
        const char* name;
        std::string text;
        const char* message;   // after "<path>: "; null: the file is read
        int entities;
    } cases[] = {
        {"before an EOF group inside the section", head + "xx\n1\n0\nEOF\n",
         "line 17: a group code that is not a number: \"xx\"", 0},
        {"after an EOF group inside the section", head + "0\nEOF\nxx\n1\n",
         "line 18: unexpected end of file in the ENTITIES section", 0},
        {"an empty line where a code stands", head + "0\nLINE\n10\n1\n\n2\n", "line 21: a group", 0},
        {"after an EOF group a multi-line passes over",
         "0\nSECTION\n2\nENTITIES\n0\nMLINE\n0\nEOF\nxx\nyy\n" + kLine + "0\nENDSEC\n0\nEOF\n", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entities()->DeleteAll();
        const std::string path = Write("precedence.dxf", c.text);
        HostReadReport report;
        CString error;
        EXPECT_EQ(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error), c.message == nullptr);
        if (c.message != nullptr) {
            EXPECT_EQ(std::string(error.GetString()).rfind(path + ": " + c.message, 0), 0u) << error.GetString();
        }
        EXPECT_EQ(Entities()->GetCount(), c.entities);
    }
}

// The view is asked for the properties new entities take once for the whole section, not for each
// entity; entities that name no layer keep the view's, and those without line-type groups follow their
// layer.
TEST_F(HostDxfReaderTest, TheViewIsAskedOnceForTheEntitiesProperties)
{
    Document()->m_nLineType = 1;
    Document()->m_nLayer = 2;
    std::string body;
    for (int i = 0; i < 50; ++i)
        body += "0\nCIRCLE\n10\n" + std::to_string(i) + "\n20\n0\n40\n1\n" + kLine;
    const std::string path = Write("many.dxf", "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n");
    View()->m_log.Clear();
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), path.c_str(), report, error)) << error.GetString();
    EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_PROPERTY), 3);
    ASSERT_EQ(Entities()->GetCount(), 100);
    auto* circle = EntityAt<CArc>(0);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetLineType(), -1);
    EXPECT_EQ(circle->GetProperty(kPropLayer), 2);
    EXPECT_EQ(circle->GetScale(), 100);
    auto* line = EntityAt<CLine>(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLineType(), -1) << "a polyline always takes the line type its groups give";
    EXPECT_NE(line->GetProperty(kPropLayer), 2) << "and the layer its layer group names";
}

// An entity name with a NUL byte is no kind a library reads: it is passed over (once, not for ever).
TEST_F(HostDxfReaderTest, ANameWithANulByteIsPassedOver)
{
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE" + std::string(1, '\0') + "x\n8\n0\n10\n0\n" + kLine +
                             "0\nENDSEC\n0\nEOF\n";
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("nul.dxf", text).c_str(), report, error))
        << error.GetString();
    EXPECT_EQ(Entities()->GetCount(), 1);
    EXPECT_EQ(report.read, (std::map<std::string, int>{{"LINE", 1}}));
    EXPECT_EQ(report.skipped, (std::map<std::string, int>{{"LINE", 1}})) << "the report names it up to the NUL byte";
}

}  // namespace
