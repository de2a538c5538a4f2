// Converting the strings of a DXF file from its encoding into the system's code page.
#include "host/exchange/DxfTextEncoding.h"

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

// iconv's name of the file's encoding; empty when the strings are the system's already or the code
// page is none this reader knows.
std::string SourceEncoding(const std::string& release, const std::string& codePage)
{
    if (NumberAfter(Upper(release), "AC") >= kFirstUtf8Release)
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
    const std::string source = SourceEncoding(release, codePage);
    if (source.empty())
        return nullptr;
    iconv_t toUtf16 = iconv_open("UTF-16LE", source.c_str());
    if (toUtf16 == kNoConverter)
        return nullptr;
    return std::unique_ptr<CDxfTextEncoding>(new CDxfTextEncoding(toUtf16));
}

CDxfTextEncoding::~CDxfTextEncoding() { iconv_close(m_toUtf16); }

void CDxfTextEncoding::Convert(CString& line)
{
    const std::string& text = line.str();
    bool ascii = true;
    for (char c : text) {
        if ((unsigned char)c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return;

    // The whole line as UTF-16 (a byte gives at most one unit); a line the encoding cannot read stays as
    // it is.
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
