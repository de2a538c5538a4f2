// Tests of the drawing database: the tables a new drawing has, layers and line types made on first use,
// the record of calls in order, entity properties read back, text styles, and the errors it reports.
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the drawing database in two ways: by reading records and entity properties back, and by
// comparing the text of the recorded calls, which CallTexts takes from a given position on. A test
// usually makes its own database, opens a table or the model space by id, and ties new entities to
// it through setDatabaseDefaults or appendOdDbEntity; from then on their calls reach that
// database's record. Record names are compared as whole lists, so their order and spelling count
// too. What the database cannot do is expected to arrive as an OdError with a code.
std::vector<std::string> CallTexts(const OdDbDatabase& db, size_t first = 0)
{
    std::vector<std::string> texts;
    for (size_t i = first; i < db.calls().size(); ++i)
        texts.push_back(db.calls()[i].ToString());
    return texts;
}

// Names come in the order the table holds its records and with the spelling they carry, so a
// comparison also catches a record made twice or out of order.
std::vector<std::string> RecordNames(const OdDbSymbolTable& table)
{
    std::vector<std::string> names;
    for (const OdDbSymbolTableRecordPtr& record : table.records())
        names.push_back(record->getName().toCp932());
    return names;
}

// The cast is unchecked, so the id has to be that of a symbol table. The reference does not keep
// the table alive, and the database has to outlive its use.
OdDbSymbolTable& Table(OdDbObjectId id)
{
    return *static_cast<OdDbSymbolTable*>(id.object());
}

}  // namespace

TEST(DwgDatabaseTest, NewDrawingHasTheStandardRecords)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    EXPECT_EQ(RecordNames(Table(db->getLayerTableId())), std::vector<std::string>({"0"}));
    EXPECT_EQ(RecordNames(Table(db->getLinetypeTableId())), std::vector<std::string>({"ByBlock", "ByLayer", "Continuous"}));
    EXPECT_EQ(RecordNames(Table(db->getTextStyleTableId())), std::vector<std::string>({"Standard"}));
    EXPECT_EQ(db->getINSUNITS(), OdDb::kUnitsMeters);

    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(modelSpace->getName().toCp932(), "*Model_Space");
    EXPECT_TRUE(modelSpace->entities().empty());
    EXPECT_EQ(modelSpace->database(), db.get());

    // Names are looked up without regard to the case of ASCII letters, as the text output's "STANDARD".
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(styles->getAt("STANDARD"), db->standardTextStyleId());
    // A name that is not there gives a null id and no exception, and the beginning of a name does
    // not count as a match.
    EXPECT_TRUE(styles->getAt("Standar").isNull());
}

