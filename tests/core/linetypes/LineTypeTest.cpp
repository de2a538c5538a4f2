// Line types: the DXF name, weight and colour maps, the reverse colours, pens, dash patterns and the
// profile strings in both forms.
#include "core/geometry/Constants.h"
#include "core/linetypes/LineType2.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The length comes from the string itself and the bytes are not converted, so two-byte names are
// compared exactly as stored.
std::string Bytes(const CString& text)
{
    return std::string(text.GetString(), (size_t)text.GetLength());
}

// Reads a cosmetic pen. If the query fails, the expectation is reported and the zeroed structure
// is returned, so the caller's checks still run on defined values.
LOGPEN PenOf(const CPen& pen)
{
    LOGPEN logPen{};
    EXPECT_NE(pen.GetLogPen(&logPen), 0);
    return logPen;
}

// Geometric pens are described by an EXTLOGPEN, so they need this query instead of PenOf.
EXTLOGPEN ExtPenOf(const CPen& pen)
{
    EXTLOGPEN logPen{};
    EXPECT_NE(pen.GetExtLogPen(&logPen), 0);
    return logPen;
}

// The count and the values are checked apart, because slots beyond the count may hold leftovers.
// All kMaxSegments slots are compared, and those not listed must be 0.
void ExpectSegments(const CLineType2& type, int count, const std::vector<double>& segments)
{
    EXPECT_EQ(type.m_segCount, count);
    for (int i = 0; i < kMaxSegments; ++i)
        EXPECT_DOUBLE_EQ(type.m_segments[i], i < (int)segments.size() ? segments[i] : 0.0) << "segment " << i;
}

// ---- DXF maps -------------------------------------------------------------------------------------

