// Tests of the text exchange: the TEXT and MTEXT reader (fixture files, the groups it takes and their
// order, the line type it builds, blank texts, files cut short or full of garbage), the DWG/DXF output
// (what the database text gets, the symbol frame as lines, the written file as ezdxf sees it) and the
// text styles.
#include "core/dxf/DxfUnits.h"
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LineType2.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbPolyline.h"
#include "platform/dwg/OdDbText.h"
#include "platform/dwg/OdDbTextStyleTable.h"
#include "tests/support/ArchiveRecords.h"
#include "tests/support/DxfAudit.h"
#include "tests/support/DxfFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;

double Radians(double degrees) { return degrees / 180.0 * kPi; }

struct ReadResult : DxfReadState {
    std::unique_ptr<CText> text;
};

class TextDxfTest : public DxfReaderTest {
protected:
    TextDxfTest() : DxfReaderTest("text_dxf_") {}

    ReadResult Read(const std::string& text, int scale = 100)
    {
        return ReadFirstEntity(text, {"TEXT", "MTEXT"}, scale, &ReadResult::text);
    }

    // Reads an entity given by its name and body (group lines); the body ends where the test says.
    ReadResult ReadEntity(const char* name, const std::string& body, int scale = 100)
    {
        return ReadEntityBody(name, body, scale, &ReadResult::text);
    }
};

const std::string kNext = "  0\nLINE\n";

} // namespace

// ---- Reading -----------------------------------------------------------------------------------------

TEST_F(TextDxfTest, TextFromFixture)
{
    ReadResult r = Read(ReadDxfFixture("text_text.dxf"));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, CText::kDxfReadText);
    EXPECT_EQ(r.value, "ENDSEC");
    CText& text = *r.text;
    // The caret notation of the file is undone.
    EXPECT_EQ(text.GetString(), CString("法面^勾配 1:1.5"));
    // A text centred (and in the middle) stands at its alignment point (11, 21).
    EXPECT_DOUBLE_EQ(text.GetOrg().x, 30.0);
    EXPECT_DOUBLE_EQ(text.GetOrg().y, -40.0);
    EXPECT_DOUBLE_EQ(text.GetCharHeight(), 5.0);
    // A double-byte text's factor 0.83 is a width equal to the height.
    EXPECT_DOUBLE_EQ(text.GetCharWidth(), 5.0);
    EXPECT_DOUBLE_EQ(text.GetAngle(), Radians(30));
    EXPECT_EQ(text.GetPosition(), kTextCentre + kTextMiddle);
    EXPECT_EQ(text.GetProperty(kPropLayer), 1);
    ASSERT_GE(text.GetLineType(), 0);
    CLineType2* lineType = types.At(text.GetLineType());
    EXPECT_EQ(lineType->m_style, 0);
    EXPECT_EQ(lineType->m_stdColor, kRed);
    EXPECT_EQ(lineType->m_revColor, kRed);
    // The outline is made for what was read.
    EXPECT_NE(*text.GetRect()->GetPt(0), *text.GetRect()->GetPt(2));
}

TEST_F(TextDxfTest, MtextFromFixture)
{
    ReadResult r = Read(ReadDxfFixture("text_mtext.dxf"));
    ASSERT_TRUE(r.entered);
    EXPECT_EQ(r.kind, CText::kDxfReadMtext);
    EXPECT_EQ(r.value, "LINE");
    CText& text = *r.text;
    // Chunks 3, 3, 1 in file order; the paragraph break becomes a line break, the other inline codes
    // stay, the rotation (50) is not read.
    EXPECT_EQ(text.GetString(), CString("小段は{\\C1;第一}\r\n二段目の最後"));
    EXPECT_DOUBLE_EQ(text.GetOrg().x, -15.0);
    EXPECT_DOUBLE_EQ(text.GetOrg().y, 25.0);
    EXPECT_DOUBLE_EQ(text.GetCharHeight(), 2.5);
    EXPECT_DOUBLE_EQ(text.GetCharWidth(), 2.5);
    EXPECT_EQ(text.GetAngle(), 0.0);
    EXPECT_EQ(text.GetPosition(), kTextCentre + kTextMiddle);
    // A layer name that matches none puts the text on the last layer.
    EXPECT_EQ(text.GetProperty(kPropLayer), 2);
    ASSERT_GE(text.GetLineType(), 0);
    CLineType2* lineType = types.At(text.GetLineType());
    EXPECT_EQ(lineType->m_style, 3);     // DASHDOT
    EXPECT_EQ(lineType->m_stdColor, kBlack);
    EXPECT_EQ(lineType->m_revColor, kWhite);
}

