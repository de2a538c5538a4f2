// The host's SXF input: a file of every feature read into the view's drawing (both forms alike), the
// features no converter takes counted as skipped, the sheet centred on the paper origin; damaged files
// and figures placing too much refused with the drawing unchanged; raster pictures only beside the file.
#include "core/document/ObjManage.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/linetypes/LayerActivation.h"
#include "host/HostDocument.h"
#include "host/HostDrawingSummary.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/SxfFormat.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTransfer.h"
#include "platform/sxf/SxfValues.h"
#include "sxf/SxfAssemblyReader.h"
#include "tests/host/TempFolder.h"
#include "tests/support/SxfBasicTables.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string Fixture(const char* name)
{
    std::ifstream in(std::string(ZELVA_FIXTURES) + "/sxf/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SxfFormatReadTest : public HostFixture {
protected:
    bool Read(const std::string& path, HostReadReport& report, CString& error)
    {
        return ReadSxfDrawing(View(), path.c_str(), {Document()->m_nScale, 1.0}, report, error);
    }
    int Entities() { return View()->GetManage()->GetStrokeList()->GetCount(); }

    TempFolder m_folder{"zelva-sxf-format"};
};

}  // namespace

TEST_F(SxfFormatReadTest, EveryFeatureOfBothFormsReadsIntoTheDrawing)
{
    const std::string sfc = m_folder.Write("every.sfc", Fixture("every-feature.sfc"));
    // Its AP202 twin, written by the library from what it reads.
    SxfHeldFile held;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, sfc, held)) << SxfLastFailure(SxfFace::FeatureComment);
    const std::string p21 = m_folder.PathOf("every.p21");
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, p21, held)) << SxfLastFailure(SxfFace::Ap202);
    // Both forms are known by their header; a STEP file of another schema is none of the host's.
    std::string why;
    for (const std::string& path : {sfc, p21})
        EXPECT_EQ(DrawingFormatOfFile(path.c_str(), why)->Name(), std::string("SXF")) << why;
    const std::string other = m_folder.Write(
        "part.stp", "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a part'),'2;1');\nFILE_NAME('part.stp','',(''),(''),'','','');\n"
                    "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n");
    EXPECT_EQ(DrawingFormatOfFile(other.c_str(), why), nullptr);

    HostDrawingSummary summaries[2];
    for (int form = 0; form < 2; ++form) {
        const std::string& path = form == 0 ? sfc : p21;
        SCOPED_TRACE(path);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(Read(path, report, error)) << error.GetString();
        EXPECT_EQ(report.read["LINE"], 2);
        EXPECT_EQ(report.read["SFIG_LOCATE"], 2);
        EXPECT_EQ(report.read["ANGULAR_DIMENSION"], 1);
        // The library gives them out; no converter takes them (clothoids and the drawing's attributes
        // are never written, so the twin has none).
        EXPECT_EQ(report.skipped["EXTERNALLY_DEFINED_SYMBOL"], 1);
        EXPECT_EQ(report.skipped["CLOTHOID"], form == 0 ? 1 : 0);
        EXPECT_EQ(report.skipped["DRAWING_ATTRIBUTE"], form == 0 ? 1 : 0);
        EXPECT_EQ(report.read.count("CLOTHOID"), 0u);
        // An A3 sheet lying, centred on the paper origin.
        EXPECT_DOUBLE_EQ(Document()->m_paper.width, 420.0);
        EXPECT_DOUBLE_EQ(Document()->m_paper.height, 297.0);
        EXPECT_EQ(View()->GetLayers()->GetLayer(0)->m_name, CString("枠"));
        EXPECT_EQ(View()->GetLayers()->GetLayer(4)->m_visible, 0);
        summaries[form] = SummarizeDrawing(View());
        EXPECT_EQ(summaries[form].entitiesByKind["dimension (angle)"], 1);
        EXPECT_EQ(summaries[form].entitiesByKind["leader"], 1);
        EXPECT_EQ(summaries[form].entitiesByKind["leader (balloon)"], 1);
        EXPECT_GE(summaries[form].entitiesByKind["hatch"], 2);
        EXPECT_LT(summaries[form].minX, 0.0);
    }
    EXPECT_EQ(summaries[0].entitiesByKind, summaries[1].entitiesByKind);
    EXPECT_NEAR(summaries[0].minX, summaries[1].minX, 1e-6);
    EXPECT_NEAR(summaries[0].maxY, summaries[1].maxY, 1e-6);
}

namespace {

// The group codes and values of a DXF's ENTITIES section, one pair a line.
std::vector<std::pair<std::string, std::string>> EntityPairs(const std::string& dxf)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::istringstream in(dxf);
    std::string code, value;
    bool inside = false;
    const auto trim = [](std::string text) {
        while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        return text.substr(text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        code = trim(code);
        value = trim(value);
        if (code == "2" && value == "ENTITIES")
            inside = true;
        else if (code == "0" && value == "ENDSEC")
            inside = false;
        else if (inside)
            pairs.emplace_back(code, value);
    }
    return pairs;
}

}  // namespace

