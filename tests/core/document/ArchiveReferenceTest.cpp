// Reference records of the drawing's classes in tests/fixtures/archives, one per class and per version
// whose layout differs: each is read into a fresh object, checked, and written again byte for byte.
//
// The files are written by this test, on purpose only: run core_tests with ZELVA_WRITE_ARCHIVE_FIXTURES=1
// (and --gtest_filter='*ArchiveReferenceTest*') and the samples below are stored over the fixtures before
// they are checked. Without it the test only reads and compares, so a changed record fails here at once.
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Spline.h"
#include "core/entities/Stroke.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "tests/support/ArchiveRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace archive_bytes;

// The versions at which entity headers gain the fill colour and the name.
constexpr int kWithFill = 150;
constexpr int kWithName = 500;
// The versions at which the layer record gains its export name and flags (the table its active layer
// and two host settings), and the table its third host setting.
constexpr int kLayerFull = 300;
constexpr int kLayerThirdSetting = 304;

constexpr COLORREF kSampleFill = 0x00A1B2C3;

// "壁" and "通り芯" in Shift-JIS, as the archive stores them.
const std::string kWall = "\x95\xC7";
const std::string kGrid = "\x92\xCA\x82\xE8\x90\x63";

std::string FixturePath(const std::string& file)
{
    const char* root = std::getenv("ZELVA_FIXTURES");
    return std::string(root ? root : ZELVA_FIXTURES) + "/archives/" + file;
}

bool Regenerating()
{
    const char* flag = std::getenv("ZELVA_WRITE_ARCHIVE_FIXTURES");
    return flag && std::string(flag) == "1";
}

// ---- Samples: every stored field set, with values that cannot be mistaken for defaults -----------------

// The header fields every entity sample carries: line type 3, layer 5, scale 250, group 17, name.
template <class T>
std::unique_ptr<T> WithHeader(std::unique_ptr<T> entity, const char* name)
{
    entity->SetProperty(kPropLineType, 3);
    entity->SetProperty(kPropLayer, 5);
    entity->SetProperty(kPropScale, 250);
    entity->SetGroupID(17);
    entity->SetEntName(name);
    return entity;
}

// The header as read: the fill colour (kept by closed entities only) from 150 on, the name from 500 on.
void CheckHeader(const CStroke& read, int version, COLORREF fill, const char* name)
{
    EXPECT_EQ(read.GetLineType(), 3);
    EXPECT_EQ(read.GetProperty(kPropLayer), 5);
    EXPECT_EQ(read.GetScale(), 250);
    EXPECT_EQ(read.GetGroupID(), 17);
    EXPECT_EQ(read.GetFillColor(), version >= kWithFill ? fill : kNoColor);
    EXPECT_EQ(std::string(read.GetEntName()), version >= kWithName ? name : "");
}

std::unique_ptr<CStroke> SampleStroke()
{
    return WithHeader(std::make_unique<CStroke>(), "st");
}

void CheckStroke(CStroke& read, int version)
{
    CheckHeader(read, version, kNoColor, "st");
}

// A closed outline, so that its fill colour is kept.
std::unique_ptr<CLine> SampleLine()
{
    auto line = WithHeader(std::make_unique<CLine>(), "ln");
    for (auto [x, y] : {std::pair{1.25, -2.5}, {13.75, -2.5}, {13.75, 8.125}, {1.25, -2.5}})
        line->AddPt(x, y);
    line->SetFillColor(kSampleFill);
    return line;
}

void CheckLine(CLine& read, int version)
{
    CheckHeader(read, version, kSampleFill, "ln");
    ASSERT_EQ(read.GetSize(), 4);
    EXPECT_EQ(*read.GetPt(2), CDPoint(13.75, 8.125));
}

std::unique_ptr<CArc> SampleArc()
{
    auto arc = WithHeader(std::make_unique<CArc>(), "ar");
    CDPoint centre(10.5, -3.25);
    arc->SetOri(&centre);
    arc->SetRad(4.125);
    arc->SetType(1);
    arc->SetAngles(0.375, 2.5);
    return arc;
}

