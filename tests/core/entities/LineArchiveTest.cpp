// Tests of the polyline's archive record: the bytes of the class tags and the record, the record read
// back at each version, and truncated or garbage streams.
#include "core/entities/Line.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace archive_bytes;

// A closed square with every stored property set and a point flagged (flags are not stored).
std::unique_ptr<CLine> SampleSquare()
{
    auto line = std::make_unique<CLine>(-1, 3, 250, 7);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.5, 0.0}, {10.5, -7.25}, {1e-9, 123456.789}, {0.0, 0.0}})
        line->AddPt(x, y);
    line->SetFillColor(0x00112233);
    line->SetEntName("sq");
    line->GetPt(2)->flag = 1;
    return line;
}

class LineArchiveTest : public ::testing::Test {
protected:
    // No host runs in this program: the version comes from the entity base's fallback.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(LineArchiveTest, ClassTagsAndRecordBytes)
{
    CStroke::current_version_use_for_ocx = 500;
    CLine first(2, 1, 100, 0);
    first.AddPt(1.5, -2);
    first.AddPt(3, 4);
    CLine second(0, 0, 50, 9);
    Bytes bytes = Stored([&](CArchive& ar) {
        ar.WriteObject(&first);
        ar.WriteObject(&second);
    });

    const Bytes firstRecord = Le32(0) + Le32(2) + Le32(1) + Le32(100) + Le32(0xFFFFFFFF) + Bytes{0} +   // header
                              Le32(2) + Double(1.5) + Double(-2) + Double(3) + Double(4);
    const Bytes secondRecord = Le32(9) + Le32(0) + Le32(0) + Le32(50) + Le32(0xFFFFFFFF) + Bytes{0} + Le32(0);
    const Bytes want = Le16(0xFFFF) + Le16(1) + Le16(5) + Chars("CLine") + firstRecord + Le16(0x8001) + secondRecord;
    EXPECT_EQ(bytes, want);
}

TEST_F(LineArchiveTest, RecordSizeFollowsTheVersion)
{
    struct Case {
        int version;
        size_t headerSize;
    };
    // Header 16 bytes, 20 with the fill colour, 20 + the name (1-byte length + 2 bytes) from 500.
    const Case cases[] = {{100, 16}, {149, 16}, {150, 20}, {300, 20}, {499, 20}, {500, 23}};
    for (const Case& c : cases) {
        CStroke::current_version_use_for_ocx = c.version;
        auto line = SampleSquare();
        Bytes bytes = Stored([&](CArchive& ar) { line->Serialize(ar); });
        EXPECT_EQ(bytes.size(), c.headerSize + 4 + 5 * 16) << "version " << c.version;
    }
}

TEST_F(LineArchiveTest, ReadBackAtEachVersion)
{
    struct Case {
        int version;
        COLORREF fill;
        const char* name;
    };
    // Below 150 the fill colour is not stored and below 500 the name is not: the reader keeps those of
    // its constructor (no view: no fill, no name).
    const Case cases[] = {{100, kNoColor, ""}, {150, 0x00112233, ""}, {300, 0x00112233, ""}, {500, 0x00112233, "sq"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        CStroke::current_version_use_for_ocx = c.version;
        auto line = SampleSquare();
        Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(line.get()); });
        int failure = 0;
        std::unique_ptr<CLine> read = LoadObject<CLine>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetSize(), line->GetSize());
        for (int i = 0; i < line->GetSize(); ++i) {
            EXPECT_EQ(read->GetPt(i)->x, line->GetPt(i)->x);
            EXPECT_EQ(read->GetPt(i)->y, line->GetPt(i)->y);
            EXPECT_EQ(read->GetPt(i)->flag, 0);
        }
        EXPECT_EQ(read->IsPolygon(), 1);
        EXPECT_EQ(read->GetGroupID(), 7);
        EXPECT_EQ(read->GetLineType(), -1);
        EXPECT_EQ(read->GetProperty(kPropLayer), 3);
        EXPECT_EQ(read->GetScale(), 250);
        EXPECT_EQ(read->GetFillColor(), c.fill);
        EXPECT_EQ(read->GetEntName(), CString(c.name));
        // Written again at the same version, it gives the same bytes.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(LineArchiveTest, ReadingReplacesThePointsItHeld)
{
    CStroke::current_version_use_for_ocx = 500;
    auto sample = SampleSquare();
    Bytes bytes = Stored([&](CArchive& ar) { sample->Serialize(ar); });
    CLine line(0, 0, 100, 0);
    line.AddPt(99, 99);
    Load(bytes, [&](CArchive& ar) { line.Serialize(ar); });
    ASSERT_EQ(line.GetSize(), 5);
    EXPECT_EQ(*line.GetPt(1), CDPoint(10.5, 0));
}

TEST_F(LineArchiveTest, OnlyPolylinesAreExtractedAsPolylines)
{
    CStroke::current_version_use_for_ocx = 500;
    CStroke base;
    Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(&base); });
    int failure = -1;
    std::unique_ptr<CLine> read = LoadObject<CLine>(bytes, failure);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(failure, (int)CArchiveException::badClass);
}

