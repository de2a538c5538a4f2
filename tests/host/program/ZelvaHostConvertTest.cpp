// zelva-host convert and info on the example slope plan and the example documents: their summaries,
// pictures, DXF and drawing documents, the round trip through the document file, the scale and unit
// factor, the stroke font and SXF files as input.
#include "core/document/ObjManage.h"
#include "core/entities/Text.h"
#include "core/operations/Hatch.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/DrawingFormats.h"
#include "tests/core/draw/StrokeFontFile.h"
#include "tests/host/program/ZelvaHostProgram.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/TestHost.h"
#include "tests/support/example_parts/SlopeDimensionsDocument.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The DXF kinds the example's reading skips: none.
const std::string kExampleSkipped = "skipped: none";
// The example drawing document with two hatches and a site photo.
const fs::path kHatchedExample = fs::path(ZELVA_EXAMPLES) / "slope-face.zdoc";
// The example drawing document with dimensions of the slope, the berm, the drain and its basin.
const fs::path kDimensionedExample = fs::path(ZELVA_EXAMPLES) / "slope-dimensions.zdoc";
// The example drawing document with the anchors' labels as a rebar-mark leader and balloon leaders.
const fs::path kLeadersExample = fs::path(ZELVA_EXAMPLES) / "slope-leaders.zdoc";

// The summary part of the program's output: everything before the lines of what reading a DXF file
// found (skipped, dropped, blocks, inserts) and the written lines.
std::string SummaryPart(const std::string& out)
{
    std::string summary;
    for (const std::string& line : Lines(out)) {
        if (line.rfind("skipped:", 0) == 0 || line.rfind("dropped:", 0) == 0 || line.rfind("written:", 0) == 0 ||
            line.rfind("blocks:", 0) == 0 || line.rfind("inserts:", 0) == 0)
            continue;
        summary += line + "\n";
    }
    return summary;
}

// The extent line "extent (paper mm): x A .. B, y C .. D" of a summary.
bool ExtentOf(const std::string& out, double& minX, double& maxX, double& minY, double& maxY)
{
    for (const std::string& line : Lines(out)) {
        if (std::sscanf(line.c_str(), "extent (paper mm): x %lf .. %lf, y %lf .. %lf", &minX, &maxX, &minY,
                        &maxY) == 4)
            return true;
    }
    return false;
}

// How many entity lines of each DXF type an audit listing holds.
std::map<std::string, int> EntityCounts(const std::vector<std::string>& listing)
{
    std::map<std::string, int> counts;
    for (const std::string& line : dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "ARC ", "CIRCLE ",
                                                                          "LINE ", "POLYLINE ", "ELLIPSE ",
                                                                          "SPLINE ", "TEXT "}))
        ++counts[line.substr(0, line.find(' '))];
    return counts;
}

std::vector<std::string> EntityLines(const std::vector<std::string>& listing)
{
    return dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE ", "ARC ", "CIRCLE ", "LINE ", "POLYLINE ",
                                                  "ELLIPSE ", "SPLINE ", "TEXT "});
}

