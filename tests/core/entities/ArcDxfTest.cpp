// Tests of the circle and arc exchange: the CIRCLE and ARC reader (fixture files, the groups it takes and
// skips, the line type it builds, files cut short or full of garbage) and the DWG/DXF output (the calls
// made on the drawing database and the written file as an independent reader, ezdxf, sees it).
#include "core/entities/MyObList.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/geometry/Constants.h"
#include "core/dxf/DxfUnits.h"
#include "core/linetypes/LineType2.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

// Degrees as the reader turns them into radians.
double Radians(double degrees) { return degrees / 180.0 * kPi; }

struct ReadResult : DxfReadState {
    std::unique_ptr<CArc> arc;
};

class ArcDxfTest : public DxfReaderTest {
protected:
    ArcDxfTest() : DxfReaderTest("arc_dxf_") {}

    // Scans text for the first CIRCLE or ARC entity and reads it, as the host does, into an arc of the
    // given scale.
    ReadResult Read(const std::string& text, int scale = 100)
    {
        return ReadFirstEntity(text, {"CIRCLE", "ARC"}, scale, &ReadResult::arc);
    }

    // Reads an entity given by its name and body (group lines), followed by a LINE.
    ReadResult ReadEntity(const char* name, const std::string& body, int scale = 100)
    {
        return ReadEntityBody(name, body + "  0\nLINE\n", scale, &ReadResult::arc);
    }
};

} // namespace

// ---- Reading -----------------------------------------------------------------------------------------

TEST_F(ArcDxfTest, CircleFromFixture)
{
    ReadResult r = Read(ReadDxfFixture("arc_circle.dxf"));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.value, "ENDSEC");
    CArc& arc = *r.arc;
    // Drawing units times 1000 / scale 100: ten paper millimetres each.
    EXPECT_DOUBLE_EQ(arc.GetOri().x, 100.0);
    EXPECT_DOUBLE_EQ(arc.GetOri().y, -200.0);
    EXPECT_DOUBLE_EQ(arc.GetRad(), 25.0);
    // The angle groups of the file are not read for a circle.
    EXPECT_EQ(arc.GetType(), 0);
    EXPECT_EQ(arc.GetStartAngle(), 0.0);
    EXPECT_EQ(arc.GetEndAngle(), kTwoPi);
    EXPECT_EQ(arc.GetProperty(kPropLayer), 1);
    ASSERT_GE(arc.GetLineType(), 0);
    CLineType2* lineType = types.At(arc.GetLineType());
    EXPECT_EQ(lineType->m_style, 1);     // HIDDEN
    EXPECT_EQ(lineType->m_stdColor, kGreen);
    EXPECT_EQ(lineType->m_revColor, kGreen);
    EXPECT_EQ(lineType->m_width, 1);
    // The cached points are those of the circle read.
    EXPECT_EQ(*arc.GetCachedPoint(0), CDPoint(125.0, -200.0));
}

TEST_F(ArcDxfTest, ArcFromFixture)
{
    // The fixture has CR LF line ends, an unknown group within the codes read (39) and groups above them.
    ReadResult r = Read(ReadDxfFixture("arc_arc.dxf"));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.value, "LINE");
    CArc& arc = *r.arc;
    EXPECT_DOUBLE_EQ(arc.GetOri().x, -55.0);
    EXPECT_DOUBLE_EQ(arc.GetOri().y, 72.5);
    EXPECT_DOUBLE_EQ(arc.GetRad(), 25.0);
    EXPECT_EQ(arc.GetType(), 1);
    // Stored as read: from 300 degrees across angle 0 to 30 degrees.
    EXPECT_DOUBLE_EQ(arc.GetStartAngle(), Radians(300));
    EXPECT_DOUBLE_EQ(arc.GetEndAngle(), Radians(30));
    // A layer name that matches none puts the arc on the last layer.
    EXPECT_EQ(arc.GetProperty(kPropLayer), 2);
    ASSERT_GE(arc.GetLineType(), 0);
    CLineType2* lineType = types.At(arc.GetLineType());
    EXPECT_EQ(lineType->m_style, 3);     // DASHDOT
    EXPECT_EQ(lineType->m_stdColor, kBlack);
    EXPECT_EQ(lineType->m_revColor, kWhite);
    EXPECT_NEAR(arc.GetEndPoint().x, -55.0 + 25.0 * std::cos(Radians(30)), 1e-12);
}

