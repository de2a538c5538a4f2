// Tests of the leader's archive record: its bytes on both sides of the version that brought the
// fixed-text flag, the record read back, parts the record leaves out, leaders in a list record, and
// damaged or cut streams.
#include "core/leaders/PulloutLine.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using namespace archive_bytes;

// A leader whose every field differs from its default, its parts in its properties (group 9, line
// type 2, layer 4, scale 250, as SampleEntityHeader stores them).
std::unique_ptr<CPulloutLine> SampleLeader()
{
    auto leader = std::make_unique<CPulloutLine>(2, 4, 250, 9);
    leader->SetProperty(kPropLayer, 4);
    leader->SetProperty(kPropScale, 250);
    leader->SetProperty(kPropGroup, 9);
    leader->SetEntName("ld");
    leader->m_pLine->AddPt(1.0, 2.0);
    leader->m_pLine->AddPt(6.0, 4.0);
    leader->m_pLine->AddPt(8.5, 4.0);
    leader->m_pMark->m_type = -3;
    leader->m_pMark->m_position = CDPoint(1.0, 2.0, 0);
    leader->m_pMark->m_length = 3.0;
    leader->m_pMark->m_direction = 0.5;
    leader->m_pMark->m_halfAngle = 0.25;
    leader->m_pText->SetString("AB");
    leader->m_pText->SetOrg(CDPoint(7.25, 4.75, 0));
    leader->m_pText->SetFontName("Arial");
    leader->m_dTextDist = 0.75;
    leader->m_bFixText = 1;
    return leader;
}

Bytes PartHeader(int version) { return SampleEntityHeader(version, ""); }

Bytes SampleFields(int version, int fixText)
{
    Bytes fields = Le32(1) + Le32(1) + Le32(1) + Double(0.75);
    if (version >= 300)
        fields = fields + Le32((unsigned)fixText);
    return fields;
}

Bytes SampleParts(int version)
{
    const Bytes line = PartHeader(version) + Le32(3) + Double(1.0) + Double(2.0) + Double(6.0) + Double(4.0) +
                       Double(8.5) + Double(4.0);
    const Bytes mark = PartHeader(version) + Le32(0xFFFFFFFD) + Double(1.0) + Double(2.0) + Double(3.0) +
                       Double(0.5) + Double(0.25);
    const Bytes text = PartHeader(version) + Double(7.25) + Double(4.75) + Double(2.5) + Double(2.5) + Double(0.0) +
                       Double(0.0) + Le32(14) + ShortText("AB") + ShortText("Arial") + Le32(1);
    return line + mark + text;
}

void ExpectSampleParts(CPulloutLine& read)
{
    EXPECT_EQ(read.GetLineType(), 2);
    EXPECT_EQ(read.GetProperty(kPropLayer), 4);
    EXPECT_EQ(read.GetScale(), 250);
    EXPECT_EQ(read.GetGroupID(), 9);
    EXPECT_EQ(read.m_dTextDist, 0.75);
    ASSERT_NE(read.m_pLine, nullptr);
    ASSERT_EQ(read.m_pLine->GetSize(), 3);
    EXPECT_EQ(*read.m_pLine->GetPt(2), CDPoint(8.5, 4.0, 0));
    ASSERT_NE(read.m_pMark, nullptr);
    EXPECT_EQ(read.m_pMark->m_type, -3);
    EXPECT_EQ(read.m_pMark->m_halfAngle, 0.25);
    ASSERT_NE(read.m_pText, nullptr);
    EXPECT_EQ(read.m_pText->GetString(), "AB");
    EXPECT_EQ(read.m_pText->GetOrg(), CDPoint(7.25, 4.75, 0));
    EXPECT_EQ(read.GetFontName(), "Arial");
    EXPECT_EQ(read.Get2ndProperty(kPropLineType), 2);
    EXPECT_EQ(read.m_pLine->GetProperty(kPropLayer), 4);
}

class PulloutLineArchiveTest : public ::testing::Test {
protected:
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

// The fixed-text flag is written and read from version 300 only; below it the leader reads back with 0.
TEST_F(PulloutLineArchiveTest, RecordBytesOnBothSidesOfTheFixedTextVersion)
{
    for (int version : {150, 299, 300, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        auto leader = SampleLeader();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(leader.get()); });
        EXPECT_EQ(bytes, NewClassTag("CPulloutLine") + SampleEntityHeader(version, "ld") + SampleFields(version, 1) +
                             SampleParts(version));

        int failure = 0;
        std::unique_ptr<CPulloutLine> read = LoadObject<CPulloutLine>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ExpectSampleParts(*read);
        EXPECT_EQ(read->m_bFixText, version >= 300 ? 1 : 0);
        EXPECT_EQ(read->GetEntName(), CString(version >= 500 ? "ld" : ""));
        if (version >= 300) {
            EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
        }
    }
}

