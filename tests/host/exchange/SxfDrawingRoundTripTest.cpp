// Drawings written as SXF files of both forms and read back through the host's format: the kinds that
// SXF holds come back as they went, the others as the entities they are written as; layers by name,
// line types by pattern, colour and width, geometry within 1e-6 mm; the feature-comment file and the
// AP202 file of one drawing read to the same entities.
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutBalloon.h"
#include "core/operations/Hatch.h"
#include "core/entities/MyObList.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Stroke.h"
#include "core/entities/Vect.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/linetypes/LineType2.h"
#include "core/document/ObjManage.h"
#include "host/HostDocument.h"
#include "host/HostDrawingSummary.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/SxfFormat.h"
#include "tests/host/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

// One entity as the comparison sees it.
struct Seen {
    std::string kind;
    std::string comesBackAs;   // the kind it is read back as; empty: only as the plain entities it draws
    bool styled = true;        // written with a line type (texts carry colour and layer only)
    std::vector<CDPoint> points;   // what places a dimension or leader: its defining points, its vertices
    std::string layer;
    int segments = 0;
    std::vector<double> pattern;
    COLORREF colour = 0;
    double width = 0.0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// What an entity of a drawing is read back as: SXF holds lines, arcs, circles, ellipses, texts, point
// marks, hatches of the built-in patterns, images, dimensions of direct types 1 and 3 and leaders;
// splines come back as polylines, arc-length dimensions as angle dimensions; dimensions of direct types
// 0 and 2, jointed dimensions, rebar-mark leaders, balloons but circle ones that draw their main text, texts with
// symbols, hatches of pattern files and blocks as the plain entities they are written as.
std::string ComesBackAs(CStroke* entity, const std::string& kind)
{
    switch (entity->GetStrokeType()) {
    case kStrokeSpline: return "polyline";
    case kStrokeText: return static_cast<CText*>(entity)->IsTextWithSymbol() ? "" : kind;
    case kStrokeHatch: {
        const CString pattern = static_cast<CHatch*>(entity)->GetPatternName();
        return pattern.GetLength() > 0 && pattern[0] == '_' ? kind : "";
    }
    case kStrokeBlock: return "";
    case kStrokeSize: {
        auto* dimension = static_cast<CSizeObj*>(entity);
        const int type = dimension->m_nDirectType;
        if (dimension->GetSizeType() == 3 || (type != 1 && type != 3))
            return "";
        return dimension->GetSizeType() == 4 ? "dimension (angle)" : kind;
    }
    case kStrokePullout: {
        auto* leader = static_cast<CPulloutLine*>(entity);
        if (leader->GetPulloutType() == 2)
            return "";
        if (leader->GetPulloutType() == 3) {
            auto* balloon = static_cast<CPulloutBalloon*>(entity);
            return balloon->GetBalloonType() == kBalloonCircle && balloon->GetMainTextDrawing() ? kind : "";
        }
        return kind;
    }
    default: return kind;
    }
}

// The points a dimension or leader stands on, for those whose value text and tips are placed anew when
// they are drawn (their extent may change with that).
std::vector<CDPoint> DefiningPoints(CStroke* entity)
{
    std::vector<CDPoint> points;
    if (auto* line = dynamic_cast<CSizeLine*>(entity))
        points = {line->m_ptSizeS, line->m_ptSizeE, line->m_ptSubS, line->m_ptSubE};
    else if (auto* radius = dynamic_cast<CSizeRadius*>(entity))
        points = {radius->m_ptSizeS, radius->m_ptSizeE};
    else if (auto* angle = dynamic_cast<CSizeArc*>(entity))
        points = {angle->GetOri(), angle->GetSizeS(), angle->GetSizeE()};
    else if (auto* leader = dynamic_cast<CPulloutLine*>(entity))
        for (int i = 0; i < leader->m_pLine->GetSize(); ++i)
            points.push_back(*leader->m_pLine->GetPt(i));
    return points;
}

bool SamePoints(const Seen& a, const Seen& b)
{
    if (a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (std::fabs(a.points[i].x - b.points[i].x) > 1e-6 || std::fabs(a.points[i].y - b.points[i].y) > 1e-6)
            return false;
    return true;
}

std::vector<Seen> SeeDrawing(CHostView* view)
{
    std::vector<Seen> seen;
    CMyObList* list = view->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        Seen s;
        s.kind = EntityKindName(entity);
        s.comesBackAs = ComesBackAs(entity, s.kind);
        s.styled = entity->GetStrokeType() != kStrokeText;
        s.points = DefiningPoints(entity);
        if (CLayer* layer = view->GetLayers()->GetLayer(entity->GetProperty(1)))
            s.layer = layer->m_name.GetString();
        const int type = entity->GetDependLineTypeId();
        if (type >= 0 && type < view->GetLineTypes()->GetSize()) {
            auto* lineType = static_cast<CLineType2*>(view->GetLineTypes()->GetAt(type));
            s.segments = lineType->m_segCount;
            s.pattern.assign(lineType->m_segments, lineType->m_segments + lineType->m_segCount);
            s.colour = lineType->m_stdColor;
            s.width = lineType->m_widthMm;
        }
        const CVect box = entity->GetMinMax();
        s.minX = box.start.x;
        s.minY = box.start.y;
        s.maxX = box.end.x;
        s.maxY = box.end.y;
        seen.push_back(s);
    }
    return seen;
}

bool SameGeometry(const Seen& a, const Seen& b)
{
    return std::fabs(a.minX - b.minX) <= 1e-6 && std::fabs(a.minY - b.minY) <= 1e-6 &&
           std::fabs(a.maxX - b.maxX) <= 1e-6 && std::fabs(a.maxY - b.maxY) <= 1e-6;
}

// Colours as the reader gives them: the predefined yellow reads as 255, 252, 0.
COLORREF ReadColour(COLORREF colour) { return colour == RGB(255, 255, 0) ? RGB(255, 252, 0) : colour; }

bool SameStyle(const Seen& a, const Seen& b)
{
    if (a.layer != b.layer || ReadColour(a.colour) != ReadColour(b.colour))
        return false;
    if (!a.styled || !b.styled)
        return true;
    if (a.segments != b.segments || std::fabs(a.width - b.width) > 1e-9)
        return false;
    for (size_t i = 0; i < a.pattern.size(); ++i)
        if (std::fabs(a.pattern[i] - b.pattern[i]) > 1e-9)
            return false;
    return true;
}

std::map<std::string, int> KindsOf(const std::vector<Seen>& seen)
{
    std::map<std::string, int> kinds;
    for (const Seen& s : seen)
        ++kinds[s.kind];
    return kinds;
}

class SxfDrawingRoundTrip {
public:
    // Reads path (any format the host knows) into a new drawing.
    bool Read(const std::string& path, std::string& why)
    {
        if (!m_host.Open()) {
            why = "no host";
            return false;
        }
        std::string error;
        const IDrawingFormat* format = DrawingFormatOfFile(path.c_str(), error);
        if (!format) {
            why = error;
            return false;
        }
        const DrawingExchangeSettings settings{m_host.Document()->m_nScale, _dxf_mm_m()};
        HostReadReport report;
        CString message;
        if (!format->Read(m_host.View(), path.c_str(), settings, report, message, {})) {
            why = message.GetString();
            return false;
        }
        m_report = report;
        return true;
    }
    CHostView* View() { return m_host.View(); }
    const HostReadReport& Report() const { return m_report; }

private:
    TestHost m_host;
    HostReadReport m_report;
};

// Kinds that the plain entities of others are made of: more of them may come back than went.
bool IsPieceKind(const std::string& kind)
{
    return kind == "polyline" || kind == "arc" || kind == "circle" || kind == "text" || kind == "leader";
}

struct Example {
    const char* name;
};

class SxfDrawingRoundTripTest : public ::testing::TestWithParam<Example> {};

}  // namespace

