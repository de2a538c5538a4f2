// Pictures of a drawing: a PNG fitted to the drawing's extent with its margin, SVG pages, PDF pages of
// the document's sheet true to scale, the view's transform left as it was, and an unwritable path
// refused with nothing left behind; texts, Japanese ones and stroke-font ones, drawn where they lie; the
// example documents' hatches, photo and dimensions drawn where they lie.
#include "core/dimensions/SizeObj.h"
#include "core/document/ObjManage.h"
#include "core/draw/StrokeFont.h"
#include "core/entities/Arc.h"
#include "core/entities/Block.h"
#include "core/entities/Line.h"
#include "core/entities/Text.h"
#include "core/entities/Vect.h"
#include "host/HostDocument.h"
#include "host/HostDrawingSummary.h"
#include "host/HostRender.h"
#include "host/exchange/DocumentFile.h"
#include "platform/gdi/PictureModule.h"
#include "tests/core/draw/StrokeFontFile.h"
#include "tests/host/TempFolder.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdfContent.h"
#include "tests/support/example_parts/SlopeDimensionsDocument.h"
#include "tests/support/example_parts/SlopeFaceDocument.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class HostRenderTest : public HostFixture, protected TempFolder {
protected:
    HostRenderTest() : TempFolder("host-render") {}

    // A 100 x 75 mm frame from (0, 0) with a circle in the middle and a small one in its lower right
    // corner.
    void DrawFrame()
    {
        auto* frame = new CLine(0, 0, 100, 0);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 75.0}, {0.0, 75.0}, {0.0, 0.0}})
            frame->AddPt(x, y);
        CDPoint centre(50.0, 37.5);
        auto* circle = new CArc(&centre, 20.0);
        CDPoint corner(95.0, 5.0);
        auto* small = new CArc(&corner, 3.0);
        View()->GetManage()->AddTail(frame, 0);
        View()->GetManage()->AddTail(circle, 0);
        View()->GetManage()->AddTail(small, 0);
    }

    // Where paper points land in a picture fitted to the drawing's extent with its margin, centred.
    struct PictureFit {
        int width = 0, height = 0;
        double zoom = 0.0, centreX = 0.0, centreY = 0.0;
        double X(double x) const { return width / 2.0 + (x - centreX) * zoom; }
        double Y(double y) const { return height / 2.0 - (y - centreY) * zoom; }
    };

    // Loads the example document name of examples/ and draws it into the PNG picture of the test's
    // folder, width x height; its fit, of zoom 0 when it could not be drawn.
    PictureFit DrawExample(const char* name, const char* picture, int width, int height)
    {
        const std::string example = std::string(ZELVA_EXAMPLES) + "/" + name;
        CString error;
        if (!LoadDocumentFile(*Document(), example.c_str(), &error) ||
            !RenderDrawing(View(), PathOf(picture).c_str(), HostPictureKind::Png, width, height, error)) {
            ADD_FAILURE() << error.GetString();
            return {};
        }
        const HostDrawingExtent extent = MeasureDrawingExtent(View());
        if (!extent.hasExtent) {
            ADD_FAILURE() << name << " has no extent";
            return {};
        }
        const double zoom = std::min(width * 0.9 / (extent.maxX - extent.minX), height * 0.9 / (extent.maxY - extent.minY));
        return {width, height, zoom, (extent.minX + extent.maxX) / 2.0, (extent.minY + extent.maxY) / 2.0};
    }

    std::string Head(const std::string& path, size_t bytes)
    {
        std::ifstream in(path, std::ios::binary);
        std::string head(bytes, '\0');
        in.read(head.data(), (std::streamsize)bytes);
        head.resize((size_t)in.gcount());
        return head;
    }
};