TEST_F(ZelvaHostProgramTest, ConvertsTheExample)
{
    const ProgramRun run = ConvertExample();
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard error is no terminal here: no progress bar, nothing at all.
    EXPECT_EQ(run.err, "");

    // The summary: every entity of the example read, on the layers that carry entities.
    const std::vector<std::string> lines = Lines(run.out);
    for (const std::string& expected : {kExampleEntities, std::string("  polyline: 31"), std::string("  arc: 3"),
                                        std::string("  circle: 19"), std::string("  ellipse: 2"),
                                        std::string("  spline: 2"), std::string("  closed spline: 1"),
                                        std::string("  text: 14"), std::string("  dimension (linear): 2"),
                                        std::string("  dimension (radius): 1"), std::string("  dimension (angle): 1"),
                                        std::string("  leader: 1"),
                                        std::string("layers used: 8"), kExampleSkipped,
                                        std::string("blocks: 1 read, 0 refused"),
                                        std::string("inserts: 4 placing 28 entities")})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected << "\n" << run.out;
    for (const char* layer : {"SLOPE", "BERM", "FRAME", "ANCHOR", "ROAD", "CENTER", "DRAIN", "CONTOUR"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("  ") + layer), lines.end()) << layer;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "dropped:"), lines.end());
    // Metres at 1:100, drawn about the middle of the sheet: the road starts at x -20 m and the
    // half-round outlet reaches 0.1 m further left; the outer road edge ends at x 20.392 m, right of the
    // note's widest line; the road lies at y -13.5 m and the contours top out near 13.1 m. The A3 sheet
    // (420 x 297 mm about the origin) holds it.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    ASSERT_TRUE(ExtentOf(run.out, minX, maxX, minY, maxY)) << run.out;
    EXPECT_NEAR(minX, -201.0, 0.05);
    EXPECT_NEAR(maxX, 203.923, 0.05);
    EXPECT_NEAR(minY, -135.0, 0.05);
    EXPECT_GT(maxY, 131.0);
    EXPECT_LT(maxX, 210.0);
    EXPECT_GT(minX, -210.0);
    EXPECT_LT(maxY, 148.5);
    EXPECT_GT(minY, -148.5);

    for (const char* name : {"plan.png", "plan.svg", "plan.pdf", "plan.dxf", "plan.zdoc"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), "written: " + Work(name)), lines.end()) << name;
    // Only the outputs are left, with the permissions of any new file.
    EXPECT_EQ(WorkFiles(), (std::set<std::string>{"plan.png", "plan.svg", "plan.pdf", "plan.dxf", "plan.zdoc"}));
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status {};
    ASSERT_EQ(stat(Work("plan.png").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // The PNG: of the asked size and not blank.
    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("plan.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 800);
    EXPECT_EQ(cairo_image_surface_get_height(png), 566);
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    const auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
    const uint32_t background = pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
            drawn += pixel(x, y) != background;
    cairo_surface_destroy(png);
    EXPECT_GT(drawn, 2000);

    // The PDF is the A3 sheet, true to scale (420 x 297 mm in points).
    const std::string pdf = ReadAll(Work("plan.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 1190.55"), std::string::npos);
    EXPECT_NE(pdf.find(" 841.88"), std::string::npos);
    EXPECT_NE(ReadAll(Work("plan.svg")).find("<svg"), std::string::npos);

    // The DXF passes ezdxf's audit and holds every entity: lines, polylines, ellipses and splines as
    // polylines, arcs and circles as themselves, texts as TEXT (the note's three lines too) and the
    // circle frame of the symbol text as one more circle; the dimensions as the polylines of their
    // dimension and extension lines and marks, and their value texts; the leader as its polyline and its
    // tip arrow (its text is empty).
    const std::vector<std::string> listing = dxf_audit::Audit(Work("plan.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 52 + 2}, {"ARC", 3}, {"CIRCLE", 20}, {"TEXT", 20}}));
    // Most entities follow their layer: the layers keep the colours and line types the plan gave them,
    // and the dashed ones their patterns.
    for (const char* look : {"LAYER-LOOK SLOPE colour=3 linetype=Continuous", "LAYER-LOOK BERM colour=4 linetype=HIDDEN",
                             "LAYER-LOOK ROAD colour=8 linetype=Continuous", "LAYER-LOOK CENTER colour=1 linetype=DASHDOT",
                             "LAYER-LOOK CONTOUR colour=30 linetype=DOT"})
        EXPECT_NE(std::find(listing.begin(), listing.end(), look), listing.end()) << look;
    for (const std::string& linetype : dxf_audit::LinesStartingWith(listing, {"LTYPE HIDDEN", "LTYPE DASHDOT", "LTYPE DOT"}))
        EXPECT_EQ(linetype.find("[]"), std::string::npos) << linetype;
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LTYPE HIDDEN", "LTYPE DASHDOT", "LTYPE DOT"}).size(), 3u);

    // The document loads back with the same summary, whatever its name says.
    fs::copy_file(Work("plan.zdoc"), Folder() / "document.dxf");
    for (const fs::path& document : {fs::path(Work("plan.zdoc")), Folder() / "document.dxf"}) {
        SCOPED_TRACE(document.string());
        const ProgramRun info = Run({"info", document.string()});
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_EQ(info.err, "");
        EXPECT_EQ(info.out, SummaryPart(run.out));
    }
}

// The example document with its hatches and photo: counted by the summary, drawn into every picture
// (the photo embedded in the SVG and PDF pages), its hatches' lines written to DXF and the photo left
// out of it, and saved again at its own version 500, byte for byte the file it was read from.
TEST_F(ZelvaHostProgramTest, ConvertsTheHatchedExampleWithItsPhoto)
{
    const ProgramRun run = ConvertDocument(kHatchedExample, "face");
    ASSERT_EQ(run.status, 0);
    ExpectLines(run.out, {"entities: 7", "  polyline: 4", "  hatch: 2", "  image: 1", "layers used: 4"});

    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("face.png").c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    EXPECT_NE(ReadAll(Work("face.svg")).find("<image"), std::string::npos);
    EXPECT_NE(ReadAll(Work("face.pdf")).find("/Subtype /Image"), std::string::npos);

    // Every generated line of both hatches is one LWPOLYLINE on the hatches' layer beside the four
    // polylines; no HATCH, no IMAGE.
    int generated = 0;
    {
        TestHost host;
        ASSERT_TRUE(host.Open());
        CString error;
        ASSERT_TRUE(LoadDocumentFile(*host.Document(), kHatchedExample.string().c_str(), &error)) << error.GetString();
        CMyObList* list = host.View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            if (auto* hatch = dynamic_cast<CHatch*>(list->GetNext(pos)))
                generated += hatch->m_pHatchList->GetCount();
        }
    }
    ASSERT_GT(generated, 0);
    const std::vector<std::string> listing = dxf_audit::Audit(Work("face.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 4 + generated}}));
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"HATCH ", "IMAGE "}), std::vector<std::string>{});
    const std::vector<std::string> hatchLines = EntityLines(listing);
    EXPECT_EQ(std::count_if(hatchLines.begin(), hatchLines.end(),
                            [](const std::string& line) { return line.find(" layer=HATCH ") != std::string::npos; }),
              generated);

    const std::string saved = ReadAll(Work("face.zdoc"));
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved.substr(0, 4), std::string("\xF4\x01\x00\x00", 4));
    EXPECT_EQ(saved, ReadAll(kHatchedExample));
}

// The example document with dimensions: counted by kind in the summary, their value texts in the
// Japanese font in the SVG and PDF pages, written to DXF as the lines and texts they are drawn with, and
// saved again after drawing them, byte for byte the file they were read from.
TEST_F(ZelvaHostProgramTest, ConvertsTheDimensionedExample)
{
    const ProgramRun run = ConvertDocument(kDimensionedExample, "dims");
    ASSERT_EQ(run.status, 0);
    ExpectLines(run.out, {"entities: 10", "  polyline: 5", "  circle: 1", "  dimension (radius): 1",
                          "  dimension (linear): 2", "  dimension (polyline length): 1", "layers used: 4",
                          "  DIMENSION"});

    cairo_surface_t* png = cairo_image_surface_create_from_png(Work("dims.png").c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    // The first character of each header, as text of the page.
    const std::string svg = ReadAll(Work("dims.svg"));
    for (const char8_t* character : {u8">法</text>", u8">小</text>", u8">延</text>", u8">R</text>"})
        EXPECT_NE(svg.find(reinterpret_cast<const char*>(character)), std::string::npos)
            << reinterpret_cast<const char*>(character);
    EXPECT_NE(ReadAll(Work("dims.pdf")).find("/Font"), std::string::npos);

    // Each linear dimension and the polyline length: its line, two extension lines and two arrow heads;
    // the radius: its line, the centre mark and one arrow head. All on the dimensions' layer, with their
    // value texts, beside the five polylines and the circle of the plan.
    const std::vector<std::string> listing = dxf_audit::Audit(Work("dims.dxf"));
    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>{});
    EXPECT_EQ(EntityCounts(listing), (std::map<std::string, int>{{"LWPOLYLINE", 5 + 18}, {"CIRCLE", 1}, {"TEXT", 4}}));
    const std::vector<std::string> entityLines = EntityLines(listing);
    const auto onDimensionLayer = [&](const std::string& kind) {
        return std::count_if(entityLines.begin(), entityLines.end(), [&](const std::string& line) {
            return line.rfind(kind, 0) == 0 && line.find(" layer=DIMENSION ") != std::string::npos;
        });
    };
    EXPECT_EQ(onDimensionLayer("LWPOLYLINE "), 18);
    EXPECT_EQ(onDimensionLayer("TEXT "), 4);
    using namespace example_parts;
    for (const char* value : {kSlopeLengthText, kBermWidthText, kBasinRadiusText, kDrainLengthText}) {
        const std::string field = std::string(" text=") + value;
        const auto endsWithValue = [&](const std::string& line) {
            return line.size() >= field.size() && line.compare(line.size() - field.size(), field.size(), field) == 0;
        };
        EXPECT_EQ(std::count_if(entityLines.begin(), entityLines.end(), endsWithValue), 1) << value;
    }

    // Drawing placed nothing anew: the document saved afterwards is the one read, and reads as it.
    EXPECT_EQ(ReadAll(Work("dims.zdoc")), ReadAll(kDimensionedExample));
    const ProgramRun info = Run({"info", Work("dims.zdoc")});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out, SummaryPart(run.out));
}

