// CString, the Shift-JIS byte string, and CStringW, the UTF-16 string. The searching and trimming
// algorithms are written once for both: they walk characters, which in a Shift-JIS string are one or
// two bytes, so that nothing ever matches the trail byte of a double-byte character.
#include "platform/base/String.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Length of the character that starts at index i (i < s.size()): a lead byte and the byte after it
// form one character; a lead byte at the end, or before a NUL, stands alone.
size_t CharLength(std::string_view s, size_t i)
{
    // Both tests on the following byte guard a truncated character: without the bound a lead byte
    // at the very end would read past the view, and a NUL taken as a trail byte would be skipped
    // as half a character. The bytes 83 5C give 2, while 83 alone, or 83 followed by 00, gives 1.
    return IsDBCSLeadByte((BYTE)s[i]) && i + 1 < s.size() && s[i + 1] != '\0' ? 2 : 1;
}

// In UTF-16 each unit counts as one character, so the shared algorithms step unit by unit. The two
// halves of a surrogate pair are seen as two characters and may be separated.
size_t CharLength(std::u16string_view, size_t)
{
    return 1;
}

// The first character boundary at or after pos.
template <class CharT>
size_t CharStartAtOrAfter(std::basic_string_view<CharT> s, size_t pos)
{
    // Walks from the front because a byte alone does not tell whether it is a lead or a trail
    // byte. With the bytes 83 5C 41 and pos 1, i goes from 0 to 2, past the character that pos
    // cuts. The result never exceeds s.size(), and the cost grows with pos.
    size_t i = 0;
    while (i < pos && i < s.size())
        i += CharLength(s, i);
    return i;
}

template <class CharT>
size_t NulTerminatedLength(const CharT* text)
{
    return text ? std::char_traits<CharT>::length(text) : 0;
}

// True when the set (a NUL-terminated text, read character by character) holds the character ch.
template <class CharT>
bool SetContains(std::basic_string_view<CharT> set, std::basic_string_view<CharT> ch)
{
    // Whole characters are compared, length included: a single 5C is not found in a set that holds
    // the double-byte character 83 5C. An empty set holds nothing.
    for (size_t i = 0; i < set.size(); i += CharLength(set, i))
        if (set.substr(i, CharLength(set, i)) == ch)
            return true;
    return false;
}