TEST_F(HostRenderTest, PngShowsTheDrawingFittedWithItsMargin)
{
    DrawFrame();
    const CViewInfo before = View()->m_viewInfo;
    const std::string path = PathOf("drawing.png");
    CString error;
    // Larger than the view's window: nothing may be clipped to the window's client area.
    ASSERT_TRUE(RenderDrawing(View(), path.c_str(), HostPictureKind::Png, 1000, 750, error)) << error.GetString();

    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 750);
    // The box of the pixels that are not the white background: the frame, 900 x 675 pixels centred
    // (9 pixels a millimetre); the small circle around (905, 667.5) with a radius of 27 pixels.
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int left = width, right = -1, top = height, bottom = -1, nearSmallCircle = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
            if (pixel == 0xFFFFFF)
                continue;
            const double fromCentre = std::hypot(x - 905.0, y - 667.5);
            nearSmallCircle += fromCentre > 24.0 && fromCentre < 30.0;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    cairo_surface_destroy(image);
    ASSERT_GE(right, 0) << "the picture is blank";
    EXPECT_NEAR(left, 50, 2);
    EXPECT_NEAR(right, 950, 2);
    EXPECT_NEAR(top, 37.5, 2);
    EXPECT_NEAR(bottom, 712.5, 2);
    EXPECT_GT(nearSmallCircle, 100);

    // The view shows what it showed before.
    EXPECT_EQ(View()->m_viewInfo.m_dZoom, before.m_dZoom);
    EXPECT_EQ(View()->m_viewInfo.m_Center.x, before.m_Center.x);
    EXPECT_EQ(View()->m_viewInfo.m_ScreenSize, before.m_ScreenSize);
    EXPECT_EQ(View()->m_viewInfo.GetDcType(), before.GetDcType());
}

TEST_F(HostRenderTest, PagesStartWithTheirSignatures)
{
    struct Case {
        HostPictureKind kind;
        const char* name;
        const char* signature;
    };
    DrawFrame();
    for (const Case& c : {Case{HostPictureKind::Svg, "drawing.svg", "<?xml"},
                          Case{HostPictureKind::Pdf, "drawing.pdf", "%PDF-"}}) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        CString error;
        ASSERT_TRUE(RenderDrawing(View(), path.c_str(), c.kind, 800, 600, error)) << error.GetString();
        EXPECT_EQ(Head(path, 5), c.signature);
        EXPECT_GT(std::filesystem::file_size(path), 200u);
        EXPECT_EQ(View()->m_viewInfo.GetDcType(), kDcScreen);
    }
}

// The page size of a one-page PDF in millimetres, from its media box (in points).
bool PdfPageSize(const std::string& path, double& widthMm, double& heightMm)
{
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = pdf.find("/MediaBox");
    if (at == std::string::npos)
        return false;
    std::istringstream box(pdf.substr(pdf.find('[', at) + 1, 100));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!(box >> x0 >> y0 >> x1 >> y1))
        return false;
    widthMm = (x1 - x0) * 25.4 / 72.0;
    heightMm = (y1 - y0) * 25.4 / 72.0;
    return true;
}