// The entity lines of a DXF listing without handle, colour and line weight, sorted: the drawing's
// geometry, texts and layers whatever order and line type the entities were written in.
std::vector<std::string> Geometry(const std::vector<std::string>& listing)
{
    std::vector<std::string> lines;
    for (std::string line : EntityLines(listing)) {
        for (const char* field : {"handle=", "color=", "lineweight="}) {
            const std::size_t at = line.find(field);
            if (at != std::string::npos)
                line.erase(at, line.find(' ', at) + 1 - at);
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(ZelvaHostProgramTest, ConvertsTheLeadersExampleAndSavesItForOlderVersions)
{
    const ProgramRun run = Run({"convert", kLeadersExample.string(), "--png", Work("leaders.png"), "--svg",
                                Work("leaders.svg"), "--save", Work("leaders.zdoc")});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLines(run.out, {"entities: 10", "  polyline: 2", "  circle: 4", "  leader (rebar mark): 1",
                          "  leader (balloon): 3", "layers used: 3", "  LABEL"});
    // Drawing placed nothing anew: saved at its own version, the document is the one read.
    EXPECT_EQ(ReadAll(Work("leaders.zdoc")), ReadAll(kLeadersExample));
    for (const char8_t* text : {u8">受</text>", u8">ア</text>", u8">A</text>"})
        EXPECT_NE(ReadAll(Work("leaders.svg")).find(reinterpret_cast<const char*>(text)), std::string::npos)
            << reinterpret_cast<const char*>(text);

    // At 300 each balloon leader becomes its blanked line, tip mark, outline, label and main text; the
    // numbered balloon without a leg only its circle and label. The rebar-mark leader stays.
    ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--save", Work("old.zdoc"), "--version", "300"}).status, 0);
    const ProgramRun old = Run({"info", Work("old.zdoc")});
    ASSERT_EQ(old.status, 0) << old.err;
    ExpectLines(old.out, {"entities: 19", "  polyline: 8", "  circle: 5", "  text: 5", "  leader (rebar mark): 1"});
    EXPECT_EQ(old.out.find("leader (balloon)"), std::string::npos) << old.out;
    const std::string bytes = ReadAll(Work("old.zdoc"));
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x2c\x01\x00\x00", 4));   // version 300
    // The same lines and texts in DXF, whichever version it was saved at (a leader writes all its parts
    // in its own line type, the plain entities keep theirs: the second line type of marks, outlines and
    // texts, the own one of a numbered balloon's label).
    ASSERT_EQ(Run({"convert", Work("old.zdoc"), "--dxf", Work("old.dxf")}).status, 0);
    ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--dxf", Work("leaders.dxf")}).status, 0);
    EXPECT_EQ(Geometry(dxf_audit::Audit(Work("old.dxf"))), Geometry(dxf_audit::Audit(Work("leaders.dxf"))));

    // At 400 and at the current version the balloons are written as themselves.
    for (const char* version : {"400", "500"}) {
        ASSERT_EQ(Run({"convert", kLeadersExample.string(), "--save", Work("kept.zdoc"), "--version", version}).status, 0);
        ExpectLines(Run({"info", Work("kept.zdoc")}).out, {"  leader (balloon): 3"});
    }
}

TEST_F(ZelvaHostProgramTest, RoundTripThroughTheDocumentKeepsEveryEntity)
{
    // DXF in, document out; document in, DXF out: the same entities as DXF in, DXF out.
    ASSERT_EQ(Run({"convert", kExample.string(), "--dxf", Work("direct.dxf"), "--save", Work("plan.zdoc")}).status, 0);
    const ProgramRun again = Run({"convert", Work("plan.zdoc"), "--dxf", Work("again.dxf"), "--save", Work("again.zdoc")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out.find("skipped:"), std::string::npos);   // no DXF was read

    const std::vector<std::string> direct = dxf_audit::Audit(Work("direct.dxf"));
    const std::vector<std::string> roundTrip = dxf_audit::Audit(Work("again.dxf"));
    EXPECT_EQ(dxf_audit::Problems(roundTrip), std::vector<std::string>{});
    EXPECT_EQ(EntityLines(direct).size(), 97u);
    EXPECT_EQ(EntityLines(roundTrip), EntityLines(direct));
    EXPECT_EQ(dxf_audit::LinesStartingWith(roundTrip, {"LAYER ", "LAYER-LOOK ", "LTYPE "}),
              dxf_audit::LinesStartingWith(direct, {"LAYER ", "LAYER-LOOK ", "LTYPE "}));
    // The document saved again is the document loaded, byte for byte.
    EXPECT_EQ(ReadAll(Work("again.zdoc")), ReadAll(Work("plan.zdoc")));
}

TEST_F(ZelvaHostProgramTest, ScaleAndUnitFactorReachTheDrawing)
{
    struct Case {
        std::vector<std::string> options;
        double maxX;   // paper mm
    };
    const Case cases[] = {
        {{}, 203.923},
        {{"--scale", "200"}, 101.962},
        {{"--unit-factor=500"}, 101.962},
        {{"--scale", "50", "--unit-factor", "100"}, 40.785},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"convert", kExample.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.maxX);
        const ProgramRun run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        ASSERT_TRUE(ExtentOf(run.out, minX, maxX, minY, maxY)) << run.out;
        EXPECT_NEAR(maxX, c.maxX, 0.05);
    }
}

// A document of one stroke-font text and one Japanese text in a system font, written by a host of the
// test's own.
void WriteTextDocument(const std::string& path)
{
    TestHost host;
    ASSERT_TRUE(host.Open());
    auto* stroke = new CText("AB", CDPoint(0.0, 0.0), 20.0, 20.0, 2.0, 0.0, kTextLeft + kTextBottom);
    stroke->SetCharset(kStrokeFontCharset);
    host.View()->GetManage()->AddTail(stroke, 0);
    host.View()->GetManage()->AddTail(
        new CText("法面", CDPoint(0.0, 40.0), 20.0, 20.0, 2.0, 0.0, kTextLeft + kTextBottom), 0);
    const IDrawingFormat* format = FindDrawingFormat("document");
    ASSERT_NE(format, nullptr);
    CString error;
    ASSERT_TRUE(format->Write(host.View(), path.c_str(), {host.Document()->m_nScale, 1000.0}, error,
                              [](std::uint64_t, std::uint64_t) {}))
        << error.GetString();
}

// Dark pixels of a PNG.
int InkOf(const std::string& path)
{
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    int ink = -1;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(png);
        ink = 0;
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
                ink += (*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFF) < 128;
    }
    cairo_surface_destroy(png);
    return ink;
}

// The stroke font file comes from --stroke-font or, without it, from ZELVA_STROKE_FONT. A file the option
// names must open; one the variable names that does not open gives a note and the run goes on. Without
// a font the summary counts the texts the pictures leave out.
TEST_F(ZelvaHostProgramTest, StrokeFontFromTheOptionOrTheEnvironment)
{
    const std::string document = Work("texts.zdoc");
    WriteTextDocument(document);
    StrokeFontFile font;
    std::vector<uint16_t> box{StrokeFontFile::Word(StrokeFontFile::Point, 8, 8),
                              StrokeFontFile::Word(StrokeFontFile::Point, 120, 8),
                              StrokeFontFile::Word(StrokeFontFile::Point, 120, 120),
                              StrokeFontFile::Word(StrokeFontFile::CharEnd, 8, 120)};
    const uint32_t glyph = font.AddGlyph(box);
    for (uint32_t at = 0; at < StrokeFontFile::kIndexBytes; at += 4)
        font.SetEntryAt(at, glyph);
    const std::string good = Work("good.fnt");
    WriteAll(good, std::string(font.Bytes().begin(), font.Bytes().end()));
    const std::string shortFile = Work("short.fnt");
    WriteAll(shortFile, std::string(font.Bytes().begin(), font.Bytes().begin() + 100));
    const std::string missing = Work("missing.fnt");
    const std::string undrawn = "stroke-font texts not drawn (no stroke font file): 1";

    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::optional<std::string> variable;
        int status;
        bool undrawnLine;
        std::string errStart;    // "" for no message
    };
    const Case cases[] = {
        {"no font anywhere", {}, std::nullopt, 0, true, ""},
        {"the option", {"--stroke-font", good}, std::nullopt, 0, false, ""},
        {"the variable", {}, good, 0, false, ""},
        {"an empty variable names none", {}, "", 0, true, ""},
        {"the option wins over a bad variable", {"--stroke-font=" + good}, missing, 0, false, ""},
        {"the option wins over a good variable", {"--stroke-font", missing}, good, 1, false,
         "zelva-host: " + missing + ": stroke font file cannot be read: no such file or folder"},
        {"a short file named by the option", {"--stroke-font", shortFile}, std::nullopt, 1, false,
         "zelva-host: " + shortFile + ": stroke font file is no usable stroke font file"},
        {"a folder named by the option", {"--stroke-font", m_dir.string()}, std::nullopt, 1, false,
         "zelva-host: " + m_dir.string() + ": stroke font file is a folder"},
        {"a missing file named by the variable", {}, missing, 0, true,
         "zelva-host: note: ZELVA_STROKE_FONT names " + missing + ", which cannot be read"},
        {"a short file named by the variable", {}, shortFile, 0, true,
         "zelva-host: note: ZELVA_STROKE_FONT names " + shortFile + ", which is no usable stroke font file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"info", document};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ProgramStart start;
        start.strokeFont = c.variable;
        const ProgramRun run = Run(args, start);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.errStart.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
            EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        }
        if (c.status != 0) {
            EXPECT_EQ(run.out, "");
            continue;
        }
        const std::vector<std::string> lines = Lines(run.out);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "  text: 2"), lines.end()) << run.out;
        EXPECT_EQ(std::find(lines.begin(), lines.end(), undrawn) != lines.end(), c.undrawnLine) << run.out;
    }

    // A convert with the font draws the stroke-font text: more ink than without it, in the same frame.
    ASSERT_EQ(Run({"convert", document, "--png", Work("without.png"), "--size", "400x400"}).status, 0);
    const ProgramRun with =
        Run({"convert", document, "--png", Work("with.png"), "--size", "400x400", "--stroke-font", good});
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(SummaryPart(with.out).find("stroke-font texts"), std::string::npos) << with.out;
    const int without = InkOf(Work("without.png")), withFont = InkOf(Work("with.png"));
    ASSERT_GT(without, 0);
    EXPECT_GT(withFont, without + 100) << withFont << " against " << without;

    // A convert whose font file does not open writes nothing.
    const ProgramRun refused =
        Run({"convert", document, "--png", Work("refused.png"), "--stroke-font", shortFile});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(fs::exists(Work("refused.png")));
}

