// Tests of the group pairs of the DXF writer: each format against the text the printf and string
// functions give (the form DXF files of this system have always had), and the pieces the buffer hands
// on.
#include "platform/dwg/DwgText.h"
#include "platform/dwg/DxfGroupWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// All text a writer hands on, and the sizes of its pieces.
struct Collected {
    std::string text;
    std::vector<size_t> pieces;
};

DxfGroupWriter::Sink CollectInto(Collected& collected)
{
    return [&collected](std::string_view piece) {
        collected.text.append(piece);
        collected.pieces.push_back(piece.size());
    };
}

std::string CodeLine(int code)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%3d\r\n", code);
    return text;
}

// A real as DXF files have it: the shortest text that reads back as the same double, with ".0" when it
// would read as an integer.
std::string RealLine(double value)
{
    std::string text = FormatDwgNumber(value);
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text + "\r\n";
}

const double kAwkwardReals[] = {
    0.0, -0.0, 1.0, -1.0, 0.5, 2.5, -2.5, 0.125, 1.005, 2.675, 4.35, 0.1, 0.2, 0.1 + 0.2, 1.0 / 3.0,
    2.0 / 3.0, 1e-5, 1e-4, 0.000123, 1e-7, 123456.789, 299792.458, 1e15, 1e15 + 0.3, 1e16, 1e17, 1e21, 1e22,
    123456.0, 100.0, 9007199254740992.0, 9007199254740993.0, 18014398509481984.0, 4503599627370496.5,
    -7.0, 42.0, 1e100, 1e-100, 1.5e-300, 1e300, 5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
    1.7976931348623157e308, -1.7976931348623157e308, 57.29577951308232, 3.141592653589793,
    0.30000000000000004, 0.7071067811865476, 1234567.8901234567, 0.049999999999999996, 0.05,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

}  // namespace

// Codes from the table and beyond it, in one writer: the code lines of printf's "%3d".
TEST(DxfGroupWriterTest, CodeLinesAreRightAlignedInThreePlaces)
{
    std::vector<int> codes;
    for (int code = -10; code <= 1200; ++code)
        codes.push_back(code);
    for (int code : {9999, 10000, 123456, INT_MAX, INT_MIN})
        codes.push_back(code);

    Collected collected;
    DxfGroupWriter writer(CollectInto(collected));
    std::string expected;
    for (int code : codes) {
        writer.Pair(code, "v");
        expected += CodeLine(code) + "v\r\n";
    }
    writer.Flush();
    EXPECT_EQ(collected.text, expected);
    EXPECT_EQ(CodeLine(0), "  0\r\n");
    EXPECT_EQ(CodeLine(1071), "1071\r\n");
}

// Each value as a line of its own after its code line, compared with the reference form; a few are
// also spelt out, so that the reference itself cannot drift.
TEST(DxfGroupWriterTest, NumbersHaveTheirReferenceText)
{
    Collected collected;
    DxfGroupWriter writer(CollectInto(collected));
    std::string expected;
    for (double value : kAwkwardReals) {
        writer.Real(40, value);
        expected += CodeLine(40) + RealLine(value);
    }
    const long long integers[] = {0, 1, -1, 7, 65, 256, -3, 688, 0x2000000 + 49 + 128 * 256, INT_MAX, INT_MIN,
                                  LLONG_MAX, LLONG_MIN};
    for (long long value : integers) {
        writer.Integer(70, value);
        expected += CodeLine(70) + std::to_string(value) + "\r\n";
    }
    const OdUInt64 handles[] = {0, 1, 9, 0xA, 0xF, 0x10, 0x186C3, 0xABCDEF, 0x7FFFFFFFFFFFFFFFull, UINT64_MAX};
    for (OdUInt64 handle : handles) {
        writer.Handle(5, handle);
        char text[24];
        std::snprintf(text, sizeof(text), "%llX", (unsigned long long)handle);
        expected += CodeLine(5) + text + "\r\n";
    }
    writer.Flush();
    EXPECT_EQ(collected.text, expected);

    struct Case {
        double value;
        const char* text;
    };
    const Case spelt[] = {
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {-7.0, "-7.0"},
        {100.0, "100.0"},
        {123456.0, "123456.0"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "1e-05"},
        {1e15, "1e+15"},
        {1e15 + 0.3, "1000000000000000.2"},
        {1e16, "1e+16"},
        {1e21, "1e+21"},
        {9007199254740993.0, "9007199254740992.0"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const Case& c : spelt) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RealLine(c.value), std::string(c.text) + "\r\n");
    }
}

// The text goes out in pieces no larger than the buffer whatever the lines' lengths, a value (or pairs
// formatted elsewhere) longer than the buffer in a piece of its own, and nothing is lost or repeated
// at the seams.
TEST(DxfGroupWriterTest, PiecesAreBufferSizedAndJoinWithoutSeams)
{
    const size_t buffer = DxfGroupWriter::kBufferSize;
    Collected collected;
    DxfGroupWriter writer(CollectInto(collected));
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const double value = kAwkwardReals[(size_t)i % std::size(kAwkwardReals)] * (i + 1);
        writer.Real(10 + i % 3 * 10, value);
        expected += CodeLine(10 + i % 3 * 10) + RealLine(value);
        writer.Handle(330, (OdUInt64)i * 2654435761u);
        char handle[24];
        std::snprintf(handle, sizeof(handle), "%llX", (unsigned long long)((OdUInt64)i * 2654435761u));
        expected += CodeLine(330) + handle + "\r\n";
        if (i % 5000 == 4999) {
            const std::string huge(buffer + 17 + (size_t)i % 7, (char)('a' + i % 26));
            writer.Pair(1, huge);
            expected += CodeLine(1) + huge + "\r\n";
        }
        writer.Pair(8, std::string((size_t)i % 300, 'L'));
        expected += CodeLine(8) + std::string((size_t)i % 300, 'L') + "\r\n";
        writer.Point(10, value, -value);
        expected += CodeLine(10) + RealLine(value) + CodeLine(20) + RealLine(-value);
        if (i % 1000 == 500) {
            // What another writer formatted: a short run of pairs, or one longer than the buffer.
            const std::string pairs = i % 4000 == 2500 ? std::string(buffer + 5, 'p') : CodeLine(0) + "LINE\r\n";
            writer.Append(pairs);
            expected += pairs;
        }
    }
    writer.Point(10, OdGePoint3d(1, -0.0, 1e21));
    expected += CodeLine(10) + "1.0\r\n" + CodeLine(20) + "-0.0\r\n" + CodeLine(30) + "1e+21\r\n";
    writer.Flush();
    writer.Flush();     // nothing more to hand on
    ASSERT_EQ(collected.text.size(), expected.size());
    EXPECT_TRUE(collected.text == expected);

    std::vector<size_t> over;
    for (size_t size : collected.pieces) {
        EXPECT_GT(size, 0u);
        if (size > buffer)
            over.push_back(size - buffer);
    }
    // The four long values and the appended pairs of rounds 2500, 6500, 10500, 14500 and 18500.
    EXPECT_EQ(over, std::vector<size_t>({5, 17 + 4999 % 7, 5, 17 + 9999 % 7, 5, 5, 17 + 14999 % 7, 5, 17 + 19999 % 7}));
}
