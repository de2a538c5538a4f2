// One-pixel lines, two-colour frames, raised boxes, arrows and scroll bars.
#include "platform/gdi/Frames.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws control edges and scroll bars from one-pixel pen lines and solid fills on the caller's
// CDC. The lines all go through DrawSegment: an arrow is a stack of segments, a frame joins four,
// and a raised box is a face fill under two nested frames. DrawScrollBar cuts its length into
// button, track and button, then places the thumb on the track.
constexpr COLORREF kTrack = RGB(230, 230, 230);
constexpr COLORREF kArrow = RGB(0, 0, 0);
// The shortest thumb, in pixels.
constexpr int kMinThumb = 8;

} // namespace

void DrawSegment(CDC& dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    CPen pen(PS_SOLID, 1, color);
    // The old pen is put back before pen goes out of scope, so the context is not left holding a
    // destroyed pen.
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(old);
}

void DrawArrowGlyph(CDC& dc, const RECT& box, ArrowWay way)
{
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    // With end points undrawn the lines are 7, 5 and 3 pixels long, the shortest lying on the side
    // the arrow points to.
    for (int i = 0; i < 3; ++i) {
        if (way == ArrowWay::Up || way == ArrowWay::Down) {
            const int y = way == ArrowWay::Down ? cy - 1 + i : cy + 1 - i;
            DrawSegment(dc, cx - 3 + i, y, cx + 4 - i, y, kArrow);
        } else {
            const int x = way == ArrowWay::Right ? cx - 1 + i : cx + 1 - i;
            DrawSegment(dc, x, cy - 3 + i, x, cy + 4 - i, kArrow);
        }
    }
}

void DrawTwoColourFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    DrawSegment(dc, rect.left, rect.top, rect.right - 1, rect.top, topLeft);
    DrawSegment(dc, rect.left, rect.top, rect.left, rect.bottom - 1, topLeft);
    // The topLeft lines stop one pixel short, so the top-right and bottom-left corners take
    // bottomRight.
    DrawSegment(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, bottomRight);
    DrawSegment(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, bottomRight);
}

void DrawRaisedBox(CDC& dc, const RECT& rect)
{
    dc.FillSolidRect(&rect, kControlFace);
    DrawTwoColourFrame(dc, rect, kControlLight, kControlDark);
    const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    DrawTwoColourFrame(dc, inner, kControlFace, kControlShadow);
}

void DrawScrollBar(CDC& dc, const RECT& rect, bool vertical, double position, double shown)
{
    const int along = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const int across = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    if (along <= 0 || across <= 0)
        return;
    // The arrow buttons are square; a bar too short for two squares shares its length between them.
    const int button = std::min(across, along / 2);
    auto span = [&](int from, int to) {
        return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                        : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
    };
    const RECT track = span(button, along - button);
    dc.FillSolidRect(&track, kTrack);
    const RECT first = span(0, button), last = span(along - button, along);
    DrawRaisedBox(dc, first);
    DrawRaisedBox(dc, last);
    DrawArrowGlyph(dc, first, vertical ? ArrowWay::Up : ArrowWay::Left);
    DrawArrowGlyph(dc, last, vertical ? ArrowWay::Down : ArrowWay::Right);

    const int trackLength = along - 2 * button;
    // NaN would pass through clamp, and lround has no defined result for it, so a non-finite value
    // counts as 0.
    const double part = std::isfinite(shown) ? std::clamp(shown, 0.0, 1.0) : 0.0;
    // For a bar 200 long and 16 across, the track is 168; shown 0.25 gives a thumb of 42, and
    // position 0.5 starts it at 16 + 63 = 79.
    const int thumb = std::max(std::min(kMinThumb, across), part > 0.0 ? (int)std::lround(trackLength * part) : across);
    if (thumb > trackLength)
        return;
    const double at = std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : 0.0;
    const int start = button + (int)std::lround((trackLength - thumb) * at);
    DrawRaisedBox(dc, span(start, start + thumb));
}
