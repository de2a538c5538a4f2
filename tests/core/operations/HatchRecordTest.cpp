// The hatch's archive record: a reference record byte by byte, the round trip at the versions whose
// entity header differs, and the damaged records that are refused without leaving anything behind.
#include "core/operations/Hatch.h"

#include "core/entities/Line.h"
#include "core/entities/ListOwnership.h"
#include "core/entities/MyObList.h"
#include "platform/base/Exception.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/PointChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace archive_bytes;
using point_checks::MakeLine;

constexpr point_checks::PointsNear ExpectPoints{0.0};

// The sample: the properties of the samples' entity header (group 9, line type 2, layer 4, scale 250)
// on the hatch, its outline (a triangle) and its one generated line; the name "h" on the hatch alone;
// show-edge 1, "_DOUBLE_CROSS", pitch 2.5, gap 0.5, angle -30 and pattern scale 2. The pattern scale is
// written by a pattern file's Create, a record or a magnified copy: here a copy magnified twice.
std::unique_ptr<CHatch> SampleHatch()
{
    CHatch small(2, 4, 250, 9);
    auto triangle = MakeLine({{0, 0}, {4, 0}, {0, 3}, {0, 0}});
    EXPECT_EQ(small.Create(triangle.get(), kHatchDoubleCross, -30.0, 1.25, 0.25), 1);
    small.SetShowEdge(1);
    const CDPoint factor(2, 2);
    std::unique_ptr<CHatch> hatch(static_cast<CHatch*>(small.CopyMagnify(factor, nullptr, 0)));
    hatch->m_pHatchList->DeleteAll();
    auto line = std::make_unique<CLine>(2, 4, 250, 9);
    line->AddPt(1, 1);
    line->AddPt(3, 1);
    hatch->m_pHatchList->AddTail(line.release());
    hatch->SetEntName("h");
    return hatch;
}

// The sample's record after the hatch's header: the show-edge flag, the pattern and its numbers, the
// outline as the first object of the archive and the list of one line (the class written before).
Bytes SampleBody(int version)
{
    const Bytes outline = SampleEntityHeader(version, "") + Le32(4) + Double(0) + Double(0) + Double(8) +
                          Double(0) + Double(0) + Double(6) + Double(0) + Double(0);
    const Bytes line = SampleEntityHeader(version, "") + Le32(2) + Double(1) + Double(1) + Double(3) + Double(1);
    return Le32(1) + ShortText("_DOUBLE_CROSS") + Double(2.5) + Double(0.5) + Double(-30) + Double(2) +
           NewClassTag("CLine") + outline + Le16(1) + Le16(0x8001) + line;
}

void ExpectSample(CHatch& read, int version)
{
    EXPECT_EQ(read.GetGroupID(), 9);
    EXPECT_EQ(read.GetLineType(), 2);
    EXPECT_EQ(read.GetProperty(kPropLayer), 4);
    EXPECT_EQ(read.GetScale(), 250);
    EXPECT_EQ(std::string(read.GetEntName()), version >= 500 ? "h" : "");
    EXPECT_EQ(read.GetShowEdge(), 1);
    EXPECT_EQ(std::string(read.GetPatternName()), kHatchDoubleCross);
    EXPECT_EQ(read.GetPitch(), 2.5);
    EXPECT_EQ(read.GetGap(), 0.5);
    EXPECT_EQ(read.GetAngle(), -30.0);
    EXPECT_EQ(read.GetPatternScale(), 2.0);
    ExpectPoints(*read.m_pOutline, {{0, 0}, {8, 0}, {0, 6}, {0, 0}});
    ASSERT_EQ(read.m_pHatchList->GetCount(), 1);
    ExpectPoints(*static_cast<CLine*>(read.m_pHatchList->GetHead()), {{1, 1}, {3, 1}});
}

} // namespace

TEST(HatchRecordTest, ReferenceRecordAndRoundTrip)
{
    std::unique_ptr<CHatch> sample = SampleHatch();
    for (int version : {100, 150, 400, 500}) {
        SCOPED_TRACE(version);
        const Bytes stored = WriteRecord(*sample, version);
        EXPECT_EQ(stored, SampleEntityHeader(version, "h") + SampleBody(version));
        std::unique_ptr<CHatch> read = ReadRecord<CHatch>(stored, version);
        ExpectSample(*read, version);
        // Read, not generated: the one stored line, though "_DOUBLE_CROSS" would make others.
        EXPECT_EQ(WriteRecord(*read, version), stored);
    }
}

