// The host's DXF output: a drawing written through its entities' WriteDxf passes ezdxf's audit with
// the entities of each DXF type, and reads back through the host's DXF input as the same geometry.
#include "core/document/ObjManage.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "platform/base/Exception.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Polylines (open and closed), a circle, an arc, an ellipse, an open and a closed spline, on three
// layers; coordinates in metres.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
    "0\nLAYER\n2\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nslope\n62\n1\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nberm\n62\n3\n6\nHIDDEN\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nslope\n10\n1.5\n20\n-2.25\n11\n12.125\n21\n7\n"
    "0\nPOLYLINE\n8\nberm\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n30\n20\n0\n0\nVERTEX\n10\n30\n20\n4\n"
    "0\nSEQEND\n"
    "0\nCIRCLE\n8\nslope\n10\n5\n20\n5\n40\n1.75\n"
    "0\nARC\n8\nberm\n10\n-3\n20\n2\n40\n2\n50\n30\n51\n300\n"
    "0\nELLIPSE\n8\n0\n10\n5\n20\n5\n11\n2\n21\n1\n40\n0.5\n41\n0.5\n42\n4\n"
    "0\nSPLINE\n8\nslope\n70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n11\n4\n21\n3\n"
    "0\nSPLINE\n8\nberm\n70\n1\n11\n0\n21\n0\n11\n1\n21\n0\n11\n1\n21\n1\n11\n0\n21\n1\n"
    "0\nENDSEC\n0\nEOF\n";

// What an entity is in DXF output: the points of a polyline written for it, or an arc's circle.
struct Shape {
    std::string type;              // LWPOLYLINE, ARC or CIRCLE
    std::vector<CDPoint> points;   // LWPOLYLINE
    CDPoint centre;                // ARC, CIRCLE
    double radius = 0.0, start = 0.0, end = 0.0;
    int layer = 0;
    bool curve = false;            // a spline: points are those of its curve as drawn
    int fitPoints = 0;             // a spline's
};

std::vector<CDPoint> PointsOf(CLine* line)
{
    std::vector<CDPoint> points;
    for (int i = 0; line != nullptr && i < line->GetSize(); ++i)
        points.push_back(*line->GetPt(i));
    return points;
}

Shape ShapeOf(CStroke* entity)
{
    Shape shape;
    shape.layer = entity->GetProperty(kPropLayer);
    if (auto* arc = dynamic_cast<CArc*>(entity)) {
        shape.type = arc->GetType() == 0 ? "CIRCLE" : "ARC";
        shape.centre = arc->GetOri();
        shape.radius = arc->GetRad();
        shape.start = arc->GetStartAngle();
        shape.end = arc->GetEndAngle();
    } else if (auto* ellipse = dynamic_cast<CEllipse*>(entity)) {
        shape.type = "LWPOLYLINE";
        std::unique_ptr<CLine> edge(ellipse->GetEdgeLine());
        shape.points = PointsOf(edge.get());
    } else if (auto* spline = dynamic_cast<CSpline*>(entity)) {
        // The curve as drawn: its written polyline passes through it.
        shape.type = "LWPOLYLINE";
        CDPoint none(0.0, 0.0);
        spline->SetLocusArray(&none, 1);
        for (int i = 0; i < spline->GetLocusSize(); ++i)
            shape.points.push_back(*spline->GetLocus(i));
        shape.curve = true;
        shape.fitPoints = spline->GetSize();
    } else {
        shape.type = "LWPOLYLINE";
        shape.points = PointsOf(dynamic_cast<CLine*>(entity));
    }
    return shape;
}

// Whether every point of the polyline read back lies on the curve written (within tolerance of one of
// its points), its ends on the curve's ends, with far fewer points than the curve but many between
// two fit points (not the polygon of the fit points).
bool PassesThroughCurve(const Shape& back, const Shape& curve)
{
    if (back.points.size() < 10 * (std::size_t)curve.fitPoints || back.points.size() * 10 > curve.points.size())
        return false;
    const auto near = [](const CDPoint& a, const CDPoint& b) {
        return std::fabs(a.x - b.x) <= 1e-6 && std::fabs(a.y - b.y) <= 1e-6;
    };
    if (!near(back.points.front(), curve.points.front()) || !near(back.points.back(), curve.points.back()))
        return false;
    for (const CDPoint& point : back.points)
        if (std::none_of(curve.points.begin(), curve.points.end(), [&](const CDPoint& on) { return near(point, on); }))
            return false;
    return true;
}

