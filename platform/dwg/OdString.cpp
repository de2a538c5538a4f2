// OdString: conversions from and to Shift-JIS and the case-blind comparison of names.
#include "platform/dwg/OdString.h"

#include <algorithm>

// Converts between Shift-JIS and the UTF-16 text held inside, and compares names with only A to Z
// folded to lower case. Folding a copy for use as a key and comparing directly share one folding
// function, so both agree on which names are equal.
OdString::OdString(const char* ansi)
{
    if (ansi)
        m_data = Utf16FromCp932(ansi);
}

OdString::OdString(const CString& ansi) : m_data(Utf16FromCp932(ansi.str()))
{
}

OdString::OdString(const OdChar* text)
{
    if (text)
        m_data = text;
}

std::string OdString::toCp932() const
{
    return Cp932FromUtf16(m_data);
}

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? (char16_t)(c - u'A' + u'a') : c; }

}  // namespace

std::u16string OdString::folded() const
{
    std::u16string text = m_data;
    for (char16_t& c : text)
        c = FoldAscii(c);
    return text;
}

int OdString::iCompare(const OdString& other) const
{
    auto fold = FoldAscii;
    size_t count = std::min(m_data.size(), other.m_data.size());
    for (size_t i = 0; i < count; ++i) {
        char16_t a = fold(m_data[i]), b = fold(other.m_data[i]);
        // The first difference decides: "Ab" and "aC" differ at b and c, giving -1.
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (m_data.size() == other.m_data.size())
        return 0;
    // With equal beginnings the shorter text comes first.
    return m_data.size() < other.m_data.size() ? -1 : 1;
}
