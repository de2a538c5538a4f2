// The entity readers the library registers by DXF name: the class each kind is read into, with the
// properties given, where each reader leaves the file, and the kinds it leaves to others; the properties
// the view gives, asked once, and entities read with them exactly as entities that asked the view.
#include "core/dxf/DxfReaderRegistry.h"
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/ClosedSpline.h"
#include "core/entities/DxfEntityReaders.h"
#include "core/entities/Ellipse.h"
#include "core/entities/Line.h"
#include "core/entities/Spline.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "tests/support/DxfFixture.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

std::string Text(const CString& text) { return std::string(text.GetString(), (size_t)text.GetLength()); }

class DxfEntityReadersTest : public DxfReaderTest {
protected:
    DxfEntityReadersTest() : DxfReaderTest("entity-readers") {}

    // What the registry's reader of the name makes of the groups after the entity's group 0.
    DxfEntityRead ReadByName(const char* name, const std::string& body, const DxfEntityProperties& properties)
    {
        CStdioFile file;
        EXPECT_TRUE(OpenText(file, body));
        CString value = name;
        return CDxfReaderRegistry::Instance().Find(name)->Read(&file, &context, value, properties);
    }
};

TEST_F(DxfEntityReadersTest, EachKindIsReadIntoItsClass)
{
    const std::string next = "0\nENDSEC\n";
    struct Case {
        const char* name;
        std::string body;        // the groups after the entity's group 0
        const char* className;   // null: the reader refused the entity
        bool stoppedAtNextEntity;
        const char* valueLeft;
    };
    const Case cases[] = {
        {"LINE", "8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n" + next, "CLine", true, "ENDSEC"},
        {"POLYLINE", "8\n0\n66\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n1\n0\nSEQEND\n" + next, "CLine",
         true, "SEQEND"},
        {"POLYLINE", "8\n0\n66\n1\n0\nSEQEND\n" + next, nullptr, true, "SEQEND"},
        {"SOLID", "8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n" + next, "CLine", true, "ENDSEC"},
        {"TRACE", "8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n1\n23\n1\n" + next, "CLine", true, "ENDSEC"},
        // Its reader takes the first group only: the caller passes over the rest.
        {"MLINE", "8\n0\n10\n0\n20\n0\n" + next, nullptr, false, "0"},
        {"CIRCLE", "8\n0\n10\n5\n20\n5\n40\n1\n" + next, "CArc", true, "ENDSEC"},
        {"ARC", "8\n0\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n" + next, "CArc", true, "ENDSEC"},
        // A circle or arc without a radius the output could write is refused, not read and then lost.
        {"CIRCLE", "8\n0\n10\n5\n20\n5\n" + next, nullptr, true, "ENDSEC"},
        {"CIRCLE", "8\n0\n10\n5\n20\n5\n40\n0\n" + next, nullptr, true, "ENDSEC"},
        {"CIRCLE", "8\n0\n10\n5\n20\n5\n40\nnan\n" + next, nullptr, true, "ENDSEC"},
        {"ARC", "8\n0\n10\n0\n20\n0\n40\n-2\n50\n0\n51\n90\n" + next, nullptr, true, "ENDSEC"},
        {"ARC", "8\n0\n10\n0\n20\n0\n40\n4.9e-324\n50\n0\n51\n90\n" + next, nullptr, true, "ENDSEC"},
        {"CIRCLE", "8\n0\n10\n5\n20\n5\n40\n1e-300\n" + next, "CArc", true, "ENDSEC"},
        {"ELLIPSE", "8\n0\n10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n" + next, "CEllipse",
         true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n" + next, "CSpline", true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n1\n11\n0\n21\n0\n11\n1\n21\n0\n11\n1\n21\n1\n" + next, "CClosedSpline", true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n1\n11\n0\n21\n0\n" + next, nullptr, true, "ENDSEC"},
        {"TEXT", "8\n0\n10\n1\n20\n2\n40\n0.5\n1\nA\n" + next, "CText", true, "ENDSEC"},
        {"MTEXT", "8\n0\n10\n1\n20\n2\n40\n0.5\n3\nA\n1\nB\n" + next, "CText", true, "ENDSEC"},
        // A blank text, and one without a height the output could write, are refused.
        {"TEXT", "8\n0\n40\n0.5\n1\n   \n" + next, nullptr, true, "ENDSEC"},
        {"MTEXT", "8\n0\n40\n0.5\n" + next, nullptr, true, "ENDSEC"},
        {"TEXT", "8\n0\n40\n0\n1\nA\n" + next, nullptr, true, "ENDSEC"},
        {"MTEXT", "8\n0\n40\n-1\n1\nA\n" + next, nullptr, true, "ENDSEC"},
    };
    constexpr int kScale = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.body);
        const IDxfEntityReader* reader = CDxfReaderRegistry::Instance().Find(c.name);
        ASSERT_NE(reader, nullptr);
        CStdioFile file;
        ASSERT_TRUE(OpenText(file, c.body));
        CString value = c.name;
        const DxfEntityRead read = reader->Read(&file, &context, value, DxfEntityProperties{0, 0, kScale});
        EXPECT_EQ(read.stoppedAtNextEntity, c.stoppedAtNextEntity);
        EXPECT_STREQ(value.GetString(), c.valueLeft);
        if (c.className == nullptr) {
            EXPECT_EQ(read.entity, nullptr);
            continue;
        }
        ASSERT_NE(read.entity, nullptr);
        EXPECT_STREQ(read.entity->GetRuntimeClass()->m_lpszClassName, c.className);
        ASSERT_TRUE(read.entity->IsKindOf(RUNTIME_CLASS(CStroke)));
        EXPECT_EQ(static_cast<CStroke*>(read.entity.get())->GetProperty(kPropScale), kScale);
    }
}

