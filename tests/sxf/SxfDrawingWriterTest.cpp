// Small drawings written by the host's SXF format through the library's exports and read back whole
// through the SXF common library, in both forms: what each entity kind becomes.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeLine.h"
#include "core/dimensions/SizeRadius.h"
#include "core/document/ObjManage.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/ImageObject.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "core/entities/Text.h"
#include "core/leaders/PulloutLine.h"
#include "core/operations/Hatch.h"
#include "host/HostView.h"
#include "host/exchange/SxfFormat.h"
#include "platform/sxf/SxfLibrary.h"
#include "platform/sxf/SxfRecords.h"
#include "platform/sxf/SxfTransfer.h"
#include "sxf/OrstenState.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * kPi / 180.0; }
// An angle read back in 0 <= a < 360 (the AP202 form gives directions' angles in (-180, 180]).
double Turn(double degrees) { return std::fmod(degrees + 360.0, 360.0); }

// The host's A3 sheet is centred on the paper origin: the file has its lower-left corner at 0, 0.
constexpr double kShiftX = 210.0;
constexpr double kShiftY = 148.5;

CLine* Polyline(std::vector<std::pair<double, double>> points)
{
    auto* line = new CLine();
    for (auto [x, y] : points)
        line->AddPt(x, y);
    return line;
}

CText* Text(const char* string, double angleDegrees, unsigned int position)
{
    auto* text = new CText(string, CDPoint(10, 20, 0), 3.0, 5.0, 0.0, Rad(angleDegrees), position);
    return text;
}

std::vector<std::string> Names(const SxfHeldAssembly& assembly)
{
    std::vector<std::string> names;
    for (const SxfHeldFeature& feature : assembly.features)
        names.push_back(feature.kind->name);
    return names;
}

template <class Record>
std::vector<const Record*> All(const SxfHeldAssembly& assembly, const char* name)
{
    std::vector<const Record*> records;
    for (const SxfHeldFeature& feature : assembly.features) {
        if (std::string(feature.kind->name) == name)
            records.push_back(static_cast<const Record*>(feature.record.get()));
    }
    return records;
}

const SxfHeldAssembly* Assembly(const SxfHeldFile& file, int type, int index = 0)
{
    for (const SxfHeldAssembly& assembly : file.assemblies) {
        if (assembly.kind->code == type && index-- == 0)
            return &assembly;
    }
    return nullptr;
}

const SxfHeldAssembly* Figure(const SxfHeldFile& file, const char* name)
{
    for (const SxfHeldAssembly& assembly : file.assemblies) {
        if (assembly.kind->code == 2 && std::string(static_cast<const SxfFigureAssembly*>(assembly.record.get())->name) == name)
            return &assembly;
    }
    return nullptr;
}

struct Written {
    const SxfHeldFile& file;
    const SxfHeldAssembly& sheet;
    bool ap202;
};

struct DrawingCase {
    const char* name;
    std::function<void(CObjManage*)> draw;
    std::function<void(const Written&)> check;
};

class SxfDrawingWriterTest : public HostFixture {
protected:
    void TearDown() override
    {
        SXFclose_part21();
        SXFclose_AP202();
        HostFixture::TearDown();
    }
    TempFolder m_folder{"orsten-drawing"};
};