// A PDF page is the document's sheet, drawn true to scale; a drawing that leaves the sheet (centred on
// the paper origin) grows the page to its extent and margin, and one too far for that has the sheet
// centred on itself; one no page can hold is refused.
TEST_F(HostRenderTest, PdfPageIsTheSheetTrueToScale)
{
    struct Case {
        const char* name;
        double paperWidth, paperHeight;
        std::vector<std::pair<double, double>> polyline;   // paper mm
        bool written;
        double pageWidth, pageHeight;                      // mm
    };
    const Case cases[] = {
        {"fits the A3 sheet", 420, 297, {{-100, -50}, {100, 75}}, true, 420, 297},
        {"fits an A4 sheet", 297, 210, {{0, 0}, {148, 105}}, true, 297, 210},
        // 0 .. 600 mm with a 30 mm margin to the right; the sheet's left half stays.
        {"wider than the sheet", 420, 297, {{0, 0}, {600, 100}}, true, 840, 297},
        // -400 .. 0 mm high with a 20 mm margin below.
        {"taller than the sheet", 420, 297, {{0, -400}, {10, 0}}, true, 420, 148.5 + 420},
        // The sheet on the origin grown to a face 350 m and 120 m of paper away would pass any page: the
        // sheet is centred on the face, and grown about it where the face leaves it.
        {"far from the origin", 420, 297, {{350000, -120000}, {350310, -119830}}, true, 420, 297},
        {"far and wider than the sheet", 420, 297, {{350000, -120000}, {350600, -119900}}, true, 660, 297},
        {"no page is that large", 420, 297, {{0, 0}, {6000, 10}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View()->GetManage()->GetStrokeList()->DeleteAll();
        Document()->m_paper.width = c.paperWidth;
        Document()->m_paper.height = c.paperHeight;
        auto* line = new CLine(0, 0, 100, 0);
        for (auto [x, y] : c.polyline)
            line->AddPt(x, y);
        View()->GetManage()->AddTail(line, 0);

        const std::string path = PathOf("sheet.pdf");
        std::filesystem::remove(path);
        CString error;
        ASSERT_EQ(RenderDrawing(View(), path.c_str(), HostPictureKind::Pdf, 800, 600, error), c.written)
            << error.GetString();
        EXPECT_EQ(View()->m_viewInfo.GetDcType(), kDcScreen);
        if (!c.written) {
            EXPECT_EQ(std::string(error.GetString()).rfind(path + ": the drawing (", 0), 0u) << error.GetString();
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        double width = 0, height = 0;
        ASSERT_TRUE(PdfPageSize(path, width, height));
        EXPECT_NEAR(width, c.pageWidth, 0.1);
        EXPECT_NEAR(height, c.pageHeight, 0.1);
    }
}

TEST_F(HostRenderTest, EmptyDrawingGivesABlankPicture)
{
    const std::string path = PathOf("empty.png");
    CString error;
    EXPECT_TRUE(RenderDrawing(View(), path.c_str(), HostPictureKind::Png, 40, 30, error)) << error.GetString();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(HostRenderTest, UnwritablePathOrSizeGivesOneLineAndLeavesNothing)
{
    struct Case {
        const char* name;
        HostPictureKind kind;
        int width, height;
    };
    DrawFrame();
    for (const Case& c : {Case{"missing-folder/drawing.png", HostPictureKind::Png, 200, 150},
                          Case{"missing-folder/drawing.pdf", HostPictureKind::Pdf, 200, 150},
                          Case{"zero.png", HostPictureKind::Png, 0, 150}}) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        CString error;
        EXPECT_FALSE(RenderDrawing(View(), path.c_str(), c.kind, c.width, c.height, error));
        const std::string message = error.GetString();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    }
}

// The picture libraries are loaded with the first picture; when their module cannot be, each picture
// says so in its one line and nothing is written.
TEST_F(HostRenderTest, AMissingPictureModuleGivesOneLinePerPictureAndLeavesNothing)
{
    struct ModuleGuard {
        ~ModuleGuard() { CPictureModule::UseFile(""); }
    } restore;
    struct Case {
        HostPictureKind kind;
        const char* name;
    };
    const std::string module = PathOf("libplatform_cairo.so");
    CPictureModule::UseFile(module);
    DrawFrame();
    for (const Case& c : {Case{HostPictureKind::Png, "drawing.png"}, Case{HostPictureKind::Svg, "drawing.svg"},
                          Case{HostPictureKind::Pdf, "drawing.pdf"}}) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        CString error;
        EXPECT_FALSE(RenderDrawing(View(), path.c_str(), c.kind, 200, 150, error));
        const std::string message = error.GetString();
        EXPECT_EQ(message.rfind(path + ": cannot be drawn (the picture module cannot be loaded: " + module, 0), 0u)
            << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    }
}

}  // namespace

namespace {

// Ink (pixels darker than mid grey) of a PNG inside a box of pixels and outside it grown by a few pixels;
// inside, also by quarters along x.
struct InkCount {
    bool read = false;
    int inside = 0, outside = 0, boxPixels = 0;
    int quarters[4] = {0, 0, 0, 0};
};

InkCount CountInk(const std::string& path, double left, double top, double right, double bottom)
{
    InkCount ink;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return ink;
    }
    ink.read = true;
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    constexpr double kSlack = 3.0;   // antialiasing and the pen's width at the box's edges
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const int grey = (int)((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3;
            const double cx = x + 0.5, cy = y + 0.5;
            const bool in = cx >= left && cx <= right && cy >= top && cy <= bottom;
            const bool near = cx >= left - kSlack && cx <= right + kSlack && cy >= top - kSlack &&
                              cy <= bottom + kSlack;
            ink.boxPixels += in;
            if (grey >= 128)
                continue;
            if (in) {
                ++ink.inside;
                ++ink.quarters[std::clamp((int)((cx - left) / (right - left) * 4.0), 0, 3)];
            } else if (!near) {
                ++ink.outside;
            }
        }
    }
    cairo_surface_destroy(image);
    return ink;
}

// What a picture shows: the paths and texts of an SVG page, the path and painting operators of a PDF page
// (inflated) or the inked pixels of a PNG, as a text that compares two pictures, and how many there are.
struct DrawnContent {
    std::string text;
    size_t parts = 0;
};

DrawnContent ContentOf(const std::string& path, HostPictureKind kind)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DrawnContent content;
    if (kind == HostPictureKind::Svg) {
        for (const char* element : {"<path", "<text"}) {
            for (size_t at = bytes.find(element); at != std::string::npos; at = bytes.find(element, at + 1), ++content.parts)
                content.text += bytes.substr(at, bytes.find('<', at + 1) - at) + "\n";
        }
    } else if (kind == HostPictureKind::Pdf) {
        for (const std::string& word : PdfContentWords(bytes))
            if (word == "m" || word == "l" || word == "c" || word == "S" || word == "f" || word == "Tj" || word == "TJ") {
                content.text += word + " ";
                ++content.parts;
            }
    } else {
        const InkCount ink = CountInk(path, 0, 0, 1e9, 1e9);
        content.parts = (size_t)ink.inside;
        content.text = std::to_string(ink.inside) + " inked pixels";
    }
    return content;
}

