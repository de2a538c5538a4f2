// Tests of the point mark's archive record: its bytes at the versions before and after point marks were
// kept, the record read back, a list holding a point mark at both versions, and damaged streams.
#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "core/entities/PointMark.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// Stores point marks, compares the bytes and loads them again at versions on both sides of 150,
// the first at which a mark's record holds data. The version is a static of CStroke that storing
// and loading both depend on, so each test sets it before it touches an archive. SampleMark gives
// every field a value unlike the defaults, so a field that is skipped or swapped shows up after
// loading.
std::unique_ptr<CPointMark> SampleMark()
{
    auto mark = std::make_unique<CPointMark>(2, 4, 250, 9);
    mark->SetMarkType(5);
    mark->SetMarkSize10(30);
    mark->SetPosition(CDPoint(1.5, -2.0));
    return mark;
}

class PointMarkArchiveTest : public ::testing::Test {
protected:
    // The tests assign this static and never put it back themselves. The guard is a fixture member
    // because gtest builds a new fixture object for each test.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(PointMarkArchiveTest, RecordBytesBeforeAndAfterVersion150)
{
    struct Case {
        int version;
        Bytes record;    // after the class tag
    };
    // The order is part of the format: mark type, size in tenths, then x and y, all after the
    // common entity header.
    const Bytes fields = Le32(5) + Le32(30) + Double(1.5) + Double(-2.0);
    const Case cases[] = {
        {100, {}},
        {149, {}},
        {150, SampleEntityHeader(150, "") + fields},
        {500, SampleEntityHeader(500, "") + fields},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CStroke::current_version_use_for_ocx = c.version;
        auto mark = SampleMark();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(mark.get()); });
        // The class tag is written even below 150, so loading still creates a mark there, only
        // without any fields.
        EXPECT_EQ(bytes, NewClassTag("CPointMark") + c.record);

        // A failure of -1 means that loading succeeded. Starting from 0 makes sure LoadObject
        // really reports it.
        int failure = 0;
        std::unique_ptr<CPointMark> read = LoadObject<CPointMark>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        if (c.record.empty()) {   // nothing read: the defaults of a new mark
            EXPECT_EQ(read->GetMarkType(), CPointMark::defaultMarkType);
            EXPECT_EQ(read->GetMarkSize10(), (unsigned)CPointMark::defMarkSize10);
            EXPECT_EQ(read->GetPosition(), CDPoint(0.0, 0.0));
            continue;
        }
        EXPECT_EQ(read->GetMarkType(), 5);
        EXPECT_EQ(read->GetMarkSize10(), 30u);
        EXPECT_EQ(read->GetPosition(), CDPoint(1.5, -2.0));
        EXPECT_EQ(read->GetLineType(), 2);
        EXPECT_EQ(read->GetProperty(kPropLayer), 4);
        EXPECT_EQ(read->GetScale(), 250);
        EXPECT_EQ(read->GetGroupID(), 9);
        // Storing the loaded mark again must give the same bytes, which also covers header fields
        // not compared above.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(PointMarkArchiveTest, ListLeavesPointMarksOutBelow150AndKeepsThemFrom150)
{
    struct Case {
        int version;
        int count;    // entities read back
    };
    // The list holds two lines and one mark, so 2 entities come back where the mark is left out
    // and 3 where it is kept.
    const Case cases[] = {{100, 2}, {149, 2}, {150, 3}, {400, 3}, {500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CStroke::current_version_use_for_ocx = c.version;
        const OwnedList list(new CMyObList);
        // The mark goes between the two lines, so a reader that loses its place in the mark's
        // record, or a wrong entity count, also spoils the line after it.
        for (double x : {0.0, 5.0}) {
            auto* line = new CLine(1, 1, 100, 0);
            line->AddPt(x, 0.0);
            line->AddPt(x + 1.0, 1.0);
            list->AddTail(line);
            if (x == 0.0)
                list->AddTail(SampleMark().release());
        }
        const Bytes bytes = Stored([&](CArchive& ar) { list->Serialize(ar); });
        EXPECT_EQ(list->GetCount(), 3) << "the list itself keeps the mark";

        const OwnedList read(new CMyObList);
        Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
        ASSERT_EQ(read->GetCount(), c.count);
        const auto entities = ListEntities(*read);
        EXPECT_STREQ(entities.back()->GetRuntimeClass()->m_lpszClassName, "CLine");
        if (c.count == 3) {
            auto* mark = dynamic_cast<CPointMark*>(entities[1]);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->GetMarkType(), 5);
            EXPECT_EQ(mark->GetPosition(), CDPoint(1.5, -2.0));
            EXPECT_EQ(mark->GetGroupID(), 9);
        }
    }
}

TEST_F(PointMarkArchiveTest, TruncatedAndGarbageRecordsFailCleanly)
{
    CStroke::current_version_use_for_ocx = 500;
    auto mark = SampleMark();
    const Bytes stored = Stored([&](CArchive& ar) { ar.WriteObject(mark.get()); });
    // Every proper prefix, the empty one included, must report a failure. The full length is left
    // out because it loads.
    for (size_t length = 0; length < stored.size(); ++length) {
        int failure = -1;
        LoadObject<CPointMark>(Bytes(stored.begin(), stored.begin() + (long)length), failure);
        EXPECT_NE(failure, -1) << length;
    }
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(150);
    for (int round = 0; round < 200; ++round) {
        // Each round starts from the intact record and overwrites at most four bytes, so damage
        // does not build up and much of the record still parses.
        Bytes garbage = stored;
        for (int flips = 0; flips < 4; ++flips)
            garbage[random() % garbage.size()] = (BYTE)random();
        try {   // may load or fail; never crash
            std::unique_ptr<CPointMark> read = LoadObject<CPointMark>(garbage);
            if (read) {
                // A damaged record that loads may carry any type, size or position, so the
                // conversion and the extents have to cope with them too.
                const OwnedList lines(read->TransformIntoLines());
                read->GetMinMax();
            }
        } catch (const CException&) {
        }
    }
}