TEST(DwgDatabaseTest, KeepsEveryCallInOrder)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // The order in which a polyline writes itself.
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The polyline belongs to no database at this point, yet its creation shows up in the record:
    // it is kept until setDatabaseDefaults ties the polyline to one and is reported then.
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(modelSpace->database());
    polyline->setLayer(CString("A"));
    polyline->setColorIndex(1);
    polyline->setLinetypeScale(0.048);
    polyline->setLinetype("HIDDEN");
    polyline->setLineWeight(OdDb::LineWeight(50));
    modelSpace->appendOdDbEntity(polyline);
    polyline->addVertexAt(0, OdGePoint2d(0, 0), 0, -1, -1, 0);
    polyline->addVertexAt(1, OdGePoint2d(2, 2.5), 0, -1, -1, 0);
    // A circle that was given values before it joined the database: they are reported when it joins.
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1.5);
    modelSpace->appendOdDbEntity(circle);

    // The numbers after # run on across the kinds of object: the circle is 2 because the polyline
    // took 1. The circle's creation and radius stand before its append although it was the append
    // that reported them, and modelSpace->database() leaves no entry.
    EXPECT_EQ(CallTexts(*db), std::vector<std::string>({
                                  "OdDbDatabase.getModelSpaceId()",
                                  "OdDbBlockTableRecord(*Model_Space).safeOpenObject(kForWrite)",
                                  "OdDbPolyline#1.createObject()",
                                  "OdDbPolyline#1.setDatabaseDefaults()",
                                  "OdDbPolyline#1.setLayer(\"A\")",
                                  "OdDbPolyline#1.setColorIndex(1)",
                                  "OdDbPolyline#1.setLinetypeScale(0.048)",
                                  "OdDbPolyline#1.setLinetype(\"HIDDEN\")",
                                  "OdDbPolyline#1.setLineWeight(50)",
                                  "OdDbBlockTableRecord(*Model_Space).appendOdDbEntity(OdDbPolyline#1)",
                                  "OdDbPolyline#1.addVertexAt(0, (0, 0), 0, -1, -1, 0)",
                                  "OdDbPolyline#1.addVertexAt(1, (2, 2.5), 0, -1, -1, 0)",
                                  "OdDbCircle#2.createObject()",
                                  "OdDbCircle#2.setRadius(1.5)",
                                  "OdDbBlockTableRecord(*Model_Space).appendOdDbEntity(OdDbCircle#2)",
                              }));
    // Entry 2 is the polyline's creation and carries the polyline itself; entry 0 is a call on the
    // database, so it has no object.
    EXPECT_EQ(db->calls()[2].object.get(), polyline.get());
    EXPECT_EQ(db->calls()[0].object.get(), nullptr);

    // The entities and their properties read back.
    ASSERT_EQ(modelSpace->entities().size(), 2u);
    EXPECT_EQ(modelSpace->entities()[0].get(), polyline.get());
    // getModelSpaceId is itself recorded, which is why the comparison of the whole record comes
    // before this read-back.
    EXPECT_EQ(polyline->ownerId(), db->getModelSpaceId());
    EXPECT_EQ(polyline->layer().toCp932(), "A");
    EXPECT_EQ(polyline->colorIndex(), 1);
    EXPECT_EQ(polyline->linetype().toCp932(), "HIDDEN");
    EXPECT_DOUBLE_EQ(polyline->linetypeScale(), 0.048);
    EXPECT_EQ(polyline->lineWeight(), OdDb::kLnWt050);
    ASSERT_EQ(polyline->numVerts(), 2u);
    OdGePoint2d point;
    polyline->getPointAt(1, point);
    EXPECT_EQ(point, OdGePoint2d(2, 2.5));
    // The circle never had setDatabaseDefaults called, so these are the values it has from
    // creation or from joining: layer 0, with colour, line type and weight taken from the layer,
    // 256 being the colour index for that.
    EXPECT_EQ(circle->layer().toCp932(), "0");
    EXPECT_EQ(circle->colorIndex(), 256);
    EXPECT_EQ(circle->linetype().toCp932(), "ByLayer");
    EXPECT_EQ(circle->lineWeight(), OdDb::kLnWtByLayer);
}

// A writer that only wants the file turns recording off: the drawing is built all the same.
TEST(DwgDatabaseTest, CallRecordingCanBeTurnedOff)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    db->setCallRecording(false);
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(modelSpace->database());
    modelSpace->appendOdDbEntity(polyline);
    polyline->addVertexAt(0, OdGePoint2d(0, 0));
    polyline->addVertexAt(1, OdGePoint2d(2, 2.5));
    EXPECT_TRUE(db->calls().empty());
    EXPECT_EQ(polyline->numVerts(), 2u);

    db->setCallRecording(true);
    polyline->addVertexAt(2, OdGePoint2d(3, 3));
    // Calls made while recording was off are not caught up on: just the third vertex is in the
    // record.
    EXPECT_EQ(db->calls().size(), 1u);
}

