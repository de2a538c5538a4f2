// The full-width form of a text: every single-byte character that Shift-JIS has a double-byte
// equivalent for, replaced by it.
#include "core/entities/Text.h"

#include <cstddef>
#include <string>

namespace {

// The double-byte equivalents of the printable ASCII bytes 0x20 .. 0x7E, in order, two bytes each once
// compiled to Shift-JIS. The backslash is the yen sign and the tilde the overline, as on Japanese
// keyboards and in the Shift-JIS single-byte half.
constexpr char kFullWidthAscii[] =
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"
    "ＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣";
constexpr BYTE kFirstAscii = 0x20;
constexpr BYTE kLastAscii = 0x7E;
static_assert(sizeof(kFullWidthAscii) == (kLastAscii - kFirstAscii + 1) * 2 + 1,
              "one double-byte character per printable ASCII byte");

// The equivalents of the half-width katakana 0xA1 .. 0xDF: punctuation, the kana, the sound marks.
constexpr char kFullWidthKana[] =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    "ヤユヨラリルレロワン゛゜";
constexpr BYTE kFirstKana = 0xA1;
constexpr BYTE kLastKana = 0xDF;
static_assert(sizeof(kFullWidthKana) == (kLastKana - kFirstKana + 1) * 2 + 1,
              "one double-byte character per half-width katakana");

// The two bytes that stand for byte, or null when it has none.
const char* FullWidthOf(BYTE byte)
{
    if (byte >= kFirstAscii && byte <= kLastAscii)
        return kFullWidthAscii + (std::size_t)(byte - kFirstAscii) * 2;
    if (byte >= kFirstKana && byte <= kLastKana)
        return kFullWidthKana + (std::size_t)(byte - kFirstKana) * 2;
    return nullptr;
}

} // namespace

CString CText::Mbbtombc() const
{
    const int length = m_string.GetLength();
    std::string wide;
    wide.reserve((std::size_t)length * 2);
    for (int i = 0; i < length; ++i) {
        const BYTE byte = (BYTE)m_string[i];
        if (IsDBCSLeadByte(byte)) {
            // A double-byte character stays; a lead byte that ends the string stays alone.
            wide.push_back((char)byte);
            if (i + 1 < length)
                wide.push_back(m_string[++i]);
            continue;
        }
        if (const char* equivalent = FullWidthOf(byte))
            wide.append(equivalent, 2);
        // Bytes without an equivalent (control characters among them) are dropped.
    }
    return CString(wide.data(), (int)wide.size());
}