// A block of a line, an arc and a text, placed where its entities lie and read back from its document
// file, draws every entity it holds into each picture: the picture of the entities placed on their own.
TEST_F(HostRenderTest, ABlockReadFromItsFileDrawsEveryEntityItHolds)
{
    const auto entities = [] {
        std::vector<CStroke*> made;
        auto* line = new CLine(0, 0, 100, 0);
        line->AddPt(0.0, 0.0);
        line->AddPt(80.0, 0.0);
        made.push_back(line);
        CDPoint centre(40.0, 10.0);
        made.push_back(new CArc(&centre, 30.0, 1, 0.3, 2.8));
        made.push_back(new CText("BLOCK", CDPoint(10.0, 20.0), 8.0, 8.0, 1.0, 0.0, kTextLeft + kTextBottom));
        return made;
    };
    struct Picture {
        HostPictureKind kind;
        const char* extension;
        size_t leastParts;      // paths, operators or inked pixels of the three entities, at least
    };
    const Picture pictures[] = {{HostPictureKind::Png, "png", 1000}, {HostPictureKind::Svg, "svg", 3},
                                {HostPictureKind::Pdf, "pdf", 10}};
    const auto draw = [&](const char* name) {
        std::vector<DrawnContent> drawn;
        for (const Picture& picture : pictures) {
            const std::string path = PathOf(std::string(name) + "." + picture.extension);
            CString error;
            EXPECT_TRUE(RenderDrawing(View(), path.c_str(), picture.kind, 800, 600, error)) << error.GetString();
            drawn.push_back(ContentOf(path, picture.kind));
        }
        return drawn;
    };
    CObjManage* manage = View()->GetManage();
    for (CStroke* entity : entities())
        manage->AddTail(entity, 0);
    const std::vector<DrawnContent> alone = draw("alone");
    manage->GetStrokeList()->DeleteAll();

    auto* parts = new CMyObList;
    for (CStroke* entity : entities())
        parts->AddTail(entity);
    manage->AddTail(new CBlock("PART", parts), 0);
    const std::string document = PathOf("block.zdoc");
    CString error;
    ASSERT_TRUE(SaveDocumentFile(*Document(), document.c_str(), &error)) << error.GetString();
    ASSERT_TRUE(LoadDocumentFile(*Document(), document.c_str(), &error)) << error.GetString();
    ASSERT_EQ(View()->GetManage()->GetStrokeList()->GetCount(), 1);
    const std::vector<DrawnContent> block = draw("block");
    for (size_t i = 0; i < std::size(pictures); ++i) {
        SCOPED_TRACE(pictures[i].extension);
        EXPECT_EQ(block[i].text, alone[i].text);
        EXPECT_GE(alone[i].parts, pictures[i].leastParts);
    }
}

