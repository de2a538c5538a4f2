// Tests of the text entity's own layout: construction, widths, the outline per position flag, the
// splitting into lines, the fitting of a line, the symbol codes and the full-width form.
#include "core/entities/ListOwnership.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "tests/support/PointChecks.h"
#include "tests/support/StaticGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace point_checks;

constexpr PointsNear ExpectPoints{1e-6};
constexpr PointNear ExpectPoint{1e-6};

// A single-line text of the given size at (x, y) with position flags, spacing 0.
CText MakeText(const char* text, double x, double y, unsigned int position, double width = 10.0,
               double height = 10.0, double spacing = 0.0, double angle = 0.0)
{
    return CText(text, CDPoint(x, y), width, height, spacing, angle, position);
}

std::vector<std::string> StringsOf(CMyObList& lines)
{
    std::vector<std::string> strings;
    for (CStroke* line : ListEntities(lines))
        strings.emplace_back(static_cast<CText*>(line)->GetString().GetString());
    return strings;
}

} // namespace

TEST(TextTest, ConstructorsTakeTheirDefaultsAndTheCurrentFace)
{
    StaticGuard<CString> face(CText::curFontname, "Face");
    CText plain;
    EXPECT_EQ(plain.GetString(), CString());
    EXPECT_EQ(plain.GetCharWidth(), 10.0);
    EXPECT_EQ(plain.GetCharHeight(), 10.0);
    EXPECT_EQ(plain.GetSpace(), 0.0);
    EXPECT_EQ(plain.GetAngle(), 0.0);
    EXPECT_EQ(plain.GetPosition(), 30u);
    EXPECT_EQ(plain.GetFontName(), CString("Face"));
    EXPECT_EQ(plain.GetCharset(), 1);
    EXPECT_EQ(plain.GetRectMode(), 0);
    EXPECT_EQ(plain.GetRect()->GetSize(), 5);
    EXPECT_EQ(plain.GetStrokeType(), 5u);

    // The properties as given, the outline too, its points all at the origin.
    CText given(2, 3, 250, 4);
    EXPECT_EQ(given.GetLineType(), 2);
    EXPECT_EQ(given.GetScale(), 250);
    EXPECT_EQ(given.GetRect()->GetProperty(kPropLayer), 3);
    EXPECT_EQ(given.GetRect()->GetGroupID(), 4);
    ExpectPoints(*given.GetRect(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});

    // Angles are kept as given, not normalised.
    CText turned("a", CDPoint(1, 2), 4, 5, 1, -1.0, 8);
    EXPECT_EQ(turned.GetAngle(), -1.0);
    // The outline has the properties the text took (here those without a view: scale 1).
    EXPECT_EQ(turned.GetScale(), 1);
    EXPECT_EQ(turned.GetRect()->GetScale(), 1);
    EXPECT_EQ(plain.GetRect()->GetScale(), plain.GetScale());

    TEXTPARAMS params;
    params.string = "ab\r\ncd";
    params.origin = CDPoint(3, 4);
    params.width = 6;
    params.fontName = "Other";
    params.charset = -1;
    CText fromParams(&params);
    EXPECT_EQ(fromParams.IsMultilineText(), 1);
    EXPECT_EQ(fromParams.GetFontName(), CString("Other"));
    EXPECT_EQ(fromParams.GetCharset(), -1);

    turned.SetProperty(kPropLayer, 7);
    turned.SetCharset(-1);
    CText copy(&turned);
    EXPECT_EQ(copy.GetString(), CString("a"));
    EXPECT_EQ(copy.GetOrg(), CDPoint(1, 2));
    EXPECT_EQ(copy.GetSpace(), 1.0);
    EXPECT_EQ(copy.GetPosition(), 8u);
    EXPECT_EQ(copy.GetCharset(), -1);
    EXPECT_EQ(copy.GetProperty(kPropLayer), 7);
    EXPECT_EQ(copy.GetRect()->GetProperty(kPropLayer), 7);
}