void CheckArc(CArc& read, int version)
{
    CheckHeader(read, version, kNoColor, "ar");
    EXPECT_EQ(read.GetOri(), CDPoint(10.5, -3.25));
    EXPECT_EQ(read.GetRad(), 4.125);
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read.GetStartAngle(), 0.375);
    EXPECT_EQ(read.GetEndAngle(), 2.5);
}

std::unique_ptr<CEllipse> SampleEllipse()
{
    CDPoint centre(1.5, -2.75);
    return WithHeader(std::make_unique<CEllipse>(&centre, 0.25, 1, 0.5, 4.0, 12.5, 7.25), "el");
}

void CheckEllipse(CEllipse& read, int version)
{
    CheckHeader(read, version, kNoColor, "el");
    EXPECT_EQ(read.GetType(), 1);
    EXPECT_EQ(read.GetOri(), CDPoint(1.5, -2.75));
    EXPECT_EQ(read.GetAngleO(), 0.25);
    EXPECT_EQ(read.GetAngleS(), 0.5);
    EXPECT_EQ(read.GetAngleE(), 4.0);
    EXPECT_EQ(read.GetRadiusAlong(), 12.5);
    EXPECT_EQ(read.GetRadiusAcross(), 7.25);
}

template <class T>
std::unique_ptr<T> SampleSpline(const char* name)
{
    auto spline = WithHeader(std::make_unique<T>(), name);
    for (auto [x, y] : {std::pair{0.5, 1.25}, {10.75, 8.5}, {20.25, -3.5}, {31.0, -12.125}})
        spline->AddPt(x, y);
    spline->SetFillColor(kSampleFill);
    return spline;
}

// The open spline keeps no fill colour, the closed one does.
void CheckSpline(CSpline& read, int version, COLORREF fill, const char* name)
{
    CheckHeader(read, version, fill, name);
    ASSERT_EQ(read.GetSize(), 4);
    EXPECT_EQ(*read.GetPt(3), CDPoint(31.0, -12.125));
}

// "壁" exported as "WALL", on line type 4, hidden.
std::unique_ptr<CLayer> SampleLayer()
{
    auto layer = std::make_unique<CLayer>(kWall.c_str());
    layer->SetExportName("WALL");
    layer->SetDependLinetypeId(4);
    layer->m_visible = 0;
    return layer;
}

// Before 300 only the name is stored: the export name follows it, the rest keeps its defaults.
void CheckLayer(CLayer& read, int version)
{
    const bool full = version >= kLayerFull;
    EXPECT_EQ(std::string(read.m_name), kWall);
    EXPECT_EQ(std::string(read.GetExportName()), full ? "WALL" : kWall);
    EXPECT_EQ(read.GetDependLinetypeId(), full ? 4 : 0);
    EXPECT_EQ(read.m_visible, full ? 0 : 1);
}

// "法面 1:1.5" in a named face, rotated, right-aligned at the middle; and a stroke-font text, which is
// stored without a face.
const std::string kSlope = "\x96\x40\x96\xCA 1:1.5";

std::unique_ptr<CText> SampleText()
{
    auto text = std::make_unique<CText>(0, 0, 1, 0);
    text->SetString(kSlope.c_str());
    text->SetOrg(CDPoint(12.5, -3.25));
    text->SetCharWidth(3.5);
    text->SetCharHeight(4.25);
    text->SetSpace(0.75);
    text->SetAngle(0.5);
    text->SetPosition(18);
    text->SetFontName("IPAGothic");
    text->SetCharset(128);
    return WithHeader(std::move(text), "tx");
}

void CheckText(CText& read, int version)
{
    CheckHeader(read, version, kNoColor, "tx");
    EXPECT_EQ(std::string(read.GetString()), kSlope);
    EXPECT_EQ(read.GetOrg(), CDPoint(12.5, -3.25));
    EXPECT_EQ(read.GetCharWidth(), 3.5);
    EXPECT_EQ(read.GetCharHeight(), 4.25);
    EXPECT_EQ(read.GetSpace(), 0.75);
    EXPECT_EQ(read.GetAngle(), 0.5);
    EXPECT_EQ(read.GetPosition(), 18u);
    EXPECT_EQ(std::string(read.GetFontName()), "IPAGothic");
    EXPECT_EQ(read.GetCharset(), 128);
}