class HostDxfWriterTest : public HostFixture, protected TempFolder {
protected:
    HostDxfWriterTest() : TempFolder("host-dxf-writer") {}

    void ReadDrawing(const std::string& path, int scale, double unitFactor)
    {
        HostReadReport report;
        CString error;
        ASSERT_TRUE(CHostDxfReader(scale, unitFactor).Read(View(), path.c_str(), report, error))
            << error.GetString();
    }

    std::vector<Shape> Shapes()
    {
        std::vector<Shape> shapes;
        CMyObList* list = View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
            shapes.push_back(ShapeOf(static_cast<CStroke*>(list->GetNext(pos))));
        return shapes;
    }
};

TEST_F(HostDxfWriterTest, OutputPassesTheAuditAndReadsBackAsTheSameEntities)
{
    struct Case {
        int scale;
        double unitFactor;
    };
    for (const Case& c : {Case{100, 1000.0}, Case{250, 1.0}}) {
        SCOPED_TRACE(c.scale);
        const std::string input = PathOf("input.dxf");
        std::ofstream(input, std::ios::binary | std::ios::trunc) << kDrawing;
        ReadDrawing(input, c.scale, c.unitFactor);
        const std::vector<Shape> written = Shapes();
        ASSERT_EQ(written.size(), 7u);

        const double factorBefore = _dxf_mm_m();
        const std::string output = PathOf("output.dxf");
        std::vector<std::uint64_t> progress;
        CString error;
        ASSERT_TRUE(WriteDrawingDxf(View(), output.c_str(), c.scale, c.unitFactor, error,
                                    [&](std::uint64_t done, std::uint64_t) { progress.push_back(done); }))
            << error.GetString();
        EXPECT_EQ(_dxf_mm_m(), factorBefore);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 7u);

        const std::vector<std::string> listing = dxf_audit::Audit(output);
        EXPECT_TRUE(dxf_audit::Problems(listing).empty());
        // Polylines, the ellipse and the splines go out as lightweight polylines.
        EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE "}).size(), 5u);
        EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"ARC "}).size(), 1u);
        EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"CIRCLE "}).size(), 1u);
        const std::vector<std::string> circle = dxf_audit::LinesStartingWith(listing, {"CIRCLE "});
        ASSERT_EQ(circle.size(), 1u);
        EXPECT_NE(circle[0].find("layer=slope"), std::string::npos) << circle[0];
        EXPECT_NE(circle[0].find("center=(5, 5, 0) radius=1.75"), std::string::npos) << circle[0];

        // Read back: every entity where it was.
        ReadDrawing(output, c.scale, c.unitFactor);
        const std::vector<Shape> back = Shapes();
        ASSERT_EQ(back.size(), written.size());
        for (size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(back[i].type, written[i].type);
            EXPECT_EQ(back[i].layer, written[i].layer);
            if (written[i].curve) {
                EXPECT_TRUE(PassesThroughCurve(back[i], written[i])) << back[i].points.size() << " points";
                continue;
            }
            ASSERT_EQ(back[i].points.size(), written[i].points.size());
            for (size_t k = 0; k < written[i].points.size(); ++k) {
                EXPECT_NEAR(back[i].points[k].x, written[i].points[k].x, 1e-6);
                EXPECT_NEAR(back[i].points[k].y, written[i].points[k].y, 1e-6);
            }
            EXPECT_NEAR(back[i].centre.x, written[i].centre.x, 1e-6);
            EXPECT_NEAR(back[i].centre.y, written[i].centre.y, 1e-6);
            EXPECT_NEAR(back[i].radius, written[i].radius, 1e-6);
            EXPECT_NEAR(back[i].start, written[i].start, 1e-6);
            EXPECT_NEAR(back[i].end, written[i].end, 1e-6);
        }
    }
}

