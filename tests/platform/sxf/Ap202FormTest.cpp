// The AP202 face: every table, assembly and feature written as associative draughting instances and read
// back through the calls; the values the form cannot carry and broken files refused with their reason.
#include "tests/platform/sxf/SxfTestSupport.h"

#include "tests/platform/sxf/SxfEveryRecord.h"

#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfForm.h"
#include "platform/sxf/SxfTransfer.h"

#include <functional>

namespace {

class Ap202FormTest : public SxfTest {
protected:
    static std::string Ap202Failure() { return SxfLastFailure(SxfFace::Ap202); }
};

template <class T>
T& Add(std::vector<SxfRecordPtr>& table, int code)
{
    table.push_back(SxfMakeRecord(*SxfTableKind(code)));
    return *static_cast<T*>(table.back().get());
}

template <class T>
T& AddFeature(SxfHeldAssembly& assembly, const char* name, int layer, int colour, int lineType, int width)
{
    SxfHeldFeature feature;
    feature.kind = SxfFeatureKind(name);
    feature.record = SxfMakeRecord(*feature.kind);
    int* head = static_cast<int*>(feature.record.get());
    head[0] = layer;
    head[1] = colour;
    head[2] = lineType;
    head[3] = width;
    assembly.features.push_back(std::move(feature));
    return *static_cast<T*>(assembly.features.back().record.get());
}

SxfHeldAssembly Assembly(int type)
{
    SxfHeldAssembly assembly;
    assembly.kind = SxfAssemblyKind(type);
    assembly.number = 1;
    assembly.record = SxfMakeRecord(*assembly.kind);
    return assembly;
}

void Points(CArray<double>& xs, CArray<double>& ys, int& count, int points)
{
    for (int i = 0; i < points; ++i) {
        xs.Add(10.0 + i * 2.5);
        ys.Add(3.125 * i);
    }
    count = points;
}

void SetText(char* field, double* numbers, int* basePoint, const char* text, std::initializer_list<double> values)
{
    SetName(field, text);
    std::copy(values.begin(), values.end(), numbers);
    basePoint[0] = 5;   // middle centre
    basePoint[1] = 1;   // horizontal
}

// A text, a point marker, a symbol, a placement, the four fills, the four dimensions, a label and a balloon.
void AddAnnotations(SxfHeldAssembly& sheet)
{
    auto& text = AddFeature<SxfTextFeature>(sheet, "TEXT", 1, 2, 1, 0);   // layer, colour, font
    SetText(text.text, &text.x, &text.basePoint, "文字 'A'", {30, 110, 4, 10, 0.5, 30, 15});
    auto& marker = AddFeature<SxfPointMarkerFeature>(sheet, "POINT_MARKER", 1, 2, 0, 0);
    marker = SxfPointMarkerFeature{1, 2, 225, 178, 2, 15, 1.2};
    auto& symbol = AddFeature<SxfSymbolFeature>(sheet, "EXTERNALLY_DEFINED_SYMBOL", 1, 0, 2, 0);
    symbol.colour = 2;
    SetName(symbol.name, "方位");
    symbol.x = 300;
    symbol.y = 178;
    symbol.scale = 2;
    auto& placed = AddFeature<SxfFigLocateFeature>(sheet, "SFIG_LOCATE", 0, 0, 0, 0);
    SetName(placed.name, "部品");
    placed.x = 240;
    placed.y = 125;
    placed.angle = 30;
    placed.ratioX = placed.ratioY = 1.5;
    auto& fill = AddFeature<SxfFillColourFeature>(sheet, "FILL_AREA_STYLE_COLOUR", 1, 17, 1, 0);   // outer 1
    fill.innerCount = 0;
    auto& hatch = AddFeature<SxfUserHatchFeature>(sheet, "FILL_AREA_STYLE_HATCHING", 1, 2, 0, 0);
    hatch.sets = 2;
    for (int i = 0; i < 2; ++i) {
        hatch.colour[i] = 2;
        hatch.lineType[i] = 1 + i;
        hatch.width[i] = 4;
        hatch.startX[i] = 20;
        hatch.startY[i] = 20;
        hatch.spacing[i] = 4 + 2 * i;
        hatch.angle[i] = 45 + 90 * i;
    }
    hatch.outer = 1;
    hatch.innerCount = 1;
    hatch.inner.Add(2);
    auto& external = AddFeature<SxfPreHatchFeature>(sheet, "EXTERNALLY_DEFINED_HATCH", 1, 0, 0, 0);
    SetName(external.name, "Area_control");
    external.outer = 2;
    external.innerCount = 0;
    auto& tiles = AddFeature<SxfTilesFeature>(sheet, "FILL_AREA_STYLE_TILES", 1, 0, 0, 0);
    SetName(tiles.name, "部品");
    tiles.colour = 2;
    tiles.x = tiles.y = 20;
    for (int i : {0, 2, 3, 4, 5})
        tiles.value[i] = i == 3 ? 90 : i < 4 ? 10 : 1;
    tiles.outer = 1;
    tiles.innerCount = 0;

    auto& linear = AddFeature<SxfLinearDimFeature>(sheet, "LINEAR_DIMENSION", 1, 1, 1, 4);
    linear.x1 = 250, linear.y1 = 60, linear.x2 = 310, linear.y2 = 60;
    linear.projection1 = SxfProjectionLine{1, 250, 45, 250, 46, 250, 61};
    linear.projection2 = SxfProjectionLine{0, 310, 45, 310, 46, 310, 61};
    linear.arrow1 = SxfArrow{6, 1, 250, 60, 1};
    linear.arrow2 = SxfArrow{6, 1, 310, 60, 1};
    linear.textFlag = linear.textFont = 1;
    SetText(linear.text, &linear.textX, &linear.textBasePoint, "60", {280, 61, 3.5, 3.5, 0, 0, 0});
    auto& angular = AddFeature<SxfAngularDimFeature>(sheet, "ANGULAR_DIMENSION", 1, 1, 1, 4);
    angular.x = 325, angular.y = 20, angular.radius = 22, angular.end = 60;
    angular.projection1 = SxfProjectionLine{1, 325, 20, 327, 20, 349, 20};
    angular.arrow1 = SxfArrow{9, 0, 347, 20, 1};
    angular.arrow2 = SxfArrow{9, 0, 336, 39.052559, 1};
    angular.textFlag = angular.textFont = 1;
    SetText(angular.text, &angular.textX, &angular.textBasePoint, "60°", {340, 30, 3.5, 7, 0, 0, 0});
    auto& radius = AddFeature<SxfRadiusDimFeature>(sheet, "RADIUS_DIMENSION", 1, 1, 1, 4);
    radius.x1 = 378, radius.y1 = 62, radius.x2 = 386.485281, radius.y2 = 70.485281;
    radius.arrow = SxfArrow{6, 1, 386.485281, 70.485281, 1};
    radius.textFlag = radius.textFont = 1;
    SetText(radius.text, &radius.textX, &radius.textBasePoint, "R12", {380, 68, 3, 4.5, 0, 45, 0});
    auto& diameter = AddFeature<SxfDiameterDimFeature>(sheet, "DIAMETER_DIMENSION", 1, 1, 1, 4);
    diameter.x1 = 370, diameter.y1 = 22, diameter.x2 = 385, diameter.y2 = 37;
    diameter.arrow1 = SxfArrow{6, 1, 370, 22, 1};
    diameter.arrow2 = SxfArrow{6, 1, 385, 37, 1};
    diameter.textFont = 9;   // no font, the text is not shown
    SetName(diameter.text, "");
    auto& label = AddFeature<SxfLabelFeature>(sheet, "LABEL", 1, 1, 1, 4);
    Points(label.x, label.y, label.count, 3);
    label.arrowCode = 7;
    label.arrowScale = 0.000002;
    label.textFlag = label.textFont = 1;
    SetText(label.text, &label.textX, &label.textBasePoint, "ラベル", {213, 63, 3.5, 10.5, 0, 0, 0});
    auto& balloon = AddFeature<SxfBalloonFeature>(sheet, "BALLOON", 1, 1, 1, 4);
    Points(balloon.x, balloon.y, balloon.count, 2);
    balloon.centreX = 217, balloon.centreY = 34, balloon.radius = 5;
    balloon.arrowCode = 6;
    balloon.arrowScale = 1;
    balloon.textFlag = balloon.textFont = 1;
    SetText(balloon.text, &balloon.textX, &balloon.textBasePoint, "1", {217, 34, 4, 2, 0, 0, 0});
}

// Every table (a hidden layer, predefined colours of both AP202 kinds, a user colour and line type, a
// predefined and a user width, a font with Japanese), a drawn and a hidden composite curve, a composite
// figure with a line, and the sheet with a feature of every kind.
SxfHeldFile Drawing()
{
    SxfHeldFile file;
    auto& shown = Add<SxfLayerTable>(file.tables[1], 1);
    SetName(shown.name, "外形");
    shown.flag = 1;
    SetName(Add<SxfLayerTable>(file.tables[1], 1).name, "非表示");   // hidden; its second byte is a backslash
    for (const char* name : {"black", "red", "deeppink"})
        SetName(Add<SxfPreColourTable>(file.tables[2], 2).name, name);
    Add<SxfUserColourTable>(file.tables[3], 3) = SxfUserColourTable{0, 160, 255};
    for (const char* name : {"continuous", "dashed"})
        SetName(Add<SxfPreLineTypeTable>(file.tables[4], 4).name, name);
    auto& userType = Add<SxfUserLineTypeTable>(file.tables[5], 5);
    SetName(userType.name, "一点鎖線 'a\\b'");
    userType.segments = 4;
    userType.pitch[0] = 3.0;
    userType.pitch[1] = 1.0;
    userType.pitch[2] = 0.5;
    userType.pitch[3] = 1.0;
    Add<SxfWidthTable>(file.tables[6], 6).width = 0.35;
    Add<SxfWidthTable>(file.tables[6], 6).width = 0.3;
    SetName(Add<SxfFontTable>(file.tables[7], 7).name, "ＭＳ ゴシック");

    SxfHeldAssembly drawn = Assembly(3);
    *static_cast<SxfCurveAssembly*>(drawn.record.get()) = SxfCurveAssembly{1, 1, 4, 1};
    auto& square = AddFeature<SxfPolylineFeature>(drawn, "POLYLINE", 1, 1, 1, 4);
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {60.0, 20.0}, {60.0, 60.0}, {20.0, 60.0}, {20.0, 20.0}}) {
        square.x.Add(x);
        square.y.Add(y);
    }
    square.count = 5;
    file.assemblies.push_back(std::move(drawn));
    SxfHeldAssembly hidden = Assembly(3);
    hidden.number = 2;
    *static_cast<SxfCurveAssembly*>(hidden.record.get()) = SxfCurveAssembly{2, 2, 11, 0};
    auto& hole = AddFeature<SxfArcFeature>(hidden, "ARC", 2, 2, 2, 11);
    hole.x = 40;
    hole.y = 40;
    hole.radius = 8;
    hole.end = 360;
    file.assemblies.push_back(std::move(hidden));

    SxfHeldAssembly figure = Assembly(2);
    SetName(static_cast<SxfFigureAssembly*>(figure.record.get())->name, "部品");
    static_cast<SxfFigureAssembly*>(figure.record.get())->flag = 3;
    AddFeature<SxfLineFeature>(figure, "LINE", 1, 2, 1, 4) = SxfLineFeature{1, 2, 1, 4, 0, 0, 5, 5};
    file.assemblies.push_back(std::move(figure));

    SxfHeldAssembly sheet = Assembly(1);
    *static_cast<SxfSheetAssembly*>(sheet.record.get()) = SxfSheetAssembly{{}, 3, 1, 420, 297};
    SetName(static_cast<SxfSheetAssembly*>(sheet.record.get())->name, "図面");
    AddFeature<SxfLineFeature>(sheet, "LINE", 1, 17, 17, 11) = SxfLineFeature{1, 17, 17, 11, 20, 250, 110, 250.5};
    for (int points : {0, 1, 5}) {
        auto& polyline = AddFeature<SxfPolylineFeature>(sheet, "POLYLINE", 2, 9, 2, 4);
        Points(polyline.x, polyline.y, polyline.count, points);
    }
    auto& circle = AddFeature<SxfCircleFeature>(sheet, "CIRCLE", 0, 1, 1, 4);
    circle.x = 240;
    circle.y = 240;
    circle.radius = 15;
    for (int direction : {0, 1}) {
        auto& arc = AddFeature<SxfArcFeature>(sheet, "ARC", 1, 2, 2, 11);
        arc.x = 280;
        arc.y = 235;
        arc.radius = 8;
        arc.direction = direction;
        arc.start = 30;
        arc.end = 150.25;
    }
    auto& ellipse = AddFeature<SxfEllipseFeature>(sheet, "ELLIPSE", 1, 1, 1, 4);
    ellipse.x = 330;
    ellipse.y = 240;
    ellipse.radiusX = 20;
    ellipse.radiusY = 10;
    ellipse.rotation = 30;
    auto& ellipseArc = AddFeature<SxfEllipseArcFeature>(sheet, "ELLIPSE_ARC", 1, 1, 1, 4);
    ellipseArc.x = 380;
    ellipseArc.y = 240;
    ellipseArc.radiusX = 20;
    ellipseArc.radiusY = 10;
    ellipseArc.direction = 1;
    ellipseArc.rotation = -45;
    ellipseArc.start = 0;
    ellipseArc.end = 200;
    for (int open : {0, 1}) {
        auto& spline = AddFeature<SxfSplineFeature>(sheet, "SPLINE", 1, 1, 1, 4);
        spline.open = open;
        Points(spline.x, spline.y, spline.count, 7);
    }
    AddAnnotations(sheet);
    file.assemblies.push_back(std::move(sheet));
    return file;
}

}  // namespace

