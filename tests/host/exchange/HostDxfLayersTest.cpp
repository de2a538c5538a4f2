// The layers of DXF files as other CAD programs write them: an entity that names its layer's colour or
// linetype (colour 256, linetype BYLAYER in any case) follows its layer as one without those groups does;
// a layer whose entry names neither, and a layer made for a name the LAYER table lacks, is colour 7 and
// solid; names that differ only in case are one layer. An entity that names one of colour and linetype
// takes the other from its layer. What is read is written and read back the same.
#include "core/document/ObjManage.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType.h"
#include "core/linetypes/LineType2.h"
#include "host/HostTables.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

std::string Line(const std::string& layer, const std::string& groups = "")
{
    return "0\nLINE\n8\n" + layer + "\n" + groups + "10\n0\n20\n0\n11\n10\n21\n0\n";
}

std::string Layer(const std::string& name, const std::string& groups)
{
    return "0\nLAYER\n2\n" + name + "\n70\n0\n" + groups;
}

std::string File(const std::string& tables, const std::string& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + tables +
           "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string LayerTable(const std::string& entries)
{
    return "0\nTABLE\n2\nLAYER\n70\n1\n" + entries + "0\nENDTAB\n";
}

// How an entity is drawn: its line type's style and colour, and whether it follows its layer.
struct Look {
    int style;
    COLORREF colour;
    bool byLayer;
};

class HostDxfLayersTest : public HostFixture, protected TempFolder {
protected:
    HostDxfLayersTest() : TempFolder("host-dxf-layers") {}

    // Reads text into a drawing of a new drawing's layers.
    HostReadReport Read(const std::string& text)
    {
        CLayerActivation newDrawing;
        CopyLayers(newDrawing, *View()->GetLayers());
        HostReadReport report;
        CString error;
        EXPECT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), Write("read.dxf", text).c_str(), report, error))
            << error.GetString();
        return report;
    }

    // Writes the drawing and reads the written file back, as Read does.
    void WriteAndReadBack()
    {
        CString error;
        ASSERT_TRUE(WriteDrawingDxf(View(), PathOf("written.dxf").c_str(), 100, 1000.0, error)) << error.GetString();
        CLayerActivation newDrawing;
        CopyLayers(newDrawing, *View()->GetLayers());
        HostReadReport report;
        ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), PathOf("written.dxf").c_str(), report, error))
            << error.GetString();
    }

    std::vector<CStroke*> Entities()
    {
        std::vector<CStroke*> entities;
        CMyObList* list = View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            entities.push_back(static_cast<CStroke*>(list->GetNext(pos)));
        return entities;
    }

    std::vector<Look> Looks()
    {
        std::vector<Look> looks;
        for (CStroke* entity : Entities()) {
            const CLineType2* lineType = entity->GetLineTypeObj(View());
            if (lineType == nullptr) {
                ADD_FAILURE() << "an entity without a line type";
                continue;
            }
            looks.push_back({lineType->m_style, lineType->m_stdColor, entity->GetLineType() < 0});
        }
        return looks;
    }

    // The export names of the entities' layers.
    std::vector<std::string> LayerNames()
    {
        std::vector<std::string> names;
        for (CStroke* entity : Entities()) {
            CLayer* layer = View()->GetLayers()->GetLayer(entity->GetProperty(kPropLayer));
            names.push_back(layer != nullptr ? layer->GetExportName().GetString() : "?");
        }
        return names;
    }
};

void ExpectLooks(const std::vector<Look>& looks, const std::vector<Look>& expected)
{
    ASSERT_EQ(looks.size(), expected.size());
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(looks[i].style, expected[i].style);
        EXPECT_EQ(looks[i].colour, expected[i].colour);
        EXPECT_EQ(looks[i].byLayer, expected[i].byLayer);
    }
}