TEST(DwgDatabaseTest, StringsComeFromShiftJis)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db);
    text->setLayer("法面");
    // In Shift-JIS the second byte of the last character is 0x5C, the code of the backslash. Text
    // handled byte by byte could take it for an escape, so the string has to come through both the
    // conversion and the quoted form in the record.
    text->setTextString(CString("保護工ソ"));
    EXPECT_EQ(text->layer().str(), u"法面");
    EXPECT_EQ(text->textString().str(), u"保護工ソ");
    EXPECT_EQ(db->calls().back().ToString(), "OdDbText#1.setTextString(\"保護工ソ\")");
    // The cast picks the constructor for const char*; a null pointer counts as an empty string.
    EXPECT_EQ(OdString(static_cast<const char*>(nullptr)).getLength(), 0);
}

// A layer or line type is made the first time an entity names it, once, whatever the case of its name.
TEST(DwgDatabaseTest, MakesLayersAndLinetypesOnFirstUse)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setLayer("before");                      // not in the database yet: the defaults replace it
    arc->setDatabaseDefaults(db);
    arc->setLayer("Kui");
    arc->setLinetype("HIDDEN");
    OdDbArcPtr other = OdDbArc::createObject();
    other->setDatabaseDefaults(db);
    // The first spelling stays: KUI finds the layer Kui and hidden finds HIDDEN, so neither adds a
    // record. CONTINUOUS likewise finds the standard Continuous.
    other->setLayer("KUI");
    other->setLinetype("hidden");
    other->setLinetype("CONTINUOUS");
    other->setLinetype("DIVIDE");
    other->setLinetype("UserPattern");

    // "before" is absent, since the arc had no database when it was given that layer and had the
    // layer replaced when it got one.
    EXPECT_EQ(RecordNames(Table(db->getLayerTableId())), std::vector<std::string>({"0", "Kui"}));
    EXPECT_EQ(RecordNames(Table(db->getLinetypeTableId())),
              std::vector<std::string>({"ByBlock", "ByLayer", "Continuous", "HIDDEN", "DIVIDE", "UserPattern"}));
    EXPECT_EQ(other->linetype().toCp932(), "UserPattern");
}

// The dash patterns of the line types the entities name: an entity's line-type scale, computed from its
// paper pattern, gives back the paper dashes at 1000 drawing units per paper millimetre x scale / 100.
TEST(DwgDatabaseTest, KnownLinetypesGetTheirDashPatterns)
{
    struct Case {
        const char* name;
        std::vector<double> paperPattern;       // millimetres on paper
        double scaleAt100;                      // the entity's line-type scale at 1:100
    };
    // The first factor of each dashed scale is the length of the pattern on paper with gaps
    // counted as positive: 5 + 1 = 6 for HIDDEN, 5 + 1 + 1 + 1 = 8 for DASHDOT. For HIDDEN the
    // scale is 0.048, so a 5 mm dash is 0.5 m at 1:100 and 0.5 / 0.048, about 10.417 pattern
    // units; the 1 mm gap becomes about -2.083.
    const Case cases[] = {
        {"HIDDEN", {5, -1}, 6 * 0.048 / 6},
        {"DOT", {1, -1}, 2 * 0.075 / 6},
        {"DASHDOT", {5, -1, 1, -1}, 8 * 0.016 / 8},
        {"DIVIDE", {5, -1, 1, -1, 1, -1}, 10 * 0.017 / 10},
        {"Continuous", {}, 1.0},
    };
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setDatabaseDefaults(db);
    // Opened before the line types exist: the table object is shared, so records made later by
    // setLinetype are found through it.
    OdDbLinetypeTablePtr linetypes = db->getLinetypeTableId().safeOpenObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        circle->setLinetype(c.name);
        OdDbLinetypeTableRecordPtr record = linetypes->getAt(c.name).safeOpenObject();
        // An assertion and not an expectation, because the loop indexes paperPattern by the
        // record's count. Continuous has no dashes and skips the loop.
        ASSERT_EQ(record->numDashes(), (int)c.paperPattern.size());
        for (int i = 0; i < record->numDashes(); ++i) {
            // paper millimetres -> metres at 1:100 -> pattern units at the entity's scale
            double expected = c.paperPattern[i] * 100 / 1000 / c.scaleAt100;
            EXPECT_NEAR(record->dashLengthAt(i), expected, 1e-12);
        }
    }
}