TEST_F(Ap202FormTest, EveryCarriedRecordReadsBackEqualAndWritesTheSameBytesAgain)
{
    const SxfHeldFile written = Drawing();
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), written)) << Ap202Failure();
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), read)) << Ap202Failure();
    EXPECT_TRUE(SxfHeldEqual(written, read, true));
    ASSERT_EQ(read.tables[1].size(), 2u);
    EXPECT_EQ(static_cast<SxfLayerTable*>(read.tables[1][1].get())->flag, 0);
    EXPECT_STREQ(static_cast<SxfLayerTable*>(read.tables[1][1].get())->name, "非表示");

    std::filesystem::create_directory(PathOf("again"));
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("again/drawing.p21"), read)) << Ap202Failure();
    EXPECT_EQ(Bytes(PathOf("again/drawing.p21")), Bytes(PathOf("drawing.p21")));
}

TEST_F(Ap202FormTest, DrawingIsWrittenByteForByte)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    EXPECT_EQ(Bytes(PathOf("drawing.p21")), Fixture("drawing.p21"));
}

TEST_F(Ap202FormTest, FileNameOutsideAsciiIsEscapedInTheHeader)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("図面.p21"), Drawing())) << Ap202Failure();
    EXPECT_NE(Bytes(PathOf("図面.p21")).find("FILE_NAME('\\X2\\56F39762\\X0\\.p21',"), std::string::npos);
    SxfHeldFile read;
    EXPECT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("図面.p21"), read)) << Ap202Failure();
}