TEST_F(ZelvaHostProgramTest, TakesSxfFilesOfBothFormsAsInput)
{
    const fs::path sample = fs::path(ZELVA_FIXTURES) / "sxf" / "public" / "shapes.sfc";
    const ProgramRun info = Run({"info", sample.string()});
    ASSERT_EQ(info.status, 0) << info.err;
    ExpectLines(info.out, {"entities: 99", "  leader (balloon): 1", "skipped: CLOTHOID 1, DRAWING_ATTRIBUTE 1"});
    const ProgramRun convert = Run({"convert", sample.string(), "--png", Work("shapes.png"), "--dxf", Work("shapes.dxf")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    EXPECT_TRUE(fs::exists(Work("shapes.png")));
    EXPECT_TRUE(fs::exists(Work("shapes.dxf")));

    WriteAll(Work("layout.p21"), ReadAll(fs::path(ZELVA_FIXTURES) / "sxf" / "public-layout.p21"));
    EXPECT_EQ(Run({"info", Work("layout.p21")}).status, 0);

    // A file cut short is refused with the library's reason, nothing written.
    const std::string whole = ReadAll(sample);
    WriteAll(Work("cut.sfc"), whole.substr(0, whole.size() / 3));
    const ProgramRun cut = Run({"convert", Work("cut.sfc"), "--png", Work("cut.png")});
    EXPECT_NE(cut.status, 0);
    EXPECT_NE(cut.err.find("cannot be read ("), std::string::npos) << cut.err;
    EXPECT_FALSE(fs::exists(Work("cut.png")));
}

}  // namespace
