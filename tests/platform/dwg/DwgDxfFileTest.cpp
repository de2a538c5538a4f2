// Tests of the DXF files the drawing database writes: an independent reader (ezdxf, through
// tests/support/DxfAudit.h) opens and audits them and reads back what was written, a drawing with
// awkward numbers is written byte for byte as a reference file, files much longer than the writer's
// buffer come out whole, and writing to a path that cannot be made, or failing part way, throws the
// file exception and leaves nothing behind.
#include "platform/base/Exception.h"
#include "platform/dwg/DxfGroupWriter.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbLayerTableRecord.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"
#include "tests/support/DxfAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace dxf_audit;

// The drawings' circle constant, of which the database's angles are radians and the file's degrees
// are made.
constexpr double kPi = 3.141592654;

std::string Hex(OdUInt64 handle)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%llX", (unsigned long long)handle);
    return text;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FolderContents(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The line of text that holds offset, with its number, for a message about where two files part.
std::string LineAt(const std::string& text, size_t offset)
{
    const size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const size_t from = start == std::string::npos ? 0 : start + 1;
    const size_t end = text.find('\r', from);
    const long line = std::count(text.begin(), text.begin() + (std::ptrdiff_t)from, '\n') + 1;
    return "line " + std::to_string(line) + ": \"" + text.substr(from, end == std::string::npos ? end : end - from) + "\"";
}

// The entity lines of the listing, in the order of the model space.
std::vector<std::string> Entities(const std::vector<std::string>& listing)
{
    return LinesStartingWith(listing, {"LWPOLYLINE ", "ARC ", "CIRCLE ", "TEXT "});
}

// The layers of the listing but "Defpoints", which the reader adds to every drawing it loads.
std::vector<std::string> Layers(const std::vector<std::string>& listing)
{
    std::vector<std::string> layers = LinesStartingWith(listing, {"LAYER "});
    std::erase(layers, "LAYER Defpoints");
    return layers;
}

class DwgDxfFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("dwg-dxf-test-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // An entity given the database's defaults and the common properties, appended to model space.
    template <class T>
    OdSmartPtr<T> Add(const char* layer, int color, const char* linetype, double scale, int weight)
    {
        OdSmartPtr<T> entity = T::createObject();
        entity->setDatabaseDefaults(m_modelSpace->database());
        entity->setLayer(layer);
        if (color >= 0)
            entity->setColorIndex((OdUInt16)color);
        if (scale >= 0)
            entity->setLinetypeScale(scale);
        if (*linetype)
            entity->setLinetype(linetype);
        if (weight >= 0)
            entity->setLineWeight(OdDb::LineWeight(weight));
        m_modelSpace->appendOdDbEntity(entity);
        return entity;
    }

    std::string EntityPrefix(const OdDbEntity& entity, const char* type) const
    {
        return std::string(type) + " handle=" + Hex(entity.getDbHandle()) + " owner=" + Hex(m_modelSpace->getDbHandle());
    }

    // The drawing of the reference file.
    void AddReferenceDrawing()
    {
        m_db->setINSUNITS(OdDb::kUnitsMillimeters);
        OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName("明朝");
        OdDbObjectId styleId = styles->add(style);
        style->setTextSize(2.5);
        style->setXScale(0.7);
        style->setPriorSize(3.5);
        style->setObliquingAngle(kPi / 36);
        style->setFileName("msmincho.ttc");
        style->setFont("ＭＳ 明朝", false, true, 128, 17);

        OdDbLayerTablePtr layers = m_db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr renamed = OdDbLayerTableRecord::createObject();
        renamed->setName("OLD");
        layers->add(renamed);

        const double awkward[] = {0.1 + 0.2, 1e-5, 1e16, -0.0, 123456.0, 2.5, 0.125, 1.005, 1.0 / 3.0,
                                  9007199254740993.0, 1e21, 1e22, 5e-324, -1.5e-300, 1.7976931348623157e308,
                                  0.000123, 100.0, -7.0, 4.35, 2.675, 1e15 + 0.3, 299792.458};
        OdDbPolylinePtr numbers = Add<OdDbPolyline>("OLD", 0, "DASHDOT", 0.048, 17);
        unsigned index = 0;
        for (double value : awkward)
            numbers->addVertexAt(index++, OdGePoint2d(value, -value));
        renamed->setName("NEW");

        OdDbPolylinePtr widths = Add<OdDbPolyline>("法面", -1, "HIDDEN", 0, -1);
        widths->addVertexAt(0, OdGePoint2d(0, 0), 0.41421356237309503, 0.25, -1);
        widths->addVertexAt(1, OdGePoint2d(10, 0), -1, -1, 0.5);
        widths->addVertexAt(2, OdGePoint2d(10, 10), 0, 0, 0, 3);
        widths->addVertexAt(1, OdGePoint2d(5, -5), -0.0, 1e-5, 1e16);

        OdDbArcPtr arc = Add<OdDbArc>("A", -1, "", -1, 999);
        arc->setCenter(OdGePoint3d(-3.5, 2.25, 0));
        arc->setRadius(0.75);
        arc->setStartAngle(kPi / 3);
        arc->setEndAngle(2 * kPi + 0.1);
        OdDbCirclePtr circle = Add<OdDbCircle>("A", 255, "", -1, -1);
        circle->setCenter(OdGePoint3d(1e-7, 123456.789, 0));
        circle->setRadius(2.675);
        circle->setLineWeight(OdDb::kLnWtByLwDefault);
        Add<OdDbCircle>("A", -1, "", -1, -1);                         // no radius: left out

        OdDbTextPtr japanese = Add<OdDbText>("文字", -1, "", -1, -1);
        japanese->setPosition(OdGePoint3d(1, 2, 0));
        japanese->setHeight(0.35);
        japanese->setWidthFactor(0.83);
        japanese->setTextString(OdString(u"法面保護工 ^ €\r\n二行目"));
        japanese->setTextStyle(styleId);
        japanese->setRotation(kPi / 6);
        japanese->setOblique(kPi / 12);
        japanese->setHorizontalMode(OdDb::kTextRight);
        japanese->setVerticalMode(OdDb::kTextTop);
        japanese->setAlignmentPoint(OdGePoint3d(1.5, 2.1, 0));
        OdDbTextPtr latin = Add<OdDbText>("0", -1, "", -1, -1);
        latin->setPosition(OdGePoint3d(0, -2, 0));
        latin->setHeight(0.25);
        latin->setTextString("ABC 1:100");
    }

    // Writes the drawing and compares the file with the reference file.
    void ExpectTheReferenceFile()
    {
        const fs::path file = m_folder / "drawing.dxf";
        m_db->writeFile(file.c_str());
        const std::string written = ReadFile(file);
        const std::string expected = ReadFile(fs::path(ZELVA_FIXTURES) / "dxf" / "written" / "drawing.dxf");
        ASSERT_FALSE(expected.empty());
        if (written != expected) {
            const auto parted = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
            const size_t offset = (size_t)(parted.first - written.begin());
            ADD_FAILURE() << "the files part at byte " << offset << ", written " << LineAt(written, offset)
                          << ", expected " << LineAt(expected, offset);
        }
    }

    fs::path m_folder;
    OdDbDatabasePtr m_db;
    OdDbBlockTableRecordPtr m_modelSpace;
};

}  // namespace

