// Tests of writing feature-comment files through the library's calls: the codes the calls answer, a
// small drawing byte for byte, the calls refused and the numbers' two forms.
#include "tests/platform/sxf/SxfTestSupport.h"

#include "platform/sxf/SxfTransfer.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

class SxfWriteTest : public SxfTest {};

TEST_F(SxfWriteTest, CallsAnswerTheCodesTheirTablesGive)
{
    ASSERT_EQ(OpenPlain(PathOf("codes.sfc"), 2), 0);
    SxfLayerTable layer{};
    SetName(layer.name, "L");
    SxfPreColourTable preColour{};
    SxfUserColourTable userColour{10, 20, 30};
    SxfPreLineTypeTable preLineType{};
    SxfUserLineTypeTable userLineType{};
    SetName(userLineType.name, "mine");
    userLineType.segments = 2;
    userLineType.pitch[0] = 3.0;
    userLineType.pitch[1] = 1.0;
    SxfFontTable font{};
    SxfCurveAssembly curve{0, 0, 0, 1};
    SxfFigureAssembly figure{};
    SxfSheetAssembly sheet{};
    const auto width = [](double value) {
        SxfWidthTable entry{value};
        return SXFwrite_table(6, &entry);
    };
    const auto colour = [&](const char* name) {
        SetName(preColour.name, name);
        return SXFwrite_table(2, &preColour);
    };
    const auto lineType = [&](const char* name) {
        SetName(preLineType.name, name);
        return SXFwrite_table(4, &preLineType);
    };
    const struct {
        const char* what;
        std::function<int()> call;
        int expected;
    } steps[] = {
        {"first layer", [&] { return SXFwrite_table(1, &layer); }, 1},
        {"second layer", [&] { return SXFwrite_table(1, &layer); }, 2},
        {"colour by name", [&] { return colour("yellow"); }, 5},
        {"colour by name", [&] { return colour("black"); }, 1},
        {"colour by name", [&] { return colour("darkgray"); }, 16},
        {"first user colour", [&] { return SXFwrite_table(3, &userColour); }, 17},
        {"second user colour", [&] { return SXFwrite_table(3, &userColour); }, 18},
        {"line type by name", [&] { return lineType("continuous"); }, 1},
        {"line type by name", [&] { return lineType("double-dashed triplicate-dotted"); }, 15},
        {"first user line type", [&] { return SXFwrite_table(5, &userLineType); }, 17},
        {"predefined width", [&] { return width(0.35); }, 4},
        {"end marker, not written", [&] { return width(-9.9); }, 10},
        {"first user width", [&] { return width(0.3); }, 11},
        {"predefined width", [&] { return width(2.0); }, 9},
        {"second user width", [&] { return width(0.45); }, 12},
        {"first font", [&] { return SXFwrite_table(7, &font); }, 1},
        {"second font", [&] { return SXFwrite_table(7, &font); }, 2},
        {"first curve", [&] { return SXFwrite_assembly_name(3, &curve); }, 1},
        {"second curve", [&] { return SXFwrite_assembly_name(3, &curve); }, 2},
        {"third curve", [&] { return SXFwrite_assembly_name(3, &curve); }, 3},
        {"figure", [&] { return SXFwrite_assembly_name(2, &figure); }, 0},
        {"sheet", [&] { return SXFwrite_assembly_name(1, &sheet); }, 0},
    };
    for (const auto& step : steps)
        EXPECT_EQ(step.call(), step.expected) << step.what;
    ASSERT_EQ(SXFclose_part21(), 0) << Failure();

    // The widths read back as written, the end marker left out; layers answer their numbers.
    ASSERT_EQ(OpenPlain(PathOf("codes.sfc"), 1), 0) << Failure();
    std::vector<double> widths;
    for (int end = 0;;) {
        SxfWidthTable entry{};
        const int result = SXFread_table(6, &entry, &end);
        if (end != 0) {
            EXPECT_EQ(result, 0);
            break;
        }
        EXPECT_EQ(result, 1);
        widths.push_back(entry.width);
    }
    EXPECT_EQ(widths, (std::vector<double>{0.35, 0.3, 2.0, 0.45}));
    int end = 0;
    EXPECT_EQ(SXFread_table(1, &layer, &end), 1);
    EXPECT_EQ(SXFread_table(1, &layer, &end), 2);
    EXPECT_EQ(SXFread_table(1, &layer, &end), 0);
    EXPECT_NE(end, 0);
}

