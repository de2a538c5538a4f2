// The stroke font on small font files written by the tests: which index entry each code reads, the
// glyph buffer a fetch writes (scaling, strokes, return lines, long glyphs, glyphs too long for the
// buffer), font files that must be refused, and the lines a string draws on the recording surface.
#include "core/draw/StrokeFont.h"

#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"
#include "tests/core/draw/StrokeFontFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Word = StrokeFontFile;

// Byte offset of the index entry of full-width A (0x8260) and of the full-width katakana A (0x8341).
constexpr uint32_t kEntryOfFullWidthA = 4 * (0x8260 - 0x8140);
constexpr uint32_t kEntryOfKatakanaA = 4 * (0x8341 - 0x8140);

// The data bytes of a fetched glyph, read through its header.
std::vector<int> GlyphData(const std::vector<char>& buffer)
{
    const int length = (unsigned char)buffer[0] + 256 * (unsigned char)buffer[1];
    std::vector<int> data;
    for (int i = 0; i < length; ++i)
        data.push_back((signed char)buffer[2 + i]);
    return data;
}

class StrokeFontTest : public ::testing::Test {
protected:
    void TearDown() override { CloseGfont(); }

    // Writes the font and opens it; the test fails when it does not open.
    void Open(const StrokeFontFile& font)
    {
        std::string path = font.Write("stroke_font_test.fnt");
        ASSERT_EQ(OpenGfont(path.data()), 0);
    }

    // Registers text and fetches its first character: the result, with kind and buffer.
    int FetchFirst(std::string text)
    {
        m_text = std::move(text);
        RegGfont(m_text.data());
        return Fetch();
    }
    int Fetch()
    {
        m_buffer.assign(kGlyphBufferSize, '\x5A');
        m_kind = 0;
        return GetGfont(&m_kind, m_buffer.data());
    }

    std::string m_text;
    std::vector<char> m_buffer;
    int m_kind = 0;
};

// Each range's first and last code reads its own entry; the codes just outside the ranges have none. A
// single byte reads the entry of its full-width form.
struct EntryCase {
    std::string text;
    int entryOffset; // -1: no entry
};

EntryCase Code(unsigned int code, int entryOffset)
{
    return EntryCase{std::string{(char)(code >> 8), (char)(code & 0xFF)}, entryOffset};
}

class StrokeFontEntryTest : public StrokeFontTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StrokeFontEntryTest, ReadsTheEntryOfItsRange)
{
    const EntryCase& c = GetParam();
    StrokeFontFile font;
    // Every entry has a glyph, so a code that reads the wrong entry gets the wrong point.
    for (uint32_t at = 0; at < StrokeFontFile::kIndexBytes; at += 4)
        font.SetGlyphAt(at, {Word::Word(Word::CharEnd, 4, 8)});
    if (c.entryOffset >= 0)
        font.SetGlyphAt((uint32_t)c.entryOffset, {Word::Word(Word::CharEnd, 40, 20)});
    Open(font);

    ASSERT_EQ(FetchFirst(c.text), 0);
    if (c.entryOffset >= 0) {
        EXPECT_EQ(m_kind, kGlyphWritten);
        EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{30, 15, kGlyphPenDown, kGlyphPenUp}));
    } else {
        EXPECT_EQ(m_kind, kGlyphMissing);
        EXPECT_TRUE(GlyphData(m_buffer).empty());
    }
    // The whole character was consumed either way.
    ASSERT_EQ(Fetch(), 0);
    EXPECT_EQ(m_kind, kGlyphStringEnd);
    EXPECT_TRUE(GlyphData(m_buffer).empty());
}

INSTANTIATE_TEST_SUITE_P(Codes, StrokeFontEntryTest,
                         ::testing::Values(Code(0x8140, 0), Code(0x84BE, 3576), Code(0x84BF, -1), Code(0x873F, -1),
                                           Code(0x8740, 3580), Code(0x9FFC, 28908), Code(0x9FFD, -1),
                                           Code(0xE03F, -1), Code(0xE040, 28912), Code(0xEAA2, 39544),
                                           Code(0xEAA3, -1)));

// Space 0x8140, zero 0x824F, yen 0x818F, overline 0x8150, small a 0x8281, ideographic full stop 0x8142,
// katakana a 0x8341 and n 0x8393, the semi-voiced mark 0x814B; 0x1F, 0x7F and 0xA0 have no full-width
// form.
INSTANTIATE_TEST_SUITE_P(SingleBytes, StrokeFontEntryTest,
                         ::testing::Values(EntryCase{" ", 0}, EntryCase{"0", 1084}, EntryCase{"\\", 316},
                                           EntryCase{"~", 64}, EntryCase{"a", 1284}, EntryCase{"\xA1", 8},
                                           EntryCase{"\xB1", 2052}, EntryCase{"\xDD", 2380},
                                           EntryCase{"\xDF", 44}, EntryCase{"\x1F", -1}, EntryCase{"\x7F", -1},
                                           EntryCase{"\xA0", -1}));