TEST_F(TextDxfTest, TextGroupsGiveSizeAlignmentAndPlace)
{
    struct Case {
        const char* what;
        std::string body;
        double width, height, angle, x, y;
        unsigned int position;
    };
    const Case cases[] = {
        {"no width factor: width = height", " 40\n0.5\n  1\nAB\n" + kNext, 5, 5, 0, 0, 0, kTextLeft + kTextBottom},
        {"double-byte text, factor 0.83", " 40\n0.5\n 41\n0.83\n  1\n法面\n" + kNext, 5, 5, 0, 0, 0, 8},
        {"single-byte text, factor 0.65 (what the output writes)", "  1\nAB\n 40\n0.5\n 41\n0.65\n" + kNext, 5, 5,
         0, 0, 0, 8},
        {"factor 2 on a single-byte text", " 40\n1\n 41\n1.3\n  1\nA\n" + kNext, 20, 10, 0, 0, 0, 8},
        // The width follows the height the entity ends with, whatever the order of the groups.
        {"41 before 40", "  1\n法\n 41\n0.83\n 40\n0.25\n" + kNext, 2.5, 2.5, 0, 0, 0, 8},
        {"centre, middle", "  1\nA\n 72\n1\n 73\n2\n" + kNext, 10, 10, 0, 0, 0, kTextCentre + kTextMiddle},
        {"right, top", "  1\nA\n 72\n2\n 73\n3\n" + kNext, 10, 10, 0, 0, 0, kTextRight + kTextTop},
        {"baseline reads as bottom", "  1\nA\n 72\n0\n 73\n0\n" + kNext, 10, 10, 0, 0, 0, 8},
        // 72 = 4 is "middle": centred both ways on its point, with 73 = 0 or without 73.
        {"middle", "  1\nA\n 72\n4\n" + kNext, 10, 10, 0, 0, 0, kTextCentre + kTextMiddle},
        {"middle on the baseline", "  1\nA\n 72\n4\n 73\n0\n" + kNext, 10, 10, 0, 0, 0, kTextCentre + kTextMiddle},
        {"73 = 9 leaves bottom", "  1\nA\n 72\n2\n 73\n9\n" + kNext, 10, 10, 0, 0, 0, kTextRight + kTextBottom},
        // Aligned and fit without a second point have no way to run along: left at the first point.
        {"fit without its second point", "  1\nA\n 72\n5\n 10\n1\n 20\n2\n 50\n30\n" + kNext, 10, 10,
         Radians(30), 10, 20, kTextLeft + kTextBottom},
        // Left on its baseline a text stands at its insertion point, any other at its alignment point,
        // whatever the order of the groups; a later group overrides.
        {"left on the baseline: the insertion point",
         "  1\nA\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n 10\n5\n" + kNext, 10, 10, 0, 50, 20, 8},
        {"centred: the alignment point", "  1\nA\n 72\n1\n 11\n3\n 21\n4\n 10\n5\n 20\n6\n" + kNext, 10, 10,
         0, 30, 40, kTextCentre + kTextBottom},
        {"centred without an alignment point: the insertion point", "  1\nA\n 72\n1\n 10\n5\n 20\n6\n" + kNext,
         10, 10, 0, 50, 60, kTextCentre + kTextBottom},
        {"angle normalised", "  1\nA\n 50\n-90\n" + kNext, 10, 10, Radians(270), 0, 0, 8},
        {"garbage reads 0", "  1\nA\n 10\nabc\n 40\n1e308\n 41\nx\n 50\nnan\n 72\nzz\n" + kNext, 0, 0, 0, 0, 0, 8},
        // Beyond the int range: the nearest end of it, a mode no text has (checked by the sanitizer build).
        {"modes beyond the int range", "  1\nA\n 72\n1e300\n 73\n2147483648\n" + kNext, 10, 10, 0, 0, 0,
         kTextCentre + kTextBottom},
        {"unknown and high codes skipped", "  1\nA\n 39\n7\n100\nAcDbText\n330\n1F\n1001\nAPP\n" + kNext, 10, 10, 0,
         0, 0, 8},
        // Cut short without a group 0: width and flags stay as the new text had them.
        {"end of file inside the entity", "  1\nA\n 40\n0.5\n 72\n2\n", 10, 5, 0, 0, 0, kTextDefaultPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadResult r = ReadEntity("TEXT", c.body);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, CText::kDxfReadText);
        EXPECT_DOUBLE_EQ(r.text->GetCharWidth(), c.width);
        EXPECT_DOUBLE_EQ(r.text->GetCharHeight(), c.height);
        EXPECT_DOUBLE_EQ(r.text->GetAngle(), c.angle);
        EXPECT_DOUBLE_EQ(r.text->GetOrg().x, c.x);
        EXPECT_DOUBLE_EQ(r.text->GetOrg().y, c.y);
        EXPECT_EQ(r.text->GetPosition(), c.position);
    }
}

