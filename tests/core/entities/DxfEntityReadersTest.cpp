// The entity readers the library registers by DXF name: the class each kind is read into, at the drawing
// scale given, where each reader leaves the file, and the kinds it leaves to others.
#include "core/dxf/DxfReaderRegistry.h"
#include "core/entities/Stroke.h"
#include "core/entities/StrokeTypes.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DxfEntityReadersTest : public DxfReaderTest {
protected:
    DxfEntityReadersTest() : DxfReaderTest("entity-readers") {}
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
        {"ELLIPSE", "8\n0\n10\n5\n20\n5\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n" + next, "CEllipse",
         true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n8\n11\n0\n21\n0\n11\n1\n21\n1\n11\n2\n21\n0\n" + next, "CSpline", true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n1\n11\n0\n21\n0\n11\n1\n21\n0\n11\n1\n21\n1\n" + next, "CClosedSpline", true, "ENDSEC"},
        {"SPLINE", "8\n0\n70\n1\n11\n0\n21\n0\n" + next, nullptr, true, "ENDSEC"},
    };
    constexpr int kScale = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.body);
        const IDxfEntityReader* reader = CDxfReaderRegistry::Instance().Find(c.name);
        ASSERT_NE(reader, nullptr);
        CStdioFile file;
        ASSERT_TRUE(OpenText(file, c.body));
        CString value = c.name;
        const DxfEntityRead read = reader->Read(&file, &context, value, kScale);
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
    for (const char* name : {"LWPOLYLINE", "TEXT", "INSERT", "HATCH", "DIMENSION", "VERTEX", "SEQEND", "line"})
        EXPECT_EQ(CDxfReaderRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
