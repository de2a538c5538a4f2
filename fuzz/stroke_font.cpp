// Fuzz target: the stroke font file (OpenGfont, GetGfont, Kv_disp). A file that opens gives, for codes
// across the three ranges and the single bytes, either a glyph whose moves stay in the glyph's cell or
// no glyph; a string drawn with it draws no more lines than its glyphs hold. A file that does not open
// gives no glyph at all.
#include "core/draw/StrokeFont.h"
#include "core/geometry/Constants.h"
#include "core/geometry/ViewInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/RecordingSurface.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Codes asked of every font: each range's ends and points between, the codes just outside, and
// single bytes with and without full-width forms.
std::vector<std::string> CodesAsked()
{
    std::vector<std::string> codes;
    const std::array<std::pair<unsigned int, unsigned int>, 3> ranges{{{0x8140, 0x84BE}, {0x8740, 0x9FFC}, {0xE040, 0xEAA2}}};
    for (const auto& [first, last] : ranges) {
        std::vector<unsigned int> spread{first - 1, last, last + 1};
        for (unsigned int step = 0; step < 8; ++step)
            spread.push_back(first + step * (last - first) / 8);
        for (unsigned int code : spread)
            codes.push_back(std::string{(char)(code >> 8), (char)(code & 0xFF)});
    }
    for (const char* single : {"A", "~", " ", "\xB1", "\xDF", "\x80", "\x82"})
        codes.emplace_back(single);
    return codes;
}

// The moves a glyph buffer holds, checked: every move within the cell's -95 .. 95 and every point
// reached within 0 .. 95. Returns the number of moves.
int CheckGlyph(const std::vector<char>& buffer)
{
    const int length = (unsigned char)buffer[0] + 256 * (unsigned char)buffer[1];
    fuzz::Check(length <= kGlyphBufferSize - 2, "a glyph longer than the buffer");
    int x = 0;
    int y = 0;
    int moves = 0;
    for (int i = 0; i < length; ++i) {
        const int value = (signed char)buffer[2 + i];
        if (value == kGlyphPenDown || value == kGlyphPenUp)
            continue;
        fuzz::Check(i + 1 < length, "a glyph that ends inside a move");
        const int dy = (signed char)buffer[2 + ++i];
        fuzz::Check(value >= -95 && value <= 95 && dy >= -95 && dy <= 95, "a move longer than the cell");
        x += value;
        y += dy;
        fuzz::Check(x >= 0 && x <= 95 && y >= 0 && y <= 95, "a glyph point outside the cell");
        ++moves;
    }
    return moves;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> codes = CodesAsked();
    const fuzz::MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string path = file.Path();
    const bool opened = OpenGfont(path.data()) == 0;

    std::vector<char> buffer(kGlyphBufferSize);
    int movesOfString = 0;
    std::string text;
    for (std::string code : codes) {
        RegGfont(code.data());
        int kind = 0;
        const int result = GetGfont(&kind, buffer.data());
        fuzz::Check(opened || result == -1, "a glyph from a font file that did not open");
        if (result != 0)
            continue;
        int moves = 0;
        if (kind == kGlyphWritten)
            moves = CheckGlyph(buffer);
        else
            fuzz::Check(buffer[0] == 0 && buffer[1] == 0, "a missing glyph with data");
        // The string drawn below: the first characters asked that have a glyph or none, read whole.
        if (text.size() < 24) {
            text += code;
            movesOfString += moves;
        }
        int next = 0;
        fuzz::Check(GetGfont(&next, buffer.data()) == 0 && next == kGlyphStringEnd,
                    "a character that is not consumed whole");
    }

    CRecordingSurface surface{SurfaceInfo{800, 600, 96, 96, DT_PLOTTER}};
    CDC dc;
    fuzz::Check(dc.CreateSurfaceDC(&surface) != FALSE, "no device context on the recording surface");
    CViewInfo view;
    view.SetDcType(kDcTenthMmYUp);
    Kv_disp(&view, &dc, text.data(), 7, 10.0, 20.0, 5.0, 5.0, 0.5, 0.0, 30.0, 30, 40.0);
    fuzz::Check(surface.Count(PrimitiveKind::Line) <= (std::size_t)movesOfString,
                "more lines than the glyphs hold moves");
    CloseGfont();
    return 0;
}