// "aligned" (72 = 3) and "fit" (72 = 5) alike run from their insertion point to their alignment point at
// the height the file gives them, the width of their characters spanning the way: the writer's height
// of an "aligned" text is the one its letters keep their shape at in its own font.
TEST_F(TextDxfTest, AlignedAndFitTextsKeepTheirHeightAndSpanByTheirWidth)
{
    for (const char* mode : {"3", "5"}) {
        SCOPED_TRACE(mode);
        // From (10, 10) to (40, 50) mm: 50 mm along the way.
        const std::string body = "  1\nSPAN\n 40\n0.5\n 41\n1\n 72\n" + std::string(mode) +
                                 "\n 10\n1\n 20\n1\n 11\n4\n 21\n5\n" + kNext;
        ReadResult r = ReadEntity("TEXT", body);
        ASSERT_TRUE(r.entered);
        EXPECT_DOUBLE_EQ(r.text->GetCharHeight(), 5.0);
        EXPECT_NEAR(r.text->GetWidth(), 50.0, 1e-9);
        EXPECT_NEAR(r.text->GetAngle(), std::atan2(4.0, 3.0), 1e-12);
        EXPECT_DOUBLE_EQ(r.text->GetOrg().x, 10.0);
        EXPECT_DOUBLE_EQ(r.text->GetOrg().y, 10.0);
        EXPECT_EQ(r.text->GetPosition(), kTextLeft + kTextBottom);
    }
}

TEST_F(TextDxfTest, MtextGroupsGiveStringSizeAndAttachment)
{
    struct Case {
        std::string body;
        const char* string;
        double height;
        unsigned int position;
    };
    const unsigned int L = kTextLeft, C = kTextCentre, R = kTextRight;
    const unsigned int T = kTextTop, M = kTextMiddle, B = kTextBottom;
    const Case cases[] = {
        {"  1\nA\n" + kNext, "A", 10, L + B},
        {"  3\none \n  3\ntwo \n  1\nthree\n" + kNext, "one two three", 10, L + B},
        {"  1\nA\n 71\n1\n" + kNext, "A", 10, L + T},
        {"  1\nA\n 71\n2\n" + kNext, "A", 10, C + T},
        {"  1\nA\n 71\n3\n" + kNext, "A", 10, R + T},
        {"  1\nA\n 71\n4\n" + kNext, "A", 10, L + M},
        {"  1\nA\n 71\n5\n" + kNext, "A", 10, C + M},
        {"  1\nA\n 71\n6\n" + kNext, "A", 10, R + M},
        {"  1\nA\n 71\n7\n" + kNext, "A", 10, L + B},
        {"  1\nA\n 71\n8\n" + kNext, "A", 10, C + B},
        {"  1\nA\n 71\n9\n" + kNext, "A", 10, R + B},
        {"  1\nA\n 71\n0\n" + kNext, "A", 10, R + B},
        {"  1\nA\n 71\nabc\n" + kNext, "A", 10, R + B},
        // 41 (the box width) and 50 are not read; 40 sets width and height.
        {" 40\n0.3\n 41\n99\n 50\n90\n  1\nA\n" + kNext, "A", 3, L + B},
        // Cut short: flags as the new text had them.
        {"  1\nA\n 71\n5\n", "A", 10, kTextDefaultPosition},
        // Paragraph breaks become line breaks, also where a chunk ends between the backslash and the P;
        // an escaped backslash, other codes and a double-byte character whose trail byte is a backslash's
        // (表 is 0x95 0x5C) stay as they stand.
        {"  1\nA\\PB\\P\n" + kNext, "A\r\nB\r\n", 10, L + B},
        {"  3\nA\\\n  1\nPB\n" + kNext, "A\r\nB", 10, L + B},
        {"  1\nA\\\\PB\\pxqc;\\LC\\l\n" + kNext, "A\\\\PB\\pxqc;\\LC\\l", 10, L + B},
        {"  1\n表P表\\P\n" + kNext, "表P表\r\n", 10, L + B},
        // The groups after an embedded object (101) are the object's, a string and an attachment too.
        {" 40\n0.3\n 71\n5\n  1\nA\n101\nEmbedded Object\n 40\n40\n 71\n1\n  1\nB\n" + kNext, "A", 3, C + M},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ReadResult r = ReadEntity("MTEXT", c.body);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, CText::kDxfReadMtext);
        EXPECT_EQ(r.text->GetString(), CString(c.string));
        EXPECT_DOUBLE_EQ(r.text->GetCharHeight(), c.height);
        EXPECT_DOUBLE_EQ(r.text->GetCharWidth(), c.height);
        EXPECT_EQ(r.text->GetAngle(), 0.0);
        EXPECT_EQ(r.text->GetPosition(), c.position);
    }
}