TEST_F(ArcDxfTest, EntityNameAndGroupsDecideTheGeometry)
{
    struct Case {
        const char* name;
        const char* body;
        int scale;
        int kind, type;
        double cx, cy, r, start, end;
    };
    const Case cases[] = {
        {"CIRCLE", " 10\n1\n 20\n2\n 40\n3\n 50\n45\n 51\n90\n", 100, 1, 0, 10, 20, 30, 0, kTwoPi},
        {"ARC", " 10\n1\n 20\n2\n 40\n3\n 50\n45\n 51\n90\n", 100, 2, 1, 10, 20, 30, Radians(45), Radians(90)},
        // Angles are not normalised.
        {"ARC", " 50\n-90\n 51\n450\n", 100, 2, 1, 0, 0, 0, -kHalfPi, Radians(450)},
        // An arc without angle groups runs the full turn.
        {"ARC", " 40\n1\n", 100, 2, 1, 0, 0, 10, 0, kTwoPi},
        // The name is compared exactly: anything but CIRCLE reads as an arc.
        {"Circle", " 50\n10\n", 100, 2, 1, 0, 0, 0, Radians(10), kTwoPi},
        // Lengths follow the scale.
        {"CIRCLE", " 10\n1\n 20\n-2\n 40\n3\n", 200, 1, 0, 5, -10, 15, 0, kTwoPi},
        // Unknown codes within 0 .. 62, codes above, and the values of skipped groups are passed over.
        {"ARC", " 39\n7\n 41\n7\n100\nAcDbArc\n330\n1F\n370\n-3\n 40\n2\n", 100, 2, 1, 0, 0, 20, 0, kTwoPi},
        // Text that is no number reads 0; a value that overflows in millimetres reads 0.
        {"CIRCLE", " 10\nabc\n 20\n1e308\n 40\n2x\n", 100, 1, 0, 0, 0, 20, 0, kTwoPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.body);
        ReadResult r = ReadEntity(c.name, c.body, c.scale);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.value, "LINE");
        EXPECT_EQ(r.arc->GetType(), c.type);
        EXPECT_DOUBLE_EQ(r.arc->GetOri().x, c.cx);
        EXPECT_DOUBLE_EQ(r.arc->GetOri().y, c.cy);
        EXPECT_DOUBLE_EQ(r.arc->GetRad(), c.r);
        EXPECT_DOUBLE_EQ(r.arc->GetStartAngle(), c.start);
        EXPECT_DOUBLE_EQ(r.arc->GetEndAngle(), c.end);
    }
}

