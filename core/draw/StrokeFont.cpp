// The stroke font file, the walk of a string through its glyphs and the drawing of a string.
//
// The file starts with an index table: one 4-byte little-endian offset per code of three Shift-JIS code
// ranges, the ranges one after the other. Each offset leads to a glyph, a run of 16-bit little-endian
// words: bits 15-14 the word's code (0 a point, 1 the last point of a stroke, 2 the last point of the
// character, 3 a point the stroke returns to when it ends), bits 13-7 x and bits 6-0 y on a grid of 128
// scaled to 96. The file is read whole when it opens, and every offset is checked against its length
// then, so that no fetch reads outside it.
#include "core/draw/StrokeFont.h"

#include "core/draw/DrawFunctions.h"
#include "core/geometry/Angles.h"
#include "core/geometry/Constants.h"
#include "core/geometry/DPoint.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

struct CodeRange {
    unsigned int first;
    unsigned int last;
    unsigned int firstEntry;
};

constexpr std::array<CodeRange, 3> kCodeRanges{{
    {0x8140, 0x84BE, 0},
    {0x8740, 0x9FFC, 895},
    {0xE040, 0xEAA2, 7228},
}};
constexpr unsigned int kIndexEntries = 9887;
constexpr size_t kIndexBytes = kIndexEntries * 4;
// A font of full glyphs for every entry is about 10 MB; a longer file is not a font.
constexpr size_t kMaxFontBytes = 32u << 20;

constexpr unsigned int kWordPoint = 0;
constexpr unsigned int kWordStrokeEnd = 1;
constexpr unsigned int kWordCharEnd = 2;
constexpr unsigned int kWordReturnPoint = 3;
constexpr int kGridToCell = 96;
constexpr int kGridSize = 128;
constexpr int kGlyphDataBytes = kGlyphBufferSize - 2;
constexpr double kCellUnits = 100.0;

// Horizontal and vertical position flags of a text.
constexpr unsigned int kHorizontalMask = 7;
constexpr unsigned int kHorizontalRight = 2;
constexpr unsigned int kHorizontalCentre = 6;
constexpr unsigned int kVerticalMask = 0x18;
constexpr unsigned int kVerticalTop = 0;
constexpr unsigned int kVerticalMiddle = 16;

// The full-width characters of code page 932 that stand for the single bytes 0x20 .. 0x7E and the
// half-width katakana 0xA1 .. 0xDF.
constexpr std::array<uint16_t, 95> kFullWidthAscii{
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262,
    0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D,
    0x818F, 0x816E, 0x814F, 0x8151, 0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293,
    0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150};
constexpr std::array<uint16_t, 63> kFullWidthKana{
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383,
    0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367,
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A, 0x838B, 0x838C, 0x838D, 0x838F,
    0x8393, 0x814A, 0x814B};

// The process's font: the whole file while it is open.
struct StrokeFontState {
    bool open = false;
    std::vector<uint8_t> file;
    const char* walked = nullptr;
    int status = 0;
};

StrokeFontState& Font()
{
    static StrokeFontState state;
    return state;
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}

// The whole file, or false when it cannot be opened or read or is longer than any font.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    try {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error))
            return false;
        const ULONGLONG length = file.GetLength();
        if (length > kMaxFontBytes)
            return false;
        bytes.resize((size_t)length);
        return length == 0 || file.Read(bytes.data(), (UINT)length) == length;
    } catch (const CException&) {
        return false;
    }
}

// True when the file holds the whole index table and every entry leads to at least one glyph word
// inside the file.
bool IndexFitsFile(const std::vector<uint8_t>& file)
{
    if (file.size() < kIndexBytes)
        return false;
    for (size_t entry = 0; entry < kIndexBytes; entry += 4)
        if ((uint64_t)ReadLittleEndian32(&file[entry]) + 2 > file.size())
            return false;
    return true;
}

// The index entry of a code, or -1 when the code lies outside the three ranges.
long IndexEntryOf(unsigned int code)
{
    for (const CodeRange& range : kCodeRanges)
        if (code >= range.first && code <= range.last)
            return (long)(code - range.first + range.firstEntry);
    return -1;
}