// Creating or updating a text style as the text output's addStyle does.
TEST(DwgDatabaseTest, TextStylesAreAddedAndFound)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // Marks where this test's own calls begin, so that anything recorded before it does not enter
    // the comparison.
    size_t first = db->calls().size();
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    ASSERT_TRUE(table->getAt("JIS").isNull());
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName("JIS");
    style->setIsShapeFile(false);
    // The name has to be set before this call, since the table refuses a record without one. The
    // creation, name and shape flag from before are reported on joining; the setters below are
    // recorded as they are made.
    OdDbObjectId id = table->add(style);
    style->setTextSize(0);
    style->setXScale(0.8);
    style->setPriorSize(2.5);
    style->setObliquingAngle(0.25);
    style->setFileName("msgothic.ttc");
    style->setBigFontFileName("extfont2.shx");
    style->setFont("ＭＳ ゴシック", true, false, 128, 49);

    EXPECT_EQ(CallTexts(*db, first), std::vector<std::string>({
                                         "OdDbDatabase.getTextStyleTableId()",
                                         "OdDbTextStyleTable.safeOpenObject(kForWrite)",
                                         "OdDbTextStyleTable.getAt(\"JIS\")",
                                         "OdDbTextStyleTableRecord#1.createObject()",
                                         "OdDbTextStyleTableRecord#1.setName(\"JIS\")",
                                         "OdDbTextStyleTableRecord#1.setIsShapeFile(false)",
                                         "OdDbTextStyleTable.add(OdDbTextStyleTableRecord#1)",
                                         "OdDbTextStyleTableRecord#1.setTextSize(0)",
                                         "OdDbTextStyleTableRecord#1.setXScale(0.8)",
                                         "OdDbTextStyleTableRecord#1.setPriorSize(2.5)",
                                         "OdDbTextStyleTableRecord#1.setObliquingAngle(0.25)",
                                         "OdDbTextStyleTableRecord#1.setFileName(\"msgothic.ttc\")",
                                         "OdDbTextStyleTableRecord#1.setBigFontFileName(\"extfont2.shx\")",
                                         "OdDbTextStyleTableRecord#1.setFont(\"ＭＳ ゴシック\", true, false, 128, 49)",
                                     }));
    EXPECT_EQ(table->getAt("jis"), id);
    OdDbTextStyleTableRecordPtr reopened;
    reopened = table->getAt("jis").safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(reopened.get(), style.get());
    OdDbTextStyleTableRecordPtr found = table->getAt("JIS", OdDb::kForWrite);
    EXPECT_EQ(found.get(), style.get());
    EXPECT_DOUBLE_EQ(found->xScale(), 0.8);
    EXPECT_EQ(found->bigFontFileName().toCp932(), "extfont2.shx");
    OdString typeface;
    // Both flags start as the opposite of what is expected, so font has to write them for the
    // checks to pass.
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    found->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(typeface.toCp932(), "ＭＳ ゴシック");
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 128);
    EXPECT_EQ(pitch, 49);

    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db);
    EXPECT_EQ(text->textStyle(), db->standardTextStyleId());
    text->setTextStyle(id);
    // A record made by the caller is written with its number, a standard one with its name. The
    // text is 2 because the style has taken 1.
    EXPECT_EQ(db->calls().back().ToString(), "OdDbText#2.setTextStyle(OdDbTextStyleTableRecord#1)");
    text->setTextStyle(table->getAt("STANDARD"));
    EXPECT_EQ(db->calls().back().ToString(), "OdDbText#2.setTextStyle(OdDbTextStyleTableRecord(Standard))");
}

