// The ISO 10303-21 clear text of the AP202 form: strings and values written and read back, instances
// resolved, and the files the reader refuses.
#include "platform/sxf/StepClearText.h"
#include "platform/sxf/SxfValues.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kHead[] = "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n";
constexpr char kEnd[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

P21Data Read(const std::string& data)
{
    const std::string bytes = kHead + data + kEnd;
    return ReadP21Data(bytes, sizeof kHead - 1);
}

std::string Refusal(const std::string& bytes)
{
    try {
        ReadP21Data(bytes, sizeof kHead - 1);
    } catch (const SxfRefusal& refusal) {
        return refusal.message;
    }
    return "";
}

// The one string parameter of "#1=A('...');".
std::string StringRead(const std::string& quoted)
{
    const P21Data data = Read("#1=A(" + quoted + ");\r\n");
    EXPECT_EQ(data.instances[0].records[0].parameters[0].type, P21Value::Type::String);
    return data.instances[0].records[0].parameters[0].text;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringRead(c.quoted), c.shiftJis) << c.quoted;
}

TEST(StepClearTextRead, ValuesOfEveryKindAndComplexInstancesAreReadAndWrittenBack)
{
    const std::string data =
        "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n"
        "/* a comment */#20=CARTESIAN_POINT(' ',(-30.5,1.E+20,7));\r\n"
        "#30=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.13),#10);\r\n"
        "#5=X($,\"0FF\",(#20,#30),((1,2),()));\r\n";
    const P21Data read = Read(data);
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
        {std::string(kHead) + "#1=A('\\X2\\00E9\\X0\\');\r\n" + kEnd,
         "line 5: a string holds a character that Shift_JIS cannot hold"},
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
    const P21Data nested = Read("#1=A(" + std::string(lists, '(') + std::string(lists, ')') + ");\r\n");
    EXPECT_EQ(nested.instances.size(), 1u);

    // A chain far deeper than any stack would take, each instance naming the one after it.
    std::string chain;
    const int length = 50000;
    for (int i = 1; i < length; ++i)
        chain += "#" + std::to_string(i) + "=A(#" + std::to_string(i + 1) + ");";
    chain += "#" + std::to_string(length) + "=A(#1);";
    const std::string bytes = kHead + chain + kEnd;
    EXPECT_EQ(Refusal(bytes), "line 5: #1 refers to itself through its references");
}