// The ints of a filled record brought to what the AP202 form carries: arcs' directions and splines'
// open flags 0 or 1, the other flags, codes, directions and base points 1 or 2, figures' flags 1-4.
void FitAp202(const SxfKind& kind, void* record, int seed)
{
    if (kind.group == SxfGroup::Assembly) {
        if (kind.code == 2)
            static_cast<SxfFigureAssembly*>(record)->flag = 1 + seed % 4;
        return;
    }
    const std::string_view name = kind.name;
    const bool binary = name == "ARC" || name == "ELLIPSE_ARC" || name == "SPLINE";
    for (const SxfField& field : kind.fields)
        if (field.value == SxfValue::Int)
            SxfFieldAt<int>(record, field.offset) = binary ? seed % 2 : 1 + (seed + field.offset) % 2;
}

TEST_F(Ap202FormTest, EveryRecordOfEveryKindReadsBackEqualAndWritesTheSameBytesAgain)
{
    const SxfHeldFile written = sxf_every::EveryRecord(&FitAp202);
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("every.p21"), written)) << Ap202Failure();
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("every.p21"), read)) << Ap202Failure();
    sxf_every::ExpectReadsBackEqual(written, read);

    std::filesystem::create_directory(PathOf("again"));
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("again/every.p21"), read)) << Ap202Failure();
    EXPECT_TRUE(Bytes(PathOf("again/every.p21")) == Bytes(PathOf("every.p21")));
}

