// The streaming JSON reader: the token stream of small texts, key search, and truncated and garbage
// input that must end in the error token.
#include "updatecheck/FileReader.h"
#include "updatecheck/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// A character source over a UTF-16 text.
class TextReader : public KLib::IReader {
public:
    explicit TextReader(std::u16string text) : m_text(std::move(text)) {}
    // The text is already there from the constructor, so the path is ignored and opening succeeds.
    bool Open(const CStringW&) override { return true; }
    // At the end the position stays where it is, so further calls keep returning the end marker. A
    // reader that asks once more after the end gets the same answer.
    WCHAR ReadChar() override { return m_pos < m_text.size() ? m_text[m_pos++] : KLib::kEndOfInput; }

private:
    std::u16string m_text;
    size_t m_pos = 0;
};

// A text with every unit outside ASCII written as \uxxxx.
std::string Escaped(const CStringW& text)
{
    std::string result;
    for (char16_t unit : text.str()) {
        // Printable ASCII, 0x20 to 0x7E, is kept; control characters and 0x7F are escaped along
        // with the rest. A backslash is printable and is not doubled, so the text is for
        // comparing, not for parsing back.
        if (unit >= 0x20 && unit < 0x7F) {
            result += (char)unit;
        } else {
            char buffer[8];
            snprintf(buffer, sizeof(buffer), "\\u%04x", (unsigned)unit);
            result += buffer;
        }
    }
    return result;
}

// One token as text: "{" "}" "[" "]", k:key, s:string, n:number, true, false, null, END, ERR.
std::string Describe(const JsonToken& token)
{
    switch (token.kind) {
    case JsonToken::kBeginObject: return "{";
    case JsonToken::kKey: return "k:" + Escaped(token.text);
    case JsonToken::kEndObject: return "}";
    case JsonToken::kBeginArray: return "[";
    case JsonToken::kEndArray: return "]";
    case JsonToken::kString: return "s:" + Escaped(token.text);
    case JsonToken::kNumber: {
        char buffer[64];
        // %g drops trailing zeros and keeps the sign of zero: -12.5e+2 gives n:-1250 and -0 gives
        // n:-0, which the expected streams rely on.
        snprintf(buffer, sizeof(buffer), "n:%g", token.number);
        return buffer;
    }
    case JsonToken::kTrue: return "true";
    case JsonToken::kFalse: return "false";
    case JsonToken::kNull: return "null";
    case JsonToken::kEnd: return "END";
    case JsonToken::kError: return "ERR";
    }
    // Reached for a kind without a case above. Its number then shows up in the failed comparison.
    return "kind " + std::to_string(token.kind);
}

// The tokens up to and including the first end or error token, blank-separated; at most limit tokens.
std::string Tokens(JsonReader& reader, int limit = 100)
{
    std::string result;
    // The limit ends the loop even if the reader delivers no end or error token. The result then
    // ends in some other token, which is how the garbage tests notice a stream that is too long.
    for (int i = 0; i < limit; ++i) {
        JsonToken token = reader.NextToken();
        if (!result.empty())
            result += ' ';
        result += Describe(token);
        if (token.kind == JsonToken::kEnd || token.kind == JsonToken::kError)
            break;
    }
    return result;
}

// Reads a whole text with a fresh reader. The source is declared before the reader that gets its
// address, so it is destroyed after it.
std::string Tokens(const std::u16string& text)
{
    TextReader source(text);
    JsonReader reader(&source);
    return Tokens(reader);
}

struct TokenCase {
    const char16_t* input;
    const char* tokens;
};

