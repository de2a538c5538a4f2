// Leaders in the host: LEADER entities of a DXF file's ENTITIES section read as leaders and counted, and
// a leader with a text drawn into a picture and written to DXF as its polyline, tip mark and text.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "host/HostDrawingSummary.h"
#include "host/HostRender.h"
#include "host/exchange/HostDxfReader.h"
#include "host/exchange/HostDxfWriter.h"
#include "tests/host/TempFolder.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/HostFixture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A leader on the layer "walls" with three vertices, one of a single vertex, and a line.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
    "0\nLAYER\n2\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nwalls\n62\n1\n6\nCONTINUOUS\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLEADER\n8\nwalls\n100\nAcDbLeader\n71\n1\n76\n3\n10\n1\n20\n2\n30\n0\n10\n3\n20\n4\n30\n0\n"
    "10\n5\n20\n4\n30\n0\n"
    "0\nLEADER\n8\nwalls\n10\n1\n20\n2\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// The leaders are built or read in the host's view, and the DXF and PNG files go into the
// temporary folder, which PathOf resolves names against.
class HostLeaderTest : public HostFixture, protected TempFolder {
protected:
    HostLeaderTest() : TempFolder("host-leader") {}

    // A leader from (0, 0) up to (10, 10) with the text on a segment to the right, on layer 0.
    CPulloutLine* AddLeader(const char* text)
    {
        CLine line;
        for (const CDPoint& p : {CDPoint(0, 0), CDPoint(10, 10), CDPoint(20, 10)})
            line.AddPt(p.x, p.y);
        auto* leader = new CPulloutLine(&line, CString(text));
        // The leader's own text distance is handed back to it, so the text is placed by the
        // leader's value and not by a number chosen here.
        leader->SetPulloutTextPosAngle(leader->m_dTextDist);
        // The list holds the very object that is returned, so a test can still change the leader
        // after this, as the writing test does with its mark. Callers don't delete it.
        View()->GetManage()->AddTail(leader, 0);
        return leader;
    }
};

} // namespace

// The drawing's two LEADER entities must end in different counters: the one with three vertices is
// read, while the one with a single vertex, which makes no segment, is dropped.
TEST_F(HostLeaderTest, LeadersOfTheEntitiesSectionAreReadAndCounted)
{
    const std::string input = PathOf("leaders.dxf");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(input, std::ios::binary | std::ios::trunc) << kDrawing;
    HostReadReport report;
    CString error;
    ASSERT_TRUE(CHostDxfReader(100, 1000.0).Read(View(), input.c_str(), report, error)) << error.GetString();
    EXPECT_EQ(report.read["LEADER"], 1);
    EXPECT_EQ(report.dropped["LEADER"], 1);

    std::vector<CPulloutLine*> leaders;
    CMyObList* list = View()->GetManage()->GetStrokeList();
    // GetNext returns the current entity and moves pos on, so the loop has no step of its own.
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* leader = dynamic_cast<CPulloutLine*>(static_cast<CStroke*>(list->GetNext(pos))))
            leaders.push_back(leader);
    }
    // This has to stop the test on failure, because leaders[0] below needs an element.
    ASSERT_EQ(leaders.size(), 1u);
    CPulloutLine& leader = *leaders[0];
    // Metres at 1:100: ten paper millimetres a metre.
    ASSERT_EQ(leader.m_pLine->GetSize(), 3);
    // One metre is 1000 mm, and 1000 / 100 = 10 mm on paper, so the vertex (1, 2) becomes (10, 20)
    // and the third, (5, 4), becomes (50, 40).
    EXPECT_EQ(*leader.m_pLine->GetPt(0), CDPoint(10, 20, 0));
    EXPECT_EQ(*leader.m_pLine->GetPt(2), CDPoint(50, 40, 0));
    // The entity brings no text, yet the leader still has a text object, with an empty string.
    EXPECT_EQ(leader.m_pText->GetString(), "");
    const int walls = leader.GetProperty(kPropLayer);
    // An index above 0 shows that the name was resolved and did not fall back to layer 0. Mark and
    // line keep a layer property of their own, so both are compared with it.
    EXPECT_GT(walls, 0);
    EXPECT_EQ(leader.m_pMark->GetProperty(kPropLayer), walls);
    EXPECT_EQ(leader.m_pLine->GetProperty(kPropLayer), walls);

    const HostDrawingSummary summary = SummarizeDrawing(View());
    EXPECT_EQ(summary.entitiesByKind.at("leader"), 1);
    // Matching both rows as one string also fixes their order; the polyline counted is the
    // drawing's LINE.
    EXPECT_NE(FormatDrawingSummary(summary).find("  polyline: 1\n  leader: 1\n"), std::string::npos)
        << FormatDrawingSummary(summary);
}

TEST_F(HostLeaderTest, LeaderIsWrittenAsItsPolylineMarkAndText)
{
    CPulloutLine* leader = AddLeader("法面");
    // The type is set before writing because the mark's pieces in the file depend on it.
    leader->m_pMark->m_type = kMarkOpenArrow;
    const std::string output = PathOf("leader.dxf");
    CString error;
    ASSERT_TRUE(WriteDrawingDxf(View(), output.c_str(), 100, 1000.0, error, nullptr)) << error.GetString();
    const std::vector<std::string> listing = dxf_audit::Audit(output);
    EXPECT_TRUE(dxf_audit::Problems(listing).empty());
    // The polyline and the arrow's two barbs as one polyline.
    EXPECT_EQ(dxf_audit::LinesStartingWith(listing, {"LWPOLYLINE "}).size(), 2u);
    const std::vector<std::string> texts = dxf_audit::LinesStartingWith(listing, {"TEXT "});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(std::string(" text=") + "法面"), std::string::npos) << texts[0];
}

TEST_F(HostLeaderTest, LeaderIsDrawnIntoAPicture)
{
    AddLeader("AB");
    const std::string path = PathOf("leader.png");
    CString error;
    ASSERT_TRUE(RenderDrawing(View(), path.c_str(), HostPictureKind::Png, 200, 200, error)) << error.GetString();
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // A failed load still returns a surface, but one without pixels, so the status is checked
    // before the data is touched.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // Cairo asks for a flush before a surface's memory is read directly.
    cairo_surface_flush(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // Rows are stepped by the stride, which may be larger than four bytes times the width.
    const auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
    // The corner pixel stands for the background, so the count relies on nothing being drawn
    // there.
    const uint32_t background = pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(png); ++x)
            drawn += pixel(x, y) != background;
    cairo_surface_destroy(png);
    // A blank picture counts 0 of its 40,000 pixels; the threshold also rules out a few stray
    // ones.
    EXPECT_GT(drawn, 100);
}
