// The example drawings written as SXF in both forms and read back through the SXF common library: the
// features of each by name (counted once by hand against the drawings), and Open CASCADE's STEP reader
// loading every AP202 file.
#include "core/dxf/DxfUnits.h"
#include "host/HostDocument.h"
#include "host/HostView.h"
#include "host/exchange/DocumentFile.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/SxfFormat.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfTransfer.h"
#include "tests/host/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Counts = std::map<std::string, int>;

// Every feature of the file by name, and the assemblies by kind.
Counts CountFeatures(const SxfHeldFile& file)
{
    Counts counts;
    for (const SxfHeldAssembly& assembly : file.assemblies) {
        ++counts[std::string("[") + assembly.kind->name + "]"];
        for (const SxfHeldFeature& feature : assembly.features)
            ++counts[feature.kind->name];
    }
    return counts;
}

std::string Listing(const Counts& counts)
{
    std::string text;
    for (const auto& [name, count] : counts)
        text += "{\"" + name + "\", " + std::to_string(count) + "}, ";
    return text;
}

bool LoadExample(TestHost& host, const std::string& name, CString& error)
{
    const std::string path = std::string(ZELVA_FIXTURES) + "/../../examples/" + name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".dxf") {
        HostReadReport report;
        const DrawingExchangeSettings settings{host.Document()->m_nScale, _dxf_mm_m()};
        return FindDrawingFormat("DXF")->Read(host.View(), path.c_str(), settings, report, error, {});
    }
    return LoadDocumentFile(*host.Document(), path.c_str(), &error);
}

#ifdef ZELVA_OCCT_STEP_CHECK
// What Open CASCADE's STEP reader prints of a file (tests/support/occt_step_check), one fact a line.
std::vector<std::string> OcctCheck(const std::string& path)
{
    std::vector<std::string> lines;
    FILE* pipe = ::popen((std::string("'") + ZELVA_OCCT_STEP_CHECK + "' '" + path + "'").c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}
#endif

TEST(SxfExampleDocumentsTest, EachExampleInBothForms)
{
    struct Example {
        const char* name;
        Counts features;
    };
    // Leaders and dimensions that become figures are written in their figure and again in the sheet.
    const Example examples[] = {
        // 31 polylines (the crosses of the seven anchor heads among them) and three splines as
        // polylines; 19 circles and the radius dimension's centre mark twice; the radius dimension
        // in its figure and in the sheet; the three lines of the note as three texts.
        {"slope-plan.dxf",
         {{"ANGULAR_DIMENSION", 1}, {"ARC", 3}, {"CIRCLE", 22}, {"ELLIPSE_ARC", 2}, {"LABEL", 1},
          {"LINEAR_DIMENSION", 2}, {"POLYLINE", 34}, {"RADIUS_DIMENSION", 2}, {"TEXT", 16},
          {"[composite figure]", 1}, {"[sheet]", 1}}},
        // Both hatches' outlines as curves; the built-in one as a hatching, the pattern file's as its
        // lines; the photo as a figure placed once.
        {"slope-face.zdoc",
         {{"FILL_AREA_STYLE_HATCHING", 1}, {"POLYLINE", 103}, {"SFIG_LOCATE", 1}, {"[composite curve]", 2},
          {"[composite figure]", 1}, {"[sheet]", 1}}},
        // The radius and the polyline-length dimensions are figures too.
        {"slope-dimensions.zdoc",
         {{"CIRCLE", 3}, {"LINE", 4}, {"LINEAR_DIMENSION", 2}, {"POLYLINE", 11}, {"RADIUS_DIMENSION", 2},
          {"TEXT", 2}, {"[composite figure]", 2}, {"[sheet]", 1}}},
        // All four leaders carry a label: each is a figure as well.
        {"slope-leaders.zdoc",
         {{"CIRCLE", 8}, {"LABEL", 6}, {"POLYLINE", 8}, {"TEXT", 10}, {"[composite figure]", 4}, {"[sheet]", 1}}},
    };
    TempFolder folder("orsten-examples");
    for (const Example& example : examples) {
        TestHost host;
        ASSERT_TRUE(host.Open());
        CString error;
        ASSERT_TRUE(LoadExample(host, example.name, error)) << error.GetString();
        Counts forms[2];
        for (int form = 0; form < 2; ++form) {
            const std::string stem = std::string(example.name).substr(0, std::string(example.name).rfind('.'));
            const std::string path = folder.PathOf(stem + (form == 0 ? ".sfc" : ".p21"));
            SCOPED_TRACE(path);
            ASSERT_TRUE(WriteSxfDrawing(host.View(), path.c_str(), error)) << error.GetString();
            SxfHeldFile file;
            const SxfFace face = form == 0 ? SxfFace::FeatureComment : SxfFace::Ap202;
            ASSERT_TRUE(SxfReadThroughCalls(face, path, file)) << SxfLastFailure(face);
            forms[form] = CountFeatures(file);
#ifdef ZELVA_OCCT_STEP_CHECK
            if (form == 1) {
                const std::vector<std::string> lines = OcctCheck(path);
                ASSERT_GE(lines.size(), 2u);
                EXPECT_EQ(lines[0], "status done");
                for (std::size_t i = 2; i < lines.size(); ++i)
                    EXPECT_TRUE(lines[i].rfind("fail ", 0) == 0 &&
                                lines[i].find(": Entity has illegal type (") != std::string::npos)
                        << lines[i];
            }
#endif
        }
        EXPECT_EQ(forms[0], forms[1]) << example.name << " reads back the same in both forms";
        EXPECT_EQ(example.features, forms[0]) << example.name << ": " << Listing(forms[0]);
    }
}

}  // namespace