// Colour 256 and the linetype BYLAYER (in any case), alone or together, are the layer's: each LINE is
// drawn in its layer's red and dashes, as the one without those groups is, and stays so when written
// and read back.
TEST_F(HostDxfLayersTest, ColourAndLinetypeByLayerFollowTheLayer)
{
    const std::vector<std::string> groups = {
        "",
        "62\n256\n",
        "62\n256\n6\nBYLAYER\n",
        "62\n256\n6\nByLayer\n",
        "6\nBYLAYER\n",
        "6\nbylayer\n",
        // The last group of a code decides.
        "62\n3\n62\n256\n6\nDOT\n6\nBYLAYER\n",
    };
    std::string lines;
    for (const std::string& entityGroups : groups)
        lines += Line("RED", entityGroups);
    const std::string tables = "0\nTABLE\n2\nLTYPE\n70\n1\n0\nLTYPE\n2\nDASHED\n70\n0\n3\nDashed\n72\n65\n73\n2\n"
                               "40\n0.75\n49\n0.5\n49\n-0.25\n0\nENDTAB\n" +
                               LayerTable(Layer("RED", "62\n1\n6\nDASHED\n"));
    Read(File(tables, lines));
    const std::vector<Look> redDashed(groups.size(), Look{kStyleDashed, kRed, true});
    ExpectLooks(Looks(), redDashed);
    WriteAndReadBack();
    ASSERT_EQ(Looks().size(), groups.size());
    for (const Look& look : Looks()) {
        EXPECT_EQ(look.style, kStyleDashed);
        EXPECT_EQ(look.colour, kRed);
    }
}