const std::vector<DrawingCase>& Cases()
{
    static const std::vector<DrawingCase> cases = {
        {"a filled polygon is its curve and a fill",
         [](CObjManage* m) {
             CLine* square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
             square->SetFillColor(RGB(255, 0, 0));
             m->AddTail(square, 0);
         },
         [](const Written& w) {
             const SxfHeldAssembly* curve = Assembly(w.file, 3);
             ASSERT_NE(nullptr, curve);
             EXPECT_EQ(1, static_cast<const SxfCurveAssembly*>(curve->record.get())->flag);
             EXPECT_EQ(std::vector<std::string>{"POLYLINE"}, Names(*curve));
             EXPECT_EQ(std::vector<std::string>{"FILL_AREA_STYLE_COLOUR"}, Names(w.sheet));
             const auto fill = All<SxfFillColourFeature>(w.sheet, "FILL_AREA_STYLE_COLOUR");
             EXPECT_EQ(2, fill[0]->colour) << "red, the predefined colour";
             EXPECT_EQ(1, fill[0]->outer);
             EXPECT_NEAR(kShiftX, All<SxfPolylineFeature>(*curve, "POLYLINE")[0]->x[0], 1e-6);
             EXPECT_NEAR(kShiftY, All<SxfPolylineFeature>(*curve, "POLYLINE")[0]->y[0], 1e-6);
         }},
        {"a polygon whose fill was taken away names no curve of an earlier run",
         [](CObjManage* m) {
             CLine* square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
             square->SetSxfCurve(5);
             square->SetSxfFillColor(9);
             m->AddTail(square, 0);
         },
         [](const Written& w) {
             EXPECT_EQ(nullptr, Assembly(w.file, 3));
             EXPECT_EQ(std::vector<std::string>{"POLYLINE"}, Names(w.sheet));
         }},
        {"a filled circle is a curve of two half arcs; a point mark its marker",
         [](CObjManage* m) {
             CDPoint centre(10, 10, 0);
             auto* circle = new CArc(&centre, 4.0, 0, 0.0, 2 * kPi);
             circle->SetFillColor(RGB(10, 20, 30));
             m->AddTail(circle, 0);
             auto* mark = new CPointMark();
             mark->SetMarkType(3);
             mark->SetMarkSize10(25);
             mark->SetPoint(0, &centre);
             m->AddTail(mark, 0);
         },
         [](const Written& w) {
             const SxfHeldAssembly* curve = Assembly(w.file, 3);
             ASSERT_NE(nullptr, curve);
             const auto halves = All<SxfArcFeature>(*curve, "ARC");
             ASSERT_EQ(2u, halves.size());
             EXPECT_NEAR(0.0, halves[0]->start, 1e-9);
             EXPECT_NEAR(180.0, Turn(halves[0]->end), 1e-9);
             EXPECT_NEAR(180.0, Turn(halves[1]->start), 1e-9);
             EXPECT_NEAR(0.0, halves[1]->end, 1e-9);
             const auto fill = All<SxfFillColourFeature>(w.sheet, "FILL_AREA_STYLE_COLOUR");
             ASSERT_EQ(1u, fill.size());
             EXPECT_EQ(17, fill[0]->colour) << "the fill's user colour";
             const auto marks = All<SxfPointMarkerFeature>(w.sheet, "POINT_MARKER");
             ASSERT_EQ(1u, marks.size());
             EXPECT_EQ(3, marks[0]->code);
             EXPECT_NEAR(2.5, marks[0]->scale, 1e-9);
             EXPECT_NEAR(10 + kShiftX, marks[0]->x, 1e-6);
         }},
        {"arcs and text angles",
         [](CObjManage* m) {
             CDPoint centre(0, 0, 0);
             m->AddTail(new CArc(&centre, 5.0, 1, Rad(-30), Rad(30)), 0);
             m->AddTail(Text("a", 359.999995, 8), 0);
             m->AddTail(Text("b", -90, 8), 0);
         },
         [](const Written& w) {
             const auto arcs = All<SxfArcFeature>(w.sheet, "ARC");
             ASSERT_EQ(1u, arcs.size());
             EXPECT_NEAR(330.0, arcs[0]->start, 1e-6);
             EXPECT_NEAR(30.0, arcs[0]->end, 1e-6);
             const auto texts = All<SxfTextFeature>(w.sheet, "TEXT");
             ASSERT_EQ(2u, texts.size());
             EXPECT_EQ(0.0, texts[0]->angle);
             EXPECT_NEAR(270.0, Turn(texts[1]->angle), 1e-6);
         }},
        {"base points 9, 1 and 5, and one TEXT a line",
         [](CObjManage* m) {
             m->AddTail(Text("top right", 0, 2), 0);
             m->AddTail(Text("bottom left", 0, 8), 0);
             m->AddTail(Text("middle centre", 0, 0x16), 0);
             m->AddTail(Text("上の行\r\n下の行", 0, 8), 0);
         },
         [](const Written& w) {
             const auto texts = All<SxfTextFeature>(w.sheet, "TEXT");
             ASSERT_EQ(5u, texts.size());
             EXPECT_EQ(9, texts[0]->basePoint);
             EXPECT_EQ(1, texts[1]->basePoint);
             EXPECT_EQ(5, texts[2]->basePoint);
             EXPECT_NEAR(10 + kShiftX, texts[1]->x, 1e-6);
             EXPECT_STREQ("上の行", texts[3]->text);
             EXPECT_STREQ("下の行", texts[4]->text);
         }},
        {"control characters of a text, which neither form holds, written as blanks",
         [](CObjManage* m) {
             m->AddTail(Text("列1\t列2", 0, 8), 0);   // a tab from a DXF text
             m->AddTail(Text("a\x01" "b\x7F", 0, 8), 0);
         },
         [](const Written& w) {
             const auto texts = All<SxfTextFeature>(w.sheet, "TEXT");
             ASSERT_EQ(2u, texts.size());
             EXPECT_STREQ("列1 列2", texts[0]->text);
             EXPECT_STREQ("a b ", texts[1]->text);
         }},
        {"both cross hatches",
         [](CObjManage* m) {
             std::unique_ptr<CLine> outline(Polyline({{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}));
             auto* rect = new CHatch();
             rect->Create(outline.get(), kHatchRectCross, 45.0, 5.0, 0.0);
             m->AddTail(rect, 0);
             auto* diamond = new CHatch();
             diamond->Create(outline.get(), kHatchDiamondCross, 30.0, 5.0, 0.0);
             m->AddTail(diamond, 0);
         },
         [](const Written& w) {
             const auto hatches = All<SxfUserHatchFeature>(w.sheet, "FILL_AREA_STYLE_HATCHING");
             ASSERT_EQ(2u, hatches.size());
             EXPECT_EQ(2, hatches[0]->sets);
             EXPECT_NEAR(45.0, hatches[0]->angle[0], 1e-9);
             EXPECT_NEAR(315.0, hatches[0]->angle[1], 1e-9);
             EXPECT_NEAR(30.0, hatches[1]->angle[0], 1e-9);
             EXPECT_NEAR(330.0, hatches[1]->angle[1], 1e-9);
             EXPECT_EQ(1, hatches[0]->outer);
             EXPECT_EQ(2, hatches[1]->outer);
             EXPECT_EQ(0, static_cast<const SxfCurveAssembly*>(Assembly(w.file, 3)->record.get())->flag);
         }},
        {"the figure after a block and an image is named with 3; the block placed at -90, -50",
         [](CObjManage* m) {
             auto* block = new CBlock("部品", nullptr);
             CLine* piece = Polyline({{0, 0}, {5, 5}});
             piece->SetProperty(kPropLayer, 7);   // a layer no entity of the drawing is on
             block->GetSourceList()->AddTail(piece);
             block->SetEntName("部品");
             block->m_dScaleX = 2.0;
             block->m_dScaleY = 3.0;
             block->m_ptBase = CDPoint(10, 0, 0);
             block->m_ptInsert = CDPoint(100, 50, 0);
             m->AddTail(block, 0);
             auto* image = new CImageObject();
             image->LoadImageA("/no/such/folder/site.png");
             image->SetLeftBottom(CDPoint(0, 0, 0));
             image->SetRightTop(CDPoint(30, 20, 0));
             m->AddTail(image, 0);
             auto* dimension = new CSizeLine(0, 0, 1, 0);
             dimension->m_ptSubS = CDPoint(0, 0, 0);
             dimension->m_ptSubE = CDPoint(100, 30, 0);
             dimension->m_ptSizeS = CDPoint(0, 50, 0);
             dimension->m_ptSizeE = CDPoint(100, 50, 0);
             dimension->m_nDirectType = 0;
             m->AddTail(dimension, 0);
         },
         [](const Written& w) {
             ASSERT_NE(nullptr, Figure(w.file, "部品"));
             EXPECT_EQ(std::vector<std::string>{"POLYLINE"}, Names(*Figure(w.file, "部品")));
             EXPECT_EQ(1, All<SxfPolylineFeature>(*Figure(w.file, "部品"), "POLYLINE")[0]->layer)
                 << "an entity on a layer not in use takes layer code 1";
             const SxfHeldAssembly* raster = Figure(w.file, "$$RASTER$$site.png");
             ASSERT_NE(nullptr, raster);
             EXPECT_EQ(3, static_cast<const SxfFigureAssembly*>(raster->record.get())->flag);
             EXPECT_NE(nullptr, Figure(w.file, "複合図形－3"));
             const auto placed = All<SxfFigLocateFeature>(w.sheet, "SFIG_LOCATE");
             ASSERT_EQ(2u, placed.size());
             EXPECT_STREQ("部品", placed[0]->name);
             EXPECT_NEAR(-90.0 + kShiftX, placed[0]->x, 1e-6);
             EXPECT_NEAR(-50.0 + kShiftY, placed[0]->y, 1e-6);
             EXPECT_EQ(0.0, placed[0]->angle);
             EXPECT_NEAR(2.0, placed[0]->ratioX, 1e-9);
             EXPECT_NEAR(3.0, placed[0]->ratioY, 1e-9);
             EXPECT_STREQ("$$RASTER$$site.png", placed[1]->name);
         }},
        {"a block inside a block, with a fill, comes first and its fill names a curve of this file",
         [](CObjManage* m) {
             auto* inner = new CBlock("inner", nullptr);
             inner->SetEntName("inner");
             CLine* square = Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 0}});
             square->SetFillColor(RGB(0, 0, 255));
             square->SetSxfCurve(40);   // from an earlier run
             inner->GetSourceList()->AddTail(square);
             auto* outer = new CBlock("outer", nullptr);
             outer->SetEntName("outer");
             outer->GetSourceList()->AddTail(inner);
             m->AddTail(outer, 0);
         },
         [](const Written& w) {
             ASSERT_NE(nullptr, Figure(w.file, "inner"));
             ASSERT_NE(nullptr, Figure(w.file, "outer"));
             EXPECT_EQ(std::vector<std::string>{"FILL_AREA_STYLE_COLOUR"}, Names(*Figure(w.file, "inner")));
             EXPECT_EQ(1, All<SxfFillColourFeature>(*Figure(w.file, "inner"), "FILL_AREA_STYLE_COLOUR")[0]->outer);
             EXPECT_EQ(4, All<SxfFillColourFeature>(*Figure(w.file, "inner"), "FILL_AREA_STYLE_COLOUR")[0]->colour);
             EXPECT_STREQ("inner", All<SxfFigLocateFeature>(*Figure(w.file, "outer"), "SFIG_LOCATE")[0]->name);
             EXPECT_NEAR(0.0, All<SxfPolylineFeature>(*Assembly(w.file, 3), "POLYLINE")[0]->x[0], 1e-6)
                 << "in the figure's own coordinates";
         }},
        {"a linear dimension with one projection line",
         [](CObjManage* m) {
             auto* dimension = new CSizeLine(0, 0, 1, 0);
             dimension->m_ptSubS = CDPoint(0, 0, 0);
             dimension->m_ptSubE = CDPoint(100, 30, 0);
             dimension->m_ptSizeS = CDPoint(0, 50, 0);
             dimension->m_ptSizeE = CDPoint(100, 50, 0);
             dimension->m_nDirectType = 1;
             dimension->m_bSubLineS = 1;
             dimension->m_bSubLineE = 0;
             m->AddTail(dimension, 0);
         },
         [](const Written& w) {
             const auto dims = All<SxfLinearDimFeature>(w.sheet, "LINEAR_DIMENSION");
             ASSERT_EQ(1u, dims.size());
             const SxfLinearDimFeature& d = *dims[0];
             EXPECT_EQ(1, d.projection1.flag);
             EXPECT_EQ(0, d.projection2.flag);
             EXPECT_NEAR(d.projection1.x0 + 100.0, d.projection2.x0, 1e-6);
             EXPECT_NEAR(d.projection1.y2, d.projection2.y2, 1e-6);
             if (w.ap202) {
                 EXPECT_EQ(d.arrow1.code, d.arrow2.code);
                 EXPECT_EQ(d.arrow1.direction, d.arrow2.direction);
                 EXPECT_NEAR(1e-6, d.arrow2.scale, 1e-15);
             } else {
                 EXPECT_GT(d.arrow2.scale, 1e-3);
             }
             EXPECT_EQ(1, d.textFlag);
         }},
        {"direct type 0 writes no LINEAR_DIMENSION",
         [](CObjManage* m) {
             auto* dimension = new CSizeLine(0, 0, 1, 0);
             dimension->m_ptSubS = CDPoint(0, 0, 0);
             dimension->m_ptSubE = CDPoint(100, 0, 0);
             dimension->m_ptSizeS = CDPoint(0, 20, 0);
             dimension->m_ptSizeE = CDPoint(100, 20, 0);
             dimension->m_bSubLineS = 1;
             dimension->m_bSubLineE = 1;
             dimension->m_nDirectType = 0;
             m->AddTail(dimension, 0);
         },
         [](const Written& w) {
             EXPECT_TRUE(All<SxfLinearDimFeature>(w.sheet, "LINEAR_DIMENSION").empty());
             EXPECT_EQ(2u, All<SxfLineFeature>(w.sheet, "LINE").size());
             EXPECT_EQ(1u, All<SxfTextFeature>(w.sheet, "TEXT").size());
         }},
        {"a two-line leader and a leader without tip",
         [](CObjManage* m) {
             // A leader takes a copy of the polyline it is given.
             const std::unique_ptr<CLine> line(Polyline({{0, 0}, {10, 10}, {30, 10}}));
             auto* leader = new CPulloutLine(line.get(), "一行目\r\n二行目");
             leader->m_pMark->ChangeMarkType(kMarkFilledArrow);
             m->AddTail(leader, 0);
             const std::unique_ptr<CLine> other(Polyline({{0, 0}, {-10, 10}, {-30, 10}}));
             auto* bare = new CPulloutLine(other.get(), "先なし");
             bare->m_pMark->ChangeMarkType(kMarkNone);
             m->AddTail(bare, 0);
         },
         [](const Written& w) {
             const auto labels = All<SxfLabelFeature>(w.sheet, "LABEL");
             ASSERT_EQ(3u, labels.size());
             EXPECT_STREQ("一行目", labels[0]->text);
             EXPECT_STREQ("二行目", labels[1]->text);
             ASSERT_EQ(3, labels[1]->count);
             EXPECT_EQ(labels[0]->x[2], labels[1]->x[2]);
             EXPECT_EQ(labels[0]->arrowCode, labels[1]->arrowCode);
             EXPECT_NE(7, labels[0]->arrowCode);
             EXPECT_EQ(7, labels[2]->arrowCode) << "no tip";
             EXPECT_LT(labels[2]->arrowScale, 1e-4);
         }},
        {"a radius dimension with a start mark of type 7",
         [](CObjManage* m) {
             auto* dimension = new CSizeRadius(0, 0, 1, 0);
             dimension->m_ptSizeS = CDPoint(0, 0, 0);
             dimension->m_ptSizeE = CDPoint(20, 0, 0);
             dimension->m_pMarkS->ChangeMarkType(kMarkFilledCircle);
             dimension->m_nDirectType = 1;
             m->AddTail(dimension, 0);
         },
         [](const Written& w) {
             EXPECT_EQ((std::vector<std::string>{"CIRCLE", "RADIUS_DIMENSION"}), Names(w.sheet));
             EXPECT_NEAR(20.0 + kShiftX, All<SxfRadiusDimFeature>(w.sheet, "RADIUS_DIMENSION")[0]->x2, 1e-6);
         }},
        {"an angle dimension whose extension ends lie at 350 and 370 degrees",
         [](CObjManage* m) {
             CDPoint vertex(0, 0, 0), p1(10, 1, 0), p2(1, 10, 0);
             auto* dimension = new CSizeAngle(&vertex, &p1, &p2);
             delete dimension->m_pDimArc;
             dimension->m_pDimArc = new CArc(&vertex, 20.0, 1, Rad(5), Rad(355));
             dimension->m_dSizeExt = 20.0 * Rad(15);
             dimension->m_nDirectType = 3;
             m->AddTail(dimension, 0);
         },
         [](const Written& w) {
             const auto dims = All<SxfAngularDimFeature>(w.sheet, "ANGULAR_DIMENSION");
             ASSERT_EQ(1u, dims.size());
             EXPECT_NEAR(350.0, dims[0]->start, 1e-6);
             EXPECT_NEAR(10.0, dims[0]->end, 1e-6);
         }},
    };
    return cases;
}