// Kinds the library does not read, and the parts of a polyline that are no entities of their own.
TEST_F(DxfEntityReadersTest, OtherKindsHaveNoReader)
{
    for (const char* name : {"LWPOLYLINE", "INSERT", "HATCH", "VERTEX", "SEQEND", "line"})
        EXPECT_EQ(CDxfReaderRegistry::Instance().Find(name), nullptr) << name;
}

// What the groups of an entity do not set keeps the properties given: no view is asked. An entity
// without line-type groups follows its layer (-1), whatever line type it was given.
TEST_F(DxfEntityReadersTest, EntitiesStartWithTheGivenProperties)
{
    const struct {
        const char* name;
        std::string body;
        DxfEntityProperties properties;
        int lineType, layer, scale;
    } cases[] = {
        {"CIRCLE", "10\n5\n20\n5\n40\n1\n0\nE\n", {3, 2, 250}, -1, 2, 250},
        {"ARC", "8\nwalls\n10\n5\n20\n5\n40\n1\n0\nE\n", {3, 2, 250}, -1, 1, 250},
        {"ELLIPSE", "10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n0\nE\n", {1, 1, 50}, -1, 1, 50},
        {"SPLINE", "70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n0\nE\n", {2, 2, 100}, -1, 2, 100},
        {"LINE", "10\n0\n20\n0\n11\n1\n21\n1\n0\nE\n", {3, 2, 100}, -1, 2, 100},
        {"TEXT", "1\nA\n40\n2\n0\nE\n", {3, 2, 100}, -1, 2, 100},
        // Stored as the property setters store them.
        {"CIRCLE", "10\n5\n20\n5\n40\n1\n0\nE\n", {-4, -1, 0}, -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DxfEntityRead read = ReadByName(c.name, c.body, c.properties);
        ASSERT_NE(read.entity, nullptr);
        auto* stroke = static_cast<CStroke*>(read.entity.get());
        EXPECT_EQ(stroke->GetLineType(), c.lineType);
        EXPECT_EQ(stroke->GetProperty(kPropLayer), c.layer);
        EXPECT_EQ(stroke->GetScale(), c.scale);
        EXPECT_EQ(stroke->GetGroupID(), 0);
        EXPECT_EQ(stroke->GetFillColor(), kNoColor);
    }
}

// Meshes are read through, build nothing and are counted under a name of their own. An entity whose
// extrusion leaves the Z axis is read as its plan view and marked projected: a polyline and a TEXT at
// their points seen from above (the arbitrary-axis rule), a circle of an upright plane as the line of
// chord points it is seen as, a tilted ellipse as an ellipse. An extrusion along -Z (or one of no
// direction) is read as before, not projected; so are a 3-D POLYLINE, a LINE and an MTEXT, whose
// points are world coordinates whatever their extrusion.
TEST_F(DxfEntityReadersTest, MeshesAreSkippedAndEntitiesOfTiltedPlanesProjected)
{
    const DxfUnitFactorScope unit(1.0);
    const std::string vertices = "0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n20\n0\n0\nSEQEND\n";
    const std::string text = "1\nA\n10\n2\n20\n3\n30\n4\n40\n1\n";
    enum Outcome { Skipped, Read, Projected };
    const struct {
        const char* name;
        std::string body;
        Outcome outcome;
        const char* skippedAs;
        const char* className;
        bool placed;            // the last point of a polyline, the insertion point of a text at (x, y)
        double x, y;
    } cases[] = {
        {"POLYLINE", "70\n64\n" + vertices, Skipped, "POLYLINE (mesh)", "", false, 0, 0},
        {"POLYLINE", "70\n16\n" + vertices, Skipped, "POLYLINE (mesh)", "", false, 0, 0},
        // Tilted 45 degrees about Y: object x is world Y, object y leans over -X.
        {"POLYLINE", "230\n0.5\n210\n0.5\n" + vertices, Projected, "", "CLine", true, 0, 1},
        {"POLYLINE", "30\n2\n230\n0.5\n210\n-0.5\n" + vertices, Projected, "", "CLine", true, -std::sqrt(2.0), -1},
        {"POLYLINE", "230\n-1\n" + vertices, Read, "", "CLine", true, -1, 0},
        {"POLYLINE", "70\n8\n230\n-1\n" + vertices, Read, "", "CLine", true, 1, 0},
        {"LINE", "10\n0\n20\n0\n11\n1\n21\n0\n210\n1\n230\n0\n0\nE\n", Read, "", "CLine", true, 1, 0},
        {"CIRCLE", "10\n5\n20\n5\n40\n1\n220\n1\n230\n0\n0\nE\n", Projected, "", "CLine", false, 0, 0},
        {"ARC", "10\n5\n20\n5\n40\n1\n210\n1e-20\n230\n-1\n0\nE\n", Read, "", "CArc", false, 0, 0},
        {"ARC", "10\n5\n20\n5\n40\n1\n210\n0\n220\n0\n230\n0\n0\nE\n", Read, "", "CArc", false, 0, 0},
        {"ARC", "10\n5\n20\n5\n40\n1\n50\n0\n51\n90\n220\n0.6\n230\n0.8\n0\nE\n", Projected, "", "CEllipse",
         false, 0, 0},
        {"ELLIPSE", "10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n210\n1e300\n230\n1e300\n0\nE\n", Projected, "",
         "CEllipse", false, 0, 0},
        // Upright, facing +Y: object x is world -X, object y world Z, the elevation world Y.
        {"TEXT", text + "220\n1\n230\n0\n0\nE\n", Projected, "", "CText", true, -2, 4},
        // Along -Z: mirrored into place, as the polyline above.
        {"TEXT", text + "230\n-1\n0\nE\n", Read, "", "CText", true, -2, 3},
        {"MTEXT", text + "220\n1\n230\n0\n0\nE\n", Read, "", "CText", true, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.body);
        const DxfEntityRead read = ReadByName(c.name, c.body, DxfEntityProperties());
        EXPECT_EQ(read.skipped, c.outcome == Skipped);
        EXPECT_EQ(read.projected, c.outcome == Projected);
        EXPECT_EQ(read.skippedAs, c.skippedAs);
        if (c.outcome == Skipped) {
            EXPECT_EQ(read.entity, nullptr);
            continue;
        }
        ASSERT_NE(read.entity, nullptr);
        EXPECT_STREQ(read.entity->GetRuntimeClass()->m_lpszClassName, c.className);
        if (!c.placed)
            continue;
        CDPoint at;
        if (auto* line = dynamic_cast<CLine*>(read.entity.get()))
            at = *line->GetPt(line->GetSize() - 1);
        else
            at = static_cast<CText*>(read.entity.get())->GetOrg();
        EXPECT_NEAR(at.x, c.x, 1e-12);
        EXPECT_NEAR(at.y, c.y, 1e-12);
    }
}

// A point of a tilted plane whose plan view overflows is read as 0 there, as a coordinate that
// overflows in the file is.
TEST_F(DxfEntityReadersTest, APlanViewThatOverflowsReadsZero)
{
    const DxfUnitFactorScope unit(1.0);
    const DxfEntityRead read = ReadByName(
        "POLYLINE", "30\n-1.7e308\n210\n1\n220\n1\n230\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1.7e308\n20\n1.7e308\n0\nSEQEND\n",
        DxfEntityProperties());
    auto* line = dynamic_cast<CLine*>(read.entity.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPt(1)->x, 0.0);
    EXPECT_TRUE(std::isfinite(line->GetPt(1)->y));
}

// Without a view: line type 0 and layer 0, as SetProperty() falls back.
TEST(DxfEntityPropertiesOfViewTest, WithoutAViewTheFallbacks)
{
    const DxfEntityProperties properties = DxfEntityPropertiesOfView(300);
    EXPECT_EQ(properties.lineType, 0);
    EXPECT_EQ(properties.layer, 0);
    EXPECT_EQ(properties.scale, 300);
}

class DxfEntityPropertiesOfViewHostTest : public HostFixture {};

// The three questions SetProperty() asks, once; and every kind read with the answers is the entity that
// asked the view itself, property for property and point for point.
TEST_F(DxfEntityPropertiesOfViewHostTest, TheViewsAnswersOnceAndEntitiesAsBefore)
{
    Document()->m_nLineType = 2;
    Document()->m_nLayer = 1;
    Document()->m_nScale = 500;
    View()->m_log.Clear();
    const DxfEntityProperties properties = DxfEntityPropertiesOfView(200);
    EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_PROPERTY), 3);
    EXPECT_EQ(properties.lineType, 2);
    EXPECT_EQ(properties.layer, 1);
    EXPECT_EQ(properties.scale, 200);

    LTypeTable types;
    CLayerActivation layers;
    layers.AddNewLayer("0", "0");
    layers.AddNewLayer("walls", "walls");
    dxfLTypes context;
    context.pLTypes = &types;
    context.pLayers = &layers;
    char path[] = "/tmp/zelva-entity-properties-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // A closed spline is made from the open one read (CClosedSpline(CSpline*)), which asks the view as
    // CSpline() does, and then takes the open spline's properties.
    const struct {
        const char* name;
        std::string body;
        int queries = 0;
    } cases[] = {
        {"LINE", "8\nwalls\n62\n1\n10\n1\n20\n2\n11\n3\n21\n4\n0\nE\n"},
        {"POLYLINE", "70\n1\n0\nVERTEX\n10\n1\n20\n1\n0\nVERTEX\n10\n2\n20\n1\n0\nSEQEND\n"},
        {"SOLID", "10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n0\nE\n"},
        {"CIRCLE", "10\n5\n20\n5\n40\n1\n0\nE\n"},
        {"ARC", "6\nHIDDEN\n10\n5\n20\n5\n40\n1\n50\n10\n51\n80\n0\nE\n"},
        {"ELLIPSE", "8\nwalls\n10\n5\n20\n5\n11\n2\n21\n1\n40\n0.5\n41\n0.5\n42\n2\n0\nE\n"},
        {"SPLINE", "70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n0\nE\n"},
        {"SPLINE", "70\n1\n11\n0\n21\n0\n11\n1\n21\n0\n11\n1\n21\n1\n0\nE\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.body);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.body;
        // Read with the answers given...
        CStdioFile file(path, CFile::modeRead | CFile::typeText);
        CString value = c.name;
        View()->m_log.Clear();
        const DxfEntityRead read =
            CDxfReaderRegistry::Instance().Find(c.name)->Read(&file, &context, value, properties);
        EXPECT_EQ(View()->m_log.Count(WM_CAD_GET_PROPERTY), c.queries);
        ASSERT_NE(read.entity, nullptr);
        auto* given = static_cast<CStroke*>(read.entity.get());
        // ...and as the readers did before: an entity that asks the view, then the scale.
        CStdioFile again(path, CFile::modeRead | CFile::typeText);
        CString againValue = c.name;
        std::unique_ptr<CStroke> asked;
        const std::string kind = c.name;
        if (kind == "CIRCLE" || kind == "ARC")
            asked = std::make_unique<CArc>();
        else if (kind == "ELLIPSE")
            asked = std::make_unique<CEllipse>();
        else if (kind == "SPLINE")
            asked = std::make_unique<CSpline>();
        else
            asked = std::make_unique<CLine>();
        asked->SetProperty(kPropScale, 200);
        if (asked->SetFromDxf(&again, &context, againValue) == 2 && kind == "SPLINE")
            asked = std::make_unique<CClosedSpline>(static_cast<CSpline*>(asked.get()));
        EXPECT_STREQ(given->GetRuntimeClass()->m_lpszClassName, asked->GetRuntimeClass()->m_lpszClassName);

        EXPECT_EQ(Text(value), Text(againValue));
        for (UINT index : {kPropLineType, kPropLayer, kPropScale, kPropGroup})
            EXPECT_EQ(given->GetProperty(index), asked->GetProperty(index)) << index;
        EXPECT_EQ(given->GetFillColor(), asked->GetFillColor());
        if (auto* line = dynamic_cast<CLine*>(given)) {
            auto* other = static_cast<CLine*>(asked.get());
            ASSERT_EQ(line->GetSize(), other->GetSize());
            for (int i = 0; i < line->GetSize(); ++i) {
                EXPECT_EQ(line->GetPt(i)->x, other->GetPt(i)->x);
                EXPECT_EQ(line->GetPt(i)->y, other->GetPt(i)->y);
                EXPECT_EQ(line->GetPt(i)->flag, other->GetPt(i)->flag);
            }
        } else if (auto* arc = dynamic_cast<CArc*>(given)) {
            auto* other = static_cast<CArc*>(asked.get());
            EXPECT_EQ(arc->GetType(), other->GetType());
            EXPECT_EQ(arc->GetRad(), other->GetRad());
            EXPECT_EQ(arc->GetStartAngle(), other->GetStartAngle());
            EXPECT_EQ(arc->GetEndAngle(), other->GetEndAngle());
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(arc->GetCachedPoint(k)->x, other->GetCachedPoint(k)->x);
                EXPECT_EQ(arc->GetCachedPoint(k)->y, other->GetCachedPoint(k)->y);
            }
        } else if (auto* ellipse = dynamic_cast<CEllipse*>(given)) {
            auto* other = static_cast<CEllipse*>(asked.get());
            EXPECT_EQ(ellipse->GetType(), other->GetType());
            EXPECT_EQ(ellipse->GetOri().x, other->GetOri().x);
            EXPECT_EQ(ellipse->GetAngleO(), other->GetAngleO());
            EXPECT_EQ(ellipse->GetAngleS(), other->GetAngleS());
            EXPECT_EQ(ellipse->GetAngleE(), other->GetAngleE());
            EXPECT_EQ(ellipse->GetRadiusAlong(), other->GetRadiusAlong());
            EXPECT_EQ(ellipse->GetRadiusAcross(), other->GetRadiusAcross());
        }
    }
    std::remove(path);
}

}  // namespace
