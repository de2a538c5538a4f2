// The path data of an SVG page: the inline rounding against llround, over halves, their neighbours,
// signed zeros, tiny and huge values and a sweep across magnitudes; the written numbers against a plain
// decimal layout of the same hundredths; and polylines written straight from their points against the
// path Cairo itself keeps of them.
#include "platform/gdi/SvgPathData.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(SvgPathDataTest, HundredthsRoundAsLlroundDoes)
{
    std::vector<double> values = {0.0, -0.0, 0.005, -0.005, 0.015, -0.015, 0.125, -0.125, 0.375, -0.625, 1.005, 2.675,
                                  -2.675, 0.5, -0.5, 1e-300, -1e-300, 5e-324, -5e-324, 4.5e13, -4.5e13, 0x1p52 / 100,
                                  -0x1p52 / 100, 1e15, -1e15, 1e300, -1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // Values whose hundredths end in exactly a half, at several sizes, and the doubles either side.
    for (double whole : {0.0, 1.0, 1023.0, 1048576.0, 8388607.0, 1e9, 1e12}) {
        for (double part : {0.125, 0.375, 0.625, 0.875}) {
            for (double sign : {1.0, -1.0}) {
                const double half = sign * (whole + part);
                values.push_back(half);
                values.push_back(std::nextafter(half, INFINITY));
                values.push_back(std::nextafter(half, -INFINITY));
            }
        }
    }
    // Scaled values next to a half: x.5 - ulp must round down, x.5 up.
    for (double scaled : {0.5, 1.5, 2.5, 12345.5, 4503599627370495.5}) {
        values.push_back(std::nextafter(scaled, 0.0) / 100);
        values.push_back(scaled / 100);
    }
    // A sweep over magnitudes from 1e-6 to 1e16, both signs, from a fixed sequence.
    std::uint64_t state = 88172645463325252ULL;
    for (int i = 0; i < 200000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const double mantissa = (double)(state >> 11) / (double)(1ULL << 53);
        const double value = mantissa * std::pow(10.0, (double)(i % 23) - 6.0);
        values.push_back(i % 2 == 0 ? value : -value);
    }
    for (double value : values)
        ASSERT_EQ(SvgHundredths(value), std::llround(value * 100)) << "value " << value;
}

// The hundredths as a decimal with two places, trailing zeros and a bare point dropped.
std::string PlainDecimal(long long hundredths)
{
    const bool negative = hundredths < 0;
    std::string digits = std::to_string(negative ? 0ULL - (unsigned long long)hundredths : (unsigned long long)hundredths);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return negative ? "-" + text : text;
}

TEST(SvgPathDataTest, HundredthsAreWrittenWithoutTrailingZeros)
{
    const struct {
        long long hundredths;
        const char* text;
    } cases[] = {{0, "0"}, {1, "0.01"}, {-1, "-0.01"}, {10, "0.1"}, {-50, "-0.5"}, {99, "0.99"}, {100, "1"},
                 {101, "1.01"}, {110, "1.1"}, {-110, "-1.1"}, {1234500, "12345"}, {-1234560, "-12345.6"},
                 {LLONG_MAX, "92233720368547758.07"}, {LLONG_MIN, "-92233720368547758.08"}};
    for (const auto& c : cases) {
        char buffer[kMaxSvgHundredthsChars];
        EXPECT_EQ(std::string(buffer, PutSvgHundredths(buffer, c.hundredths)), c.text);
    }
    for (long long hundredths = -100000; hundredths <= 100000; hundredths += 7) {
        char buffer[kMaxSvgHundredthsChars];
        ASSERT_EQ(std::string(buffer, PutSvgHundredths(buffer, hundredths)), PlainDecimal(hundredths));
    }
}

// The path data of the polyline as Cairo keeps it: a move to the first centre, lines to the others.
std::string CairoPolylineData(const std::vector<POINT>& points)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_path_t* path = cairo_copy_path(cr);
    std::string text;
    AppendCairoPathData(text, path);
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return text;
}

std::string PolylineData(const std::vector<POINT>& points)
{
    std::string text;
    AppendPolylinePathData(text, points.data(), points.size());
    return text;
}

TEST(SvgPathDataTest, PolylinesAreWrittenAsCairoKeepsTheirPaths)
{
    // Repeats, lines back, lines on in the same direction (lengthened) and after a first line that goes
    // nowhere (which gives way), at the sizes of a page.
    const std::vector<std::vector<POINT>> chains = {
        {{5, 5}},
        {{5, 5}, {5, 5}},
        {{5, 5}, {5, 5}, {5, 5}},
        {{5, 5}, {5, 5}, {9, 5}},
        {{5, 5}, {9, 5}, {9, 5}, {12, 5}},
        {{5, 5}, {9, 5}, {5, 5}},
        {{5, 5}, {9, 5}, {12, 5}, {3, 5}, {1, 5}},
        {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {6, 4}},
        {{0, 0}, {2, 1}, {4, 2}, {-2, -1}},
        {{0, 0}, {0, -3}, {0, -7}, {0, 2}},
        {{-40000, 30000}, {50000, -20000}, {50000, -20000}, {140000, -70000}},
    };
    for (const std::vector<POINT>& chain : chains)
        EXPECT_EQ(PolylineData(chain), CairoPolylineData(chain)) << "a chain of " << chain.size();
    // Chains on a small grid, where repeats and lines along one another come often.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state](int range) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (int)((state >> 33) % (std::uint64_t)range);
    };
    for (int run = 0; run < 20000; ++run) {
        std::vector<POINT> chain((size_t)(1 + next(12)));
        const int range = run % 2 == 0 ? 3 : 9;
        for (POINT& point : chain)
            point = POINT{next(range) - range / 2, next(range) - range / 2};
        ASSERT_EQ(PolylineData(chain), CairoPolylineData(chain)) << "run " << run;
    }
}

}  // namespace
