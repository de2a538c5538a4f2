// Tests of reading feature-comment files through the library's calls: a file of every feature kind
// written by hand read feature by feature, the files refused, and truncated and garbage files.
#include "tests/platform/sxf/SxfTestSupport.h"

#include "platform/sxf/SxfTransfer.h"

#include <random>
#include <vector>

namespace {

class SxfReadTest : public SxfTest {
protected:
    // The features of the next assembly of type, by name; every record freed.
    std::vector<std::string> FeatureNames()
    {
        std::vector<std::string> names;
        for (;;) {
            char name[64];
            void* record = nullptr;
            int end = 0;
            const int result = SXFread_next_feature(name, &record, &end);
            if (end != 0) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(record, nullptr);
                return names;
            }
            EXPECT_EQ(result, 1);
            names.push_back(name);
            EXPECT_EQ(SXFdelete_feature(name, record), 0) << Failure();
        }
    }
    // The next feature, which must be of kind name; the caller frees it.
    template <class Record>
    Record* NextFeature(const char* expectedName)
    {
        char name[64];
        void* record = nullptr;
        int end = 0;
        EXPECT_EQ(SXFread_next_feature(name, &record, &end), 1);
        EXPECT_STREQ(name, expectedName);
        return static_cast<Record*>(record);
    }
};

TEST_F(SxfReadTest, EveryFeatureOfAHandWrittenFileIsReadInItsAssembly)
{
    const std::string path = PathOf("every-feature.sfc");
    WriteBytes(path, Fixture("every-feature.sfc"));
    ASSERT_EQ(OpenPlain(path, 1), 0) << Failure();

    // Layers answer their numbers; the name with a backslash as trail byte reads whole.
    const char* layerNames[] = {"枠", "外形", "文字", "寸法", "非表示"};
    int end = 0;
    for (int i = 0; i < 5; ++i) {
        SxfLayerTable layer{};
        EXPECT_EQ(SXFread_table(1, &layer, &end), i + 1);
        EXPECT_STREQ(layer.name, layerNames[i]);
        EXPECT_EQ(layer.flag, i < 4 ? 1 : 0);
        EXPECT_EQ(end, 0);
    }
    SxfLayerTable layer{};
    EXPECT_EQ(SXFread_table(1, &layer, &end), 0);
    EXPECT_NE(end, 0);
    // Every other table in file order, predefined entries too.
    const struct {
        int code;
        int entries;
    } tables[] = {{2, 4}, {3, 1}, {4, 2}, {5, 1}, {6, 4}, {7, 1}};
    for (const auto& table : tables) {
        SxfRecordPtr entry = SxfMakeRecord(*SxfTableKind(table.code));
        int count = 0;
        while (SXFread_table(table.code, entry.get(), &end) == 1 && end == 0)
            ++count;
        EXPECT_EQ(count, table.entries) << "table " << table.code;
    }
    // Composite curves, each answering its number.
    const std::vector<std::vector<std::string>> curves = {
        {"POLYLINE"}, {"ARC", "ARC"}, {"ELLIPSE_ARC", "ELLIPSE_ARC"}, {"SPLINE"}};
    for (int i = 0; i < 4; ++i) {
        void* record = nullptr;
        EXPECT_EQ(SXFread_assembly_name(3, &record, &end), i + 1);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(static_cast<SxfCurveAssembly*>(record)->flag, i == 0 || i == 3 ? 0 : 1);
        EXPECT_EQ(FeatureNames(), curves[i]);
        EXPECT_EQ(SXFdelete_assembly(3, record), 0);
    }
    void* none = &end;
    EXPECT_EQ(SXFread_assembly_name(3, &none, &end), 0);
    EXPECT_NE(end, 0);
    EXPECT_EQ(none, nullptr);

    // Composite figures, the second placing the first.
    void* record = nullptr;
    ASSERT_EQ(SXFread_assembly_name(2, &record, &end), 1);
    EXPECT_STREQ(static_cast<SxfFigureAssembly*>(record)->name, "部品A");
    EXPECT_EQ(FeatureNames(), (std::vector<std::string>{"LINE", "CIRCLE", "TEXT"}));
    EXPECT_EQ(SXFdelete_assembly(2, record), 0);
    ASSERT_EQ(SXFread_assembly_name(2, &record, &end), 1);
    EXPECT_STREQ(static_cast<SxfFigureAssembly*>(record)->name, "組");
    EXPECT_EQ(static_cast<SxfFigureAssembly*>(record)->flag, 3);
    auto* place = NextFeature<SxfFigLocateFeature>("SFIG_LOCATE");
    EXPECT_STREQ(place->name, "部品A");
    EXPECT_EQ(place->ratioX, 0.5);
    EXPECT_EQ(SXFdelete_feature("SFIG_LOCATE", place), 0);
    EXPECT_EQ(FeatureNames(), (std::vector<std::string>{"POLYLINE"}));
    EXPECT_EQ(SXFdelete_assembly(2, record), 0);

    // The sheet, feature by feature.
    ASSERT_EQ(SXFread_assembly_name(1, &record, &end), 1);
    const auto* sheet = static_cast<SxfSheetAssembly*>(record);
    EXPECT_STREQ(sheet->name, "試験-1");
    EXPECT_EQ(sheet->width, 420);
    EXPECT_EQ(sheet->height, 297);
    EXPECT_EQ(SXFdelete_assembly(1, record), 0);

    auto* marker = NextFeature<SxfPointMarkerFeature>("POINT_MARKER");
    EXPECT_EQ(marker->colour, 4);
    EXPECT_EQ(marker->scale, 1.2);
    SXFdelete_feature("POINT_MARKER", marker);
    auto* line = NextFeature<SxfLineFeature>("LINE");
    EXPECT_EQ(line->width, 4);
    EXPECT_EQ(line->x2, 110.0);
    SXFdelete_feature("LINE", line);
    auto* frame = NextFeature<SxfPolylineFeature>("POLYLINE");
    EXPECT_EQ(frame->count, 5);
    ASSERT_EQ(frame->x.GetSize(), 5);
    EXPECT_EQ(frame->x[2], 410.0);
    EXPECT_EQ(frame->y[2], 287.0);
    SXFdelete_feature("POLYLINE", frame);
    EXPECT_EQ(FeatureNames().size(), 20u);   // their values: the next test
    EXPECT_EQ(SXFclose_part21(), 0);
    // Six features of the curves, five of the figures, twenty-three of the sheet.
    EXPECT_EQ(SxfDeliveredFeatures(SxfFace::FeatureComment).size(), 34u);
}

