// Tests of the polyline's DWG/DXF output: the calls made on the drawing database, the vertices and
// properties of the lightweight polyline, and the written file as an independent reader (ezdxf) sees it.
#include "core/entities/Line.h"
#include "core/dxf/DxfUnits.h"
#include "core/linetypes/LineType2.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "tests/support/DxfAudit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace dxf_audit;

// A plain aggregate, so that both the input points and the expected vertices can be written as
// nested braces in the case tables.
struct XY {
    double x, y;
};

// Appends the points in the order given. An empty vector yields a polyline without points, which
// the test of too-short lines needs.
std::unique_ptr<CLine> MakeLine(int lineType, const std::vector<XY>& points)
{
    auto line = std::make_unique<CLine>(lineType, 0, 100, 0);
    for (const XY& p : points)
        line->AddPt(p.x, p.y);
    return line;
}

// A line type of the given style with its default dash pattern, width index and colours.
std::unique_ptr<CLineType2> MakeLineType(int style, int width, COLORREF colour, COLORREF reverse)
{
    return std::make_unique<CLineType2>("", style, width, colour, reverse, 0);
}

class LineDxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected coordinates assume 1000 drawing units to the metre: a distance is
        // multiplied by scale / 1000. A fatal failure here keeps the test body from running with
        // meaningless numbers.
        ASSERT_EQ(_dxf_mm_m(), 1000.0);
        m_db = OdDbDatabase::createObject();
        // Opened for reading, as the tests just look at the entities; WriteDxf opens the model
        // space for writing itself.
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
    }

    // The polylines of the model space.
    std::vector<OdDbPolylinePtr> Polylines() const
    {
        // Converts every entity of the model space, so the size of the result also tells whether
        // anything besides the expected polyline was written.
        std::vector<OdDbPolylinePtr> found;
        for (const OdDbEntityPtr& entity : m_modelSpace->entities())
            found.push_back(OdDbPolylinePtr(entity));
        return found;
    }
    static std::vector<XY> Vertices(const OdDbPolyline& polyline)
    {
        std::vector<XY> vertices;
        for (unsigned i = 0; i < polyline.numVerts(); ++i) {
            OdGePoint2d point;
            polyline.getPointAt(i, point);
            vertices.push_back({point.x, point.y});
        }
        return vertices;
    }
    // The calls recorded from index first on.
    std::vector<std::string> CallsFrom(size_t first) const
    {
        // Opening the model space is itself a recorded call, so a test takes the size of the log
        // before WriteDxf and passes it here to leave out what the fixture did.
        std::vector<std::string> calls;
        for (size_t i = first; i < m_db->calls().size(); ++i)
            calls.push_back(m_db->calls()[i].ToString());
        return calls;
    }

    OdDbDatabasePtr m_db;
    // Belongs to m_db. A test that replaces the database must open the model space again, or it
    // would go on looking at the old one.
    OdDbBlockTableRecordPtr m_modelSpace;
};

void ExpectVertices(const std::vector<XY>& got, const std::vector<XY>& want)
{
    // Stops before the loop can index past the end of the shorter vector. It leaves just this
    // helper; the calling test continues.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "vertex " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "vertex " << i;
    }
}

} // namespace

TEST_F(LineDxfTest, FewerThanTwoPointsWriteNothing)
{
    auto solid = MakeLineType(kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255));
    CDPoint origin(0, 0), base(0, 0);
    // No point and one point: neither makes a segment.
    for (const std::vector<XY>& points : {std::vector<XY>{}, std::vector<XY>{{10, 20}}}) {
        const size_t before = m_db->calls().size();
        auto line = MakeLine(0, points);
        line->WriteDxf(m_db, 100, &origin, &base, "A", nullptr, solid.get());
        // An unchanged log shows more than an empty model space does: WriteDxf returns before it
        // even asks for the model space.
        EXPECT_EQ(m_db->calls().size(), before);
        EXPECT_TRUE(m_modelSpace->entities().empty());
    }
}