TEST_F(Ap202FormTest, FeatureCommentFileWrittenThroughThisFaceReadsBackEqual)
{
    WriteBytes(PathOf("every-feature.sfc"), Fixture("every-feature.sfc"));
    SxfHeldFile plain;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, PathOf("every-feature.sfc"), plain)) << Failure();
    for (SxfHeldAssembly& assembly : plain.assemblies)
        std::erase_if(assembly.features, [](const SxfHeldFeature& feature) { return feature.kind->emptyRecord; });
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("every-feature.p21"), plain)) << Ap202Failure();
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("every-feature.p21"), read)) << Ap202Failure();
    sxf_every::ExpectReadsBackEqual(plain, read);
}

TEST_F(Ap202FormTest, ValuesTheFormCannotCarryAreRefusedAndLeaveNoFile)
{
    struct Case {
        const char* what;
        std::function<void(SxfHeldFile&)> change;
        const char* reason;
    };
    const auto sheetFeature = [](SxfHeldFile& file, const char* name) -> void* {
        for (SxfHeldFeature& feature : file.assemblies.back().features)
            if (std::string_view(feature.kind->name) == name)
                return feature.record.get();
        return nullptr;
    };
    const Case cases[] = {
        {"a text's base point", [&](SxfHeldFile& f) { static_cast<SxfTextFeature*>(sheetFeature(f, "TEXT"))->basePoint = 10; },
         "a text's base point is 1-9"},
        {"a text's direction", [&](SxfHeldFile& f) { static_cast<SxfTextFeature*>(sheetFeature(f, "TEXT"))->direction = 3; },
         "a text's direction is 1 or 2"},
        {"an arc's direction", [&](SxfHeldFile& f) { static_cast<SxfArcFeature*>(sheetFeature(f, "ARC"))->direction = 2; },
         "an arc's direction is 0 or 1"},
        {"a point marker's code",
         [&](SxfHeldFile& f) { static_cast<SxfPointMarkerFeature*>(sheetFeature(f, "POINT_MARKER"))->code = 8; },
         "a point marker's code is 1-7"},
        {"an arrow's code",
         [&](SxfHeldFile& f) { static_cast<SxfLabelFeature*>(sheetFeature(f, "LABEL"))->arrowCode = 10; },
         "an arrow's code is 0-9"},
        {"a figure's flag",
         [](SxfHeldFile& f) {
             for (SxfHeldAssembly& a : f.assemblies)
                 if (a.kind->code == 2)
                     static_cast<SxfFigureAssembly*>(a.record.get())->flag = 5;
         },
         "a composite figure's flag is 1-4"},
        {"a composite curve's flag",
         [](SxfHeldFile& f) { static_cast<SxfCurveAssembly*>(f.assemblies.front().record.get())->flag = 2; },
         "a composite curve's flag is 0 or 1"},
        {"a layer named as the placements' layer",
         [](SxfHeldFile& f) { SetName(static_cast<SxfLayerTable*>(f.tables[1][0].get())->name, "$$SXF_dummy_layer_for_subfigure"); },
         "a layer may not take the name"},
    };
    for (const Case& c : cases) {
        SxfHeldFile file = sxf_every::EveryRecord(&FitAp202);
        c.change(file);
        EXPECT_FALSE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("refused.p21"), file)) << c.what;
        EXPECT_NE(Ap202Failure().find(c.reason), std::string::npos) << c.what << ": " << Ap202Failure();
        EXPECT_FALSE(std::filesystem::exists(PathOf("refused.p21"))) << c.what;
    }
}