// The drawing of tests/fixtures/sxf/small.sfc: every table, a composite curve, a composite figure and
// the sheet with a fill of the curve and a placement of the figure.
void WriteSmallDrawing()
{
    SxfLayerTable layer{};
    SetName(layer.name, "外形");
    layer.flag = 1;
    ASSERT_EQ(SXFwrite_table(1, &layer), 1);
    SetName(layer.name, "非表示");   // its second byte is a backslash
    layer.flag = 0;
    ASSERT_EQ(SXFwrite_table(1, &layer), 2);
    SxfPreColourTable colour{};
    SetName(colour.name, "black");
    ASSERT_EQ(SXFwrite_table(2, &colour), 1);
    SetName(colour.name, "red");
    ASSERT_EQ(SXFwrite_table(2, &colour), 2);
    SxfUserColourTable userColour{0, 160, 160};
    ASSERT_EQ(SXFwrite_table(3, &userColour), 17);
    SxfPreLineTypeTable lineType{};
    SetName(lineType.name, "continuous");
    ASSERT_EQ(SXFwrite_table(4, &lineType), 1);
    SetName(lineType.name, "dashed");
    ASSERT_EQ(SXFwrite_table(4, &lineType), 2);
    SxfUserLineTypeTable userLineType{};
    SetName(userLineType.name, "一点鎖線");
    userLineType.segments = 4;
    const double pitches[] = {3.0, 1.0, 0.5, 1.0};
    std::copy(std::begin(pitches), std::end(pitches), userLineType.pitch);
    ASSERT_EQ(SXFwrite_table(5, &userLineType), 17);
    for (double value : {0.13, 0.35, -9.9, 0.3}) {
        SxfWidthTable width{value};
        ASSERT_GT(SXFwrite_table(6, &width), 0);
    }
    SxfFontTable font{};
    SetName(font.name, "ＭＳ ゴシック");
    ASSERT_EQ(SXFwrite_table(7, &font), 1);

    SxfCurveAssembly curve{1, 1, 1, 1};
    ASSERT_EQ(SXFwrite_assembly_name(3, &curve), 1);
    SxfPolylineFeature square{};
    square.layer = square.colour = square.lineType = square.width = 1;
    square.count = 5;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}) {
        square.x.Add(x);
        square.y.Add(y);
    }
    ASSERT_EQ(SXFwrite_next_feature("POLYLINE", &square), 0);

    SxfFigureAssembly figure{};
    SetName(figure.name, "部品A");
    figure.flag = 1;
    ASSERT_EQ(SXFwrite_assembly_name(2, &figure), 0);
    SxfLineFeature line = Line(1, 2, 2, 4);
    line.x1 = -5.0;
    line.x2 = 5.0;
    ASSERT_EQ(SXFwrite_next_feature("LINE", &line), 0);
    SxfArcFeature arc{1, 2, 17, 11, 0.0, 0.0, 5.0, 0, 0.0, 180.0};
    ASSERT_EQ(SXFwrite_next_feature("ARC", &arc), 0);

    SxfSheetAssembly sheet{};
    SetName(sheet.name, "図面");
    sheet.size = 3;
    sheet.orientation = 1;
    sheet.width = 420;
    sheet.height = 297;
    ASSERT_EQ(SXFwrite_assembly_name(1, &sheet), 0);
    SxfLineFeature frame = Line(1, 17, 1, 4);
    frame.x1 = 10.0;
    frame.y1 = 10.0;
    frame.x2 = 410.0;
    frame.y2 = 287.0;
    ASSERT_EQ(SXFwrite_next_feature("LINE", &frame), 0);
    SxfFillColourFeature fill{};
    fill.layer = 1;
    fill.colour = 17;
    fill.outer = 1;
    ASSERT_EQ(SXFwrite_next_feature("FILL_AREA_STYLE_COLOUR", &fill), 0);
    SxfFigLocateFeature place{};
    SetName(place.name, "部品A");
    place.x = 100.0;
    place.y = 50.0;
    place.angle = 30.0;
    place.ratioX = 0.5;
    place.ratioY = 4.0 / 15.0;
    ASSERT_EQ(SXFwrite_next_feature("SFIG_LOCATE", &place), 0);
    SxfTextFeature text{};
    text.layer = 2;
    text.colour = 1;
    text.font = 1;
    SetName(text.text, "寸法 12");
    text.x = 20.0;
    text.y = 30.0;
    text.height = 3.5;
    text.width = 10.5;
    text.basePoint = 1;
    text.direction = 1;
    ASSERT_EQ(SXFwrite_next_feature("TEXT", &text), 0);
}

