// Drawings written as SXF files of both forms and read back through the host's format: the kinds that
// SXF holds come back as they went, the others as the entities they are written as; layers by name,
// line types by pattern, colour and width, geometry within 1e-6 mm; the feature-comment file and the
// AP202 file of one drawing read to the same entities.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeObj.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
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
#include "host/HostRender.h"
#include "host/HostView.h"
#include "host/exchange/DrawingFormats.h"
#include "host/exchange/SxfFormat.h"
#include "tests/host/TempFolder.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// A text of several lines is seen as its lines, one text each, as SXF holds it.
std::vector<Seen> SeeDrawing(CHostView* view)
{
    std::vector<Seen> seen;
    const auto see = [&](CStroke* entity) {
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
    };
    CMyObList* list = view->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        auto* text = dynamic_cast<CText*>(entity);
        if (text == nullptr || !text->IsMultilineText()) {
            see(entity);
            continue;
        }
        const OwnedList lines(text->SeparateByLRLF());
        for (POSITION at = lines->GetHeadPosition(); at;)
            see(static_cast<CStroke*>(lines->GetNext(at)));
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

// A test's name from its example's file name.
std::string ExampleTestName(const testing::TestParamInfo<Example>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!isalnum((unsigned char)c))
            c = '_';
    return name;
}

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
                         ExampleTestName);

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

namespace {

// The marks of a dimension (start, end) or of a leader (its tip).
std::vector<CMarkPoint*> MarksOf(CStroke* entity)
{
    if (auto* dimension = dynamic_cast<CSizeObj*>(entity))
        return {dimension->m_pMarkS, dimension->m_pMarkE};
    if (auto* leader = dynamic_cast<CPulloutLine*>(entity))
        return {leader->m_pMark};
    return {};
}

// Marks that point somewhere: arrowheads and ticks, not circles.
bool Turns(const CMarkPoint* mark)
{
    return mark != nullptr && mark->m_type != kMarkNone && mark->m_type != kMarkHollowCircle &&
           mark->m_type != kMarkFilledCircle;
}

// Same tip within 1e-6 mm; a mark that points, the same direction within 1e-6.
bool SameMark(const CMarkPoint* a, const CMarkPoint* b)
{
    if ((a == nullptr) != (b == nullptr))
        return false;
    if (a == nullptr || a->m_type == kMarkNone)
        return true;
    if (std::fabs(a->m_position.x - b->m_position.x) > 1e-6 || std::fabs(a->m_position.y - b->m_position.y) > 1e-6)
        return false;
    return !Turns(a) || (std::fabs(std::cos(a->m_direction) - std::cos(b->m_direction)) <= 1e-6 &&
                         std::fabs(std::sin(a->m_direction) - std::sin(b->m_direction)) <= 1e-6);
}

std::string MarkText(const CMarkPoint* mark)
{
    if (mark == nullptr)
        return "none";
    return "type " + std::to_string(mark->m_type) + " at " + std::to_string(mark->m_position.x) + ", " +
           std::to_string(mark->m_position.y) + " towards " + std::to_string(mark->m_direction);
}

bool WriteDxf(CHostView* view, const std::string& path, int scale, CString& error)
{
    const DrawingExchangeSettings settings{scale, _dxf_mm_m()};
    return FindDrawingFormat("DXF")->Write(view, path.c_str(), settings, error, {});
}

// The vertices of every LWPOLYLINE of a DXF file: x and y in turn.
std::vector<std::vector<double>> DxfPolylines(const std::string& path)
{
    std::vector<std::vector<double>> polylines;
    std::ifstream in(path);
    std::string code, value;
    bool inPolyline = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int group = std::atoi(code.c_str());
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        if (group == 0) {
            inPolyline = value == "LWPOLYLINE";
            if (inPolyline)
                polylines.emplace_back();
        } else if (inPolyline && (group == 10 || group == 20)) {
            polylines.back().push_back(std::atof(value.c_str()));
        }
    }
    return polylines;
}

