// Cutting texts into lines and counting the decimals of written numbers.
#include "core/draw/TextStrings.h"

#include "core/linetypes/TextScan.h"

namespace {

// The number at the start of the text as the runtime's atof reads it: 0 when there is none.
double LeadingNumber(const char* text)
{
    double value = 0.0;
    return ScanDouble(text, value) ? value : 0.0;
}

} // namespace

int SeparateStringByLRLF(CString text, CStringArray* lines)
{
    if (lines != nullptr)
        lines->RemoveAll();
    const std::string& bytes = text.str();
    int count = 0;
    size_t lineStart = 0;
    for (;;) {
        // A CR or LF ends the line; the LF after a CR belongs to the same break. Neither is ever a
        // trailing byte of a double-byte character, so the search needs no walk over the characters.
        const size_t lineEnd = bytes.find_first_of("\r\n", lineStart);
        const bool last = lineEnd == std::string::npos;
        if (lines != nullptr)
            lines->Add(CString(bytes.data() + lineStart, (int)((last ? bytes.size() : lineEnd) - lineStart)));
        ++count;
        if (last)
            return count;
        lineStart = lineEnd + 1;
        if (bytes[lineEnd] == '\r' && lineStart < bytes.size() && bytes[lineStart] == '\n')
            ++lineStart;
    }
}

int GetDecimalPlaces(CString text)
{
    const double value = LeadingNumber(text);
    CString trimmed = text;
    trimmed.Trim();
    const int point = trimmed.Find('.');
    if (point < 0 || value == 0.0)
        return 0;
    const int decimalsWritten = trimmed.GetLength() - point - 1;
    for (int places = 1; places <= decimalsWritten; ++places)
        if (LeadingNumber(trimmed.Left(point + places + 1)) == value)
            return places;
    return 0;
}