TEST(LineTypeDxf, StyleOfLinetypeName)
{
    // -1 is kept for BYBLOCK, while BYLAYER and unknown names are solid. Blanks are not trimmed:
    // "HIDDEN " with its trailing blank is an unknown name and gives 0.
    const struct {
        const char* name;
        int style;
    } cases[] = {
        {"BYBLOCK", -1}, {"HIDDEN", 1},   {"CENTERX2", 1}, {"PHANTOM2", 1}, {"DOT", 2},      {"DOTX2", 2},
        {"DASHDOT", 3},  {"BORDER2", 3},  {"DIVIDE", 4},   {"DIVIDEX2", 4}, {"CONTINUOUS", 0}, {"BYLAYER", 0},
        {"", 0},         {"HIDDEN ", 0},
        // The dashed line of every CAD program's standard line types.
        {"DASHED", 1},   {"DASHED2", 1},  {"DASHEDX2", 1},
        // Names in any case, as other programs write them.
        {"hidden", 1},   {"Dashed", 1},   {"ByBlock", -1}, {"dashdot2", 3}, {"Continuous", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineType::GetLTypeFromDxf(c.name), c.style) << c.name;
}

TEST(LineTypeDxf, WidthIndexOfLineweight)
{
    // The values are hundredths of a millimetre and go up to the next width in the table: 13 is
    // index 1, 14 is already 2, and 36 passes 0.35 mm and becomes 5. Negative values give 1 and
    // those above 200 stay at 9. Only the leading number counts, so "35mm" is 35 and "abc" is 0.
    const struct {
        const char* value;
        int index;
    } cases[] = {
        {"-1", 1}, {"-3", 1}, {"0", 1},   {"13", 1},  {"14", 2},  {"18", 2},   {"25", 3},  {"36", 5},
        {"50", 5}, {"70", 6}, {"100", 7}, {"140", 8}, {"200", 9}, {"211", 9},  {"", 1},    {"abc", 1},
        {"  35", 4}, {"35mm", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineType::GetLWeightFromDxf(c.value), c.index) << c.value;
}

TEST(LineTypeDxf, ColourOfColourNumber)
{
    // From 10 on, each step of ten turns the hue by 15 degrees: 30 is (30 - 10) / 10 * 15 = 30
    // degrees, orange, and 90 is 120 degrees, green. The last digit is the shade: 12 is red at 80
    // percent, 204, and odd digits are the paler variants. The smallest int has no positive
    // counterpart, so it cannot simply be negated and is white.
    const struct {
        int aci;
        COLORREF colour;
    } cases[] = {
        {0, 0xFFFFFF},   {7, 0xFFFFFF},   {1, 0x0000FF},   {2, 0x00FFFF},   {3, 0x00FF00},
        {4, 0xFFFF00},   {5, 0xFF0000},   {6, 0xFF00FF},   {8, 0x808080},   {9, 0xC0C0C0},
        {250, 0x000000}, {251, 0x333333}, {253, 0x999999}, {255, 0xFFFFFF},
        {10, RGB(255, 0, 0)},     {11, RGB(255, 128, 128)}, {12, RGB(204, 0, 0)},  {13, RGB(204, 102, 102)},
        {30, RGB(255, 128, 0)},   {50, RGB(255, 255, 0)},   {90, RGB(0, 255, 0)},  {130, RGB(0, 255, 255)},
        {170, RGB(0, 0, 255)},    {210, RGB(255, 0, 255)},  {249, RGB(51, 25, 32)},
        // A layer that is switched off carries its colour negated; numbers beyond the table are white.
        {-1, 0x0000FF},  {-7, 0xFFFFFF},  {256, 0xFFFFFF}, {std::numeric_limits<int>::min(), 0xFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineType::GetLColorFromDxf(c.aci), c.colour) << c.aci;
}

TEST(LineTypeDxf, ColourNumberOfColour)
{
    CLineType type;
    // Basic colours win over the hue table, so pure red is 1 and not 10, and black and white share
    // 7. Greys outside the basic ones go down to a step: 50 is just short of 51, the grey of 251,
    // and gives 250.
    const struct {
        COLORREF colour;
        LONG aci;
    } cases[] = {
        {0x0000FF, 1},   {0x00FFFF, 2},   {0x00FF00, 3},   {0xFFFF00, 4},   {0xFF0000, 5},
        {0xFF00FF, 6},   {0x000000, 7},   {0xFFFFFF, 7},   {0x808080, 8},   {0xC0C0C0, 9},
        {RGB(100, 100, 100), 251},         {RGB(50, 50, 50), 250},           {RGB(204, 204, 204), 254},
        {RGB(255, 128, 128), 11},          {RGB(204, 0, 0), 12},             {RGB(51, 25, 32), 249},
        // Not in the table: the nearest hue and shade.
        {RGB(250, 130, 125), 11},          {RGB(0, 250, 250), 130},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type.GetRGBToDxf(c.colour), c.aci) << std::hex << c.colour;
}

TEST(LineTypeDxf, HueShadeNumbersComeBack)
{
    // Every hue-shade colour that is not also a basic colour maps back to its own number.
    CLineType type;
    for (int aci = 11; aci <= 249; ++aci) {
        const COLORREF colour = CLineType::GetLColorFromDxf(aci);
        // The tens are the full hues, some of which are basic colours as well: 10 is the red that
        // comes back as 1.
        if (aci % 10 == 0)
            continue;
        // Colours are compared, not numbers, so a different number with the same colour would also
        // do.
        EXPECT_EQ(CLineType::GetLColorFromDxf(type.GetRGBToDxf(colour)), colour) << aci;
    }
}

TEST(LineTypeColours, ReverseColourTable)
{
    // The table is not symmetric. Green and dark green swap, but 0x800000 goes to 0xFF0000, which
    // goes on to 0xFFFF00. Magenta and yellow stay as they are, and a colour not listed gives
    // black.
    const struct {
        COLORREF colour;
        COLORREF reverse;
    } cases[] = {
        {0xFF0000, 0xFFFF00}, {0x00FF00, 0x008000}, {0x0000FF, 0x000080}, {0xFF00FF, 0xFF00FF},
        {0xFFFF00, 0xFF0000}, {0x800000, 0xFF0000}, {0x00FFFF, 0x00FFFF}, {0x008000, 0x00FF00},
        {0x000080, 0x0000FF}, {0x808080, 0xC0C0C0}, {0xC0C0C0, 0x808080}, {0x000000, 0xFFFFFF},
        {0xFFFFFF, 0x000000}, {0x123456, 0x000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineType::GetReverseColor(c.colour), c.reverse) << std::hex << c.colour;
}

TEST(LineTypeColours, AutoReverseColour)
{
    // Unlike GetReverseColor, this swaps black with white and blue with cyan but leaves red and
    // grey alone, where the other map gives 0x000080 and 0xC0C0C0.
    const struct {
        COLORREF colour;
        COLORREF reverse;
    } cases[] = {
        {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0xFF0000, 0xFFFF00},
        {0xFFFF00, 0xFF0000}, {0x0000FF, 0x0000FF}, {0x808080, 0x808080},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLineType2::AutoReverseColor(c.colour), c.reverse) << std::hex << c.colour;
}

TEST(LineTypeNames, NameCnvSwapsBlanksAndTildes)
{
    CLineType type("a b~c", 0, 1, 0, 0);
    // The way back is not exact: once the blank is a tilde it cannot be told from the tilde that
    // was there, so the second call turns both into blanks.
    type.NameCnv(false);
    EXPECT_EQ(Bytes(type.m_name), "a~b~c");
    type.NameCnv(true);
    EXPECT_EQ(Bytes(type.m_name), "a b c");
}

// ---- Widths, patterns and pens --------------------------------------------------------------------

TEST(LineTypeWidth, WidthTableByPosition)
{
    // Positions start at 0 while width indexes start at 1: index 5 is position 4, 0.5 mm. Outside
    // 0 to 8 the answer is the thinnest width, 0.13.
    const struct {
        int position;
        double width;
    } cases[] = {{-1, 0.13}, {0, 0.13}, {1, 0.18}, {4, 0.5}, {8, 2.0}, {9, 0.13}, {1000, 0.13}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CLineType2::GetLogWidth(c.position), c.width) << c.position;
}

TEST(LineTypeWidth, SetWidthTakesTheWidthTable)
{
    CLineType2 type("", 0, 1, 0, 0xFFFFFF, 0);
    const struct {
        int index;
        double width;
    } cases[] = {{1, 0.13}, {5, 0.5}, {9, 2.0}, {0, 0.13}, {10, 0.13}};
    for (const auto& c : cases) {
        type.SetWidth(c.index);
        // The index is stored as given, even 0 or 10; only the millimetre value falls back.
        EXPECT_EQ(type.m_width, c.index);
        EXPECT_DOUBLE_EQ(type.m_widthMm, c.width) << c.index;
    }
}

TEST(LineTypePattern, DefaultPatternsByStyle)
{
    // The values alternate dash and space. A style outside 0 to 4 gets no pattern, but its number
    // is kept and not corrected.
    const struct {
        int style;
        int count;
        std::vector<double> segments;
    } cases[] = {
        {0, 0, {}},         {1, 2, {5, 1}},  {2, 2, {1, 1}}, {3, 4, {5, 1, 1, 1}}, {4, 6, {5, 1, 1, 1, 1, 1}},
        {5, 0, {}},         {-1, 0, {}},
    };
    for (const auto& c : cases) {
        CLineType2 type("x", c.style, 3, 0x0000FF, 0x000080, 7);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(type.m_style, c.style);
        ExpectSegments(type, c.count, c.segments);
        EXPECT_DOUBLE_EQ(type.m_widthMm, 0.25);
        EXPECT_EQ(type.m_id, 7);
        EXPECT_EQ(type.m_dxfColorKind, 0);
        for (double scale : type.m_dxfScales)
            EXPECT_EQ(scale, -1.0);
    }
}

TEST(LineTypePattern, SetTypeKeepsTheSegments)
{
    // Style 4 fills six slots. Changing to style 1 lowers the count to 2 and leaves the old values
    // behind it, so code that reads segments must stop at the count.
    CLineType2 type("x", 4, 1, 0, 0xFFFFFF, 0);
    type.SetType(1);
    ExpectSegments(type, 2, {5, 1, 1, 1, 1, 1});
    type.SetType(9);
    EXPECT_EQ(type.m_segCount, 0);
    EXPECT_EQ(type.m_style, 9);
}

TEST(LineTypePattern, ValidSectionSetting)
{
    // Each used segment must be greater than 0, and slots past the count are ignored: 5, 1, 0, 0
    // is valid with a count of 2. NaN fails because it is not greater than 0. A count of 99 is
    // held to the array and -3 means none, which leaves nothing to refuse.
    const struct {
        int count;
        std::vector<double> segments;
        int valid;
    } cases[] = {
        {0, {}, 1},          {2, {5, 1}, 1},           {2, {5, 0}, 0},       {4, {5, 1, 1, -1}, 0},
        {2, {5, 1, 0, 0}, 1}, {2, {std::nan(""), 1}, 0}, {99, {1, 1, 1, 1, 1, 1, 1, 1}, 1}, {-3, {}, 1},
    };
    for (const auto& c : cases) {
        double segments[kMaxSegments] = {};
        for (size_t i = 0; i < c.segments.size(); ++i)
            segments[i] = c.segments[i];
        CLineType2 type("", 1, 1, 0.13, 0, 0xFFFFFF, c.count, segments, 0);
        EXPECT_EQ(type.IsValidSectionSetting(), c.valid) << c.count;
    }
}

TEST(LineTypePens, CosmeticPenWidthByWidthIndex)
{
    // The pixel width is half the index, rounded down and at least 1: index 3 gives 1, 5 gives 2
    // and 9 gives 4.
    const int expected[] = {1, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int index = 1; index <= 9; ++index) {
        CLineType2 type("", 0, index, RGB(255, 0, 0), RGB(0, 0, 128), 0);
        const LOGPEN standard = PenOf(type.m_stdPen);
        const LOGPEN reverse = PenOf(type.m_revPen);
        EXPECT_EQ(standard.lopnStyle & PS_STYLE_MASK, (UINT)PS_SOLID);
        EXPECT_EQ(standard.lopnWidth.x, expected[index - 1]) << index;
        EXPECT_EQ(reverse.lopnWidth.x, expected[index - 1]) << index;
        EXPECT_EQ(standard.lopnColor, RGB(255, 0, 0));
        EXPECT_EQ(reverse.lopnColor, RGB(0, 0, 128));
        EXPECT_EQ(type.m_geometricPen, 0);
    }
}

TEST(LineTypePens, NoColourGivesNullPensWhateverTheWidth)
{
    for (int geometric = 0; geometric <= 1; ++geometric) {
        // Index 9 would give a pen 4 wide and the reverse colour is a real one, yet a missing main
        // colour makes both pens null.
        CLineType2 type("", 0, 9, kNoColor, RGB(0, 0, 255), 0);
        type.CreatePenDirect(geometric);
        const LOGPEN standard = PenOf(type.m_stdPen);
        const LOGPEN reverse = PenOf(type.m_revPen);
        EXPECT_EQ(standard.lopnStyle & PS_STYLE_MASK, (UINT)PS_NULL);
        EXPECT_EQ(reverse.lopnStyle & PS_STYLE_MASK, (UINT)PS_NULL);
        EXPECT_EQ(standard.lopnColor, 0u);
        EXPECT_EQ(reverse.lopnColor, 0xFFFFFFu);
        // The flag tells which pens exist, not which were asked for, so it stays 0 even when
        // geometric pens are requested.
        EXPECT_EQ(type.m_geometricPen, 0);
    }
}

TEST(LineTypePens, GeometricPensInTenthsOfAMillimetre)
{
    CLineType2 type("", 0, 5, RGB(0, 128, 0), RGB(0, 255, 0), 0);
    // Writing the field does not touch the pens; they change at the next CreatePenDirect. 0.57 mm
    // is 5.7 tenths, and the fraction is cut off, giving 5 and not 6.
    type.m_widthMm = 0.57;
    type.CreatePenDirect(1);
    EXPECT_EQ(type.m_geometricPen, 1);
    const EXTLOGPEN standard = ExtPenOf(type.m_stdPen);
    const EXTLOGPEN reverse = ExtPenOf(type.m_revPen);
    EXPECT_EQ(standard.elpPenStyle, (DWORD)(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT));
    EXPECT_EQ(standard.elpWidth, 5u);
    EXPECT_EQ(standard.elpColor, RGB(0, 128, 0));
    EXPECT_EQ(reverse.elpColor, RGB(0, 255, 0));

    // A copy always has cosmetic pens.
    CLineType2 copy(&type);
    EXPECT_EQ(copy.m_geometricPen, 0);
    // The copy's pen is made from width index 5, which gives 2, not from the 0.57 mm.
    EXPECT_EQ(PenOf(copy.m_stdPen).lopnWidth.x, 2);

    // A width that is no number makes a pen of no width rather than an undefined one.
    type.m_widthMm = std::nan("");
    type.CreatePenDirect(1);
    EXPECT_EQ(ExtPenOf(type.m_stdPen).elpWidth, 0u);
}

// ---- Copies and comparison ------------------------------------------------------------------------

CLineType2 SampleType()
{
    // The count passed below is 4, so the four 9s are unused. They let the tests tell copying a
    // slot from comparing it.
    const double segments[kMaxSegments] = {5, 1, 1, 1, 9, 9, 9, 9};
    CLineType2 type("一点鎖線", 3, 4, 0.35, RGB(255, 0, 0), RGB(128, 0, 0), 4, segments, 3);
    type.SetSenSyakudo(1.5, 2.5, 3.5, 4.5);
    type.SetDXFColorKind(1);
    type.m_inUse = 1;
    return type;
}

TEST(LineTypeCopy, AssignmentCopiesEveryField)
{
    const CLineType2 source = SampleType();
    // The target starts with the default values and pens, so what is checked below must have come
    // through the assignment.
    CLineType2 copy;
    copy = source;
    EXPECT_EQ(copy.m_id, 3);
    EXPECT_EQ(copy.m_inUse, 1);
    EXPECT_EQ(copy.m_dxfColorKind, 1);
    EXPECT_EQ(copy.m_dxfScales[3], 4.5);
    // Slot 4 lies past the count of 4 and is copied all the same, although the comparison ignores
    // it.
    EXPECT_EQ(copy.m_segments[4], 9.0);
    EXPECT_EQ(copy == source, 1);
    EXPECT_EQ(PenOf(copy.m_stdPen).lopnColor, RGB(255, 0, 0));
}

TEST(LineTypeCopy, EqualityComparesTheDescriptionOnly)
{
    const CLineType2 base = SampleType();
    // The lambdas write to the fields directly, so nothing else is adjusted: changing the style
    // leaves the segments as they were. Widths are compared exactly, and 0.3500001 already differs
    // from 0.35.
    const struct {
        const char* what;
        void (*change)(CLineType2&);
        int equal;
    } cases[] = {
        {"id", [](CLineType2& t) { t.m_id = 99; }, 1},
        {"in-use flag", [](CLineType2& t) { t.m_inUse = 0; }, 1},
        {"unused segment", [](CLineType2& t) { t.m_segments[6] = 0; }, 1},
        {"geometric pens", [](CLineType2& t) { t.CreatePenDirect(1); }, 1},
        {"name", [](CLineType2& t) { t.m_name = "x"; }, 0},
        {"style", [](CLineType2& t) { t.m_style = 4; }, 0},
        {"width index", [](CLineType2& t) { t.m_width = 5; }, 0},
        {"width", [](CLineType2& t) { t.m_widthMm = 0.3500001; }, 0},
        {"colour", [](CLineType2& t) { t.m_stdColor = 0; }, 0},
        {"reverse colour", [](CLineType2& t) { t.m_revColor = 0; }, 0},
        {"DXF scale", [](CLineType2& t) { t.m_dxfScales[2] = -1; }, 0},
        {"DXF colour kind", [](CLineType2& t) { t.m_dxfColorKind = 0; }, 0},
        {"segment count", [](CLineType2& t) { t.m_segCount = 6; }, 0},
        {"used segment", [](CLineType2& t) { t.m_segments[3] = 2; }, 0},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps one change from hiding the effect of the next.
        CLineType2 other(&base);
        c.change(other);
        EXPECT_EQ(other == base, c.equal) << c.what;
    }
}

// ---- Profile strings ------------------------------------------------------------------------------

TEST(LineTypeProfile, WritesTheCommaForm)
{
    // The order is colour, reverse colour, width index, millimetres, style, segment count, the
    // eight segments and the name. All eight segments are written whatever the count, so the name
    // is always the fifteenth field.
    CLineType2 type("破線", 1, 3, RGB(255, 0, 0), RGB(255, 0, 0), 0);
    EXPECT_EQ(Bytes(type.MakeProfileString()),
              Bytes("255,255,3,0.250,1,2,5.000,1.000,0.000,0.000,0.000,0.000,0.000,0.000,破線"));

    // Colours are written as signed numbers, so kNoColor becomes -1, while white stays 16777215.
    CLineType2 invisible("", 0, 1, kNoColor, RGB(255, 255, 255), 0);
    EXPECT_EQ(Bytes(invisible.MakeProfileString()),
              "-1,16777215,1,0.130,0,0,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,");

    // Three decimals, halves rounded away from zero.
    const double segments[kMaxSegments] = {2.0625, 0.1234, 0, 0, 0, 0, 0, 0};
    CLineType2 fine("f", 2, 2, 0.1875, 0, 0xFFFFFF, 2, segments, 0);
    EXPECT_EQ(Bytes(fine.MakeProfileString()),
              "0,16777215,2,0.188,2,2,2.063,0.123,0.000,0.000,0.000,0.000,0.000,0.000,f");
}

TEST(LineTypeProfile, CommaFormReadsBack)
{
    // The name is whatever follows the fourteenth comma, so it can contain commas itself. In
    // Shift-JIS both characters of the last name end in the byte of a backslash, which must not be
    // taken for an escape.
    const struct {
        const char* what;
        CString name;
        int style;
    } cases[] = {
        {"Japanese name", "一点鎖線", 3},
        {"empty name", "", 0},
        {"blanks", " a b ", 4},
        {"one comma", "A,B", 1},
        {"commas only", ",,", 2},
        {"trail byte like a backslash", "ソ表", 1},
    };
    for (const auto& c : cases) {
        CLineType2 written(c.name, c.style, 6, RGB(0, 0, 255), RGB(0, 255, 255), 5);
        const CString profile = written.MakeProfileString();
        // A single string argument is read as a profile, not as a name.
        CLineType2 read(profile);
        EXPECT_EQ(read == written, 1) << c.what << ": " << profile.GetString();
        EXPECT_EQ(Bytes(read.m_name), Bytes(c.name)) << c.what;
        // The id 5 is not part of the string, so it comes back as 0. The comparison above still
        // holds because it ignores ids.
        EXPECT_EQ(read.m_id, 0);
        EXPECT_EQ(read.m_inUse, 0);
        EXPECT_EQ(PenOf(read.m_stdPen).lopnColor, RGB(0, 0, 255));
    }
}

TEST(LineTypeProfile, ReadingResetsTheDxfSettings)
{
    CLineType2 read(CString("255,0,2,0.180,1,2,5,1,0,0,0,0,0,0,x"));
    for (double scale : read.m_dxfScales)
        EXPECT_EQ(scale, -1.0);
    EXPECT_EQ(read.m_dxfColorKind, 0);
    EXPECT_EQ(read.m_geometricPen, 0);
}

TEST(LineTypeProfile, BlankFormReadsTheOldFields)
{
    // This form has just colour, reverse colour, width index, style and one word for the name.
    // Blanks and tabs in any number separate the fields. The comma in "A,B" comes after the first
    // blank-separated fields and does not turn the text into the comma form.
    const struct {
        const char* text;
        COLORREF colour;
        COLORREF reverse;
        int width;
        double widthMm;
        int style;
        const char* name;
    } cases[] = {
        // The width follows the width table: index 1 is 0.13 mm, index 9 is 2.0 mm.
        {"255 255 1 0 name", 255, 255, 1, 0.13, 0, "name"},
        {"0 16777215 9 1 太線", 0, 0xFFFFFF, 9, 2.0, 1, "太線"},
        {"-1 0 4 2 a~b", kNoColor, 0, 4, 0.35, 2, "a~b"},
        {"  16711680\t65535  3   3   A,B  trailing", 0xFF0000, 0xFFFF, 3, 0.25, 3, "A,B"},
        {"255 255 1 0", 255, 255, 1, 0.13, 0, ""},
    };
    for (const auto& c : cases) {
        CLineType2 read(CString(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read.m_stdColor, c.colour);
        EXPECT_EQ(read.m_revColor, c.reverse);
        EXPECT_EQ(read.m_width, c.width);
        EXPECT_DOUBLE_EQ(read.m_widthMm, c.widthMm);
        EXPECT_EQ(read.m_style, c.style);
        EXPECT_EQ(Bytes(read.m_name), Bytes(c.name));
        // The old form carries no pattern, and the style's default is not filled in: styles 1 to 3
        // also end up with no segments.
        ExpectSegments(read, 0, {});
    }
}

TEST(LineTypeProfile, BlankFormCarriesBlanksAsTildes)
{
    const CString names[] = {"a b", "破線 細", "A,B C", "x"};
    for (const CString& name : names) {
        CLineType2 written(name, 2, 5, RGB(0, 255, 0), RGB(0, 128, 0), 0);
        // The name has to lose its blanks before it is written, as the reader ends it at the first
        // one. "A,B C" travels as "A,B~C" and the second NameCnv restores it.
        written.NameCnv(false);
        CString text;
        text.Format("%d %d %d %d %s", (int)written.m_stdColor, (int)written.m_revColor, written.m_width,
                    written.m_style, written.m_name.GetString());
        CLineType2 read(text);
        read.NameCnv(true);
        EXPECT_EQ(Bytes(read.m_name), Bytes(name)) << text.GetString();
        EXPECT_EQ(read.m_stdColor, RGB(0, 255, 0));
        EXPECT_EQ(read.m_revColor, RGB(0, 128, 0));
        EXPECT_EQ(read.m_width, 5);
        EXPECT_DOUBLE_EQ(read.m_widthMm, 0.5);
        EXPECT_EQ(read.m_style, 2);
    }
}

TEST(LineTypeProfile, OldFormNameIsOneWordOfAtMost255Bytes)
{
    const std::string longWord(300, 'n');
    CLineType2 ascii(CString(("1 2 3 0 " + longWord).c_str()));
    EXPECT_EQ(Bytes(ascii.m_name), std::string(255, 'n'));

    // 127 two-byte characters after one byte: the cut never splits a character.
    std::string kanji = "x";
    for (int i = 0; i < 127; ++i)
        kanji += "\x88\x9f";
    CLineType2 twoByte(CString(("1 2 3 0 " + kanji).c_str()));
    EXPECT_EQ(twoByte.m_name.GetLength(), 255);
    // One more byte makes 256. A cut at 255 would leave the first half of the last character, so
    // that character goes as a whole and 254 bytes remain.
    std::string shorter = "y" + kanji;
    CLineType2 cut(CString(("1 2 3 0 " + shorter).c_str()));
    EXPECT_EQ(cut.m_name.GetLength(), 254);
}

TEST(LineTypeProfile, DamagedTextsSetWhatTheySupply)
{
    // Reading stops at the first field that is no usable number, and what came before it is kept.
    // In "255,0,4,abc,1,2,3" the index 4 is stored, but the width stays at the default 0.13, not
    // the 0.35 of index 4, the count stays 0 and the text after the last comma is the name. "nan"
    // and the overflowing 1e999 are refused in the same way.
    const struct {
        const char* text;
        COLORREF colour;
        int width;
        double widthMm;
        int segCount;
        const char* name;
    } cases[] = {
        // Defaults: black, width index 1 (0.13 mm), solid, no name.
        {"", 0, 1, 0.13, 0, ""},
        {"garbage", 0, 1, 0.13, 0, ""},
        {"255,", 255, 1, 0.13, 0, ""},
        {"255,0,4,abc,1,2,3", 255, 4, 0.13, 0, "3"},
        {"255,0,4,0.7,1,2,3,4", 255, 4, 0.7, 2, "4"},
        {"255,0,2,nan,1,2,5,1,0,0,0,0,0,0,x", 255, 2, 0.13, 0, "x"},
        {"255,0,2,1e999,1,2,5,1,0,0,0,0,0,0,x", 255, 2, 0.13, 0, "x"},
        // A segment count beyond the table is held to it.
        {"1,2,3,0.25,1,99,1,2,3,4,5,6,7,8,big", 1, 3, 0.25, 8, "big"},
        {"1,2,3,0.25,1,-5,1,2,3,4,5,6,7,8,neg", 1, 3, 0.25, 0, "neg"},
        {"4294967295,0,3,0.25,0,0,0,0,0,0,0,0,0,0,wrap", kNoColor, 3, 0.25, 0, "wrap"},
        {"1 2", 1, 1, 0.13, 0, ""},
        {",1,2", 0, 1, 0.13, 0, ""},
    };
    for (const auto& c : cases) {
        CLineType2 read{CString(c.text)};
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read.m_stdColor, c.colour);
        EXPECT_EQ(read.m_width, c.width);
        EXPECT_DOUBLE_EQ(read.m_widthMm, c.widthMm);
        EXPECT_EQ(read.m_segCount, c.segCount);
        EXPECT_EQ(Bytes(read.m_name), c.name);
        // Loops over the segments rely on this range, whatever count the text supplied.
        EXPECT_GE(read.UsedSegmentCount(), 0);
        EXPECT_LE(read.UsedSegmentCount(), kMaxSegments);
    }
}

}  // namespace