bool HoldsPolyline(const std::vector<std::vector<double>>& polylines, const std::vector<double>& wanted)
{
    // DXF units are paper millimetres times the scale and unit factor: 1e-7 stays below 1e-6 mm here.
    for (const std::vector<double>& polyline : polylines) {
        if (polyline.size() != wanted.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < wanted.size() && same; ++i)
            same = std::fabs(polyline[i] - wanted[i]) <= 1e-7;
        if (same)
            return true;
    }
    return false;
}

// The drawing of an example: a document as it is, a run script run on a new drawing and saved.
std::string ExampleDrawing(const std::string& name, const TempFolder& folder)
{
    const std::string path = std::string(ZELVA_EXAMPLES) + "/" + name;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".run")
        return path;
    const std::string saved = folder.PathOf("run.zdoc");
    const std::string command = std::string("'") + ZELVA_HOST_PROGRAM + "' run '" + path + "' --save '" + saved +
                                "' >/dev/null 2>&1 </dev/null";
    return std::system(command.c_str()) == 0 ? saved : std::string();
}

class SxfMarksRoundTripTest : public ::testing::TestWithParam<Example> {};

}  // namespace

// The marks of dimensions and leaders read from SXF of either form stand and point as the document's
// own do: in the drawing read (each dimension and leader that comes back as one) and in the DXF file
// written of it (every arrowhead and tick of the document's, those drawn as plain entities too).
TEST_P(SxfMarksRoundTripTest, MarksComeBackWhereTheDocumentDrawsThem)
{
    TempFolder folder("zelva-sxf-marks");
    const std::string example = ExampleDrawing(GetParam().name, folder);
    ASSERT_FALSE(example.empty()) << "the example script did not run";

    SxfDrawingRoundTrip source;
    std::string why;
    ASSERT_TRUE(source.Read(example, why)) << why;
    const int scale = source.View()->GetHostDocument()->m_nScale;
    CString error;
    ASSERT_TRUE(WriteDxf(source.View(), folder.PathOf("document.dxf"), scale, error)) << error.GetString();
    const std::string paths[2] = {folder.PathOf("drawing.sfc"), folder.PathOf("drawing.p21")};
    for (const std::string& path : paths)
        ASSERT_TRUE(WriteSxfDrawing(source.View(), path.c_str(), error)) << error.GetString();

    // The arrowheads and ticks of the document as the DXF writer writes them, alone in a file of their own.
    std::vector<CStroke*> callouts;
    TestHost marksOnly;
    ASSERT_TRUE(marksOnly.Open());
    CMyObList* list = source.View()->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        const std::vector<CMarkPoint*> marks = MarksOf(entity);
        if (marks.empty())
            continue;
        callouts.push_back(entity);
        for (CMarkPoint* mark : marks) {
            if (!Turns(mark))
                continue;
            std::unique_ptr<CMyObList> pieces(mark->TransformIntoLines());
            for (POSITION piece = pieces->GetHeadPosition(); piece;)
                marksOnly.View()->GetManage()->AddTail(static_cast<CStroke*>(pieces->GetNext(piece)), 0);
        }
    }
    ASSERT_TRUE(WriteDxf(marksOnly.View(), folder.PathOf("marks.dxf"), scale, error)) << error.GetString();
    // Those the document's own DXF file holds (a leader without leg draws no tip).
    const std::vector<std::vector<double>> written = DxfPolylines(folder.PathOf("document.dxf"));
    std::vector<std::vector<double>> wanted;
    for (const std::vector<double>& piece : DxfPolylines(folder.PathOf("marks.dxf")))
        if (HoldsPolyline(written, piece))
            wanted.push_back(piece);
    ASSERT_FALSE(wanted.empty());

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SxfDrawingRoundTrip read;
        ASSERT_TRUE(read.Read(path, why)) << why;
        const std::string dxf = path + ".dxf";
        ASSERT_TRUE(WriteDxf(read.View(), dxf, scale, error)) << error.GetString();
        const std::vector<std::vector<double>> back = DxfPolylines(dxf);
        int missing = 0;
        for (const std::vector<double>& piece : wanted)
            missing += HoldsPolyline(back, piece) ? 0 : 1;
        EXPECT_EQ(missing, 0) << "of " << wanted.size() << " pieces of arrowheads and ticks";

        // Each dimension and leader that comes back as one has the marks of the document's.
        const std::vector<Seen> seen = SeeDrawing(read.View());
        std::vector<CStroke*> readBack;
        CMyObList* entities = read.View()->GetManage()->GetStrokeList();
        for (POSITION pos = entities->GetHeadPosition(); pos;)
            readBack.push_back(static_cast<CStroke*>(entities->GetNext(pos)));
        for (CStroke* entity : callouts) {
            const std::string kind = EntityKindName(entity);
            const std::string comesBackAs = ComesBackAs(entity, kind);
            if (comesBackAs.empty())
                continue;
            Seen wantedSeen;
            wantedSeen.points = DefiningPoints(entity);
            CStroke* twin = nullptr;
            for (std::size_t i = 0; i < seen.size() && twin == nullptr; ++i)
                if (seen[i].kind == comesBackAs && SamePoints(wantedSeen, seen[i]))
                    twin = readBack[i];
            ASSERT_NE(twin, nullptr) << kind;
            const std::vector<CMarkPoint*> marks = MarksOf(entity), marksBack = MarksOf(twin);
            ASSERT_EQ(marks.size(), marksBack.size());
            for (std::size_t i = 0; i < marks.size(); ++i)
                EXPECT_TRUE(SameMark(marks[i], marksBack[i]))
                    << kind << " mark " << i << ": " << MarkText(marks[i]) << " came back " << MarkText(marksBack[i]);
        }
    }
}