TEST_F(ArcDxfTest, LineTypeFromLinetypeAndColourGroups)
{
    struct Case {
        const char* body;
        bool built;
        int style;
        COLORREF colour, reverse;
    };
    const Case cases[] = {
        {" 40\n1\n", false, 0, 0, 0},
        {" 62\n3\n", true, 0, kGreen, kGreen},
        // White (7 and 0) and black (250) give black with white as the reverse colour.
        {" 62\n7\n", true, 0, kBlack, kWhite},
        {" 62\n0\n", true, 0, kBlack, kWhite},
        {" 62\n250\n", true, 0, kBlack, kWhite},
        {"  6\nHIDDEN\n", true, 1, kBlack, kWhite},
        {"  6\nDOT\n 62\n1\n", true, 2, kRed, kRed},
        {"  6\nCONTINUOUS\n  8\nwalls\n", true, 0, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        types.InitLType();
        ReadResult r = ReadEntity("ARC", c.body);
        ASSERT_TRUE(r.entered);
        if (!c.built) {
            // No line-type group: the arc follows its layer.
            EXPECT_EQ(r.arc->GetLineType(), -1);
            EXPECT_EQ(types.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(types.GetSize(), 1);
        EXPECT_EQ(r.arc->GetLineType(), 0);
        CLineType2* lineType = types.At(0);
        EXPECT_EQ(lineType->m_style, c.style);
        EXPECT_EQ(lineType->m_stdColor, c.colour);
        EXPECT_EQ(lineType->m_revColor, c.reverse);
        EXPECT_EQ(lineType->m_width, 1);
    }
}

TEST_F(ArcDxfTest, TruncatedAndGarbageFilesEndCleanly)
{
    // Cut at every byte from the entity name on: the reader stops at the end of the file with the kind
    // of its name, and the arc stays one whose conversion to lines is bounded.
    for (const char* name : {"arc_circle.dxf", "arc_arc.dxf"}) {
        const std::string full = ReadDxfFixture(name);
        ASSERT_FALSE(full.empty()) << name;
        const size_t from = full.find("ENTITIES");
        for (size_t cut = from; cut <= full.size(); ++cut) {
            ReadResult r = Read(full.substr(0, cut));
            if (!r.entered)
                continue;
            EXPECT_EQ(r.kind, r.arc->GetType() == 0 ? 1 : 2) << name << " cut at " << cut;
            EXPECT_TRUE(std::isfinite(r.arc->GetRad()));
        }
    }

    std::mt19937 random(118);
    for (int round = 0; round < 200; ++round) {
        const bool circle = round % 2 == 0;
        ReadResult r = Read((circle ? "  0\nCIRCLE\n" : "  0\nARC\n") + GroupLikeNoise(random));
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, circle ? 1 : 2);
        EXPECT_TRUE(std::isfinite(r.arc->GetOri().x));
        EXPECT_TRUE(std::isfinite(r.arc->GetOri().y));
        EXPECT_TRUE(std::isfinite(r.arc->GetRad()));
        std::unique_ptr<CMyObList> lines(r.arc->TransformIntoLines());
        ASSERT_TRUE(lines);
        auto* line = static_cast<CLine*>(lines->GetFirstStroke());
        EXPECT_LE(line->GetSize(), (int)kMaxArcSteps + 2);
        lines->DeleteAll();
    }

    // Huge values: lengths that overflow read 0, huge angles stay numbers.
    ReadResult huge = Read("  0\nARC\n 10\n1e308\n 20\n-1e308\n 40\n1e308\n 50\n1e308\n 51\n-1e308\n");
    ASSERT_TRUE(huge.entered);
    EXPECT_EQ(huge.kind, 2);
    EXPECT_EQ(huge.arc->GetOri().x, 0.0);
    EXPECT_EQ(huge.arc->GetRad(), 0.0);
    EXPECT_TRUE(std::isfinite(huge.arc->GetStartAngle()));

    // A file that ends after the entity name.
    ReadResult empty = Read("  0\nCIRCLE\n");
    ASSERT_TRUE(empty.entered);
    EXPECT_EQ(empty.kind, 1);
    EXPECT_EQ(empty.value, "CIRCLE");
}

// ---- Writing -----------------------------------------------------------------------------------------

class ArcDwgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(_dxf_mm_m(), 1000.0);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
    }

    std::vector<std::string> CallsFrom(size_t first) const
    {
        std::vector<std::string> calls;
        for (size_t i = first; i < m_db->calls().size(); ++i)
            calls.push_back(m_db->calls()[i].ToString());
        return calls;
    }

    static std::unique_ptr<CArc> MakeArc(int lineType, double cx, double cy, double r, int type, double start,
                                         double end)
    {
        CDPoint centre(cx, cy);
        auto arc = std::make_unique<CArc>(&centre, r, type, start, end);
        arc->SetProperty(kPropLineType, lineType);
        return arc;
    }

    OdDbDatabasePtr m_db;
    OdDbBlockTableRecordPtr m_modelSpace;
};