TEST(HatchRecordTest, ReadingReplacesTheOutline)
{
    // A hatch that already has an outline takes the one of the record in its place.
    const Bytes stored = WriteRecord(*SampleHatch(), 500);
    CHatch hatch(0, 0, 100, 0);
    auto square = MakeLine({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(hatch.Create(square.get(), kHatchNormalCross, 0.0, 2.0, 0.0), 1);
    hatch.m_pHatchList->DeleteAll();
    StaticGuard<int> version(g_archiveVersionForOcx, 500);
    Load(stored, [&](CArchive& ar) { hatch.Serialize(ar); });
    ExpectSample(hatch, 500);
}

TEST(HatchRecordTest, DamagedRecordsAreRefused)
{
    const Bytes head = SampleEntityHeader(500, "h") + Le32(1) + ShortText("_DOUBLE_CROSS") + Double(2.5) +
                       Double(0.5) + Double(-30) + Double(2);
    const Bytes outline = NewClassTag("CLine") + SampleEntityHeader(500, "") + Le32(4) +
                          Repeat(Double(0), 8);
    const Bytes arc = NewClassTag("CArc") + SampleEntityHeader(500, "") + Repeat(Double(0), 5) + Le32(0);
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    const Case cases[] = {
        {"no outline", head + Le16(0) + Le16(0), CArchiveException::badClass},
        {"an arc for the outline", head + arc + Le16(0), CArchiveException::badClass},
        {"an outline named before it was read", head + Le16(1) + Le16(0), CArchiveException::badIndex},
        {"a generated entry that is null", head + outline + Le16(1) + Le16(0), CArchiveException::badClass},
        // The outline is object 2 (class CLine is 1): the hatch would own it twice.
        {"a generated entry naming the outline", head + outline + Le16(1) + Le16(2), CArchiveException::badIndex},
        {"a generated entry that is no entity",
         head + outline + Le16(1) + NewClassTag("CMyObList") + Le16(0), CArchiveException::badClass},
        {"a second generated entry naming the first",
         head + outline + Le16(2) + Le16(0x8001) + SampleEntityHeader(500, "") + Le32(0) + Le16(3),
         CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoadFailure(c.bytes, [](CArchive& ar) {
                      StaticGuard<int> version(g_archiveVersionForOcx, 500);
                      CHatch hatch(0, 0, 100, 0);
                      hatch.Serialize(ar);
                  }),
                  c.cause);
    }

    // Cut anywhere, the record ends at the end of the data; what was read is freed (the sanitizer build
    // sees any leak).
    const Bytes whole = WriteRecord(*SampleHatch(), 500);
    for (size_t size = 0; size < whole.size(); ++size) {
        const Bytes cut(whole.begin(), whole.begin() + (long)size);
        ASSERT_EQ(LoadFailure(cut,
                              [](CArchive& ar) {
                                  StaticGuard<int> version(g_archiveVersionForOcx, 500);
                                  CHatch hatch(0, 0, 100, 0);
                                  hatch.Serialize(ar);
                              }),
                  CArchiveException::endOfFile)
            << size;
    }
}

TEST(HatchRecordTest, OutlineOwnedElsewhereIsRefused)
{
    // An outline that names an entity the archive read before (a document's polyline) would be owned
    // by the document and by the hatch.
    const Bytes polyline = NewClassTag("CLine") + SampleEntityHeader(500, "") + Le32(0);
    const Bytes hatch = SampleEntityHeader(500, "h") + Le32(0) + ShortText("_NORMAL_CROSS") +
                        Repeat(Double(1), 4) + Le16(2) + Le16(0);
    StaticGuard<int> version(g_archiveVersionForOcx, 500);
    std::unique_ptr<CObject> first;
    EXPECT_EQ(LoadFailure(polyline + hatch,
                          [&](CArchive& ar) {
                              CObject* object = nullptr;
                              ar >> object;
                              first.reset(object);
                              CHatch reader(0, 0, 100, 0);
                              reader.Serialize(ar);
                          }),
              CArchiveException::badIndex);
    EXPECT_NE(first, nullptr);
}