// Some results are less strict than the JSON standard and are fixed here as they are. Blanks do
// not end a number, so [1 2] is the single number 12. An exponent without digits counts as zero,
// so [1e] is 1, and a lone minus is negative zero. Empty or blank input is a plain end, not an
// error.
const TokenCase kTokenCases[] = {
    // The number before "}" ends at it and the brace is not lost.
    {u"{\"a\":1}", "{ k:a n:1 } END"},
    {u"[1,2]", "[ n:1 n:2 ] END"},
    {u"]", "ERR"},
    {u"}", "ERR"},
    {u"{", "{ ERR"},
    {u"[", "[ ERR"},
    {u"{]", "{ ERR"},
    {u"[}", "[ ERR"},
    {u"", "END"},
    {u" \t\r\n ", "END"},
    // Escapes: \u takes four hex digits as one code unit; an unknown escape is dropped.
    {u"\"\\u00e9\"", "s:\\u00e9 END"},
    {u"\"\\u00E9x\"", "s:\\u00e9x END"},
    {u"\"a\\qb\"", "s:ab END"},
    {u"\"\\\"\\/\\\\\"", "s:\"/\\ END"},
    {u"\"\\u00g1\"", "ERR"},
    {u"\"\\u00\"", "ERR"},
    {u"\"abc", "ERR"},
    {u"\"abc\\", "ERR"},
    // A string followed by ':' is a key, blanks before the colon included.
    {u"{ \"a\" : \"b\" , \"c\":[true,false,null] }", "{ k:a s:b k:c [ true false null ] } END"},
    {u"\"x\"", "s:x END"},
    // Separators: ignored inside containers, an error at top level.
    {u",", "ERR"},
    {u"[,,1,]", "[ n:1 ] END"},
    // Numbers.
    {u"[-12.5e+2,1e-2,0.25,7E1,-0]", "[ n:-1250 n:0.01 n:0.25 n:70 n:-0 ] END"},
    {u"[1 2]", "[ n:12 ] END"},
    {u"1.2.3", "ERR"},
    {u"1e5e1", "ERR"},
    {u"1e2.5", "ERR"},
    {u"[1e]", "[ n:1 ] END"},
    {u"[-]", "[ n:-0 ] END"},
    // Literals are spelled out exactly, without blanks inside.
    {u"[tru]", "[ ERR"},
    {u"[nul l]", "[ ERR"},
    {u"[fals]", "[ ERR"},
    {u"[true]", "[ true ] END"},
    // Anything else.
    {u"x", "ERR"},
    {u":", "ERR"},
    {u"'a'", "ERR"},
};

TEST(JsonReaderTest, TokenStreams)
{
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(CStringW(c.input).ToUtf8());
        EXPECT_EQ(Tokens(c.input), c.tokens);
    }
}

TEST(JsonReaderTest, EscapedCharacterValues)
{
    TextReader source(u"\"\\b\\f\\n\\r\\t\\u0041\\u30a2\"");
    JsonReader reader(&source);
    JsonToken token = reader.NextToken();
    ASSERT_EQ(token.kind, JsonToken::kString);
    // Compared unit by unit and not through Escaped, so the control characters themselves are
    // checked, not their printed form.
    EXPECT_EQ(token.text.str(), std::u16string(u"\b\f\n\r\tA\u30a2"));
}

TEST(JsonReaderTest, ErrorDoesNotStopTheReader)
{
    // Callers stop at the first error; the reader itself goes on.
    EXPECT_EQ(Tokens(u"[x,1]"), "[ ERR");
    // Tokens stops at the first error, so the first two tokens are taken by hand. The x costs just
    // itself: the comma after it is skipped, and 1 and the closing bracket follow as usual.
    TextReader source(u"[x,1]");
    JsonReader reader(&source);
    reader.NextToken();
    EXPECT_EQ(reader.NextToken().kind, JsonToken::kError);
    EXPECT_EQ(Tokens(reader), "n:1 ] END");
}

struct FindKeyCase {
    const char* name;
    const char16_t* input;
    int tokensBefore; // tokens read before the search
    const char16_t* key;
    bool found;
    const char* rest; // tokens after the search
};

