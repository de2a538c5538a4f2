// The host's DXF input of DIMENSION entities: a drawing written by ezdxf reads with the values ezdxf
// measures, placed as the view paints them; DIMENSION types no dimension is built for are counted as
// skipped, in ENTITIES and in blocks; and the DXF output writes what the dimensions turn into.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/dimensions/SizeRadius.h"
#include "core/document/ObjManage.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/linetypes/Layer.h"
#include "core/linetypes/LayerActivation.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "platform/base/String.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

std::string FixturePath(const std::string& name)
{
    return std::string(ZELVA_FIXTURES) + "/dxf/" + name;
}

// What ezdxf measured for one dimension of its drawing.
struct Measured {
    std::string layer;
    int kind = 0;
    double value = 0.0;
};

std::vector<Measured> EzdxfMeasurements()
{
    std::vector<Measured> list;
    std::ifstream in(FixturePath("ezdxf_dimensions_expected.txt"));
    for (Measured m; in >> m.layer >> m.kind >> m.value;)
        list.push_back(m);
    return list;
}

// The reader's kind of a dimension: 2 linear, 1 radius or diameter, 3 angle.
int KindOf(CSizeObj* dimension)
{
    if (dynamic_cast<CSizeLine*>(dimension) != nullptr)
        return 2;
    if (dynamic_cast<CSizeRadius*>(dimension) != nullptr)
        return 1;
    if (dynamic_cast<CSizeAngle*>(dimension) != nullptr)
        return 3;
    return 0;
}

// A drawing of a line, an ordinate DIMENSION and a radius DIMENSION in ENTITIES, and a block (read,
// flags 64) that holds an aligned and an ordinate one; the block is inserted once.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
    "0\nLAYER\n2\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nDIM\n62\n3\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nMARKS\n70\n64\n10\n0\n20\n0\n"
    "0\nDIMENSION\n8\nDIM\n70\n33\n10\n1\n20\n5.5\n13\n0\n23\n0\n14\n3\n24\n4\n"
    "0\nDIMENSION\n8\nDIM\n70\n70\n10\n0\n20\n0\n13\n1\n23\n1\n14\n2\n24\n3\n"
    "0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n"
    "0\nDIMENSION\n8\nDIM\n2\n*D1\n70\n102\n10\n0\n20\n0\n13\n1\n23\n1\n14\n2\n24\n3\n"
    "0\nDIMENSION\n8\nDIM\n2\n*D2\n70\n36\n10\n5\n20\n5\n15\n8\n25\n9\n"
    "0\nINSERT\n8\n0\n2\nMARKS\n10\n0\n20\n0\n"
    "0\nENDSEC\n0\nEOF\n";

class HostDxfDimensionTest : public HostFixture {
protected:
    std::vector<CSizeObj*> Dimensions()
    {
        std::vector<CSizeObj*> list;
        for (CStroke* entity : ListEntities(*View()->GetManage()->GetStrokeList())) {
            if (auto* dimension = dynamic_cast<CSizeObj*>(entity))
                list.push_back(dimension);
        }
        return list;
    }

    std::string LayerName(CStroke* entity)
    {
        CLayer* layer = View()->GetLayers()->GetLayer(entity->GetProperty(kPropLayer));
        return layer ? layer->m_name.GetString() : "";
    }

    TempFolder folder{"host-dxf-dimension"};
};

}  // namespace

// Every DIMENSION of ezdxf's drawing is read, of the kind and on the layer it was written with, and
// measures what ezdxf measured: the drawing units are metres (unit factor 1000) at 1:100, shown in
// metres with three decimals, angles in degrees.
TEST_F(HostDxfDimensionTest, EzdxfDimensionsMeasureWhatEzdxfMeasured)
{
    const std::vector<Measured> expected = EzdxfMeasurements();
    ASSERT_EQ(expected.size(), 7u);
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), FixturePath("ezdxf_dimensions.dxf").c_str(), report, error))
        << error.GetString();
    EXPECT_EQ(report.read["DIMENSION"], (int)expected.size());
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.dropped.empty());

    const std::vector<CSizeObj*> dimensions = Dimensions();
    ASSERT_EQ(dimensions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].layer);
        CSizeObj* dimension = dimensions[i];
        EXPECT_EQ(KindOf(dimension), expected[i].kind);
        EXPECT_EQ(LayerName(dimension), expected[i].layer);
        dimension->m_nTextLBUnit = 0;
        dimension->m_nTextLDigit = 3;
        dimension->m_nTextLUnit = expected[i].kind == 3 ? 0 : 2;
        char value[64];
        std::snprintf(value, sizeof value, "%.3f", expected[i].value);
        EXPECT_EQ(std::string(dimension->GetScaleStr().GetString()), value);
    }
}

