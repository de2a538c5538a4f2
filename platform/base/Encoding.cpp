// Text encodings: the Shift-JIS lead-byte test and the conversions between CP932, UTF-8 and UTF-16
// through iconv. Bad input turns into '?' and never into an exception.
#include "platform/base/String.h"
#include "platform/base/UnicodeEscape.h"

#include "platform/base/HexDigits.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

bool IsDBCSLeadByte(BYTE b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

namespace {

enum class Charset { cp932, utf8, utf16 };

const char* IconvName(Charset charset)
{
    switch (charset) {
    case Charset::cp932: return "CP932";
    case Charset::utf8: return "UTF-8";
    case Charset::utf16: return "UTF-16LE";
    }
    return "";
}

// Opening an iconv descriptor costs far more than a short conversion, and conversions run on every
// string that crosses an archive or a window: each thread keeps its descriptors open for its lifetime.
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (auto& row : m_descriptors)
            for (iconv_t cd : row)
                if (cd != invalid())
                    iconv_close(cd);
    }
    // The descriptor from one charset to another; invalid() when iconv does not know the pair.
    iconv_t Get(Charset from, Charset to)
    {
        iconv_t& cd = m_descriptors[(int)from][(int)to];
        if (cd == invalid() && !m_tried[(int)from][(int)to]) {
            m_tried[(int)from][(int)to] = true;
            cd = iconv_open(IconvName(to), IconvName(from));
        }
        return cd;
    }
    static iconv_t invalid() { return (iconv_t)-1; }

private:
    iconv_t m_descriptors[3][3] = {{invalid(), invalid(), invalid()},
                                   {invalid(), invalid(), invalid()},
                                   {invalid(), invalid(), invalid()}};
    bool m_tried[3][3] = {};
};

thread_local ConverterCache t_converters;

// Bytes of one input character starting at text (at least 1), so that a character that is well formed
// but has no counterpart in the target becomes one '?', not one per byte.
size_t InputCharLength(Charset from, const unsigned char* text, size_t available)
{
    switch (from) {
    case Charset::cp932:
        if (available >= 2 && IsDBCSLeadByte(text[0])) {
            BYTE trail = text[1];
            if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F)
                return 2;
        }
        return 1;
    case Charset::utf8: {
        size_t length = text[0] >= 0xF0 && text[0] <= 0xF4 ? 4
                        : text[0] >= 0xE0 && text[0] <= 0xEF ? 3
                        : text[0] >= 0xC2 && text[0] <= 0xDF ? 2
                                                              : 1;
        if (length > available)
            return 1;
        for (size_t i = 1; i < length; ++i)
            if ((text[i] & 0xC0) != 0x80)
                return 1;
        return length;
    }
    case Charset::utf16: {
        if (available < 2)
            return available;
        unsigned unit = text[0] | (text[1] << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && available >= 4) {
            unsigned next = text[2] | (text[3] << 8);
            if (next >= 0xDC00 && next <= 0xDFFF)
                return 4;
        }
        return 2;
    }
    }
    return 1;
}

// The replacement character '?' in the target encoding.
void AppendReplacement(std::string& out, Charset to)
{
    out += '?';
    if (to == Charset::utf16)
        out += '\0';
}