// Space and the units 9 to 13 (tab to carriage return) count as space. The ideographic space does
// not: in Shift-JIS it has two bytes and fails the size test, in UTF-16 its unit lies outside the
// range.
template <class CharT>
bool IsAsciiSpace(std::basic_string_view<CharT> ch)
{
    if (ch.size() != 1)
        return false;
    auto unit = (std::make_unsigned_t<CharT>)ch[0];
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

// Index of the single-unit character ch at or after start, -1 if none.
template <class CharT>
int FindChar(std::basic_string_view<CharT> s, CharT ch, int start)
{
    if (start < 0 || (size_t)start >= s.size())
        return -1;
    // A start inside a double-byte character moves on to the next one. The length test matters for
    // a ch that has the value of a lead byte: it matches only where that byte stands alone.
    for (size_t i = CharStartAtOrAfter(s, (size_t)start); i < s.size(); i += CharLength(s, i))
        if (s[i] == ch && CharLength(s, i) == 1)
            return (int)i;
    return -1;
}

// True when pattern occurs at the character boundary i and ends on a character boundary.
template <class CharT>
bool MatchesAt(std::basic_string_view<CharT> s, size_t i, std::basic_string_view<CharT> pattern)
{
    // compare() clips at the end of s, so a pattern longer than the rest is simply unequal and the
    // walk below stays inside s. Index i must not exceed s.size(), or compare() throws.
    if (s.compare(i, pattern.size(), pattern) != 0)
        return false;
    // Equal bytes are not enough: a pattern of the single byte 83 equals the first byte of 83 5C,
    // but the walk then goes from i to i + 2, past i + 1, and the match is refused.
    size_t end = i;
    while (end < i + pattern.size())
        end += CharLength(s, end);
    return end == i + pattern.size();
}

// The index returned counts units, not characters. A start equal to the length is accepted here,
// unlike in FindChar, so that an empty pattern can be found at the end of the text; an empty
// pattern is reported at start itself, unadjusted.
template <class CharT>
int FindText(std::basic_string_view<CharT> s, const CharT* text, int start)
{
    if (text == nullptr || start < 0 || (size_t)start > s.size())
        return -1;
    std::basic_string_view<CharT> pattern(text);
    if (pattern.empty())
        return start;
    for (size_t i = CharStartAtOrAfter(s, (size_t)start); i < s.size(); i += CharLength(s, i))
        if (MatchesAt(s, i, pattern))
            return (int)i;
    return -1;
}

template <class CharT>
int ReverseFindChar(std::basic_string_view<CharT> s, CharT ch)
{
    // The whole string is walked from the front and the last hit kept, since stepping backwards
    // could take a trail byte for a character.
    int found = -1;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (s[i] == ch && CharLength(s, i) == 1)
            found = (int)i;
    return found;
}

// Returns the number of replacements. A null or empty oldText replaces nothing, and a null newText
// removes each occurrence.
template <class CharT>
int ReplaceText(std::basic_string<CharT>& s, const CharT* oldText, const CharT* newText)
{
    std::basic_string_view<CharT> pattern(oldText ? oldText : std::basic_string_view<CharT>());
    if (pattern.empty())
        return 0;
    std::basic_string_view<CharT> replacement(newText ? newText : std::basic_string_view<CharT>());
    // The scan reads s through this view while the output grows in a separate string, so s must
    // not change before the loop is over. This also lets oldText or newText point into s.
    std::basic_string_view<CharT> source(s);
    std::basic_string<CharT> result;
    int count = 0;
    size_t i = 0;
    while (i < source.size()) {
        if (MatchesAt(source, i, pattern)) {
            result += replacement;
            // Continues behind the match in the source, so inserted text is never searched again
            // and matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba" and a count of
            // 1.
            i += pattern.size();
            ++count;
        } else {
            size_t length = CharLength(source, i);
            result += source.substr(i, length);
            i += length;
        }
    }
    if (count > 0)
        s = std::move(result);
    return count;
}

// Removes leading characters for which trimmed(ch) holds.
template <class CharT, class Pred>
void TrimLeftWhere(std::basic_string<CharT>& s, Pred trimmed)
{
    std::basic_string_view<CharT> view(s);
    size_t i = 0;
    while (i < view.size() && trimmed(view.substr(i, CharLength(view, i))))
        i += CharLength(view, i);
    // The view is used only up to here; erasing changes the storage it looks at.
    s.erase(0, i);
}

// Removes trailing characters for which trimmed(ch) holds; walks from the front, since in Shift-JIS
// only the front tells where a character starts.
template <class CharT, class Pred>
void TrimRightWhere(std::basic_string<CharT>& s, Pred trimmed)
{
    std::basic_string_view<CharT> view(s);
    // End of the last character to be kept. For " a b " it becomes 2 after the a and 4 after the
    // b, and the final space leaves it at 4. If every character is trimmed it stays 0 and the
    // string becomes empty.
    size_t keepEnd = 0;
    for (size_t i = 0; i < view.size();) {
        size_t length = CharLength(view, i);
        if (!trimmed(view.substr(i, length)))
            keepEnd = i + length;
        i += length;
    }
    s.resize(keepEnd);
}

// Clips a range as the class library does: a negative start or count counts as 0, a range past the
// end stops at the end.
struct Range {
    size_t first;
    size_t count;
};

Range ClipRange(size_t length, int first, int count)
{
    // The sum is formed in 64 bits because first + count may exceed an int: with length 5, first 2
    // and count INT_MAX the size is cut to 3.
    int64_t start = std::max(first, 0);
    int64_t size = std::max(count, 0);
    if (start + size > (int64_t)length)
        size = (int64_t)length - start;
    // A start past the end has made size negative above: length 5, first 9, count 2 gives 5 - 9 =
    // -4. It becomes the empty range {5, 0}, whose first is still a valid position for substr()
    // and erase(), which throw beyond the end.
    if (start > (int64_t)length)
        size = 0;
    return Range{(size_t)std::min<int64_t>(start, (int64_t)length), (size_t)std::max<int64_t>(size, 0)};
}

// The next token after start: delimiters (characters of tokens) before it are skipped, start moves past
// the delimiter that ends it; at the end the result is empty and start becomes -1.
template <class CharT>
std::basic_string<CharT> NextToken(std::basic_string_view<CharT> s, const CharT* tokens, int& start)
{
    // A start that is negative or at or past the end goes straight to the end result, so calling
    // again after the last token is harmless and yields -1 again.
    if (start >= 0 && (size_t)start < s.size()) {
        size_t from = CharStartAtOrAfter(s, (size_t)start);
        std::basic_string_view<CharT> delimiters(tokens ? tokens : std::basic_string_view<CharT>());
        if (delimiters.empty()) {
            // No delimiters: the rest is the one token, and the next call ends the loop.
            start = (int)s.size();
            return std::basic_string<CharT>(s.substr(from));
        }
        // A run of delimiters counts as one, so no empty tokens come out between them: "a,,b"
        // split at "," gives "a" with start 2, then "b" with start 5, then an empty string with
        // start -1.
        while (from < s.size() && SetContains(delimiters, s.substr(from, CharLength(s, from))))
            from += CharLength(s, from);
        if (from < s.size()) {
            size_t until = from;
            while (until < s.size() && !SetContains(delimiters, s.substr(until, CharLength(s, until))))
                until += CharLength(s, until);
            // Steps over the whole delimiter, which may have two bytes. A token that reaches the
            // end sets start to one past the length; the end is reported only by the next call, so
            // a caller must use this token before it tests for -1.
            start = (int)(until < s.size() ? until + CharLength(s, until) : until + 1);
            return std::basic_string<CharT>(s.substr(from, until - from));
        }
    }
    start = -1;
    return std::basic_string<CharT>();
}

// Reduces the result to -1, 0 or 1. Units compare as unsigned values, so Shift-JIS lead bytes sort
// after ASCII; in UTF-16 the order is by code unit, which puts surrogate pairs before U+E000 to
// U+FFFF.
template <class CharT>
int CompareSign(std::basic_string_view<CharT> a, std::basic_string_view<CharT> b)
{
    int result = a.compare(b);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// Only A to Z change, whatever the locale; accented and full-width letters stay as they are.
char16_t AsciiLower(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? (char16_t)(ch - u'A' + u'a') : ch;
}

char16_t AsciiUpper(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? (char16_t)(ch - u'a' + u'A') : ch;
}

// Applies convert to every single-byte character (never to either byte of a double-byte one).
template <class CharT, class Convert>
void MapSingleUnits(std::basic_string<CharT>& s, Convert convert)
{
    // The view stays valid because units are overwritten in place and the size never changes. The
    // length test protects trail bytes, which can have the values of ASCII letters: lowering the
    // 41 in 83 41 would make it 83 61, another character.
    std::basic_string_view<CharT> view(s);
    for (size_t i = 0; i < view.size(); i += CharLength(view, i))
        if (CharLength(view, i) == 1)
            s[i] = (CharT)convert((std::make_unsigned_t<CharT>)s[i]);
}

// Case-insensitive comparison for ASCII letters in single-byte characters, byte-wise otherwise.
template <class CharT>
int CompareFolded(std::basic_string_view<CharT> a, std::basic_string_view<CharT> b)
{
    // Each side keeps its own flag, as the strings may differ in where their characters start. A
    // trail byte is compared unfolded: 83 41 and 83 61 stay different although 41 and 61 are "A"
    // and "a".
    bool trailA = false; // the unit at i is the second byte of a double-byte character of a
    bool trailB = false;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        auto unitA = (std::make_unsigned_t<CharT>)a[i];
        auto unitB = (std::make_unsigned_t<CharT>)b[i];
        if (trailA)
            trailA = false;
        else if (CharLength(a, i) == 2)
            trailA = true;
        else
            unitA = AsciiLower(unitA);
        if (trailB)
            trailB = false;
        else if (CharLength(b, i) == 2)
            trailB = true;
        else
            unitB = AsciiLower(unitB);
        if (unitA != unitB)
            return unitA < unitB ? -1 : 1;
    }
    // Reached when the common part is equal: the shorter string sorts first.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// CString

CString::CString() = default;
CString::CString(const CString& other) = default;
CString::CString(CString&& other) noexcept = default;
CString::~CString() = default;
CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(CString&& other) noexcept = default;

// A null pointer makes an empty string; the text is taken up to its first NUL.
CString::CString(const char* text) : m_data(text ? text : "") {}

// Takes exactly length bytes, embedded NULs included. Null is accepted only with length 0; a
// negative length or null with a positive length throws.
CString::CString(const char* text, int length)
{
    if (length < 0 || (text == nullptr && length > 0))
        AfxThrowInvalidArgException();
    m_data.assign(text ? text : "", (size_t)length);
}

CString::CString(char ch, int repeat) : m_data((size_t)std::max(repeat, 0), ch) {}

CString::CString(std::string_view text) : m_data(text) {}

CString& CString::operator=(const char* text)
{
    m_data = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_data.assign(1, ch);
    return *this;
}

// Lengths and indexes throughout the class count bytes, so a double-byte character counts as 2.
int CString::GetLength() const { return (int)m_data.size(); }
BOOL CString::IsEmpty() const { return m_data.empty(); }
void CString::Empty() { m_data.clear(); }

// The index must be below the length: asking for the terminator's position throws. The byte
// returned may be half of a double-byte character.
char CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_data[(size_t)index];
}

// Overwrites one byte without regard to character boundaries, so writing to either half of a
// double-byte character changes how the bytes around it are read.
void CString::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_data[(size_t)index] = ch;
}