// Dimensions, labels and a balloon laid out as another writer lays them out in its AP202 file read into
// the same entities as its feature-comment twin (their DXF the same within 1e-6), with nothing skipped;
// an annotation that reads into no feature is counted as skipped by its kind.
TEST_F(SxfFormatReadTest, CalloutsOfAnotherWritersAp202FileReadAsItsFeatureCommentTwin)
{
    const std::string names[2] = {"callouts.sfc", "callouts.p21"};
    const std::string paths[2] = {m_folder.Write(names[0], Fixture("other-writer-callouts.sfc")),
                                  m_folder.Write(names[1], Fixture("other-writer-callouts.p21"))};
    std::vector<std::pair<std::string, std::string>> dxf[2];
    HostDrawingSummary summaries[2];
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(paths[form]);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(Read(paths[form], report, error)) << error.GetString();
        EXPECT_EQ(report.read, (std::map<std::string, int>{{"ANGULAR_DIMENSION", 1}, {"BALLOON", 1},
                                                           {"DIAMETER_DIMENSION", 1}, {"LABEL", 1},
                                                           {"LINEAR_DIMENSION", 2}, {"RADIUS_DIMENSION", 1}}));
        EXPECT_TRUE(report.skipped.empty());
        summaries[form] = SummarizeDrawing(View());
        const std::string written = m_folder.PathOf("callouts-" + std::to_string(form) + ".dxf");
        ASSERT_TRUE(FindDrawingFormat("DXF")->Write(View(), written.c_str(), {Document()->m_nScale, 1.0}, error, {}))
            << error.GetString();
        std::ifstream in(written, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        dxf[form] = EntityPairs(bytes.str());
    }
    EXPECT_EQ(summaries[0].entitiesByKind, summaries[1].entitiesByKind);
    EXPECT_EQ(summaries[1].entitiesByKind["dimension (linear)"], 2);
    ASSERT_EQ(dxf[0].size(), dxf[1].size());
    ASSERT_GT(dxf[0].size(), 100u);
    for (std::size_t i = 0; i < dxf[0].size(); ++i) {
        const auto& [code, value] = dxf[0][i];
        EXPECT_EQ(code, dxf[1][i].first) << i;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        if (!value.empty() && *end == 0 && code != "5" && code != "330") {
            EXPECT_NEAR(number, std::strtod(dxf[1][i].second.c_str(), nullptr), 1e-6) << i << " code " << code;
        } else if (code != "5" && code != "330") {
            EXPECT_EQ(value, dxf[1][i].second) << i << " code " << code;
        }
    }

    // An ordinate dimension, which no feature holds, added to the sheet.
    std::string bytes = Fixture("other-writer-callouts.p21");
    bytes.insert(bytes.find("/* The sheet"),
                 "#90000=(DRAUGHTING_CALLOUT((#260))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()"
                 "ORDINATE_DIMENSION()PROJECTION_DIRECTED_CALLOUT()REPRESENTATION_ITEM(' '));\n");
    HostReadReport report;
    CString error;
    ASSERT_TRUE(Read(m_folder.Write("ordinate.p21", bytes), report, error)) << error.GetString();
    EXPECT_EQ(report.skipped, (std::map<std::string, int>{{"ORDINATE_DIMENSION", 1}}));
    EXPECT_EQ(report.read["LINEAR_DIMENSION"], 2);
}

// A label of another writer's AP202 file whose terminator has the largest scale a number holds reads,
// and the drawing writes in both SXF forms: the scale written, the largest the mark holds, reads back and
// writes again the same.
TEST_F(SxfFormatReadTest, ATerminatorOfTheLargestScaleWritesInBothFormsAndReadsBack)
{
    std::string bytes = Fixture("huge-terminator-scale.p21");
    const std::string huge = "1.E19,1.E19";
    ASSERT_NE(bytes.find(huge), std::string::npos);
    bytes.replace(bytes.find(huge), huge.size(), "1.7976931348623157E308,1.7976931348623157E308");
    // The filled dot's scale is its length in units of 1.25.
    const double largest = std::numeric_limits<double>::max() / 1.25;
    std::string from = m_folder.Write("largest.p21", bytes);
    for (const std::string stem : {"again", "twice"}) {
        SCOPED_TRACE(from);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(Read(from, report, error)) << error.GetString();
        EXPECT_EQ(report.read["LABEL"], 1);
        for (const SxfFace face : {SxfFace::Ap202, SxfFace::FeatureComment}) {
            const std::string path = m_folder.PathOf(stem + (face == SxfFace::Ap202 ? ".p21" : ".sfc"));
            ASSERT_TRUE(WriteSxfDrawing(View(), path.c_str(), error)) << error.GetString();
            SxfHeldFile held;
            ASSERT_TRUE(SxfReadThroughCalls(face, path, held)) << SxfLastFailure(face);
            int labels = 0;
            for (const SxfHeldAssembly& assembly : held.assemblies) {
                for (const SxfHeldFeature& feature : assembly.features) {
                    if (std::string(feature.kind->name) != "LABEL")
                        continue;
                    EXPECT_EQ(static_cast<const SxfLabelFeature*>(feature.record.get())->arrowScale, largest);
                    ++labels;
                }
            }
            EXPECT_GE(labels, 1);
        }
        from = m_folder.PathOf(stem + ".p21");
    }
}

