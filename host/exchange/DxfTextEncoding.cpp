// Converting the strings of a DXF file from its encoding into the system's code page.
#include "host/exchange/DxfTextEncoding.h"

#include "platform/base/HexDigits.h"
#include "platform/base/UnicodeEscape.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The first release whose DXF files hold UTF-8 (release 2007).
constexpr int kFirstUtf8Release = 1021;
// The code page of the strings here as $DWGCODEPAGE names it.
constexpr int kSystemCodePageNumber = 932;

const iconv_t kNoConverter = (iconv_t)-1;

// A header value as compared: without surrounding blanks, upper case.
std::string Upper(const std::string& value)
{
    const size_t first = value.find_first_not_of(" \t\r");
    const size_t last = value.find_last_not_of(" \t\r");
    std::string text = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    for (char& c : text)
        c = (char)std::toupper((unsigned char)c);
    return text;
}

// The number after a prefix ("AC1027" after "AC", "ANSI_1252" after "ANSI_"); -1 when text does not
// start with the prefix followed by digits only.
int NumberAfter(const std::string& text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (text.size() <= length || text.size() > length + 6 || text.compare(0, length, prefix) != 0)
        return -1;
    int number = 0;
    for (size_t i = length; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// iconv's names of the code pages \M+1 .. \M+5 name: Shift-JIS, Big5, Korean Wansung, Johab, GB2312.
constexpr const char* kEscapeCodePageNames[] = {"CP932", "CP950", "CP949", "JOHAB", "CP936"};

// An escape stands for a character the file's code page lacks, never for ASCII, which every code page
// holds: what would stand for ASCII (a backslash, a control character that would break the line) stays
// as it stands, so that a text read reads the same again once written.
constexpr char16_t kFirstEscapedUnit = 0x80;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool IsAsciiLine(const std::string& text)
{
    for (char c : text) {
        if ((unsigned char)c >= 0x80)
            return false;
    }
    return true;
}

// The value of the count hexadecimal digits (either case) at the start of text; -1 when they are not.
long HexValue(std::string_view text, std::size_t count)
{
    if (text.size() < count)
        return -1;
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return -1;
        value = value << 4 | digit;
    }
    return value;
}

// The unit of an escape \U+XXXX at the start of text; -1 when there is none.
long EscapedUnit(std::string_view text)
{
    return text.substr(0, 3) == "\\U+" ? HexValue(text.substr(3), 4) : -1;
}

// iconv's name of the file's encoding, and whether that is UTF-8; empty when the strings are the
// system's already (the file names no code page, or the system's).
std::string SourceEncoding(const std::string& release, const std::string& codePage, bool& utf8)
{
    utf8 = NumberAfter(Upper(release), "AC") >= kFirstUtf8Release;
    if (utf8)
        return "UTF-8";
    const std::string page = Upper(codePage);
    int number = NumberAfter(page, "ANSI_");
    if (number < 0)
        number = NumberAfter(page, "DOS");
    if (number < 0 || number == kSystemCodePageNumber)
        return {};
    return "CP" + std::to_string(number);
}

}  // namespace

std::unique_ptr<CDxfTextEncoding> CDxfTextEncoding::ForFile(const std::string& release, const std::string& codePage)
{
    bool utf8 = false;
    const std::string source = SourceEncoding(release, codePage, utf8);
    iconv_t toUtf16 = source.empty() ? kNoConverter : iconv_open("UTF-16LE", source.c_str());
    if (utf8 && toUtf16 == kNoConverter)
        return nullptr;
    return std::unique_ptr<CDxfTextEncoding>(new CDxfTextEncoding(toUtf16, !utf8, source.empty()));
}

CDxfTextEncoding::~CDxfTextEncoding()
{
    if (m_toUtf16 != kNoConverter)
        iconv_close(m_toUtf16);
    for (iconv_t page : m_escapePages) {
        if (page != kNoConverter)
            iconv_close(page);
    }
}