// A file laid out as public files are: composite curves whose pieces carry no style of their own, one
// hidden without an occurrence, a fill standing before its curve's occurrence, a text between them, and
// the sheet's size given by its box alone. The curves are read before the sheet's features, never among
// them.
TEST_F(Ap202FormTest, FileLaidOutAsPublicFilesAreReads)
{
    WriteBytes(PathOf("public.p21"), Fixture("public-layout.p21"));
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("public.p21"), read)) << Ap202Failure();
    ASSERT_EQ(read.assemblies.size(), 3u);
    const auto& hidden = *static_cast<const SxfCurveAssembly*>(read.assemblies[0].record.get());
    EXPECT_EQ(hidden.flag, 0);
    ASSERT_EQ(read.assemblies[0].features.size(), 1u);
    EXPECT_EQ(static_cast<const SxfPolylineFeature*>(read.assemblies[0].features[0].record.get())->count, 4);
    const auto& drawn = *static_cast<const SxfCurveAssembly*>(read.assemblies[1].record.get());
    EXPECT_EQ(drawn.flag, 1);
    EXPECT_EQ(drawn.colour, 8);
    ASSERT_EQ(read.assemblies[1].features.size(), 2u);
    const auto& arc = *static_cast<const SxfArcFeature*>(read.assemblies[1].features[1].record.get());
    EXPECT_EQ(arc.colour, 8);   // the curve's codes
    EXPECT_NEAR(arc.end, 180.0, 1e-9);

    const SxfHeldAssembly& sheet = read.assemblies[2];
    const auto& size = *static_cast<const SxfSheetAssembly*>(sheet.record.get());
    EXPECT_EQ(size.size, 3);   // A3
    EXPECT_EQ(size.orientation, 1);
    EXPECT_EQ(size.width, 420);
    ASSERT_EQ(sheet.features.size(), 3u);
    EXPECT_STREQ(sheet.features[0].kind->name, "EXTERNALLY_DEFINED_HATCH");
    EXPECT_EQ(static_cast<const SxfPreHatchFeature*>(sheet.features[0].record.get())->outer, 1);
    EXPECT_STREQ(sheet.features[1].kind->name, "TEXT");
    EXPECT_NEAR(static_cast<const SxfTextFeature*>(sheet.features[1].record.get())->y, 110.0, 1e-9);
    EXPECT_STREQ(sheet.features[2].kind->name, "FILL_AREA_STYLE_COLOUR");
    EXPECT_EQ(static_cast<const SxfFillColourFeature*>(sheet.features[2].record.get())->outer, 2);
}

// Callouts as another writer lays them out (tests/fixtures/sxf/other-writer-callouts.p21): callouts no
// STYLED_ITEM names; dimensions whose value stands in a callout of its own that a
// DIMENSION_CALLOUT_RELATIONSHIP names primary, whose arrows are named $$SXF_arw_<n>, whose projection
// lines are named by no side (or missing on one side), whose line may be a polyline of two points; labels
// and a balloon. They read as the same features as the feature-comment file of the same drawing, and
// nothing is passed over.
TEST_F(Ap202FormTest, CalloutsOfAnotherWriterReadAsTheirFeatureCommentTwin)
{
    const std::string root = std::string(ZELVA_FIXTURES) + "/sxf/other-writer-callouts";
    SxfHeldFile sfc, p21;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, root + ".sfc", sfc)) << SxfLastFailure(SxfFace::FeatureComment);
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, root + ".p21", p21)) << Ap202Failure();
    EXPECT_TRUE(SxfPassedOver(SxfFace::Ap202).empty());
    ASSERT_EQ(p21.assemblies.size(), 1u);
    std::vector<std::string> kinds;
    for (const SxfHeldFeature& feature : p21.assemblies[0].features)
        kinds.push_back(feature.kind->name);
    EXPECT_EQ(kinds, (std::vector<std::string>{"LINEAR_DIMENSION", "LINEAR_DIMENSION", "ANGULAR_DIMENSION",
                                               "RADIUS_DIMENSION", "DIAMETER_DIMENSION", "LABEL", "BALLOON"}));
    EXPECT_TRUE(SxfHeldEqual(sfc, p21, true));
    // Feature by feature, so that a difference names its feature.
    ASSERT_EQ(sfc.assemblies.size(), 1u);
    ASSERT_EQ(sfc.assemblies[0].features.size(), p21.assemblies[0].features.size());
    for (std::size_t i = 0; i < sfc.assemblies[0].features.size(); ++i) {
        const SxfHeldFeature& a = sfc.assemblies[0].features[i];
        EXPECT_TRUE(SxfRecordsEqual(*a.kind, a.record.get(), p21.assemblies[0].features[i].record.get(), true))
            << i << " " << a.kind->name;
    }
}