TEST_F(SxfFormatReadTest, AFileThatDoesNotReadLeavesTheDrawing)
{
    auto* line = new CLine;
    line->AddPt(0.0, 0.0);
    line->AddPt(1.0, 1.0);
    View()->GetManage()->AddTail(line, 0);
    const std::string whole = Fixture("every-feature.sfc");
    const struct {
        const char* what;
        std::string path;
        const char* says;
    } cases[] = {
        {"cut short", m_folder.Write("cut.sfc", whole.substr(0, whole.size() / 2)), "cannot be read ("},
        {"absent", m_folder.PathOf("absent.sfc"), "cannot be read ("},
        {"AP202 content named .sfc", m_folder.Write("wrong.sfc", Fixture("public-layout.p21")), "cannot be read ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostReadReport report;
        CString error;
        EXPECT_FALSE(Read(c.path, report, error));
        const std::string message = error.GetString();
        EXPECT_EQ(message.rfind(c.path + ": " + c.says, 0), 0u) << message;
        EXPECT_EQ(Entities(), 1);
        EXPECT_TRUE(report.read.empty());
    }

    // Figures placing more than the bound refuse the file, naming the figure.
    StaticGuard<int> bound(sxfMaxPlacedEntities, 1);
    HostReadReport report;
    CString error;
    EXPECT_FALSE(Read(m_folder.Write("every.sfc", whole), report, error));
    EXPECT_NE(std::string(error.GetString()).find("too large"), std::string::npos) << error.GetString();
    EXPECT_EQ(Entities(), 1);
}

TEST_F(SxfFormatReadTest, RasterPicturesAreTakenFromBesideTheFile)
{
    // A picture figure (its frame) placed on the sheet, named as the writer names one.
    const auto write = [&](const char* picture) {
        const std::string path = m_folder.PathOf("raster.sfc");
        const char* n = path.c_str();
        const SxfFaceCalls& calls = SxfCallsOf(SxfFace::FeatureComment);
        EXPECT_EQ(calls.open(n, 2, 1e-8, 1e-8, 1e-8, 2, 1, n, n, n, n), 0);
        WriteBasicSxfTables(calls);
        const std::string name = std::string("$$RASTER$$") + picture;
        SxfFigureAssembly figure{};
        SxfSetFieldText(figure.name, name);
        figure.flag = 3;
        calls.writeAssembly(2, &figure);
        SxfPolylineFeature frame{};
        frame.layer = frame.colour = frame.lineType = frame.width = 1;
        for (const auto& [x, y] : {std::pair{10.0, 10.0}, {10.0, 40.0}, {50.0, 40.0}, {50.0, 10.0}}) {
            frame.x.Add(x);
            frame.y.Add(y);
        }
        frame.count = 4;
        calls.writeFeature("POLYLINE", &frame);
        SxfSheetAssembly sheet{};
        SxfSetFieldText(sheet.name, "S");
        sheet.size = 4;
        calls.writeAssembly(1, &sheet);
        SxfFigLocateFeature place{};
        place.layer = 1;
        SxfSetFieldText(place.name, name);
        place.ratioX = place.ratioY = 1.0;
        calls.writeFeature("SFIG_LOCATE", &place);
        EXPECT_EQ(calls.close(), 0) << SxfLastFailure(SxfFace::FeatureComment);
        return path;
    };
    std::filesystem::copy_file(std::string(ZELVA_FIXTURES) + "/images/mono1.bmp", m_folder.PathOf("site.bmp"));
    const struct {
        const char* picture;
        bool shown;
    } cases[] = {{"site.bmp", true}, {"absent.bmp", false}, {"../site.bmp", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(Read(write(c.picture), report, error)) << error.GetString();
        ASSERT_EQ(Entities(), 1);
        auto* image = dynamic_cast<CImageObject*>(static_cast<CObject*>(View()->GetManage()->GetStrokeList()->GetHead()));
        ASSERT_NE(image, nullptr);
        // The frame's extent, the A4 sheet (portrait) centred on the origin.
        EXPECT_EQ(image->GetLeftBottom(), CDPoint(10.0 - 105.0, 10.0 - 148.5, 0));
        EXPECT_EQ(image->GetSrcImageWidth() > 0, c.shown);
        EXPECT_EQ(report.missingPictures,
                  c.shown ? std::vector<std::string>{} : std::vector<std::string>{c.picture});
    }
}