// The code of the character at text, and how many bytes it takes. A single byte stands for its
// full-width form; other single bytes, and a lead byte with the string's end after it, keep their value
// (and so have no glyph).
unsigned int NextCharacterCode(const char* text, int& bytes)
{
    const auto lead = (unsigned char)text[0];
    if (IsDBCSLeadByte(lead) && text[1] != '\0') {
        bytes = 2;
        return lead * 256u + (unsigned char)text[1];
    }
    bytes = 1;
    if (lead >= 0x20 && lead <= 0x7E)
        return kFullWidthAscii[lead - 0x20];
    if (lead >= 0xA1 && lead <= 0xDF)
        return kFullWidthKana[lead - 0xA1];
    return lead;
}

// The glyph data as it is being written: refuses what would not fit kGlyphDataBytes.
class GlyphWriter {
public:
    explicit GlyphWriter(char* buffer) : m_data(buffer + 2) {}
    bool Fits(int bytes) const { return m_length + bytes <= kGlyphDataBytes; }
    void Move(int dx, int dy)
    {
        m_data[m_length++] = (char)dx;
        m_data[m_length++] = (char)dy;
    }
    void Mark(int mark) { m_data[m_length++] = (char)mark; }
    int Length() const { return m_length; }

private:
    char* m_data;
    int m_length = 0;
};

void WriteHeader(char* buffer, int length)
{
    buffer[0] = (char)(length % 256);
    buffer[1] = (char)(length / 256);
}

enum class GlyphRead { Written, TooLong, PastEnd };

// Turns the glyph words at offset into moves and pen marks. A glyph whose data would not fit the buffer
// is left unfinished (TooLong); so is one that the file ends in (PastEnd).
GlyphRead ReadGlyph(const std::vector<uint8_t>& file, size_t offset, GlyphWriter& out)
{
    int px = 0;
    int py = 0;
    bool penDown = false;
    bool hasReturnPoint = false;
    int bx = 0;
    int by = 0;
    // Each word writes at least two bytes, so the buffer ends the walk after kGlyphDataBytes / 2 words.
    for (size_t at = offset; at + 2 <= file.size(); at += 2) {
        const unsigned int word = file[at] | (unsigned int)file[at + 1] << 8;
        const unsigned int code = word >> 14;
        const int X = (int)((word >> 7) & 0x7F) * kGridToCell / kGridSize;
        const int Y = (int)(word & 0x7F) * kGridToCell / kGridSize;
        const bool endsStroke = code == kWordStrokeEnd || code == kWordCharEnd;
        // Room for this word's move, the pen mark and, at the stroke's end, the return line and the pen
        // lift.
        const int needed = 2 + (penDown ? 0 : 1) + (endsStroke ? (hasReturnPoint ? 2 : 0) + 1 : 0);
        if (!out.Fits(needed))
            return GlyphRead::TooLong;
        out.Move(X - px, Y - py);
        px = X;
        py = Y;
        if (!penDown) {
            out.Mark(kGlyphPenDown);
            penDown = true;
        }
        if (endsStroke) {
            if (hasReturnPoint) {
                out.Move(bx - px, by - py);
                px = bx;
                py = by;
            }
            out.Mark(kGlyphPenUp);
            hasReturnPoint = false;
            penDown = false;
            if (code == kWordCharEnd)
                return GlyphRead::Written;
        } else if (code == kWordReturnPoint) {
            bx = X;
            by = Y;
            hasReturnPoint = true;
        }
        static_assert(kWordPoint == 0, "a plain point needs nothing more");
    }
    return GlyphRead::PastEnd;
}

} // namespace

int OpenGfont(char* path)
{
    StrokeFontState& font = Font();
    if (font.open)
        return font.status;
    std::vector<uint8_t> file;
    if (path == nullptr || !ReadWholeFile(path, file) || !IndexFitsFile(file)) {
        font.status = -1;
        return font.status;
    }
    font.file = std::move(file);
    font.open = true;
    font.walked = "";
    font.status = 0;
    return font.status;
}

