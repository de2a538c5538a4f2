// The ISO 10303-21 clear text of the AP202 form: strings and values written and read back, instances
// resolved, and the files the reader refuses.
#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kHead[] = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
constexpr char kEnd[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

// The instances of a DATA section, with the file they are parsed from.
struct Scanned {
    explicit Scanned(const std::string& data) : bytes(kHead + data + kEnd), read(ScanP21Data(bytes, sizeof kHead - 1)) {}
    const std::string bytes;
    const P21Data read;
};

// The refusal of a file.
std::string Refusal(const std::string& bytes)
{
    try {
        ScanP21Data(bytes, sizeof kHead - 1);
    } catch (const SxfRefusal& refusal) {
        return refusal.message;
    }
    return std::string();
}

std::string Written(const P21Instance& instance)
{
    std::string written;
    AppendP21Instance(written, instance);
    return written;
}

// The one string parameter of "#1=A('...');".
std::string StringRead(const std::string& quoted)
{
    const Scanned data("#1=A(" + quoted + ");\r\n");
    EXPECT_EQ(data.read.instances[0].records[0].parameters[0].type, P21Value::Type::String);
    return data.read.instances[0].records[0].parameters[0].text;
}

}  // namespace

TEST(StepClearTextStrings, WrittenAsTheFormHoldsThemAndReadBackByteForByte)
{
    struct Case {
        std::string shiftJis;
        std::string written;
    };
    const Case cases[] = {
        {"SXF テスト図", "'SXF \\X2\\30C630B930C856F3\\X0\\'"},
        {"it's", "'it''s'"},
        {"a\\b", "'a\\\\b'"},
        {"", "''"},
        {"ｱｲ", "'\\X2\\FF71FF72\\X0\\'"},        // half-width katakana: single bytes above 0x7F
        {"表", "'\\X2\\8868\\X0\\'"},               // its trail byte is 0x5C, a backslash
        {"ソ'\\", "'\\X2\\30BD\\X0\\''\\\\'"},
        {std::string(256, 'n'), "'" + std::string(256, 'n') + "'"},
        // Characters Shift_JIS does not hold, kept in the text as their escapes \U+XXXX, are written as
        // the characters; text that only looks like such an escape stays text.
        {"\\U+00A51000", "'\\X2\\00A5\\X0\\1000'"},
        {"caf\\U+00E9", "'caf\\X2\\00E9\\X0\\'"},
        {"日\\U+00E9本", "'\\X2\\65E500E9672C\\X0\\'"},
        {"\\U+D83D\\U+DE00\\U+00E9", "'\\X4\\0001F600\\X0\\\\X2\\00E9\\X0\\'"},
        {"\\U+0041", "'\\\\U+0041'"},
        {"\\U+D800", "'\\\\U+D800'"},
        {"\\U+3042\\U+00e9", "'\\\\U+3042\\\\U+00e9'"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendP21String(out, c.shiftJis);
        EXPECT_EQ(out, c.written) << c.written;
        EXPECT_EQ(StringRead(out), c.shiftJis) << c.written;
    }
}

TEST(StepClearTextStrings, EveryEscapeOfTheStandardReadsBackToShiftJis)
{
    struct Case {
        const char* quoted;
        std::string shiftJis;
    };
    const Case cases[] = {
        {"'\\X2\\65E5672C\\X0\\'", "日本"},
        {"'\\X2\\65e5672c\\X0\\'", "日本"},
        {"'\\X4\\000065E5\\X0\\'", "日"},
        {"'\\X\\41B'", "AB"},
        {"'\\PA\\x'", "x"},
        {"'ab\r\ncd'", "abcd"},   // a wrapped line
        {"'\\X2\\\\X0\\'", ""},
        {"'a\\N\\b\\F\\c'", "abc"},   // where a printed file breaks its line or page
        {"'\\X4\\0001F600\\X0\\'", "\\U+D83D\\U+DE00"},
        {"'\\X2\\D83DDE00\\X0\\'", "\\U+D83D\\U+DE00"},
        {"'\\X2\\D800\\X0\\'", "\\U+D800"},
        // Characters of ISO 8859: part 1 unless \P?\ names another, Shift_JIS where it holds them.
        {"'\\PG\\\\S\\a\\S\\b'", "αβ"},
        {"'\\PE\\\\S\\P'", "а"},                    // Cyrillic
        {"'\\S\\''", "§"},                              // the character after \S\ as it stands
        {"'\\S\\\\'", "\\U+00DC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringRead(c.quoted), c.shiftJis) << c.quoted;
}

// A character Shift_JIS does not hold is kept as the DXF reader keeps it, \U+XXXX, in every escape form
// of the standard, and written back as the same escape.
TEST(StepClearTextStrings, CharactersShiftJisLacksAreKeptAndWrittenBack)
{
    struct Case {
        const char* quoted;
        std::string shiftJis;
        const char* written;
    };
    const Case cases[] = {
        {"'\\X2\\00A5\\X0\\1000'", "\\U+00A51000", "'\\X2\\00A5\\X0\\1000'"},
        {"'caf\\X2\\00E9\\X0\\'", "caf\\U+00E9", "'caf\\X2\\00E9\\X0\\'"},
        {"'\\X\\E9'", "\\U+00E9", "'\\X2\\00E9\\X0\\'"},
        {"'\\S\\i'", "\\U+00E9", "'\\X2\\00E9\\X0\\'"},
        {"'\\PA\\\\S\\i'", "\\U+00E9", "'\\X2\\00E9\\X0\\'"},
        {"'\\PB\\\\S\\#'", "\\U+0141", "'\\X2\\0141\\X0\\'"},   // Ł of ISO 8859-2
        {"'\\X4\\000000E9\\X0\\'", "\\U+00E9", "'\\X2\\00E9\\X0\\'"},
        {"'\\X2\\6CD5\\X0\\\\X2\\00E9\\X0\\'", "法\\U+00E9", "'\\X2\\6CD500E9\\X0\\'"},
        {"'a\\\\U+00E9'", "a\\U+00E9", "'a\\X2\\00E9\\X0\\'"},   // the escape typed as text reads as one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringRead(c.quoted), c.shiftJis) << c.quoted;
        std::string out;
        AppendP21String(out, c.shiftJis);
        EXPECT_EQ(out, c.written) << c.quoted;
        EXPECT_EQ(StringRead(out), c.shiftJis) << c.quoted;
    }
}

TEST(StepClearTextRead, ValuesOfEveryKindAndComplexInstancesAreReadAndWrittenBack)
{
    const std::string data =
        "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
        "/* a comment */#20=CARTESIAN_POINT(' ',(-30.5,1.E+20,7));\r\n"
        "#30=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.13),#10);\r\n"
        "#5=X($,\"0FF\",(#20,#30),((1,2),()));\r\n";
    const Scanned scanned(data);
    const P21Data& read = scanned.read;
    ASSERT_EQ(read.instances.size(), 4u);
    EXPECT_TRUE(read.instances[0].complex);
    ASSERT_EQ(read.instances[0].records.size(), 3u);
    EXPECT_EQ(read.instances[0].records[2].keyword, "SI_UNIT");
    EXPECT_EQ(read.instances[0].records[2].parameters[1].text, "METRE");
    const P21Value& point = read.instances[1].records[0].parameters[1];
    ASSERT_EQ(point.items.size(), 3u);
    EXPECT_DOUBLE_EQ(point.items[0].real, -30.5);
    EXPECT_DOUBLE_EQ(point.items[1].real, 1e20);
    EXPECT_EQ(point.items[2].type, P21Value::Type::Integer);
    const P21Value& reference = read.instances[2].records[0].parameters[1];
    EXPECT_EQ(reference.target, 0u);   // #10, the first instance
    EXPECT_EQ(read.instances[3].records[0].parameters[2].items[1].target, 2u);   // a reference backwards

    std::string written;
    for (const P21Instance& instance : read.instances)
        AppendP21Instance(written, instance);
    EXPECT_EQ(written,
              "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
              "#20=CARTESIAN_POINT(' ',(-30.5,1.E+20,7));\r\n"
              "#30=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.13),#10);\r\n"
              "#5=X($,\"0FF\",(#20,#30),((1,2),()));\r\n");
}

TEST(StepClearTextRead, RefusesBrokenFilesWithTheLineAndTheReason)
{
    const std::string nested = "#1=A(" + std::string(kP21MaxDepth, '(') + std::string(kP21MaxDepth, ')') + ");\r\n";
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {std::string(kHead) + "#1=A(1,2", "line 5: the file ends within a list"},
        {std::string(kHead) + "#1=A(1);\r\n", "line 6: the file ends within its DATA section"},
        {std::string(kHead) + "#1=A((1,2);\r\n" + kEnd, "line 5: ',' or ')' expected in a list"},
        {std::string(kHead) + "#1=A(#2);\r\n" + kEnd, "line 5: #1 refers to #2, which the file does not hold"},
        {std::string(kHead) + "#1=A(#2);\r\n#2=B((#3));\r\n#3=C(#1);\r\n" + kEnd,
         "line 5: #1 refers to itself through its references"},
        {std::string(kHead) + "#1=A(#1);\r\n" + kEnd, "line 5: #1 refers to itself through its references"},
        {std::string(kHead) + nested + kEnd, "line 5: lists nested deeper than this library reads"},
        {std::string(kHead) + "#1=A(1);\r\n#1=B(2);\r\n" + kEnd, "line 6: #1 is defined twice"},
        {std::string(kHead) + "#1=A('abc);\r\n" + kEnd, "line 5: a string is never closed"},
        {std::string(kHead) + "#1=A('\\PJ\\');\r\n" + kEnd,
         "line 5: a string names an alphabet other than the parts 1-9 of ISO 8859 (\\PA\\ .. \\PI\\)"},
        {std::string(kHead) + "#1=A('\\PC\\\\S\\%');\r\n" + kEnd, "line 5: a string escape names no character of ISO 8859-3"},
        {std::string(kHead) + "#1=A('\\X4\\00110000\\X0\\');\r\n" + kEnd, "line 5: a string escape names no character"},
        {std::string(kHead) + "#1=A('\\X2\\30');\r\n" + kEnd, "line 5: a string escape without its hexadecimal digits"},
        {std::string(kHead) + "#1=A('\\Q');\r\n" + kEnd, "line 5: a backslash in a string begins no escape"},
        {std::string(kHead) + "#1=A('\x82\xa0');\r\n" + kEnd,
         "line 5: a string holds a byte that is not printable ASCII; other characters are escaped"},
        {std::string(kHead) + "#1=A(1.5E);\r\n" + kEnd, "line 5: a real whose exponent has no digits"},
        {std::string(kHead) + "#1=A(1.E999);\r\n" + kEnd, "line 5: a real beyond the range of the library's numbers"},
        {std::string(kHead) + "#1=A(99999999999999999999);\r\n" + kEnd,
         "line 5: an integer beyond the range of the library's numbers"},
        {std::string(kHead) + "#1=A(.T);\r\n" + kEnd, "line 5: an enumeration is not closed by '.'"},
        {std::string(kHead) + "#1=A(T(1,2));\r\n" + kEnd, "line 5: a typed value holds other than one value"},
        {std::string(kHead) + "#1=();\r\n" + kEnd, "line 5: a complex instance without records"},
        {std::string(kHead) + "#1=A(1)\r\n" + kEnd, "line 6: ';' after an instance expected"},
        {std::string(kHead) + "#1=A(1);/* open\r\n" + kEnd, "line 5: a comment is never closed"},
        {std::string(kHead) + "#1=A(1);\r\n" + kEnd + "x", "line 8: text after \"END-ISO-10303-21;\""},
        {std::string(kHead) + "garbage\r\n" + kEnd, "line 5: an instance or \"ENDSEC;\" expected"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.bytes), c.reason) << c.bytes;
}

TEST(StepClearTextRead, NestingUpToTheBoundAndLongReferenceChainsAreRead)
{
    const int lists = kP21MaxDepth - 1;
    const Scanned nested("#1=A(" + std::string(lists, '(') + std::string(lists, ')') + ");\r\n");
    EXPECT_EQ(nested.read.instances.size(), 1u);

    // A chain far deeper than any stack would take, each instance naming the one after it.
    std::string chain;
    const int length = 50000;
    for (int i = 1; i < length; ++i)
        chain += "#" + std::to_string(i) + "=A(#" + std::to_string(i + 1) + ");";
    chain += "#" + std::to_string(length) + "=A(#1);";
    const std::string bytes = kHead + chain + kEnd;
    EXPECT_EQ(Refusal(bytes), "line 5: #1 refers to itself through its references");
}

TEST(StepClearTextRead, AScannedFileGivesTheInstancesOfAPlainReadingWhileTakenAndAfterRelease)
{
    // More instances than are kept parsed once released, numbered unevenly, each naming the one before.
    std::string data = "#1=(\r\nA_B(1)\r\nC('x')\r\n);\r\n#2=point('',(0.5,-2.),.T.);\r\n";
    for (int i = 3; i < 3000; ++i)
        data += "#" + std::to_string(i * 2) + "=P_" + std::to_string(i % 7) + "(#" + std::to_string(i == 3 ? 2 : i * 2 - 2) +
                ",'" + std::string((std::size_t)(i % 40), 'w') + "',(" + std::to_string(i) + ".25,(#1)));\r\n";
    const std::string bytes = kHead + data + kEnd;
    // The instances as a plain reading gives them: one at a time, in file order, each let go at once.
    struct Plain {
        std::string written;
        std::size_t position;
    };
    std::vector<Plain> whole;
    {
        const P21Data plain = ScanP21Data(bytes, sizeof kHead - 1);
        for (const P21Instance& instance : plain.instances) {
            whole.push_back({Written(instance), instance.position});
            plain.instances.Release();
        }
    }
    const P21Data scanned = ScanP21Data(bytes, sizeof kHead - 1);
    ASSERT_EQ(scanned.instances.size(), whole.size());
    EXPECT_EQ(scanned.instances.Keyword(0), "");
    EXPECT_EQ(scanned.instances.Keyword(1), "point");   // as written; parsed, it is upper case
    EXPECT_EQ(scanned.instances[1].records[0].keyword, "POINT");
    EXPECT_EQ(scanned.instances.Keyword(5), "P_6");
    // Forwards and backwards, each instance with what it names, released every few instances.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < scanned.instances.size(); ++k) {
            const std::size_t i = pass == 0 ? k : scanned.instances.size() - 1 - k;
            const P21Instance& instance = scanned.instances[i];
            ASSERT_EQ(Written(instance), whole[i].written) << i;
            EXPECT_EQ(instance.position, whole[i].position);
            if (i >= 2) {
                const P21Instance& before = scanned.instances[instance.records[0].parameters[0].target];
                EXPECT_EQ(Written(before), whole[i - 1].written) << i;
                EXPECT_EQ(Written(instance), whole[i].written) << i;   // still held
            }
            if (k % 5 == 0)
                scanned.instances.Release();
        }
}

TEST(StepClearTextRead, AnInstanceIsFoundByItsNumberHoweverTheFileNumbersThem)
{
    struct Case {
        const char* data;
        std::uint64_t number;
        std::size_t index;
    };
    constexpr std::size_t none = P21Instances::npos;
    const Case cases[] = {
        {"#10=A();#20=A();#30=A();", 20, 1}, {"#10=A();#20=A();#30=A();", 15, none},
        {"#10=A();#20=A();#30=A();", 40, none}, {"#10=A();#20=A();#30=A();", 0, none},
        {"#1=A();#2=A();#7=A();#9=A();", 7, 2}, {"#1=A();#2=A();#7=A();#9=A();", 8, none},
        {"#9=A();#1=A();#5=A();", 5, 2}, {"#9=A();#1=A();#5=A();", 9, 0}, {"#9=A();#1=A();#5=A();", 4, none},
        {"#4=A();", 4, 0}, {"#4=A();", 5, none},
    };
    for (const Case& c : cases) {
        const std::string bytes = kHead + std::string(c.data) + kEnd;
        EXPECT_EQ(ScanP21Data(bytes, sizeof kHead - 1).instances.IndexOf(c.number), c.index) << c.data << " #" << c.number;
    }
}

TEST(StepClearTextRead, ALongListIsReadWholeIntoMemorySizedOnce)
{
    // Items that hold commas and parentheses in strings, escapes, nested lists and comments.
    const std::string kinds[] = {"'a,b)'", "'it''s'", "'\\\\'", "'\\X2\\65E5\\X0\\'", "(1,(2,3))", "/* ) , */ 4", "#1", "$"};
    std::string list;
    const std::size_t count = 5000;
    for (std::size_t i = 0; i < count; ++i)
        list += (i == 0 ? "" : ",") + kinds[i % 8];
    const Scanned scanned("#1=A(1);\r\n#2=B((" + list + "));\r\n");
    const P21Value& items = scanned.read.instances[1].records[0].parameters[0];
    ASSERT_EQ(items.items.size(), count);
    EXPECT_EQ(items.items.capacity(), count);
    EXPECT_EQ(items.items[4096].text, "a,b)");
    EXPECT_EQ(items.items[4097].text, "it's");
    EXPECT_EQ(items.items[4098].text, "\\");
    EXPECT_EQ(items.items[4099].text, "日");
    EXPECT_EQ(items.items[4100].items.size(), 2u);
    EXPECT_EQ(items.items[4101].integer, 4);
    EXPECT_EQ(items.items[4102].target, 0u);
    EXPECT_EQ(items.items[count - 1].type, P21Value::Type::Unset);
}