// Single bytes stand for their full-width forms; the others have no glyph.
TEST_F(StrokeFontTest, SingleBytesTakeTheGlyphOfTheirFullWidthForm)
{
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::CharEnd, 40, 20)});
    font.SetGlyphAt(kEntryOfKatakanaA, {Word::Word(Word::CharEnd, 20, 40)});
    Open(font);

    ASSERT_EQ(FetchFirst("A\xB1\x80\x82"), 0);
    EXPECT_EQ(m_kind, kGlyphWritten);
    EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{30, 15, kGlyphPenDown, kGlyphPenUp}));
    ASSERT_EQ(Fetch(), 0);
    EXPECT_EQ(m_kind, kGlyphWritten);
    EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{15, 30, kGlyphPenDown, kGlyphPenUp}));
    // A byte without a full-width form, then a lead byte that the string's end cuts off.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Fetch(), 0);
        EXPECT_EQ(m_kind, kGlyphMissing);
    }
    ASSERT_EQ(Fetch(), 0);
    EXPECT_EQ(m_kind, kGlyphStringEnd);
}

// The grid of 128 becomes 96 by integer division; the moves are relative to the previous point.
TEST_F(StrokeFontTest, ScalesTheGridAndWritesRelativeMoves)
{
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::Point, 1, 1), Word::Word(Word::Point, 127, 127),
                                         Word::Word(Word::StrokeEnd, 64, 0), Word::Word(Word::CharEnd, 3, 5)});
    Open(font);
    ASSERT_EQ(FetchFirst("\x82\x60"), 0);
    ASSERT_EQ(m_kind, kGlyphWritten);
    EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{0, 0, kGlyphPenDown, 95, 95, -47, -95, kGlyphPenUp, -46, 3,
                                                     kGlyphPenDown, kGlyphPenUp}));
}

// A stroke ends with a line back to its last return point; the next stroke has none.
TEST_F(StrokeFontTest, AStrokeEndsWithALineBackToItsReturnPoint)
{
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA,
                    {Word::Word(Word::Point, 4, 4), Word::Word(Word::ReturnPoint, 8, 12),
                     Word::Word(Word::StrokeEnd, 16, 4), Word::Word(Word::Point, 0, 0), Word::Word(Word::CharEnd, 4, 0)});
    Open(font);
    ASSERT_EQ(FetchFirst("\x82\x60"), 0);
    ASSERT_EQ(m_kind, kGlyphWritten);
    EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{3, 3, kGlyphPenDown, 3, 6, 6, -6, -6, 6, kGlyphPenUp, -6, -9,
                                                     kGlyphPenDown, 3, 0, kGlyphPenUp}));
}

// One stroke of n points takes 2n + 2 data bytes.
std::vector<uint16_t> ZigZag(int points)
{
    std::vector<uint16_t> words;
    for (int i = 0; i + 1 < points; ++i)
        words.push_back(Word::Word(Word::Point, (i % 2) * 100, i % 128));
    words.push_back(Word::Word(Word::CharEnd, 10, 10));
    return words;
}

// A glyph longer than 255 bytes keeps its whole length in the two header bytes; one that would not fit
// the buffer is treated as missing and nothing is written past the buffer.
TEST_F(StrokeFontTest, LongGlyphsFillTheBufferAndNeverPassIt)
{
    struct Case {
        int points;
        int kind;
        int length;
    };
    for (const Case& c : {Case{150, kGlyphWritten, 302}, Case{510, kGlyphWritten, 1022},
                          Case{511, kGlyphMissing, 0}, Case{4000, kGlyphMissing, 0}}) {
        SCOPED_TRACE(c.points);
        StrokeFontFile font;
        font.SetGlyphAt(kEntryOfFullWidthA, ZigZag(c.points));
        font.SetGlyphAt(kEntryOfKatakanaA, {Word::Word(Word::CharEnd, 20, 40)});
        Open(font);
        m_text = "A\xB1";
        RegGfont(m_text.data());
        // Room past the buffer, to see that nothing lands there.
        std::vector<char> roomy(kGlyphBufferSize + 64, '\x5A');
        int kind = 0;
        ASSERT_EQ(GetGfont(&kind, roomy.data()), 0);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ((unsigned char)roomy[0] + 256 * (unsigned char)roomy[1], c.length);
        EXPECT_EQ(std::string(roomy.begin() + kGlyphBufferSize, roomy.end()), std::string(64, '\x5A'));
        // The string goes on with the next character.
        ASSERT_EQ(Fetch(), 0);
        EXPECT_EQ(m_kind, kGlyphWritten);
        CloseGfont();
    }
}