TEST_P(SxfDrawingRoundTripTest, KindsComeBackAsWrittenAndBothFormsReadAlike)
{
    const std::string example = std::string(ZELVA_EXAMPLES) + "/" + GetParam().name;
    TempFolder folder("zelva-sxf-round-trip");
    const std::string sfc = (folder.Folder() / "drawing.sfc").string();
    const std::string p21 = (folder.Folder() / "drawing.p21").string();

    std::vector<Seen> in;
    {
        SxfDrawingRoundTrip source;
        std::string why;
        ASSERT_TRUE(source.Read(example, why)) << why;
        in = SeeDrawing(source.View());
        for (const std::string& path : {sfc, p21}) {
            CString error;
            ASSERT_TRUE(WriteSxfDrawing(source.View(), path.c_str(), error)) << error.GetString();
        }
    }
    std::vector<Seen> out[2];
    const std::string paths[2] = {sfc, p21};
    for (int form = 0; form < 2; ++form) {
        SxfDrawingRoundTrip read;
        std::string why;
        ASSERT_TRUE(read.Read(paths[form], why)) << why;
        out[form] = SeeDrawing(read.View());
    }

    // Both forms read to the same entities, in the same order.
    ASSERT_EQ(out[0].size(), out[1].size());
    for (size_t i = 0; i < out[0].size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entity " << i << " " << out[0][i].kind);
        EXPECT_EQ(out[0][i].kind, out[1][i].kind);
        EXPECT_TRUE(SameStyle(out[0][i], out[1][i]));
        EXPECT_TRUE(SameGeometry(out[0][i], out[1][i]));
    }

    // The kinds in -> out, for the record.
    const std::map<std::string, int> kindsIn = KindsOf(in), kindsOut = KindsOf(out[0]);
    std::string table;
    for (const auto& [kind, count] : kindsIn)
        table += "  " + kind + ": " + std::to_string(count) + " -> " +
                 std::to_string(kindsOut.count(kind) ? kindsOut.at(kind) : 0) + "\n";
    for (const auto& [kind, count] : kindsOut)
        if (!kindsIn.count(kind))
            table += "  (new) " + kind + ": " + std::to_string(count) + "\n";
    RecordProperty("kinds", table);

    // Every entity comes back as the kind it is read back as, on its layer, in its line type, where it
    // was (dimensions and leaders: their value texts and tips are placed anew when drawn).
    std::map<std::string, int> expected;
    for (const Seen& entity : in) {
        if (entity.comesBackAs.empty())
            continue;
        ++expected[entity.comesBackAs];
        const bool placedAnew = !entity.points.empty();
        bool found = false;
        for (const Seen& back : out[0])
            found = found || (back.kind == entity.comesBackAs && SameStyle(entity, back) &&
                              (placedAnew ? SamePoints(entity, back) : SameGeometry(entity, back)));
        EXPECT_TRUE(found) << entity.kind << " on " << entity.layer << " at " << entity.minX << ", " << entity.minY
                           << " .. " << entity.maxX << ", " << entity.maxY;
    }
    for (const auto& [kind, count] : expected) {
        const int back = kindsOut.count(kind) ? kindsOut.at(kind) : 0;
        if (IsPieceKind(kind))
            EXPECT_GE(back, count) << kind;
        else
            EXPECT_EQ(back, count) << kind;
    }
    for (const auto& [kind, count] : kindsOut)
        EXPECT_TRUE(expected.count(kind) || IsPieceKind(kind)) << kind << " came back from nothing";
}

