// What the picture surface's tests share: colours, a folder of their own, a PNG picture read back pixel
// by pixel, and the fixture that draws through a device context into a PNG picture or an SVG page.
#pragma once

#include "platform/gdi/PictureSurface.h"
#include "platform/base/Exception.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/PdfContent.h"

#include <cairo.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace cairo_surface_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);

inline std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// A folder of its own, removed with everything left in it.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = ::testing::TempDir() + "cairo-surface-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~TempFolder() { Remove(m_path); }

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    std::vector<std::string> Entries() const { return ListFolder(m_path); }

private:
    static void Remove(const std::string& path)
    {
        if (path.empty())
            return;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (const std::string& name : ListFolder(path))
                Remove(path + "/" + name);
            rmdir(path.c_str());
        } else {
            unlink(path.c_str());
        }
    }
    std::string m_path;
};

inline bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A PNG picture read back from its file.
class Pixels {
public:
    explicit Pixels(const std::string& path)
        : m_image(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy)
    {
        cairo_surface_flush(m_image.get());
    }

    bool Loaded() const { return cairo_surface_status(m_image.get()) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(m_image.get()); }
    int Height() const { return cairo_image_surface_get_height(m_image.get()); }
    COLORREF At(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_image.get());
        int stride = cairo_image_surface_get_stride(m_image.get());
        return ColorFromPixel(reinterpret_cast<const uint32_t*>(data + (ptrdiff_t)y * stride)[x]);
    }
    bool SameAs(const Pixels& other) const
    {
        if (Width() != other.Width() || Height() != other.Height())
            return false;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }
    // The smallest rectangle holding every pixel that is not the background colour ((0,0,0,0): none).
    RECT Ink(COLORREF background = kWhite) const
    {
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.left == INT_MAX ? RECT{0, 0, 0, 0} : box;
    }
    int Count(const std::function<bool(COLORREF)>& test) const
    {
        int count = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                count += test(At(x, y)) ? 1 : 0;
        return count;
    }

private:
    std::shared_ptr<cairo_surface_t> m_image;
};

inline std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

using Drawing = std::function<void(CDC&)>;

class CairoSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    // Draws through a device context into a PNG picture, writes it and reads it back.
    Pixels DrawPng(const Drawing& draw, int width = 80, int height = 80, const std::string& name = "picture.png")
    {
        std::string path = m_folder.File(name);
        auto surface = CPictureSurface::CreatePng(path.c_str(), width, height);
        {
            CDC dc;
            EXPECT_TRUE(dc.CreateSurfaceDC(surface.get()));
            draw(dc);
        }
        surface->Finish();
        Pixels pixels(path);
        EXPECT_TRUE(pixels.Loaded());
        return pixels;
    }

    // Draws through a device context onto an SVG page of 8 x 8 mm (80 x 80 units), writes it and reads
    // the file back.
    std::string DrawSvg(const Drawing& draw, const std::string& name = "page.svg")
    {
        std::string path = m_folder.File(name);
        auto surface = CPictureSurface::CreateSvg(path.c_str(), 8, 8);
        {
            CDC dc;
            EXPECT_TRUE(dc.CreateSurfaceDC(surface.get()));
            draw(dc);
        }
        surface->Finish();
        return ReadFile(path);
    }

    // The path data of the figures of an SVG page (clips left out), in order.
    static std::vector<std::string> Figures(const std::string& svg)
    {
        std::vector<std::string> figures;
        const std::string start = "\n<path d=\"";
        for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
            size_t from = at + start.size();
            figures.push_back(svg.substr(from, svg.find('"', from) - from));
        }
        return figures;
    }

    // A pixel's expected colour; curved outlines are smoothed, so their pixels may differ a little.
    struct Probe {
        int x;
        int y;
        COLORREF color;
        int tolerance = 0;  // per channel
    };
    static void ExpectPixels(const Pixels& pixels, const std::vector<Probe>& probes)
    {
        for (const Probe& probe : probes) {
            COLORREF found = pixels.At(probe.x, probe.y);
            int difference = std::max({std::abs(GetRValue(found) - GetRValue(probe.color)),
                                       std::abs(GetGValue(found) - GetGValue(probe.color)),
                                       std::abs(GetBValue(found) - GetBValue(probe.color))});
            EXPECT_LE(difference, probe.tolerance)
                << Hex(found) << " for " << Hex(probe.color) << " at (" << probe.x << "," << probe.y << ")";
        }
    }

    TempFolder m_folder;
};

// A pen selected for the drawing and put back afterwards.
inline void WithPen(CDC& dc, int style, int width, COLORREF color, const Drawing& draw)
{
    CPen pen(style, width, color);
    CPen* old = dc.SelectObject(&pen);
    draw(dc);
    dc.SelectObject(old);
}

inline void WithPenAndBrush(CDC& dc, COLORREF penColor, COLORREF brushColor, const Drawing& draw)
{
    CPen pen(PS_SOLID, 1, penColor);
    CBrush brush(brushColor);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    draw(dc);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

// A font of cells height pixels high (half as wide per byte) naming face (Shift-JIS bytes).
inline void WithFont(CDC& dc, const char* face, int height, int escapement, const Drawing& draw)
{
    CFont font;
    font.CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    CFont* old = dc.SelectObject(&font);
    draw(dc);
    dc.SelectObject(old);
}

// A 2 x 2 bitmap of 32 bits, bottom-up: the picture's top row red, green; its bottom row blue, yellow.
struct QuarterDib {
    BITMAPINFO info{};
    uint32_t bits[4] = {0x0000FF, 0xFFFF00, 0xFF0000, 0x00A000}; // stored bottom row first

    QuarterDib()
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = 2;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
    }
};

} // namespace cairo_surface_test
