// Characters that Shift-JIS does not hold, kept in Shift-JIS text as the DXF escape \U+XXXX: one way of
// keeping them for every reader that turns outside text into the system's code page (the DXF files, the
// SXF AP202 form), so that a text read in one format writes back in another without a character lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-16 text in Shift-JIS where nothing may be lost: a character Shift-JIS does not hold (one that does
// not come back unchanged from it: U+00A5, which it would give as a backslash, among them) becomes the
// escape \U+XXXX, four hexadecimal digits a UTF-16 unit (two escapes for a character beyond U+FFFF).
std::string Cp932FromUtf16Escaped(std::u16string_view utf16);

// The character that an escape \U+XXXX at the start of text stands for, as Cp932FromUtf16Escaped writes
// one: upper-case digits, a character Shift-JIS does not hold, a pair of escapes for one beyond U+FFFF.
// Appends its UTF-16 units to units and answers the bytes it takes; 0, appending nothing, for any other
// text, which stands for itself: the escape of a character Shift-JIS holds (none is written), of a
// surrogate alone, or in lower case.
std::size_t ReadUnicodeEscape(std::string_view text, std::u16string& units);