TEST_F(SxfReadTest, RecordsHoldWhatTheHandWrittenFileSays)
{
    const std::string path = PathOf("every-feature.sfc");
    WriteBytes(path, Fixture("every-feature.sfc"));
    SxfHeldFile file;
    ASSERT_TRUE(SxfReadThroughCalls(SxfFace::FeatureComment, path, file)) << Failure();

    const auto* lineType = static_cast<const SxfUserLineTypeTable*>(file.tables[5][0].get());
    EXPECT_STREQ(lineType->name, "破線");
    EXPECT_EQ(lineType->segments, 2);
    EXPECT_EQ(lineType->pitch[1], 1.0);
    EXPECT_EQ(static_cast<const SxfWidthTable*>(file.tables[6][3].get())->width, 0.3);
    EXPECT_STREQ(static_cast<const SxfFontTable*>(file.tables[7][0].get())->name, "ＭＳ ゴシック");

    ASSERT_EQ(file.assemblies.size(), 7u);
    const SxfHeldAssembly& sheet = file.assemblies.back();
    std::vector<std::string> names;
    for (const SxfHeldFeature& feature : sheet.features)
        names.push_back(feature.kind->name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "POINT_MARKER", "LINE", "POLYLINE", "CIRCLE", "ARC", "ELLIPSE", "ELLIPSE_ARC", "TEXT",
                         "SPLINE", "CLOTHOID", "SFIG_LOCATE", "EXTERNALLY_DEFINED_SYMBOL", "LINEAR_DIMENSION",
                         "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION", "LABEL", "BALLOON",
                         "EXTERNALLY_DEFINED_HATCH", "FILL_AREA_STYLE_COLOUR", "FILL_AREA_STYLE_HATCHING",
                         "FILL_AREA_STYLE_TILES", "DRAWING_ATTRIBUTE"}));
    const auto at = [&](std::size_t i) { return sheet.features[i].record.get(); };

    const auto* arc = static_cast<const SxfArcFeature*>(at(4));
    EXPECT_EQ(arc->direction, 1);
    EXPECT_EQ(arc->start, 30.0);
    EXPECT_EQ(arc->end, 150.0);
    const auto* text = static_cast<const SxfTextFeature*>(at(7));
    EXPECT_STREQ(text->text, "一覧表");   // ends in a backslash trail byte before the closing \'
    EXPECT_EQ(text->basePoint, 5);
    EXPECT_EQ(text->width, 42.0);
    EXPECT_EQ(sheet.features[9].record, nullptr);   // the clothoid: by name only
    const auto* symbol = static_cast<const SxfSymbolFeature*>(at(11));
    EXPECT_STREQ(symbol->name, "sxf_hatch_style_7_symbol");
    EXPECT_EQ(symbol->colour, 4);
    const auto* linear = static_cast<const SxfLinearDimFeature*>(at(12));
    EXPECT_EQ(linear->projection2.x0, 310.0);
    EXPECT_EQ(linear->projection2.y2, 61.0);
    EXPECT_EQ(linear->arrow2.code, 6);
    EXPECT_STREQ(linear->text, "60");
    EXPECT_EQ(linear->textBasePoint, 2);
    const auto* angular = static_cast<const SxfAngularDimFeature*>(at(13));
    EXPECT_EQ(angular->end, 60.0);
    EXPECT_EQ(angular->arrow2.y, 39.052559);
    EXPECT_STREQ(angular->text, "60°");
    const auto* diameter = static_cast<const SxfDiameterDimFeature*>(at(15));
    EXPECT_EQ(diameter->textFlag, 0);
    EXPECT_EQ(diameter->textFont, 9);   // no font 9: its text is off
    const auto* label = static_cast<const SxfLabelFeature*>(at(16));
    ASSERT_EQ(label->x.GetSize(), 3);
    EXPECT_EQ(label->x[2], 237.0);
    EXPECT_EQ(label->arrowCode, 7);
    EXPECT_STREQ(label->text, "ラベル");
    const auto* balloon = static_cast<const SxfBalloonFeature*>(at(17));
    EXPECT_EQ(balloon->radius, 5.0);
    EXPECT_EQ(balloon->arrowCode, 6);
    const auto* hatch = static_cast<const SxfPreHatchFeature*>(at(18));
    EXPECT_STREQ(hatch->name, "Area_control");
    EXPECT_EQ(hatch->outer, 1);
    const auto* fill = static_cast<const SxfFillColourFeature*>(at(19));
    EXPECT_EQ(fill->colour, 17);
    EXPECT_EQ(fill->outer, 2);
    const auto* hatching = static_cast<const SxfUserHatchFeature*>(at(20));
    EXPECT_EQ(hatching->sets, 2);
    EXPECT_EQ(hatching->colour[1], 2);
    EXPECT_EQ(hatching->width[1], 3);
    EXPECT_EQ(hatching->spacing[1], 6.0);
    EXPECT_EQ(hatching->angle[1], 135.0);
    EXPECT_EQ(hatching->outer, 3);
    ASSERT_EQ(hatching->inner.GetSize(), 1);
    EXPECT_EQ(hatching->inner[0], 4);
    const auto* tiles = static_cast<const SxfTilesFeature*>(at(21));
    EXPECT_STREQ(tiles->name, "部品A");
    EXPECT_EQ(tiles->value[3], 90.0);
    EXPECT_EQ(tiles->outer, 4);
}

