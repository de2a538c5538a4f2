// Tests of the archive records of the arc-length and angle dimensions: their own fields byte by byte at
// the versions whose headers differ, the records read back and stored again, and damaged streams
// refused.
#include "core/dimensions/SizeAngle.h"
#include "core/dimensions/SizeArc.h"
#include "core/entities/Arc.h"
#include "core/entities/Text.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace archive_bytes;

// The sample properties (group 9, line type 2, layer 4, scale 250) on the dimension and on its arc.
template <class T>
void GiveSampleProperties(T* dim)
{
    // The dimension stores its arc as a record of its own with its own header, so both get the
    // same properties. OwnFields expects them in front of the arc's fields.
    for (CStroke* stroke : {static_cast<CStroke*>(dim), static_cast<CStroke*>(dim->m_pDimArc)}) {
        stroke->SetProperty(kPropLineType, 2);
        stroke->SetProperty(kPropLayer, 4);
        stroke->SetProperty(kPropScale, 250);
        stroke->SetGroupID(9);
    }
    // Different names keep the two headers apart in the bytes; "da" must match the name OwnFields
    // passes to SampleEntityHeader.
    dim->SetEntName("dm");
    dim->m_pDimArc->SetEntName("da");
}

// An arc-length dimension: the arc of radius 12 about (1, 2) from 0.5 to 2, the measured points on
// radius 10, no extension line at the end.
std::unique_ptr<CSizeArc> SampleArc()
{
    auto dim = std::make_unique<CSizeArc>(0, 0, 1, 0);
    CDPoint centre(1, 2);
    // The constructor has already made an arc, so it is deleted before the pointer is replaced.
    // The swap comes before GiveSampleProperties, which writes to the arc then in place.
    delete dim->m_pDimArc;
    dim->m_pDimArc = new CArc(&centre, 12, 1, 0.5, 2);
    dim->m_ptMeasuredS.SetXY(9.75, 6.5);
    dim->m_ptMeasuredE.SetXY(-3.25, 11.25);
    dim->m_bSubLineE = 0;
    GiveSampleProperties(dim.get());
    dim->m_pText->SetString("1500");
    return dim;
}

// Reaches the same arc, flags and measured points as SampleArc by way of the vertex and two ray
// points, so one OwnFields serves both classes.
std::unique_ptr<CSizeAngle> SampleAngle()
{
    CDPoint vertex(1, 2), p1(9.75, 6.5), p2(-3.25, 11.25);
    auto dim = std::make_unique<CSizeAngle>(&vertex, &p1, &p2);
    // The constructor takes the radius from the second ray point, here sqrt(4.25² + 9.25²), about
    // 10.18, so 12 has to be set afterwards.
    dim->SetRad(12, dim->m_pDimArc);
    // The ray points lie at about 0.475 and 2.001 radians. The byte comparison needs exactly 0.5
    // and 2, so the angles are set directly.
    dim->m_pDimArc->SetAngles(0.5, 2);
    dim->m_pDimArc->Calc3Points();
    dim->m_bSubLineE = 0;
    GiveSampleProperties(dim.get());
    return dim;
}

// The fields the arc family adds to the dimension record.
Bytes OwnFields(int version)
{
    // Only the arc's header depends on the version. After it come centre, radius, start and end
    // angle and the arc type, then the two flags and the points: 44 + 8 + 32 = 84 bytes.
    return SampleEntityHeader(version, "da")                            // the dimension arc's record
           + Double(1) + Double(2) + Double(12) + Double(0.5) + Double(2) + Le32(1)
           + Le32(1) + Le32(0)                                           // extension line at S only
           + Double(9.75) + Double(6.5) + Double(-3.25) + Double(11.25); // the measured points
}

// One row per class under test. The name is both the expected class tag and the runtime class name
// after loading.
struct Kind {
    std::string name;
    std::function<std::unique_ptr<CSizeArc>()> make;
    UINT sizeType;
};

const Kind kKinds[] = {
    {"CSizeArc", [] { return std::unique_ptr<CSizeArc>(SampleArc()); }, 4},
    {"CSizeAngle", [] { return std::unique_ptr<CSizeArc>(SampleAngle()); }, 5},
};

class SizeArcArchiveTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the guard on this static lives exactly as
    // long as the test that changes it.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(SizeArcArchiveTest, TheRecordIsTheDimensionRecordThenTheArcTheFlagsAndTheMeasuredPoints)
{
    for (const Kind& kind : kKinds) {
        for (const int version : {100, 150, 500}) {
            SCOPED_TRACE(kind.name + " " + std::to_string(version));
            CStroke::current_version_use_for_ocx = version;
            auto dim = kind.make();
            // The qualified call bypasses virtual dispatch and yields the base class part alone,
            // without a class tag. That part is taken as it comes; only the fields after it are
            // spelled out byte by byte.
            const Bytes common = Stored([&](CArchive& ar) { dim->CSizeObj::Serialize(ar); });
            const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
            EXPECT_EQ(bytes, NewClassTag(kind.name) + common + OwnFields(version));

            // A load without an exception reports -1, so starting from 0 makes sure the value was
            // really set.
            int failure = 0;
            auto read = LoadObject<CSizeArc>(bytes, failure);
            ASSERT_EQ(failure, -1);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->GetSizeType(), kind.sizeType);
            EXPECT_EQ(read->GetRuntimeClass()->m_lpszClassName, kind.name);
            EXPECT_DOUBLE_EQ(read->m_pDimArc->GetRad(), 12);
            EXPECT_EQ(read->m_bSubLineS, 1);
            EXPECT_EQ(read->m_bSubLineE, 0);
            EXPECT_DOUBLE_EQ(read->m_ptMeasuredE.x, -3.25);
            // The arc's handles follow the angles read.
            EXPECT_NEAR(read->GetSizeS().x, 1 + 12 * std::cos(0.5), 1e-12);
            EXPECT_NEAR(read->GetSizeE().y, 2 + 12 * std::sin(2.0), 1e-12);
            EXPECT_EQ(read->GetScaleStr(), dim->GetScaleStr());
            // Storing the loaded object again also covers the fields not checked one by one above,
            // such as names and properties.
            EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
        }
    }
}

TEST_F(SizeArcArchiveTest, ATruncatedRecordOrAPointOrArcThatIsNoNumberIsRefused)
{
    CStroke::current_version_use_for_ocx = 500;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto dim = kind.make();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
        // Tries every proper prefix, from the empty stream to one byte short. Any exception will
        // do here, since the cause may depend on where the cut falls.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            int failure = 0;
            auto read = LoadObject<CSizeArc>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
            EXPECT_NE(failure, -1) << "cut at " << cut;
        }
        // Keeps the class tag and the base record by cutting the known length of the own fields
        // off the end.
        const Bytes head(bytes.begin(), bytes.end() - (long)OwnFields(500).size());
        const Bytes arcHeader = SampleEntityHeader(500, "da");
        const Bytes tail = Le32(1) + Le32(0);
        // Each record has its full length and a single bad double: the radius, the centre's x, the
        // measured start's y, then the measured end's x. A refusal therefore comes from the value
        // and not from running out of data.
        const Bytes damaged[] = {
            head + arcHeader + Double(1) + Double(2) + Double(nan) + Double(0.5) + Double(2) + Le32(1) + tail
                + Double(9.75) + Double(6.5) + Double(-3.25) + Double(11.25),
            head + arcHeader + Double(inf) + Double(2) + Double(12) + Double(0.5) + Double(2) + Le32(1) + tail
                + Double(9.75) + Double(6.5) + Double(-3.25) + Double(11.25),
            head + arcHeader + Double(1) + Double(2) + Double(12) + Double(0.5) + Double(2) + Le32(1) + tail
                + Double(9.75) + Double(nan) + Double(-3.25) + Double(11.25),
            head + arcHeader + Double(1) + Double(2) + Double(12) + Double(0.5) + Double(2) + Le32(1) + tail
                + Double(9.75) + Double(6.5) + Double(-inf) + Double(11.25),
        };
        for (const Bytes& record : damaged) {
            int failure = 0;
            auto read = LoadObject<CSizeArc>(record, failure);
            // Unlike the truncated streams, a bad number must give exactly this cause.
            EXPECT_EQ(failure, CArchiveException::genericException);
        }
    }
}