char CString::operator[](int index) const { return GetAt(index); }
// The pointer leads into the string's own storage and holds only until the string is next changed
// or destroyed.
CString::operator const char*() const { return m_data.c_str(); }
const char* CString::GetString() const { return m_data.c_str(); }

CString& CString::operator+=(const CString& other)
{
    m_data += other.m_data;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_data += text;
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_data += ch;
    return *this;
}

// Unlike += with a pointer, which stops at the first NUL, this copies the given number of bytes
// whatever they are.
void CString::Append(const char* text, int length)
{
    if (length < 0 || (text == nullptr && length > 0))
        AfxThrowInvalidArgException();
    if (length > 0)
        m_data.append(text, (size_t)length);
}

void CString::AppendChar(char ch) { m_data += ch; }

CString operator+(const CString& a, const CString& b) { return CString(a.m_data + b.m_data); }
CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}
CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}
CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}
CString operator+(char a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

// The argument ends at its first NUL while this string counts in full, so a string with an
// embedded NUL is greater than the same text up to that NUL. Null compares as an empty text.
int CString::Compare(const char* text) const
{
    return CompareSign<char>(m_data, text ? text : "");
}

int CString::CompareNoCase(const char* text) const
{
    return CompareFolded<char>(m_data, text ? text : "");
}

// Plain byte order, as in Compare; no locale takes part.
int CString::Collate(const char* text) const { return Compare(text); }

// Two CString objects are compared over their full lengths, bytes behind an embedded NUL included;
// the forms with a pointer go through Compare.
bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.m_data < b.m_data; }
bool operator>(const CString& a, const CString& b) { return a.m_data > b.m_data; }
bool operator<=(const CString& a, const CString& b) { return a.m_data <= b.m_data; }
bool operator>=(const CString& a, const CString& b) { return a.m_data >= b.m_data; }

