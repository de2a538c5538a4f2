// The help pictures: drawn pixel by pixel into bitmap resources.
#include "slopeworks/anchors/AncHelpPictures.h"


#include <algorithm>
#include <cstdlib>

namespace {

class Canvas {
public:
    Canvas(int width, int height, COLORREF back)
    {
        m_bitmap.width = width;
        m_bitmap.height = height;
        m_bitmap.pixels.assign((size_t)width * height, back);
    }
    void Dot(int x, int y, COLORREF colour)
    {
        if (x >= 0 && y >= 0 && x < m_bitmap.width && y < m_bitmap.height)
            m_bitmap.pixels[(size_t)y * m_bitmap.width + x] = colour;
    }
    void Fill(int x1, int y1, int x2, int y2, COLORREF colour)
    {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                Dot(x, y, colour);
    }
    // A line of the given width (Bresenham, a square pen).
    void Line(int x1, int y1, int x2, int y2, COLORREF colour, int width = 1)
    {
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Fill(x1 - width / 2, y1 - width / 2, x1 + (width - 1) / 2, y1 + (width - 1) / 2, colour);
            if (x1 == x2 && y1 == y2)
                break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x1 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y1 += sy;
            }
        }
    }
    void Disc(int cx, int cy, int r, COLORREF colour)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    Dot(cx + x, cy + y, colour);
    }
    void Ring(int cx, int cy, int r, COLORREF colour)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r && x * x + y * y > (r - 2) * (r - 2))
                    Dot(cx + x, cy + y, colour);
    }
    BitmapResource Take() { return std::move(m_bitmap); }

private:
    BitmapResource m_bitmap;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSoil = RGB(222, 200, 160);
constexpr COLORREF kRock = RGB(170, 160, 150);
constexpr COLORREF kConcrete = RGB(160, 160, 160);
constexpr COLORREF kFree = RGB(0, 90, 230);
constexpr COLORREF kBody = RGB(230, 40, 40);
constexpr COLORREF kSpare = RGB(0, 160, 0);

} // namespace

// An anchor in section through a slope: the spare length (green) above the reaction body (grey), the
// free length (blue) through the soil, the anchor body (red) in the rock; the marks under it give the
// lengths the formulas name.
BitmapResource AncSectionPicture()
{
    const int width = 240, height = 150;
    Canvas canvas(width, height, kWhite);
    // Ground: soil over rock, the slope face falling from upper left to lower right.
    for (int x = 0; x < width; ++x) {
        const int face = 20 + x / 3;
        canvas.Fill(x, face, x, height - 1, x > 150 ? kRock : kSoil);
    }
    canvas.Line(0, 20, width - 1, 20 + (width - 1) / 3, kBlack, 2);
    canvas.Line(150, 70, 150, height - 1, RGB(120, 100, 80));
    // The anchor runs from its head on the face into the slope, falling gently.
    const int y0 = 30, x0 = 30;
    auto at = [&](int x) { return y0 + (x - x0) / 5; };
    canvas.Line(x0 - 14, at(x0 - 14), x0, at(x0), kSpare, 3);          // spare length
    canvas.Fill(x0 - 4, at(x0) - 10, x0 + 6, at(x0) + 10, kConcrete);  // reaction body
    canvas.Line(x0 + 6, at(x0 + 6), 160, at(160), kFree, 3);           // free length
    canvas.Line(160, at(160), 225, at(225), kBody, 7);                 // anchor body
    // Dimension marks under the anchor: anchor length (body end to head), drilling length.
    const int y1 = 118, y2 = 134;
    canvas.Line(x0 - 4, y1, 225, y1, kBlack);
    canvas.Line(x0 + 6, y2, 225, y2, kBlack);
    for (int x : {x0 - 4, 225})
        canvas.Line(x, y1 - 4, x, y1 + 4, kBlack);
    for (int x : {x0 + 6, 160, 225})
        canvas.Line(x, y2 - 4, x, y2 + 4, kBlack);
    return canvas.Take();
}

// A layout plan of three tiers by seven columns: the input anchors of each tier (red) at both ends and
// in the middle of the top tier, interpolated anchors (light cyan ring) between them, an arrow showing
// the proportional distribution along the first tier, and a corner anchor with an input anchor on one
// side only.
BitmapResource AncHokanPlanPicture()
{
    const int width = 300, height = 150;
    Canvas canvas(width, height, kWhite);
    const COLORREF input = RGB(255, 0, 0);
    const COLORREF hokan = RGB(0, 170, 200);
    const int left = 30, top = 25, dx = 40, dy = 45;
    for (int tier = 0; tier < 3; ++tier) {
        const int y = top + tier * dy;
        canvas.Line(left - 15, y, left + 6 * dx + 15, y, RGB(200, 200, 200));
        for (int col = 0; col < 7; ++col) {
            const int x = left + col * dx;
            if (tier == 0 && col == 6)
                continue;   // the corner: no anchor beyond the last input anchor of the top tier
            const bool isInput = col == 0 || (tier == 0 ? col == 3 : col == 6);
            if (isInput)
                canvas.Disc(x, y, 6, input);
            else
                canvas.Ring(x, y, 6, hokan);
        }
    }
    // Survey lines between the columns.
    for (int col = 0; col < 7; ++col)
        canvas.Line(left + col * dx, top + 2 * dy + 14, left + col * dx, top + 2 * dy + 20, kBlack);
    // The distribution arrow along the middle tier.
    const int ya = top + dy - 14;
    canvas.Line(left + 8, ya, left + 6 * dx - 8, ya, kBlack);
    canvas.Line(left + 6 * dx - 8, ya, left + 6 * dx - 14, ya - 4, kBlack);
    canvas.Line(left + 6 * dx - 8, ya, left + 6 * dx - 14, ya + 4, kBlack);
    canvas.Line(left + 8, ya, left + 14, ya - 4, kBlack);
    canvas.Line(left + 8, ya, left + 14, ya + 4, kBlack);
    return canvas.Take();
}
