// Each export's record read back from the file it wrote, in both forms.
#include "tests/sxf/OrstenFixture.h"

#include <cstring>
#include <functional>

namespace {

// Adds nothing to the fixture it derives from; the separate type gives these tests their own suite
// name. Each test opens a file, calls the exports, closes the file with CloseAndRead or
// STEP_FileClose, and checks what came back.
class SxfRecordExportsTest : public OrstenFileTest {};

// The values here are repeated as literals in ExpectTextBlock and in the TEXT case, so change them
// together. Spacing is written but compared nowhere. The callers pass string literals, so the
// characters outlive the export call whether or not they are copied.
STEP_TEXT Text(const char* string)
{
    STEP_TEXT text;
    text.font = 1;
    text.text = string;
    text.x = 5.0;
    text.y = 6.0;
    text.height = 3.5;
    text.width = 10.0;
    text.spacing = 0.5;
    text.angle = 30.0;
    text.basePoint = 9;
    text.direction = 1;
    return text;
}

// A template because the dimension, label and balloon records are separate types that merely share
// these field names. SxfTextFeature names its fields without the text prefix, so the TEXT case has
// to compare them by itself.
template <class Record>
void ExpectTextBlock(const Record& r, const char* string)
{
    // Each write checked through this function passes 1 just before its Text(...) argument, and
    // that is the value expected here.
    EXPECT_EQ(1, r.textFlag);
    EXPECT_EQ(1, r.textFont);
    EXPECT_STREQ(string, r.text);
    // Coordinates and sizes are compared to 1e-6, angles and scales to the tighter 1e-9. The other
    // checks keep to the same split, apart from the arrow scale of the label.
    EXPECT_NEAR(5.0, r.textX, 1e-6);
    EXPECT_NEAR(6.0, r.textY, 1e-6);
    EXPECT_NEAR(3.5, r.textHeight, 1e-6);
    EXPECT_NEAR(10.0, r.textWidth, 1e-6);
    EXPECT_NEAR(30.0, r.textAngle, 1e-9);
    EXPECT_EQ(9, r.textBasePoint);
    EXPECT_EQ(1, r.textDirection);
}

// One export call together with the check of the record it should leave. Keeping both in one entry
// lets the test write all entries first and check them after the file is closed and read.
struct FeatureCase {
    // Serves as the trace text and as the expected kind name of the feature read back, so it must
    // be spelled as the reader spells the kind.
    const char* name;
    std::function<int()> write;
    // Takes an untyped pointer because every kind has its own record type. The cast inside must
    // match the kind that write produces, since nothing in the signature ties the two together.
    std::function<void(const void*)> check;
};

TEST_F(SxfRecordExportsTest, EveryFeatureExportWritesItsRecord)
{
    // The [&] cases use this array when they run, not when the table is built, so it has to live
    // as long as the table. POLYLINE and SPLINE take all four points, LABEL the first three,
    // BALLOON the first two.
    STEP_POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The first value is the flag, the second x0 and the last y2: sub2 is expected back as flag 1,
    // x0 30 and y2 9. The 30 sets it apart from sub1, so swapped projection lines would show.
    const STEP_SUBLINE sub1{1, 0, 0, 0, 1, 0, 9};
    const STEP_SUBLINE sub2{1, 30, 0, 30, 1, 30, 9};
    // The first value is the arrow code and the last the scale. The scales 1.5 and 2.5 differ on
    // purpose of the checks: a dimension that exchanged its two arrows would return the wrong one.
    const STEP_ARROW arrow1{6, 1, 0, 8, 1.5};
    const STEP_ARROW arrow2{6, 1, 30, 8, 2.5};
    // The order of the entries is the order of the features in the file, because the records are
    // matched by index afterwards. A new entry can go anywhere and needs no other change.
    const std::vector<FeatureCase> cases = {
        {"POINT_MARKER", [] { return STEP_WriteFeaturePointMarker(Codes(), {3, 4}, 2, 45.0, 1.5); },
         [](const void* p) {
             auto& r = *static_cast<const SxfPointMarkerFeature*>(p);
             EXPECT_EQ(2, r.code);
             EXPECT_NEAR(3.0, r.x, 1e-6);
             EXPECT_NEAR(45.0, r.angle, 1e-9);
             EXPECT_NEAR(1.5, r.scale, 1e-9);
         }},
        {"LINE", [] { return STEP_WriteFeatureLine(Codes(), {1, 2, 3, 4}); },
         [](const void* p) {
             auto& r = *static_cast<const SxfLineFeature*>(p);
             EXPECT_EQ(1, r.width);
             EXPECT_NEAR(1.0, r.x1, 1e-6);
             EXPECT_NEAR(4.0, r.y2, 1e-6);
         }},
        {"POLYLINE", [&] { return STEP_WriteFeaturePolyline(Codes(), 4, square); },
         [](const void* p) {
             auto& r = *static_cast<const SxfPolylineFeature*>(p);
             // ASSERT because the lines below index up to element 3. It leaves just this lambda;
             // the loop in the test goes on with the next feature.
             ASSERT_EQ(4, r.count);
             EXPECT_NEAR(10.0, r.x[2], 1e-6);
             EXPECT_NEAR(10.0, r.y[3], 1e-6);
         }},
        {"CIRCLE", [] { return STEP_WriteFeatureCircle(Codes(), {5, 5}, 2.0); },
         [](const void* p) { EXPECT_NEAR(2.0, static_cast<const SxfCircleFeature*>(p)->radius, 1e-6); }},
        {"ARC", [] { return STEP_WriteFeatureArc(Codes(), {5, 5}, 2.0, 0, 330.0, 30.0); },
         [](const void* p) {
             auto& r = *static_cast<const SxfArcFeature*>(p);
             EXPECT_EQ(0, r.direction);
             // An arc that runs through zero: the start of 330 is larger than the end of 30, and
             // both must come back as given, neither sorted nor shifted by 360.
             EXPECT_NEAR(330.0, r.start, 1e-9);
             EXPECT_NEAR(30.0, r.end, 1e-9);
         }},
        {"ELLIPSE", [] { return STEP_WriteFeatureEllipse(Codes(), {5, 5}, 4.0, 2.0, 30.0); },
         [](const void* p) {
             auto& r = *static_cast<const SxfEllipseFeature*>(p);
             EXPECT_NEAR(4.0, r.radiusX, 1e-6);
             EXPECT_NEAR(2.0, r.radiusY, 1e-6);
             EXPECT_NEAR(30.0, r.rotation, 1e-9);
         }},
        {"ELLIPSE_ARC", [] { return STEP_WriteFeatureEllipseArc(Codes(), {5, 5}, 4.0, 2.0, 0, 30.0, 10.0, 100.0); },
         [](const void* p) {
             auto& r = *static_cast<const SxfEllipseArcFeature*>(p);
             // Rotation, start and end are three neighbouring angles of the same type, so they get
             // the different values 30, 10 and 100 to reveal a mixed-up order.
             EXPECT_NEAR(30.0, r.rotation, 1e-9);
             EXPECT_NEAR(10.0, r.start, 1e-9);
             EXPECT_NEAR(100.0, r.end, 1e-9);
         }},
        {"TEXT", [] { return STEP_WriteFeatureText(Codes(), Text("文字")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfTextFeature*>(p);
             EXPECT_STREQ("文字", r.text);
             EXPECT_EQ(1, r.font);
             EXPECT_NEAR(5.0, r.x, 1e-6);
             EXPECT_NEAR(30.0, r.angle, 1e-9);
             EXPECT_EQ(9, r.basePoint);
         }},
        {"SPLINE", [&] { return STEP_WriteFeatureSpline(Codes(), 1, 4, square); },
         [](const void* p) {
             auto& r = *static_cast<const SxfSplineFeature*>(p);
             EXPECT_EQ(1, r.open);
             EXPECT_EQ(4, r.count);
         }},
        {"EXTERNALLY_DEFINED_SYMBOL", [] { return STEP_WriteFeatureSimbol(Codes(), 1, "symbol", {2, 3}, 90.0, 2.0); },
         [](const void* p) {
             auto& r = *static_cast<const SxfSymbolFeature*>(p);
             EXPECT_STREQ("symbol", r.name);
             EXPECT_EQ(1, r.colourFlag);
             EXPECT_NEAR(90.0, r.angle, 1e-9);
         }},
        {"LINEAR_DIMENSION",
         [&] { return STEP_WriteFeatureLinearDim(Codes(), {0, 8, 30, 8}, sub1, sub2, arrow1, arrow2, 1, Text("30")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfLinearDimFeature*>(p);
             EXPECT_NEAR(30.0, r.x2, 1e-6);
             EXPECT_EQ(1, r.projection2.flag);
             EXPECT_NEAR(30.0, r.projection2.x0, 1e-6);
             EXPECT_NEAR(9.0, r.projection2.y2, 1e-6);
             EXPECT_EQ(6, r.arrow2.code);
             EXPECT_NEAR(2.5, r.arrow2.scale, 1e-9);
             ExpectTextBlock(r, "30");
         }},
        {"ANGULAR_DIMENSION",
         [&] {
             return STEP_WriteFeatureAngularDim(Codes(), {0, 0}, 20.0, 10.0, 80.0, sub1, sub2, arrow1, arrow2, 1,
                                                Text("70°"));
         },
         [](const void* p) {
             auto& r = *static_cast<const SxfAngularDimFeature*>(p);
             EXPECT_NEAR(20.0, r.radius, 1e-6);
             EXPECT_NEAR(80.0, r.end, 1e-9);
             EXPECT_NEAR(1.5, r.arrow1.scale, 1e-9);
             ExpectTextBlock(r, "70°");
         }},
        {"RADIUS_DIMENSION", [&] { return STEP_WriteFeatureRadiusDim(Codes(), {0, 0, 10, 0}, arrow2, 1, Text("R10")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfRadiusDimFeature*>(p);
             EXPECT_NEAR(10.0, r.x2, 1e-6);
             EXPECT_EQ(6, r.arrow.code);
             ExpectTextBlock(r, "R10");
         }},
        {"DIAMETER_DIMENSION",
         [&] { return STEP_WriteFeatureDiameterDim(Codes(), {-10, 0, 10, 0}, arrow1, arrow2, 1, Text("φ20")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfDiameterDimFeature*>(p);
             EXPECT_NEAR(-10.0, r.x1, 1e-6);
             EXPECT_NEAR(2.5, r.arrow2.scale, 1e-9);
             ExpectTextBlock(r, "φ20");
         }},
        {"LABEL", [&] { return STEP_WriteFeatureLabel(Codes(), 3, square, {0, 0, 0, 0, 2.0}, 1, Text("label")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfLabelFeature*>(p);
             EXPECT_EQ(3, r.count);
             // The arrow is written as {0, 0, 0, 0, 2.0}. Its code 0 is expected back as 7, and
             // its scale 2.0 as 0.000002, a millionth of it. The tolerance is 1e-15 because the
             // usual ones are too coarse for so small a value.
             EXPECT_EQ(7, r.arrowCode) << "a label without tip";
             EXPECT_NEAR(0.000002, r.arrowScale, 1e-15);
             ExpectTextBlock(r, "label");
         }},
        {"BALLOON",
         [&] { return STEP_WriteFeatureBalloon(Codes(), 2, square, {20, 0}, 5.0, arrow1, 1, Text("1")); },
         [](const void* p) {
             auto& r = *static_cast<const SxfBalloonFeature*>(p);
             EXPECT_EQ(2, r.count);
             EXPECT_NEAR(20.0, r.centreX, 1e-6);
             EXPECT_NEAR(5.0, r.radius, 1e-6);
             EXPECT_EQ(6, r.arrowCode);
             EXPECT_NEAR(1.5, r.arrowScale, 1e-9);
             ExpectTextBlock(r, "1");
         }},
        {"POLYLINE", [] { return STEP_WriteFeaturePolyline(Codes(), 0, nullptr); },
         [](const void* p) {
             auto& r = *static_cast<const SxfPolylineFeature*>(p);
             // A count of 0 with a null point array is accepted: the write returns 0 and the
             // record is still in the file, with both coordinate arrays empty.
             EXPECT_EQ(0, r.count);
             EXPECT_EQ(0, r.x.GetSize());
             EXPECT_EQ(0, r.y.GetSize());
         }},
    };
    // The form is appended to the file name, so each form gets a file of its own and the whole
    // table is written and checked once per form.
    for (const char* form : kSxfForms) {
        SCOPED_TRACE(form);
        const std::string path = PathOf(std::string("features") + form);
        OpenWithTables(path);
        // Features go into the assembly opened before them. With the sheet opened first, all
        // features of the table must turn up in its list.
        ASSERT_EQ(0, STEP_WriteAssemblySheet("sheet", 3, 1, 420, 297));
        std::vector<const FeatureCase*> written;
        for (const FeatureCase& c : cases) {
            // EXPECT lets the remaining exports run after one fails, and the message adds the last
            // failure reported for this path.
            EXPECT_EQ(0, c.write()) << c.name << ": " << SxfLastFailure(FaceOf(path));
            written.push_back(&c);
        }
        // The checks below reach the records through plain pointers from get(), which own nothing,
        // so this object has to stay alive until the last of them.
        const SxfHeldFile file = CloseAndRead(path);
        const SxfHeldAssembly* sheet = AssemblyOf(file, 1);
        ASSERT_NE(nullptr, sheet);
        // Both vectors are indexed with the same i below, so a missing or surplus feature has to
        // end the test here.
        ASSERT_EQ(written.size(), sheet->features.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(written[i]->name);
            EXPECT_STREQ(written[i]->name, sheet->features[i].kind->name);
            written[i]->check(sheet->features[i].record.get());
        }
        const auto* record = static_cast<const SxfSheetAssembly*>(sheet->record.get());
        EXPECT_STREQ("sheet", record->name);
        EXPECT_EQ(3, record->size);
        EXPECT_EQ(1, record->orientation);
    }
}

TEST_F(SxfRecordExportsTest, CurvesFillsFiguresAndPlacements)
{
    for (const char* form : kSxfForms) {
        SCOPED_TRACE(form);
        const std::string path = PathOf(std::string("fills") + form);
        OpenWithTables(path);
        // Both outlines are closed by repeating the first point as the fifth.
        STEP_POINT square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
        STEP_POINT inner[5] = {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
        // The curve export returns the number of the new curve, 1 and then 2, where the other
        // assembly exports here return 0. The fill below refers to its outlines by these numbers.
        ASSERT_EQ(1, STEP_WriteAssemblyCurve(Codes(), 1));
        ASSERT_EQ(0, STEP_WriteFeaturePolyline(Codes(), 5, square));
        // Read back as colour 2, line type 3 and width 4, with the last argument as flag 0. Four
        // different codes make an exchange of two fields visible.
        ASSERT_EQ(2, STEP_WriteAssemblyCurve({1, 2, 3, 4}, 0));
        ASSERT_EQ(0, STEP_WriteFeaturePolyline(Codes(), 5, inner));
        // The tiles and the placement further down name this block, so it is written before them.
        // The sheet comes last so that the five features after it land in the sheet and not in the
        // block.
        ASSERT_EQ(0, STEP_WriteAssemblyBlock("block", 1));
        ASSERT_EQ(0, STEP_WriteFeatureLine(Codes(), {0, 0, 1, 1}));
        ASSERT_EQ(0, STEP_WriteAssemblySheet("sheet", 9, 0, 500, 300));
        int holes[1] = {2};
        // Each of the two line sets has its own codes. The second, {1, 3, 2, 1}, must return
        // colour 3 and line type 2 at index 1, next to spacing 3.0 and angle 315.
        STEP_TABLECODE lineCodes[2] = {{1, 2, 1, 1}, {1, 3, 2, 1}};
        STEP_POINT starts[2] = {{0, 0}, {1, 1}};
        double spacings[2] = {2.0, 3.0};
        double angles[2] = {45.0, 315.0};
        // Colour 4, outer curve 1 and one hole, curve 2. The hatches after it have no holes and
        // pass a count of 0 with a null array.
        ASSERT_EQ(0, STEP_WriteFeatureFillHatch({1, 4, 0, 0}, 1, 1, holes));
        ASSERT_EQ(0, STEP_WriteFeatureUserHatch(Codes(), 2, lineCodes, starts, spacings, angles, 1, 0, nullptr));
        ASSERT_EQ(0, STEP_WriteFeaturePreHatch(Codes(), "hatch", 1, 0, nullptr));
        ASSERT_EQ(0, STEP_WriteFeatureTilesHatch(Codes(), "block", {1, 2}, 5, 0, 5, 90, 1, 1, 0, 1, 0, nullptr));
        ASSERT_EQ(0, STEP_WriteFeatureFigLocate(Codes(), "block", {-90, -50}, 0.0, 2.0, 3.0));
        const SxfHeldFile file = CloseAndRead(path);

        // The last argument counts from 0, so 1 selects the second curve, the hole. The kind
        // argument is 3 for curves here, and 1 for the sheet below.
        const SxfHeldAssembly* hole = AssemblyOf(file, 3, 1);
        ASSERT_NE(nullptr, hole);
        const auto* curve = static_cast<const SxfCurveAssembly*>(hole->record.get());
        EXPECT_EQ(2, curve->colour);
        EXPECT_EQ(3, curve->lineType);
        EXPECT_EQ(4, curve->width);
        EXPECT_EQ(0, curve->flag);
        const SxfHeldAssembly* sheet = AssemblyOf(file, 1);
        ASSERT_NE(nullptr, sheet);
        ASSERT_EQ(5u, sheet->features.size());
        const auto& fill = *static_cast<const SxfFillColourFeature*>(sheet->features[0].record.get());
        EXPECT_EQ(4, fill.colour);
        EXPECT_EQ(1, fill.outer);
        ASSERT_EQ(1, fill.innerCount);
        EXPECT_EQ(2, fill.inner[0]);
        const auto& hatching = *static_cast<const SxfUserHatchFeature*>(sheet->features[1].record.get());
        EXPECT_EQ(2, hatching.sets);
        EXPECT_EQ(3, hatching.colour[1]);
        EXPECT_EQ(2, hatching.lineType[1]);
        EXPECT_NEAR(3.0, hatching.spacing[1], 1e-6);
        EXPECT_NEAR(315.0, hatching.angle[1], 1e-9);
        EXPECT_STREQ("hatch", static_cast<const SxfPreHatchFeature*>(sheet->features[2].record.get())->name);
        const auto& tiles = *static_cast<const SxfTilesFeature*>(sheet->features[3].record.get());
        EXPECT_STREQ("block", tiles.name);
        // The values start after the point {1, 2}: 5, 0, 5, 90, which puts 90 at index 3.
        EXPECT_NEAR(90.0, tiles.value[3], 1e-9);
        const auto& placed = *static_cast<const SxfFigLocateFeature*>(sheet->features[4].record.get());
        EXPECT_STREQ("block", placed.name);
        EXPECT_NEAR(-90.0, placed.x, 1e-6);
        EXPECT_NEAR(3.0, placed.ratioY, 1e-9);
    }
}

// Writes the same content through either export and compares the two files as read. The second
// file is thereby covered by the checks on the first.
TEST_F(SxfRecordExportsTest, BlockAndFigureAssembliesAreTheSameCall)
{
    SxfHeldFile files[2];
    for (int i = 0; i < 2; ++i) {
        const std::string path = PathOf("figure" + std::to_string(i) + ".sfc");
        OpenWithTables(path);
        ASSERT_EQ(0, i == 0 ? STEP_WriteAssemblyBlock("部品", 4) : STEP_WriteAssemblyFigure("部品", 4));
        ASSERT_EQ(0, STEP_WriteFeatureLine(Codes(), {0, 0, 1, 1}));
        files[i] = CloseAndRead(path);
    }
    EXPECT_TRUE(SxfHeldEqual(files[0], files[1], true));
    const auto* figure = static_cast<const SxfFigureAssembly*>(AssemblyOf(files[0], 2)->record.get());
    EXPECT_STREQ("部品", figure->name);
    EXPECT_EQ(4, figure->flag);
}

TEST_F(SxfRecordExportsTest, TablesAndTheirCodes)
{
    const std::string path = PathOf("tables.sfc");
    // Opened directly, without OpenWithTables, so that the tables hold just what this test writes
    // and the numbers returned below can be stated exactly.
    ASSERT_EQ(0, STEP_FileOpen(path.c_str(), 2, "", ""));
    EXPECT_EQ(1, STEP_WriteTableLayer("一", 1));
    EXPECT_EQ(2, STEP_WriteTableLayer("二", 0));
    STEP_WriteTablePreColor();
    STEP_WriteTablePreLineType();
    // The first user colour follows the 16 predefined ones. The first user line type is also 17,
    // although just 15 predefined types are read back, and the first user width is 11 with no
    // width written before it.
    EXPECT_EQ(17, STEP_WriteTableUserColor(1, 2, 3));
    double pitches[2] = {2.0, 1.0};
    EXPECT_EQ(17, STEP_WriteTableUserLineType("user", 2, pitches));
    EXPECT_EQ(11, STEP_WriteTableUserLineWidth(0.3));
    EXPECT_EQ(1, STEP_WriteTableTextFont("ＭＳ ゴシック"));
    const SxfHeldFile file = CloseAndRead(path);
    // The index is the kind of table: 1 holds the layers, 2 the predefined colours, 4 the
    // predefined line types and 7 the fonts. Entries count from 0, so the layer with code 2 is at
    // index 1.
    ASSERT_EQ(2u, file.tables[1].size());
    EXPECT_EQ(0, static_cast<const SxfLayerTable*>(file.tables[1][1].get())->flag);
    EXPECT_EQ(16u, file.tables[2].size());
    EXPECT_STREQ("darkgray", static_cast<const SxfPreColourTable*>(file.tables[2][15].get())->name);
    EXPECT_EQ(15u, file.tables[4].size());
    EXPECT_STREQ("double-dashed triplicate-dotted",
                 static_cast<const SxfPreLineTypeTable*>(file.tables[4][14].get())->name);
    EXPECT_STREQ("ＭＳ ゴシック", static_cast<const SxfFontTable*>(file.tables[7][0].get())->name);
}

TEST_F(SxfRecordExportsTest, ANameLongerThanItsFieldIsRefusedNotCut)
{
    const std::string path = PathOf("long.sfc");
    ASSERT_EQ(0, STEP_FileOpen(path.c_str(), 2, "", ""));
    // The limit counts bytes, and 256 is the longest name accepted. One byte more returns -2
    // instead of a layer number.
    EXPECT_EQ(1, STEP_WriteTableLayer(CString(std::string(256, 'a').c_str()), 1)) << "256 bytes fit";
    EXPECT_EQ(-2, STEP_WriteTableLayer(CString(std::string(257, 'b').c_str()), 1));
    // The refusal stays with the file: closing it reports a failure too, although the first layer
    // was accepted.
    EXPECT_NE(0, STEP_FileClose());
}

}  // namespace