// A drawing of one text is fitted to the text's box: the picture shows its characters inside that box
// and nothing around it. The box in pixels follows from the fit: the box's larger side fills the
// picture but for the margin, centred.
class HostRenderTextTest : public HostRenderTest {
protected:
    static constexpr int kWidth = 800, kHeight = 400;

    CText* AddText(const char* text, int charset)
    {
        // Double-byte characters 20 x 20 mm, 2 mm apart, from (10, 20) at the left and bottom.
        auto* made = new CText(text, CDPoint(10.0, 20.0), 20.0, 20.0, 2.0, 0.0, kTextLeft + kTextBottom);
        made->SetCharset(charset);
        View()->GetManage()->AddTail(made, 0);
        return made;
    }

    // The PNG of the drawing and the ink in and around the text's box.
    InkCount RenderAndCount(CText* text, const char* name)
    {
        const std::string path = PathOf(name);
        CString error;
        EXPECT_TRUE(RenderDrawing(View(), path.c_str(), HostPictureKind::Png, kWidth, kHeight, error))
            << error.GetString();
        const CVect box = text->GetMinMax();
        const double boxWidth = std::fabs(box.end.x - box.start.x), boxHeight = std::fabs(box.end.y - box.start.y);
        const double zoom = std::min(kWidth * 0.9 / boxWidth, kHeight * 0.9 / boxHeight);
        const double left = kWidth / 2.0 - boxWidth * zoom / 2.0, top = kHeight / 2.0 - boxHeight * zoom / 2.0;
        return CountInk(path, left, top, left + boxWidth * zoom, top + boxHeight * zoom);
    }
};

} // namespace

TEST_F(HostRenderTextTest, AJapaneseTextShowsItsGlyphsInsideItsBox)
{
    CText* text = AddText("法面 1:1.5", 1);
    const InkCount ink = RenderAndCount(text, "japanese.png");
    ASSERT_TRUE(ink.read);
    // Strokes cover a fair part of the box, from the first characters to the last, and stay in it.
    EXPECT_GT(ink.inside, ink.boxPixels / 50) << ink.inside << " of " << ink.boxPixels;
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_GT(ink.quarters[quarter], ink.boxPixels / 400) << "quarter " << quarter;
    EXPECT_LT(ink.outside, ink.inside / 20) << ink.outside;

    // An SVG page holds the characters as text (UTF-8), a PDF page a font for them.
    const std::pair<HostPictureKind, std::string> pages[] = {
        {HostPictureKind::Svg, reinterpret_cast<const char*>(u8">法</text>")},
        {HostPictureKind::Pdf, "/Font"}};
    for (const auto& [kind, expected] : pages) {
        const std::string path = PathOf(kind == HostPictureKind::Svg ? "japanese.svg" : "japanese.pdf");
        SCOPED_TRACE(path);
        CString error;
        ASSERT_TRUE(RenderDrawing(View(), path.c_str(), kind, kWidth, kHeight, error)) << error.GetString();
        std::ifstream in(path, std::ios::binary);
        const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(page.find(expected), std::string::npos);
    }
}