// A hit leaves the reader right behind the key, so the next token is its value. A miss has used up
// the input, or stops behind the token in error. The level is that of the position at the call:
// with no token read before, the key lies one level deeper and is passed over, while after [ and {
// the search goes on into the next object of the array.
const FindKeyCase kFindKeyCases[] = {
    {"after the begin of object", u"{\"tag\":\"x\"}", 1, u"tag", true, "s:x } END"},
    {"before the begin of object", u"{\"tag\":\"x\"}", 0, u"tag", false, "END"},
    {"nested keys are passed over", u"{\"a\":{\"tag\":1},\"tag\":2}", 1, u"tag", true, "n:2 } END"},
    {"keys in arrays are passed over", u"{\"a\":[{\"tag\":1}],\"tag\":2}", 1, u"tag", true, "n:2 } END"},
    {"case-sensitive", u"{\"Tag\":1}", 1, u"tag", false, "END"},
    {"a string value is no key", u"{\"a\":\"tag\"}", 1, u"tag", false, "END"},
    {"stops at an error", u"{\"a\":x,\"tag\":1}", 1, u"tag", false, "k:tag n:1 } END"},
    {"in the next container at the same level",
     u"[{\"a\":1},{\"tag\":2}]", 2, u"tag", true, "n:2 } ] END"},
};

TEST(JsonReaderTest, FindKey)
{
    for (const FindKeyCase& c : kFindKeyCases) {
        SCOPED_TRACE(c.name);
        TextReader source(c.input);
        JsonReader reader(&source);
        for (int i = 0; i < c.tokensBefore; ++i)
            reader.NextToken();
        EXPECT_EQ(reader.FindKey(c.key), c.found);
        EXPECT_EQ(Tokens(reader), c.rest);
    }
}

const char16_t kVersionDocument[] =
    u"{\"softdata\":{\"tag\":\"ZL5\",\"softname\":\"\u30BE\u30EB\u30D0\",\"ver\":\"5.12\","
    u"\"url\":\"http://example.invalid/q?a=\\u0031\",\"n\":[1.5e3,true,null]}}";

TEST(JsonReaderTest, EveryTruncationEndsInAnError)
{
    const std::u16string whole(kVersionDocument);
    // Makes sure first that the whole text is accepted; otherwise the errors below could come from
    // something other than the cut. Both END and ERR have three letters, so the last three
    // characters identify the final token.
    ASSERT_EQ(Tokens(whole).substr(Tokens(whole).size() - 3), "END");
    // Starts at 1 because the empty text is valid input and gives END.
    for (size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        std::string tokens = Tokens(whole.substr(0, length));
        EXPECT_EQ(tokens.substr(tokens.size() - 3), "ERR");
    }
}

TEST(JsonReaderTest, GarbageEndsWithinItsLength)
{
    // Every token but the last consumes at least one character, so the stream must end in an end or
    // error token within length + 1 tokens.
    std::mt19937 random(20240611);
    const char16_t alphabet[] = u"{}[]\":,\\-+.eE0123456789tfnrulase \t\nxu\u00e9";
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        size_t length = random() % 40;
        for (size_t i = 0; i < length; ++i) {
            // One unit in eight is drawn from the full 16-bit range, which includes lone
            // surrogates. The rest come from characters that JSON uses, so that many texts get
            // past the first token. The - 1 in the index keeps the terminating zero out.
            if (random() % 8 == 0)
                text += (char16_t)(random() % 0x10000);
            else
                text += alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
        }
        TextReader source(text);
        JsonReader reader(&source);
        std::string tokens = Tokens(reader, (int)length + 1);
        // The part after the last blank, or the whole string if there is just one token.
        std::string last = tokens.substr(tokens.rfind(' ') == std::string::npos ? 0 : tokens.rfind(' ') + 1);
        ASSERT_TRUE(last == "END" || last == "ERR") << "input " << CStringW(text).ToUtf8();
    }
}