// Converts a byte sequence; every input character iconv rejects (malformed, truncated or without a
// counterpart in the target) becomes one '?'.
std::string Convert(const char* input, size_t inputSize, Charset from, Charset to)
{
    std::string out;
    if (inputSize == 0)
        return out;

    iconv_t cd = t_converters.Get(from, to);
    if (cd == ConverterCache::invalid()) {
        // No converter at all: keep what is ASCII in both, replace the rest.
        size_t unit = from == Charset::utf16 ? 2 : 1;
        for (size_t i = 0; i + unit <= inputSize; i += unit) {
            unsigned value = (BYTE)input[i] | (unit == 2 ? (BYTE)input[i + 1] << 8 : 0);
            if (value < 0x80) {
                out += (char)value;
                if (to == Charset::utf16)
                    out += '\0';
            } else {
                AppendReplacement(out, to);
            }
        }
        return out;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    out.resize(inputSize * 2 + 16);
    char* in = const_cast<char*>(input);
    size_t inLeft = inputSize;
    size_t produced = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + produced;
        size_t outLeft = out.size() - produced;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        produced = out.size() - outLeft;
        if (result != (size_t)-1)
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL (a character cut off at the end): replace it and go on after it.
        size_t skip = errno == EINVAL ? inLeft : InputCharLength(from, (const unsigned char*)in, inLeft);
        out.resize(produced);
        AppendReplacement(out, to);
        produced = out.size();
        out.resize(produced + inLeft * 2 + 16);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(produced);
    return out;
}

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

bool IsAscii(std::u16string_view text)
{
    for (char16_t c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::u16string Utf16FromBytes(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return text;
}

// Native char16_t units are little-endian on every target we build for, as UTF-16LE wants them.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

} // namespace

// Most strings are plain ASCII, which reads the same in all three encodings: those skip iconv.

std::string Utf8FromCp932(std::string_view cp932)
{
    if (IsAscii(cp932))
        return std::string(cp932);
    return Convert(cp932.data(), cp932.size(), Charset::cp932, Charset::utf8);
}

std::string Cp932FromUtf8(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    return Convert(utf8.data(), utf8.size(), Charset::utf8, Charset::cp932);
}

std::u16string Utf16FromCp932(std::string_view cp932)
{
    if (IsAscii(cp932))
        return std::u16string(cp932.begin(), cp932.end());
    return Utf16FromBytes(Convert(cp932.data(), cp932.size(), Charset::cp932, Charset::utf16));
}

std::string Cp932FromUtf16(std::u16string_view utf16)
{
    if (IsAscii(utf16))
        return std::string(utf16.begin(), utf16.end());
    return Convert((const char*)utf16.data(), utf16.size() * 2, Charset::utf16, Charset::cp932);
}

std::u16string Utf16FromUtf8(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::u16string(utf8.begin(), utf8.end());
    return Utf16FromBytes(Convert(utf8.data(), utf8.size(), Charset::utf8, Charset::utf16));
}

std::string Utf8FromUtf16(std::u16string_view utf16)
{
    if (IsAscii(utf16))
        return std::string(utf16.begin(), utf16.end());
    return Convert((const char*)utf16.data(), utf16.size() * 2, Charset::utf16, Charset::utf8);
}

namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The character (the UTF-16 units of one) in Shift-JIS when Shift-JIS holds it, giving it back
// unchanged; empty when it does not.
std::string HeldInShiftJis(std::u16string_view character)
{
    std::string bytes = Cp932FromUtf16(character);
    return Utf16FromCp932(bytes) == character ? bytes : std::string();
}

void AppendUnicodeEscape(std::string& out, char16_t unit)
{
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kUpperHexDigits[(unit >> shift) & 0xF];
}

// The UTF-16 unit of one escape \U+XXXX, as AppendUnicodeEscape writes it, at the start of text; false
// when there is none.
bool ReadEscapedUnit(std::string_view text, char16_t& unit)
{
    if (text.size() < 7 || text.compare(0, 3, "\\U+") != 0)
        return false;
    unit = 0;
    for (std::size_t i = 3; i < 7; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || (text[i] >= 'a' && text[i] <= 'f'))
            return false;
        unit = (char16_t)(unit << 4 | digit);
    }
    return true;
}

} // namespace

std::string Cp932FromUtf16Escaped(std::u16string_view utf16)
{
    std::string whole = Cp932FromUtf16(utf16);
    if (Utf16FromCp932(whole) == utf16)
        return whole;
    // Character by character: a surrogate pair is one character, a surrogate alone is escaped.
    std::string out;
    for (std::size_t i = 0; i < utf16.size();) {
        if (utf16[i] < 0x80) {
            out += (char)utf16[i++];
            continue;
        }
        const std::size_t length =
            IsHighSurrogate(utf16[i]) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1]) ? 2 : 1;
        const std::u16string_view character = utf16.substr(i, length);
        const std::string held = HeldInShiftJis(character);
        out += held;
        if (held.empty())
            for (const char16_t unit : character)
                AppendUnicodeEscape(out, unit);
        i += length;
    }
    return out;
}

std::size_t ReadUnicodeEscape(std::string_view text, std::u16string& units)
{
    char16_t escaped[2] = {};
    if (!ReadEscapedUnit(text, escaped[0]) || IsLowSurrogate(escaped[0]))
        return 0;
    const bool pair = IsHighSurrogate(escaped[0]);
    if (pair && (!ReadEscapedUnit(text.substr(7), escaped[1]) || !IsLowSurrogate(escaped[1])))
        return 0;
    const std::u16string_view character(escaped, pair ? 2 : 1);
    if (character[0] < 0x80 || !HeldInShiftJis(character).empty())
        return 0;
    units += character;
    return pair ? 14 : 7;
}