TEST_F(HostRenderTextTest, AStrokeFontTextIsDrawnOnlyWithAFont)
{
    CText* text = AddText("AB12", kStrokeFontCharset);

    // Without a font file nothing of the text is drawn.
    CloseGfont();
    InkCount ink = RenderAndCount(text, "no-font.png");
    ASSERT_TRUE(ink.read);
    EXPECT_EQ(ink.inside + ink.outside, 0);

    // Every character of the font: rows of strokes across its cell.
    StrokeFontFile font;
    std::vector<uint16_t> words;
    for (int y = 8; y <= 120; y += 8) {
        words.push_back(StrokeFontFile::Word(StrokeFontFile::Point, 4, y));
        words.push_back(StrokeFontFile::Word(y == 120 ? StrokeFontFile::CharEnd : StrokeFontFile::StrokeEnd, 120, y));
    }
    const uint32_t glyph = font.AddGlyph(words);
    for (uint32_t at = 0; at < StrokeFontFile::kIndexBytes; at += 4)
        font.SetEntryAt(at, glyph);
    std::string path = font.Write("host_render_font.fnt");
    ASSERT_EQ(OpenGfont(path.data()), 0);
    ink = RenderAndCount(text, "font.png");
    CloseGfont();
    ASSERT_TRUE(ink.read);
    EXPECT_GT(ink.inside, ink.boxPixels / 50) << ink.inside << " of " << ink.boxPixels;
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_GT(ink.quarters[quarter], 0) << "quarter " << quarter;
    EXPECT_LT(ink.outside, ink.inside / 20) << ink.outside;
}

namespace {

// The colours tests/support/make_site_photo.py paints, (red, green, blue).
struct PhotoSample {
    const char* name;
    double column, row;   // a point of the 64 x 48 photo, in its pixels from the top left
    int red, green, blue;
};
const PhotoSample kPhotoSamples[] = {
    {"sky", 32.5, 5.5, 135, 190, 235},
    {"vegetation", 1.5, 15.5, 80, 140, 60},
    {"frame", 24.5, 25.5, 205, 205, 195},
    {"road", 1.5, 45.5, 90, 90, 95},
    {"road mark", 2.5, 41.5, 250, 250, 250},
};

} // namespace