// A square point mark of size 2.5 (a point mark has no record below 150).
std::unique_ptr<CPointMark> SamplePointMark()
{
    auto mark = std::make_unique<CPointMark>(0, 0, 1, 0);
    mark->SetMarkType(kPointMarkSquare);
    mark->SetMarkSize10(25);
    mark->SetPosition(CDPoint(-4.125, 7.75));
    return WithHeader(std::move(mark), "pm");
}

void CheckPointMark(CPointMark& read, int version)
{
    CheckHeader(read, version, kNoColor, "pm");
    EXPECT_EQ(read.GetMarkType(), kPointMarkSquare);
    EXPECT_EQ(read.GetMarkSize10(), 25u);
    EXPECT_EQ(read.GetPosition(), CDPoint(-4.125, 7.75));
}

// "壁" (as above) and "通り芯" exported as "GRID", disabled; the second active.
std::unique_ptr<CLayerActivation> SampleLayerTable()
{
    auto table = std::make_unique<CLayerActivation>();
    table->DeleteAll();
    table->AddNewLayer(SampleLayer().release());
    table->AddNewLayer(kGrid.c_str(), "GRID");
    table->SetEnable(1, 0);
    table->SetActive(1);
    table->m_hostSetting1 = 6;
    table->m_hostSetting2 = -3;
    table->m_hostSetting3 = 0x0A0B0C0D;
    return table;
}

// What an older record lacks keeps the value of a new table: active 0, host settings 1, 1, 0.
void CheckLayerTable(CLayerActivation& read, int version)
{
    ASSERT_EQ(read.GetCount(), 2);
    CheckLayer(*read.GetLayer(0), version);
    EXPECT_EQ(std::string(read.GetLayer(1)->m_name), kGrid);
    EXPECT_EQ(read.GetLayer(1)->m_enable, version >= kLayerFull ? 0 : 1);
    EXPECT_EQ(read.GetActive(), version >= kLayerFull ? 1 : 0);
    EXPECT_EQ(read.m_hostSetting2, version >= kLayerFull ? -3 : 1);
    EXPECT_EQ(read.m_hostSetting3, version >= kLayerThirdSetting ? 0x0A0B0C0D : 0);
}

// A list that owns its entities, as a document's list does.
class OwningList : public CMyObList {
public:
    ~OwningList() override { DeleteAll(); }
};

// A line, an arc and a line again, so that the record holds two new-class tags and a class reference.
std::unique_ptr<OwningList> SampleList()
{
    auto list = std::make_unique<OwningList>();
    list->AddTail(SampleLine().release());
    list->AddTail(SampleArc().release());
    auto second = std::make_unique<CLine>(0, 2, 100, 0);
    second->AddPt(-7.5, 0.0625);
    second->AddPt(3.0, 9.875);
    list->AddTail(second.release());
    return list;
}

void CheckList(CMyObList& read, int version)
{
    ASSERT_EQ(read.GetCount(), 3);
    std::vector<CStroke*> entities;
    for (POSITION pos = read.GetHeadPosition(); pos;)
        entities.push_back(static_cast<CStroke*>(read.GetNext(pos)));
    const char* classes[] = {"CLine", "CArc", "CLine"};
    for (size_t i = 0; i < entities.size(); ++i)
        EXPECT_STREQ(entities[i]->GetRuntimeClass()->m_lpszClassName, classes[i]) << i;
    CheckLine(*static_cast<CLine*>(entities[0]), version);
    CheckArc(*static_cast<CArc*>(entities[1]), version);
    EXPECT_EQ(*static_cast<CLine*>(entities[2])->GetPt(1), CDPoint(3.0, 9.875));
}

// A one-sided arrow on the right, turned and with its own length and half-angle.
std::unique_ptr<CMarkPoint> SampleMark()
{
    auto mark = std::make_unique<CMarkPoint>(-4, 6.25, -1.125, 2.5);
    mark->m_length = 2.75;
    mark->m_halfAngle = 0.375;
    return WithHeader(std::move(mark), "mk");
}

