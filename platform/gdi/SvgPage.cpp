// CSvgPage: the document's head and end, groups of figures that share their paint, clips and images.
#include "platform/gdi/SvgPage.h"

#include "platform/gdi/PictureSpool.h"

#include <cairo.h>

#include <charconv>
#include <cmath>

namespace {

// Streams an SVG document into the spool: the constructor writes the head, the drawing calls
// append elements in call order, and End closes the document. Figure, Text and Image go through
// EnterGroup, which keeps one <g> open and starts another only when the attributes or the clip
// change. DefineClip hands out numbers that later calls use to refer to a clip, so a clip has to
// be defined before it is used. Once m_ended is set, nothing more reaches the spool.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes as 24 bits and writes them as four 6-bit digits, with '=' where the last group
// lacks a byte: the two bytes of "Hi" become "SGk=".
std::string Base64(const std::string& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended
        // over the other bytes' bits.
        uint32_t chunk = (uint32_t)(unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size())
            chunk |= (uint32_t)(unsigned char)bytes[i + 1] << 8;
        if (i + 2 < bytes.size())
            chunk |= (unsigned char)bytes[i + 2];
        text += kBase64[(chunk >> 18) & 63];
        text += kBase64[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? kBase64[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kBase64[chunk & 63] : '=';
    }
    return text;
}

// Starts with a blank, so it can be appended directly after a tag name or another attribute.
std::string ClipReference(int clip)
{
    return " clip-path=\"url(#c" + std::to_string(clip) + ")\"";
}

} // namespace

// The spool is held by reference and must outlive the page.
CSvgPage::CSvgPage(CPictureSpool& out, int width, int height, double widthPoints, double heightPoints) : m_out(out)
{
    // The page's size as points with six decimals, as SVG files of pictures state it.
    auto points = [](double value) {
        // to_chars always writes a decimal point, whatever the locale, as SVG requires.
        char text[64];
        auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        return std::string(text, result.ptr);
    };
    m_out.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                points(widthPoints) + "pt\" height=\"" + points(heightPoints) + "pt\" viewBox=\"0 0 " +
                std::to_string(width) + " " + std::to_string(height) + "\" version=\"1.1\">\n");
}

// Attributes are compared as text, so the same paint spelled in another order opens a new group.
void CSvgPage::EnterGroup(const std::string& attributes, int clip)
{
    if (m_inGroup && clip == m_groupClip && attributes == m_groupAttributes)
        return;
    if (m_inGroup)
        m_out.Write("</g>\n<g", 7);
    else
        m_out.Write("<g", 2);
    if (!attributes.empty()) {
        m_out.Write(" ", 1);
        m_out.Write(attributes);
    }
    if (clip != 0)
        m_out.Write(ClipReference(clip));
    m_out.Write(">\n", 2);
    m_groupAttributes = attributes;
    m_groupClip = clip;
    m_inGroup = true;
}

// Attributes and path data are written as they are, so the caller must pass text that is already
// valid in XML.
void CSvgPage::Figure(const std::string& attributes, int clip, const std::string& pathData)
{
    if (m_ended || pathData.empty())
        return;
    EnterGroup(attributes, clip);
    m_out.Write("<path d=\"", 9);
    m_out.Write(pathData);
    m_out.Write("\"/>\n", 4);
}

void CSvgPage::Text(const std::string& attributes, int clip, const std::string& placement, const std::string& utf8)
{
    if (m_ended || utf8.empty())
        return;
    EnterGroup(attributes, clip);
    // Without xml:space="preserve" a viewer would collapse runs of blanks in the text.
    m_out.Write("<text " + placement + " xml:space=\"preserve\">" + Escaped(utf8) + "</text>\n");
}

std::string CSvgPage::Escaped(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = (unsigned char)utf8[i];
        // The lead byte gives the length of the sequence; 0 marks a byte that cannot start one,
        // such as a stray follower or 0xC0.
        size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        // The mask keeps the lead byte's payload bits. E2 82 AC starts with 2, and the two
        // followers bring it to 0x20AC.
        char32_t value = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t b = 1; b < size; ++b) {
            // Past the end the follower reads as 0, which fails the test below, so a cut-off
            // sequence counts as broken.
            unsigned char follower = i + b < utf8.size() ? (unsigned char)utf8[i + b] : 0;
            if ((follower & 0xC0) != 0x80) {
                size = 0;
                break;
            }
            value = (value << 6) | (follower & 0x3F);
        }
        // Overlong forms, surrogates, and what XML 1.0 leaves out (controls but tab, LF and CR; U+FFFE, U+FFFF).
        bool allowed = size != 0 && (value >= 0x20 || value == 0x09 || value == 0x0A || value == 0x0D) &&
                       !(size == 3 && value < 0x800) && !(size == 4 && (value < 0x10000 || value > 0x10FFFF)) &&
                       !(value >= 0xD800 && value <= 0xDFFF) && value != 0xFFFE && value != 0xFFFF;
        if (!allowed) {
            out += "\xEF\xBF\xBD";
            // After a broken sequence only one byte is skipped, so that a valid character right
            // behind it is still found; a complete but disallowed character is skipped whole.
            i += size == 0 ? 1 : size;
            continue;
        }
        switch (value) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.append(utf8, i, size);
        }
        i += size;
    }
    return out;
}

int CSvgPage::DefineClip(const std::string& pathData, bool evenOdd, int parent)
{
    // The number is taken even after End, so the result is never 0, which would mean no clip.
    int clip = ++m_clips;
    if (m_ended)
        return clip;
    std::string text = "<clipPath id=\"c" + std::to_string(clip) + "\"";
    // A clip-path on the clipPath element itself intersects the new area with the parent's.
    if (parent != 0)
        text += ClipReference(parent);
    text += "><path d=\"" + pathData + "\"";
    if (evenOdd)
        text += " clip-rule=\"evenodd\"";
    text += "/></clipPath>\n";
    m_out.Write(text);
    return clip;
}

void CSvgPage::Image(const std::string& png, int width, int height, const double matrix[6], int clip, double opacity,
                     bool smooth)
{
    if (m_ended)
        return;
    std::string attributes;
    if (opacity < 1) {
        attributes = "opacity=\"";
        AppendNumber(attributes, opacity);
        attributes += '"';
    }
    EnterGroup(attributes, clip);
    std::string text = "<image width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                       "\" transform=\"matrix(";
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += ' ';
        AppendNumber(text, matrix[i]);
    }
    text += ")\"";
    if (!smooth)
        text += " image-rendering=\"optimizeSpeed\"";
    text += " xlink:href=\"data:image/png;base64,";
    m_out.Write(text);
    m_out.Write(Base64(png));
    m_out.Write("\"/>\n");
}

// Closes the group left open, if there is one. The class has no destructor that does this, so the
// document stays incomplete until End is called.
void CSvgPage::End()
{
    if (m_ended)
        return;
    m_out.Write(m_inGroup ? "</g>\n</svg>\n" : "</svg>\n");
    m_ended = true;
}

void CSvgPage::AppendNumber(std::string& text, double value)
{
    if (!std::isfinite(value))
        value = 0;
    char digits[64];
    // Whole numbers, the usual widths and limits, without the decimal conversion.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        // Going through an integer also turns -0.0 into "0".
        long long whole = (long long)value;
        text.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
        return;
    }
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    std::string number(digits, result.ptr);
    if (number.find('.') != std::string::npos) {
        // The point stops the search, so zeros of the whole part survive: "0.250000" becomes
        // "0.25".
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.')
            number.pop_back();
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    if (number == "-0")
        number = "0";
    text += number;
}