TEST(TextTest, TheCurrentFaceIsReadAndReplaced)
{
    StaticGuard<CString> face(CText::curFontname);
    EXPECT_EQ(CText::GetCurFontname(), CString("ＭＳ ゴシック"));
    CText::SetCurFontname("Mincho");
    EXPECT_EQ(CText::GetCurFontname(), CString("Mincho"));
    EXPECT_EQ(CText().GetFontName(), CString("Mincho"));
}

TEST(TextTest, WidthCountsHalfACharacterPerByteAndSpacingBetweenCharacters)
{
    struct Case {
        const char* text;
        double width;
        double spacing;
        double want;
    };
    const Case cases[] = {
        {"", 10, 0, 0},
        {"", 10, 1.5, -1.5},            // no character: minus one gap
        {"ab", 10, 1, 11},              // 2 x 10 / 2 + 1 gap
        {"漢", 10, 1, 10},              // one double-byte character, no gap
        {"a漢b", 8, 2, 16 + 2 * 2},      // 4 bytes, 3 characters
        {"\\cab", 10, 1, 11},           // the symbol code is not measured
        {"\\xab", 10, 0, 20},           // no symbol code: all four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CText text = MakeText(c.text, 0, 0, 30, c.width, 10, c.spacing);
        EXPECT_DOUBLE_EQ(text.GetWidth(), c.want);
    }
}