TEST_F(SxfWriteTest, SmallDrawingIsWrittenByteForByte)
{
    ASSERT_EQ(OpenPlain(PathOf("small.sfc"), 2), 0) << Failure();
    WriteSmallDrawing();
    ASSERT_EQ(SXFclose_part21(), 0) << Failure();
    EXPECT_EQ(Bytes(PathOf("small.sfc")), Fixture("small.sfc"));
}

// Each case runs after the basic tables, a composite curve (1) holding one polyline, a composite
// figure "F" and the sheet; the last call is refused.
struct RefusedCall {
    const char* what;
    std::function<int()> call;
    const char* failure;   // a part of the failure's line
};

int WriteLineWith(int layer, int colour, int lineType, int width)
{
    SxfLineFeature line = Line(layer, colour, lineType, width);
    return SXFwrite_next_feature("LINE", &line);
}

int WriteNamedLayer(const char* name)
{
    SxfLayerTable layer{};
    std::memcpy(layer.name, name, std::min(std::strlen(name), sizeof layer.name));
    return SXFwrite_table(1, &layer);
}

int WriteTables(int code, int times, const void* record)
{
    int result = 0;
    for (int i = 0; i < times && result >= 0; ++i)
        result = SXFwrite_table(code, record);
    return result;
}

TEST_F(SxfWriteTest, RefusedCallsFailTheSessionAndLeaveNoFile)
{
    static const SxfUserColourTable grey{128, 128, 128};
    static const SxfFontTable noFont{};
    SxfUserLineTypeTable pitched{};
    SetName(pitched.name, "p");
    pitched.segments = 2;
    const RefusedCall cases[] = {
        {"undefined colour", [] { return WriteLineWith(1, 3, 1, 4); }, "colour code 3 is not defined"},
        {"undefined layer", [] { return WriteLineWith(2, 1, 1, 4); }, "layer code 2 is not defined"},
        {"undefined line type", [] { return WriteLineWith(1, 1, 16, 4); }, "line type code 16 is not defined"},
        {"undefined width", [] { return WriteLineWith(1, 1, 1, 11); }, "width code 11 is not defined"},
        {"negative code", [] { return WriteLineWith(1, -1, 1, 4); }, "colour code -1 is not defined"},
        {"undefined font of a text",
         [] {
             SxfTextFeature text{};
             text.font = 2;
             return SXFwrite_next_feature("TEXT", &text);
         },
         "font code 2 is not defined"},
        {"undefined font of a label's text",
         [] {
             SxfLabelFeature label{};
             label.textFlag = 1;
             label.textFont = 2;
             return SXFwrite_next_feature("LABEL", &label);
         },
         "font code 2 is not defined"},
        {"fill of an unwritten curve",
         [] {
             SxfFillColourFeature fill{};
             fill.outer = 2;
             return SXFwrite_next_feature("FILL_AREA_STYLE_COLOUR", &fill);
         },
         "outer curve 2 names no composite curve written before"},
        {"hatch without an outer curve",
         [] {
             SxfPreHatchFeature hatch{};
             return SXFwrite_next_feature("EXTERNALLY_DEFINED_HATCH", &hatch);
         },
         "outer curve 0 names no composite curve"},
        {"inner curve not written",
         [] {
             SxfFillColourFeature fill{};
             fill.outer = 1;
             fill.innerCount = 1;
             fill.inner.Add(5);
             return SXFwrite_next_feature("FILL_AREA_STYLE_COLOUR", &fill);
         },
         "inner curve 5 names no composite curve"},
        {"placement of an unwritten figure",
         [] {
             SxfFigLocateFeature place{};
             SetName(place.name, "G");
             return SXFwrite_next_feature("SFIG_LOCATE", &place);
         },
         "figure name \"G\" names no composite figure written before"},
        {"a figure placing itself",
         [] {
             SxfFigureAssembly figure{};
             SetName(figure.name, "H");
             SXFwrite_assembly_name(2, &figure);
             SxfFigLocateFeature place{};
             SetName(place.name, "H");
             return SXFwrite_next_feature("SFIG_LOCATE", &place);
         },
         "\"H\" names no composite figure"},
        {"tiles of an unwritten figure",
         [] {
             SxfTilesFeature tiles{};
             SetName(tiles.name, "G");
             tiles.outer = 1;
             return SXFwrite_next_feature("FILL_AREA_STYLE_TILES", &tiles);
         },
         "names no composite figure"},
        {"count beyond the points",
         [] {
             SxfPolylineFeature polyline{};
             polyline.count = 3;
             polyline.x.Add(1.0);
             polyline.y.Add(1.0);
             return SXFwrite_next_feature("POLYLINE", &polyline);
         },
         "point count 3 differs from the 1 values of x"},
        {"x and y of other lengths",
         [] {
             SxfSplineFeature spline{};
             spline.count = 1;
             spline.x.Add(1.0);
             return SXFwrite_next_feature("SPLINE", &spline);
         },
         "point count 1 differs from the 0 values of y"},
        {"five hatch sets",
         [] {
             SxfUserHatchFeature hatch{};
             hatch.sets = 5;
             hatch.outer = 1;
             return SXFwrite_next_feature("FILL_AREA_STYLE_HATCHING", &hatch);
         },
         "hatch set count 5 is outside 1-4"},
        {"nine pitches",
         [pitched]() mutable {
             pitched.segments = 9;
             return SXFwrite_table(5, &pitched);
         },
         "segment count 9 is outside 0-8"},
        {"an ellipse in a composite curve",
         [] {
             SxfCurveAssembly curve{0, 0, 0, 1};
             SXFwrite_assembly_name(3, &curve);
             SxfEllipseFeature ellipse{};
             return SXFwrite_next_feature("ELLIPSE", &ellipse);
         },
         "ELLIPSE cannot stand in a composite curve"},
        {"a number that is not finite",
         [] {
             SxfLineFeature line = Line(1, 1, 1, 4);
             line.y2 = std::numeric_limits<double>::quiet_NaN();
             return SXFwrite_next_feature("LINE", &line);
         },
         "y2 is not a finite number"},
        {"a point that is not finite",
         [] {
             SxfLabelFeature label{};
             label.count = 1;
             label.x.Add(std::numeric_limits<double>::infinity());
             label.y.Add(0.0);
             return SXFwrite_next_feature("LABEL", &label);
         },
         "x is not a finite number"},
        {"a name without its zero",
         [] {
             SxfLayerTable layer{};
             std::memset(layer.name, 'a', sizeof layer.name);
             return SXFwrite_table(1, &layer);
         },
         "without a terminating zero"},
        {"a line end in a text", [] { return WriteNamedLayer("a\nb"); }, "control byte 0x0A at byte 2"},
        {"a comment's end in a text", [] { return WriteNamedLayer("a*/b"); }, "\"*/\" at byte 2"},
        {"a quote after a backslash", [] { return WriteNamedLayer("a\\'b"); }, "a quote after a backslash"},
        {"a lead byte at the end", [] { return WriteNamedLayer("ab\x95"); }, "lead byte without its trail byte"},
        {"a feature no record holds",
         [] {
             SxfEmptyFeature empty{};
             return SXFwrite_next_feature("CLOTHOID", &empty);
         },
         "no feature of that name"},
        {"an unknown feature", [] { return SXFwrite_next_feature("CURVE", &noFont); }, "no feature of that name"},
        {"no record", [] { return SXFwrite_next_feature("LINE", nullptr); }, "no record"},
        {"an unknown table", [] { return SXFwrite_table(8, &noFont); }, "no such table"},
        {"an unknown colour name",
         [] {
             SxfPreColourTable colour{};
             SetName(colour.name, "pink");
             return SXFwrite_table(2, &colour);
         },
         "\"pink\" is not a predefined colour"},
        {"a colour component beyond 255",
         [] {
             SxfUserColourTable colour{0, 256, 0};
             return SXFwrite_table(3, &colour);
         },
         "green 256 is outside 0-255"},
        {"a 257th layer",
         [] {
             SxfLayerTable layer{};
             return WriteTables(1, 256, &layer);
         },
         "more than 256 layers"},
        {"a 241st user colour", [] { return WriteTables(3, 241, &grey); }, "more than 256 colours"},
        {"a 17th user line type", [&pitched] { return WriteTables(5, 17, &pitched); }, "more than 32 line types"},
        {"a 23rd user width",
         [] {
             int result = 0;
             for (int i = 0; i < 23 && result >= 0; ++i) {
                 SxfWidthTable width{3.0 + i};
                 result = SXFwrite_table(6, &width);
             }
             return result;
         },
         "more than 32 widths"},
    };
    for (const RefusedCall& refused : cases) {
        SCOPED_TRACE(refused.what);
        const std::string path = PathOf("refused.sfc");
        ASSERT_EQ(OpenPlain(path, 2), 0) << Failure();
        WriteBasicTables();
        SxfCurveAssembly curve{1, 1, 4, 1};
        ASSERT_EQ(SXFwrite_assembly_name(3, &curve), 1);
        SxfFigureAssembly figure{};
        SetName(figure.name, "F");
        ASSERT_EQ(SXFwrite_assembly_name(2, &figure), 0);
        SxfSheetAssembly sheet{};
        ASSERT_EQ(SXFwrite_assembly_name(1, &sheet), 0);

        EXPECT_EQ(refused.call(), kSxfRefusedCall);
        EXPECT_NE(Failure().find(refused.failure), std::string::npos) << Failure();
        EXPECT_EQ(Failure().find('\n'), std::string::npos);
        // The session stays failed: later calls and the close answer so, and no file is left. Each
        // names the refusal once, as it came: the message does not grow with the calls.
        const std::string refusal = Failure();
        EXPECT_EQ(WriteLineWith(1, 1, 1, 4), kSxfFailedSession);
        const std::string later = Failure();
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(WriteLineWith(1, 1, 1, 4), kSxfFailedSession);
        EXPECT_EQ(Failure(), later);
        EXPECT_EQ(SXFclose_part21(), kSxfFailedSession);
        const std::string closed = Failure();
        EXPECT_NE(closed.find(refusal), std::string::npos) << closed;
        EXPECT_EQ(closed.find(refusal), closed.rfind(refusal)) << closed;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(SxfWriteTest, CodeZeroAndAnUnusedTextFontPass)
{
    ASSERT_EQ(OpenPlain(PathOf("zero.sfc"), 2), 0);
    WriteBasicTables();
    SxfCurveAssembly curve{0, 0, 0, 0};
    ASSERT_EQ(SXFwrite_assembly_name(3, &curve), 1);
    SxfPolylineFeature member{};   // composite-curve members of public files have code 0
    ASSERT_EQ(SXFwrite_next_feature("POLYLINE", &member), 0) << Failure();
    SxfSheetAssembly sheet{};
    ASSERT_EQ(SXFwrite_assembly_name(1, &sheet), 0);
    SxfRadiusDimFeature dimension{};   // its text is off: font 9 does not count
    dimension.textFont = 9;
    ASSERT_EQ(SXFwrite_next_feature("RADIUS_DIMENSION", &dimension), 0) << Failure();
    EXPECT_EQ(SXFclose_part21(), 0) << Failure();
}

TEST_F(SxfWriteTest, FeatureBeforeAnyAssemblyIsRefused)
{
    ASSERT_EQ(OpenPlain(PathOf("early.sfc"), 2), 0);
    WriteBasicTables();
    EXPECT_EQ(WriteLineWith(1, 1, 1, 4), kSxfRefusedCall);
    EXPECT_NE(Failure().find("no assembly was written before the feature"), std::string::npos) << Failure();
}

TEST_F(SxfWriteTest, FailedSessionLeavesTheFileItReplacesAsItWas)
{
    const std::string path = PathOf("kept.sfc");
    WriteBytes(path, "what was there");
    ASSERT_EQ(OpenPlain(path, 2), 0);
    WriteBasicTables();
    EXPECT_EQ(WriteLineWith(1, 1, 1, 4), kSxfRefusedCall);
    EXPECT_EQ(SXFclose_part21(), kSxfFailedSession);
    EXPECT_EQ(Bytes(path), "what was there");
}

TEST_F(SxfWriteTest, FineValuesHaveFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {180.0, "180.000000000000"},          {4.0 / 15.0, "0.26666666666667"},
        {0.0, "0.00000000000000"},            {-0.5, "-0.50000000000000"},
        {359.99999999999999, "360.000000000000"},
        {9.9999999999999999, "10.0000000000000"},  // the carry gives the integer part a digit
        {2e-6, "0.00000200000000"},                // nine digits of it left: still with decimals
        // A number is a real however large or small: with its point, in exponent form where fifteen
        // digits with decimals cannot hold it, in the shortest form that reads back the same.
        {123456789012345.0, "123456789012345."},   {999999999999999.9, "999999999999999.9"},
        {1e15, "1.E+15"},                          {1e19, "1.E+19"},
        {1e300, "1.E+300"},                        {-2.5e-300, "-2.5E-300"},
        {9e-7, "9.E-07"},                          {-1.25e-10, "-1.25E-10"},
    };
    for (const auto& c : cases) {
        std::string text;
        AppendSxfFine(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
    std::string length;
    AppendSxfLength(length, 0.125);
    AppendSxfLength(length, -2.0);
    EXPECT_EQ(length, "0.125000-2.000000");
}

// Scales of every size from the smallest to the largest number, both signs, written to a file of either
// form and read back: the same number, each written as a real of the AP202 form.
TEST_F(SxfWriteTest, NumbersOfEveryMagnitudeReadBackAsWritten)
{
    std::vector<double> values = {0.0,    1e-300, 2.5e-300, 1e-20,  1e-7,   1.5e-6, 1e-3,     0.25,
                                  1.0,    180.0,  1e14,     1e15,   1.5e15, 1e19,   1.25e200, 1e300,
                                  std::numeric_limits<double>::max(),   std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    for (std::size_t i = 0, count = values.size(); i < count; ++i)
        if (values[i] != 0.0)
            values.push_back(-values[i]);
    SxfHeldFile file;
    const auto table = [&](int code, const auto& entry) {
        file.tables[code].push_back(SxfMakeRecord(*SxfTableKind(code)));
        std::memcpy(file.tables[code].back().get(), &entry, sizeof entry);
    };
    SxfLayerTable layer{};
    SetName(layer.name, "layer");
    layer.flag = 1;
    table(1, layer);
    SxfPreColourTable black{};
    SetName(black.name, "black");
    table(2, black);
    SxfHeldAssembly sheet;
    sheet.kind = SxfAssemblyKind(1);
    sheet.number = 1;
    sheet.record = SxfMakeRecord(*sheet.kind);
    auto& size = *static_cast<SxfSheetAssembly*>(sheet.record.get());
    SetName(size.name, "sheet");
    size.size = 3;
    size.orientation = 1;
    for (const double value : values) {
        SxfHeldFeature marker;
        marker.kind = SxfFeatureKind("POINT_MARKER");
        marker.record = SxfMakeRecord(*marker.kind);
        *static_cast<SxfPointMarkerFeature*>(marker.record.get()) = SxfPointMarkerFeature{1, 1, 10, 20, 1, 0, value};
        sheet.features.push_back(std::move(marker));
    }
    file.assemblies.push_back(std::move(sheet));

    for (const char* name : {"scales.sfc", "scales.p21"}) {
        SCOPED_TRACE(name);
        const SxfFace face = std::string(name).ends_with(".sfc") ? SxfFace::FeatureComment : SxfFace::Ap202;
        ASSERT_TRUE(SxfWriteThroughCalls(face, PathOf(name), file)) << SxfLastFailure(face);
        SxfHeldFile read;
        ASSERT_TRUE(SxfReadThroughCalls(face, PathOf(name), read)) << SxfLastFailure(face);
        ASSERT_EQ(read.assemblies.size(), 1u);
        ASSERT_EQ(read.assemblies[0].features.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(static_cast<const SxfPointMarkerFeature*>(read.assemblies[0].features[i].record.get())->scale,
                      values[i])
                << values[i];
    }
    // No scale stands in the AP202 file as an integer: each SYMBOL_TARGET's last value has its point.
    const std::string p21 = Bytes(PathOf("scales.p21"));
    int targets = 0;
    for (std::size_t at = p21.find("SYMBOL_TARGET("); at != std::string::npos; at = p21.find("SYMBOL_TARGET(", at + 1)) {
        const std::size_t end = p21.find(')', at);
        const std::string scale = p21.substr(p21.rfind(',', end) + 1, end - p21.rfind(',', end) - 1);
        EXPECT_NE(scale.find('.'), std::string::npos) << scale;
        ++targets;
    }
    EXPECT_EQ(targets, (int)values.size());
}

}  // namespace