// Annotations the library reads into no feature are passed over and counted by kind: kinds it does not
// read (an ordinate dimension, an occurrence of no known kind, a value callout that no dimension takes, a
// terminator of no callout) and parts a feature has no place for (a second arrow of a radius, a second
// text of a label); the features read stay as they are.
TEST_F(Ap202FormTest, AnnotationsNotReadAreCountedByKind)
{
    const std::string good = Fixture("other-writer-callouts.p21");
    std::string bytes = good.substr(0, good.find("ENDSEC;", good.find("DATA;")));
    // #260 a dimension curve, #490 and #560 its terminators, #620 its value's text;
    // the label's leader curve, terminator and text.
    const std::string calloutOf = "(DRAUGHTING_CALLOUT((";
    const std::size_t label = good.find(calloutOf, good.find("/* A label. */")) + calloutOf.size();
    const std::string labelItems = good.substr(label, good.find("))", label) - label);
    bytes += "#90000=(DRAUGHTING_CALLOUT((#260))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()"
             "ORDINATE_DIMENSION()PROJECTION_DIRECTED_CALLOUT()REPRESENTATION_ITEM(' '));\n"
             "#90010=(ANNOTATION_OCCURRENCE()ANNOTATION_PLACEHOLDER_OCCURRENCE()DRAUGHTING_ANNOTATION_OCCURRENCE()"
             "GEOMETRIC_REPRESENTATION_ITEM()REPRESENTATION_ITEM(' ')STYLED_ITEM((#110),#250));\n"
             "#90020=(DRAUGHTING_CALLOUT((#620))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()"
             "REPRESENTATION_ITEM(' ')STRUCTURED_DIMENSION_CALLOUT());\n"
             "#90030=(DIMENSION_CURVE_DIRECTED_CALLOUT()DRAUGHTING_CALLOUT((#260,#490,#560))DRAUGHTING_ELEMENTS()"
             "GEOMETRIC_REPRESENTATION_ITEM()RADIUS_DIMENSION()REPRESENTATION_ITEM(' '));\n"
             "#90040=(DRAUGHTING_CALLOUT((" + labelItems + ",#620))DRAUGHTING_ELEMENTS()GEOMETRIC_REPRESENTATION_ITEM()"
             "LEADER_DIRECTED_CALLOUT()REPRESENTATION_ITEM(' '));\n"
             "#90050=DRAWING_SHEET_REVISION('sheet-2',(#90000,#90010,#90020,#90030,#90040),#30,'01');\n"
             "#90060=PLANAR_BOX(' ',420.,297.,#2380);\n#90070=PRESENTATION_SIZE(#90050,#90060);\n";
    WriteBytes(PathOf("more.p21"), bytes + "ENDSEC;\nEND-ISO-10303-21;\n");
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("more.p21"), read)) << Ap202Failure();
    EXPECT_EQ(SxfPassedOver(SxfFace::Ap202), (std::map<std::string, int>{{"ANNOTATION_PLACEHOLDER_OCCURRENCE", 1},
                                                              {"ANNOTATION_TEXT_OCCURRENCE", 1},
                                                              {"DIMENSION_CURVE_TERMINATOR", 1},
                                                              {"ORDINATE_DIMENSION", 1},
                                                              {"STRUCTURED_DIMENSION_CALLOUT", 1}}));
    ASSERT_EQ(read.assemblies.size(), 2u);
    EXPECT_EQ(read.assemblies[0].features.size(), 7u);
    std::vector<std::string> kinds;
    for (const SxfHeldFeature& feature : read.assemblies[1].features)
        kinds.push_back(feature.kind->name);
    EXPECT_EQ(kinds, (std::vector<std::string>{"RADIUS_DIMENSION", "LABEL"}));

    // A file refused leaves no count behind.
    WriteBytes(PathOf("broken.p21"), good.substr(0, good.size() / 2));
    EXPECT_EQ(OpenAp202(PathOf("broken.p21"), 1), kSxfRefusedFile);
    EXPECT_TRUE(SxfPassedOver(SxfFace::Ap202).empty());
}

// Texts in every string escape of the standard (tests/fixtures/sxf/escaped-texts.p21), characters
// Shift_JIS does not hold among them: each read, those characters kept as \U+XXXX; a text of 300 bytes,
// which no record holds, passed over and counted, the rest of the file read. Written back, each character
// is the same escape again, and the file reads back the same.
TEST_F(Ap202FormTest, TextsOfEveryStringEscapeAreReadAndWrittenBack)
{
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, std::string(ZELVA_FIXTURES) + "/sxf/escaped-texts.p21", read))
        << Ap202Failure();
    EXPECT_EQ(SxfPassedOver(SxfFace::Ap202), (std::map<std::string, int>{{"ANNOTATION_TEXT_OCCURRENCE", 1}}));
    const auto texts = [](const SxfHeldFile& file) {
        std::vector<std::string> found;
        for (const SxfHeldAssembly& assembly : file.assemblies)
            for (const SxfHeldFeature& feature : assembly.features)
                found.push_back(static_cast<const SxfTextFeature*>(feature.record.get())->text);
        return found;
    };
    const std::vector<std::string> expected = {"\\U+00A51000",     "caf\\U+00E9", "\\U+00E9t\\U+00E9",
                                               "\\U+00E9",         "αβ",          "\\U+D83D\\U+DE00",
                                               "ab",                "法面 '1:1.5' \\"};
    EXPECT_EQ(texts(read), expected);

    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("again.p21"), read)) << Ap202Failure();
    const std::string written = Bytes(PathOf("again.p21"));
    for (const char* escaped : {"'\\X2\\00A5\\X0\\1000'", "'caf\\X2\\00E9\\X0\\'", "'\\X2\\00E9\\X0\\t\\X2\\00E9\\X0\\'",
                                "'\\X2\\00E9\\X0\\'", "'\\X2\\03B103B2\\X0\\'", "'\\X4\\0001F600\\X0\\'", "'ab'",
                                "'\\X2\\6CD59762\\X0\\ ''1:1.5'' \\\\'"})
        EXPECT_NE(written.find(escaped), std::string::npos) << escaped;
    SxfHeldFile again;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("again.p21"), again)) << Ap202Failure();
    EXPECT_EQ(texts(again), expected);
    EXPECT_TRUE(SxfHeldEqual(read, again, true));
}

