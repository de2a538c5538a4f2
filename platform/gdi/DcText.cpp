// CDC: text output, the layout of DrawText, and text measures.
#include "platform/gdi/DcInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <cstring>
#include <string>

using namespace dc_detail;


namespace {

// Text helpers: characters are one byte or a Shift-JIS lead byte with its follower.
int CharSize(const std::string& text, size_t i)
{
    // A lead byte at the very end counts as a single byte, so callers that append or cut by this
    // size stay within the text.
    return IsDBCSLeadByte((BYTE)text[i]) && i + 1 < text.size() ? 2 : 1;
}

// Drops the single ampersands that mark access keys and turns a doubled one into a plain
// ampersand: "Save && E&xit" becomes "Save & Exit". Stepping by CharSize copies double-byte
// characters whole.
std::string StripPrefixes(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        int size = CharSize(text, i);
        if (size == 1 && text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&';
            // Skips both bytes of a doubled ampersand, so that its second one is not read as the
            // start of another prefix. A lone ampersand at the end simply disappears.
            i += (i + 1 < text.size() && text[i + 1] == '&') ? 2 : 1;
            continue;
        }
        out.append(text, i, (size_t)size);
        i += (size_t)size;
    }
    return out;
}

// Breaks at CR, LF or CR LF. Going byte by byte is enough, because the second byte of a Shift-JIS
// character is 0x40 or higher and cannot look like a line break.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
    }
    // A final line break opens no further line: "a\n" gives one line, while "a\n\nb" gives three.
    // Empty text still gives one empty line, so the result has at least one entry.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// Tab stops lie every 8 bytes of the expanded line: after "ab" a tab adds 6 spaces, and at column
// 8 it adds a full 8. A double-byte character counts as two columns.
std::string ExpandTabs(const std::string& line)
{
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

} // namespace