TEST_F(SxfDrawingWriterTest, SmallDrawingsReadBack)
{
    for (const DrawingCase& c : Cases()) {
        for (const char* form : {".sfc", ".p21"}) {
            SCOPED_TRACE(std::string(c.name) + " " + form);
            CObjManage* manage = View()->GetManage();
            manage->GetStrokeList()->DeleteAll();
            c.draw(manage);
            const std::string path = m_folder.PathOf(std::string("drawing") + form);
            CString error;
            ASSERT_TRUE(WriteSxfDrawing(View(), path.c_str(), error)) << error.GetString();
            SxfHeldFile file;
            const SxfFace face = std::string(form) == ".sfc" ? SxfFace::FeatureComment : SxfFace::Ap202;
            ASSERT_TRUE(SxfReadThroughCalls(face, path, file)) << SxfLastFailure(face);
            const SxfHeldAssembly* sheet = Assembly(file, 1);
            ASSERT_NE(nullptr, sheet);
            c.check({file, *sheet, face == SxfFace::Ap202});
        }
    }
    View()->GetManage()->GetStrokeList()->DeleteAll();
}

TEST_F(SxfDrawingWriterTest, TheSheetAndTheTables)
{
    View()->GetManage()->AddTail(Polyline({{-210, -148.5}, {210, 148.5}}), 0);
    const std::string path = m_folder.PathOf("sheet.sfc");
    CString error;
    ASSERT_TRUE(WriteSxfDrawing(View(), path.c_str(), error)) << error.GetString();
    SxfHeldFile file;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, path, file));
    const auto* sheet = static_cast<const SxfSheetAssembly*>(Assembly(file, 1)->record.get());
    EXPECT_STREQ("sheet", sheet->name);
    EXPECT_EQ(3, sheet->size);
    EXPECT_EQ(1, sheet->orientation);
    const auto* line = All<SxfPolylineFeature>(*Assembly(file, 1), "POLYLINE")[0];
    EXPECT_NEAR(0.0, line->x[0], 1e-9) << "the sheet's lower-left corner at 0, 0";
    EXPECT_NEAR(0.0, line->y[0], 1e-9);
    EXPECT_NEAR(420.0, line->x[1], 1e-9);
    EXPECT_NEAR(297.0, line->y[1], 1e-9);
    EXPECT_EQ(1u, file.tables[1].size()) << "one layer row per layer in use";
    EXPECT_EQ(16u, file.tables[2].size());
    EXPECT_EQ(15u, file.tables[4].size());
    EXPECT_GE(file.tables[6].size(), 9u) << "the predefined widths (the end marker is not written)";
    EXPECT_GE(file.tables[7].size(), 1u);
    EXPECT_NE(0, line->width) << "no feature carries width code 0";
    View()->GetManage()->GetStrokeList()->DeleteAll();
}

TEST(SxfSheetSizeTest, SizeCodesAndOrientation)
{
    struct Case {
        double width, height;
        int size, orientation;
    };
    const Case cases[] = {{1189, 841, 0, 1}, {594, 841, 1, 0}, {420, 297, 3, 1}, {210, 297, 4, 0}, {500, 300, 9, 1}};
    for (const Case& c : cases) {
        int size = -1, orientation = -1;
        SxfSheetSize(c.width, c.height, size, orientation);
        EXPECT_EQ(c.size, size) << c.width << "x" << c.height;
        EXPECT_EQ(c.orientation, orientation) << c.width << "x" << c.height;
    }
}

}  // namespace