TEST_F(ArcDwgTest, CallsFollowTheDatabaseOrder)
{
    CLineType2 dashed("", kStyleDashed, 5, kBlack, kWhite, 0);
    auto arc = MakeArc(2, 110, 220, 50, 1, 0.5, 2.5);
    CDPoint origin(10, 20), base(0, 0);
    size_t before = m_db->calls().size();
    arc->WriteDxf(m_db, 100, &origin, &base, "A", nullptr, &dashed);
    std::vector<std::string> calls = CallsFrom(before);
    // The line-type scale is 0.048 up to the last bit of its computation.
    ASSERT_GT(calls.size(), 6u);
    EXPECT_EQ(calls[6].rfind("OdDbArc#1.setLinetypeScale(0.048", 0), 0u) << calls[6];
    calls[6] = "OdDbArc#1.setLinetypeScale(0.048)";
    const std::vector<std::string> wantArc = {
        "OdDbDatabase.getModelSpaceId()",
        "OdDbBlockTableRecord(*Model_Space).safeOpenObject(kForWrite)",
        "OdDbArc#1.createObject()",
        "OdDbArc#1.setDatabaseDefaults()",
        "OdDbArc#1.setLayer(\"A\")",
        "OdDbArc#1.setColorIndex(7)",
        "OdDbArc#1.setLinetypeScale(0.048)",
        "OdDbArc#1.setLinetype(\"HIDDEN\")",
        "OdDbArc#1.setLineWeight(50)",
        "OdDbBlockTableRecord(*Model_Space).appendOdDbEntity(OdDbArc#1)",
        "OdDbArc#1.setCenter((10, 20, 0))",
        "OdDbArc#1.setRadius(5)",
        "OdDbArc#1.setStartAngle(0.5)",
        "OdDbArc#1.setEndAngle(2.5)",
    };
    EXPECT_EQ(calls, wantArc);

    // A circle by layer with a solid line type: only the layer, and no angles. The database numbers its
    // objects in the order they were made.
    auto circle = MakeArc(-1, 10, 20, 10, 0, 0, 0);
    CLineType2 solid("", kStyleSolid, 1, kBlack, kWhite, 0);
    before = m_db->calls().size();
    circle->WriteDxf(m_db, 100, &origin, &base, "B", nullptr, &solid);
    const std::vector<std::string> wantCircle = {
        "OdDbDatabase.getModelSpaceId()",
        "OdDbBlockTableRecord(*Model_Space).safeOpenObject(kForWrite)",
        "OdDbCircle#2.createObject()",
        "OdDbCircle#2.setDatabaseDefaults()",
        "OdDbCircle#2.setLayer(\"B\")",
        "OdDbBlockTableRecord(*Model_Space).appendOdDbEntity(OdDbCircle#2)",
        "OdDbCircle#2.setCenter((0, 0, 0))",
        "OdDbCircle#2.setRadius(1)",
    };
    EXPECT_EQ(CallsFrom(before), wantCircle);
}