TEST_F(TextDxfTest, StringsAndWhatTheReaderAnswers)
{
    struct Case {
        const char* name;
        std::string body;
        int kind;
        const char* string;
        const char* valueLeft;
    };
    const Case cases[] = {
        {"TEXT", "  1\n\n" + kNext, CText::kDxfReadBlank, "", "LINE"},
        {"TEXT", "  1\n   \n" + kNext, CText::kDxfReadBlank, "   ", "LINE"},
        {"TEXT", " 40\n1\n" + kNext, CText::kDxfReadBlank, "", "LINE"},
        {"MTEXT", "  3\n  \n  1\n \n" + kNext, CText::kDxfReadBlank, "   ", "LINE"},
        {"TEXT", "  1\n  A\n" + kNext, CText::kDxfReadText, "  A", "LINE"},
        // A later group 1 of a TEXT replaces the string.
        {"TEXT", "  1\nA\n  1\nB\n" + kNext, CText::kDxfReadText, "B", "LINE"},
        // Caret notation: "^ " a caret, ^A .. ^_ controls; "^@", a caret before other text and one at the end
        // stay; the trail byte 0x5E of a double-byte character is no caret.
        {"TEXT", "  1\na^ b^Ic^@d^ae^\n" + kNext, CText::kDxfReadText, "a^b\tc^@d^ae^", "LINE"},
        {"TEXT", "  1\n\x83\x5E^ \n" + kNext, CText::kDxfReadText, "\x83\x5E^", "LINE"},
        {"TEXT", "  1\n\\cSYMBOL\n" + kNext, CText::kDxfReadText, "\\cSYMBOL", "LINE"},
        // Nothing but a symbol code, or blanks after it: blank.
        {"TEXT", "  1\n\\c\n" + kNext, CText::kDxfReadBlank, "\\c", "LINE"},
        {"TEXT", "  1\n\\r  \n" + kNext, CText::kDxfReadBlank, "\\r  ", "LINE"},
        {"TEXT", "  1\n\\x\n" + kNext, CText::kDxfReadText, "\\x", "LINE"},
        // The file ends after the name: nothing read, a blank text.
        {"TEXT", "", CText::kDxfReadBlank, "", "TEXT"},
        // Another name: nothing is read.
        {"LINE", "  1\nA\n" + kNext, 0, "", "LINE"},
        {"text", "  1\nA\n" + kNext, 0, "", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.body);
        ReadResult r = ReadEntity(c.name, c.body);
        ASSERT_TRUE(r.entered);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text->GetString(), CString(c.string));
        EXPECT_EQ(r.value, c.valueLeft);
    }
}