// A dimension and a label without terminators (tests/fixtures/sxf/dimension-without-terminators.p21) read
// without marks: arrow code 0 at the ends of their curves, and such arrows write as no terminator again.
TEST_F(Ap202FormTest, CalloutsWithoutTerminatorsReadWithoutMarks)
{
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, std::string(ZELVA_FIXTURES) + "/sxf/dimension-without-terminators.p21",
                                    read))
        << Ap202Failure();
    ASSERT_EQ(read.assemblies.size(), 1u);
    const std::vector<SxfHeldFeature>& features = read.assemblies[0].features;
    ASSERT_EQ(features.size(), 3u);
    ASSERT_STREQ(features[0].kind->name, "LINEAR_DIMENSION");
    const auto& linear = *static_cast<const SxfLinearDimFeature*>(features[0].record.get());
    for (const SxfArrow& arrow : {linear.arrow1, linear.arrow2}) {
        EXPECT_EQ(arrow.code, 0);
        EXPECT_EQ(arrow.direction, 1);
        EXPECT_EQ(arrow.scale, 1.0);
        EXPECT_EQ(arrow.y, 60.0);
    }
    EXPECT_EQ(linear.arrow1.x, 250.0);
    EXPECT_EQ(linear.arrow2.x, 310.0);
    EXPECT_EQ(linear.textFlag, 1);
    ASSERT_STREQ(features[1].kind->name, "LABEL");
    EXPECT_EQ(static_cast<const SxfLabelFeature*>(features[1].record.get())->arrowCode, 0);
    EXPECT_STREQ(features[2].kind->name, "TEXT");

    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("written.p21"), read)) << Ap202Failure();
    EXPECT_EQ(Bytes(PathOf("written.p21")).find("TERMINATOR"), std::string::npos);
    SxfHeldFile again;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("written.p21"), again)) << Ap202Failure();
    EXPECT_TRUE(SxfHeldEqual(read, again, true));

    // A dimension whose second terminator is a second one at the origin: no mark at its target, the
    // other origin passed over and counted.
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    std::string bytes = Bytes(PathOf("drawing.p21"));
    const std::string target = "DIMENSION_CURVE_TERMINATOR(.TARGET.)";
    bytes.replace(bytes.find(target), target.size(), "DIMENSION_CURVE_TERMINATOR(.ORIGIN.)");
    WriteBytes(PathOf("two-origins.p21"), bytes);
    SxfHeldFile twoOrigins;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("two-origins.p21"), twoOrigins)) << Ap202Failure();
    EXPECT_EQ(SxfPassedOver(SxfFace::Ap202), (std::map<std::string, int>{{"DIMENSION_CURVE_TERMINATOR", 1}}));
    const SxfLinearDimFeature* linear2 = nullptr;
    for (const SxfHeldFeature& feature : twoOrigins.assemblies.back().features)
        if (std::string_view(feature.kind->name) == "LINEAR_DIMENSION" && linear2 == nullptr)
            linear2 = static_cast<const SxfLinearDimFeature*>(feature.record.get());
    ASSERT_NE(linear2, nullptr);
    EXPECT_NE(linear2->arrow1.code, 0);
    EXPECT_EQ(linear2->arrow2.code, 0);
    EXPECT_EQ(linear2->arrow2.x, linear2->x2);
    EXPECT_EQ(linear2->arrow2.y, linear2->y2);
}

// Texts that would end their text or comment early in a feature-comment file are carried by the AP202
// form, written and read back as they are; only the feature-comment face refuses them.
TEST_F(Ap202FormTest, TextsOnlyAFeatureCommentFileCannotCarryAreWrittenAndRead)
{
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {{"/*LABEL*/", "holds \"*/\" at byte 8"}, {"C:\\'A'", "holds a quote after a backslash at byte 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SxfHeldFile file = Drawing();
        SxfTextFeature* text = nullptr;
        for (SxfHeldFeature& feature : file.assemblies.back().features)
            if (std::string_view(feature.kind->name) == "TEXT")
                text = static_cast<SxfTextFeature*>(feature.record.get());
        ASSERT_NE(text, nullptr);
        SetName(text->text, c.text);
        ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("texts.p21"), file)) << Ap202Failure();
        SxfHeldFile read;
        ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("texts.p21"), read)) << Ap202Failure();
        EXPECT_TRUE(SxfHeldEqual(file, read, true));

        EXPECT_FALSE(SxfWriteThroughCalls(SxfFace::FeatureComment, PathOf("texts.sfc"), file));
        EXPECT_NE(Failure().find(c.refusal), std::string::npos) << Failure();
        EXPECT_FALSE(std::filesystem::exists(PathOf("texts.sfc")));
    }
}