// The example document read and drawn into a PNG: the face's hatch lines inside the face, the berm's
// anchor heads inside the berm, nothing between the road's edges, and the photo's colours where the
// photo lies, right way up.
TEST_F(HostRenderTest, TheHatchedExampleShowsItsFillAndItsPhoto)
{
    using namespace example_parts;
    constexpr int kWidth = 2000, kHeight = 1000;
    const PictureFit fit = DrawExample("slope-face.zdoc", "face.png", kWidth, kHeight);
    ASSERT_GT(fit.zoom, 0.0);
    const std::string path = PathOf("face.png");
    const auto inkIn = [&](double left, double bottom, double right, double top) {
        return CountInk(path, fit.X(left), fit.Y(top), fit.X(right), fit.Y(bottom));
    };

    // Boxes inside the face and inside the berm, clear of their outlines; the band between the road's
    // edges holds nothing.
    const InkCount face = inkIn(-110.0, kSlopeFoot + 20.0, -10.0, kSlopeCrown - 20.0);
    ASSERT_TRUE(face.read);
    EXPECT_GT(face.inside, face.boxPixels / 40) << face.inside << " of " << face.boxPixels;
    for (int quarter = 0; quarter < 4; ++quarter)
        EXPECT_GT(face.quarters[quarter], face.boxPixels / 400) << "quarter " << quarter;
    const InkCount berm = inkIn(kBermLeft + 5.0, kSlopeCrown + 3.0, kBermRight - 5.0, kBermTop - 3.0);
    EXPECT_GT(berm.inside, berm.boxPixels / 40) << berm.inside << " of " << berm.boxPixels;
    const InkCount road = inkIn(-150.0, -90.0, 150.0, -75.0);
    EXPECT_EQ(road.inside, 0);

    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const double photoWidth = kPhotoRight - kPhotoLeft, photoHeight = kPhotoTop - kPhotoBottom;
    for (const PhotoSample& sample : kPhotoSamples) {
        SCOPED_TRACE(sample.name);
        const int x = (int)fit.X(kPhotoLeft + sample.column / 64.0 * photoWidth);
        const int y = (int)fit.Y(kPhotoTop - sample.row / 48.0 * photoHeight);
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
        const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        EXPECT_NEAR((int)(pixel >> 16 & 0xFF), sample.red, 6);
        EXPECT_NEAR((int)(pixel >> 8 & 0xFF), sample.green, 6);
        EXPECT_NEAR((int)(pixel & 0xFF), sample.blue, 6);
    }
    cairo_surface_destroy(image);
}

namespace {

// A PNG read back.
class PngPixels {
public:
    explicit PngPixels(const std::string& path) : m_image(cairo_image_surface_create_from_png(path.c_str()))
    {
        cairo_surface_flush(m_image);
    }
    ~PngPixels() { cairo_surface_destroy(m_image); }
    PngPixels(const PngPixels&) = delete;
    PngPixels& operator=(const PngPixels&) = delete;

    bool Read() const { return cairo_surface_status(m_image) == CAIRO_STATUS_SUCCESS; }

    // Pixels of colour (drawn over the white background, at least half covering the pixel) within the
    // box of pixels.
    int CountColour(double left, double top, double right, double bottom, const example_parts::PaperColour& colour) const
    {
        int count = 0;
        const int width = cairo_image_surface_get_width(m_image), height = cairo_image_surface_get_height(m_image);
        for (int y = std::max(0, (int)top); y <= std::min(height - 1, (int)bottom); ++y) {
            for (int x = std::max(0, (int)left); x <= std::min(width - 1, (int)right); ++x)
                count += IsOfColour(x, y, colour);
        }
        return count;
    }

private:
    bool IsOfColour(int x, int y, const example_parts::PaperColour& colour) const
    {
        const unsigned char* data = cairo_image_surface_get_data(m_image);
        const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(m_image) + x * 4);
        const int channels[3] = {(int)(pixel >> 16 & 0xFF), (int)(pixel >> 8 & 0xFF), (int)(pixel & 0xFF)};
        const int target[3] = {colour.red, colour.green, colour.blue};
        // The coverage, from the channel in which the colour departs most from white.
        const int* strongest = std::min_element(target, target + 3);
        const size_t k = (size_t)(strongest - target);
        const double coverage = (255.0 - channels[k]) / (255.0 - target[k]);
        if (coverage < 0.5)
            return false;
        for (size_t i = 0; i < 3; ++i) {
            if (std::fabs(channels[i] - (255.0 - coverage * (255.0 - target[i]))) > 30.0)
                return false;
        }
        return true;
    }

    cairo_surface_t* m_image;
};

} // namespace