void CheckMark(CMarkPoint& read, int version)
{
    CheckHeader(read, version, kNoColor, "mk");
    EXPECT_EQ(read.m_type, -4);
    EXPECT_EQ(read.m_position, CDPoint(6.25, -1.125));
    EXPECT_EQ(read.m_length, 2.75);
    EXPECT_EQ(read.m_direction, 2.5);
    EXPECT_EQ(read.m_halfAngle, 0.375);
}

// A block named "通り芯" holding the sample line and arc, placed (base, scales, turn, insertion point), with
// its own line-type table (a dashed line type of its own reverse colour) and the sample layer table.
std::unique_ptr<CBlock> SampleBlock()
{
    auto* list = new CMyObList;
    list->AddTail(SampleLine().release());
    list->AddTail(SampleArc().release());
    auto block = WithHeader(std::make_unique<CBlock>(CString(kGrid.c_str()), list), "bk");
    block->m_ptBase = CDPoint(-1.25, 0.5);
    block->m_ptInsert = CDPoint(-120.75, -60.125);
    block->m_dScaleX = 2.5;
    block->m_dScaleY = 0.75;
    block->m_dRotate = 0.375;
    const double segments[kMaxSegments] = {3.5, 1.25, 0.5, 1.25};
    block->m_pLTypeArray = new CLTypeArray;
    block->m_pLTypeArray->Add(new CLineType2("dashdot", kStyleDashDot, 4, 0.35, 0x0000FF, 0x00FF00, 4, segments, 0));
    block->m_pLayers = SampleLayerTable().release();
    return block;
}

// The placement from 500 on; the line type's width and dashes from block version 150 and its reverse
// colour from 300, which only a version-500 record reaches (older records are of block version 100:
// the width and dashes of the style, the reverse colour made from the standard one).
void CheckBlock(CBlock& read, int version)
{
    CheckHeader(read, version, kNoColor, "bk");
    EXPECT_EQ(std::string(read.m_strName), kGrid);
    EXPECT_EQ(read.m_nBlockVersion, version >= kWithName ? version : 100);
    ASSERT_EQ(read.GetSourceList()->GetCount(), 2);
    CheckLine(*static_cast<CLine*>(read.GetSourceList()->GetFirstStroke()), version);
    const bool placed = version >= kWithName;
    EXPECT_EQ(read.m_ptInsert, placed ? CDPoint(-120.75, -60.125) : CDPoint(0.0, 0.0));
    EXPECT_EQ(read.m_dScaleY, placed ? 0.75 : 1.0);
    EXPECT_EQ(read.m_dRotate, placed ? 0.375 : 0.0);
    ASSERT_NE(read.GetLineTypeArray(), nullptr);
    ASSERT_EQ(read.GetLineTypeArray()->GetSize(), 1);
    auto* type = static_cast<CLineType2*>(read.GetLineTypeArray()->GetAt(0));
    EXPECT_EQ(std::string(type->m_name), "dashdot");
    EXPECT_EQ(type->m_revColor, placed ? 0x00FF00u : 0x0000FFu);
    EXPECT_EQ(type->m_segments[0], placed ? 3.5 : CLineType2("", kStyleDashDot, 4, 0, 0, 0).m_segments[0]);
    ASSERT_NE(read.GetLayers(), nullptr);
    CheckLayerTable(*read.GetLayers(), version);
}

// ---- The table -----------------------------------------------------------------------------------------

struct Row {
    std::string file;
    int version;
    std::function<Bytes()> writeSample;                    // null: the file is another row's
    std::function<Bytes(const Bytes&)> readAndWriteAgain;  // checks the values read on the way
};

// A failing row is named by its file.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.file;
}