// The painting the view gives a drawing it has just read fills the value texts and places them: the
// horizontal dimension of 12.5 m shows 12500 (millimetres, the default unit) centred above its line.
TEST_F(HostDxfDimensionTest, ValueTextsArePlacedAsPainted)
{
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), FixturePath("ezdxf_dimensions.dxf").c_str(), report, error))
        << error.GetString();
    const std::vector<CSizeObj*> dimensions = Dimensions();
    ASSERT_FALSE(dimensions.empty());
    auto* horizontal = dynamic_cast<CSizeLine*>(dimensions[0]);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(horizontal->m_pText, nullptr);
    EXPECT_EQ(horizontal->m_pText->GetString(), "12500");
    const double middle = (horizontal->m_ptSizeS.x + horizontal->m_ptSizeE.x) / 2.0;
    EXPECT_NEAR(horizontal->m_pText->GetOrg().x, middle, 1e-9);
    EXPECT_GT(horizontal->m_pText->GetOrg().y, horizontal->m_ptSizeS.y);
}

// An ordinate DIMENSION makes no dimension and counts as skipped, in ENTITIES and in a block alike; the
// entities after it are read.
TEST_F(HostDxfDimensionTest, TypesNotBuiltCountAsSkipped)
{
    const std::string path = folder.Write("dimensions.dxf", kDrawing);
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error)) << error.GetString();
    EXPECT_EQ(report.skipped, (std::map<std::string, int>{{"DIMENSION", 2}}));
    EXPECT_TRUE(report.dropped.empty());
    EXPECT_EQ(report.read["DIMENSION"], 1);   // the radius one; the block's aligned one is placed
    EXPECT_EQ(report.read["LINE"], 1);
    EXPECT_EQ(report.blocks, 1);
    EXPECT_EQ(report.placed, 1);

    const std::vector<CSizeObj*> dimensions = Dimensions();
    ASSERT_EQ(dimensions.size(), 2u);
    auto* radius = dynamic_cast<CSizeRadius*>(dimensions[0]);
    ASSERT_NE(radius, nullptr);
    EXPECT_EQ(dynamic_cast<CSizeLine*>(radius), nullptr);
    EXPECT_EQ(LayerName(radius), "DIM");
    EXPECT_EQ(radius->GetScaleStr(), "5");
    auto* aligned = dynamic_cast<CSizeLine*>(dimensions[1]);
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(aligned->GetScaleStr(), "5");
}

// The DXF output writes a read dimension as the lines, marks and value text it turns into, on its
// layer: no DIMENSION entity, and the painted value among the texts.
TEST_F(HostDxfDimensionTest, OutputWritesWhatTheDimensionsTurnInto)
{
    const std::string path = folder.Write("dimensions.dxf", kDrawing);
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error)) << error.GetString();
    const std::string written = folder.PathOf("written.dxf");
    ASSERT_TRUE(WriteDrawingDxf(View(), written.c_str(), 1, 1.0, error)) << error.GetString();
    std::ifstream in(written);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
    int dimensionEntities = 0;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string code = lines[i].substr(lines[i].find_first_not_of(' '));
        if (code == "0" && lines[i + 1] == "DIMENSION")
            ++dimensionEntities;
        if (code == "0" && lines[i + 1] == "TEXT") {
            for (std::size_t k = i + 2; k + 1 < lines.size(); k += 2) {
                const std::string inner = lines[k].substr(lines[k].find_first_not_of(' '));
                if (inner == "0")
                    break;
                if (inner == "1")
                    texts.push_back(lines[k + 1]);
            }
        }
    }
    EXPECT_EQ(dimensionEntities, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"5", "5"}));

    // Read back: the lines and texts of both dimensions, nothing of them a dimension any more.
    HostReadReport again;
    ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), written.c_str(), again, error)) << error.GetString();
    EXPECT_EQ(again.read.count("DIMENSION"), 0u);
    EXPECT_EQ(again.read["TEXT"], 2);
    EXPECT_TRUE(Dimensions().empty());
}