// A file written byte for byte, removed at the end.
class ByteFile {
public:
    explicit ByteFile(const std::string& bytes)
    {
        // mkstemp replaces the X characters in place, so this has to be a writable array, and the
        // path can be taken from it only after the call.
        char pattern[] = "/tmp/revisko_reader_XXXXXX";
        int fd = mkstemp(pattern);
        m_path = pattern;
        // The stream takes over the descriptor, so the fclose below closes both and writes the
        // buffered bytes out before a reader opens the file.
        FILE* file = fdopen(fd, "wb");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
    ~ByteFile() { remove(m_path.c_str()); }
    CStringW Path() const { return CStringW::FromUtf8(m_path); }

private:
    std::string m_path;
};

std::u16string ReadAll(KLib::FileReader& reader)
{
    std::u16string units;
    // Stops at the first end marker and leaves it out of the result.
    for (WCHAR c = reader.ReadChar(); c != KLib::kEndOfInput; c = reader.ReadChar())
        units += c;
    return units;
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::u16string units;
};

// A literal is split where a hex escape is followed by a letter such as a or b, which would
// otherwise be read as part of the escape. The number of U+FFFD marks matters: E3 82 cut short by
// another character gives one, while E0 80 AF, whose second byte cannot follow its lead, gives one
// for each byte.
const FileCase kFileCases[] = {
    {"plain", "{\"a\":1}", u"{\"a\":1}"},
    {"byte-order mark skipped", "\xEF\xBB\xBF{}", u"{}"},
    {"only the first mark is skipped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", u"\uFEFFa"},
    {"CR LF becomes LF, a lone CR stays", "a\r\nb\rc\r", u"a\nb\rc\r"},
    {"two- and three-byte characters", "\xC3\xA9\xE3\x82\xBE", u"\u00e9\u30be"},
    {"four bytes give a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
    {"invalid lead bytes", "\xC0\xAF\xFF", u"\uFFFD\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"sequence cut by the next character", "\xE3\x82" "a", u"\uFFFDa"},
    {"sequence cut by the end", "a\xE3\x82", u"a\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"U+FFFF is not the end", "a\xEF\xBF\xBF" "b", u"a\uFFFDb"},
};

TEST(FileReaderTest, DecodesUtf8TextMode)
{
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(c.name);
        ByteFile file(c.bytes);
        KLib::FileReader reader;
        ASSERT_TRUE(reader.Open(file.Path()));
        EXPECT_EQ(ReadAll(reader), c.units);
        // The end is lasting: another read after it returns the marker again.
        EXPECT_EQ(reader.ReadChar(), KLib::kEndOfInput);
    }
}

TEST(FileReaderTest, MissingFileAndUnopenedReader)
{
    // The same reader is read before any Open and after a failed one. Both give the end marker at
    // once, so a caller that ignores the result of Open sees an empty file.
    KLib::FileReader reader;
    EXPECT_EQ(reader.ReadChar(), KLib::kEndOfInput);
    EXPECT_FALSE(reader.Open(u"/nonexistent-folder/current_version.txt"));
    EXPECT_EQ(reader.ReadChar(), KLib::kEndOfInput);
}

TEST(FileReaderTest, RandomBytesThroughTheReaderEndInEndOrError)
{
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        size_t length = random() % 64;
        for (size_t i = 0; i < length; ++i)
            bytes += (char)(random() % 256);
        // Every third round puts the bytes inside an open string of an object, so that they are
        // also tried as string content and not just as a stray first token.
        if (round % 3 == 0)
            bytes = std::string("{\"softdata\":{\"tag\":\"") + bytes;
        ByteFile file(bytes);
        KLib::FileReader source;
        ASSERT_TRUE(source.Open(file.Path()));
        JsonReader reader(&source);
        // Decoding yields at most one unit per byte: four bytes give two units, and an invalid
        // byte gives one. The byte count plus one is therefore enough tokens to reach the end.
        std::string tokens = Tokens(reader, (int)bytes.size() + 1);
        std::string last = tokens.substr(tokens.rfind(' ') == std::string::npos ? 0 : tokens.rfind(' ') + 1);
        ASSERT_TRUE(last == "END" || last == "ERR");
    }
}

} // namespace