// Each vertex is (point - origin) * scale / 1000 + base. For the second case, (30, 40) at scale
// 500 gives (15, 20), and the base (5, -5) moves it to (20, 15).
TEST_F(LineDxfTest, VerticesAreMovedScaledAndPlaced)
{
    struct Case {
        std::vector<XY> points;
        XY origin, base;
        double scale;
        std::vector<XY> vertices;
    };
    const Case cases[] = {
        {{{10, 20}, {30, 40}}, {10, 20}, {0, 0}, 100, {{0, 0}, {2, 2}}},
        {{{10, 20}, {30, 40}, {10, 40}}, {0, 0}, {5, -5}, 500, {{10, -5 + 10}, {20, 15}, {10, 15}}},
        // A closed outline is written open with its first vertex repeated.
        {{{0, 0}, {4, 0}, {4, 2}, {0, 0}}, {0, 0}, {0, 0}, 1000, {{0, 0}, {4, 0}, {4, 2}, {0, 0}}},
    };
    auto solid = MakeLineType(kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255));
    for (const Case& c : cases) {
        // A new database for each case, so that exactly one polyline is found below and not those
        // of earlier cases.
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        auto line = MakeLine(0, c.points);
        CDPoint origin(c.origin.x, c.origin.y), base(c.base.x, c.base.y);
        line->WriteDxf(m_db, c.scale, &origin, &base, "A", nullptr, solid.get());
        std::vector<OdDbPolylinePtr> polylines = Polylines();
        ASSERT_EQ(polylines.size(), 1u);
        ExpectVertices(Vertices(*polylines[0]), c.vertices);
        for (unsigned i = 0; i < polylines[0]->numVerts(); ++i) {
            double startWidth = 0, endWidth = 0;
            polylines[0]->getWidthsAt(i, startWidth, endWidth);
            EXPECT_EQ(polylines[0]->getBulgeAt(i), 0.0);
            // The widths come back as the -1 handed to addVertexAt, not as 0.
            EXPECT_EQ(startWidth, -1.0);
            EXPECT_EQ(endWidth, -1.0);
        }
    }
}