INSTANTIATE_TEST_SUITE_P(Examples, SxfDrawingRoundTripTest,
                         testing::Values(Example{"slope-plan.dxf"}, Example{"slope-face.zdoc"},
                                         Example{"slope-dimensions.zdoc"}, Example{"slope-leaders.zdoc"}),
                         [](const testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });

// A placed block comes back as its entities, grouped, where the block showed them; an arc-length
// dimension as an angle dimension on the same arc.
TEST(SxfDrawingRoundTripBlocksTest, BlocksAsGroupedEntitiesAndArcLengthsAsAngles)
{
    TempFolder folder("zelva-sxf-blocks");
    const std::string path = (folder.Folder() / "blocks.sfc").string();
    CVect shown;
    {
        TestHost host;
        ASSERT_TRUE(host.Open());
        auto* source = new CMyObList;
        auto* line = new CLine;
        line->AddPt(0.0, 0.0);
        line->AddPt(20.0, 10.0);
        source->AddTail(line);
        CDPoint centre(5.0, 5.0, 0);
        source->AddTail(new CArc(&centre, 3.0, 0, 0.0, 6.283185308));
        auto* block = new CBlock("部品", source);
        block->SetEntName("部品");
        block->m_ptInsert = CDPoint(-100.0, -50.0, 0);
        shown = block->GetMinMax();
        host.View()->GetManage()->AddTail(block, 0);
        CDPoint arcCentre(0.0, -60.0, 0);
        CArc measured(&arcCentre, 30.0, 1, 0.0, 1.0);
        host.View()->GetManage()->AddTail(new CSizeArc(&measured), 0);
        CString error;
        ASSERT_TRUE(WriteSxfDrawing(host.View(), path.c_str(), error)) << error.GetString();
    }
    SxfDrawingRoundTrip read;
    std::string why;
    ASSERT_TRUE(read.Read(path, why)) << why;
    const std::vector<Seen> out = SeeDrawing(read.View());
    std::map<std::string, int> kinds = KindsOf(out);
    EXPECT_EQ(kinds["polyline"], 1);
    EXPECT_EQ(kinds["circle"], 1);
    EXPECT_EQ(kinds["dimension (angle)"], 1);
    EXPECT_EQ(kinds.count("block"), 0u);
    // The block's entities share one group, and stand where the block showed them.
    std::set<int> groups;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    CMyObList* list = read.View()->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        if (entity->GetStrokeType() != kStrokeLine && entity->GetStrokeType() != kStrokeArc)
            continue;
        groups.insert(entity->GetGroupID());
        const CVect box = entity->GetMinMax();
        minX = std::min(minX, box.start.x);
        minY = std::min(minY, box.start.y);
        maxX = std::max(maxX, box.end.x);
        maxY = std::max(maxY, box.end.y);
    }
    EXPECT_EQ(groups, std::set<int>{1});
    EXPECT_NEAR(minX, shown.start.x, 1e-6);
    EXPECT_NEAR(minY, shown.start.y, 1e-6);
    EXPECT_NEAR(maxX, shown.end.x, 1e-6);
    EXPECT_NEAR(maxY, shown.end.y, 1e-6);
}