namespace {

// The entities the DXF writer adds for one entity of the drawing, written alone.
std::size_t WrittenEntities(CStroke* entity, CWnd* view)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    CDPoint origin(0.0, 0.0);
    CDPoint base(0.0, 0.0);
    entity->WriteDxf(db, 1.0, &origin, &base, "0", nullptr, entity->GetLineTypeObj(view));
    return modelSpace->entities().size();
}

std::string DimensionDxf(const std::vector<std::string>& dimensions)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n";
    for (const std::string& groups : dimensions)
        text += "0\nDIMENSION\n8\n0\n" + groups;
    return text + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace

// A dimension that gives no line, mark or text is refused at reading as other degenerate geometry is:
// counted as dropped, not in the drawing, and so neither in the summary nor in any output. Those that
// give something are kept and written as what they have.
TEST_F(HostDxfDimensionTest, DimensionsThatGiveNothingAreDroppedAtReading)
{
    const std::string samePoints = "10\n5\n20\n5\n11\n5\n21\n5\n13\n5\n23\n5\n14\n5\n24\n5\n15\n5\n25\n5\n16\n5\n26\n5\n";
    const struct {
        const char* what;
        std::vector<std::string> dimensions;
        int kept;
        int dropped;
    } cases[] = {
        {"radius 0, no number and -1",
         {"70\n4\n10\n0\n20\n0\n15\n0\n25\n0\n40\n0\n", "70\n4\n10\n0\n20\n0\n15\n0\n25\n0\n40\nnan\n",
          "70\n4\n10\n0\n20\n0\n15\n0\n25\n0\n40\n-1\n"},
         0, 3},
        {"linear, aligned, diameter and radius with every point at one place",
         {"70\n0\n" + samePoints, "70\n1\n" + samePoints, "70\n3\n" + samePoints, "70\n4\n" + samePoints}, 0, 4},
        {"angles with every point at one place keep their arcs and value", {"70\n2\n" + samePoints, "70\n5\n" + samePoints}, 2, 0},
        {"a radius of 5 is kept", {"70\n4\n10\n0\n20\n0\n15\n5\n25\n0\n"}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Write("degenerate.dxf", DimensionDxf(c.dimensions));
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(1, 1.0).Read(View(), path.c_str(), report, error)) << error.GetString();
        EXPECT_EQ((int)Dimensions().size(), c.kept);
        EXPECT_EQ(report.read.count("DIMENSION") ? report.read["DIMENSION"] : 0, c.kept);
        EXPECT_EQ(report.dropped.count("DIMENSION") ? report.dropped["DIMENSION"] : 0, c.dropped);
        for (CSizeObj* dimension : Dimensions())
            EXPECT_GT(WrittenEntities(dimension, View()), 0u);
    }
}

// Whatever a DXF fixture holds, every entity the reading kept (and the summary counts) is in the DXF
// output: written alone, it adds at least one entity.
TEST_F(HostDxfDimensionTest, EveryEntityOfEveryFixtureReachesTheDxfOutput)
{
    std::vector<std::string> files;
    for (const std::string& root : {std::string(ZELVA_FIXTURES) + "/dxf", std::string(ZELVA_EXAMPLES)}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".dxf")
                files.push_back(entry.path().string());
        }
    }
    ASSERT_GT(files.size(), 10u);
    int read = 0;
    for (const std::string& file : files) {
        HostReadReport report;
        CString error;
        if (!CHostDxfReader(100, 1000.0).Read(View(), file.c_str(), report, error))
            continue;   // the damaged fixtures are refused whole
        ++read;
        for (CStroke* entity : ListEntities(*View()->GetManage()->GetStrokeList()))
            EXPECT_GT(WrittenEntities(entity, View()), 0u) << file << ": " << typeid(*entity).name();
    }
    EXPECT_GT(read, 10);
}
