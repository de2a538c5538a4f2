// Tests of the ellipse's archive record: its bytes, the record read back at each version, and streams
// that are cut short or hold garbage.
#include "core/entities/Ellipse.h"
#include "core/entities/Vect.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// An elliptic arc with every stored property set and its cached points refreshed and flagged (neither
// is stored).
std::unique_ptr<CEllipse> SampleArc()
{
    CDPoint centre(1.5, -2.0);
    auto ellipse = std::make_unique<CEllipse>(&centre, 0.25, 1, 0.5, 4.0, 12.0, 7.5);
    ellipse->SetProperty(kPropLineType, 2);
    ellipse->SetProperty(kPropLayer, 4);
    ellipse->SetProperty(kPropScale, 250);
    ellipse->SetGroupID(9);
    ellipse->SetEntName("el");
    ellipse->GetStart();
    ellipse->SetPointCapture(&centre);
    return ellipse;
}

class EllipseArchiveTest : public ::testing::Test {
protected:
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(EllipseArchiveTest, ClassTagAndRecordBytes)
{
    CStroke::current_version_use_for_ocx = 500;
    auto ellipse = SampleArc();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(ellipse.get()); });
    // Header: group, line type, layer, scale, fill (none: an arc is not closed), name.
    const Bytes header = SampleEntityHeader(500, "el");
    const Bytes record = Le32(1) + Double(1.5) + Double(-2.0) + Double(0.25) + Double(0.5) + Double(4.0) +
                         Double(12.0) + Double(7.5);
    EXPECT_EQ(bytes, Le16(0xFFFF) + Le16(1) + Le16(8) + Chars("CEllipse") + header + record);
}

TEST_F(EllipseArchiveTest, ReadBackAtEachVersion)
{
    struct Case {
        int version;
        size_t headerSize;
        const char* name;
    };
    // The ellipse's own part is the same at every version; the header grows with the fill colour (150)
    // and the name (500).
    const Case cases[] = {{100, 16, ""}, {150, 20, ""}, {500, 23, "el"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        CStroke::current_version_use_for_ocx = c.version;
        auto ellipse = SampleArc();
        EXPECT_EQ(Stored([&](CArchive& ar) { ellipse->Serialize(ar); }).size(), c.headerSize + 4 + 7 * 8);
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(ellipse.get()); });
        int failure = 0;
        std::unique_ptr<CEllipse> read = LoadObject<CEllipse>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetType(), 1);
        EXPECT_EQ(read->GetOri().x, 1.5);
        EXPECT_EQ(read->GetOri().y, -2.0);
        EXPECT_EQ(read->GetOri().flag, 0);
        EXPECT_EQ(read->GetAngleO(), 0.25);
        EXPECT_EQ(read->GetAngleS(), 0.5);
        EXPECT_EQ(read->GetAngleE(), 4.0);
        EXPECT_EQ(read->GetRadiusAlong(), 12.0);
        EXPECT_EQ(read->GetRadiusAcross(), 7.5);
        EXPECT_EQ(read->GetGroupID(), 9);
        EXPECT_EQ(read->GetLineType(), 2);
        EXPECT_EQ(read->GetProperty(kPropLayer), 4);
        EXPECT_EQ(read->GetScale(), 250);
        EXPECT_EQ(read->GetEntName(), CString(c.name));
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(EllipseArchiveTest, AFullEllipseKeepsItsFillFrom150)
{
    CStroke::current_version_use_for_ocx = 150;
    CDPoint centre(0, 0);
    CEllipse full(&centre, 0.0, 0, 0.0, kTwoPi, 10.0, 5.0);
    full.SetFillColor(0x00112233);
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(&full); });
    int failure = 0;
    auto read = LoadObject<CEllipse>(bytes, failure);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFillColor(), 0x00112233u);
    EXPECT_EQ(read->GetAngleE(), kTwoPi);
}

TEST_F(EllipseArchiveTest, TruncatedAndGarbageStreamsFailCleanly)
{
    CStroke::current_version_use_for_ocx = 500;
    auto ellipse = SampleArc();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(ellipse.get()); });
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CEllipse>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }
    std::mt19937 random(28);
    for (int round = 0; round < 200; ++round) {
        Bytes garbage = bytes;
        for (int flips = 0; flips < 4; ++flips)
            garbage[random() % garbage.size()] = (unsigned char)random();
        int failure = 0;
        auto read = LoadObject<CEllipse>(garbage, failure);   // must neither crash nor leak
        if (read) {
            // Whatever numbers it read, the ellipse is safe to sample.
            EXPECT_NO_FATAL_FAILURE(read->GetMinMax());
        }
    }
}