TEST(TextTest, OutlineFollowsThePositionFlags)
{
    // "abcd" at (100, 50): 20 wide, 10 high.
    struct Case {
        unsigned int position;
        double left, bottom;
    };
    const Case cases[] = {
        {0, 100, 40},     // left, top
        {2, 80, 40},      // right, top
        {6, 90, 40},      // centre, top
        {8, 100, 50},     // left, bottom
        {14, 90, 50},     // centre, bottom
        {16, 100, 45},    // left, middle
        {22, 90, 45},     // centre, middle
        {24, 100, 50},    // left, baseline: as bottom
        {30, 90, 50},     // centre, baseline (the default)
        {26, 80, 50},     // right, baseline
        {1 + 8, 100, 50}, // the other horizontal values are placed as left
        {5 + 16, 100, 45},
        {7, 100, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CText text = MakeText("abcd", 100, 50, c.position);
        const double l = c.left;
        const double b = c.bottom;
        ExpectPoints(*text.GetRect(), {{l, b}, {l + 20, b}, {l + 20, b + 10}, {l, b + 10}, {l, b}});
    }
}

TEST(TextTest, OutlineTurnsAboutTheOrigin)
{
    CText text = MakeText("ab", 5, 5, 8, 10, 4, 0, kHalfPi);
    ExpectPoints(*text.GetRect(), {{5, 5}, {5, 15}, {1, 15}, {1, 5}, {5, 5}});
    // SetAngle normalises; the outline follows.
    text.SetAngle(-kPi);
    EXPECT_NEAR(text.GetAngle(), kPi, 1e-12);
    ExpectPoints(*text.GetRect(), {{5, 5}, {-5, 5}, {-5, 1}, {5, 1}, {5, 5}});
    text.SetAngle(CDPoint(5, 9));
    EXPECT_NEAR(text.GetAngle(), kHalfPi, 1e-9);
    // SetOrg moves it.
    text.SetOrg(CDPoint(0, 0));
    ExpectPoints(*text.GetRect(), {{0, 0}, {0, 10}, {-4, 10}, {-4, 0}, {0, 0}}, "moved");
}

TEST(TextTest, AnEmptyTextIsAPointAtThePaperOrigin)
{
    CText text = MakeText("abc", 40, 30, 30);
    text.SetString("");
    text.RecalcRect();
    EXPECT_EQ(text.GetOrg(), CDPoint(0, 0));
    ExpectPoints(*text.GetRect(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

TEST(TextTest, SetStringAndSetPositionLeaveTheOutlineForRecalcRect)
{
    CText text = MakeText("ab", 0, 0, 8);
    text.SetString("abcd");
    text.SetPosition(10);
    ExpectPoints(*text.GetRect(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "stale");
    text.RecalcRect();
    ExpectPoints(*text.GetRect(), {{-20, 0}, {0, 0}, {0, 10}, {-20, 10}, {-20, 0}}, "refreshed");
}

TEST(TextTest, MultiLineTextsStackTheirLinesFromTheReferencePoint)
{
    struct Case {
        unsigned int position;
        double firstLineY;    // reference point of the first line; the others follow 10 below each
    };
    const Case cases[] = {
        {8, 20},      // bottom: the last line at the origin
        {24, 20},     // baseline: the same
        {0, 0},       // top: the first line at the origin
        {16, 10},     // middle: the middle line at the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CText text = MakeText("ab\r\ncdef\r\ng", 0, 0, c.position);
        text.SetProperty(kPropLayer, 6);
        text.SetEntName("n");
        text.SetCharset(-1);
        ASSERT_EQ(text.IsMultilineText(), 1);
        const OwnedList lines(text.SeparateByLRLF());
        EXPECT_EQ(StringsOf(*lines), std::vector<std::string>({"ab", "cdef", "g"}));
        const std::vector<CStroke*> pieces = ListEntities(*lines);
        for (size_t i = 0; i < pieces.size(); ++i) {
            auto* line = static_cast<CText*>(pieces[i]);
            ExpectPoint(line->GetOrg(), 0, c.firstLineY - 10.0 * (double)i);
            EXPECT_EQ(line->IsMultilineText(), 0);
            EXPECT_EQ(line->GetPosition(), c.position);
            // Every line keeps the text's properties, size, face and charset.
            EXPECT_EQ(line->GetProperty(kPropLayer), 6);
            EXPECT_EQ(line->GetRect()->GetProperty(kPropLayer), 6);
            EXPECT_EQ(line->GetEntName(), CString("n"));
            EXPECT_EQ(line->GetCharHeight(), 10.0);
            EXPECT_EQ(line->GetCharset(), -1);
        }
        // The widest line and three heights.
        double width = 0;
        double height = 0;
        text.CalcTotalWidthHight(&width, &height);
        EXPECT_EQ(width, 20.0);
        EXPECT_EQ(height, 30.0);
    }
}

TEST(TextTest, LinesOfATurnedTextStackAcrossIt)
{
    CText text = MakeText("a\r\nb", 10, 10, 8, 10, 5, 0, kHalfPi);
    const OwnedList lines(text.SeparateByLRLF());
    const std::vector<CStroke*> pieces = ListEntities(*lines);
    ASSERT_EQ(pieces.size(), 2u);
    // "Up" of a text turned a quarter left is -x.
    ExpectPoint(static_cast<CText*>(pieces[0])->GetOrg(), 5, 10, 1e-8);
    ExpectPoint(static_cast<CText*>(pieces[1])->GetOrg(), 10, 10, 1e-8);
}

TEST(TextTest, EveryLineBreakMakesATextOfSeveralLinesWithoutLosingAByte)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab\ncd", {"ab", "cd"}},        // a line feed alone
        {"ab\rcd", {"ab", "cd"}},        // a carriage return alone
        {"ab\r\n", {"ab", ""}},          // a text ending in CR LF has an empty last line
        {"no break", {"no break"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CText text = MakeText("x", 0, 0, 8);
        text.SetString(c.text);
        EXPECT_EQ(text.IsMultilineText(), c.lines.size() > 1 ? 1 : 0);
        const OwnedList lines(text.SeparateByLRLF());
        EXPECT_EQ(StringsOf(*lines), c.lines);
    }
}

TEST(TextTest, SpaceWidthAutoFitsALineToTheTarget)
{
    struct Case {
        const char* text;
        double width, target;
        double wantWidth, wantSpacing;
    };
    const Case cases[] = {
        {"abc", 10, 25, 10, 5},          // 15 < 25: two gaps of 5
        {"abc", 10, 12, 8, 0},           // 15 >= 12: narrowed to 12 / 1.5
        {"abc", 10, 15, 10, 0},          // exactly wide enough: narrowed to the same width
        {"a", 10, 20, 10, 0},            // one character: no gap to widen
        {"漢字", 10, 30, 10, 10},        // 4 bytes, 2 characters: d = 20, one gap of 10
        {"\\ca", 10, 25, 10, 5},         // the symbol code counts here
        {"", 10, 0, 10, 0},              // nothing to narrow: the width stays a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CText text = MakeText(c.text, 0, 0, 8);
        text.SetSpace(3);
        text.SetSpaceWidthAuto(c.width, c.target);
        EXPECT_DOUBLE_EQ(text.GetCharWidth(), c.wantWidth);
        EXPECT_DOUBLE_EQ(text.GetSpace(), c.wantSpacing);
    }
}

TEST(TextTest, SymbolCodesAreABackslashAndCRorTAtTheStart)
{
    struct Case {
        const char* text;
        int symbol;
        const char* code;
        const char* rest;
    };
    const Case cases[] = {
        {"\\cAB", 1, "\\c", "AB"},
        {"\\rX", 1, "\\r", "X"},
        {"\\t", 1, "\\t", ""},
        {"\\", 0, "", "\\"},
        {"\\xAB", 0, "", "\\xAB"},
        {"\\C", 0, "", "\\C"},
        {"a\\c", 0, "", "a\\c"},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CText text = MakeText("", 0, 0, 8);
        text.SetString(c.text);
        EXPECT_EQ(text.IsTextWithSymbol(), c.symbol);
        EXPECT_EQ(text.GetSymbolCode(), CString(c.code));
        EXPECT_EQ(text.WithoutSymbolCode(), CString(c.rest));
    }
}

TEST(TextTest, FullWidthReplacesSingleBytesWithTheirShiftJisEquivalents)
{
    struct Case {
        std::string text;
        std::string want;
    };
    const Case cases[] = {
        {" !", "\x81\x40\x81\x49"},
        {"09AZaz", "\x82\x4F\x82\x58\x82\x60\x82\x79\x82\x81\x82\x9A"},
        {"\\~", "\x81\x8F\x81\x50"},                           // yen sign and overline
        {"\"'`-", "\x81\x68\x81\x66\x81\x65\x81\x7C"},
        {"{|}", "\x81\x6F\x81\x62\x81\x70"},
        {"\xA1\xB1\xDD\xDE\xDF", "\x81\x42\x83\x41\x83\x93\x81\x4A\x81\x4B"},   // half-width kana
        {"\x88\x9F" "a", "\x88\x9F\x82\x81"},                  // a double-byte character stays
        {"a\r\n\tb\x7F\x80\xA0\xFD", "\x82\x81\x82\x82"},       // nothing for controls and unused bytes
        {"a\x88", "\x82\x81\x88"},                             // a lone lead byte at the end stays
    };
    for (const Case& c : cases) {
        CText text = MakeText("", 0, 0, 8);
        text.SetString(CString(c.text.data(), (int)c.text.size()));
        const CString wide = text.Mbbtombc();
        EXPECT_EQ(std::string(wide.GetString(), (size_t)wide.GetLength()), c.want) << c.text;
        EXPECT_EQ(text.GetString(), CString(c.text.data(), (int)c.text.size()));
    }
}

TEST(TextTest, DxfStringIsTheValueItself)
{
    CString value = "abc";
    CString buffer = "unused";
    EXPECT_EQ(CText::GetDxfString(&value, buffer), CString("abc"));
    EXPECT_EQ(buffer, CString("unused"));
    EXPECT_EQ(CText::GetDxfString(nullptr, buffer), CString());
    EXPECT_EQ(CText::GetDxfString(value, buffer), CString("abc"));
}
