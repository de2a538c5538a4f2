// Tests of CString (Shift-JIS byte semantics: searching, trimming and case never touch a trail byte)
// and of CStringW. Literals here are Shift-JIS: "ソ" is 0x83 0x5C, "表" 0x95 0x5C, "ア" 0x83 0x41,
// "ビ" 0x83 0x72, the full-width space "　" 0x81 0x40.
#include "platform/base/Exception.h"
#include "platform/base/String.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Built from pointer and length instead of a C string, so an embedded NUL survives and the
// comparison sees every byte that GetLength counts.
std::string Bytes(const CString& s)
{
    return std::string(s.GetString(), (size_t)s.GetLength());
}

// Guards the encoding the literals are compiled to. With UTF-8 literals "ソ" would take three
// bytes, and the offsets and lengths expected by the later tests would no longer fit.
TEST(CStringTest, LiteralsAreShiftJis)
{
    // The cases below rely on these byte values.
    EXPECT_EQ(std::string("ソ"), "\x83\x5C");
    EXPECT_EQ(std::string("表"), "\x95\x5C");
    EXPECT_EQ(std::string("　"), "\x81\x40");
}

TEST(CStringTest, ConstructionAndLength)
{
    EXPECT_EQ(CString((const char*)nullptr).GetLength(), 0);
    // Length counts bytes, not characters: three double-byte characters give 6.
    EXPECT_EQ(CString("のり面").GetLength(), 6);
    // With an explicit length the text may contain NUL; without one it would stop after "a".
    EXPECT_EQ(Bytes(CString("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(CString('x', 3), "xxx");
    // A negative repeat count gives an empty string, whereas a negative length for a text pointer
    // throws, as the next line shows.
    EXPECT_EQ(CString('x', -2), "");
    EXPECT_THROW(CString("abc", -1), CInvalidArgException);
    // Null is accepted as empty text only without a length. Null with a length of 2 is refused,
    // and Append further down follows the same rule.
    EXPECT_THROW(CString(nullptr, 2), CInvalidArgException);

    CString s("ab");
    s += "cd";
    s += 'e';
    s += CString("f");
    // Appending null leaves the text as it is, so the expected result runs straight from "f" to
    // "g".
    s += (const char*)nullptr;
    // The length limits what is taken: only "gh" of the four characters.
    s.Append("ghij", 2);
    s.AppendChar('!');
    EXPECT_EQ(s, "abcdefgh!");
    EXPECT_EQ("<" + s + '>', "<abcdefgh!>");
    EXPECT_THROW(s.Append(nullptr, 1), CInvalidArgException);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, FindNeverMatchesATrailByte)
{
    struct Case {
        const char* text;
        char ch;
        // A byte offset, as is the expected result. In "a\ソ\" ソ fills bytes 2 and 3, so a search
        // from 2 finds the backslash at 4 and passes over the 0x5C at 3.
        int start;
        int expected;
    } cases[] = {
        {"ソ", '\\', 0, -1},
        {"表示", '\\', 0, -1},
        {"ソ\\", '\\', 0, 2},
        {"a\\ソ\\", '\\', 2, 4},
        {"ソ\\", '\\', 1, 2},  // a start on a trail byte begins at the next character
        {"ア", 'A', 0, -1},
        {"　@", '@', 0, 2},
        {"abc", 'c', 3, -1},
        {"abc", 'a', -1, -1},
        {"", 'a', 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.ch, c.start), c.expected) << c.text << " / " << c.ch;
}

// A match has to begin on a character boundary and cover whole characters. An empty pattern
// matches at the start offset itself, up to and including the length: in "abc" a start of 3 gives
// 3, but 4 gives -1.
TEST(CStringTest, FindTextMatchesWholeCharactersOnly)
{
    struct Case {
        const char* text;
        const char* pattern;
        int start;
        int expected;
    } cases[] = {
        {"表示", "\\", 0, -1},
        {"表示", "示", 0, 2},
        {"表示", "\\\x8E", 0, -1}, // trail of 表 and lead of 示
        {"表", "\x95", 0, -1},      // a lone lead byte is not the whole character
        {"ソソ\\x", "\\x", 0, 4},
        {"abcabc", "bc", 2, 4},
        {"abc", "", 2, 2},
        {"abc", "", 3, 3},
        {"abc", "", 4, -1},
        {"abc", "c", -1, -1},
        {"abc", "abcd", 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.pattern, c.start), c.expected) << c.text << " / " << c.pattern;
    // A null pattern is not treated like an empty one, which would match at 0.
    EXPECT_EQ(CString("abc").Find((const char*)nullptr), -1);
}

TEST(CStringTest, ReverseFindAndFindOneOf)
{
    // The bytes are 83 5C 5C 83 5C. A plain backward scan would stop at the trail byte at 4; the
    // only real backslash is at 2.
    EXPECT_EQ(CString("ソ\\ソ").ReverseFind('\\'), 2);
    EXPECT_EQ(CString("ソソ").ReverseFind('\\'), -1);
    EXPECT_EQ(CString("a/b/c").ReverseFind('/'), 3);

    struct Case {
        const char* text;
        // A set of whole characters, not of bytes. In "アB" the trail byte 0x41 at offset 1 equals
        // 'A' but is passed over, and the result is the 'B' at 2.
        const char* set;
        int expected;
    } cases[] = {
        {"ソa", "\\a", 2},
        {"abソ", "ソ", 2},
        {"ソ", "\x83", -1}, // a lone lead byte in the set is not ソ
        {"アB", "AB", 2},
        {"abc", "", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).FindOneOf(c.set), c.expected) << c.text;
}

TEST(CStringTest, ReplaceAndRemoveKeepDoubleByteCharacters)
{
    CString s("ソ\\表\\");
    EXPECT_EQ(s.Replace('\\', '/'), 2);
    EXPECT_EQ(s, "ソ/表/");
    // Replacing a character by itself counts as no replacement, although the text holds two
    // slashes.
    EXPECT_EQ(s.Replace('/', '/'), 0);

    struct Case {
        const char* text;
        // Null and empty both mean there is nothing to look for: the count is 0 and the text stays
        // unchanged.
        const char* oldText;
        // Null deletes each match. Matches do not overlap: in "aaa" the first "aa" becomes "b" and
        // the search goes on behind it, giving "ba" and a count of 1.
        const char* newText;
        int count;
        const char* expected;
    } cases[] = {
        {"表\\表", "\\", "/", 1, "表/表"},
        {"表表", "表", "x", 2, "xx"},
        {"表示", "\\\x8E", "x", 0, "表示"},
        {"aaa", "aa", "b", 1, "ba"},
        {"a-b-c", "-", nullptr, 2, "abc"},
        {"abc", "", "x", 0, "abc"},
        {"abc", nullptr, "x", 0, "abc"},
        {"のり面", "り", "ﾘ", 1, "のﾘ面"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.Replace(c.oldText, c.newText), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }

    // Four bytes here are 0x5C, but only the two that are characters of their own are removed; the
    // trail bytes of ソ and 表 stay.
    CString removed("ソ\\表\\a");
    EXPECT_EQ(removed.Remove('\\'), 2);
    EXPECT_EQ(removed, "ソ表a");
}

// Out-of-range arguments are clipped and never throw. A negative start becomes 0 without
// shortening the count, so Mid(-1, 2) gives "ab" and not "a". The INT_MAX rows cover start plus
// count exceeding the range of int, as in 1 + INT_MAX.
TEST(CStringTest, ExtractionClipsLikeTheClassLibrary)
{
    const CString s("abcdef");
    struct Case {
        CString actual;
        const char* expected;
    } cases[] = {
        {s.Mid(2), "cdef"},
        {s.Mid(-5), "abcdef"},
        {s.Mid(6), ""},
        {s.Mid(9), ""},
        {s.Mid(-1, 2), "ab"},
        {s.Mid(4, 10), "ef"},
        {s.Mid(7, 1), ""},
        {s.Mid(2, -1), ""},
        {s.Mid(1, INT_MAX), "bcdef"},
        {s.Mid(INT_MAX, INT_MAX), ""},
        {s.Left(2), "ab"},
        {s.Left(-1), ""},
        {s.Left(10), "abcdef"},
        {s.Right(2), "ef"},
        {s.Right(-1), ""},
        {s.Right(10), "abcdef"},
        {CString("abcxabc").SpanIncluding("cba"), "abc"},
        {CString("ソソ\\").SpanIncluding("ソ"), "ソソ"},
        {CString("abc,d").SpanExcluding(",;"), "abc"},
        {CString("ソ\\").SpanExcluding("\\"), "ソ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(CStringTest, InsertAndDeleteClip)
{
    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers and each row can
        // carry its own edit.
        int (*edit)(CString&);
        // The edit's return value, which is the length after the edit. Positions are clipped:
        // Insert at 99 appends to the six characters and returns 8, and Delete(-1, 2) starts at 0
        // and still removes two characters, returning 4.
        int length;
        const char* expected;
    } cases[] = {
        {[](CString& s) { return s.Insert(-3, 'x'); }, 7, "xabcdef"},
        {[](CString& s) { return s.Insert(99, "yz"); }, 8, "abcdefyz"},
        {[](CString& s) { return s.Insert(2, (const char*)nullptr); }, 6, "abcdef"},
        {[](CString& s) { return s.Delete(4, 10); }, 4, "abcd"},
        {[](CString& s) { return s.Delete(-1, 2); }, 4, "cdef"},
        {[](CString& s) { return s.Delete(7, 1); }, 6, "abcdef"},
        {[](CString& s) { return s.Delete(1); }, 5, "acdef"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, so no edit builds on the one before.
        CString s("abcdef");
        EXPECT_EQ(c.edit(s), c.length);
        EXPECT_EQ(s, c.expected);
    }
}

// A string argument is a set of characters: TrimLeft("ab") strips "abba" from "abba c" and stops
// at the space. Trimming on the right has to know where characters begin: "ソ\\" with two
// backslashes ends in three 0x5C bytes, of which the first belongs to ソ and must stay.
TEST(CStringTest, Trim)
{
    struct Case {
        CString& (*trim)(CString&);
        const char* text;
        const char* expected;
    } cases[] = {
        {[](CString& s) -> CString& { return s.Trim(); }, "  \t abc \r\n\v\f", "abc"},
        {[](CString& s) -> CString& { return s.Trim(); }, "　ab", "　ab"}, // only ASCII white space
        {[](CString& s) -> CString& { return s.TrimLeft(); }, "  a  ", "a  "},
        {[](CString& s) -> CString& { return s.TrimRight(); }, "  a  ", "  a"},
        {[](CString& s) -> CString& { return s.TrimRight('\\'); }, "ソ", "ソ"},
        {[](CString& s) -> CString& { return s.TrimRight('\\'); }, "ソ\\\\", "ソ"},
        {[](CString& s) -> CString& { return s.TrimRight('@'); }, "a　", "a　"},
        {[](CString& s) -> CString& { return s.Trim('x'); }, "xxaxx", "a"},
        {[](CString& s) -> CString& { return s.TrimLeft("ab"); }, "abba c", " c"},
        {[](CString& s) -> CString& { return s.Trim("　"); }, "　ab　", "ab"},
        {[](CString& s) -> CString& { return s.TrimRight("A"); }, "アA", "ア"},
        {[](CString& s) -> CString& { return s.Trim(); }, "   ", ""},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(c.trim(s), c.expected) << c.text;
    }
}

TEST(CStringTest, Tokenize)
{
    struct Case {
        const char* text;
        const char* tokens;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b,,c", ",", {"a", "b", "c"}},
        {"  x  y ", " ", {"x", "y"}},
        {"赤、青、", "、", {"赤", "青"}},
        {"アAイ", "A", {"ア", "イ"}}, // the trail byte of ア is 'A' but no delimiter
        {"abc", "", {"abc"}},         // no delimiters: one token, then the end
        {",,,", ",", {}},
        {"", ",", {}},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        std::vector<std::string> tokens;
        // Tokenize both reads and updates this position, so the same variable has to be passed to
        // each call.
        int start = 0;
        // Bounds the loop, so that a Tokenize that never reported the end would fail the check on
        // start below instead of hanging the test.
        for (int guard = 0; guard < 10; ++guard) {
            CString token = text.Tokenize(c.tokens, start);
            // The end is reported by a call of its own, after the last token: "a,b,,c" takes three
            // calls for its tokens and a fourth that sets -1. An empty token alone would not tell.
            if (start == -1) {
                EXPECT_TRUE(token.IsEmpty());
                break;
            }
            tokens.push_back(Bytes(token));
        }
        EXPECT_EQ(start, -1) << c.text;
        EXPECT_EQ(tokens, c.expected) << c.text;
    }
    // A negative start counts as already at the end: no token is returned and the position is
    // normalised to -1.
    int negative = -3;
    EXPECT_EQ(CString("abc").Tokenize(",", negative), "");
    EXPECT_EQ(negative, -1);
}

// Folding trail bytes would change characters: ビ ends in 0x72, which is 'r', and ア in 0x41, which
// is 'A'. Reversal turns the order of the characters but keeps the two bytes of each pair in
// order.
TEST(CStringTest, CaseAndReverseKeepDoubleByteCharacters)
{
    CString upper("abcビz");
    upper.MakeUpper();
    EXPECT_EQ(upper, "ABCビZ");
    CString lower("ABCア");
    lower.MakeLower();
    EXPECT_EQ(lower, "abcア");
    CString reversed("aソb表");
    reversed.MakeReverse();
    EXPECT_EQ(reversed, "表bソa");
}

TEST(CStringTest, ComparisonIsByteWise)
{
    struct Case {
        const char* a;
        const char* b;
        // The exact value is checked, not just the sign. "_" is 0x5F, above 'A' at 0x41 but below
        // 'a' at 0x61, which is why its result changes sign when case is ignored.
        int compare;
        int compareNoCase;
    } cases[] = {
        {"abc", "abc", 0, 0},
        {"ABC", "abc", -1, 0},
        {"\x81", "a", 1, 1}, // bytes compare unsigned
        {"ab", "abc", -1, -1},
        {"_", "A", 1, -1},            // case folding goes to lower case
        {"ア", "\x83\x61", -1, -1}, // trail bytes are not folded
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CString(c.a).Compare(c.b), c.compare) << c.a << " / " << c.b;
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.compareNoCase) << c.a << " / " << c.b;
    }
    // Null compares as an empty string.
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_TRUE(CString("a") < CString("\x81"));
    EXPECT_TRUE(CString("b") >= CString("a"));
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("a" != CString("b"));
    // Equality covers the full length; a comparison that stopped at the NUL would call these two
    // equal.
    EXPECT_FALSE(CString("a\0b", 3) == CString("a\0c", 3));
}

TEST(CStringTest, AccessOutOfRangeThrows)
{
    CString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[0], 'a');
    // The index 2 equals the length: even the position just behind the last character is out of
    // range, for reading as for writing.
    for (int index : {-1, 2, INT_MAX}) {
        EXPECT_THROW(s.GetAt(index), CInvalidArgException) << index;
        EXPECT_THROW(s[index], CInvalidArgException) << index;
        EXPECT_THROW(s.SetAt(index, 'x'), CInvalidArgException) << index;
    }
    s.SetAt(0, 'z');
    EXPECT_EQ(s, "zb");
    EXPECT_THROW(CString().GetAt(0), CInvalidArgException);
}

TEST(CStringTest, Buffer)
{
    CString s("xy");
    // Room for at least 10 characters; the copy below writes 6 bytes with its terminator, more
    // than the old text "xy" needed.
    char* buffer = s.GetBuffer(10);
    std::strcpy(buffer, "hello");
    // Without an argument the new length is taken from the terminator in the buffer, so the text
    // must be terminated before this call.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    // Asking for 0 does not discard the text: "hello" is still there for the release to cut to 3.
    s.GetBuffer(0);
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hel");

    s.GetBuffer();
    s.ReleaseBuffer(99); // never beyond what the buffer holds
    EXPECT_EQ(s, "hel");

    // Sets the length to 4 at once, so the string is valid without a ReleaseBuffer. Only the added
    // fourth character has to be filled in; "hel" is kept.
    buffer = s.GetBufferSetLength(4);
    buffer[3] = '!';
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(Bytes(s), std::string("hel!"));
}

// ---------------------------------------------------------------------------------------------------
// CStringW

TEST(CStringWTest, Basics)
{
    CStringW s(u"  ＭＳ ゴシック\t");
    // Counts UTF-16 units, so a full-width letter is 1 here: 2 spaces, 7 units of name and the
    // tab. Trimming leaves 7, which makes 6 the last valid index below.
    EXPECT_EQ(s.GetLength(), 10);
    s.Trim();
    EXPECT_EQ(s.str(), u"ＭＳ ゴシック");
    EXPECT_EQ(s.Find(u' '), 2);
    EXPECT_EQ(s.Find(u"ゴシ"), 3);
    EXPECT_EQ(s.Find(u"ゴシ", 4), -1);
    EXPECT_EQ(s.ReverseFind(u'ク'), 6);
    EXPECT_EQ(s.Left(2).str(), u"ＭＳ");
    EXPECT_EQ(s.Mid(3).str(), u"ゴシック");
    EXPECT_EQ(s.Mid(-1, 2).str(), u"ＭＳ");
    EXPECT_EQ(s.Right(20).str(), s.str());
    EXPECT_EQ(s.GetAt(0), u'Ｍ');
    EXPECT_THROW(s.GetAt(7), CInvalidArgException);
    EXPECT_THROW(s[-1], CInvalidArgException);

    CStringW version(u"Ver1.2.3");
    EXPECT_EQ(version.Replace(u".", u"_"), 2);
    EXPECT_EQ(version.str(), u"Ver1_2_3");
    EXPECT_EQ(version.CompareNoCase(u"VER1_2_3"), 0);
    EXPECT_EQ(version.Compare(u"VER1_2_3"), 1);
    version.MakeUpper();
    EXPECT_EQ(version.str(), u"VER1_2_3");
    version.MakeLower();
    EXPECT_EQ(version.str(), u"ver1_2_3");

    int start = 0;
    std::u16string tokens;
    // Tokenize runs once before the loop and again after each pass, so start is tested before a
    // token is used. "3" is therefore still added, and only the empty result of the call that sets
    // -1 is dropped.
    for (CStringW token = version.Tokenize(u"_", start); start != -1; token = version.Tokenize(u"_", start))
        tokens += token.str() + u"|";
    EXPECT_EQ(tokens, u"ver1|2|3|");

    CStringW joined = CStringW(u"a") + u"b" + CStringW(u'c', 2);
    joined += u'd';
    EXPECT_EQ(joined.str(), u"abccd");
    EXPECT_TRUE(CStringW(u"a") < CStringW(u"b"));
    EXPECT_TRUE(CStringW((const char16_t*)nullptr).IsEmpty());
}

TEST(CStringWTest, ConvertsToAndFromNarrowText)
{
    CStringW fromCp932 = CStringW::FromCp932("のり面");
    EXPECT_EQ(fromCp932.str(), u"のり面");
    EXPECT_EQ(fromCp932.ToCp932(), "のり面");
    // The cast lets the literal pass as const char* also where u8 literals have the type char8_t,
    // as in C++20.
    CStringW fromUtf8 = CStringW::FromUtf8((const char*)u8"ＭＳ ゴシック");
    EXPECT_EQ(fromUtf8.str(), u"ＭＳ ゴシック");
    EXPECT_EQ(fromUtf8.ToUtf8(), (const char*)u8"ＭＳ ゴシック");
}

} // namespace
