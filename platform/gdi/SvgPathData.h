// The path data of an SVG page: coordinates in hundredths of a unit, each command relative to the one
// before, written from a Cairo path or straight from the points of a polyline as Cairo would keep
// them. Inline, since a page of a large drawing writes millions of numbers; not for use outside
// platform/gdi.
#pragma once

#include "platform/base/Types.h"

#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The most characters PutSvgHundredths writes: a sign, 20 digits, the point and two decimals.
inline constexpr int kMaxSvgHundredthsChars = 24;

// llround(value x 100), without the library call for the values path data holds: the truncated value
// and the part cut off (exact, the two being this close) say which way it rounds, halves away from zero.
inline long long SvgHundredths(double value)
{
    const double scaled = value * 100;
    if (!(std::fabs(scaled) < 0x1p52))
        return std::llround(scaled);
    long long whole = (long long)scaled;
    const double cut = scaled - (double)whole;
    if (cut >= 0.5)
        ++whole;
    else if (cut <= -0.5)
        --whole;
    return whole;
}

// A value in hundredths of a unit as path data states it ("12", "-3.5", "0.25"), written at out;
// returns the end.
inline char* PutSvgHundredths(char* out, long long hundredths)
{
    unsigned long long magnitude = (unsigned long long)hundredths;
    if (hundredths < 0) {
        *out++ = '-';
        magnitude = 0ULL - magnitude;
    }
    // The whole units' digits, last first, then in their order: a page's coordinates have a few.
    unsigned long long whole = magnitude / 100;
    char digits[20];
    char* first = digits + sizeof digits;
    do {
        *--first = (char)('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (first != digits + sizeof digits)
        *out++ = *first++;
    const unsigned fraction = (unsigned)(magnitude % 100);
    if (fraction != 0) {
        *out++ = '.';
        *out++ = (char)('0' + fraction / 10);
        if (fraction % 10 != 0)
            *out++ = (char)('0' + fraction % 10);
    }
    return out;
}

// Path data: commands and their numbers, each number relative to the current point (after the first
// move), a command letter left out where the previous one repeats. The commands are put together in a
// buffer of the writer's own and reach the text a buffer at a time, the last when the writer goes.
class SvgPathWriter {
public:
    explicit SvgPathWriter(std::string& text) : m_text(text), m_empty(text.empty()) {}
    ~SvgPathWriter() { Flush(); }
    SvgPathWriter(const SvgPathWriter&) = delete;
    SvgPathWriter& operator=(const SvgPathWriter&) = delete;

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
        Piece piece(*this);
        piece.Letter('z');
        m_empty = false;
        m_last = 'z';
        m_separate = false;
        m_x = m_startX;
        m_y = m_startY;
        m_closed = true;
    }

private:
    // One command's letter and up to six numbers, written into the writer's buffer.
    class Piece {
    public:
        explicit Piece(SvgPathWriter& writer) : m_writer(writer), m_end(writer.Room()) {}
        ~Piece() { m_writer.m_end = m_end; }
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

        void Command(char command)
        {
            if (command == m_writer.m_last)
                return;
            Letter(command);
        }

        void Letter(char letter)
        {
            *m_end++ = letter;
            m_writer.m_last = letter;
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
        SvgPathWriter& m_writer;
        char* m_end;
    };

    // A letter, six numbers and their blanks.
    static constexpr size_t kPieceRoom = 1 + 6 * (1 + kMaxSvgHundredthsChars);

    // Where the next piece goes, with room for it.
    char* Room()
    {
        if ((size_t)(m_buffer + sizeof m_buffer - m_end) < kPieceRoom)
            Flush();
        return m_end;
    }

    void Flush()
    {
        m_text.append(m_buffer, (size_t)(m_end - m_buffer));
        m_end = m_buffer;
    }

    char m_buffer[16 * kPieceRoom];
    char* m_end = m_buffer;
    std::string& m_text;
    bool m_empty;           // nothing written yet: the first move is absolute
    char m_last = 0;
    bool m_separate = false;
    bool m_closed = false;
    long long m_x = 0, m_y = 0, m_startX = 0, m_startY = 0;
};

// Appends the path data of a Cairo path, in the units it is given in, to text (empty: the data starts
// with an absolute move).
inline void AppendCairoPathData(std::string& text, const cairo_path_t* path)
{
    if (!path || path->status != CAIRO_STATUS_SUCCESS)
        return;
    SvgPathWriter writer(text);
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

// Appends the path data of the polyline through the centres of the pixels (count >= 1), as Cairo keeps
// the path of a move to the first centre and lines to the others: a line back to where it stands is
// left out, but for the first (the dot a stroke draws), which gives way to the line after it; a line
// that goes on in the direction of the one before lengthens that one.
inline void AppendPolylinePathData(std::string& text, const POINT* points, size_t count)
{
    if (count == 0)
        return;
    SvgPathWriter writer(text);
    writer.Move(points[0].x + 0.5, points[0].y + 0.5);
    // The lines are written once the next one is known not to lengthen them.
    POINT current = points[0];
    POINT lineStart = points[0];       // where the waiting line starts (its end is current)
    bool waiting = false;              // a line waits to be written
    for (size_t i = 1; i < count; ++i) {
        const POINT next = points[i];
        const bool still = next.x == current.x && next.y == current.y;
        if (waiting) {
            if (still)
                continue;
            const std::int64_t dx = (std::int64_t)current.x - lineStart.x, dy = (std::int64_t)current.y - lineStart.y;
            const std::int64_t nx = (std::int64_t)next.x - current.x, ny = (std::int64_t)next.y - current.y;
            const bool dot = dx == 0 && dy == 0;
            const bool onward = dy * nx == ny * dx && ((dx ^ nx) | (dy ^ ny)) >= 0;
            if (dot || onward) {
                // The waiting line gives way to, or is lengthened by, this one.
                current = next;
                continue;
            }
            writer.Line(current.x + 0.5, current.y + 0.5);
        }
        lineStart = current;
        current = next;
        waiting = true;
    }
    if (waiting)
        writer.Line(current.x + 0.5, current.y + 0.5);
}