// A small drawing of every kind of entity, on three layers besides "0", with colours, line types,
// scales, weights, a text style with a TrueType font and Shift-JIS names and texts.
TEST_F(DwgDxfFileTest, IndependentReaderAuditsAndReadsBackTheDrawing)
{
    OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName("JIS");
    style->setIsShapeFile(false);
    OdDbObjectId styleId = styles->add(style);
    style->setTextSize(0);
    style->setXScale(0.8);
    style->setPriorSize(2.5);
    style->setObliquingAngle(kPi / 12);
    style->setFileName("msgothic.ttc");
    style->setFont("ＭＳ ゴシック", true, false, 128, 49);

    // A closed outline as the polylines write it (the last vertex repeats the first) and an open one
    // with a bulge and widths.
    OdDbPolylinePtr closed = Add<OdDbPolyline>("法面", 1, "HIDDEN", 0.048, 50);
    const OdGePoint2d outline[] = {{0, 0}, {10, 0}, {10, 5.5}, {0, 5.5}, {0, 0}};
    for (unsigned i = 0; i < 5; ++i)
        closed->addVertexAt(i, outline[i], 0, -1, -1, 0);
    OdDbPolylinePtr open = Add<OdDbPolyline>("A", 3, "DASHDOT", 0.016, 25);
    open->addVertexAt(0, OdGePoint2d(0.1 + 0.2, -1), 0.5, 0.1, 0.2);
    open->addVertexAt(1, OdGePoint2d(1e-7, 123456.789));
    open->addVertexAt(2, OdGePoint2d(-4, 1.0 / 3.0));

    OdDbArcPtr arc = Add<OdDbArc>("A", 5, "DOT", 0.025, 13);
    arc->setCenter(OdGePoint3d(5, 5, 0));
    arc->setRadius(2.5);
    arc->setStartAngle(0.5);
    arc->setEndAngle(7.0);
    OdDbCirclePtr circle = Add<OdDbCircle>("0", 7, "CONTINUOUS", -1, 35);
    circle->setCenter(OdGePoint3d(-3, 4, 0));
    circle->setRadius(1.25);

    OdDbTextPtr japanese = Add<OdDbText>("文字", 2, "", -1, -1);
    japanese->setPosition(OdGePoint3d(1, 2, 0));
    japanese->setHeight(0.35);
    japanese->setWidthFactor(0.83);
    japanese->setTextString(CString("法面保護工ソ"));
    japanese->setTextStyle(styleId);
    japanese->setRotation(kPi / 6);
    japanese->setOblique(0);
    japanese->setHorizontalMode(OdDb::kTextCenter);
    japanese->setVerticalMode(OdDb::kTextBottom);
    japanese->setAlignmentPoint(OdGePoint3d(1.5, 2.1, 0));
    OdDbTextPtr latin = Add<OdDbText>("文字", -1, "", -1, -1);
    latin->setPosition(OdGePoint3d(0, -2, 0));
    latin->setHeight(0.25);
    latin->setWidthFactor(0.65);
    latin->setTextString("ABC 1:100");
    latin->setTextStyle(styles->getAt("STANDARD"));
    latin->setRotation(0);
    latin->setOblique(0);
    latin->setHorizontalMode(OdDb::kTextLeft);
    latin->setVerticalMode(OdDb::kTextBase);
    latin->setAlignmentPoint(OdGePoint3d(0, -2, 0));

    const fs::path file = m_folder / "drawing.dxf";
    m_db->writeFile(file.c_str());
    std::vector<std::string> listing = Audit(file);

    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    EXPECT_EQ(LinesStartingWith(listing, {"HEADER"}), std::vector<std::string>({"HEADER AC1015 ANSI_932 units=6"}));
    EXPECT_EQ(Layers(listing), std::vector<std::string>({"LAYER 0", "LAYER 法面", "LAYER A", "LAYER 文字"}));
    EXPECT_EQ(LinesStartingWith(listing, {"LTYPE"}), std::vector<std::string>({
                  "LTYPE ByBlock []",
                  "LTYPE ByLayer []",
                  "LTYPE Continuous []",
                  "LTYPE HIDDEN [10.4166666667, -2.08333333333]",
                  "LTYPE DASHDOT [31.25, -6.25, 6.25, -6.25]",
                  "LTYPE DOT [4, -4]",
              }));
    // xdata: the typeface, then pitch and family 49 + charset 128 x 256 + bold 0x2000000.
    EXPECT_EQ(LinesStartingWith(listing, {"STYLE"}),
              std::vector<std::string>({
                  "STYLE Standard flags=0 height=0 width=1 oblique=0 last=0.2 font=txt bigfont=",
                  "STYLE JIS flags=0 height=0 width=0.8 oblique=15 last=2.5 font=msgothic.ttc bigfont= xdata=ＭＳ ゴシック," +
                      std::to_string(49 + 128 * 256 + 0x2000000),
              }));
    EXPECT_EQ(LinesStartingWith(listing, {"MODELSPACE"}),
              std::vector<std::string>({"MODELSPACE " + Hex(m_modelSpace->getDbHandle())}));

    std::vector<std::string> expected = {
        EntityPrefix(*closed, "LWPOLYLINE") +
            " layer=法面 color=1 linetype=HIDDEN ltscale=0.048 lineweight=50 closed=0 vertices=(0, 0, 0, 0, 0) "
            "(10, 0, 0, 0, 0) (10, 5.5, 0, 0, 0) (0, 5.5, 0, 0, 0) (0, 0, 0, 0, 0)",
        EntityPrefix(*open, "LWPOLYLINE") +
            " layer=A color=3 linetype=DASHDOT ltscale=0.016 lineweight=25 closed=0 vertices=(0.3, -1, 0.1, 0.2, 0.5) "
            "(1e-07, 123456.789, 0, 0, 0) (-4, 0.333333333333, 0, 0, 0)",
        EntityPrefix(*arc, "ARC") +
            " layer=A color=5 linetype=DOT ltscale=0.025 lineweight=13 center=(5, 5, 0) radius=2.5 start=28.6478897528 "
            "end=401.070456539",
        EntityPrefix(*circle, "CIRCLE") +
            " layer=0 color=7 linetype=CONTINUOUS ltscale=1 lineweight=35 center=(-3, 4, 0) radius=1.25",
        EntityPrefix(*japanese, "TEXT") +
            " layer=文字 color=2 linetype=BYLAYER ltscale=1 lineweight=-1 insert=(1, 2, 0) height=0.35 rotation=30 "
            "width=0.83 oblique=0 style=JIS halign=1 valign=1 align=(1.5, 2.1, 0) text=法面保護工ソ",
        EntityPrefix(*latin, "TEXT") +
            " layer=文字 color=256 linetype=BYLAYER ltscale=1 lineweight=-1 insert=(0, -2, 0) height=0.25 rotation=0 "
            "width=0.65 oblique=0 style=Standard halign=0 valign=0 align=- text=ABC 1:100",
    };
    EXPECT_EQ(Entities(listing), expected);

    // Numbers are written so that they read back as the same doubles, whatever the locale.
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("\r\n 10\r\n0.30000000000000004\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n 20\r\n0.3333333333333333\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  3\r\nANSI_932\r\n"), std::string::npos);
}