TEST_F(LineArchiveTest, TruncatedStreamsFailAtTheirEnd)
{
    for (int version : {100, 500}) {
        CStroke::current_version_use_for_ocx = version;
        auto line = SampleSquare();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(line.get()); });
        for (size_t size = 0; size < bytes.size(); ++size) {
            int failure = -1;
            std::unique_ptr<CLine> read = LoadObject<CLine>(Bytes(bytes.begin(), bytes.begin() + (long)size), failure);
            EXPECT_EQ(read, nullptr) << "version " << version << ", " << size << " bytes";
            EXPECT_EQ(failure, (int)CArchiveException::endOfFile) << "version " << version << ", " << size << " bytes";
        }
    }
}

TEST_F(LineArchiveTest, GarbageCountsAreRefused)
{
    CStroke::current_version_use_for_ocx = 100;
    const Bytes tag = Le16(0xFFFF) + Le16(1) + Le16(5) + Chars("CLine");
    const Bytes header = Le32(0) + Le32(0) + Le32(0) + Le32(100);
    const Bytes twoPoints = Double(1) + Double(2) + Double(3) + Double(4);
    struct Case {
        const char* what;
        Bytes bytes;
        int failure;
    };
    const Case cases[] = {
        {"negative count", tag + header + Le32(0xFFFFFFFF) + twoPoints, CArchiveException::genericException},
        {"most negative count", tag + header + Le32(0x80000000) + twoPoints, CArchiveException::genericException},
        {"count far beyond the stream", tag + header + Le32(0x7FFFFFFF) + twoPoints, CArchiveException::endOfFile},
        {"one point more than stored", tag + header + Le32(3) + twoPoints, CArchiveException::endOfFile},
        {"half a point", tag + header + Le32(1) + Double(1), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        int failure = -1;
        std::unique_ptr<CLine> read = LoadObject<CLine>(c.bytes, failure);
        EXPECT_EQ(read, nullptr) << c.what;
        EXPECT_EQ(failure, c.failure) << c.what;
    }
}

TEST_F(LineArchiveTest, RandomBytesNeverCrash)
{
    CStroke::current_version_use_for_ocx = 500;
    const Bytes tag = Le16(0xFFFF) + Le16(1) + Le16(5) + Chars("CLine");
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Bytes body((size_t)(random() % 120));
        for (BYTE& b : body)
            b = (BYTE)random();
        int failure = -1;
        std::unique_ptr<CLine> read = LoadObject<CLine>(tag + body, failure);
        // Either a polyline of the points the stream held, or the archive's exception.
        if (read)
            EXPECT_LE(read->GetSize() * 16, (int)body.size());
        else
            EXPECT_NE(failure, -1);
    }
}

TEST_F(LineArchiveTest, LongRecordsAndCutStreamsKeepEveryPointRead)
{
    // Room for the points is made up to a bound at once; a record longer than that and a stream cut
    // before, at and after the bound must leave exactly the points read, none of them missing.
    CStroke::current_version_use_for_ocx = 100;
    const Bytes header = Le32(0) + Le32(0) + Le32(0) + Le32(100);
    constexpr int kBound = 1 << 16;
    struct Case {
        int stored;    // the record's count
        int present;   // the points the stream holds
    };
    const Case cases[] = {{3, 3}, {kBound + 3, kBound + 3}, {5, 2}, {kBound + 3, kBound}, {kBound + 3, kBound + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present << " of " << c.stored << " points");
        Bytes bytes = header + Le32((unsigned long)c.stored);
        bytes.reserve(bytes.size() + (size_t)c.present * 16);
        for (int i = 0; i < c.present; ++i) {
            const Bytes point = Double(i) + Double(-i);
            bytes.insert(bytes.end(), point.begin(), point.end());
        }
        CLine line(0, 0, 100, 0);
        line.AddPt(99, 99);
        const int failure = LoadFailure(bytes, [&](CArchive& ar) { line.Serialize(ar); });
        EXPECT_EQ(failure, c.present == c.stored ? -1 : (int)CArchiveException::endOfFile);
        ASSERT_EQ(line.GetSize(), c.present);
        for (int i = 0; i < c.present; ++i) {
            ASSERT_NE(line.GetPt(i), nullptr) << i;
            ASSERT_EQ(*line.GetPt(i), CDPoint(i, -i)) << i;
        }
    }
}
