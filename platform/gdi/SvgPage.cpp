// CSvgPage: the document's head and end, groups of figures that share their paint, clips, images, and
// the compact path data of a Cairo path.
#include "platform/gdi/SvgPage.h"

#include "platform/gdi/PictureSpool.h"
#include "platform/gdi/SvgNumbers.h"

#include <cairo.h>

#include <charconv>
#include <cmath>

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Path data: commands and their numbers, each number relative to the current point (after the first
// move), a command letter left out where the previous one repeats. Each command's letter and numbers
// are put together in a buffer of their own and appended to the text at once.
class PathWriter {
public:
    explicit PathWriter(std::string& text) : m_text(text), m_empty(text.empty()) {}

    void Move(double x, double y)
    {
        long long px = SvgHundredths(x), py = SvgHundredths(y);
        // Cairo repeats the start of a closed sub-path as a move after it; the close got there already.
        if (m_closed && px == m_x && py == m_y)
            return;
        Piece piece(*this);
        if (m_empty) {
            piece.Command('M');
            piece.Number(px);
            piece.Number(py);
            m_last = 'L';   // pairs after an absolute move would be absolute lines
            m_empty = false;
        } else {
            piece.Command('m');
            piece.Number(px - m_x);
            piece.Number(py - m_y);
            m_last = 'l';   // pairs after a relative move are relative lines
        }
        m_x = m_startX = px;
        m_y = m_startY = py;
        m_closed = false;
    }

    void Line(double x, double y)
    {
        long long px = SvgHundredths(x), py = SvgHundredths(y);
        Piece piece(*this);
        piece.Command('l');
        piece.Number(px - m_x);
        piece.Number(py - m_y);
        m_x = px;
        m_y = py;
    }

    void Curve(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        long long px = SvgHundredths(x3), py = SvgHundredths(y3);
        Piece piece(*this);
        piece.Command('c');
        piece.Number(SvgHundredths(x1) - m_x);
        piece.Number(SvgHundredths(y1) - m_y);
        piece.Number(SvgHundredths(x2) - m_x);
        piece.Number(SvgHundredths(y2) - m_y);
        piece.Number(px - m_x);
        piece.Number(py - m_y);
        m_x = px;
        m_y = py;
    }

    void Close()
    {
        m_text += 'z';
        m_empty = false;
        m_last = 'z';
        m_separate = false;
        m_x = m_startX;
        m_y = m_startY;
        m_closed = true;
    }

private:
    // One command's letter and up to six numbers, appended when it ends.
    class Piece {
    public:
        explicit Piece(PathWriter& writer) : m_writer(writer), m_end(m_buffer) {}
        ~Piece() { m_writer.m_text.append(m_buffer, m_end); }
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

        void Command(char command)
        {
            if (command == m_writer.m_last)
                return;
            *m_end++ = command;
            m_writer.m_last = command;
            m_writer.m_separate = false;
        }

        // A number needs a blank before it unless its minus sign or a command letter ends the one before.
        void Number(long long hundredths)
        {
            if (m_writer.m_separate && hundredths >= 0)
                *m_end++ = ' ';
            m_end = PutSvgHundredths(m_end, hundredths);
            m_writer.m_separate = true;
        }

    private:
        PathWriter& m_writer;
        char m_buffer[1 + 6 * (1 + kMaxSvgHundredthsChars)];   // a letter, six numbers and their blanks
        char* m_end;
    };

    std::string& m_text;
    bool m_empty;           // nothing written yet: the first move is absolute
    char m_last = 0;
    bool m_separate = false;
    bool m_closed = false;
    long long m_x = 0, m_y = 0, m_startX = 0, m_startY = 0;
};

std::string Base64(const std::string& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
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

std::string ClipReference(int clip)
{
    return " clip-path=\"url(#c" + std::to_string(clip) + ")\"";
}

} // namespace

CSvgPage::CSvgPage(CPictureSpool& out, int width, int height, double widthPoints, double heightPoints) : m_out(out)
{
    // The page's size as points with six decimals, as SVG files of pictures state it.
    auto points = [](double value) {
        char text[64];
        auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        return std::string(text, result.ptr);
    };
    m_out.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                points(widthPoints) + "pt\" height=\"" + points(heightPoints) + "pt\" viewBox=\"0 0 " +
                std::to_string(width) + " " + std::to_string(height) + "\" version=\"1.1\">\n");
}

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
    m_out.Write("<text " + placement + " xml:space=\"preserve\">" + Escaped(utf8) + "</text>\n");
}

std::string CSvgPage::Escaped(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = (unsigned char)utf8[i];
        size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        char32_t value = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t b = 1; b < size; ++b) {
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
    int clip = ++m_clips;
    if (m_ended)
        return clip;
    std::string text = "<clipPath id=\"c" + std::to_string(clip) + "\"";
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

void CSvgPage::End()
{
    if (m_ended)
        return;
    m_out.Write(m_inGroup ? "</g>\n</svg>\n" : "</svg>\n");
    m_ended = true;
}

void CSvgPage::AppendPathData(std::string& text, const cairo_path* path)
{
    if (!path || path->status != CAIRO_STATUS_SUCCESS)
        return;
    PathWriter writer(text);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* data = &path->data[i];
        switch (data->header.type) {
        case CAIRO_PATH_MOVE_TO: writer.Move(data[1].point.x, data[1].point.y); break;
        case CAIRO_PATH_LINE_TO: writer.Line(data[1].point.x, data[1].point.y); break;
        case CAIRO_PATH_CURVE_TO:
            writer.Curve(data[1].point.x, data[1].point.y, data[2].point.x, data[2].point.y, data[3].point.x,
                         data[3].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH: writer.Close(); break;
        }
    }
}

void CSvgPage::AppendNumber(std::string& text, double value)
{
    if (!std::isfinite(value))
        value = 0;
    char digits[64];
    // Whole numbers, the usual widths and limits, without the decimal conversion.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        long long whole = (long long)value;
        text.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
        return;
    }
    auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    std::string number(digits, result.ptr);
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.')
            number.pop_back();
    }
    if (number == "-0")
        number = "0";
    text += number;
}
