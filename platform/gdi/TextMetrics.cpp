// The fixed cell table of text metrics and the default text extent of a surface.
#include "platform/gdi/TextMetrics.h"

#include "platform/gdi/Surface.h"

#include <cstdlib>
#include <limits>

// Derives the size of a character cell from the font description alone and builds text extents and
// metrics on it, without measuring glyphs. Both FixedTextExtent and FillTextMetrics start from
// FontCell, so layout and reported metrics agree.
TextCell FontCell(const LOGFONT& font)
{
    // |LONG_MIN| does not exist; a height that large is clamped first.
    auto magnitude = [](LONG v) -> int { return v == std::numeric_limits<LONG>::min() ? std::numeric_limits<int>::max() : std::abs(v); };
    TextCell cell;
    // A height of -16 gives a cell 16 high and 8 wide, with descent 16 / 5 = 3 and ascent 13.
    cell.height = font.lfHeight == 0 ? kDefaultFontHeight : magnitude(font.lfHeight);
    cell.width = font.lfWidth != 0 ? magnitude(font.lfWidth) : (cell.height / 2 > 0 ? cell.height / 2 : 1);
    cell.descent = cell.height / 5;
    cell.ascent = cell.height - cell.descent;
    return cell;
}

SIZE FixedTextExtent(const LOGFONT& font, int length)
{
    TextCell cell = FontCell(font);
    // Multiplied in 64 bits and then capped, since a wide cell times a long text can exceed LONG;
    // a negative length counts as empty.
    long long width = length > 0 ? (long long)cell.width * length : 0;
    if (width > std::numeric_limits<LONG>::max())
        width = std::numeric_limits<LONG>::max();
    return SIZE{(LONG)width, (LONG)cell.height};
}

void FillTextMetrics(const LOGFONT& font, TEXTMETRIC& metrics)
{
    TextCell cell = FontCell(font);
    metrics = TEXTMETRIC{};
    metrics.tmHeight = cell.height;
    metrics.tmAscent = cell.ascent;
    metrics.tmDescent = cell.descent;
    metrics.tmAveCharWidth = cell.width;
    // Twice the cell width, unless doubling would overflow.
    metrics.tmMaxCharWidth = cell.width > std::numeric_limits<LONG>::max() / 2 ? cell.width : 2 * cell.width;
    metrics.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = 0x20;
    metrics.tmLastChar = 0xFC;
    metrics.tmDefaultChar = '?';
    metrics.tmBreakChar = ' ';
    metrics.tmItalic = font.lfItalic;
    metrics.tmUnderlined = font.lfUnderline;
    metrics.tmStruckOut = font.lfStrikeOut;
    metrics.tmPitchAndFamily = font.lfPitchAndFamily;
    metrics.tmCharSet = font.lfCharSet;
}

// Only the byte count matters, so the text is not read.
SIZE CSurface::TextExtent(const LOGFONT& font, const char* text, int length) const
{
    return FixedTextExtent(font, length);
}
