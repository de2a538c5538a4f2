// Text forms of recorded and written values.
#include "platform/dwg/DwgText.h"

#include "platform/base/UnicodeEscape.h"

#include <charconv>

std::string FormatDwgNumber(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string FormatDwgPoint(const OdGePoint2d& point)
{
    return "(" + FormatDwgNumber(point.x) + ", " + FormatDwgNumber(point.y) + ")";
}

std::string FormatDwgPoint(const OdGePoint3d& point)
{
    return "(" + FormatDwgNumber(point.x) + ", " + FormatDwgNumber(point.y) + ", " + FormatDwgNumber(point.z) + ")";
}

std::string QuoteDwgString(const OdString& text)
{
    return "\"" + text.toCp932() + "\"";
}

const char* FormatDwgOpenMode(OdDb::OpenMode mode)
{
    switch (mode) {
    case OdDb::kForRead: return "kForRead";
    case OdDb::kForWrite: return "kForWrite";
    case OdDb::kForNotify: return "kForNotify";
    case OdDb::kNotOpen: break;
    }
    return "kNotOpen";
}

std::string EncodeDxfString(const std::u16string& text, bool caretNotation)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        if (caretNotation && c < 0x20) {
            escaped += u'^';
            escaped += (char16_t)(c + 0x40);
        } else if (caretNotation && c == u'^') {
            escaped += u"^ ";
        } else {
            escaped += c;
        }
    }
    return Cp932FromUtf16Escaped(escaped);
}