// max() keeps a negative first from enlarging the count, which for INT_MIN would overflow. A first
// past the end gives a negative count, which ClipRange turns into an empty result.
CString CString::Mid(int first) const { return Mid(first, GetLength() - std::max(first, 0)); }

// Positions are bytes and are not moved to character boundaries, so a range can cut a double-byte
// character in half. Left and Right behave the same: Right(1) of 83 5C is the lone byte 5C.
CString CString::Mid(int first, int count) const
{
    Range range = ClipRange(m_data.size(), first, count);
    return CString(std::string_view(m_data).substr(range.first, range.count));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    size_t size = (size_t)std::clamp(count, 0, GetLength());
    return CString(std::string_view(m_data).substr(m_data.size() - size));
}

// The prefix ends on a character boundary, since i advances by whole characters. With a null or
// empty set this returns an empty string and SpanExcluding the whole string.
CString CString::SpanIncluding(const char* charSet) const
{
    std::string_view set(charSet ? charSet : "");
    std::string_view view(m_data);
    size_t i = 0;
    while (i < view.size() && SetContains(set, view.substr(i, CharLength(view, i))))
        i += CharLength(view, i);
    return Left((int)i);
}

CString CString::SpanExcluding(const char* charSet) const
{
    std::string_view set(charSet ? charSet : "");
    std::string_view view(m_data);
    size_t i = 0;
    while (i < view.size() && !SetContains(set, view.substr(i, CharLength(view, i))))
        i += CharLength(view, i);
    return Left((int)i);
}

