// Tests of the DXF files the drawing database writes: an independent reader (ezdxf, through
// tests/support/DxfAudit.h) opens and audits them and reads back what was written; writing to a
// path that cannot be made throws the file exception and leaves nothing behind.
#include "platform/base/Exception.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"
#include "tests/support/DxfAudit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace dxf_audit;

constexpr double kPi = 3.14159265358979323846;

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
            " layer=A color=5 linetype=DOT ltscale=0.025 lineweight=13 center=(5, 5, 0) radius=2.5 start=28.6478897565 "
            "end=401.070456592",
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
                                         "radius=1 start=0 end=57.2957795131",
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