// A glyph that the file ends in fails the fetch, without reading past the file.
TEST_F(StrokeFontTest, AGlyphCutOffByTheFileEndFailsTheFetch)
{
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::Point, 4, 4), Word::Word(Word::StrokeEnd, 8, 8)});
    Open(font);
    EXPECT_EQ(FetchFirst("A"), -1);
}

TEST_F(StrokeFontTest, NothingIsFetchedWithoutAnOpenFile)
{
    char text[] = "A";
    RegGfont(text);
    std::vector<char> buffer(kGlyphBufferSize);
    int kind = 0;
    EXPECT_EQ(GetGfont(&kind, buffer.data()), -1);
    Open(StrokeFontFile());
    EXPECT_EQ(GetGfont(&kind, nullptr), -1);
}

// Files that are not fonts are refused at the open, and leave no file open: the next open reads a font.
TEST_F(StrokeFontTest, RefusesFilesThatAreNotFonts)
{
    struct Case {
        const char* name;
        void (*spoil)(std::vector<uint8_t>& bytes);
    };
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }},
        {"index one byte short", [](std::vector<uint8_t>& bytes) { bytes.resize(StrokeFontFile::kIndexBytes - 1); }},
        {"index alone", [](std::vector<uint8_t>& bytes) { bytes.resize(StrokeFontFile::kIndexBytes); }},
        {"entry past the end",
         [](std::vector<uint8_t>& bytes) {
             bytes[4 * 100] = 0xFF;
             bytes[4 * 100 + 1] = 0xFF;
             bytes[4 * 100 + 2] = 0xFF;
             bytes[4 * 100 + 3] = 0xFF;
         }},
        {"last entry on the last byte",
         [](std::vector<uint8_t>& bytes) {
             const auto last = (uint32_t)bytes.size() - 1;
             for (int i = 0; i < 4; ++i)
                 bytes[StrokeFontFile::kIndexBytes - 4 + i] = (uint8_t)(last >> (8 * i));
         }},
        {"text", [](std::vector<uint8_t>& bytes) { bytes.assign(100, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeFontFile font;
        c.spoil(font.Bytes());
        std::string path = font.Write("stroke_font_refused.fnt");
        EXPECT_EQ(OpenGfont(path.data()), -1);
        EXPECT_EQ(FetchFirst("A"), -1);
    }
    std::string missing = ::testing::TempDir() + "stroke_font_missing.fnt";
    std::remove(missing.c_str());
    EXPECT_EQ(OpenGfont(missing.data()), -1);
    std::string folder = ::testing::TempDir();
    EXPECT_EQ(OpenGfont(folder.data()), -1);
    EXPECT_EQ(OpenGfont(nullptr), -1);

    Open(StrokeFontFile());
    EXPECT_EQ(FetchFirst("A"), 0);
}

// An open font stays open: another open returns the status and reads nothing; after a close the next
// open reads its file.
TEST_F(StrokeFontTest, OpensOnceUntilClosed)
{
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::CharEnd, 40, 20)});
    Open(font);
    std::string missing = ::testing::TempDir() + "stroke_font_missing.fnt";
    std::remove(missing.c_str());
    EXPECT_EQ(OpenGfont(missing.data()), 0);
    ASSERT_EQ(FetchFirst("A"), 0);
    EXPECT_EQ(m_kind, kGlyphWritten);

    EXPECT_EQ(CloseGfont(), 0);
    EXPECT_EQ(CloseGfont(), 0);
    EXPECT_EQ(FetchFirst("A"), -1);
    EXPECT_EQ(OpenGfont(missing.data()), -1);
    Open(StrokeFontFile());
    ASSERT_EQ(FetchFirst("A"), 0);
    EXPECT_EQ(GlyphData(m_buffer), (std::vector<int>{0, 0, kGlyphPenDown, kGlyphPenUp}));
}

// Drawing on a surface in 0.1 mm, y upwards: paper (x, y) lands on (10x, 10y).
class KvDispTest : public StrokeFontTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dc.CreateSurfaceDC(&m_surface));
        m_view.SetDcType(kDcTenthMmYUp);
        // Full-width A: one line from the cell's lower left corner to (60, 90) of the cell.
        StrokeFontFile font;
        font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::Point, 0, 0), Word::Word(Word::CharEnd, 80, 120)});
        font.SetGlyphAt(kEntryOfKatakanaA, ZigZag(150));
        Open(font);
    }

    void Draw(std::string text, int draw, double x, double y, double pitch, double lineStep, double angle,
              unsigned int flags, double totalWidth)
    {
        Kv_disp(&m_view, &m_dc, text.data(), draw, x, y, 20.0, 10.0, pitch, lineStep, angle, flags, totalWidth);
    }

    // The lines drawn, as device points.
    std::vector<std::pair<CPoint, CPoint>> Lines() const
    {
        std::vector<std::pair<CPoint, CPoint>> lines;
        for (const RecordedPrimitive& p : m_surface.Primitives())
            if (p.kind == PrimitiveKind::Line && p.points.size() == 2)
                lines.emplace_back(CPoint(p.points[0]), CPoint(p.points[1]));
        return lines;
    }

    CRecordingSurface m_surface{SurfaceInfo{800, 600, 96, 96, DT_PLOTTER}};
    CDC m_dc;
    CViewInfo m_view;
};