// Texts keep line breaks and carets in caret notation and characters Shift-JIS lacks as \U+ escapes,
// so that the file's pairs of lines stay intact.
TEST_F(DwgDxfFileTest, TextsThatCannotStandOnOneLineAreEscaped)
{
    struct Case {
        std::u16string text;
        const char* written;
    };
    const Case cases[] = {
        {u"上\r\n下", "上^M^J下"},
        {u"a^b", "a^ b"},
        {u"tab\there", "tab^Ihere"},
        {u"€ 5", "\\U+20AC 5"},
        {u"😀", "\\U+D83D\\U+DE00"},
        {u"¥5", "\\U+00A55"},   // never the backslash Shift-JIS would give for it
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        OdDbTextPtr text = Add<OdDbText>("0", -1, "", -1, -1);
        text->setTextString(OdString(c.text));
        expected.push_back(std::string("text=") + c.written);
    }
    const fs::path file = m_folder / "texts.dxf";
    m_db->writeFile(file.c_str());
    std::vector<std::string> listing = Audit(file);
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    std::vector<std::string> texts;
    for (const std::string& line : Entities(listing))
        texts.push_back(line.substr(line.find("text=")));
    EXPECT_EQ(texts, expected);
}

// Every justification a text is given reads back with its alignment point (left-baseline ignores it);
// a text style made or updated as the DWG export makes it (a shape file with a big font, its prior
// size fixed) reads back with its values, and texts that name it by any case of its name use it.
TEST_F(DwgDxfFileTest, TextJustificationsAndTextStylesReadBack)
{
    OdDbTextStyleTablePtr styles = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    auto addStyle = [&](const OdString& name, double size, double xScale, double oblique, const OdString& file,
                        const OdString& bigFont, bool shapeFile) {
        OdDbTextStyleTableRecordPtr style = styles->getAt(name, OdDb::kForWrite);
        if (style.isNull()) {
            style = OdDbTextStyleTableRecord::createObject();
            style->setName(name);
            style->setIsShapeFile(shapeFile);
            styles->add(style);
        }
        style->setTextSize(size);
        style->setXScale(xScale);
        style->setPriorSize(2.5);
        style->setObliquingAngle(oblique);
        style->setFileName(file);
        if (!bigFont.isEmpty())
            style->setBigFontFileName(bigFont);
        if (shapeFile)
            style->setPriorSize(22.45);
        return style->objectId();
    };
    addStyle("図面", 0, 1, 0, "romans.shx", "", false);
    OdDbObjectId drawing = addStyle("図面", 3.5, 0.7, kPi / 18, "romans.shx", "extfont2.shx", false);
    addStyle("SHAPES", 0, 1, 0, "ltypeshp.shx", "bigfont.shx", true);

    struct Case {
        OdDb::TextHorzMode horizontal;
        OdDb::TextVertMode vertical;
        const char* read;       // halign, valign and alignment point as read back
    };
    const Case cases[] = {
        {OdDb::kTextLeft, OdDb::kTextBase, "halign=0 valign=0 align=-"},
        {OdDb::kTextLeft, OdDb::kTextBottom, "halign=0 valign=1 align=(4, 5, 0)"},
        {OdDb::kTextCenter, OdDb::kTextVertMid, "halign=1 valign=2 align=(4, 5, 0)"},
        {OdDb::kTextRight, OdDb::kTextTop, "halign=2 valign=3 align=(4, 5, 0)"},
        {OdDb::kTextCenter, OdDb::kTextBase, "halign=1 valign=0 align=(4, 5, 0)"},
        {OdDb::kTextRight, OdDb::kTextBottom, "halign=2 valign=1 align=(4, 5, 0)"},
        {OdDb::kTextLeft, OdDb::kTextTop, "halign=0 valign=3 align=(4, 5, 0)"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        OdDbTextPtr text = Add<OdDbText>("0", -1, "", -1, -1);
        text->setPosition(OdGePoint3d(1, 2, 0));
        text->setHeight(2.5);
        text->setWidthFactor(0.83);
        text->setTextString(CString("アンカー工"));
        text->setTextStyle(expected.size() % 2 ? styles->getAt("図面") : drawing);
        text->setRotation(kPi / 2);
        text->setOblique(0);
        text->setHorizontalMode(c.horizontal);
        text->setVerticalMode(c.vertical);
        text->setAlignmentPoint(OdGePoint3d(4, 5, 0));
        expected.push_back(EntityPrefix(*text, "TEXT") +
                           " layer=0 color=256 linetype=BYLAYER ltscale=1 lineweight=-1 insert=(1, 2, 0) height=2.5 "
                           "rotation=90 width=0.83 oblique=0 style=図面 " + c.read + " text=アンカー工");
    }
    const fs::path file = m_folder / "justified.dxf";
    m_db->writeFile(file.c_str());
    std::vector<std::string> listing = Audit(file);
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    EXPECT_EQ(LinesStartingWith(listing, {"STYLE"}),
              std::vector<std::string>({
                  "STYLE Standard flags=0 height=0 width=1 oblique=0 last=0.2 font=txt bigfont=",
                  "STYLE 図面 flags=0 height=3.5 width=0.7 oblique=10 last=2.5 font=romans.shx bigfont=extfont2.shx",
                  "STYLE SHAPES flags=1 height=0 width=1 oblique=0 last=22.45 font=ltypeshp.shx bigfont=bigfont.shx",
              }));
    EXPECT_EQ(Entities(listing), expected);
    // The texts are Shift-JIS in the file, as its code page states.
    const std::string bytes = ReadFile(file);
    EXPECT_NE(bytes.find("\r\n  1\r\n" + std::string(CString("アンカー工")) + "\r\n"), std::string::npos);
}

// Entities no reader would accept are left out; the rest of the drawing is written. Line weights the
// formats do not know become the nearest known one; a line-type scale of 0 is left at its default.
TEST_F(DwgDxfFileTest, LeavesOutWhatNoReaderAccepts)
{
    OdDbPolylinePtr single = Add<OdDbPolyline>("0", -1, "", -1, -1);
    single->addVertexAt(0, OdGePoint2d(1, 1));
    Add<OdDbCircle>("0", -1, "", -1, -1);           // radius 0
    Add<OdDbText>("0", -1, "", -1, -1);             // no characters
    OdDbArcPtr arc = Add<OdDbArc>("L", 1, "HIDDEN", 0, 17);
    arc->setRadius(1);
    arc->setEndAngle(1);
    OdDbCirclePtr heavy = Add<OdDbCircle>("L", 2, "", -1, 999);
    heavy->setRadius(2);

    const fs::path file = m_folder / "partial.dxf";
    m_db->writeFile(file.c_str());
    std::vector<std::string> listing = Audit(file);
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    EXPECT_EQ(Entities(listing), std::vector<std::string>({
                                     EntityPrefix(*arc, "ARC") +
                                         " layer=L color=1 linetype=HIDDEN ltscale=1 lineweight=18 center=(0, 0, 0) "
                                         "radius=1 start=0 end=57.2957795056",
                                     EntityPrefix(*heavy, "CIRCLE") +
                                         " layer=L color=2 linetype=BYLAYER ltscale=1 lineweight=211 center=(0, 0, 0) "
                                         "radius=2",
                                 }));
}

TEST_F(DwgDxfFileTest, EmptyDrawingIsAValidFile)
{
    m_db->setINSUNITS(OdDb::kUnitsMillimeters);
    const fs::path file = m_folder / "empty.dxf";
    m_db->writeFile(file.c_str());
    std::vector<std::string> listing = Audit(file);
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    EXPECT_EQ(LinesStartingWith(listing, {"HEADER"}), std::vector<std::string>({"HEADER AC1015 ANSI_932 units=4"}));
    EXPECT_EQ(Layers(listing), std::vector<std::string>({"LAYER 0"}));
}

// A path that cannot be made throws the file exception; nothing is left under the target name or as a
// temporary file, and a folder in the way stays as it was.
TEST_F(DwgDxfFileTest, FailureThrowsAndLeavesNothingBehind)
{
    Add<OdDbCircle>("0", -1, "", -1, -1)->setRadius(1);
    fs::create_directory(m_folder / "taken");
    fs::path noFolder = m_folder / "missing" / "drawing.dxf";
    fs::path folderInTheWay = m_folder / "taken";
    struct Case {
        const char* what;
        fs::path path;
        int cause;
    };
    const Case cases[] = {
        {"folder missing", noFolder, CFileException::fileNotFound},
        {"a folder under the name", folderInTheWay, CFileException::accessDenied},
        {"empty path", fs::path(), CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            m_db->writeFile(c.path.c_str());
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& error) {
            EXPECT_EQ(error.m_cause, c.cause) << error.Describe();
            EXPECT_EQ(error.m_strFileName, c.path.string());
        }
    }
    EXPECT_FALSE(fs::exists(noFolder));
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_TRUE(fs::is_empty(folderInTheWay));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>({"taken"}));

    // Writing again over an existing file replaces it whole.
    const fs::path file = m_folder / "drawing.dxf";
    { std::ofstream(file) << "old"; }
    m_db->writeFile(file.c_str());
    EXPECT_EQ(ReadFile(file).substr(0, 14), "  0\r\nSECTION\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

// Every section, table and entity kind the writer knows, with numbers whose shortest text is awkward
// (halfway digits, tiny and huge exponents, negative zero, integers that need ".0"), names and texts
// in Shift-JIS and escapes, and a layer renamed after an entity took its name.
TEST_F(DwgDxfFileTest, DrawingIsWrittenAsTheReferenceFile)
{
    AddReferenceDrawing();
    ExpectTheReferenceFile();
}

// A database that formats each entity for the file as the next is appended writes the same file, and
// holds one entity at a time.
TEST_F(DwgDxfFileTest, StreamedDrawingIsWrittenAsTheReferenceFile)
{
    m_db->setStreamedOutput((m_folder / "drawing.dxf").c_str());
    AddReferenceDrawing();
    m_db->setStreamedOutput((m_folder / "elsewhere.dxf").c_str());     // keeps what it has
    EXPECT_EQ(m_modelSpace->entities().size(), 1u);
    ExpectTheReferenceFile();
    ExpectTheReferenceFile();       // a second write is the same file
    EXPECT_EQ(FolderContents(m_folder), std::vector<std::string>({"drawing.dxf"}));
}


// A drawing whose file is many times the writer's buffer, with a text longer than the buffer on its own
// and two-byte characters across the seams: the independent reader finds every vertex and character.
TEST_F(DwgDxfFileTest, LongDrawingsAreWrittenWhole)
{
    constexpr int kPolylines = 1500;
    constexpr int kVertices = 40;
    std::vector<std::string> expected;
    for (int i = 0; i < kPolylines; ++i) {
        OdDbPolylinePtr polyline = Add<OdDbPolyline>(i % 2 ? "法面" : "0", -1, "", -1, -1);
        std::string vertices = "vertices=";
        for (int k = 0; k < kVertices; ++k) {
            const double x = i * 1.25 + k / 7.0;
            const double y = -i + k * 0.1;
            polyline->addVertexAt((unsigned)k, OdGePoint2d(x, y));
            char text[64];
            std::snprintf(text, sizeof(text), "%s(%.12g, %.12g, 0, 0, 0)", k ? " " : "", x, y);
            vertices += text;
        }
        expected.push_back(vertices);
    }
    std::u16string longText;
    for (int i = 0; longText.size() < 70000; ++i)
        longText += i % 3 ? u"法面保護工" : u"slope ";
    OdDbTextPtr text = Add<OdDbText>("0", -1, "", -1, -1);
    text->setHeight(1);
    text->setTextString(OdString(longText));
    expected.push_back("text=" + OdString(longText).toCp932());

    const fs::path file = m_folder / "long.dxf";
    m_db->writeFile(file.c_str());
    EXPECT_GT(fs::file_size(file), 30u * DxfGroupWriter::kBufferSize);
    std::vector<std::string> listing = Audit(file);
    EXPECT_EQ(Problems(listing), std::vector<std::string>());
    std::vector<std::string> read;
    for (const std::string& line : LinesStartingWith(listing, {"LWPOLYLINE ", "TEXT "})) {
        const size_t values = line.find(line.rfind("TEXT ", 0) == 0 ? " text=" : " vertices=");
        read.push_back(values == std::string::npos ? line : line.substr(values + 1));
    }
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << "entity " << i;
}

// The file system refuses the file when part of it is written (here a limit on the size of files
// stops it past the writer's first pieces): the write throws the file exception with the cause, and
// neither the temporary file nor a change to the file under the name is left behind.
// The same for a database that formats its entities while they are appended: the failure of its
// temporary file comes out at the write.
TEST_F(DwgDxfFileTest, FailureAfterPartOfTheFileLeavesNothingBehind)
{
    const fs::path file = m_folder / "drawing.dxf";
    { std::ofstream(file) << "old"; }

    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "held");
        // The limit holds for the process that sets it: the drawing is made and written in a child.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t size = 3 * DxfGroupWriter::kBufferSize;
            const rlimit limit{size, size};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(10);
            try {
                if (streamed)
                    m_db->setStreamedOutput(file.c_str());
                for (int i = 0; i < 2000; ++i) {
                    OdDbCirclePtr circle = Add<OdDbCircle>("0", -1, "", -1, -1);
                    circle->setCenter(OdGePoint3d(i / 3.0, i / 7.0, 0));
                    circle->setRadius(1 + i / 11.0);
                }
                m_db->writeFile(file.c_str());
            } catch (const CFileException& error) {
                const bool expected = error.m_cause == CFileException::diskFull && error.m_lOsError == EFBIG &&
                                      error.m_strFileName == file.string();
                _exit(expected ? 0 : 11);
            }
            _exit(12);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: another exception, 12: no exception";
        EXPECT_EQ(FolderContents(m_folder), std::vector<std::string>({"drawing.dxf"}));
        EXPECT_EQ(ReadFile(file), "old");
    }
}
