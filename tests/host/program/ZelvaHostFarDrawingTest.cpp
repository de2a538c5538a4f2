// zelva-host convert on a drawing far from the origin, from a kilometre to a billion kilometres away:
// every picture shows it where a drawing at the origin would be, the PNG and SVG fitted to it, the PDF
// true to scale in the middle of its sheet.
#include "tests/host/program/ZelvaHostProgram.h"
#include "tests/support/PdfContent.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The box of the points a picture draws, in its own units.
struct Box {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    void Add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Empty() const { return left > right; }
};

// The pixels of a PNG darker than mid grey.
Box InkedPixels(const std::string& path)
{
    Box box;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
                const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if ((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) < 3 * 128)
                    box.Add(x + 0.5, y + 0.5);
            }
        }
    }
    cairo_surface_destroy(image);
    return box;
}

// The points the paths of an SVG page reach (moves, lines and the ends of curves, absolute or relative).
Box SvgPathPoints(const std::string& svg)
{
    Box box;
    for (size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at)) {
        at += 4;
        const size_t end = svg.find('"', at);
        const std::string data = svg.substr(at, end - at);
        double x = 0, y = 0, startX = 0, startY = 0;
        char command = 'M';
        std::vector<double> numbers;
        const char* p = data.c_str();
        while (*p != '\0') {
            if (std::isalpha((unsigned char)*p)) {
                command = *p++;
                numbers.clear();
                if (command == 'z' || command == 'Z') {
                    x = startX;
                    y = startY;
                }
                continue;
            }
            char* next = nullptr;
            const double number = std::strtod(p, &next);
            if (next == p) {
                ++p;
                continue;
            }
            p = next;
            numbers.push_back(number);
            const size_t pairs = command == 'c' ? 3 : 1;
            if (numbers.size() < 2 * pairs)
                continue;
            const bool relative = std::islower((unsigned char)command);
            x = (relative ? x : 0.0) + numbers[2 * pairs - 2];
            y = (relative ? y : 0.0) + numbers[2 * pairs - 1];
            if (command == 'M' || command == 'm') {
                startX = x;
                startY = y;
                command = command == 'M' ? 'L' : 'l';
            }
            box.Add(x, y);
            numbers.clear();
        }
    }
    return box;
}

// The points the paths of a PDF page reach (moves, lines and the ends of curves), in points.
Box PdfPathPoints(const std::string& pdf)
{
    Box box;
    std::vector<double> operands;
    for (const std::string& word : PdfContentWords(pdf)) {
        char* end = nullptr;
        const double number = std::strtod(word.c_str(), &end);
        if (!word.empty() && *end == '\0') {
            operands.push_back(number);
            continue;
        }
        if ((word == "m" || word == "l" || word == "c") && operands.size() >= 2)
            box.Add(operands[operands.size() - 2], operands.back());
        operands.clear();
    }
    return box;
}

// A line 20 m by 10 m from (d, d) and a circle of 3 m about (d + 5, d + 5), in metres.
std::string FarDrawing(double distance)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n%.1f\n 20\n%.1f\n 11\n%.1f\n 21\n%.1f\n"
                  "  0\nCIRCLE\n  8\n0\n 10\n%.1f\n 20\n%.1f\n 40\n3\n  0\nENDSEC\n  0\nEOF\n",
                  distance, distance, distance + 20, distance + 10, distance + 5, distance + 5);
    return text;
}

}  // namespace

// At 1:100 the drawing is 200 x 100 mm of paper, up to 1e13 mm from the paper origin (1e14 device units
// of 0.1 mm): the PNG (800 x 566 pixels) and the SVG page (2117 x 1498 units) show it fitted to 90 % of
// their width, the PDF shows it true to scale in the middle of the A3 sheet centred on it (1190.55 x
// 841.89 points). Each picture's box is where those put it, within a pen's width.
TEST_F(ZelvaHostProgramTest, ADrawingAnywhereIsShownOnEveryPicture)
{
    constexpr double kPointsPerMm = 72.0 / 25.4;
    struct Picture {
        const char* extension;
        double width, height;            // the picture's, in its units
        double drawnWidth, drawnHeight;  // the drawing's
        Box (*drawn)(const std::string& path);
    };
    const Picture pictures[] = {
        {"png", 800, 566, 720, 360, InkedPixels},
        {"svg", 2117, 1498, 2117 * 0.9, 2117 * 0.45, [](const std::string& path) { return SvgPathPoints(ReadAll(path)); }},
        {"pdf", 420 * kPointsPerMm, 297 * kPointsPerMm, 200 * kPointsPerMm, 100 * kPointsPerMm,
         [](const std::string& path) { return PdfPathPoints(ReadAll(path)); }},
    };
    for (const double distance : {1e3, 1e4, 1e5, 1e6, 1e7, 2e7, 3e7, 1e8, 1e9, 1e10, 1e11, 1e12}) {
        SCOPED_TRACE(testing::Message() << distance << " m from the origin");
        const std::string input = Work("far.dxf");
        WriteAll(input, FarDrawing(distance));
        const ProgramRun run = Run({"convert", input, "--png", Work("far.png"), "--svg", Work("far.svg"), "--pdf",
                                    Work("far.pdf"), "--size", "800x566"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const Picture& picture : pictures) {
            SCOPED_TRACE(picture.extension);
            const Box box = picture.drawn(Work(std::string("far.") + picture.extension));
            ASSERT_FALSE(box.Empty());
            EXPECT_NEAR(box.right - box.left, picture.drawnWidth, 3.0);
            EXPECT_NEAR(box.bottom - box.top, picture.drawnHeight, 3.0);
            EXPECT_NEAR((box.left + box.right) / 2.0, picture.width / 2.0, 2.0);
            EXPECT_NEAR((box.top + box.bottom) / 2.0, picture.height / 2.0, 2.0);
        }
    }
}
