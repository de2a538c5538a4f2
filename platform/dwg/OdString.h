// OdString: the drawing database's wide string (UTF-16). Built from the system's Shift-JIS strings,
// which it converts; turned back into Shift-JIS for files and tests.
#pragma once

#include "platform/base/String.h"
#include "platform/dwg/OdDb.h"

#include <string>
#include <string_view>

class OdString {
public:
    OdString() = default;
    OdString(const char* ansi);                   // Shift-JIS (the system's ANSI code page); null gives ""
    OdString(const CString& ansi);
    OdString(const OdChar* text);                 // null gives ""
    OdString(std::u16string text) : m_data(std::move(text)) {}
    OdString(const CStringW& text) : m_data(text.str()) {}

    int getLength() const { return (int)m_data.size(); }
    bool isEmpty() const { return m_data.empty(); }
    const OdChar* c_str() const { return m_data.c_str(); }
    const std::u16string& str() const { return m_data; }
    std::string toCp932() const;                  // characters Shift-JIS lacks become '?'

    // Comparison as the drawing database compares names: ASCII letters without regard to case.
    int iCompare(const OdString& other) const;
    // The text as iCompare compares it: ASCII letters in lower case.
    std::u16string folded() const;
    friend bool operator==(const OdString& a, const OdString& b) { return a.m_data == b.m_data; }
    friend bool operator!=(const OdString& a, const OdString& b) { return a.m_data != b.m_data; }

private:
    std::u16string m_data;
};
