// Tests of the polyline length dimension's archive record: its own fields byte by byte at the versions
// whose headers differ, the record read back, and damaged streams refused.
#include "core/dimensions/SizeJntLine.h"
#include "core/entities/Line.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// Built on (0, 0), (100, 0), (100, 50) with its polyline moved 10 to the left; the sample properties
// (group 9, line type 2, layer 4, scale 250) on the dimension and its polyline.
std::unique_ptr<CSizeJntLine> SampleDimension()
{
    CLine measured(0, 0, 1, 0);
    measured.AddPt(0, 0);
    measured.AddPt(100, 0);
    measured.AddPt(100, 50);
    auto dim = std::make_unique<CSizeJntLine>(&measured);
    dim->m_pSizeLine->SetPt(0, 0, 10);
    dim->m_pSizeLine->SetPt(1, 90, 10);
    dim->m_pSizeLine->SetPt(2, 90, 50);
    dim->SetProperty(kPropLineType, 2);
    dim->SetProperty(kPropLayer, 4);
    dim->SetProperty(kPropScale, 250);
    dim->SetProperty(kPropGroup, 9);
    dim->SetEntName("jl");
    dim->m_bSubLineE = 0;
    dim->m_nTextPos = 1;
    return dim;
}

// The fields this dimension adds to the dimension record.
Bytes OwnFields(int version)
{
    return Double(0) + Double(10) + Double(90) + Double(50)          // S, E: the polyline's ends
           + Le32(1) + Le32(0)                                         // extension lines at S, not at E
           + Double(0) + Double(0) + Double(100) + Double(50)         // P3, P4
           + Le32(1) + Double(150)                                     // polyline present, measured length
           + SampleEntityHeader(version, "") + Le32(3)                 // the polyline's record
           + Double(0) + Double(10) + Double(90) + Double(10) + Double(90) + Double(50);
}

class SizeJntLineArchiveTest : public ::testing::Test {
protected:
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(SizeJntLineArchiveTest, RecordBytesAtTheVersionsWhoseHeaderDiffers)
{
    for (const int version : {100, 150, 500}) {
        SCOPED_TRACE(version);
        CStroke::current_version_use_for_ocx = version;
        auto dim = SampleDimension();
        const Bytes common = Stored([&](CArchive& ar) { dim->CSizeObj::Serialize(ar); });
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
        EXPECT_EQ(bytes, NewClassTag("CSizeJntLine") + common + OwnFields(version));

        int failure = 0;
        std::unique_ptr<CSizeJntLine> read = LoadObject<CSizeJntLine>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetSizeType(), 3u);
        EXPECT_DOUBLE_EQ(read->m_dLength, 150.0);
        ASSERT_NE(read->m_pSizeLine, nullptr);
        ASSERT_EQ(read->m_pSizeLine->GetSize(), 3);
        EXPECT_EQ(read->m_pSizeLine->GetPt(1)->x, 90.0);
        EXPECT_EQ(read->m_pSizeLine->GetLineType(), 2);
        EXPECT_EQ(read->m_ptSubE.x, 100.0);
        EXPECT_EQ(read->m_bSubLineE, 0);
        EXPECT_EQ(read->m_nTextPos, 1);
        EXPECT_EQ(read->GetEntName(), CString(version >= 500 ? "jl" : ""));
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(SizeJntLineArchiveTest, ARecordWithoutPolylineKeepsTheEmptyOneAndStaleEndsAreRefreshed)
{
    CStroke::current_version_use_for_ocx = 500;
    CSizeJntLine none(static_cast<CLine*>(nullptr));
    none.m_dLength = 42.0;
    const Bytes bytes = Stored([&](CArchive& ar) { none.Serialize(ar); });
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(Bytes(bytes.end() - 12, bytes.end()), Le32(0) + Double(42));

    CSizeJntLine read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_NE(read.m_pSizeLine, nullptr);
    EXPECT_EQ(read.m_pSizeLine->GetSize(), 0);
    EXPECT_EQ(read.m_dLength, 42.0);

    // Ends stored apart from the polyline's (an older writer's) are taken from the polyline.
    auto dim = SampleDimension();
    Bytes stale = Stored([&](CArchive& ar) { dim->Serialize(ar); });
    const size_t own = OwnFields(500).size();
    const Bytes wrongS = Double(-7);
    std::copy(wrongS.begin(), wrongS.end(), stale.end() - (long)own);
    CSizeJntLine loaded;
    Load(stale, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.m_ptSizeS.x, 0.0);
}

TEST_F(SizeJntLineArchiveTest, DamagedRecordsAreRefusedOrReadIntoAUsableDimension)
{
    CStroke::current_version_use_for_ocx = 500;
    auto dim = SampleDimension();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(dim.get()); });
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CSizeJntLine>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }

    // A presence flag the record never writes.
    Bytes badFlag = bytes;
    const size_t flagAt = bytes.size() - OwnFields(500).size() + 8 * 8 + 2 * 4;
    badFlag[flagAt] = 2;
    int failure = 0;
    EXPECT_EQ(LoadObject<CSizeJntLine>(badFlag, failure), nullptr);
    EXPECT_EQ(failure, CArchiveException::genericException);

    // A polyline point that is no number: S and E come from the polyline, so the record is refused as
    // one whose S or E is no number (stored again, it would not read back).
    Bytes noNumber = bytes;
    const Bytes nan = Double(std::numeric_limits<double>::quiet_NaN());
    std::copy(nan.begin(), nan.end(), noNumber.end() - 8);
    failure = 0;
    EXPECT_EQ(LoadObject<CSizeJntLine>(noNumber, failure), nullptr);
    EXPECT_EQ(failure, CArchiveException::genericException);

    std::mt19937 random(29);
    for (int round = 0; round < 300; ++round) {
        Bytes garbage = bytes;
        for (int flips = 0; flips < 4; ++flips)
            garbage[random() % garbage.size()] = (unsigned char)random();
        auto read = LoadObject<CSizeJntLine>(garbage, failure);
        if (!read)
            continue;
        // Whatever it read, the dimension measures, picks, moves and converts itself.
        read->GetMinMax();
        CDPoint p(5, 5);
        int found = 0, inSegment = 0, index = 0;
        double dist = 0;
        read->GetOnlineNear(&p, found, dist, inSegment, nullptr, index);
        read->Offset(&p, 1);
        std::unique_ptr<CMyObList> lines(read->TransformIntoLines());
        ASSERT_NE(lines, nullptr);
        lines->DeleteAll();
    }
}