int RegGfont(char* text)
{
    Font().walked = text;
    return 0;
}

int GetGfont(int* kind, char* buffer)
{
    StrokeFontState& font = Font();
    if (!font.open || buffer == nullptr)
        return -1;
    int fetched = kGlyphStringEnd;
    int result = 0;
    WriteHeader(buffer, 0);
    if (font.walked != nullptr && *font.walked != '\0') {
        int bytes = 1;
        const long entry = IndexEntryOf(NextCharacterCode(font.walked, bytes));
        font.walked += bytes;
        fetched = kGlyphMissing;
        if (entry >= 0) {
            GlyphWriter out(buffer);
            switch (ReadGlyph(font.file, ReadLittleEndian32(&font.file[(size_t)entry * 4]), out)) {
            case GlyphRead::Written:
                WriteHeader(buffer, out.Length());
                fetched = kGlyphWritten;
                break;
            case GlyphRead::TooLong:
                break;
            case GlyphRead::PastEnd:
                result = -1;
                break;
            }
        }
    }
    if (result == 0 && kind != nullptr)
        *kind = fetched;
    return result;
}

int CloseGfont()
{
    StrokeFontState& font = Font();
    font.open = false;
    font.file = std::vector<uint8_t>();
    font.walked = nullptr;
    return 0;
}

void Kv_disp(CViewInfo* viewInfo, CDC* dc, char* text, int draw, double x, double y, double charWidth,
             double charHeight, double pitch, double lineStep, double angleDeg, unsigned int flags,
             double totalWidth)
{
    // 1. Register the string.
    StrokeFontState& font = Font();
    RegGfont(text);
    const double angle = angleDeg / 180.0 * kPi;
    const CDPoint reference(x, y);

    // 2. The start of the first cell.
    double x0 = x;
    if ((flags & kHorizontalMask) == kHorizontalCentre)
        x0 = x - totalWidth / 2.0;
    else if ((flags & kHorizontalMask) == kHorizontalRight)
        x0 = x - totalWidth;
    double y0 = y;
    if ((flags & kVerticalMask) == kVerticalTop)
        y0 = y - charHeight;
    else if ((flags & kVerticalMask) == kVerticalMiddle)
        y0 = y - charHeight / 2.0;

    // 3. One cell per character.
    char buffer[kGlyphBufferSize];
    for (;;) {
        const char* next = font.walked;
        const bool doubleByte = next != nullptr && IsDBCSLeadByte((unsigned char)*next);
        const double cellWidth = doubleByte ? charWidth : charWidth / 2.0;
        int kind = kGlyphStringEnd;
        font.status = GetGfont(&kind, buffer);
        if (font.status != 0 || kind == kGlyphStringEnd)
            return;
        if (kind == kGlyphWritten) {
            // 4. Walk the buffer: sums of the moves, mapped into the cell and rotated about (x, y).
            const int length = (unsigned char)buffer[0] + 256 * (unsigned char)buffer[1];
            const auto* data = reinterpret_cast<const signed char*>(buffer + 2);
            int X = 0;
            int Y = 0;
            bool penDown = false;
            CDPoint previous(x0, y0);
            for (int i = 0; i < length; ++i) {
                if (data[i] == kGlyphPenDown) {
                    penDown = draw != 0;
                    continue;
                }
                if (data[i] == kGlyphPenUp) {
                    penDown = false;
                    continue;
                }
                if (i + 1 >= length)
                    break;
                X += data[i];
                Y += data[i + 1];
                ++i;
                CDPoint current(x0 + X * cellWidth / kCellUnits, y0 + Y * charHeight / kCellUnits);
                Rotate(current, angle, &reference);
                if (penDown)
                    MyLine(dc, viewInfo, &previous, &current);
                previous = current;
            }
        }
        x0 += cellWidth + pitch;
        y0 += lineStep;
    }
}