// A layer made for a name the LAYER table lacks, layer 0 among them, and a table entry that names
// neither colour nor linetype, are colour 7 (black on the paper) and solid, whatever the table's first
// layer is; every layer keeps its own colour when written and read back.
TEST_F(HostDxfLayersTest, LayersThatNameNoColourAreColourSevenAndSolid)
{
    const std::string red = Layer("RED", "62\n1\n6\nCONTINUOUS\n");
    const std::string blue = Layer("BLUE", "62\n5\n6\nCONTINUOUS\n");
    const Look redLook{kStyleSolid, kRed, true};
    const Look blueLook{kStyleSolid, kBlue, true};
    const Look plain{kStyleSolid, kBlack, true};
    struct Case {
        const char* name;
        std::string tables;
        std::string entities;
        std::vector<Look> looks;
    };
    const std::vector<Case> cases = {
        {"layers the table lacks", LayerTable(red + blue),
         Line("RED") + Line("BLUE") + Line("0") + Line("OTHER"), {redLook, blueLook, plain, plain}},
        {"layer 0 after another, without colour", LayerTable(red + Layer("0", "")),
         Line("RED") + Line("0"), {redLook, plain}},
        {"layer 0 after another, of colour 7", LayerTable(red + Layer("0", "62\n7\n6\nCONTINUOUS\n")),
         Line("RED") + Line("0"), {redLook, plain}},
        {"a dashed first layer", LayerTable(Layer("D", "62\n3\n6\nDASHED\n") + Layer("PLAIN", "")),
         Line("PLAIN") + Line("NEW"), {plain, plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read(File(c.tables, c.entities));
        const std::vector<std::string> layers = LayerNames();
        ExpectLooks(Looks(), c.looks);
        WriteAndReadBack();
        EXPECT_EQ(LayerNames(), layers);
        ExpectLooks(Looks(), c.looks);
    }
}

// Layer names are not case-sensitive: the four spellings of one name are one layer, under the LAYER
// table's first spelling, and spend no other layer; without a LAYER table the first spelling an entity
// uses names the layer made. Double-byte characters are no letters: two names whose second bytes differ
// as an upper and a lower case letter do are two layers.
TEST_F(HostDxfLayersTest, NamesThatDifferInCaseAreOneLayer)
{
    const std::string a = "\x83\x41";   // two Shift-JIS characters whose trail bytes are 'A' and 'a'
    const std::string b = "\x83\x61";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> layers;      // the export names of the entities' layers
        std::vector<std::pair<int, std::string>> table;   // index and export name
        int added;
    };
    const std::vector<Case> cases = {
        {"a table of two spellings",
         File(LayerTable(Layer("Wall", "62\n7\n6\nCONTINUOUS\n") + Layer("wall", "62\n1\n6\nCONTINUOUS\n")),
              Line("WALL") + Line("Wall") + Line("wall") + Line("wAll")),
         {"Wall", "Wall", "Wall", "Wall"}, {{0, "Wall"}, {1, "LAYER2"}}, 0},
        {"names the table lacks", File(LayerTable(Layer("0", "")), Line("door") + Line("DOOR") + Line("Door")),
         {"door", "door", "door"}, {{0, "0"}, {1, "door"}, {2, "LAYER3"}}, 1},
        {"a table name filled up with in another case", File(LayerTable(Layer("layer3", "")), Line("LAYER3")),
         {"layer3"}, {{0, "layer3"}, {1, "LAYER2"}, {2, "LAYER4"}}, 0},
        {"double-byte names", File(LayerTable(Layer(a, "") + Layer(b, "")), Line(a) + Line(b)), {a, b},
         {{0, a}, {1, b}, {2, "LAYER3"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostReadReport report = Read(c.text);
        EXPECT_EQ(LayerNames(), c.layers);
        CLayerActivation* layers = View()->GetLayers();
        EXPECT_EQ(layers->GetCount(), kLayerCount);
        for (const auto& [index, name] : c.table)
            EXPECT_EQ(layers->GetLayer(index)->GetExportName().GetString(), name) << index;
        EXPECT_EQ(report.layersAdded, c.added);
        EXPECT_EQ(report.layersOnLastLayer, 0);
        WriteAndReadBack();
        EXPECT_EQ(LayerNames(), c.layers);
    }
}

// An entity that names one half of its look and leaves the other to its layer (as other programs write
// them: a linetype, in any case, without a colour; a colour without a linetype or with BYLAYER) takes
// that half from its layer, whatever its kind: the green layer's colour under its own dashes, the
// dashed layer's dashes in its own blue. A layer's linetype goes out under the name it came with, and
// every look stays when written and read back.
TEST_F(HostDxfLayersTest, AnEntityTakesWhatItLeavesOutFromItsLayer)
{
    constexpr COLORREF kGreen = RGB(0, 255, 0);
    const std::string green = "8\nGREEN\n";
    const std::string dashed = "8\nDASHEDRED\n";
    struct Case {
        std::string entity;
        Look look;
    };
    const std::vector<Case> cases = {
        {Line("GREEN", "6\nDASHED\n"), {kStyleDashed, kGreen, false}},
        {Line("GREEN", "6\nhidden\n"), {kStyleDashed, kGreen, false}},
        {"0\nCIRCLE\n" + green + "6\nDASHED\n10\n50\n20\n-30\n40\n10\n", {kStyleDashed, kGreen, false}},
        {"0\nARC\n" + green + "6\nContinuous\n10\n50\n20\n-60\n40\n10\n50\n0\n51\n180\n",
         {kStyleSolid, kGreen, false}},
        {"0\nPOLYLINE\n" + green + "6\nDASHED\n66\n1\n70\n0\n0\nVERTEX\n" + green +
             "10\n0\n20\n-90\n0\nVERTEX\n" + green + "10\n100\n20\n-90\n0\nSEQEND\n" + green,
         {kStyleDashed, kGreen, false}},
        {"0\nTEXT\n" + green + "6\nCONTINUOUS\n10\n0\n20\n-110\n40\n5\n1\nT\n", {kStyleSolid, kGreen, false}},
        {Line("DASHEDRED", "62\n5\n"), {kStyleDashed, kBlue, false}},
        {Line("DASHEDRED", "62\n5\n6\nByLayer\n"), {kStyleDashed, kBlue, false}},
        {"0\nCIRCLE\n" + dashed + "62\n5\n10\n0\n20\n0\n40\n10\n", {kStyleDashed, kBlue, false}},
        {Line("DASHEDRED"), {kStyleDashed, kRed, true}},
    };
    std::string entities;
    std::vector<Look> looks;
    for (const Case& c : cases) {
        entities += c.entity;
        looks.push_back(c.look);
    }
    const std::string tables =
        LayerTable(Layer("GREEN", "62\n3\n6\nCONTINUOUS\n") + Layer("DASHEDRED", "62\n1\n6\nDASHED\n"));
    Read(File(tables, entities));
    ExpectLooks(Looks(), looks);
    WriteAndReadBack();
    ExpectLooks(Looks(), looks);

    // The written layer names its linetype as it was read, a line type of its dashes.
    const std::vector<std::string> listing = dxf_audit::Audit(PathOf("written.dxf"));
    EXPECT_TRUE(dxf_audit::Problems(listing).empty());
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LAYER-LOOK DASHEDRED "}),
              std::vector<std::string>{"LAYER-LOOK DASHEDRED colour=1 linetype=DASHED"});
    const std::vector<std::string> linetype = dxf_audit::LinesStartingWith(listing, {"LTYPE DASHED "});
    ASSERT_EQ(linetype.size(), 1u);
    EXPECT_NE(linetype[0], "LTYPE DASHED []");
}

}  // namespace