// Angle, arc-length, radius and linear dimensions, their arrows inside and outside, read from either form
// have their marks where the drawing of the document put them, before they are drawn themselves.
TEST(SxfMarksRoundTripKindsTest, EveryKindOfDimensionHasItsMarksPlacedAsDrawn)
{
    TempFolder folder("zelva-sxf-mark-kinds");
    TestHost host;
    ASSERT_TRUE(host.Open());
    CObjManage* manage = host.View()->GetManage();
    for (int direct : {1, 3}) {
        const double y = direct == 1 ? 0.0 : -80.0;
        CDPoint vertex(-60.0, y), p1(-20.0, y + 5.0), p2(-40.0, y + 40.0);
        auto* angle = new CSizeAngle(&vertex, &p1, &p2);
        CDPoint centre(20.0, y - 10.0);
        CArc measured(&centre, 30.0, 1, 0.3, 1.4);
        auto* arcLength = new CSizeArc(&measured);
        auto* radius = new CSizeRadius;
        radius->m_ptSizeS = CDPoint(80.0, y);
        radius->m_ptSizeE = CDPoint(95.0, y + 20.0);
        auto* linear = new CSizeLine;
        linear->m_ptSubS = CDPoint(120.0, y);
        linear->m_ptSubE = CDPoint(150.0, y + 10.0);
        linear->m_ptSizeS = CDPoint(115.0, y + 15.0);
        linear->m_ptSizeE = CDPoint(145.0, y + 25.0);
        for (CSizeObj* dimension : std::initializer_list<CSizeObj*>{angle, arcLength, radius, linear}) {
            dimension->m_nDirectType = direct;
            manage->AddTail(dimension, 0);
        }
    }
    // Drawn once: the marks stand where a picture puts them.
    CString error;
    ASSERT_TRUE(RenderDrawing(host.View(), folder.PathOf("drawn.svg").c_str(), HostPictureKind::Svg, 400, 300, error))
        << error.GetString();
    std::vector<CSizeObj*> drawn;
    for (POSITION pos = manage->GetStrokeList()->GetHeadPosition(); pos;)
        drawn.push_back(static_cast<CSizeObj*>(manage->GetStrokeList()->GetNext(pos)));

    for (const char* name : {"kinds.sfc", "kinds.p21"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.PathOf(name);
        ASSERT_TRUE(WriteSxfDrawing(host.View(), path.c_str(), error)) << error.GetString();
        SxfDrawingRoundTrip read;
        std::string why;
        ASSERT_TRUE(read.Read(path, why)) << why;
        std::vector<CSizeObj*> back;
        CMyObList* list = read.View()->GetManage()->GetStrokeList();
        for (POSITION pos = list->GetHeadPosition(); pos;)
            if (auto* dimension = dynamic_cast<CSizeObj*>(static_cast<CStroke*>(list->GetNext(pos))))
                back.push_back(dimension);
        ASSERT_EQ(back.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::string kind = EntityKindName(drawn[i]);
            EXPECT_TRUE(SameMark(drawn[i]->m_pMarkS, back[i]->m_pMarkS))
                << kind << " " << i << " start: " << MarkText(drawn[i]->m_pMarkS) << " came back " << MarkText(back[i]->m_pMarkS);
            EXPECT_TRUE(SameMark(drawn[i]->m_pMarkE, back[i]->m_pMarkE))
                << kind << " " << i << " end: " << MarkText(drawn[i]->m_pMarkE) << " came back " << MarkText(back[i]->m_pMarkE);
        }
    }
}

// The radius dimension of the slope dimensions document read back from SXF of either form draws as the
// document's: its line on past the arrow to the end the file holds, its centre mark as large as the circle
// written for it. The DXF polylines of the document's radius dimension are in the DXF written of what was
// read, within 1e-6 mm.
TEST(SxfRadiusRoundTripTest, RadiusDimensionDrawsAsTheDocumentsInBothForms)
{
    TempFolder folder("zelva-sxf-radius");
    SxfDrawingRoundTrip source;
    std::string why;
    ASSERT_TRUE(source.Read(std::string(ZELVA_EXAMPLES) + "/slope-dimensions.zdoc", why)) << why;
    const int scale = source.View()->GetHostDocument()->m_nScale;
    CString error;
    const std::string paths[2] = {folder.PathOf("dimensions.sfc"), folder.PathOf("dimensions.p21")};
    for (const std::string& path : paths)
        ASSERT_TRUE(WriteSxfDrawing(source.View(), path.c_str(), error)) << error.GetString();

    // The document's radius dimension alone in a DXF file: its centre mark, arrow and line.
    TestHost alone;
    ASSERT_TRUE(alone.Open());
    CMyObList* list = source.View()->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        auto* entity = static_cast<CStroke*>(list->GetNext(pos));
        if (entity->GetStrokeType() == kStrokeSize && static_cast<CSizeObj*>(entity)->GetSizeType() == 1) {
            CDPoint none(0.0, 0.0);
            alone.View()->GetManage()->AddTail(entity->Copy(&none), 0);
        }
    }
    ASSERT_TRUE(WriteDxf(alone.View(), folder.PathOf("radius.dxf"), scale, error)) << error.GetString();
    const std::vector<std::vector<double>> wanted = DxfPolylines(folder.PathOf("radius.dxf"));
    ASSERT_EQ(wanted.size(), 3u);

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        SxfDrawingRoundTrip read;
        ASSERT_TRUE(read.Read(path, why)) << why;
        ASSERT_TRUE(WriteDxf(read.View(), path + ".dxf", scale, error)) << error.GetString();
        const std::vector<std::vector<double>> back = DxfPolylines(path + ".dxf");
        for (std::size_t i = 0; i < wanted.size(); ++i)
            EXPECT_TRUE(HoldsPolyline(back, wanted[i])) << "polyline " << i << " of " << wanted[i].size() / 2
                                                        << " points from " << wanted[i][0] << ", " << wanted[i][1];
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SxfMarksRoundTripTest,
                         testing::Values(Example{"slope-dimensions.zdoc"}, Example{"slope-leaders.zdoc"},
                                         Example{"rockfall-net.run"}),
                         ExampleTestName);