// A record of version 299 holds no flag: the first part's record follows the distance at once, and a
// reader that took four bytes more would lose the polyline.
TEST_F(PulloutLineArchiveTest, RecordBelowVersion300ReadsNoFlagIntoALeaderThatHadOne)
{
    CStroke::current_version_use_for_ocx = 299;
    const Bytes bytes = SampleEntityHeader(299, "") + SampleFields(299, 0) + SampleParts(299);
    CPulloutLine read(0, 0, 1, 0);
    read.m_bFixText = 1;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ExpectSampleParts(read);
    EXPECT_EQ(read.m_bFixText, 1);
}

TEST_F(PulloutLineArchiveTest, PartsTheRecordLeavesOutKeepWhatTheConstructorMade)
{
    CStroke::current_version_use_for_ocx = 500;
    const Bytes bytes = SampleEntityHeader(500, "") + Le32(1) + Le32(0) + Le32(0) + Double(-1.5) + Le32(0) +
                        PartHeader(500) + Le32(2) + Double(0.0) + Double(0.0) + Double(3.0) + Double(0.0);
    const StaticGuard<int> boundary(CPulloutLine::defTextPosAngleBoundary, 20);
    std::unique_ptr<CPulloutLine> read = ReadRecord<CPulloutLine>(bytes, 500);
    EXPECT_EQ(read->m_dTextDist, -1.5);
    EXPECT_EQ(read->m_pLine->GetSize(), 2);
    ASSERT_NE(read->m_pMark, nullptr);
    ASSERT_NE(read->m_pText, nullptr);
    EXPECT_EQ(read->m_pText->GetString(), "");
    // The boundary is no part of the record: a leader read takes the static's.
    EXPECT_EQ(read->m_nTextPosAngleBoundary, 20);

    // A leader that gave a part up reads the part a record holds into a new one.
    CPulloutLine bare(0, 0, 1, 0);
    delete bare.m_pText;
    bare.m_pText = nullptr;
    delete bare.m_pLine;
    bare.m_pLine = nullptr;
    CStroke::current_version_use_for_ocx = 300;
    const Bytes full = SampleEntityHeader(300, "") + SampleFields(300, 1) + SampleParts(300);
    Load(full, [&](CArchive& ar) { bare.Serialize(ar); });
    ExpectSampleParts(bare);
    EXPECT_EQ(bare.m_bFixText, 1);
}

TEST_F(PulloutLineArchiveTest, LeadersTravelInAListRecord)
{
    CStroke::current_version_use_for_ocx = 500;
    CMyObList read;
    ListRecordReadBack(SampleLeader, 2, read);
    const std::vector<CStroke*> entities = ListEntities(read);
    ASSERT_EQ(entities.size(), 2u);
    for (CStroke* entity : entities) {
        auto* leader = dynamic_cast<CPulloutLine*>(entity);
        ASSERT_NE(leader, nullptr);
        ExpectSampleParts(*leader);
        EXPECT_EQ(leader->m_bFixText, 1);
    }
    read.DeleteAll();
}

// A presence flag other than 0 or 1, a distance or a vertex that is no number: the record is damaged.
// A record cut anywhere ends in the archive's end of file. None of them crashes.
TEST_F(PulloutLineArchiveTest, DamagedAndCutRecordsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    CStroke::current_version_use_for_ocx = 300;
    const auto readFails = [](const Bytes& bytes) {
        return LoadFailure(bytes, [](CArchive& ar) {
            CPulloutLine leader(0, 0, 1, 0);
            leader.Serialize(ar);
        });
    };
    const Bytes header = SampleEntityHeader(300, "");
    EXPECT_EQ(readFails(header + Le32(2) + Le32(1) + Le32(1) + Double(0.5) + Le32(0) + SampleParts(300)),
              CArchiveException::genericException);
    EXPECT_EQ(readFails(header + Le32(1) + Le32(1) + Le32(1) + Double(nan) + Le32(0) + SampleParts(300)),
              CArchiveException::genericException);
    const Bytes badVertex = PartHeader(300) + Le32(2) + Double(0.0) + Double(infinity) + Double(1.0) + Double(1.0);
    EXPECT_EQ(readFails(header + Le32(1) + Le32(0) + Le32(0) + Double(0.5) + Le32(0) + badVertex),
              CArchiveException::genericException);

    const Bytes whole = header + SampleFields(300, 1) + SampleParts(300);
    EXPECT_EQ(readFails(whole), -1);
    ExpectEveryCutEndsTheFile(whole, readFails);
}