// A small valid file in which each refusal case replaces one piece.
std::string SmallFile(const std::string& data)
{
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
           "FILE_NAME('t.sfc','2026-1-1T00:00:00',(''),(''),'x','','');\r\n"
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
           data + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

std::string Block(const std::string& instance) { return "/*SXF\r\n" + instance + "\r\nSXF*/\r\n"; }

const std::string kTables = Block("#10 = layer_feature(\\'L\\','1')") +
                            Block("#20 = pre_defined_colour_feature(\\'red\\')") +
                            Block("#30 = pre_defined_font_feature(\\'continuous\\')") +
                            Block("#40 = width_feature('0.350000')");
const std::string kCurve = Block("#50 = polyline_feature('1','2','1','4','2','(0,1)','(0,1)')") +
                           Block("#60 = composite_curve_org_feature('2','1','4','1')");
const std::string kLine = "#70 = line_feature('1','2','1','4','0','0','1','1')";
const std::string kSheet = Block("#90 = drawing_sheet_feature(\\'S\\','3','1','420','297')");

TEST_F(SxfReadTest, FilesThatBreakTheFormAreRefusedNamingWhere)
{
    std::string manyLayers;
    for (int i = 0; i < 257; ++i)
        manyLayers += Block("#1 = layer_feature(\\'L\\','1')");
    const struct {
        const char* what;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"the base file reads", SmallFile(kTables + kCurve + Block(kLine) + kSheet), nullptr},
        {"truncated", SmallFile(kTables + kCurve).substr(0, 400), "a comment is never closed"},
        {"truncated between blocks", SmallFile(kTables).substr(0, SmallFile(kTables).size() - 30),
         "the file ends before its DATA section does"},
        {"open comment", SmallFile(kTables + "/*SXF\r\n" + kLine + "\r\n"), "a comment is never closed"},
        {"unknown feature", SmallFile(kTables + Block("#70 = curve_feature('1')") + kSheet),
         "#70 curve_feature: unknown feature"},
        {"argument count", SmallFile(kTables + Block("#70 = line_feature('1','2','1','4','0','0','1')") + kSheet),
         "#70 line_feature: 7 arguments where line_feature takes 8"},
        {"argument count of hatch sets",
         SmallFile(kTables + kCurve +
                   Block("#70 = fill_area_style_hatching_feature('1','1','(2,1,4,0,0,1,45)','1','0')") + kSheet),
         "5 arguments where fill_area_style_hatching_feature takes 6"},
        {"undefined code", SmallFile(kTables + Block("#70 = line_feature('1','40','1','4','0','0','1','1')") + kSheet),
         "#70 line_feature: colour: colour code 40 is not defined"},
        {"undefined layer", SmallFile(kTables + Block("#70 = line_feature('2','2','1','4','0','0','1','1')") + kSheet),
         "layer code 2 is not defined"},
        {"curve named before it exists",
         SmallFile(kTables + Block("#70 = fill_area_style_colour_feature('1','2','1','0','()')") +
                   Block("#80 = sfig_org_feature(\\'F\\','1')") + kCurve + kSheet),
         "#70 fill_area_style_colour_feature: outer curve 1 names no composite curve written before"},
        {"figure named before it exists",
         SmallFile(kTables + Block("#70 = sfig_locate_feature('0',\\'F\\','0','0','0','1','1')") + kSheet +
                   Block("#100 = sfig_org_feature(\\'F\\','1')")),
         "#70 sfig_locate_feature: figure name \"F\" names no composite figure written before"},
        {"a figure placing itself",
         SmallFile(kTables + Block("#70 = sfig_locate_feature('0',\\'F\\','0','0','0','1','1')") +
                   Block("#100 = sfig_org_feature(\\'F\\','1')")),
         "names no composite figure written before"},
        {"a line in a composite curve",
         SmallFile(kTables + Block(kLine) + Block("#60 = composite_curve_org_feature('2','1','4','1')")),
         "#70 line_feature: LINE cannot stand in a composite curve"},
        {"features after the last assembly", SmallFile(kTables + kSheet + Block(kLine)),
         "#70 line_feature: no assembly follows the feature"},
        {"five hatch sets",
         SmallFile(kTables + kCurve +
                   Block("#70 = fill_area_style_hatching_feature('1','5','()','()','()','()','()','1','0','()')") +
                   kSheet),
         "hatch set count 5 is outside 1-4"},
        {"nine pitches",
         SmallFile(kTables + Block("#15 = user_defined_font_feature(\\'u\\','9','(1,1,1,1,1,1,1,1,1)')") + kSheet),
         "#15 user_defined_font_feature: more than 8 pitches"},
        {"pitches other than counted",
         SmallFile(kTables + Block("#15 = user_defined_font_feature(\\'u\\','4','(1,1)')") + kSheet),
         "segment count 4 differs from the 2 pitches given"},
        {"points other than counted",
         SmallFile(kTables + Block("#70 = polyline_feature('1','2','1','4','3','(0,1)','(0,1)')") + kSheet),
         "point count 3 differs from the 2 values of x"},
        {"257 layers", SmallFile(manyLayers + kSheet), "#1 layer_feature: more than 256 layers"},
        {"a colour component beyond 255", SmallFile(Block("#5 = user_defined_colour_feature('0','0','300')") + kSheet),
         "blue 300 is outside 0-255"},
        {"a .p21 file here",
         "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\nENDSEC;\r\nDATA;\r\n"
         "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n",
         "an AP202 file: the feature-comment calls read only feature-comment (.sfc) files"},
        {"not ISO 10303-21", "garbage", "not an ISO 10303-21 file"},
        {"no SXF description",
         "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('CAD'),'2;1');\r\nENDSEC;\r\nDATA;\r\nENDSEC;\r\n"
         "END-ISO-10303-21;\r\n",
         "the header describes no SXF file: 'CAD'"},
        {"level 1",
         "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level1 feature_mode'),'2;1');\r\nENDSEC;\r\nDATA;\r\n"
         "ENDSEC;\r\nEND-ISO-10303-21;\r\n",
         "only SXF files of level 2 are read"},
        {"header cut short", SmallFile("").substr(0, 60), "the file ends within its header"},
        {"text outside the comments", SmallFile(kTables + kLine + ";\r\n" + kSheet), "text outside the feature comments"},
        {"no end line", SmallFile(kTables + kSheet).substr(0, SmallFile(kTables + kSheet).size() - 19),
         "no \"END-ISO-10303-21;\" after the DATA section"},
        {"a block closed by another marker", SmallFile(kTables + "/*SXF\r\n" + kLine + "\r\n*/\r\n" + kSheet),
         "the comment does not end in \"SXF*/\""},
        {"a text never closed", SmallFile(Block("#10 = layer_feature(\\'L','1')") + kSheet),
         "#10 layer_feature: argument 1: a text is never closed"},
        {"an argument without quotes",
         SmallFile(kTables + Block("#70 = line_feature('1','2','1','4',0,'0','1','1')") + kSheet),
         "argument 5 is not quoted"},
        {"a word for a number",
         SmallFile(kTables + Block("#70 = line_feature('1','2','1','4','x','0','1','1')") + kSheet),
         "x1 is not a finite number"},
        {"a number beyond a double",
         SmallFile(kTables + Block("#70 = line_feature('1','2','1','4','1e999','0','1','1')") + kSheet),
         "x1 is not a finite number"},
        {"a fraction for an int",
         SmallFile(kTables + Block("#70 = line_feature('1.5','2','1','4','0','0','1','1')") + kSheet),
         "layer is not an integer"},
        {"a number for a text", SmallFile(Block("#10 = layer_feature('L','1')") + kSheet),
         "name is not a text"},
        {"a tab in a text", SmallFile(Block("#10 = layer_feature(\\'a\tb\\','1')") + kSheet), "control byte 0x09"},
        {"a text beyond its field", SmallFile(Block("#10 = layer_feature(\\'" + std::string(257, 'a') + "\\','1')") + kSheet),
         "name is longer than 256 bytes"},
        {"no instance in the comment", SmallFile("/*SXF\r\nline_feature()\r\nSXF*/\r\n" + kSheet),
         "the comment holds no instance"},
        {"text after the instance", SmallFile(Block("#10 = layer_feature(\\'L\\','1');") + kSheet),
         "text after the instance"},
        {"an unknown predefined colour", SmallFile(Block("#10 = pre_defined_colour_feature(\\'pink\\')") + kSheet),
         "\"pink\" is not a predefined colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("case.sfc");
        WriteBytes(path, c.bytes);
        const int result = OpenPlain(path, 1);
        if (c.failure == nullptr) {
            EXPECT_EQ(result, 0) << Failure();
            EXPECT_EQ(SXFclose_part21(), 0);
            continue;
        }
        EXPECT_EQ(result, kSxfRefusedFile);
        EXPECT_NE(Failure().find(c.failure), std::string::npos) << Failure();
        EXPECT_EQ(Failure().rfind("open " + path + ": ", 0), 0u) << Failure();
        EXPECT_EQ(Failure().find('\n'), std::string::npos);
        // Nothing is open: reading answers so with the end flag set.
        int end = 0;
        SxfLayerTable layer{};
        EXPECT_EQ(SXFread_table(1, &layer, &end), kSxfMisuse);
        EXPECT_NE(end, 0);
    }
}

TEST_F(SxfReadTest, OtherFacesFilesAreRefusedNeverReadAsEmpty)
{
    const std::string sfc = Fixture("small.sfc");
    // The mixed-case extension goes to the AP202 calls, which refuse a feature-comment file.
    WriteBytes(PathOf("mixed.Sfc"), sfc);
    EXPECT_EQ(OpenAp202(PathOf("mixed.Sfc"), 1), kSxfRefusedFile);
    EXPECT_NE(SxfLastFailure(SxfFace::Ap202).find("a feature-comment file: the AP202 calls do not read it"),
              std::string::npos)
        << SxfLastFailure(SxfFace::Ap202);
    // The feature-comment calls take .sfc names in any case, and no other.
    EXPECT_EQ(OpenPlain(PathOf("mixed.Sfc"), 1), 0) << Failure();
    EXPECT_EQ(SXFclose_part21(), 0);
    WriteBytes(PathOf("drawing.p21"), sfc);
    EXPECT_EQ(OpenPlain(PathOf("drawing.p21"), 1), kSxfRefusedFile);
    EXPECT_NE(Failure().find("the feature-comment calls serve .sfc files only"), std::string::npos) << Failure();
}

TEST_F(SxfReadTest, TruncationsAreRefusedUntilTheEndLineIsWhole)
{
    const std::string bytes = Fixture("small.sfc");
    const std::size_t whole = bytes.find("END-ISO-10303-21;") + 17;
    const std::string path = PathOf("cut.sfc");
    // Cut at every seventh byte and around the end line.
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size < bytes.size(); size += 7)
        sizes.push_back(size);
    for (std::size_t size = whole - 3; size < bytes.size(); ++size)
        sizes.push_back(size);
    for (std::size_t size : sizes) {
        WriteBytes(path, bytes.substr(0, size));
        const int result = OpenPlain(path, 1);
        if (size < whole) {
            ASSERT_EQ(result, kSxfRefusedFile) << size;
            ASSERT_FALSE(Failure().empty());
        } else {
            ASSERT_EQ(result, 0) << size << ": " << Failure();
            SXFclose_part21();
        }
    }
}

TEST_F(SxfReadTest, GarbageIsRefusedOrReadWhole)
{
    std::mt19937 random(51);
    const std::string fixture = Fixture("every-feature.sfc");
    const std::string path = PathOf("garbage.sfc");
    for (int round = 0; round < 200; ++round) {
        std::string bytes = fixture;
        if (round < 20) {
            bytes.resize(1024);
            for (char& ch : bytes)
                ch = (char)(random() & 0xFF);
        } else {
            for (int flips = 1 + round % 4; flips > 0; --flips)
                bytes[random() % bytes.size()] = (char)(random() & 0xFF);
        }
        WriteBytes(path, bytes);
        SxfHeldFile file;
        if (!SxfReadThroughCalls(SxfFace::FeatureComment, path, file)) {
            EXPECT_FALSE(Failure().empty());
        }
    }
}

}  // namespace