TEST_F(HostDxfWriterTest, UnwritablePathGivesOneLineAndLeavesNothing)
{
    const std::string input = PathOf("input.dxf");
    std::ofstream(input, std::ios::binary | std::ios::trunc) << kDrawing;
    ReadDrawing(input, 100, 1000.0);
    const std::string output = PathOf("missing-folder/output.dxf");
    CString error;
    EXPECT_FALSE(WriteDrawingDxf(View(), output.c_str(), 100, 1000.0, error));
    const std::string message = error.GetString();
    EXPECT_EQ(message.rfind(output + ": ", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
    // The folder holds only the input: no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()), 1);
}

// The layer names of the entities of a DXF file, in their order (group 8 of the ENTITIES section).
std::vector<std::string> EntityLayers(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> layers;
    std::string code, value;
    bool inEntities = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        const int group = std::stoi(code);
        if (group == 2 && value == "ENTITIES")
            inEntities = true;
        else if (group == 0 && value == "ENDSEC")
            inEntities = false;
        else if (inEntities && group == 8)
            layers.push_back(value);
    }
    return layers;
}

// A layer name of a drawing read from elsewhere that a DXF file cannot hold is written in a form it
// can, so that the drawing is still written (it was refused whole before).
TEST_F(HostDxfWriterTest, LayerNamesAreMadeFitForTheFile)
{
    struct Case {
        std::string name;       // Shift-JIS, as the drawing holds it
        std::string written;
    };
    const std::vector<Case> cases = {
        {"slope", "slope"},
        {"法面", "法面"},             // Shift-JIS bytes: sources are compiled to code page 932
        {"a/b:c", "a_b_c"},
        {"1,2=3", "1_2_3"},
        {"\x83", "_"},                // a lead byte without its second byte
        {std::string(300, 'N'), std::string(255, 'N')},
    };
    std::string tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    std::string entities = "0\nSECTION\n2\nENTITIES\n";
    for (const Case& c : cases) {
        tables += "0\nLAYER\n2\n" + c.name + "\n62\n1\n6\nCONTINUOUS\n";
        entities += "0\nLINE\n8\n" + c.name + "\n10\n0\n20\n0\n11\n1\n21\n1\n";
    }
    const std::string input = PathOf("input.dxf");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        << tables << "0\nENDTAB\n0\nENDSEC\n" << entities << "0\nENDSEC\n0\nEOF\n";
    ReadDrawing(input, 100, 1000.0);

    const std::string output = PathOf("output.dxf");
    CString error;
    ASSERT_TRUE(WriteDrawingDxf(View(), output.c_str(), 100, 1000.0, error)) << error.GetString();
    const std::vector<std::string> layers = EntityLayers(output);
    ASSERT_EQ(layers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(layers[i], cases[i].written) << i;
    EXPECT_TRUE(dxf_audit::Problems(dxf_audit::Audit(output)).empty());
}

// An entity whose values no DXF file can hold (here an ellipse reaching past the range of a double once
// scaled) stops the writing with one line naming it; nothing is written.
TEST_F(HostDxfWriterTest, EntityTheFileCannotHoldGivesOneLineAndNoFile)
{
    const std::string input = PathOf("input.dxf");
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
           "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n1e200\n21\n0\n40\n0.5\n41\n0\n42\n1\n"
           "0\nENDSEC\n0\nEOF\n";
    ReadDrawing(input, 100, 1000.0);
    const std::string output = PathOf("output.dxf");
    CString error;
    EXPECT_FALSE(WriteDrawingDxf(View(), output.c_str(), 100, 1e-300, error));
    const std::string message = error.GetString();
    EXPECT_EQ(message.rfind(output + ": entity 2 (ellipse)", 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// A polyline that runs out of memory when it writes itself.
template <class Shortage>
class StarvedLine : public CLine {
public:
    void WriteDxf(OdSmartPtr<OdDbDatabase>, double, CDPoint*, CDPoint*, CString, CPen*, CLineType2*) override
    {
        throw Shortage();
    }
};

// Memory that runs out while the file is made, whichever way it is thrown, is reported as that, for the
// file being written; nothing is written.
TEST_F(HostDxfWriterTest, MemoryRunningOutIsReportedForTheFile)
{
    const std::string output = PathOf("output.dxf");
    for (CStroke* starved : {static_cast<CStroke*>(new StarvedLine<std::bad_alloc>()),
                             static_cast<CStroke*>(new StarvedLine<CMemoryException>())}) {
        const std::string input = PathOf("input.dxf");
        std::ofstream(input, std::ios::binary | std::ios::trunc) << kDrawing;
        ReadDrawing(input, 100, 1000.0);   // in place of the drawing before
        ASSERT_EQ(Shapes().size(), 7u);
        View()->GetManage()->AddTail(starved, 0);
        CString error;
        EXPECT_FALSE(WriteDrawingDxf(View(), output.c_str(), 100, 1000.0, error));
        EXPECT_EQ(std::string(error.GetString()), output + ": memory ran out while writing the DXF file");
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);   // the input alone
    }
}

// What the output writes reads back as what was written: angles are read and written with one circle
// constant, and an entity without line-type groups writes no line type another entity brought. Each
// file is read into a new drawing, as zelva-host reads it. The first file may differ from the second
// in a last digit (an arc's end raised by a turn is a sum of two roundings); from then on reading and
// writing gives the same file.
TEST_F(HostDxfWriterTest, WrittenFileReadAndWrittenAgainIsTheSameFile)
{
    const std::string lineWithoutType = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    struct Case {
        const char* name;
        std::string entities;
        std::string written;    // the groups the first file holds for the last entity, from its layer on
    };
    const Case cases[] = {
        {"arc across angle 0", "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n300\n51\n30\n",
         " 40\n1.0\n100\nAcDbArc\n 50\n300.0\n 51\n390.0\n"},
        {"arc of odd angles", "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n30.125\n51\n270.0000000352547\n",
         " 50\n30.125\n 51\n270.0000000352547\n"},
        // By its layer: neither a colour nor a line type of its own, nor the red of a line before it.
        {"circle without line-type groups", "0\nCIRCLE\n8\n0\n10\n3\n20\n4\n40\n2.5\n",
         "AcDbEntity\n  8\n0\n100\nAcDbCircle\n"},
        {"circle after a red line",
         "0\nLINE\n8\n0\n62\n1\n10\n0\n20\n0\n11\n1\n21\n2\n0\nCIRCLE\n8\n0\n10\n3\n20\n4\n40\n2.5\n",
         "AcDbEntity\n  8\n0\n100\nAcDbCircle\n"},
        // Numbers whose paper millimetres, multiplied back, miss the file's number by a unit in the last
        // place: read as the millimetres that write the file's number again.
        {"circle of awkward numbers", "0\nCIRCLE\n8\n0\n10\n-12.34567890123457\n20\n0.1\n40\n47.22631130198485\n",
         " 10\n-12.34567890123457\n 20\n0.1\n 30\n0.0\n 40\n47.22631130198485\n"},
        {"line of awkward numbers", "0\nLINE\n8\n0\n10\n47.22631130198485\n20\n0.3\n11\n-12.34567890123457\n21\n0.7\n",
         " 10\n47.22631130198485\n 20\n0.3\n 10\n-12.34567890123457\n 20\n0.7\n"},
        // By its layer: no line-type scale of the DASHDOT line before it.
        {"line without line type after a DASHDOT one",
         "0\nLINE\n8\n0\n6\nDASHDOT\n10\n0\n20\n0\n11\n1\n21\n2\n" + lineWithoutType,
         "AcDbEntity\n  8\n0\n100\nAcDbPolyline\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string files[4];
        files[0] = "0\nSECTION\n2\nENTITIES\n" + c.entities + "0\nENDSEC\n0\nEOF\n";
        for (int i = 1; i < 4; ++i) {
            const std::string input = PathOf("input.dxf");
            const std::string output = PathOf("output.dxf");
            std::ofstream(input, std::ios::binary | std::ios::trunc) << files[i - 1];
            Host().CloseDrawings();
            CHostView* view = Host().OpenDrawing("round trip");
            ASSERT_NE(view, nullptr);
            HostReadReport report;
            CString error;
            ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(view, input.c_str(), report, error)) << error.GetString();
            ASSERT_TRUE(WriteDrawingDxf(view, output.c_str(), 100, 1000.0, error)) << error.GetString();
            std::ifstream in(output, std::ios::binary);
            files[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::string lines = files[1];    // the groups, without the CR of the file's line ends
        lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
        const std::size_t last = lines.rfind("AcDbEntity\n  8\n");
        ASSERT_NE(last, std::string::npos);
        const std::string lastEntity = lines.substr(last, lines.find("  0\n", last) - last);
        EXPECT_NE(lastEntity.find(c.written), std::string::npos) << lastEntity;
        EXPECT_TRUE(files[3] == files[2]) << "written twice:\n" << files[2] << "\nthree times:\n" << files[3];
        EXPECT_TRUE(files[2] == files[1]) << "written once:\n" << files[1] << "\ntwice:\n" << files[2];
    }
}

}  // namespace
