// The AP202 face: the tables, sheets, composite figures and plain curves written as associative
// draughting instances and read back through the calls; the kinds the form does not carry yet and broken
// files refused with their reason.
#include "tests/platform/sxf/SxfTestSupport.h"

#include "platform/sxf/SxfTables.h"
#include "platform/sxf/SxfTransfer.h"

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

// Every table (a hidden layer, predefined colours of both AP202 kinds, a user colour and line type, a
// predefined and a user width, a font with Japanese), a composite figure with a line, and the sheet
// with every curve kind the form carries.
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

    SxfHeldAssembly figure = Assembly(2);
    SetName(static_cast<SxfFigureAssembly*>(figure.record.get())->name, "部品");
    static_cast<SxfFigureAssembly*>(figure.record.get())->flag = 1;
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

TEST_F(Ap202FormTest, KindsNotCarriedYetAreRefusedWhenWrittenAndWhenRead)
{
    SxfHeldFile file = Drawing();
    SxfHeldAssembly& sheet = file.assemblies.back();
    auto& text = AddFeature<SxfTextFeature>(sheet, "TEXT", 1, 1, 1, 0);   // layer, colour, font
    std::memset(text.text, 0, sizeof text.text);
    SetName(text.text, "a");
    EXPECT_FALSE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("text.p21"), file));
    EXPECT_NE(Ap202Failure().find("write TEXT: TEXT features are not carried by the AP202 form yet"), std::string::npos)
        << Ap202Failure();
    EXPECT_FALSE(std::filesystem::exists(PathOf("text.p21")));

    // A file of another writer with a text occurrence is refused, not read without its text.
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    std::string bytes = Bytes(PathOf("drawing.p21"));
    const std::string occurrence = "ANNOTATION_CURVE_OCCURRENCE()";
    bytes.replace(bytes.find(occurrence), occurrence.size(), "ANNOTATION_TEXT_OCCURRENCE()");
    WriteBytes(PathOf("text.p21"), bytes);
    EXPECT_EQ(OpenAp202(PathOf("text.p21"), 1), kSxfRefusedFile);
    EXPECT_NE(Ap202Failure().find("annotations other than curves are not read from AP202 files yet"), std::string::npos)
        << Ap202Failure();
}

TEST_F(Ap202FormTest, BrokenFilesAreRefusedWithTheirReason)
{
    ASSERT_TRUE(SxfWriteThroughCalls(SxfFace::Ap202, PathOf("drawing.p21"), Drawing())) << Ap202Failure();
    const std::string good = Bytes(PathOf("drawing.p21"));
    const std::size_t firstCurveStyle = good.find("CURVE_STYLE(' ',");
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "the file ends"},
        {"a style naming a point",
         good.substr(0, firstCurveStyle) + "CURVE_STYLE(' ',#10,$,$" + good.substr(good.find(')', firstCurveStyle)),
         "is no table entry read before"},
        {"a feature-comment file", Fixture("small.sfc"), "a feature-comment file: the AP202 calls do not read it"},
        {"garbage", std::string("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
                                "ENDSEC;\r\nDATA;\r\n#1=X(((((;\r\n"),
         "line 6"},
    };
    for (const Case& c : cases) {
        WriteBytes(PathOf("broken.p21"), c.bytes);
        EXPECT_EQ(OpenAp202(PathOf("broken.p21"), 1), kSxfRefusedFile) << c.what;
        EXPECT_NE(Ap202Failure().find(c.reason), std::string::npos) << c.what << ": " << Ap202Failure();
        EXPECT_EQ(Ap202Failure().find('\n'), std::string::npos) << c.what;
    }
}
