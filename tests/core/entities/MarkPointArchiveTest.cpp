// Tests of the mark's archive record: its bytes at the versions whose header differs, the record read
// back, a mark inside a list record, and damaged streams.
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Vect.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// The constructor takes type, position and direction; length and half angle are set afterwards.
// All the doubles have exact binary values, so the tests can compare with EXPECT_EQ. The
// properties have to agree with what SampleEntityHeader writes.
std::unique_ptr<CMarkPoint> SampleMark()
{
    auto mark = std::make_unique<CMarkPoint>(-4, 1.5, -2.0, 0.75);
    mark->m_length = 2.5;
    mark->m_halfAngle = 0.125;
    mark->SetProperty(kPropLineType, 2);
    mark->SetProperty(kPropLayer, 4);
    mark->SetProperty(kPropScale, 250);
    mark->SetGroupID(9);
    mark->SetEntName("mk");
    return mark;
}

// The type comes first as a 32-bit little-endian integer, where -4 is 0xFFFFFFFC. Five doubles
// follow: x, y, length, direction and half angle. The length stands before the direction, so the
// order differs from the constructor's.
const Bytes kMarkRecord =
    Le32(0xFFFFFFFC) + Double(1.5) + Double(-2.0) + Double(2.5) + Double(0.75) + Double(0.125);

// The name is left out here because it is stored only from version 500 on; the callers that care
// check it themselves.
void ExpectSample(const CMarkPoint& read)
{
    EXPECT_EQ(read.m_type, -4);
    EXPECT_EQ(read.m_position.x, 1.5);
    EXPECT_EQ(read.m_position.y, -2.0);
    EXPECT_EQ(read.m_length, 2.5);
    EXPECT_EQ(read.m_direction, 0.75);
    EXPECT_EQ(read.m_halfAngle, 0.125);
    EXPECT_EQ(read.GetLineType(), 2);
    EXPECT_EQ(read.GetProperty(kPropLayer), 4);
    EXPECT_EQ(read.GetScale(), 250);
    EXPECT_EQ(read.GetGroupID(), 9);
}

class MarkPointArchiveTest : public ::testing::Test {
protected:
    // The version is one static value used for storing and loading alike. A guard per test keeps
    // the value one test sets from reaching the next.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(MarkPointArchiveTest, RecordBytesAtTheVersionsWhoseHeaderDiffers)
{
    struct Case {
        int version;
        Bytes header;     // group, line type, layer, scale, then the fill (150) and the name (500)
    };
    const Case cases[] = {
        {100, SampleEntityHeader(100, "mk")},
        {150, SampleEntityHeader(150, "mk")},
        {400, SampleEntityHeader(400, "mk")},
        {500, SampleEntityHeader(500, "mk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // This has to be set before storing and stay the same for loading: the record holds no
        // version number, so a reader with another value would expect a different header.
        CStroke::current_version_use_for_ocx = c.version;
        auto mark = SampleMark();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(mark.get()); });
        EXPECT_EQ(bytes, NewClassTag("CMarkPoint") + c.header + kMarkRecord);

        int failure = 0;
        std::unique_ptr<CMarkPoint> read = LoadObject<CMarkPoint>(bytes, failure);
        // Here -1 means that nothing failed, so the checks on the object make sense only after it.
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ExpectSample(*read);
        EXPECT_EQ(read->GetEntName(), CString(c.version >= 500 ? "mk" : ""));
        // Storing the loaded mark again must give the same bytes, which also covers header fields
        // that ExpectSample does not compare.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(MarkPointArchiveTest, AMarkInsideAListRecordReadsBackWithItsOwnProperties)
{
    for (const int version : {100, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        CMyObList list;
        auto mark = SampleMark();
        list.AddTail(mark.get());
        const Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
        // The list holds plain pointers and the mark still belongs to the unique_ptr, so the list
        // is emptied without deleting.
        list.RemoveAll();
        CMyObList read;
        Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        ASSERT_EQ(read.GetCount(), 1);
        // Ownership of the loaded mark moves here, and the list then drops its pointer so that one
        // owner remains.
        std::unique_ptr<CObject> entity(read.GetHead());
        read.RemoveAll();
        auto* readMark = dynamic_cast<CMarkPoint*>(entity.get());
        ASSERT_NE(readMark, nullptr);
        ExpectSample(*readMark);
    }
}

TEST_F(MarkPointArchiveTest, TruncatedAndGarbageStreamsFailCleanly)
{
    CStroke::current_version_use_for_ocx = 500;
    auto mark = SampleMark();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(mark.get()); });
    // The loop stops one byte short of the full record, so each stream is incomplete and must
    // report a failure.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CMarkPoint>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }
    // A fixed seed makes the rounds the same on each run, so a failing one can be repeated.
    std::mt19937 random(17);
    for (int round = 0; round < 200; ++round) {
        Bytes garbage = bytes;
        for (int flips = 0; flips < 4; ++flips)
            garbage[random() % garbage.size()] = (unsigned char)random();
        int failure = 0;
        auto read = LoadObject<CMarkPoint>(garbage, failure);
        // Success is not required and not ruled out: a changed byte may fall into a number and
        // still give a readable mark.
        if (read) {
            // Whatever it read, the mark measures and converts itself.
            EXPECT_NO_FATAL_FAILURE(read->GetMinMax());
            CMyObList* lines = read->TransformIntoLines();
            ASSERT_NE(lines, nullptr);
            // DeleteAll frees the entities and the next line the list itself; both belong to the
            // caller.
            lines->DeleteAll();
            delete lines;
        }
    }
}