TEST_F(ArcDwgTest, GeometryIsPlacedScaledAndRaisedPastTheStart)
{
    struct Case {
        const char* what;
        int type;
        double cx, cy, r, start, end;
        double scale;
        CDPoint origin, base;
        double wantX, wantY, wantR, wantStart, wantEnd;
    };
    const Case cases[] = {
        {"arc", 1, 110, 220, 50, 0.5, 2.5, 100, {10, 20}, {0, 0}, 10, 20, 5, 0.5, 2.5},
        // Across angle 0 the end is written a turn higher.
        {"arc across 0", 1, 0, 0, 20, 5.5, 0.5, 500, {0, 0}, {3, -4}, 3, -4, 10, 5.5, 0.5 + kTwoPi},
        {"arc stored below 0", 1, 0, 0, 20, -1.0, 1.0, 1000, {0, 0}, {0, 0}, 0, 0, 20, -1.0, 1.0},
        // An end more than a turn below the start: the same arc with its angles brought within a turn,
        // so that reading and writing it again keeps it as written.
        {"end turns below the start", 1, 0, 0, 20, 3 * kTwoPi + 0.5, 0.25, 1000, {0, 0}, {0, 0}, 0, 0, 20,
         std::fmod(3 * kTwoPi + 0.5, kTwoPi), 0.25 + kTwoPi},
        {"both below 0", 1, 0, 0, 20, -0.5, -kTwoPi - 1.0, 1000, {0, 0}, {0, 0}, 0, 0, 20, kTwoPi - 0.5,
         (std::fmod(-kTwoPi - 1.0, kTwoPi) + kTwoPi) + kTwoPi},
        {"circle", 0, 30, 40, 8, 0, 0, 250, {10, 10}, {100, 200}, 105, 207.5, 2, 0, 0},
    };
    CLineType2 solid("", kStyleSolid, 1, kBlack, kWhite, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        auto arc = MakeArc(0, c.cx, c.cy, c.r, c.type, c.start, c.end);
        CDPoint origin = c.origin, base = c.base;
        arc->WriteDxf(m_db, c.scale, &origin, &base, "0", nullptr, &solid);
        ASSERT_EQ(m_modelSpace->entities().size(), 1u);
        const OdDbEntityPtr& written = m_modelSpace->entities()[0];
        if (c.type == 0) {
            OdDbCirclePtr circle(written);
            ASSERT_FALSE(circle.isNull());
            EXPECT_DOUBLE_EQ(circle->center().x, c.wantX);
            EXPECT_DOUBLE_EQ(circle->center().y, c.wantY);
            EXPECT_EQ(circle->center().z, 0.0);
            EXPECT_DOUBLE_EQ(circle->radius(), c.wantR);
            continue;
        }
        OdDbArcPtr out(written);
        ASSERT_FALSE(out.isNull());
        EXPECT_DOUBLE_EQ(out->center().x, c.wantX);
        EXPECT_DOUBLE_EQ(out->center().y, c.wantY);
        EXPECT_DOUBLE_EQ(out->radius(), c.wantR);
        EXPECT_EQ(out->startAngle(), c.wantStart);
        EXPECT_EQ(out->endAngle(), c.wantEnd);
        // The arc's own angles stay as they were.
        EXPECT_EQ(arc->GetStartAngle(), c.start);
        EXPECT_EQ(arc->GetEndAngle(), c.end);
    }
}

TEST_F(ArcDwgTest, IndependentReaderReadsTheWrittenArcAndCircle)
{
    const fs::path folder = fs::temp_directory_path() / ("arc-dxf-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    CLineType2 red("", kStyleDashed, 5, RGB(255, 0, 0), RGB(255, 0, 0), 0);
    // From 300 degrees across angle 0 to 30 degrees, radius 25 mm at 1:100 (2.5 drawing units).
    auto arc = MakeArc(2, 110, 220, 25, 1, Radians(300), Radians(30));
    auto circle = MakeArc(-1, 10, 20, 40, 0, 0, 0);
    CDPoint origin(10, 20), base(100, 200);
    arc->WriteDxf(m_db, 100, &origin, &base, "法面", nullptr, &red);
    circle->WriteDxf(m_db, 100, &origin, &base, "A", nullptr, &red);
    const fs::path file = folder / "arcs.dxf";
    m_db->writeFile(file.c_str());
    const std::vector<std::string> listing = dxf_audit::Audit(file);
    fs::remove_all(folder);

    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>());
    std::vector<std::string> entities = dxf_audit::LinesStartingWith(listing, {"ARC", "CIRCLE"});
    ASSERT_EQ(entities.size(), 2u);
    auto tail = [](const std::string& line) { return line.substr(line.find(" layer=")); };
    // Degrees of the drawings' pi, as the reader reads them: the end is written a turn past 30 degrees.
    EXPECT_EQ(tail(entities[0]), " layer=法面 color=1 linetype=HIDDEN ltscale=0.048 lineweight=50 "
                                 "center=(110, 220, 0) radius=2.5 start=300 end=390");
    EXPECT_EQ(tail(entities[1]), " layer=A color=256 linetype=BYLAYER ltscale=0.048 lineweight=-1 "
                                 "center=(100, 200, 0) radius=4");
    EXPECT_EQ(entities[0].rfind("ARC ", 0), 0u);
    EXPECT_EQ(entities[1].rfind("CIRCLE ", 0), 0u);
}
