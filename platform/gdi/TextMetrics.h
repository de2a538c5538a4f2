// The layer's fixed text metrics, so that text layout is the same on every surface and in every test:
// a font of height H (|lfHeight|, 16 when 0) has cells H pixels high and W pixels wide per byte
// (|lfWidth|, or H / 2 but at least 1, when 0), so a double-byte character is two cells wide. The
// ascent is H - H / 5, the descent H / 5; there is no leading, and escapement does not change extents.
#pragma once

#include "platform/gdi/GdiDefs.h"

constexpr int kDefaultFontHeight = 16;

struct TextCell {
    int width;    // per byte
    int height;
    int ascent;
    int descent;
};

TextCell FontCell(const LOGFONT& font);
// The extent of length bytes of text (the bytes themselves do not matter, only their count).
SIZE FixedTextExtent(const LOGFONT& font, int length);
void FillTextMetrics(const LOGFONT& font, TEXTMETRIC& metrics);
