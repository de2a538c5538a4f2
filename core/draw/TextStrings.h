// Two small string functions that the text entity and the other libraries share: cutting a text into its
// lines and counting the decimals a written number needs.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/String.h"

// Empties lines and fills it with the lines of text: each line break ends a line, a CR LF pair, a LF
// alone or a CR alone, and no byte of a line is lost with it. Returns the number of lines, at least 1:
// an empty text gives one empty line, a text ending in a line break an empty last line. A null lines
// only counts.
int SeparateStringByLRLF(CString text, CStringArray* lines);

// The number of decimals that the number written in text needs: the fewest digits after the first "."
// that already read as the whole number ("1.2500" needs 2, "3.0" needs 1). 0 when the text has no ".",
// reads as 0, or no prefix reads as the same number.
int GetDecimalPlaces(CString text);
