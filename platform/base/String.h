// CString: the class library's multibyte string, here a Shift-JIS (code page 932) byte string; lengths
// and indexes count bytes, searching never matches inside a double-byte character. CStringW is the
// UTF-16 string of the update checker. The conversions between CP932, UTF-8 and UTF-16 live here too.
#pragma once

#include "platform/base/Types.h"

#include <cstdarg>
#include <string>
#include <string_view>

// True for a byte that starts a double-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
bool IsDBCSLeadByte(BYTE b);

// Conversions through iconv. Unconvertible input becomes '?' (never an exception); the results have no
// terminator beyond the string's own.
std::string Utf8FromCp932(std::string_view cp932);
std::string Cp932FromUtf8(std::string_view utf8);
std::u16string Utf16FromCp932(std::string_view cp932);
std::string Cp932FromUtf16(std::u16string_view utf16);
std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);

class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const char* text);                 // null gives the empty string
    CString(const char* text, int length);     // length bytes (text may contain NUL)
    CString(char ch, int repeat = 1);
    CString(std::string_view text);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    // Size and access (bytes).
    int GetLength() const;
    BOOL IsEmpty() const;
    void Empty();
    char GetAt(int index) const;                 // outside 0..length-1: CInvalidArgException
    void SetAt(int index, char ch);              // the same
    char operator[](int index) const;
    operator const char*() const;                // always NUL-terminated
    const char* GetString() const;
    const std::string& str() const { return m_data; }

    // Concatenation.
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);
    void Append(const char* text, int length);
    void AppendChar(char ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Comparison: byte-wise (Compare), ASCII case-insensitive (CompareNoCase); Collate as Compare.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    int Collate(const char* text) const;
    friend bool operator==(const CString& a, const CString& b);
    friend bool operator==(const CString& a, const char* b);
    friend bool operator==(const char* a, const CString& b);
    friend bool operator!=(const CString& a, const CString& b);
    friend bool operator!=(const CString& a, const char* b);
    friend bool operator!=(const char* a, const CString& b);
    friend bool operator<(const CString& a, const CString& b);
    friend bool operator>(const CString& a, const CString& b);
    friend bool operator<=(const CString& a, const CString& b);
    friend bool operator>=(const CString& a, const CString& b);

    // Extraction; counts and starts outside the string are clipped as the class library does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;
    CString Tokenize(const char* tokens, int& start) const;

    // Changes in place. Upper and lower case touch ASCII letters only (never a trail byte).
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();                      // keeps double-byte characters whole
    int Replace(char oldCh, char newCh);         // character-aware; returns the count
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);

    // Searching: byte indexes, -1 when not found; a match never starts on a trail byte.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    // printf-style formatting through the layer's formatter (see FormatString).
    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...);

    // Buffer access, as the class library offers it.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);      // -1: up to the first NUL

    // The string of the given id from the resource chain (host first, then the libraries).
    BOOL LoadString(UINT id);

private:
    std::string m_data;
};

// The layer's printf-style formatter. It follows C's printf except for one rule of the original
// runtime: a value exactly halfway between two results of %f, %e or %g rounds away from zero
// ("%.0f" of 2.5 is "3", "%.2f" of 0.125 is "0.13").
std::string FormatString(const char* format, ...);
std::string FormatStringV(const char* format, va_list args);

class CStringW {
public:
    CStringW();
    CStringW(const char16_t* text);
    CStringW(const char16_t* text, int length);
    CStringW(std::u16string_view text);
    CStringW(char16_t ch, int repeat = 1);
    static CStringW FromUtf8(std::string_view utf8);
    static CStringW FromCp932(std::string_view cp932);
    std::string ToUtf8() const;
    std::string ToCp932() const;

    int GetLength() const;                       // UTF-16 units
    BOOL IsEmpty() const;
    void Empty();
    char16_t GetAt(int index) const;             // outside: CInvalidArgException
    char16_t operator[](int index) const;
    operator const char16_t*() const;
    const char16_t* GetString() const;
    const std::u16string& str() const { return m_data; }

    CStringW& operator+=(const CStringW& other);
    CStringW& operator+=(const char16_t* text);
    CStringW& operator+=(char16_t ch);
    friend CStringW operator+(const CStringW& a, const CStringW& b);
    friend CStringW operator+(const CStringW& a, const char16_t* b);
    friend CStringW operator+(const char16_t* a, const CStringW& b);
    friend bool operator==(const CStringW& a, const CStringW& b);
    friend bool operator!=(const CStringW& a, const CStringW& b);
    friend bool operator<(const CStringW& a, const CStringW& b);
    int Compare(const char16_t* text) const;
    int CompareNoCase(const char16_t* text) const;

    CStringW Mid(int first) const;
    CStringW Mid(int first, int count) const;
    CStringW Left(int count) const;
    CStringW Right(int count) const;
    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* text, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int Replace(const char16_t* oldText, const char16_t* newText);
    CStringW& Trim();
    CStringW& TrimLeft();
    CStringW& TrimRight();
    CStringW& MakeUpper();
    CStringW& MakeLower();
    CStringW Tokenize(const char16_t* tokens, int& start) const;

    // Formatting: the format is UTF-16; %s and %c take UTF-16 arguments (const char16_t*, char16_t),
    // %hs a CP932 string; numbers as FormatString, with its tie rule.
    void Format(const char16_t* format, ...);
    void FormatV(const char16_t* format, va_list args);

private:
    std::u16string m_data;
};
