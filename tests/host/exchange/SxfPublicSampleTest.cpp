// A public sample drawing of every feature kind (test data of another converter, in its
// feature-comment form) read as a drawing: the entities per kind, the same from the AP202 form the
// library writes of it, and the features no converter takes counted as skipped.
#include "core/document/ObjManage.h"
#include "core/entities/Line.h"
#include "core/entities/MyObList.h"
#include "core/operations/Hatch.h"
#include "host/HostDocument.h"
#include "host/HostDrawingSummary.h"
#include "host/HostView.h"
#include "host/exchange/SxfFormat.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfTransfer.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

class SxfPublicSampleTest : public HostFixture {};

// The directions (degrees, 0 .. 180) of the lines a hatch generated.
std::set<int> HatchDirections(CHatch* hatch)
{
    std::set<int> directions;
    for (POSITION pos = hatch->m_pHatchList->GetHeadPosition(); pos;) {
        auto* line = dynamic_cast<CLine*>(static_cast<CObject*>(hatch->m_pHatchList->GetNext(pos)));
        if (!line || line->GetSize() < 2)
            continue;
        const CDPoint a = *line->GetPt(0), b = *line->GetPt(line->GetSize() - 1);
        int degrees = (int)std::lround(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI);
        directions.insert((degrees + 360) % 180);
    }
    return directions;
}

}  // namespace

TEST_F(SxfPublicSampleTest, ReadsAsADrawingInBothForms)
{
    TempFolder folder("zelva-sxf-public");
    const std::string sfc = std::string(ZELVA_FIXTURES) + "/sxf/public/shapes.sfc";
    SxfHeldFile held;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, sfc, held)) << SxfLastFailure(SxfFace::FeatureComment);
    const std::string p21 = folder.PathOf("shapes.p21");
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, p21, held)) << SxfLastFailure(SxfFace::Ap202);

    const std::map<std::string, int> kinds = {
        {"polyline", 55},          {"arc", 2},      {"circle", 6},     {"ellipse", 2},
        {"closed spline", 1},      {"text", 18},    {"point mark", 7}, {"dimension (radius)", 2},
        {"dimension (linear)", 1}, {"dimension (angle)", 1},          {"leader", 1},
        {"leader (balloon)", 1},   {"hatch", 2}};
    for (const std::string& path : {sfc, p21}) {
        SCOPED_TRACE(path);
        HostReadReport report;
        CString error;
        ASSERT_TRUE(ReadSxfDrawing(View(), path.c_str(), {Document()->m_nScale, 1.0}, report, error))
            << error.GetString();
        const HostDrawingSummary summary = SummarizeDrawing(View());
        EXPECT_EQ(summary.entitiesByKind, kinds);
        EXPECT_EQ(summary.layersUsed.size(), 5u);
        EXPECT_DOUBLE_EQ(Document()->m_paper.width, 420.0);
        // The sheet's frame from (10, 10) to (410, 287), centred.
        EXPECT_NEAR(summary.minX, -200.0, 1e-6);
        EXPECT_NEAR(summary.maxY, 138.5, 1e-6);
        // The hatching's outer curve is three pieces (a polyline, an arc, a polyline): each piece is a
        // boundary of its own, so the open L of the first takes the 45 degree set only (the 135 degree
        // lines cross it once), the arc none, and the two-point line is no outline.
        std::set<std::set<int>> hatchDirections;
        CMyObList* list = View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (auto* hatch = dynamic_cast<CHatch*>(static_cast<CObject*>(list->GetNext(pos))))
                hatchDirections.insert(HatchDirections(hatch));
        std::string seen;
        for (const auto& directions : hatchDirections) {
            seen += "{";
            for (int d : directions)
                seen += std::to_string(d) + " ";
            seen += "}";
        }
        EXPECT_EQ(hatchDirections, (std::set<std::set<int>>{{}, {45}})) << seen;
    }
}