// A caller begins with start 0 and calls until start is -1; the string must stay unchanged between
// calls, because start is an index into it.
CString CString::Tokenize(const char* tokens, int& start) const
{
    return CString(NextToken<char>(m_data, tokens, start));
}

CString& CString::MakeUpper()
{
    MapSingleUnits(m_data, [](unsigned char ch) { return AsciiUpper(ch); });
    return *this;
}

CString& CString::MakeLower()
{
    MapSingleUnits(m_data, [](unsigned char ch) { return AsciiLower(ch); });
    return *this;
}

CString& CString::MakeReverse()
{
    std::string_view view(m_data);
    // Filled from the back, one character at a time with its bytes kept in order: for "A" followed
    // by 83 5C, the A goes to index 2 and the pair to index 0, giving 83 5C "A".
    std::string reversed(view.size(), '\0');
    size_t end = view.size();
    for (size_t i = 0; i < view.size();) {
        size_t length = CharLength(view, i);
        end -= length;
        reversed.replace(end, length, view.substr(i, length));
        i += length;
    }
    m_data = std::move(reversed);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (size_t i = 0; i < m_data.size();) {
        // Measured before the byte is overwritten: if newCh has the value of a lead byte,
        // measuring afterwards could join it with the next byte and skip that one.
        size_t length = CharLength(m_data, i);
        if (length == 1 && m_data[i] == oldCh) {
            m_data[i] = newCh;
            ++count;
        }
        i += length;
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    return ReplaceText(m_data, oldText, newText);
}

// Copies what stays into a new string and returns the number of bytes removed. A double-byte
// character is kept whole even when its trail byte equals ch.
int CString::Remove(char ch)
{
    std::string kept;
    kept.reserve(m_data.size());
    int count = 0;
    for (size_t i = 0; i < m_data.size();) {
        size_t length = CharLength(m_data, i);
        if (length == 1 && m_data[i] == ch)
            ++count;
        else
            kept.append(m_data, i, length);
        i += length;
    }
    m_data = std::move(kept);
    return count;
}

// An index outside the string is clamped to its start or end. The result is the new length, not
// the position, and the index may fall inside a double-byte character.
int CString::Insert(int index, char ch)
{
    size_t at = (size_t)std::clamp(index, 0, GetLength());
    m_data.insert(at, 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    size_t at = (size_t)std::clamp(index, 0, GetLength());
    if (text)
        m_data.insert(at, text);
    return GetLength();
}

// Clipping makes an index past the end delete nothing instead of throwing, and a count past the
// end delete up to the end. Returns the remaining length.
int CString::Delete(int index, int count)
{
    Range range = ClipRange(m_data.size(), index, count);
    m_data.erase(range.first, range.count);
    return GetLength();
}

// Trimming the right end first spares the erase at the front from moving characters that are
// dropped anyway.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const char* targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft()
{
    TrimLeftWhere(m_data, IsAsciiSpace<char>);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    TrimLeftWhere(m_data, [target](std::string_view ch) { return ch.size() == 1 && ch[0] == target; });
    return *this;
}

// The targets are read as characters, so a double-byte target removes only that pair. Null or
// empty targets remove nothing.
CString& CString::TrimLeft(const char* targets)
{
    std::string_view set(targets ? targets : "");
    TrimLeftWhere(m_data, [set](std::string_view ch) { return SetContains(set, ch); });
    return *this;
}

CString& CString::TrimRight()
{
    TrimRightWhere(m_data, IsAsciiSpace<char>);
    return *this;
}

CString& CString::TrimRight(char target)
{
    TrimRightWhere(m_data, [target](std::string_view ch) { return ch.size() == 1 && ch[0] == target; });
    return *this;
}

CString& CString::TrimRight(const char* targets)
{
    std::string_view set(targets ? targets : "");
    TrimRightWhere(m_data, [set](std::string_view ch) { return SetContains(set, ch); });
    return *this;
}

int CString::Find(char ch, int start) const { return FindChar<char>(m_data, ch, start); }
int CString::Find(const char* text, int start) const { return FindText<char>(m_data, text, start); }
int CString::ReverseFind(char ch) const { return ReverseFindChar<char>(m_data, ch); }

// Returns the byte index of the first character of this string that is in the set, whatever the
// order of the set; -1 for a null or empty set.
int CString::FindOneOf(const char* charSet) const
{
    std::string_view set(charSet ? charSet : "");
    std::string_view view(m_data);
    for (size_t i = 0; i < view.size(); i += CharLength(view, i))
        if (SetContains(set, view.substr(i, CharLength(view, i))))
            return (int)i;
    return -1;
}

// The buffer holds at least minLength bytes plus the terminator; what the caller writes counts once it
// calls ReleaseBuffer.
char* CString::GetBuffer(int minLength)
{
    // Growing fills the new bytes with NUL, and GetLength() reports the larger size until
    // ReleaseBuffer. A string already long enough keeps its length and contents. Any later growth
    // of the string may move the storage and invalidate the pointer.
    if (minLength > GetLength())
        m_data.resize((size_t)minLength);
    return m_data.data();
}

// Sets the length at once, cutting a longer string or filling a shorter one with NULs; a negative
// length empties it.
char* CString::GetBufferSetLength(int length)
{
    m_data.resize((size_t)std::max(length, 0));
    return m_data.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative newLength means up to the first NUL: after GetBuffer(10) and writing "hello" with
    // its terminator, the length becomes 5. An explicit length is capped at the current size, so
    // ReleaseBuffer(20) would leave 10 and never expose bytes outside the buffer.
    size_t length = newLength < 0 ? strnlen(m_data.data(), m_data.size())
                                  : std::min((size_t)newLength, m_data.size());
    m_data.resize(length);
}

// ---------------------------------------------------------------------------------------------------
// CStringW

CStringW::CStringW() = default;
CStringW::CStringW(const char16_t* text) : m_data(text ? text : u"") {}

// The length counts UTF-16 units and may take in NULs; null is accepted only with length 0.
CStringW::CStringW(const char16_t* text, int length)
{
    if (length < 0 || (text == nullptr && length > 0))
        AfxThrowInvalidArgException();
    m_data.assign(text ? text : u"", (size_t)length);
}

CStringW::CStringW(std::u16string_view text) : m_data(text) {}
CStringW::CStringW(char16_t ch, int repeat) : m_data((size_t)std::max(repeat, 0), ch) {}

CStringW CStringW::FromUtf8(std::string_view utf8) { return CStringW(Utf16FromUtf8(utf8)); }
CStringW CStringW::FromCp932(std::string_view cp932) { return CStringW(Utf16FromCp932(cp932)); }
std::string CStringW::ToUtf8() const { return Utf8FromUtf16(m_data); }
std::string CStringW::ToCp932() const { return Cp932FromUtf16(m_data); }

// Counts UTF-16 units, so a character outside the basic plane counts as 2, and Mid, Left and Right
// can split it.
int CStringW::GetLength() const { return (int)m_data.size(); }
BOOL CStringW::IsEmpty() const { return m_data.empty(); }
void CStringW::Empty() { m_data.clear(); }

char16_t CStringW::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    return m_data[(size_t)index];
}

char16_t CStringW::operator[](int index) const { return GetAt(index); }
CStringW::operator const char16_t*() const { return m_data.c_str(); }
const char16_t* CStringW::GetString() const { return m_data.c_str(); }

CStringW& CStringW::operator+=(const CStringW& other)
{
    m_data += other.m_data;
    return *this;
}

CStringW& CStringW::operator+=(const char16_t* text)
{
    if (text)
        m_data += text;
    return *this;
}

CStringW& CStringW::operator+=(char16_t ch)
{
    m_data += ch;
    return *this;
}

CStringW operator+(const CStringW& a, const CStringW& b) { return CStringW(a.m_data + b.m_data); }
CStringW operator+(const CStringW& a, const char16_t* b)
{
    CStringW result(a);
    result += b;
    return result;
}
CStringW operator+(const char16_t* a, const CStringW& b)
{
    CStringW result(a);
    result += b;
    return result;
}
bool operator==(const CStringW& a, const CStringW& b) { return a.m_data == b.m_data; }
bool operator!=(const CStringW& a, const CStringW& b) { return a.m_data != b.m_data; }
bool operator<(const CStringW& a, const CStringW& b) { return a.m_data < b.m_data; }

int CStringW::Compare(const char16_t* text) const
{
    return CompareSign<char16_t>(m_data, text ? text : u"");
}

// Folds ASCII letters only; full-width Latin letters of different case remain different.
int CStringW::CompareNoCase(const char16_t* text) const
{
    return CompareFolded<char16_t>(m_data, text ? text : u"");
}

CStringW CStringW::Mid(int first) const { return Mid(first, GetLength() - std::max(first, 0)); }

CStringW CStringW::Mid(int first, int count) const
{
    Range range = ClipRange(m_data.size(), first, count);
    return CStringW(std::u16string_view(m_data).substr(range.first, range.count));
}

CStringW CStringW::Left(int count) const { return Mid(0, count); }

CStringW CStringW::Right(int count) const
{
    size_t size = (size_t)std::clamp(count, 0, GetLength());
    return CStringW(std::u16string_view(m_data).substr(m_data.size() - size));
}

int CStringW::Find(char16_t ch, int start) const { return FindChar<char16_t>(m_data, ch, start); }
int CStringW::Find(const char16_t* text, int start) const { return FindText<char16_t>(m_data, text, start); }
int CStringW::ReverseFind(char16_t ch) const { return ReverseFindChar<char16_t>(m_data, ch); }

// Same rules as for CString: null or empty oldText returns 0, null newText deletes the matches.
int CStringW::Replace(const char16_t* oldText, const char16_t* newText)
{
    return ReplaceText(m_data, oldText, newText);
}

CStringW& CStringW::Trim() { return TrimRight().TrimLeft(); }

CStringW& CStringW::TrimLeft()
{
    TrimLeftWhere(m_data, IsAsciiSpace<char16_t>);
    return *this;
}

CStringW& CStringW::TrimRight()
{
    TrimRightWhere(m_data, IsAsciiSpace<char16_t>);
    return *this;
}

CStringW& CStringW::MakeUpper()
{
    // Every unit passes the single-unit test here, so the range check in AsciiUpper alone decides
    // what changes.
    MapSingleUnits(m_data, AsciiUpper);
    return *this;
}

CStringW& CStringW::MakeLower()
{
    MapSingleUnits(m_data, AsciiLower);
    return *this;
}

// Follows the same protocol for start as the CString form, with start counted in UTF-16 units.
CStringW CStringW::Tokenize(const char16_t* tokens, int& start) const
{
    return CStringW(NextToken<char16_t>(m_data, tokens, start));
}
