// Tests of the circle and arc archive record: its bytes at each file version, the record read back with
// its cached points rebuilt, and truncated or garbage streams.
#include "core/entities/Arc.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// An arc with every stored property set and a captured point (flags are not stored).
std::unique_ptr<CArc> SampleArc()
{
    // The constructor arguments come back as line type 2, scale 250 and group id 7; the tests
    // below expect these values in the bytes and in the entity read back.
    auto arc = std::make_unique<CArc>(2, 3, 250, 7);
    CDPoint centre(10.5, -3.25, 1);
    arc->SetOri(&centre);
    arc->SetRad(4.0);
    arc->SetType(1);
    arc->SetAngles(-0.5, 7.0);   // stored as given, outside 0 .. 2pi
    // Comes after the centre, radius, type and angles, since the three cached points are worked
    // out from them.
    arc->Calc3Points();
    arc->SetEntName("ar");
    return arc;
}

// What the archive writes before the first object of a class: the new-class mark 0xFFFF, schema 1,
// the name's length 4 and the name without a terminator, 10 bytes in all.
const Bytes kTag = Le16(0xFFFF) + Le16(1) + Le16(4) + Chars("CArc");

class ArcArchiveTest : public ::testing::Test {
protected:
    // The tests assign this static directly; a guard in the fixture, which is built anew for each
    // test, confines the change to that test.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(ArcArchiveTest, RecordBytesAtEachVersion)
{
    struct Case {
        int version;
        Bytes header;
    };
    // The group id is stored first although the constructor takes it last.
    const Bytes common = Le32(7) + Le32(2) + Le32(3) + Le32(250);
    // Fill colour from 150 on (an arc never keeps one), the name from 500 on.
    const Case cases[] = {
        {100, common},
        {150, common + Le32(0xFFFFFFFF)},
        {500, common + Le32(0xFFFFFFFF) + ShortText("ar")},
    };
    // Centre, radius, start and end angle as doubles, then the type: 5 * 8 + 4 = 44 bytes. Neither
    // the centre's flag nor the cached points are among them.
    const Bytes record = Double(10.5) + Double(-3.25) + Double(4.0) + Double(-0.5) + Double(7.0) + Le32(1);
    for (const Case& c : cases) {
        CStroke::current_version_use_for_ocx = c.version;
        auto arc = SampleArc();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(arc.get()); });
        EXPECT_EQ(bytes, kTag + c.header + record) << "version " << c.version;
    }
}

TEST_F(ArcArchiveTest, ReadBackRebuildsTheCachedPoints)
{
    for (int version : {100, 150, 500}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        // The stream carries no file version, so writing and reading must both run under the same
        // value of this static.
        CStroke::current_version_use_for_ocx = version;
        auto arc = SampleArc();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(arc.get()); });
        // Starts at 0 so that the -1 expected below, meaning no archive exception, must come from
        // LoadObject.
        int failure = 0;
        std::unique_ptr<CArc> read = LoadObject<CArc>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetOri().x, 10.5);
        EXPECT_EQ(read->GetOri().y, -3.25);
        // SampleArc gave the centre flag 1; it is not in the record, so it comes back as 0.
        EXPECT_EQ(read->GetOri().flag, 0);
        EXPECT_EQ(read->GetRad(), 4.0);
        EXPECT_EQ(read->GetStartAngle(), -0.5);
        EXPECT_EQ(read->GetEndAngle(), 7.0);
        EXPECT_EQ(read->GetType(), 1);
        EXPECT_EQ(read->GetGroupID(), 7);
        EXPECT_EQ(read->GetLineType(), 2);
        EXPECT_EQ(read->GetScale(), 250);
        EXPECT_EQ(read->GetEntName(), CString(version >= 500 ? "ar" : ""));
        // Slots 0, 1 and 2 hold the start, middle and end point. None is in the stream, so loading
        // has to recalculate them.
        EXPECT_EQ(*read->GetCachedPoint(0), read->GetStartPoint());
        EXPECT_EQ(*read->GetCachedPoint(2), read->GetEndPoint());
        EXPECT_EQ(*read->GetCachedPoint(1), read->GetMidPoint());
        // Storing the loaded arc again must give identical bytes, which also covers stored fields
        // that have no check of their own above.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(ArcArchiveTest, ArchiveCreatedArcIsAZeroCircleUntilRead)
{
    // At version 100 the hand-made record below needs neither a fill colour nor a name.
    CStroke::current_version_use_for_ocx = 100;
    std::unique_ptr<CArc> created(static_cast<CArc*>(CArc::CreateObject()));
    EXPECT_EQ(created->GetType(), 0);
    EXPECT_EQ(created->GetRad(), 0.0);
    EXPECT_EQ(created->GetStartAngle(), 0.0);
    EXPECT_EQ(created->GetEndAngle(), kTwoPi);

    // A circle of radius 2 at (1, 1): the cached points at angles 0, pi and 2pi.
    const Bytes bytes = kTag + Le32(0) + Le32(0) + Le32(0) + Le32(100) + Double(1) + Double(1) + Double(2) +
                        Double(0) + Double(kTwoPi) + Le32(0);
    int failure = 0;
    std::unique_ptr<CArc> read = LoadObject<CArc>(bytes, failure);
    ASSERT_EQ(failure, -1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read->GetCachedPoint(0), CDPoint(3, 1));
    EXPECT_EQ(*read->GetCachedPoint(1), CDPoint(-1, 1));
    EXPECT_EQ(*read->GetCachedPoint(2), CDPoint(3, 1));
}

TEST_F(ArcArchiveTest, TruncatedStreamsFailAtTheirEnd)
{
    for (int version : {100, 500}) {
        CStroke::current_version_use_for_ocx = version;
        auto arc = SampleArc();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(arc.get()); });
        // Tries every proper prefix, from the empty stream to one byte short, so the cuts fall
        // inside the class tag as well as inside each field.
        for (size_t size = 0; size < bytes.size(); ++size) {
            int failure = -1;
            std::unique_ptr<CArc> read = LoadObject<CArc>(Bytes(bytes.begin(), bytes.begin() + (long)size), failure);
            EXPECT_EQ(read, nullptr) << "version " << version << ", " << size << " bytes";
            EXPECT_EQ(failure, (int)CArchiveException::endOfFile) << "version " << version << ", " << size;
        }
    }
}

TEST_F(ArcArchiveTest, RandomBytesNeverCrash)
{
    CStroke::current_version_use_for_ocx = 500;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 79 bytes. The fixed fields at version 500 take 16 + 4 + 44 = 64
        // bytes besides the name, so many bodies end early and some can be read whole.
        Bytes body((size_t)(random() % 80));
        for (BYTE& b : body)
            b = (BYTE)random();
        int failure = -1;
        // The valid tag gets the random bytes past the class lookup and into the arc's own
        // reading. Either outcome is accepted, so failure is not checked.
        std::unique_ptr<CArc> read = LoadObject<CArc>(kTag + body, failure);
        if (read) {
            // Whatever was read, the entity answers its queries.
            (void)read->GetMinMax();
            (void)read->GetLength();
        }
    }
}
