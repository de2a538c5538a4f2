// Tests of the text's archive record: its bytes at the versions whose header differs, the stroke-font text
// stored without a face, the record read back, a text inside a list record, and damaged streams.
#include "core/entities/MyObList.h"
#include "core/entities/Text.h"
#include "platform/base/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using namespace archive_bytes;

// A two-line text with every stored field set.
std::unique_ptr<CText> SampleText(int charset = 128)
{
    // The six numbers are all different, so swapped fields change the bytes, and each is exact in
    // binary, so they can be compared with == after reading.
    TEXTPARAMS params;
    params.string = "ab\r\ncd";
    params.origin = CDPoint(1.5, -2.0);
    params.width = 4.0;
    params.height = 5.0;
    params.spacing = 0.5;
    params.angle = 0.25;
    params.position = 22;
    params.fontName = "Face";
    params.charset = charset;
    auto text = std::make_unique<CText>(&params);
    // From here on the values belong to the entity header, not to the text record; they have to
    // agree with what SampleEntityHeader writes.
    text->SetProperty(kPropLineType, 2);
    text->SetProperty(kPropLayer, 4);
    text->SetProperty(kPropScale, 250);
    text->SetGroupID(9);
    text->SetEntName("tx");
    return text;
}

// The expected bytes after the header, in stored order: six doubles, the position, the string, the
// face and the charset. The charset is unsigned so that -1 can be given as 0xFFFFFFFF.
Bytes TextRecord(const std::string& font, unsigned charset)
{
    return Double(1.5) + Double(-2.0) + Double(4.0) + Double(5.0) + Double(0.5) + Double(0.25) + Le32(22) +
           ShortText("ab\r\ncd") + ShortText(font) + Le32(charset);
}

class TextArchiveTest : public ::testing::Test {
protected:
    // The tests change this static, which outlives each of them; the guard keeps one test's
    // version from reaching the next.
    StaticGuard<int> m_version{CStroke::current_version_use_for_ocx};
};

} // namespace

TEST_F(TextArchiveTest, RecordBytesAtTheVersionsWhoseHeaderDiffers)
{
    struct Case {
        int version;
        Bytes header;     // group, line type, layer, scale, then the fill (150) and the name (500)
    };
    const Case cases[] = {
        {100, SampleEntityHeader(100, "tx")},
        {150, SampleEntityHeader(150, "tx")},
        {500, SampleEntityHeader(500, "tx")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Has to be set before storing and stay the same while loading, since the version decides
        // which header fields are written and expected.
        CStroke::current_version_use_for_ocx = c.version;
        auto text = SampleText();
        const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(text.get()); });
        // WriteObject puts the class tag in front of the header; a plain Serialize, as in the
        // stroke-font test, does not.
        EXPECT_EQ(bytes, NewClassTag("CText") + c.header + TextRecord("Face", 128));

        // Success is reported as -1, so starting from 0 makes a loader that never sets it count as
        // failed.
        int failure = 0;
        std::unique_ptr<CText> read = LoadObject<CText>(bytes, failure);
        ASSERT_EQ(failure, -1);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetString(), CString("ab\r\ncd"));
        EXPECT_EQ(read->IsMultilineText(), 1);
        EXPECT_EQ(read->GetOrg(), CDPoint(1.5, -2.0));
        EXPECT_EQ(read->GetCharWidth(), 4.0);
        EXPECT_EQ(read->GetCharHeight(), 5.0);
        EXPECT_EQ(read->GetSpace(), 0.5);
        EXPECT_EQ(read->GetAngle(), 0.25);
        EXPECT_EQ(read->GetPosition(), 22u);
        EXPECT_EQ(read->GetFontName(), CString("Face"));
        EXPECT_EQ(read->GetCharset(), 128);
        EXPECT_EQ(read->GetScale(), 250);
        // Storing the loaded text again also covers the fields not asked for above, such as group,
        // line type, layer and name.
        EXPECT_EQ(Stored([&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
    }
}

TEST_F(TextArchiveTest, AStrokeFontTextIsStoredWithoutAFace)
{
    CStroke::current_version_use_for_ocx = 100;
    auto text = SampleText(-1);
    const Bytes bytes = Stored([&](CArchive& ar) { text->Serialize(ar); });
    // The sample is named "tx", but version 100 stores no name, so the empty one given here makes
    // no difference to the header.
    EXPECT_EQ(bytes, SampleEntityHeader(100, "") + TextRecord("", 0xFFFFFFFF));
    // The face is gone from the text itself too.
    EXPECT_EQ(text->GetFontName(), CString());
    // The record has no class tag to create an object from, so an existing text has to read it.
    auto read = std::make_unique<CText>(0, 0, 1, 0);
    Load(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetFontName(), CString());
    EXPECT_EQ(read->GetCharset(), -1);
}

TEST_F(TextArchiveTest, ATextInsideAListRecordReadsBack)
{
    CStroke::current_version_use_for_ocx = 500;
    CMyObList list;
    auto text = SampleText();
    list.AddTail(text.get());
    const Bytes bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
    // The text belongs to its unique_ptr and was only lent to the list, so the list gives up the
    // pointer before both go out of scope.
    list.RemoveAll();
    CMyObList read;
    Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetCount(), 1);
    // Reading created this entity, and the test takes it over. The list is emptied right after,
    // before an ASSERT below can leave the function early.
    std::unique_ptr<CObject> entity(read.GetHead());
    read.RemoveAll();
    auto* readText = dynamic_cast<CText*>(entity.get());
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->GetString(), CString("ab\r\ncd"));
    EXPECT_EQ(readText->GetEntName(), CString("tx"));
}

TEST_F(TextArchiveTest, TruncatedAndGarbageStreamsFailCleanly)
{
    CStroke::current_version_use_for_ocx = 500;
    auto text = SampleText();
    const Bytes bytes = Stored([&](CArchive& ar) { ar.WriteObject(text.get()); });
    // Runs from the empty stream to one byte short of the whole record; each of these prefixes
    // must be reported as a failure.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        int failure = 0;
        auto read = LoadObject<CText>(Bytes(bytes.begin(), bytes.begin() + (long)cut), failure);
        EXPECT_NE(failure, -1) << "cut at " << cut;
    }
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(31);
    for (int round = 0; round < 200; ++round) {
        Bytes garbage = bytes;
        // Positions may repeat and a byte may be replaced by itself, so a round changes at most
        // four bytes, always starting from an undamaged copy.
        for (int flips = 0; flips < 4; ++flips)
            garbage[random() % garbage.size()] = (unsigned char)random();
        int failure = 0;
        auto read = LoadObject<CText>(garbage, failure);
        // Damage may hit a mere value and still load, so neither outcome is an error; only a text
        // that did load is tried further.
        if (read) {
            // Whatever it read, the text lays itself out.
            EXPECT_NO_FATAL_FAILURE(read->GetMinMax());
        }
    }
}