using Line = std::pair<CPoint, CPoint>;

// A single byte gets half a cell, a double-byte character a whole one, each followed by the pitch; a
// character without a glyph leaves its cell empty.
TEST_F(KvDispTest, DrawsEachGlyphInItsCell)
{
    Draw("A\x82\x60\x80" "A", 7, 0, 0, 1, 0, 0, 8, 0);
    EXPECT_EQ(Lines(), (std::vector<Line>{{CPoint(0, 0), CPoint(60, 90)},
                                          {CPoint(110, 0), CPoint(230, 90)},
                                          {CPoint(430, 0), CPoint(490, 90)}}));
}

// The first cell starts where the position flags put it about the reference point (50, 50); baseline
// and bottom are the same.
TEST_F(KvDispTest, PlacesTheStringByItsPositionFlags)
{
    struct Case {
        unsigned int flags;
        CPoint start;
    };
    for (const Case& c : {Case{0, CPoint(500, 400)}, Case{8, CPoint(500, 500)}, Case{16, CPoint(500, 450)},
                          Case{24, CPoint(500, 500)}, Case{14, CPoint(350, 500)}, Case{30, CPoint(350, 500)},
                          Case{2 | 16, CPoint(200, 450)}}) {
        SCOPED_TRACE(c.flags);
        m_surface.Clear();
        Draw("A", 7, 50, 50, 0, 0, 0, c.flags, 30);
        EXPECT_EQ(Lines(), (std::vector<Line>{{c.start, CPoint(c.start.x + 60, c.start.y + 90)}}));
    }
}

// The glyphs turn about the reference point; lineStep moves each next cell along y.
TEST_F(KvDispTest, TurnsAboutTheReferencePointAndStepsLines)
{
    Draw("AA", 7, 10, 20, 0, 0, 90, 8, 0);
    EXPECT_EQ(Lines(), (std::vector<Line>{{CPoint(100, 200), CPoint(10, 260)}, {CPoint(100, 300), CPoint(10, 360)}}));
    m_surface.Clear();
    Draw("AA", 7, 0, 0, 0, 5, 0, 8, 0);
    EXPECT_EQ(Lines(), (std::vector<Line>{{CPoint(0, 0), CPoint(60, 90)}, {CPoint(100, 50), CPoint(160, 140)}}));
}

// A glyph of more than 255 bytes is drawn whole: 149 lines through its 150 points.
TEST_F(KvDispTest, DrawsALongGlyphWhole)
{
    Draw("\xB1", 7, 0, 0, 0, 0, 0, 8, 0);
    EXPECT_EQ(Lines().size(), 149u);
}

TEST_F(KvDispTest, DrawNothingWhenAsked)
{
    Draw("A\x82\x60", 0, 0, 0, 0, 0, 0, 8, 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(OpenGfont(nullptr), 0);
}

// A glyph that the file ends in stops the string there: what came before stays drawn, the status is -1.
TEST_F(KvDispTest, StopsAtAGlyphThatCannotBeRead)
{
    CloseGfont();
    StrokeFontFile font;
    font.SetGlyphAt(kEntryOfFullWidthA, {Word::Word(Word::Point, 0, 0), Word::Word(Word::CharEnd, 80, 120)});
    font.SetGlyphAt(kEntryOfKatakanaA, {Word::Word(Word::Point, 4, 4)});
    Open(font);
    Draw("A\xB1" "A", 7, 0, 0, 0, 0, 0, 8, 0);
    EXPECT_EQ(Lines(), (std::vector<Line>{{CPoint(0, 0), CPoint(60, 90)}}));
    EXPECT_EQ(OpenGfont(nullptr), -1);
}

TEST_F(KvDispTest, DrawsNothingWithoutAFontOrAString)
{
    Kv_disp(&m_view, &m_dc, nullptr, 7, 0, 0, 20, 10, 0, 0, 0, 8, 0);
    CloseGfont();
    Draw("A", 7, 0, 0, 0, 0, 0, 8, 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(OpenGfont(nullptr), -1);
}

} // namespace
