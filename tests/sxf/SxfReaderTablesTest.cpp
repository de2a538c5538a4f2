// The reader's property rule and basic converters: codes to layers and line types (out-of-table codes
// to the layer's line type), arcs, texts and point markers as the records give them.
#include "core/entities/Arc.h"
#include "core/entities/Line.h"
#include "core/entities/PointMark.h"
#include "core/entities/Text.h"
#include "core/geometry/Constants.h"
#include "core/linetypes/LineType2.h"
#include "tests/sxf/SxfReaderFixture.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Fills feature records by hand, passes them to the Transe_ converters and checks the entity each
// one appends to Made(); no SXF file is opened. Line types are found in or added to the fixture's
// m_types, to which the reader's global target points during a test. Layer codes in a record count
// from 1 while the entity's property 1 counts from 0. Since entities pile up in one list, the
// loops look at its tail right after each conversion.
SxfLineFeature LineRecord(int layer, int colour, int lineType, int width)
{
    SxfLineFeature r{};
    r.layer = layer;
    r.colour = colour;
    r.lineType = lineType;
    r.width = width;
    r.x2 = 10.0;
    return r;
}

}  // namespace

// Each row converts one line and follows the entity's line type index into m_types, where colour,
// width and pattern are kept together. Line type 1 is continuous and has an empty pattern.
TEST_F(SxfReaderTest, CodesGiveLayerColourWidthAndPattern)
{
    struct Case {
        const char* what;
        int layer, colour, lineType, width;
        COLORREF rgb;
        double widthMm;
        std::vector<double> pattern;   // dash, gap, ... as the host line type holds them
    };
    const Case cases[] = {
        {"yellow as the reader has it", 3, 5, 1, 1, RGB(255, 252, 0), 0.13, {}},
        {"width code 6", 1, 2, 1, 6, RGB(255, 0, 0), 0.7, {}},
        // Code N reads as the pattern written as code N.
        {"dashed", 1, 1, 2, 1, RGB(0, 0, 0), 0.13, {6.0, 1.5}},
        {"chain double dash", 1, 1, 9, 1, RGB(0, 0, 0), 0.13, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
        {"dashed dotted", 1, 1, 10, 1, RGB(0, 0, 0), 0.13, {6.0, 1.5, 0.25, 1.5}},
        // The last predefined line type is written without pitches: the reader keeps its own.
        {"double-dashed triplicate-dotted", 1, 1, 15, 1, RGB(0, 0, 0), 0.13, {6.0, 3.0, 0.5, 3.0, 0.5, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SxfLineFeature r = LineRecord(c.layer, c.colour, c.lineType, c.width);
        Transe_Line(&Made(), &r);
        CStroke* line = static_cast<CStroke*>(Made().GetTail());
        // Property 1 is the layer index, one below the record's code: layer 3 in the first row
        // gives 2.
        EXPECT_EQ(line->GetProperty(1), c.layer - 1);
        CLineType2* type = LineTypeOf(line);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->m_stdColor, c.rgb);
        EXPECT_DOUBLE_EQ(type->m_widthMm, c.widthMm);
        // The count must match before the loop, which reads as many segments as the expected
        // pattern has.
        ASSERT_EQ(type->m_segCount, (int)c.pattern.size());
        for (size_t i = 0; i < c.pattern.size(); ++i)
            EXPECT_DOUBLE_EQ(type->m_segments[i], c.pattern[i]) << i;
    }
}

TEST_F(SxfReaderTest, LineTypeCodeZeroAndCodesOutsideTheirTablesTakeTheLayersLineType)
{
    // Each row is colour, line type, width, with a single code out of the ordinary and the others
    // 1. One such code is enough to drop all three: {1, 1, 33} loses its valid colour and line
    // type as well.
    const int codes[][3] = {{1, 0, 1}, {0, 1, 1}, {257, 1, 1}, {1, 33, 1}, {1, 1, 33}, {1, 1, -1}};
    for (const auto& code : codes) {
        SCOPED_TRACE(testing::Message() << code[0] << " " << code[1] << " " << code[2]);
        SxfLineFeature r = LineRecord(4, code[0], code[1], code[2]);
        Transe_Line(&Made(), &r);
        CStroke* line = static_cast<CStroke*>(Made().GetTail());
        // Index -1 stands for the layer's line type. The layer itself is still taken from the
        // record, code 4 giving 3.
        EXPECT_EQ(line->GetLineType(), -1);
        EXPECT_EQ(line->GetProperty(1), 3);
    }
    // The rejected codes must not leave unused entries behind in the line type table.
    EXPECT_EQ(m_types.GetSize(), 0);
}

TEST_F(SxfReaderTest, ArcsByTheirAnglesAndDirection)
{
    struct Case {
        double start, end;
        int direction;
        int type;
        double startDegrees, endDegrees;
    };
    // Type 0 is a full circle and type 1 an arc; 359.99 degrees is still an arc. Direction 1 swaps
    // the ends, so 30 to 90 becomes 90 to 30, and a negative start is brought into the circle: -30
    // + 360 = 330.
    const Case cases[] = {
        {0.0, 360.0, 0, 0, 0.0, 360.0},
        {0.0, 359.99, 0, 1, 0.0, 359.99},
        {30.0, 90.0, 1, 1, 90.0, 30.0},   // clockwise becomes counter-clockwise the other way
        {-30.0, 30.0, 0, 1, 330.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.direction);
        SxfArcFeature r{};
        r.layer = r.colour = r.lineType = r.width = 1;
        r.radius = 5.0;
        r.start = c.start;
        r.end = c.end;
        r.direction = c.direction;
        Transe_Arc(&Made(), &r);
        auto* arc = static_cast<CArc*>(Made().GetTail());
        EXPECT_EQ(arc->GetType(), c.type);
        if (c.type == 1) {
            // The record gives degrees and the arc holds radians, so the value is converted back
            // and compared with a small tolerance.
            EXPECT_NEAR(arc->GetStartAngle() / kPi * 180.0, c.startDegrees, 1e-6);
            EXPECT_NEAR(arc->GetEndAngle() / kPi * 180.0, c.endDegrees, 1e-6);
        }
    }
}

TEST_F(SxfReaderTest, TextsTheirWidthAlignmentAndTheOnesNotRead)
{
    struct Case {
        const char* what;
        const char* text;
        double height, width, spacing;
        int basePoint;
        bool made;
        double charWidth;
        unsigned flags;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The record gives the width of the whole text, the entity that of one full character, with a
    // single byte counting as half. "ABC" is 1.5 characters, so 30 / 1.5 = 20. With spacing 1 the
    // two gaps come off first: (32 - 2) / 1.5 = 20. Two double-byte characters in 20 give 10 each.
    const Case cases[] = {
        {"three single bytes", "ABC", 5.0, 30.0, 0.0, 1, true, 20.0, 8},
        {"two double-byte characters", "法面", 5.0, 20.0, 0.0, 9, true, 10.0, 2},
        {"spacing between characters", "ABC", 5.0, 32.0, 1.0, 5, true, 20.0, 0x16},
        {"base point 7", "A", 5.0, 3.0, 0.0, 7, true, 6.0, 0},
        {"base point 10", "ABC", 5.0, 30.0, 0.0, 10, false, 0, 0},
        {"base point 0", "ABC", 5.0, 30.0, 0.0, 0, false, 0, 0},
        {"height 0", "ABC", 0.0, 30.0, 0.0, 1, false, 0, 0},
        {"empty text", "", 5.0, 30.0, 0.0, 1, false, 0, 0},
        {"width 0", "ABC", 5.0, 0.0, 0.0, 1, false, 0, 0},
        {"width below 0", "ABC", 5.0, -3.0, 0.0, 1, false, 0, 0},
        {"width no number", "ABC", 5.0, inf, 0.0, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SxfTextFeature r{};
        r.layer = 2;
        r.colour = 1;
        Name(r.text, c.text);
        r.height = c.height;
        r.width = c.width;
        r.spacing = c.spacing;
        r.basePoint = c.basePoint;
        r.angle = 90.0;
        const int before = Made().GetCount();
        // The converter returns 0 for a text it leaves out as well, so only the list's count tells
        // whether one was made.
        EXPECT_EQ(Transe_Text(&Made(), &r), 0);
        ASSERT_EQ(Made().GetCount(), before + (c.made ? 1 : 0));
        // Nothing was appended for this row, so the tail would be an earlier row's text, or
        // missing.
        if (!c.made)
            continue;
        auto* text = static_cast<CText*>(Made().GetTail());
        EXPECT_DOUBLE_EQ(text->GetCharWidth(), c.charWidth);
        EXPECT_EQ(text->GetPosition(), c.flags);
        EXPECT_NEAR(text->GetAngle(), kPi / 2, 1e-9);
        EXPECT_EQ(text->GetProperty(1), 1);
    }
}

TEST_F(SxfReaderTest, TextHeightsFollowTheTargetListsScaleAndFontsTheFontList)
{
    // The list holds only pointers to the two arrays below, so they have to stay in place while it
    // is in use.
    CPtrArray fonts;
    char first[kSxfNameSize] = "ＭＳ 明朝";
    char second[kSxfNameSize] = "Gothic";
    fonts.Add(first);
    fonts.Add(second);
    SxfTextFeature r{};
    r.layer = 1;
    r.colour = 1;
    Name(r.text, "A");
    r.height = 4.0;
    r.width = 2.0;
    r.basePoint = 1;
    {
        // Without a font list the current font is taken.
        StaticGuard<CPtrArray*> none(sxfFontList, nullptr);
        Transe_Text(&Made(), &r);
        EXPECT_EQ(static_cast<CText*>(Made().GetTail())->GetFontName(), CText::GetCurFontname());
    }
    // Declared after the fonts, this guard is destroyed before them.
    StaticGuard<CPtrArray*> list(sxfFontList, &fonts);
    const struct {
        int font;
        const char* name;
    } cases[] = {{2, "Gothic"}, {1, "ＭＳ 明朝"}, {0, "ＭＳ 明朝"}, {3, "ＭＳ 明朝"}};
    Made().m_dListScale = 2.5;
    for (const auto& c : cases) {
        r.font = c.font;
        Transe_Text(&Made(), &r);
        auto* text = static_cast<CText*>(Made().GetTail());
        EXPECT_EQ(text->GetFontName(), CString(c.name)) << c.font;
        // The record's height times the list's scale: 4.0 * 2.5 = 10.
        EXPECT_DOUBLE_EQ(text->GetCharHeight(), 10.0);
    }
}

TEST_F(SxfReaderTest, PointMarkersTakeCodeAndSizeInTenths)
{
    const struct {
        double scale;
        // The size is ten times the scale, 2.5 giving 25. A negative scale becomes 0, and one too
        // large stops at the largest 32-bit int, because converting such a double to an integer
        // has no defined result.
        unsigned size10;
    } cases[] = {{2.5, 25}, {0.0, 0}, {-1.0, 0}, {1e300, 2147483647u}};
    for (const auto& c : cases) {
        SxfPointMarkerFeature r{};
        r.layer = 3;
        r.colour = 2;
        r.x = 5.0;
        r.y = 6.0;
        r.code = 4;
        r.scale = c.scale;
        Transe_PointMarker(&Made(), &r);
        auto* mark = static_cast<CPointMark*>(Made().GetTail());
        EXPECT_EQ(mark->GetMarkType(), 4);
        EXPECT_EQ(mark->GetMarkSize10(), c.size10) << c.scale;
        EXPECT_EQ(mark->GetPosition(), CDPoint(5.0, 6.0, 0));
        EXPECT_EQ(mark->GetProperty(1), 2);
    }
}

TEST_F(SxfReaderTest, PolylinesTakeNoMorePointsThanTheirArraysHold)
{
    SxfPolylineFeature r{};
    r.layer = r.colour = r.lineType = r.width = 1;
    Points(r.x, r.y, r.count, {{0, 0}, {10, 0}, {10, 10}});
    // Points() has set the count to 3; it is now raised above what the arrays hold. The converter
    // must go by the shorter of the two, or it would read past the end of x and y.
    r.count = 7;
    Transe_PolyLine(&Made(), &r);
    EXPECT_EQ(static_cast<CLine*>(Made().GetTail())->GetSize(), 3);
}