// A row whose object is a fresh T; sample makes what the fixture holds, check looks at what was read.
template <class T, class Sample, class Check>
Row RowOf(const std::string& name, int version, Sample sample, Check check)
{
    Row row{name + "-v" + std::to_string(version) + ".bin", version, nullptr, nullptr};
    if constexpr (!std::is_same_v<Sample, std::nullptr_t>)
        row.writeSample = [=] { return WriteRecord(*sample(), version); };
    row.readAndWriteAgain = [=](const Bytes& bytes) {
        std::unique_ptr<T> read = ReadRecord<T>(bytes, version);
        check(*read, version);
        return WriteRecord(*read, version);
    };
    return row;
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    // Entity records: the header alone, with the fill colour, with the name.
    for (int version : {100, kWithFill, kWithName}) {
        rows.push_back(RowOf<CStroke>("stroke", version, &SampleStroke, &CheckStroke));
        rows.push_back(RowOf<CLine>("line", version, &SampleLine, &CheckLine));
        rows.push_back(RowOf<CArc>("arc", version, &SampleArc, &CheckArc));
        rows.push_back(RowOf<CEllipse>("ellipse", version, &SampleEllipse, &CheckEllipse));
        rows.push_back(RowOf<CSpline>("spline", version, [] { return SampleSpline<CSpline>("sp"); },
                                      [](CSpline& read, int v) { CheckSpline(read, v, kNoColor, "sp"); }));
        rows.push_back(RowOf<CClosedSpline>(
            "closed-spline", version, [] { return SampleSpline<CClosedSpline>("cs"); },
            [](CClosedSpline& read, int v) { CheckSpline(read, v, kSampleFill, "cs"); }));
        rows.push_back(RowOf<CText>("text", version, &SampleText, &CheckText));
        rows.push_back(RowOf<OwningList>("list", version, &SampleList, &CheckList));
    }
    // The object manager writes the list record and reads it element by element: it reads the list's
    // files.
    for (int version : {100, kWithFill, kWithName}) {
        rows.push_back(RowOf<CObjManage>("list", version, nullptr,
                                         [](CObjManage& read, int v) { CheckList(*read.GetStrokeList(), v); }));
    }
    // Point marks: records from 150 on only.
    for (int version : {kWithFill, kWithName})
        rows.push_back(RowOf<CPointMark>("pointmark", version, &SamplePointMark, &CheckPointMark));
    for (int version : {100, kLayerFull})
        rows.push_back(RowOf<CLayer>("layer", version, &SampleLayer, &CheckLayer));
    for (int version : {100, kLayerFull, kLayerThirdSetting})
        rows.push_back(RowOf<CLayerActivation>("layer-table", version, &SampleLayerTable, &CheckLayerTable));
    // Marks: the entity header.
    for (int version : {100, kWithFill, kWithName})
        rows.push_back(RowOf<CMarkPoint>("mark", version, &SampleMark, &CheckMark));
    // Blocks: the entity header, the placement and the line-type layout of block version 500; at 400 the
    // layer table's full record, a block version 100.
    for (int version : {100, 400, kWithName})
        rows.push_back(RowOf<CBlock>("block", version, &SampleBlock, &CheckBlock));
    return rows;
}

class ArchiveReferenceTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { ASSERT_EQ(GetViewPtr(), nullptr) << "the records take the version without a view"; }
};

TEST_P(ArchiveReferenceTest, ReadsAndWritesTheFixtureAgain)
{
    const Row& row = GetParam();
    const std::string path = FixturePath(row.file);
    if (Regenerating() && row.writeSample) {
        const Bytes sample = row.writeSample();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(sample.data()), (std::streamsize)sample.size());
        ASSERT_TRUE(out.good()) << "cannot write " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing " << path << " (ZELVA_WRITE_ARCHIVE_FIXTURES=1 writes it)";
    const Bytes fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(fixture.empty()) << path;

    Bytes writtenAgain;
    ASSERT_NO_THROW(writtenAgain = row.readAndWriteAgain(fixture)) << path;
    EXPECT_EQ(writtenAgain, fixture) << path;
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.file.substr(0, info.param.file.rfind('.'));
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    // The object manager's rows read the list's files.
    return info.param.writeSample ? name : "manage_" + name;
}

INSTANTIATE_TEST_SUITE_P(Records, ArchiveReferenceTest, ::testing::ValuesIn(Rows()), RowName);

} // namespace