TEST_F(TextDxfTest, LineTypeOnlyFromLinetypeOrColourGroups)
{
    struct Case {
        const char* body;
        bool built;
        int style;
        COLORREF colour, reverse;
    };
    const Case cases[] = {
        {"  1\nA\n  8\nwalls\n", false, 0, 0, 0},
        {"  1\nA\n 62\n1\n", true, 0, kRed, kRed},
        {"  1\nA\n 62\n7\n", true, 0, kBlack, kWhite},
        {"  1\nA\n  6\nHIDDEN\n", true, 1, kBlack, kWhite},
    };
    for (const char* name : {"TEXT", "MTEXT"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.body);
            types.InitLType();
            ReadResult r = ReadEntity(name, c.body + kNext);
            ASSERT_TRUE(r.entered);
            if (!c.built) {
                EXPECT_EQ(r.text->GetLineType(), -1) << "the text follows its layer";
                EXPECT_EQ(types.GetSize(), 0);
                continue;
            }
            ASSERT_EQ(types.GetSize(), 1);
            CLineType2* lineType = types.At(0);
            EXPECT_EQ(lineType->m_style, c.style);
            EXPECT_EQ(lineType->m_stdColor, c.colour);
            EXPECT_EQ(lineType->m_revColor, c.reverse);
            EXPECT_EQ(lineType->m_width, 1);
        }
    }
}

TEST_F(TextDxfTest, TruncatedAndGarbageFilesEndCleanly)
{
    for (const char* name : {"text_text.dxf", "text_mtext.dxf"}) {
        const std::string full = ReadDxfFixture(name);
        ASSERT_FALSE(full.empty()) << name;
        const size_t from = full.find("ENTITIES");
        for (size_t cut = from; cut <= full.size(); ++cut) {
            ReadResult r = Read(full.substr(0, cut));
            if (!r.entered)
                continue;
            EXPECT_TRUE(r.kind == CText::kDxfReadBlank || r.kind == CText::kDxfReadText ||
                        r.kind == CText::kDxfReadMtext)
                << name << " cut at " << cut;
            EXPECT_TRUE(std::isfinite(r.text->GetCharWidth()));
        }
    }

    std::mt19937 random(2115);
    for (int round = 0; round < 200; ++round) {
        const bool mtext = round % 2 == 1;
        ReadResult r = Read((mtext ? "  0\nMTEXT\n" : "  0\nTEXT\n") + GroupLikeNoise(random));
        ASSERT_TRUE(r.entered);
        EXPECT_TRUE(std::isfinite(r.text->GetOrg().x) && std::isfinite(r.text->GetOrg().y));
        EXPECT_TRUE(std::isfinite(r.text->GetCharWidth()) && std::isfinite(r.text->GetCharHeight()));
        EXPECT_TRUE(std::isfinite(r.text->GetAngle()));
        std::unique_ptr<CLine> edge(r.text->GetEdgeLine());
        EXPECT_NE(edge, nullptr);
    }
    for (const char* attachment : {"1e300", "-1e300", "2147483648"}) {
        ReadResult r = ReadEntity("MTEXT", std::string("  1\nA\n 71\n") + attachment + "\n" + kNext);
        ASSERT_TRUE(r.entered) << attachment;
    }
    for (const std::string& noise : NoiseTexts(2115)) {
        ReadResult r = ReadEntity("MTEXT", noise);
        ASSERT_TRUE(r.entered);
        EXPECT_TRUE(std::isfinite(r.text->GetCharHeight()));
    }
}

// ---- Writing -----------------------------------------------------------------------------------------

class TextDwgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(_dxf_mm_m(), 1000.0);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
    }

    static std::unique_ptr<CText> MakeText(const char* string, double width, double height, double spacing,
                                           double angle, unsigned int position, CDPoint origin = {100, 200})
    {
        auto text = std::make_unique<CText>(CString(string), origin, width, height, spacing, angle, position);
        text->SetProperty(kPropLineType, 0);
        return text;
    }

    // Writes text at 1:100 with the paper origin at (0, 0) and the output origin at (10, 20).
    void Write(CText& text)
    {
        CLineType2 solid("", kStyleSolid, 1, kBlack, kWhite, 0);
        CDPoint paper(0, 0), output(10, 20);
        text.WriteDxf(m_db, 100, &paper, &output, "A", nullptr, &solid);
    }

    OdDbTextPtr WrittenText(size_t index = 0) const
    {
        if (index >= m_modelSpace->entities().size())
            return nullptr;
        return OdDbTextPtr(m_modelSpace->entities()[index]);
    }

    OdDbDatabasePtr m_db;
    OdDbBlockTableRecordPtr m_modelSpace;
};