// A record renamed after it was looked up is found under its new name only, whatever the case.
TEST(DwgDatabaseTest, RenamedRecordsAreFoundUnderTheirNewName)
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName("Slope");
    const OdDbObjectId id = layers->add(layer);
    // This lookup belongs before the rename: it shows that a name found once does not keep leading
    // to the record after the name has changed.
    ASSERT_EQ(layers->getAt("SLOPE"), id);
    layer->setName("Berm");
    EXPECT_TRUE(layers->getAt("slope").isNull());
    EXPECT_EQ(layers->getAt("bERM"), id);
    // The old name is free again; the new one is taken.
    OdDbLayerTableRecordPtr second = OdDbLayerTableRecord::createObject();
    second->setName("SLOPE");
    const OdDbObjectId secondId = layers->add(second);
    EXPECT_EQ(layers->getAt("slope"), secondId);
    OdDbLayerTableRecordPtr clash = OdDbLayerTableRecord::createObject();
    clash->setName("berm");
    // Names clash without regard to case, so berm is refused while the renamed layer is called
    // Berm.
    EXPECT_THROW(layers->add(clash), OdError);
}

TEST(DwgDatabaseTest, PolylineVerticesAreInsertedWhereAsked)
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->addVertexAt(0, OdGePoint2d(1, 1));
    polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 0.1, 0.2, 7);
    // An index past the end appends. The vertices now run (0, 0), (1, 1), (2, 2), as the second
    // call pushed the first vertex back by one.
    polyline->addVertexAt(99, OdGePoint2d(2, 2));
    ASSERT_EQ(polyline->numVerts(), 3u);
    OdGePoint2d point;
    polyline->getPointAt(0, point);
    EXPECT_EQ(point, OdGePoint2d(0, 0));
    polyline->getPointAt(2, point);
    EXPECT_EQ(point, OdGePoint2d(2, 2));
    EXPECT_DOUBLE_EQ(polyline->getBulgeAt(0), 0.5);
    double startWidth = 0, endWidth = 0;
    polyline->getWidthsAt(0, startWidth, endWidth);
    EXPECT_DOUBLE_EQ(startWidth, 0.1);
    EXPECT_DOUBLE_EQ(endWidth, 0.2);
    polyline->getWidthsAt(1, startWidth, endWidth);
    // The vertex added with the short form has width -1, the value for a width not given.
    EXPECT_DOUBLE_EQ(startWidth, -1);
    EXPECT_EQ(polyline->getVertexIdentifierAt(0), 7);
    EXPECT_THROW(polyline->getPointAt(3, point), OdError);
}