// ---- Text -------------------------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    // Unlike in DrawText, a negative count does not mean text up to its terminating null.
    if (count < 0)
        return FALSE;
    return ExtTextOut(x, y, 0, nullptr, text, (UINT)count, nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, const int* advances)
{
    DcData* d = Data();
    // Null text is accepted with a count of 0, so a call can pass on just a rectangle. The upper
    // limit keeps the later cast of count to int from turning negative.
    if (!d || (count > 0 && !text) || count > (UINT)std::numeric_limits<int>::max())
        return FALSE;
    // With TA_UPDATECP the text starts at the current position and the x and y passed in are
    // ignored.
    bool updatePosition = (d->state.textAlign & TA_UPDATECP) != 0;
    POINT origin = updatePosition ? d->position : POINT{x, y};
    TextRun run;
    run.origin = ToDevice(*d, origin);
    if (count > 0)
        run.text.assign(text, count);
    // Without a rectangle the options are dropped, since filling and clipping both need one.
    if (rect) {
        run.options = options & (ETO_OPAQUE | ETO_CLIPPED);
        run.rect = NormalizedRect(RectToDevice(*d, *rect));
    }
    // The width is summed in logical units, as the current position is logical, while the run gets
    // its advances in device units.
    long long width = 0;
    if (advances) {
        for (UINT i = 0; i < count; ++i) {
            run.advances.push_back(LengthToDevice(*d, advances[i], false));
            width += advances[i];
        }
    } else if (count > 0) {
        width = GetTextExtent(text, (int)count).cx;
    }
    Painted(*d)->Text(State(*d), run);
    // Moves the current position to the end of the text, so that the next call continues there.
    if (updatePosition)
        d->position.x = ClampLong(d->position.x + width);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* advances)
{
    return ExtTextOut(x, y, options, rect, text.GetString(), (UINT)text.GetLength(), advances);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

// Works in a fixed order: strip prefixes, split into lines, expand tabs, wrap, measure, then
// either report the size (DT_CALCRECT) or draw line by line. Measuring and drawing thus share the
// same lines. Returns the height in logical units, or 0 when there is nothing to draw.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    DcData* d = Data();
    if (!d || !text || !rect)
        return 0;
    std::string source = count < 0 ? std::string(text) : std::string(text, (size_t)count);
    if (!(format & DT_NOPREFIX))
        source = StripPrefixes(source);
    // Tested after stripping, so text made of one lone ampersand counts as empty too.
    if (source.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE)
        lines.push_back(source);
    else
        lines = SplitLines(source);
    // Tabs are expanded after the split, so that columns count from the start of their own line.
    if (format & DT_EXPANDTABS)
        for (std::string& line : lines)
            line = ExpandTabs(line);
    auto widthOf = [this](const std::string& line) { return (long long)GetTextExtent(line.data(), (int)line.size()).cx; };

    // Word wrapping: break after a run of spaces or next to a double-byte character; a word longer
    // than the line stays whole.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
        long long maxWidth = (long long)rect->right - rect->left;
        std::vector<std::string> wrapped;
        for (const std::string& line : lines) {
            std::string rest = line;
            while (!rest.empty()) {
                // breakAt is the last place where the line may be cut, and 0 means none so far.
                // With characters 10 wide and room for 50, "abc def" gets breakAt 4 after the
                // space; "abc de" measures 60, so "abc" is cut off and "def" remains.
                size_t breakAt = 0, i = 0;
                bool previousDouble = false;
                while (i < rest.size()) {
                    int size = CharSize(rest, i);
                    bool isDouble = size == 2;
                    if (i > 0 && (isDouble || previousDouble) && rest[i - 1] != ' ')
                        breakAt = i;
                    if (rest[i] == ' ') {
                        // Spaces are passed without measuring, so trailing ones cannot force a
                        // break.
                        while (i < rest.size() && rest[i] == ' ')
                            ++i;
                        breakAt = i;
                        previousDouble = false;
                        continue;
                    }
                    // The break needs breakAt above 0. This keeps an overlong first word whole,
                    // and it makes each cut shorten rest, without which the outer loop would not
                    // end.
                    if (widthOf(rest.substr(0, i + (size_t)size)) > maxWidth && breakAt > 0)
                        break;
                    i += (size_t)size;
                    previousDouble = isDouble;
                }
                if (i >= rest.size()) {
                    wrapped.push_back(rest);
                    break;
                }
                std::string piece = rest.substr(0, breakAt);
                while (!piece.empty() && piece.back() == ' ')
                    piece.pop_back();
                wrapped.push_back(piece);
                rest.erase(0, breakAt);
                size_t spaces = rest.find_first_not_of(' ');
                rest.erase(0, spaces == std::string::npos ? rest.size() : spaces);
            }
        }
        lines = std::move(wrapped);
    }

    long long lineHeight = GetTextExtent(" ", 1).cy;
    long long widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, widthOf(line));
    long long total = lineHeight * (long long)lines.size();
    // Only the right and bottom edges move, with left and top as anchors; nothing is drawn. A word
    // longer than the line can make the rectangle wider than it was.
    if (format & DT_CALCRECT) {
        rect->right = ClampLong(rect->left + widest);
        rect->bottom = ClampLong(rect->top + total);
        return (int)std::min<long long>(total, std::numeric_limits<int>::max());
    }

    long long top = rect->top;
    // Vertical placement applies to single-line text, and DT_VCENTER wins over DT_BOTTOM. For a
    // rectangle from 10 to 50 and a height of 16, centring gives top 22 and DT_BOTTOM gives 34.
    bool vertical = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    if (vertical)
        top = (format & DT_VCENTER) ? rect->top + ((long long)rect->bottom - rect->top - total) / 2 : rect->bottom - total;
    // The positions below are top-left corners, so the alignment of the device context is replaced
    // in a copy of its state.
    DrawState lineState = State(*d);
    lineState.textAlign = TA_LEFT | TA_TOP;
    RECT clip = NormalizedRect(RectToDevice(*d, *rect));
    for (size_t i = 0; i < lines.size(); ++i) {
        long long width = widthOf(lines[i]);
        long long x = rect->left;
        // Text wider than the rectangle sticks out equally on both sides when centred: width 130
        // in 0 to 100 starts at -15.
        if (format & DT_CENTER)
            x = rect->left + ((long long)rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        TextRun run;
        run.origin = ToDevice(*d, POINT{ClampLong(x), ClampLong(top + lineHeight * (long long)i)});
        run.text = lines[i];
        if (!(format & DT_NOCLIP)) {
            run.options = ETO_CLIPPED;
            run.rect = clip;
        }
        Painted(*d)->Text(lineState, run);
    }
    // For vertically placed text the result runs from the top of the rectangle to the bottom of
    // the text: 12 + 16 = 28 in the centred case above.
    long long result = vertical ? top - rect->top + total : total;
    return (int)std::clamp<long long>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The surface measures in device units; the result is converted to logical units, so that callers
// can combine it with their own rectangles and positions.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    DcData* d = Data();
    if (!d || !text || count < 0)
        return CSize(0, 0);
    SIZE extent = d->surface->TextExtent(State(*d).font, text, count);
    DPtoLP(&extent);
    return CSize(extent);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const { return GetTextExtent(text, count); }

CSize CDC::GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    DcData* d = Data();
    if (!d || !metrics)
        return FALSE;
    FillTextMetrics(State(*d).font, *metrics);
    // Heights are converted along the vertical axis and widths along the horizontal one, as the
    // two may be scaled differently.
    for (LONG* vertical : {&metrics->tmHeight, &metrics->tmAscent, &metrics->tmDescent})
        *vertical = LengthToLogical(*d, *vertical, true);
    for (LONG* horizontal : {&metrics->tmAveCharWidth, &metrics->tmMaxCharWidth})
        *horizontal = LengthToLogical(*d, *horizontal, false);
    return TRUE;
}

// The two results count differently: without a buffer the terminating null is included, with one
// it is not. For "Arial" a null buffer gives 6, while a count of 4 stores "Ari" and gives 3.
int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    DcData* d = Data();
    if (!d)
        return 0;
    const char* face = d->state.font.lfFaceName;
    // The length is bounded because a name that fills the whole array has no terminating null.
    int length = (int)strnlen(face, LF_FACESIZE);
    if (!faceName)
        return length + 1;
    if (count <= 0)
        return 0;
    int copied = std::min(length, count - 1);
    std::memcpy(faceName, face, (size_t)copied);
    faceName[copied] = '\0';
    return copied;
}

int CDC::GetTextFace(CString& faceName) const
{
    DcData* d = Data();
    if (!d)
        return 0;
    faceName = CString(d->state.font.lfFaceName, (int)strnlen(d->state.font.lfFaceName, LF_FACESIZE));
    return faceName.GetLength();
}