TEST_F(TextDwgTest, WidthFactorAndSpacesFollowTheString)
{
    struct Case {
        const char* string;
        double width, height, spacing;
        double factor;
        const char* written;
    };
    const Case cases[] = {
        {"ABC", 5, 5, 0, 0.65, "ABC"},
        {"ABC", 10, 5, 0, 0.65, "ABC"},
        {"法面", 5, 5, 0, 0.83, "法面"},
        {"A法", 5, 5, 0, 0.65, "A法"},
        // Symbol code: the characters only, and the single-byte factor.
        {"\\c法面", 5, 5, 0, 0.65, "法面"},
        // A spacing of a character width: one full-width space between characters.
        {"ABC", 5, 5, 5, 0.65, "A　B　C"},
        {"法面A", 4, 4, 8, 0.83, "法　　面　　A"},
        {"A", 5, 5, 5, 0.65, "A"},
        // Less than half a width rounds to none; a spacing out of all proportion to the width gives a
        // bounded run.
        {"AB", 5, 5, 2.4, 0.65, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.string);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        auto text = MakeText(c.string, c.width, c.height, c.spacing, 0, kTextDefaultPosition);
        Write(*text);
        OdDbTextPtr out = WrittenText();
        ASSERT_FALSE(out.isNull());
        EXPECT_DOUBLE_EQ(out->widthFactor(), c.width / c.height * c.factor);
        EXPECT_EQ(out->textString(), OdString(c.written));
        EXPECT_DOUBLE_EQ(out->height(), c.height / 10.0);
    }

    m_db = OdDbDatabase::createObject();
    m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
    auto wide = MakeText("AB", 1e-9, 5, 1e9, 0, kTextDefaultPosition);
    Write(*wide);
    OdDbTextPtr out = WrittenText();
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out->textString().getLength(), 2 + 100);
}