TEST_F(LineDxfTest, PropertiesComeFromTheLineType)
{
    struct Case {
        const char* what;
        // The number held by the polyline itself. With -1 the entity stays by layer; otherwise the
        // properties come from the line type built from the fields below.
        int ownLineType;
        int style, width;
        COLORREF colour, reverse;
        int colourKind;
        const char* layer;
        // Expected: layer, colour index, line type, line-type scale, line weight.
        std::string wantLayer;
        int wantColour;
        std::string wantLinetype;
        double wantScale;
        int wantWeight;
    };
    // The widths 5, 3 and 1 become line weights 50, 25 and 13. Black becomes colour index 7, red 1
    // and blue 5. A solid line keeps the scale 1, and an empty layer name falls back to layer "0".
    // In the by-layer case colour 256 and weight -1 remain although the line type is red with
    // width 5.
    const Case cases[] = {
        // Dashed (5, 1) at scale 100: 6 x 0.048 / 6 x 100 / 100.
        {"own dashed line type", 2, kStyleDashed, 5, RGB(0, 0, 0), RGB(255, 255, 255), 0, "A",
         "A", 7, "HIDDEN", 0.048, 50},
        {"own solid red line type", 0, kStyleSolid, 3, RGB(255, 0, 0), RGB(128, 0, 0), 0, "B",
         "B", 1, "CONTINUOUS", 1.0, 25},
        {"the reverse colour for colour kind 1", 0, kStyleSolid, 1, RGB(255, 0, 0), RGB(0, 0, 255), 1, "B",
         "B", 5, "CONTINUOUS", 1.0, 13},
        // By layer: only the layer and the line-type scale.
        {"by layer", -1, kStyleDashed, 5, RGB(255, 0, 0), RGB(255, 0, 0), 0, "C",
         "C", 256, "ByLayer", 0.048, -1},
        {"no layer name", 0, kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0, "",
         "0", 7, "CONTINUOUS", 1.0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        auto lineType = MakeLineType(c.style, c.width, c.colour, c.reverse);
        // Has to be set before WriteDxf, which picks the normal or the reverse colour by it: kind
        // 0 gives red in the second case, kind 1 gives blue in the third.
        lineType->SetDXFColorKind(c.colourKind);
        auto line = MakeLine(c.ownLineType, {{0, 0}, {10, 0}});
        CDPoint origin(0, 0), base(0, 0);
        line->WriteDxf(m_db, 100, &origin, &base, c.layer, nullptr, lineType.get());
        std::vector<OdDbPolylinePtr> polylines = Polylines();
        ASSERT_EQ(polylines.size(), 1u);
        const OdDbPolyline& written = *polylines[0];
        EXPECT_EQ(written.layer().toCp932(), c.wantLayer);
        EXPECT_EQ(written.colorIndex(), c.wantColour);
        EXPECT_EQ(written.linetype().toCp932(), c.wantLinetype);
        EXPECT_DOUBLE_EQ(written.linetypeScale(), c.wantScale);
        EXPECT_EQ((int)written.lineWeight(), c.wantWeight);
    }
}

// The order matters: the database defaults come first, as they would otherwise overwrite the
// layer, colour and line type, and the polyline is appended to the model space before it gets its
// vertices.
TEST_F(LineDxfTest, CallsFollowTheDatabaseOrder)
{
    auto dashed = MakeLineType(kStyleDashed, 5, RGB(0, 0, 0), RGB(255, 255, 255));
    auto line = MakeLine(2, {{10, 20}, {30, 40}});
    CDPoint origin(10, 20), base(0, 0);
    const size_t before = m_db->calls().size();
    line->WriteDxf(m_db, 100, &origin, &base, "A", nullptr, dashed.get());
    std::vector<std::string> calls = CallsFrom(before);
    // The scale is 0.048 up to the last bit of its computation.
    ASSERT_GT(calls.size(), 6u);
    // rfind with position 0 tests for a prefix, so digits after 0.048 are accepted. The entry is
    // then replaced by the short form so that the whole list can be compared at once.
    EXPECT_EQ(calls[6].rfind("OdDbPolyline#1.setLinetypeScale(0.048", 0), 0u) << calls[6];
    calls[6] = "OdDbPolyline#1.setLinetypeScale(0.048)";
    const std::vector<std::string> want = {
        "OdDbDatabase.getModelSpaceId()",
        "OdDbBlockTableRecord(*Model_Space).safeOpenObject(kForWrite)",
        "OdDbPolyline#1.createObject()",
        "OdDbPolyline#1.setDatabaseDefaults()",
        "OdDbPolyline#1.setLayer(\"A\")",
        "OdDbPolyline#1.setColorIndex(7)",
        "OdDbPolyline#1.setLinetypeScale(0.048)",
        "OdDbPolyline#1.setLinetype(\"HIDDEN\")",
        "OdDbPolyline#1.setLineWeight(50)",
        "OdDbBlockTableRecord(*Model_Space).appendOdDbEntity(OdDbPolyline#1)",
        "OdDbPolyline#1.addVertexAt(0, (0, 0), 0, -1, -1, 0)",
        "OdDbPolyline#1.addVertexAt(1, (2, 2), 0, -1, -1, 0)",
    };
    EXPECT_EQ(calls, want);
}

TEST_F(LineDxfTest, IndependentReaderReadsTheWrittenPolylines)
{
    // The process id keeps test runs going on at the same time out of each other's folder; a
    // leftover folder with the same id is removed first.
    const fs::path folder = fs::temp_directory_path() / ("line-dxf-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    auto dashed = MakeLineType(kStyleDashed, 5, RGB(255, 0, 0), RGB(255, 0, 0));
    auto square = MakeLine(2, {{10, 10}, {20, 10}, {20, 15}, {10, 15}, {10, 10}});
    auto byLayer = MakeLine(-1, {{10, 10}, {12.5, 11}});
    CDPoint origin(10, 10), base(100, 200);
    // The layer name outside ASCII checks that text survives the way through the file and the
    // reader.
    square->WriteDxf(m_db, 100, &origin, &base, "法面", nullptr, dashed.get());
    // Twice the scale of the square, so the line-type scale doubles from 0.048 to 0.096 and the
    // offset (2.5, 1) becomes (0.5, 0.2).
    byLayer->WriteDxf(m_db, 200, &origin, &base, "A", nullptr, dashed.get());
    const fs::path file = folder / "lines.dxf";
    m_db->writeFile(file.c_str());
    const std::vector<std::string> listing = Audit(file);
    // The listing is already in memory, so the folder can go before the checks, and no failing
    // check leaves it behind.
    fs::remove_all(folder);

    // Compared with an empty vector instead of testing empty(), so that a failure prints the
    // problems found.
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    std::vector<std::string> entities = LinesStartingWith(listing, {"LWPOLYLINE"});
    ASSERT_EQ(entities.size(), 2u);
    // The listing starts with the handles; compare from the layer on.
    auto tail = [](const std::string& line) { return line.substr(line.find(" layer=")); };
    // The edge of 10 at scale 100 becomes 1, so x runs from 100 to 101. The outline is not flagged
    // closed but repeats its first vertex, and the widths of -1 reach the reader as 0.
    EXPECT_EQ(tail(entities[0]), " layer=法面 color=1 linetype=HIDDEN ltscale=0.048 lineweight=50 closed=0 "
                                 "vertices=(100, 200, 0, 0, 0) (101, 200, 0, 0, 0) (101, 200.5, 0, 0, 0) "
                                 "(100, 200.5, 0, 0, 0) (100, 200, 0, 0, 0)");
    EXPECT_EQ(tail(entities[1]), " layer=A color=256 linetype=BYLAYER ltscale=0.096 lineweight=-1 closed=0 "
                                 "vertices=(100, 200, 0, 0, 0) (100.5, 200.2, 0, 0, 0)");
}