// Vertices keep what they were given, bit for bit, in the order asked for, whether the polyline holds
// only points or also bulges, widths and identifiers, and whatever vertex first has one of them.
TEST(DwgDatabaseTest, PolylineVerticesReadBackAsAdded)
{
    struct Vertex {
        unsigned index;
        double x, y, bulge = 0.0, startWidth = -1.0, endWidth = -1.0;
        OdInt32 identifier = 0;
    };
    struct Case {
        const char* what;
        unsigned reserve;
        std::vector<Vertex> added;
    };
    // Plain vertices added before or after one with a bulge, width or identifier must still read
    // back a bulge of 0, widths of -1 and an identifier of 0. In the last case the indexes 5 and 7
    // both append and 1 goes between them, giving (0, 0), (2, 2), (1, 1).
    const Case cases[] = {
        {"points only", 0, {{0, 1, 2}, {1, 3, 4}, {2, 5, 6}}},
        {"points only, room made first", 8, {{0, 1, 2}, {1, 3, 4}, {0, -1, -2}, {99, 7, 8}}},
        {"the first vertex has a bulge", 0, {{0, 0, 0, 0.5}, {1, 1, 0}, {2, 2, 0}}},
        {"a later vertex has widths", 2, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0, 0, 0.25, 0.5}, {3, 3, 0}}},
        {"a vertex with an identifier goes in front", 0, {{0, 0, 0}, {1, 1, 0}, {0, -1, 0, 0, -1, -1, 9}}},
        {"negative zero stays", 0, {{0, -0.0, 0, -0.0}, {1, 1, -0.0, 0, -0.0, -0.0}}},
        {"past the end appends", 0, {{5, 0, 0, 1}, {7, 1, 1}, {1, 2, 2, 0, 0.1, -1, 3}}},
    };
    // == takes 0.0 and -0.0 as equal, so the sign bit is compared as well; the negative zero case
    // depends on it.
    auto same = [](double a, double b) { return a == b && std::signbit(a) == std::signbit(b); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        if (c.reserve > 0)
            polyline->reserveVertices(c.reserve);
        std::vector<Vertex> expected;
        for (const Vertex& v : c.added) {
            polyline->addVertexAt(v.index, OdGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth, v.identifier);
            // Builds the same list in a plain vector. The index is cut to the current size, as
            // insert must not go past end(): 99 with three vertices becomes 3.
            expected.insert(expected.begin() + std::min<size_t>(v.index, expected.size()), v);
        }
        ASSERT_EQ(polyline->numVerts(), expected.size());
        for (unsigned i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            OdGePoint2d point;
            double startWidth = 0, endWidth = 0;
            polyline->getPointAt(i, point);
            polyline->getWidthsAt(i, startWidth, endWidth);
            EXPECT_TRUE(same(point.x, expected[i].x) && same(point.y, expected[i].y));
            EXPECT_TRUE(same(polyline->getBulgeAt(i), expected[i].bulge));
            EXPECT_TRUE(same(startWidth, expected[i].startWidth) && same(endWidth, expected[i].endWidth));
            EXPECT_EQ(polyline->getVertexIdentifierAt(i), expected[i].identifier);
        }
        const unsigned past = polyline->numVerts();
        EXPECT_THROW(polyline->getBulgeAt(past), OdError);
        double startWidth = 0, endWidth = 0;
        EXPECT_THROW(polyline->getWidthsAt(past, startWidth, endWidth), OdError);
        EXPECT_THROW(polyline->getVertexIdentifierAt(past), OdError);
    }
}