TEST_F(TextDwgTest, PlaceRotationAndModes)
{
    struct Case {
        unsigned int position;
        OdDb::TextHorzMode horizontal;
        OdDb::TextVertMode vertical;
    };
    const Case cases[] = {
        {kTextLeft + kTextTop, OdDb::kTextLeft, OdDb::kTextTop},
        {kTextRight + kTextBottom, OdDb::kTextRight, OdDb::kTextBottom},
        {kTextCentre + kTextMiddle, OdDb::kTextCenter, OdDb::kTextVertMid},
        {kTextCentre + kTextBaseline, OdDb::kTextCenter, OdDb::kTextBase},
        {1 + kTextBaseline, OdDb::kTextCenter, OdDb::kTextBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        auto text = MakeText("AB", 5, 5, 0, Radians(90), c.position);
        Write(*text);
        OdDbTextPtr out = WrittenText();
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(out->horizontalMode(), c.horizontal);
        EXPECT_EQ(out->verticalMode(), c.vertical);
        EXPECT_DOUBLE_EQ(out->rotation(), Radians(90));
        EXPECT_EQ(out->oblique(), 0.0);
        // The origin, moved to the output origin and scaled.
        EXPECT_DOUBLE_EQ(out->alignmentPoint().x, 10 + 10.0);
        EXPECT_DOUBLE_EQ(out->alignmentPoint().y, 20 + 20.0);
        // The position: 13 % of the height along the left edge from the first corner.
        CLine* outline = text->GetRect();
        const CDPoint& corner = *outline->GetPt(4);
        const CDPoint& above = *outline->GetPt(3);
        EXPECT_NEAR(out->position().x, 10 + (corner.x + 0.13 * (above.x - corner.x)) / 10.0, 1e-12);
        EXPECT_NEAR(out->position().y, 20 + (corner.y + 0.13 * (above.y - corner.y)) / 10.0, 1e-12);
        EXPECT_EQ(out->textStyle(), m_db->standardTextStyleId());
        EXPECT_EQ(out->layer(), OdString("A"));
    }
}

// Loading leaves the outline stale until the text is drawn or measured; a text loaded and written at
// once is placed where the text written before saving was, not at the origin of the outline's cache.
TEST_F(TextDwgTest, TextLoadedFromItsRecordIsPlacedAsBeforeSaving)
{
    for (const char* string : {"AB", "\\cA"}) {
        SCOPED_TRACE(string);
        auto saved = MakeText(string, 5, 5, 0, Radians(30), kTextCentre + kTextMiddle);
        std::unique_ptr<CText> loaded = archive_bytes::ReadRecord<CText>(archive_bytes::WriteRecord(*saved, 500), 500);
        m_db = OdDbDatabase::createObject();
        m_modelSpace = m_db->getModelSpaceId().safeOpenObject(OdDb::kForRead);
        Write(*saved);
        Write(*loaded);
        OdDbTextPtr before = WrittenText(0);
        ASSERT_FALSE(before.isNull());
        // A symbol text writes its frame after it: the second text follows the first one's entities.
        OdDbTextPtr after = WrittenText(m_modelSpace->entities().size() / 2);
        ASSERT_FALSE(after.isNull());
        EXPECT_EQ(after->position().x, before->position().x);
        EXPECT_EQ(after->position().y, before->position().y);
    }
}

TEST_F(TextDwgTest, SymbolFrameGoesOutAsLinesAndEmptyTextsAsNothing)
{
    auto circled = MakeText("\\cA", 5, 5, 0, 0, kTextDefaultPosition);
    Write(*circled);
    auto squared = MakeText("\\rB", 5, 5, 0, 0, kTextDefaultPosition);
    Write(*squared);
    const auto& entities = m_modelSpace->entities();
    ASSERT_EQ(entities.size(), 4u);
    EXPECT_EQ(OdDbTextPtr(entities[0])->textString(), OdString("A"));
    EXPECT_STREQ(entities[1]->className(), "OdDbCircle");
    EXPECT_EQ(OdDbTextPtr(entities[2])->textString(), OdString("B"));
    EXPECT_STREQ(entities[3]->className(), "OdDbPolyline");

    // An empty text, and one whose height no database text can take, write nothing.
    auto empty = MakeText("", 5, 5, 0, 0, kTextDefaultPosition);
    Write(*empty);
    auto flat = MakeText("A", 5, 0, 0, 0, kTextDefaultPosition);
    Write(*flat);
    EXPECT_EQ(m_modelSpace->entities().size(), 4u);
}

// A text of several lines goes out as its lines, the first at the text's point, each next one a line
// height lower (5 mm at 1:100: 0.5 m); an empty line writes nothing.
TEST_F(TextDwgTest, TextOfSeveralLinesGoesOutAsItsLines)
{
    auto text = MakeText("上\r\n\r\n下", 5, 5, 0, 0, kTextLeft + kTextTop);
    Write(*text);
    ASSERT_EQ(m_modelSpace->entities().size(), 2u);
    EXPECT_EQ(WrittenText(0)->textString(), OdString("上"));
    EXPECT_EQ(WrittenText(1)->textString(), OdString("下"));
    EXPECT_NEAR(WrittenText(0)->alignmentPoint().x, 20.0, 1e-9);
    EXPECT_NEAR(WrittenText(0)->alignmentPoint().y, 40.0, 1e-9);
    EXPECT_NEAR(WrittenText(1)->alignmentPoint().x, 20.0, 1e-9);
    EXPECT_NEAR(WrittenText(1)->alignmentPoint().y, 39.0, 1e-9);
}

TEST_F(TextDwgTest, AddStyleCreatesAndUpdates)
{
    const OdDbObjectId id = CText::addStyle(m_db.get(), "mincho", 2.5, 0.8, 3.0, 0.1, "txt", "", false,
                                            "ＭＳ 明朝", true, false, 128, 49);
    OdDbTextStyleTablePtr table = m_db->getTextStyleTableId().safeOpenObject(OdDb::kForRead);
    ASSERT_EQ(table->getAt("mincho"), id);
    OdDbTextStyleTableRecordPtr style = id.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(style->getName(), OdString("mincho"));
    EXPECT_EQ(style->textSize(), 2.5);
    EXPECT_EQ(style->xScale(), 0.8);
    EXPECT_EQ(style->priorSize(), 3.0);
    EXPECT_EQ(style->obliquingAngle(), 0.1);
    EXPECT_EQ(style->fileName(), OdString("txt"));
    EXPECT_TRUE(style->bigFontFileName().isEmpty());
    EXPECT_FALSE(style->isShapeFile());
    OdString typeface;
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    style->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(typeface, OdString("ＭＳ 明朝"));
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 128);
    EXPECT_EQ(pitch, 49);

    // The same name again updates the record; a shape file keeps 22.45 as its last height.
    const OdDbObjectId again =
        CText::addStyle(m_db.get(), "MINCHO", 5.0, 1.0, 3.0, 0.0, "romans.shx", "bigfont.shx", true, "", false,
                        false, 0, 0);
    EXPECT_EQ(again, id);
    EXPECT_EQ(style->textSize(), 5.0);
    EXPECT_EQ(style->priorSize(), 22.45);
    EXPECT_EQ(style->fileName(), OdString("romans.shx"));
    EXPECT_EQ(style->bigFontFileName(), OdString("bigfont.shx"));
    // The shape-file flag is given only to a new record; the face stays.
    EXPECT_FALSE(style->isShapeFile());
    style->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(typeface, OdString("ＭＳ 明朝"));
}