// The dimensions of the example document drawn into a PNG in their two line types: dimension and
// extension lines where the example puts them, and each value text, as the drawing holds it, inside its
// box near its dimension line.
TEST_F(HostRenderTest, TheDimensionedExampleShowsItsLinesAndValues)
{
    using namespace example_parts;
    const PictureFit fit = DrawExample("slope-dimensions.zdoc", "dimensions.png", 2000, 1000);
    ASSERT_GT(fit.zoom, 0.0);
    const PngPixels png(PathOf("dimensions.png"));
    ASSERT_TRUE(png.Read());
    // Pixels of colour within 3 pixels of the paper point at t (0 .. 1) from a to b.
    const auto colourAlong = [&](PaperPoint a, PaperPoint b, double t, const PaperColour& colour) {
        const double x = fit.X(a.x + (b.x - a.x) * t), y = fit.Y(a.y + (b.y - a.y) * t);
        return png.CountColour(x - 3, y - 3, x + 3, y + 3, colour);
    };

    // Dimension lines, extension lines and the drain's dimension polyline, away from their marks.
    const auto [slopeS, slopeE] = SlopeLengthLine();
    const PaperPoint bermS{kBermWidthLineX, kBermWidthFrom.y}, bermE{kBermWidthLineX, kBermWidthTo.y};
    const PaperPoint basinE = BasinRadiusEnd();
    struct Line {
        const char* name;
        PaperPoint from, to;
    };
    const Line lines[] = {
        {"slope length", slopeS, slopeE},
        {"slope length, extension at the foot", kSlopeLengthFrom, slopeS},
        {"slope length, extension at the crown", kSlopeLengthTo, slopeE},
        {"berm width", bermS, bermE},
        {"berm width, lower extension", kBermWidthFrom, bermS},
        {"berm width, upper extension", kBermWidthTo, bermE},
        {"basin radius", kBasinCentre, basinE},
        {"drain length along the berm", kDrainDimension[0], kDrainDimension[1]},
        {"drain length down to the basin", kDrainDimension[1], kDrainDimension[2]},
        {"drain length, extension at its start", kDrain[0], kDrainDimension[0]},
        {"drain length, extension at its end", kDrain[2], kDrainDimension[2]},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        for (double t : {0.3, 0.5, 0.7})
            EXPECT_GT(colourAlong(line.from, line.to, t, kDimensionLineColour), 0) << t;
    }

    // The value texts, in the dimensions' order, and the point each lies near.
    struct Value {
        const char* text;
        PaperPoint near;
    };
    const Value values[] = {
        {kSlopeLengthText, {(slopeS.x + slopeE.x) / 2.0, (slopeS.y + slopeE.y) / 2.0}},
        {kBermWidthText, {kBermWidthLineX, (kBermWidthFrom.y + kBermWidthTo.y) / 2.0}},
        {kBasinRadiusText, basinE},
        {kDrainLengthText, {(kDrainDimension[0].x + kDrainDimension[1].x) / 2.0, kDrainDimension[0].y}},
    };
    std::vector<CSizeObj*> dimensions;
    CMyObList* list = View()->GetManage()->GetStrokeList();
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
        if (auto* dimension = dynamic_cast<CSizeObj*>(list->GetNext(pos)))
            dimensions.push_back(dimension);
    }
    ASSERT_EQ(dimensions.size(), std::size(values));
    for (size_t i = 0; i < dimensions.size(); ++i) {
        SCOPED_TRACE(values[i].text);
        CText* text = dimensions[i]->m_pText;
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetString(), CString(values[i].text));
        const CVect box = text->GetMinMax();
        const double left = std::min(box.start.x, box.end.x), right = std::max(box.start.x, box.end.x);
        const double bottom = std::min(box.start.y, box.end.y), top = std::max(box.start.y, box.end.y);
        EXPECT_LT(std::hypot((left + right) / 2.0 - values[i].near.x, (bottom + top) / 2.0 - values[i].near.y), 12.0);
        const int drawn = png.CountColour(fit.X(left), fit.Y(top), fit.X(right), fit.Y(bottom), kDimensionTextColour);
        EXPECT_GT(drawn, 40) << "of " << (right - left) * (top - bottom) * fit.zoom * fit.zoom;
    }
}