// A clothoid of another writer (a trimmed CLOTHOID) is given out by its name, as the feature-comment
// face gives out a clothoid_feature.
TEST_F(Ap202FormTest, ClothoidOfAnotherWriterIsGivenOutByName)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    std::string bytes = Bytes(PathOf("drawing.p21"));
    // The sheet's first arc (the first trimmed circle is a composite curve's piece).
    const std::size_t trim = bytes.find("PARAMETER_VALUE", bytes.find('\n', bytes.find("PARAMETER_VALUE")));
    const std::size_t arc = bytes.rfind("=CIRCLE(' ',", trim);
    ASSERT_NE(arc, std::string::npos);
    bytes.replace(arc + 1, 6, "CLOTHOID");
    WriteBytes(PathOf("clothoid.p21"), bytes);
    SxfHeldFile read;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::Ap202, PathOf("clothoid.p21"), read)) << Ap202Failure();
    int clothoids = 0;
    for (const SxfHeldAssembly& assembly : read.assemblies)
        for (const SxfHeldFeature& feature : assembly.features)
            clothoids += std::string_view(feature.kind->name) == "CLOTHOID";
    EXPECT_EQ(clothoids, 1);
}

TEST_F(Ap202FormTest, BrokenFilesAreRefusedWithTheirReason)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    const std::string good = Bytes(PathOf("drawing.p21"));
    const std::size_t firstCurveStyle = good.find("CURVE_STYLE(' ',");
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    // A name longer than its field is refused naming the instance that holds it.
    const std::size_t symbolName = good.find("EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER('") + 38;
    const std::size_t symbol = good.rfind('#', symbolName);
    // The good file with instances added at the end of its DATA section.
    const auto added = [&good](const std::string& instances) {
        return good.substr(0, good.find("ENDSEC;", good.find("DATA;"))) + instances + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file ends"},
        {"a style naming a point",
         good.substr(0, firstCurveStyle) + "CURVE_STYLE(' ',#10,$,$" + good.substr(good.find(')', firstCurveStyle)),
         "is no table entry read before"},
        {"a feature-comment file", Fixture("small.sfc"), "a feature-comment file: the AP202 calls do not read it"},
        {"an unclosed list", added("#1=POLYLINE(' ',(#10,#20;\r\n"),
         "line"},
        {"a reference to a missing instance", good.substr(0, firstCurveStyle) + "CURVE_STYLE(' ',#99999990,$,$" + good.substr(good.find(')', firstCurveStyle)),
         "#99999990"},
        {"a cycle", added("#1=A(#2);\r\n#2=B(#1);\r\n"),
         "refers to itself through its references"},
        {"nesting past the bound", added("#1=A(" + std::string(40, '(') + std::string(40, ')') + ");\r\n"),
         "lists nested deeper than this library reads"},
        {"a list longer than the bound",
         [&] {
             std::string items;
             for (std::size_t i = 0; i <= kP21MaxListItems; ++i)
                 items += "1,";
             return added("#1=A((" + items + "1));\r\n");
         }(),
         "a list longer than this library reads"},
        {"a symbol's name longer than its field",
         good.substr(0, symbolName) + std::string(300, 's') + good.substr(good.find('\'', symbolName)),
         good.substr(symbol, good.find('=', symbol) - symbol) + " EXTERNALLY_DEFINED_SYMBOL: a name longer than 256 bytes"},
        {"garbage", std::string("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
                                "ENDSEC;\r\nDATA;\r\n#1=X(((((;\r\n"),
         "line 6"},
    };
    for (const Case& c : cases) {
        WriteBytes(PathOf("broken.p21"), c.bytes);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpenAp202(PathOf("broken.p21"), 1), kSxfRefusedFile) << c.what;
        EXPECT_NE(Ap202Failure().find(c.reason), std::string::npos) << c.what << ": " << Ap202Failure();
        EXPECT_EQ(Ap202Failure().find('\n'), std::string::npos) << c.what;
    }
}

#ifdef ZELVA_OCCT_STEP_CHECK
namespace {

// What Open CASCADE's STEP reader prints of a file (tests/support/occt_step_check), one fact a line.
std::vector<std::string> OcctCheck(const std::string& path)
{
    std::vector<std::string> lines;
    FILE* pipe = ::popen((std::string("'") + ZELVA_OCCT_STEP_CHECK + "' '" + path + "'").c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    ::pclose(pipe);
    return lines;
}

}  // namespace

// A reader that knows nothing of this library loads the files this face writes: it finishes, finds no
// syntax error, no reference to a missing instance and no parameter count that does not fit its
// entities; all it reports is that AP202's select types are not those of its own schema.
TEST_F(Ap202FormTest, FilesWrittenLoadInOpenCascadesStepReader)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("every.p21"), sxf_every::EveryRecord(&FitAp202)))
        << Ap202Failure();
    for (const char* name : {"drawing.p21", "every.p21"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = OcctCheck(PathOf(name));
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "status done");
        for (std::size_t i = 2; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].rfind("fail ", 0) == 0 && lines[i].find(": Entity has illegal type (") != std::string::npos)
                << lines[i];
    }
}
#endif