void CDxfTextEncoding::Convert(CString& line)
{
    const std::string& text = line.str();
    if (!IsAsciiLine(text)) {
        // A code page without a converter: what the bytes are is not known, the line stays as it is.
        if (m_toUtf16 == kNoConverter && !m_systemCodePage)
            return;
        if (m_toUtf16 != kNoConverter) {
            // The whole line as UTF-16 (a byte gives at most one unit); a line the encoding cannot read
            // stays as it is.
            m_utf16.assign(text.size() + 1, u'\0');
            iconv(m_toUtf16, nullptr, nullptr, nullptr, nullptr);
            char* in = const_cast<char*>(text.data());
            size_t inLeft = text.size();
            char* out = reinterpret_cast<char*>(m_utf16.data());
            size_t outLeft = m_utf16.size() * sizeof(char16_t);
            if (iconv(m_toUtf16, &in, &inLeft, &out, &outLeft) == (size_t)-1 || inLeft != 0)
                return;
            const size_t count = m_utf16.size() - outLeft / sizeof(char16_t);
            const std::string converted = Cp932FromUtf16Escaped(std::u16string_view(m_utf16.data(), count));
            line = CString(converted.c_str(), (int)converted.size());
        }
    }
    if (m_escapes)
        ReadEscapes(line);
}

void CDxfTextEncoding::ReadEscapes(CString& line)
{
    const std::string& text = line.str();
    if (text.find('\\') == std::string::npos)
        return;
    std::string read;
    std::u16string units;   // the characters of the escapes in a row, not yet in read
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t taken = text[at] == '\\' ? ReadEscape(std::string_view(text).substr(at), units) : 0;
        if (taken > 0) {
            at += taken;
            continue;
        }
        read += Cp932FromUtf16Escaped(units);
        units.clear();
        // A double-byte character whose second byte is a backslash starts no escape.
        const std::size_t length = IsDBCSLeadByte((BYTE)text[at]) && at + 1 < text.size() ? 2 : 1;
        read.append(text, at, length);
        at += length;
    }
    read += Cp932FromUtf16Escaped(units);
    line = CString(read.c_str(), (int)read.size());
}

std::size_t CDxfTextEncoding::ReadEscape(std::string_view text, std::u16string& units)
{
    if (text.substr(0, 3) == "\\M+")
        return ReadMultiByteEscape(text, units);
    const long unit = EscapedUnit(text);
    if (unit < kFirstEscapedUnit)
        return 0;
    // A surrogate pair is one character; a surrogate alone is kept as its escape.
    if (IsHighSurrogate((char16_t)unit)) {
        const long low = EscapedUnit(text.substr(7));
        if (low < 0 || !IsLowSurrogate((char16_t)low))
            return 0;
        units += (char16_t)unit;
        units += (char16_t)low;
        return 14;
    }
    if (IsLowSurrogate((char16_t)unit))
        return 0;
    units += (char16_t)unit;
    return 7;
}

std::size_t CDxfTextEncoding::ReadMultiByteEscape(std::string_view text, std::u16string& units)
{
    // \M+n then the character's lead and trail bytes as four digits.
    constexpr std::size_t kLength = 8;
    if (text.size() < kLength || text[3] < '1' || text[3] >= '1' + kEscapeCodePages)
        return 0;
    const long bytes = HexValue(text.substr(4), 4);
    if (bytes < 0x8000)
        return 0;
    const int page = text[3] - '1';
    if (!m_escapePageTried[page]) {
        m_escapePageTried[page] = true;
        m_escapePages[page] = iconv_open("UTF-16LE", kEscapeCodePageNames[page]);
    }
    if (m_escapePages[page] == kNoConverter)
        return 0;
    char character[2] = {(char)(bytes >> 8), (char)(bytes & 0xFF)};
    char16_t converted[2] = {};
    iconv(m_escapePages[page], nullptr, nullptr, nullptr, nullptr);
    char* in = character;
    size_t inLeft = sizeof(character);
    char* out = reinterpret_cast<char*>(converted);
    size_t outLeft = sizeof(converted);
    // The two bytes must make one character of the code page, no more.
    if (iconv(m_escapePages[page], &in, &inLeft, &out, &outLeft) == (size_t)-1 || inLeft != 0 ||
        outLeft != sizeof(char16_t) || converted[0] < 0x80)
        return 0;
    units += converted[0];
    return kLength;
}
