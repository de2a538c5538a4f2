// Tests of the common record header that every entity record begins with: its bytes by archive
// version (taken from the entity base's fallback when there is no view), reading it back, the
// object tags around it, and truncated or damaged input.
#include "core/entities/MyObList.h"
#include "core/entities/Stroke.h"
#include "core/geometry/Constants.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace archive_bytes;

// A closed entity, so that it keeps a fill colour.
class ClosedStroke : public CStroke {
public:
    ClosedStroke() = default;
    ClosedStroke(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group) {}
    int IsPolygon() override { return 1; }
};

constexpr COLORREF kFill = 0x00112233;

ClosedStroke SampleStroke(const char* name)
{
    ClosedStroke stroke(-1, 3, 250, 7);
    stroke.SetFillColor(kFill);
    stroke.SetEntName(name);
    return stroke;
}

// The header of SampleStroke as it is stored: group, line type, layer, scale, then by version.
Bytes SampleHeader(int version, const std::string& name)
{
    Bytes bytes = Le32(7) + Le32(0xFFFFFFFF) + Le32(3) + Le32(250);
    if (version >= 150)
        bytes = bytes + Le32(kFill);
    if (version >= 500)
        bytes = bytes + ShortText(name);
    return bytes;
}

class StrokeArchiveTest : public ::testing::Test {
protected:
    // No host runs in this program: the version comes from the entity base's fallback.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(StrokeArchiveTest, FallbackVersionIsTheCurrentOneAtLoad)
{
    EXPECT_EQ(m_version.Saved(), 500);
}

TEST_F(StrokeArchiveTest, HeaderBytesByVersion)
{
    struct Case {
        int version;
        const char* name;
        size_t wantSize;
    };
    const Case cases[] = {
        {100, "abc", 16},
        {149, "abc", 16},
        {150, "abc", 20},
        {300, "abc", 20},
        {499, "abc", 20},
        {500, "", 21},
        {500, "abc", 24},
    };
    for (const Case& c : cases) {
        CStroke::current_version_use_for_ocx = c.version;
        ClosedStroke stroke = SampleStroke(c.name);
        Bytes stored = Stored([&](CArchive& ar) { stroke.Serialize(ar); });
        EXPECT_EQ(stored.size(), c.wantSize) << c.version;
        EXPECT_EQ(stored, SampleHeader(c.version, c.name)) << c.version;
    }
}

TEST_F(StrokeArchiveTest, HeaderReadsBackAtEachVersion)
{
    for (int version : {100, 150, 300, 400, 500}) {
        CStroke::current_version_use_for_ocx = version;
        ClosedStroke stroke = SampleStroke("name");
        Bytes stored = Stored([&](CArchive& ar) { stroke.Serialize(ar); });

        ClosedStroke read;
        Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetGroupID(), 7) << version;
        EXPECT_EQ(read.GetLineType(), -1) << version;
        EXPECT_EQ(read.GetProperty(kPropLayer), 3) << version;
        EXPECT_EQ(read.GetScale(), 250) << version;
        // What an older record lacks keeps the constructor's value.
        EXPECT_EQ(read.GetFillColor(), version >= 150 ? kFill : kNoColor) << version;
        EXPECT_EQ(read.GetEntName(), version >= 500 ? "name" : "") << version;
    }
}

TEST_F(StrokeArchiveTest, SelectionAndStampsAreNotStored)
{
    ClosedStroke stroke = SampleStroke("");
    stroke.SetSnap(3);
    stroke.SetAddID(9);
    stroke.SetDelID(4);
    stroke.SetIndex(12);
    Bytes stored = Stored([&](CArchive& ar) { stroke.Serialize(ar); });
    EXPECT_EQ(stored, SampleHeader(500, ""));

    ClosedStroke read;
    Load(stored, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetSnap(), 0);
    EXPECT_EQ(read.GetAddID(), 0);
    EXPECT_EQ(read.GetDelID(), 0);
}

TEST_F(StrokeArchiveTest, StoredValuesAreReadWithoutClamping)
{
    CStroke::current_version_use_for_ocx = 100;
    const Bytes bytes = Le32(0) + Le32(2) + Le32((unsigned)-3) + Le32(0);
    CStroke read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetProperty(kPropLayer), -3);
    EXPECT_EQ(read.GetScale(), 0);
    EXPECT_EQ(read.Correct(), 1);     // the repair a list makes after reading
    EXPECT_EQ(read.GetScale(), 1);
}

TEST_F(StrokeArchiveTest, EntityAsAnObjectCarriesItsClassTag)
{
    CStroke first(1, 2, 3, 4);
    CStroke second(5, 6, 7, 8);
    Bytes stored = Stored([&](CArchive& ar) {
        ar << static_cast<const CObject*>(&first);
        ar << static_cast<const CObject*>(&second);
    });
    const Bytes firstHeader = Le32(4) + Le32(1) + Le32(2) + Le32(3) + Le32(kNoColor) + Bytes{0};
    const Bytes secondHeader = Le32(8) + Le32(5) + Le32(6) + Le32(7) + Le32(kNoColor) + Bytes{0};
    EXPECT_EQ(stored, Le16(0xFFFF) + Le16(1) + Le16(7) + Chars("CStroke") + firstHeader + Le16(0x8001) + secondHeader);

    CStroke* readFirst = nullptr;
    CStroke* readSecond = nullptr;
    Load(stored, [&](CArchive& ar) { ar >> readFirst >> readSecond; });
    ASSERT_NE(readFirst, nullptr);
    ASSERT_NE(readSecond, nullptr);
    EXPECT_EQ(readFirst->GetRuntimeClass(), RUNTIME_CLASS(CStroke));
    EXPECT_EQ(readFirst->GetGroupID(), 4);
    EXPECT_EQ(readSecond->GetScale(), 7);
    delete readFirst;
    delete readSecond;
}

TEST_F(StrokeArchiveTest, TruncatedHeaderRaisesEndOfFile)
{
    const Bytes full = SampleHeader(500, "abc");
    for (size_t length = 0; length < full.size(); ++length) {
        const Bytes truncated(full.begin(), full.begin() + (std::ptrdiff_t)length);
        CStroke read;
        EXPECT_EQ(LoadFailure(truncated, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException::endOfFile)
            << length;
    }
}

TEST_F(StrokeArchiveTest, DamagedNameLengthsFailCleanly)
{
    const Bytes head = Le32(0) + Le32(0) + Le32(0) + Le32(100) + Le32(kNoColor);
    const Bytes damaged[] = {
        head + Bytes{0xFF} + Le16(0xFFFF) + Le32(0xFFFFFFF0),    // a 4 GB name in a few bytes
        head + Bytes{0xFF} + Le16(300) + Chars("short"),
        head + Bytes{0xFF} + Le16(0xFFFE) + Bytes{0x20} + Chars("x"),   // UTF-16 name cut short
        head + Bytes{0xFF},
    };
    for (const Bytes& bytes : damaged) {
        CStroke read;
        EXPECT_NE(LoadFailure(bytes, [&](CArchive& ar) { read.Serialize(ar); }), -1);
    }
}

TEST_F(StrokeArchiveTest, ObjectOfAnotherClassIsRefused)
{
    // A reference to a registered class that is no entity: the typed extraction refuses it.
    const Bytes bytes = Le16(0xFFFF) + Le16(1) + Le16(9) + Chars("CMyObList") + Le16(0);
    CStroke* read = nullptr;
    EXPECT_EQ(LoadFailure(bytes, [&](CArchive& ar) { ar >> read; }), CArchiveException::badClass);
    EXPECT_EQ(read, nullptr);
}