TEST_F(TextDwgTest, IndependentReaderReadsTheWrittenTexts)
{
    const fs::path folder = fs::temp_directory_path() / ("text-dxf-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    auto japanese = MakeText("法面勾配", 4, 5, 0, Radians(30), kTextCentre + kTextMiddle, {110, 220});
    auto latin = MakeText("AB", 5, 5, 0, 0, kTextLeft + kTextBaseline, {0, 0});
    auto right = MakeText("1:1.5", 2.5, 2.5, 0, Radians(180), kTextRight + kTextTop, {-50, 0});
    CLineType2 red("", kStyleSolid, 1, RGB(255, 0, 0), RGB(255, 0, 0), 0);
    CDPoint paper(100, 200), output(10, 20);
    for (CText* text : {japanese.get(), latin.get(), right.get()})
        text->WriteDxf(m_db, 100, &paper, &output, "法面", nullptr, &red);
    const fs::path file = folder / "texts.dxf";
    m_db->writeFile(file.c_str());
    const std::vector<std::string> listing = dxf_audit::Audit(file);
    fs::remove_all(folder);

    EXPECT_EQ(dxf_audit::Problems(listing), std::vector<std::string>());
    std::vector<std::string> texts = dxf_audit::LinesStartingWith(listing, {"TEXT "});
    ASSERT_EQ(texts.size(), 3u);
    auto field = [](const std::string& line, const std::string& name) {
        const size_t at = line.find(" " + name + "=");
        if (at == std::string::npos)
            return std::string("(none)");
        const size_t from = at + name.size() + 2;
        return name == "text" ? line.substr(from) : line.substr(from, line.find(' ', from) - from);
    };
    EXPECT_EQ(field(texts[0], "layer"), "法面");
    EXPECT_EQ(field(texts[0], "text"), "法面勾配");
    EXPECT_EQ(field(texts[0], "height"), "0.5");
    EXPECT_EQ(field(texts[0], "width"), "0.664");
    EXPECT_EQ(field(texts[0], "rotation"), "30");
    EXPECT_EQ(field(texts[0], "halign"), "1");
    EXPECT_EQ(field(texts[0], "valign"), "2");
    EXPECT_EQ(field(texts[0], "style"), "Standard");
    EXPECT_NE(texts[0].find(" align=(11, 22, 0) "), std::string::npos) << texts[0];
    EXPECT_EQ(field(texts[1], "text"), "AB");
    EXPECT_EQ(field(texts[1], "width"), "0.65");
    EXPECT_EQ(field(texts[1], "halign"), "0");
    EXPECT_EQ(field(texts[1], "valign"), "0");
    EXPECT_EQ(field(texts[2], "rotation"), "180");
    EXPECT_EQ(field(texts[2], "halign"), "2");
    EXPECT_EQ(field(texts[2], "valign"), "3");
    EXPECT_EQ(field(texts[2], "height"), "0.25");
}