// Every call the database cannot carry out throws OdError with its cause and changes nothing.
TEST(DwgDatabaseTest, RefusesWhatItCannotHold)
{
    const double nan = std::nan("");
    struct Case {
        const char* what;
        OdResult expected;
        std::function<void(OdDbDatabase&)> call;
    };
    // The cases on a circle, text or polyline without a database show that the setters check their
    // input at once and do not wait until the entity joins one.
    const Case cases[] = {
        {"layer name with a slash", eInvalidSymbolTableName,
         [](OdDbDatabase& db) { OdDbCircle::createObject()->setLayer("A/B"); }},
        {"empty layer name", eInvalidSymbolTableName, [](OdDbDatabase& db) { OdDbCircle::createObject()->setLayer(""); }},
        {"line type with a line break", eInvalidSymbolTableName,
         [](OdDbDatabase& db) { OdDbCircle::createObject()->setLinetype("A\nB"); }},
        {"colour index past 256", eInvalidInput, [](OdDbDatabase& db) { OdDbCircle::createObject()->setColorIndex(257); }},
        {"NaN vertex", eInvalidInput,
         [nan](OdDbDatabase& db) { OdDbPolyline::createObject()->addVertexAt(0, OdGePoint2d(nan, 0)); }},
        {"infinite radius", eInvalidInput, [](OdDbDatabase& db) { OdDbArc::createObject()->setRadius(INFINITY); }},
        {"NaN text height", eInvalidInput, [nan](OdDbDatabase& db) { OdDbText::createObject()->setHeight(nan); }},
        {"horizontal mode 6", eInvalidInput,
         [](OdDbDatabase& db) { OdDbText::createObject()->setHorizontalMode(OdDb::TextHorzMode(6)); }},
        {"opening a null id", eNullObjectId, [](OdDbDatabase& db) { OdDbObjectId().safeOpenObject(); }},
        {"model space taken for a style table", eNotThatKindOfClass,
         [](OdDbDatabase& db) { OdDbTextStyleTablePtr table = db.getModelSpaceId().safeOpenObject(); }},
        {"a layer as a text style", eNotThatKindOfClass,
         [](OdDbDatabase& db) {
             // The id is valid and not null; it is refused because the record behind it is a
             // layer.
             OdDbSymbolTablePtr layers = db.getLayerTableId().safeOpenObject();
             OdDbText::createObject()->setTextStyle(layers->getAt("0"));
         }},
        {"appending null", eNullEntityPointer,
         [](OdDbDatabase& db) {
             OdDbBlockTableRecordPtr modelSpace = db.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
             modelSpace->appendOdDbEntity(nullptr);
         }},
        {"appending twice", eAlreadyInDb,
         [](OdDbDatabase& db) {
             OdDbBlockTableRecordPtr modelSpace = db.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
             OdDbCirclePtr circle = OdDbCircle::createObject();
             modelSpace->appendOdDbEntity(circle);
             modelSpace->appendOdDbEntity(circle);
         }},
        {"entity of another database", eWrongDatabase,
         [](OdDbDatabase& db) {
             OdDbDatabasePtr other = OdDbDatabase::createObject();
             OdDbCirclePtr circle = OdDbCircle::createObject();
             // Ties the circle to the other database, so appending it to db crosses databases.
             circle->setDatabaseDefaults(other);
             OdDbBlockTableRecordPtr modelSpace = db.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
             modelSpace->appendOdDbEntity(circle);
         }},
        {"defaults without a database", eNoDatabase, [](OdDbDatabase& db) { OdDbCircle::createObject()->setDatabaseDefaults(); }},
        {"a second style of a taken name", eDuplicateRecordName,
         [](OdDbDatabase& db) {
             OdDbTextStyleTablePtr table = db.getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
             OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
             // Differs from the existing Standard in case alone, which is enough to clash.
             style->setName("standard");
             table->add(style);
         }},
        {"a style without a name", eInvalidSymbolTableName,
         [](OdDbDatabase& db) {
             OdDbTextStyleTablePtr table = db.getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
             table->add(OdDbTextStyleTableRecord::createObject());
         }},
        {"a layer record in the style table", eNotThatKindOfClass,
         [](OdDbDatabase& db) {
             OdDbTextStyleTablePtr table = db.getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
             // The compiler accepts a layer record here, so the check of its kind has to happen at
             // run time.
             OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
             layer->setName("L");
             table->add(layer);
         }},
        {"renaming the standard style", eInvalidInput,
         [](OdDbDatabase& db) {
             OdDbTextStyleTableRecordPtr standard = db.standardTextStyleId().safeOpenObject(OdDb::kForWrite);
             standard->setName("Other");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        try {
            c.call(*db);
            // Reached when the call returned normally. The failure is noted and the loop goes on,
            // so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const OdError& error) {
            EXPECT_EQ(error.code(), c.expected) << error.description();
        }
        // Checks that the refused call left no trace, such as a half-added style or a layer named
        // L.
        EXPECT_EQ(RecordNames(Table(db->getTextStyleTableId())), std::vector<std::string>({"Standard"}));
        EXPECT_EQ(RecordNames(Table(db->getLayerTableId())), std::vector<std::string>({"0"}));
    }
}

// An entity the caller still holds when the database is gone no longer reports to it.
TEST(DwgDatabaseTest, EntitiesOutliveTheirDatabase)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    {
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        circle->setDatabaseDefaults(db);
        OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        modelSpace->appendOdDbEntity(circle);
    }
    // The link back is cleared when the database goes, so the circle does not point at a destroyed
    // object.
    EXPECT_EQ(circle->database(), nullptr);
    EXPECT_TRUE(circle->ownerId().isNull());
    // Setters go on working without a database, so the layer is stored in the circle alone.
    circle->setLayer("L");
    EXPECT_EQ(circle->layer().toCp932(), "L");
    // The model space held a reference from the append; 1 shows it was given up and the caller is
    // the sole holder.
    EXPECT_EQ(circle->numRefs(), 1);
}
