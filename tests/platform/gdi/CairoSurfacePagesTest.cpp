// The picture surface's pages and files: SVG and PDF pages at their size and as drawn, writing the file
// in one piece or nothing, and input far outside the picture that must not break it.
#include "tests/platform/gdi/CairoSurfaceTestSupport.h"

namespace {

using namespace cairo_surface_test;

// ---- Pages -----------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, PagesAreWrittenInTheirFormatAtTheirSizeInTenthsOfAMillimetre)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CPictureSurface>(const char*)> create;
        std::vector<std::string> starts;  // one of these
        std::string size;                 // the A4 page size as the file states it
    };
    // The page is 210 x 297 mm and a point is 1/72 inch, so the width must read 210 / 25.4 * 72 =
    // 595.275591 and the height 297 / 25.4 * 72 = 841.889764. SVG states both as attributes, PDF
    // as the far corner of its media box.
    const std::vector<Case> cases = {
        {"page.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 210, 297); }, {"<?xml", "<svg"},
         "width=\"595.275591pt\" height=\"841.889764pt\""},
        {"page.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 210, 297); }, {"%PDF-"},
         "/MediaBox [ 0 0 595.275591 841.889764 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File(c.name);
        auto page = c.create(path.c_str());
        SurfaceInfo info = page->GetInfo();
        // Device units are tenths of a millimetre: 210 mm gives 2100 units, and an inch of 25.4 mm
        // gives 254 units, which is the dpi reported.
        EXPECT_EQ(info.width, 2100);
        EXPECT_EQ(info.height, 2970);
        EXPECT_EQ(info.dpiX, 254);
        EXPECT_EQ(info.technology, DT_RASPRINTER);
        {
            // The inner block ends the device context before Finish writes the page.
            CDC dc;
            dc.CreateSurfaceDC(page.get(), TRUE);
            // A printer-type transform in 0.1 mm, y upwards from the page's centre, maps one to one.
            dc.SetMapMode(MM_LOMETRIC);
            dc.SetViewportOrg(1050, 1485);
            // In MM_LOMETRIC one logical unit is 0.1 mm, the same as a device unit here, with y
            // turned over. The corner therefore lands at x = 1050 - 1050 = 0 and y = 1485 - 1485 =
            // 0, the page's top left.
            POINT corner{-1050, 1485};
            dc.LPtoDP(&corner);
            EXPECT_EQ(corner.x, 0);
            EXPECT_EQ(corner.y, 0);
            EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 210);
            WithPen(dc, PS_SOLID, 5, kRed, [](CDC& dc) { dc.MoveTo(-500, 0); dc.LineTo(500, 0); });
            WithFont(dc, "IPAGothic", 50, 0, [](CDC& dc) { dc.TextOut(-500, 500, "図面"); });
        }
        page->Finish();
        std::string contents = ReadFile(path);
        bool started = false;
        // The list holds alternatives: an SVG may open with the XML declaration or directly with
        // its root element. Comparing from position 0 demands the text at the very start, not
        // merely somewhere in the file.
        for (const std::string& start : c.starts)
            started = started || contents.compare(0, start.size(), start) == 0;
        EXPECT_TRUE(started) << contents.substr(0, 40);
        EXPECT_NE(contents.find(c.size), std::string::npos);
    }
    EXPECT_NE(ReadFile(m_folder.File("page.pdf")).find("IPAGothic"), std::string::npos) << "the Japanese face is embedded";
    EXPECT_NE(ReadFile(m_folder.File("page.svg")).find("<svg"), std::string::npos);
}

// The painting operators of a PDF page's content, in order: S (stroke), f (fill) and B (fill and
// stroke) of its streams, inflated.
std::string PdfPaintOperators(const std::string& pdf)
{
    // Keeping just the first letter drops the star of the even-odd variants, so f and f* both
    // count as f, and B and B* as B. The words S, B*, S give "SBS". Other words of the content,
    // such as path and colour operators, are skipped.
    std::string operators;
    for (const std::string& word : PdfContentWords(pdf))
        if (word == "S" || word == "f" || word == "f*" || word == "B" || word == "B*")
            operators += word[0];
    return operators;
}

// Each drawing goes to a small PDF page whose painting operators are then read back. Their number
// shows how many outlines were gathered into one stroke, and their order shows that gathering did
// not move an outline past a fill it was drawn before or after.
TEST_F(CairoSurfaceTest, OutlinesOfOnePenAreStrokedTogetherOnAPageInTheOrderDrawn)
{
    struct Case {
        const char* name;
        Drawing draw;
        std::string operators;   // S stroke, f fill, B both
    };
    // The shift i % 50 keeps any number of circles on the page: the left edge runs from 10 to 59
    // and the right edge from 20 to 69, inside the 80 units. From the 51st circle on, positions
    // repeat, yet each circle is still a figure of its own.
    auto circles = [](CDC& dc, int count, int y) {
        for (int i = 0; i < count; ++i)
            dc.Ellipse(10 + i % 50, y, 20 + i % 50, y + 10);
    };
    // Wraps a drawing so that closed figures have no fill and yield just outlines; with a brush
    // selected they would give B instead of S. The drawing is captured by value because the
    // returned function outlives this parameter.
    auto hollow = [](Drawing draw) {
        return [draw](CDC& dc) {
            CBrush* old = (CBrush*)dc.SelectStockObject(NULL_BRUSH);
            draw(dc);
            dc.SelectObject(old);
        };
    };
    // The expected text has one letter per painting step. In the third case red 1, red 3, blue
    // circles, the blue line and the blue circles after it make five strokes, although the last
    // three share a pen. In the last case 5000 circles exceed what one stroke takes and come out
    // as two, while the 300 circles of the first case fit in one together with an arc and a
    // rectangle.
    const std::vector<Case> cases = {
        {"circles and open arcs of one pen: one stroke",
         hollow([&](CDC& dc) {
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) {
                 circles(dc, 300, 10);
                 dc.Arc(10, 40, 30, 60, 30, 50, 10, 50);
                 dc.Rectangle(5, 5, 70, 70);
             });
         }),
         "S"},
        {"a fill between them keeps its place",
         [&](CDC& dc) {
             // The hollow circles on both sides use the same red pen, so joining them would save a
             // stroke but put the second group below the filled rectangle, or the first above it.
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) {
                 hollow([&](CDC& dc) { circles(dc, 3, 10); })(dc);
                 WithPenAndBrush(dc, kBlack, kBlue, [](CDC& dc) { dc.Rectangle(10, 10, 30, 30); });
                 hollow([&](CDC& dc) { circles(dc, 3, 40); })(dc);
             });
         },
         "SBS"},
        {"another pen, or a line between, starts another stroke",
         hollow([&](CDC& dc) {
             WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) { circles(dc, 2, 10); });
             WithPen(dc, PS_SOLID, 3, kRed, [&](CDC& dc) { circles(dc, 2, 20); });
             WithPen(dc, PS_SOLID, 1, kBlue, [&](CDC& dc) {
                 circles(dc, 2, 30);
                 dc.MoveTo(0, 0);
                 dc.LineTo(70, 70);
                 circles(dc, 2, 40);
             });
         }),
         "SSSSS"},
        {"more than a stroke gathers are stroked in parts",
         hollow([&](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [&](CDC& dc) { circles(dc, 5000, 10); }); }),
         "SS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File("outlines.pdf");
        // 8 mm at ten units per millimetre gives a page of 80 x 80 units, which holds the
        // coordinates used by the drawings.
        auto page = CPictureSurface::CreatePdf(path.c_str(), 8, 8);
        {
            CDC dc;
            ASSERT_TRUE(dc.CreateSurfaceDC(page.get(), TRUE));
            c.draw(dc);
        }
        page->Finish();
        EXPECT_EQ(PdfPaintOperators(ReadFile(path)), c.operators);
    }
}

// The expected parts are literal SVG text, so a change in number format, attribute order or line
// breaks fails here even when the picture looks the same. Paths start with an absolute point and
// go on with relative steps.
TEST_F(CairoSurfaceTest, SvgPagesAreWrittenAsDrawnInTheirDeviceUnits)
{
    QuarterDib dib;
    // Draws with a solid red pen one unit wide. As the returned function is called later from the
    // case list, it holds its own copy of the drawing.
    auto red = [](Drawing draw) { return [draw](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, draw); }; };
    // The region object is destroyed when this function returns, yet what is drawn afterwards must
    // still be clipped to the left 40 of the 80 units.
    auto leftHalf = [](CDC& dc) {
        CRgn left;
        left.CreateRectRgn(0, 0, 40, 80);
        dc.SelectClipRgn(&left);
    };
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<std::string> parts;     // in the page, in this order
    };
    // Pen outlines run through the middle of a unit, hence 10 becomes 10.5. The right and bottom
    // edges of a rectangle are exclusive: from 10 to 30 the outline spans 10.5 to 29.5, which is
    // the step of 19. Areas filled without an outline keep their whole coordinates, as in "M0 0l80
    // 0".
    const std::vector<Case> cases = {
        {"a line in the group of its pen",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); }),
         {"<g fill=\"none\" stroke=\"#ff0000\" stroke-linecap=\"square\" stroke-miterlimit=\"10\">\n"
          "<path d=\"M10.5 10.5l20 0\"/>\n</g>\n"}},
        {"figures of one paint share their group",
         red([](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); dc.MoveTo(40, 40); dc.LineTo(60, 40); }),
         {"stroke=\"#ff0000\"", "<path d=\"M10.5 10.5l20 0\"/>\n<path d=\"M40.5 40.5l20 0\"/>\n</g>"}},
        {"a filled figure: the brush's fill, then the pen's outline",
         [](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [](CDC& dc) { dc.Rectangle(10, 10, 30, 30); }); },
         {"<g fill=\"#0000ff\">\n<path d=\"M10.5 10.5l19 0 0 19-19 0z\"/>\n</g>\n",
          "<g fill=\"none\" stroke=\"#000000\" stroke-linecap=\"square\" stroke-miterlimit=\"10\">\n"
          "<path d=\"M10.5 10.5l19 0 0 19-19 0z\"/>"}},
        {"a wide pen with its width, ends and joins",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 5, kBlue, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(30, 10); }); },
         {"<g fill=\"none\" stroke=\"#0000ff\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"}},
        {"a one-unit pen with its dashes",
         [](CDC& dc) {
             // In opaque mode GDI paints the gaps of a dashed pen in the background colour;
             // transparent mode leaves the dashes alone.
             dc.SetBkMode(TRANSPARENT);
             WithPen(dc, PS_DASH, 1, kBlue, [](CDC& dc) { dc.MoveTo(10, 10); dc.LineTo(70, 10); });
         },
         {"stroke-dasharray=\"17,7\"", "<path d=\"M10.5 10.5l60 0\"/>"}},
        {"a clip region, defined before the figures it clips",
         [&](CDC& dc) {
             // The clip must be in place before the fill. The fill's path keeps its full 80 units,
             // and the reference to the clip path is what limits it to the left half.
             leftHalf(dc);
             dc.FillSolidRect(0, 0, 80, 80, kBlue);
         },
         {"<clipPath id=\"c1\"><path d=\"M0 0l40 0 0 80-40 0z\"/></clipPath>\n",
          "<g fill=\"#0000ff\" clip-path=\"url(#c1)\">\n<path d=\"M0 0l80 0 0 80-80 0z\"/>"}},
        {"clipped text in a clip region: one clip within the other",
         [&](CDC& dc) {
             // The region becomes c1 and the text's cell becomes c2, which itself refers to c1.
             // The text names just c2 and is thereby limited to the part common to both.
             leftHalf(dc);
             RECT cell{10, 10, 30, 30};
             WithFont(dc, "IPAGothic", 20, 0, [&](CDC& dc) { dc.ExtTextOut(10, 10, ETO_CLIPPED, &cell, "A", 1, nullptr); });
         },
         {"<clipPath id=\"c1\">", "<clipPath id=\"c2\" clip-path=\"url(#c1)\"><path d=\"M10 10l20 0 0 20-20 0z\"/>",
          "clip-path=\"url(#c2)\""}},
        {"text as a text element in its colour, its face and size, each character in its cell",
         [](CDC& dc) {
             // Transparent mode keeps a background box from being painted behind the text. The
             // transform moves the origin to the text position (10, 10), so A starts at page x =
             // 10, B at 10 + 10 = 20, and the baseline lies at y = 10 + 16 = 26.
             dc.SetBkMode(TRANSPARENT);
             dc.SetTextColor(kGreen);
             WithFont(dc, "IPAGothic", 20, 0, [](CDC& dc) { dc.TextOut(10, 10, "AB"); });
         },
         {"<g fill=\"#00a000\">\n<text x=\"0 10\" y=\"16\" font-size=\"20\" font-family=\"&apos;IPAGothic&apos;, "
          "sans-serif\" transform=\"matrix(1 0 0 1 10 10)\" xml:space=\"preserve\">AB</text>\n"}},
        {"an image: its pixels as PNG, placed on the area it covers",
         [&](CDC& dc) { dc.StretchDIBits(0, 0, 40, 40, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY); },
         {"<clipPath id=\"c1\"><path d=\"M0 0l40 0 0 40-40 0z\"/></clipPath>\n<g clip-path=\"url(#c1)\">\n",
          "<image width=\"2\" height=\"2\" transform=\"matrix(20 0 0 20 0 0)\" image-rendering=\"optimizeSpeed\" "
          "xlink:href=\"data:image/png;base64,iVBORw0KGgo"}},
        {"a hatched brush: lines inside the figure",
         [](CDC& dc) {
             // Without a pen the figure is its inside alone, 19 units from 10 to 29 with no
             // half-unit shift, and that becomes the clip for the hatch lines. Transparent mode
             // leaves the space between the lines unpainted.
             CBrush hatch(HS_HORIZONTAL, kBlue);
             CBrush* old = dc.SelectObject(&hatch);
             dc.SelectStockObject(NULL_PEN);
             dc.SetBkMode(TRANSPARENT);
             dc.Rectangle(10, 10, 30, 30);
             // The hatch brush is a local object, so the old brush is selected again before it is
             // destroyed.
             dc.SelectObject(old);
         },
         {"<clipPath id=\"c1\"><path d=\"M10 10l19 0 0 19-19 0z\"/></clipPath>\n",
          "<g fill=\"none\" stroke=\"#0000ff\" stroke-miterlimit=\"10\" clip-path=\"url(#c1)\">\n<path d=\"M"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg = DrawSvg(c.draw);
        // Searching backwards from position 0 can match just at the start, so this tests the
        // prefix without scanning the page.
        EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
        EXPECT_NE(svg.find(" viewBox=\"0 0 80 80\" "), std::string::npos);
        // The position carries over from part to part, so each part must begin no earlier than the
        // one before it. A missing part ends the test, as the later searches would start from
        // npos.
        size_t at = 0;
        for (const std::string& part : c.parts) {
            at = svg.find(part, at);
            ASSERT_NE(at, std::string::npos) << "missing in order: " << part << "\n" << svg;
        }
        auto count = [&](const std::string& text) {
            size_t found = 0;
            for (size_t p = svg.find(text); p != std::string::npos; p = svg.find(text, p + 1))
                ++found;
            return found;
        };
        // A group is opened when the paint or clip changes and must be closed before the next one
        // or the end of the page; equal counts show that none stays open. The opening count also
        // takes in tags with attributes, since it looks for "<g" alone.
        EXPECT_EQ(count("<g"), count("</g>"));
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST_F(CairoSurfaceTest, SvgStrokesOfLooksTakenInTurnEachKeepTheirOwnAttributes)
{
    // More looks than the page keeps the text of, twice round, each line a group of its own: the
    // attributes of a look seen before must still be its own, never those of another.
    struct Look {
        COLORREF color;
        int width;
        const char* attributes;
    };
    // A pen one unit wide writes no stroke-width, so its attributes go straight from the colour to
    // stroke-linecap. Including that next name in the expected text tells it from a wider pen of
    // the same colour, such as red 1 from red 3.
    const std::vector<Look> looks = {
        {RGB(255, 0, 0), 1, "stroke=\"#ff0000\" stroke-linecap"}, {RGB(255, 0, 0), 3, "stroke=\"#ff0000\" stroke-width=\"3\""},
        {RGB(0, 255, 0), 1, "stroke=\"#00ff00\" stroke-linecap"}, {RGB(0, 0, 255), 1, "stroke=\"#0000ff\" stroke-linecap"},
        {RGB(1, 2, 3), 1, "stroke=\"#010203\" stroke-linecap"},   {RGB(1, 2, 3), 2, "stroke=\"#010203\" stroke-width=\"2\""},
        {RGB(9, 9, 9), 1, "stroke=\"#090909\" stroke-linecap"},   {RGB(250, 5, 9), 1, "stroke=\"#fa0509\" stroke-linecap"},
        {RGB(7, 7, 200), 1, "stroke=\"#0707c8\" stroke-linecap"}, {RGB(0, 0, 0), 4, "stroke=\"#000000\" stroke-width=\"4\""},
    };
    // Neighbouring looks differ, including the last and the first where the second round begins,
    // so no two lines in succession can share a group. The lines lie at y = 10 to 10 + 9 * 6 = 64.
    std::string svg = DrawSvg([&](CDC& dc) {
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < looks.size(); ++i)
                WithPen(dc, PS_SOLID, looks[i].width, looks[i].color, [&](CDC& dc) {
                    dc.MoveTo(10, 10 + (int)i * 6);
                    dc.LineTo(60, 10 + (int)i * 6);
                });
    });
    size_t at = 0;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < looks.size(); ++i) {
            SCOPED_TRACE(i);
            at = svg.find("<g fill=\"none\" ", at);
            ASSERT_NE(at, std::string::npos) << svg;
            // The comparison is confined to one opening tag, from "<g" to its closing bracket.
            // Searching the rest of the page instead would let the right attributes in a later
            // group hide wrong ones here.
            const size_t end = svg.find(">\n", at);
            EXPECT_NE(svg.substr(at, end - at).find(looks[i].attributes), std::string::npos) << svg.substr(at, end - at);
            at = end;
        }
    }
    // After ten looks in two rounds, which is twenty groups, no further stroke group may follow.
    EXPECT_EQ(svg.find("<g fill=\"none\" ", at), std::string::npos);
}

TEST_F(CairoSurfaceTest, APageWhoseBytesHaveNowhereToWaitFailsWhenFinishedAndLeavesNothing)
{
    // The bytes of a page wait in a temporary file; the image of a PNG needs none.
    const char* saved = std::getenv("TMPDIR");
    // The value is copied before setenv, which may make the pointer returned by getenv invalid.
    // Whether the variable was set at all is remembered by the pointer being null, so that an
    // unset variable is later unset again rather than set to an empty text.
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", m_folder.File("missing").c_str(), 1);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CPictureSurface>(const char*)> create;
        bool written;
    };
    const std::vector<Case> cases = {
        {"page.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 10, 10); }, false},
        {"page.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 10, 10); }, false},
        {"image.png", [](const char* path) { return CPictureSurface::CreatePng(path, 10, 10); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = m_folder.File(c.name);
        // Creating the surface and drawing on it must succeed even for the formats that fail; the
        // error is reported when the picture is finished.
        auto surface = c.create(path.c_str());
        {
            CDC dc;
            dc.CreateSurfaceDC(surface.get());
            dc.FillSolidRect(0, 0, 5, 5, kRed);
        }
        if (c.written) {
            EXPECT_NO_THROW(surface->Finish());
        } else {
            EXPECT_THROW(surface->Finish(), CFileException);
        }
        EXPECT_EQ(Exists(path), c.written);
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // The failed pages leave neither a partial file nor an empty one under their names.
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"image.png"});
}

TEST_F(CairoSurfaceTest, SizesOutsideTheirRangeAreRefused)
{
    std::string path = m_folder.File("refused");
    // Besides zero and negative sides, 32768 is one more than the largest signed 16-bit number.
    // The last image has smaller sides than that but 20000 * 20000 = 400 million pixels.
    const std::vector<std::pair<int, int>> images = {{0, 10}, {10, 0}, {-5, 10}, {32768, 10}, {20000, 20000}};
    for (auto [width, height] : images) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_THROW(CPictureSurface::CreatePng(path.c_str(), width, height), CInvalidArgException);
    }
    EXPECT_THROW(CPictureSurface::CreatePng(nullptr, 10, 10), CInvalidArgException);
    // 0.01 mm is a tenth of a device unit, and 6000 mm would be 60000 units. NaN needs its own
    // care: every ordering comparison with it is false, so a check for "too small or too large"
    // would let it through.
    const std::vector<std::pair<double, double>> pages = {{0, 297}, {210, -1}, {0.01, 10}, {6000, 10}, {NAN, 10}, {210, INFINITY}};
    for (auto [width, height] : pages) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " mm");
        EXPECT_THROW(CPictureSurface::CreatePdf(path.c_str(), width, height), CInvalidArgException);
        EXPECT_THROW(CPictureSurface::CreateSvg(path.c_str(), width, height), CInvalidArgException);
    }
    // The sizes are refused at creation, before the path is touched.
    EXPECT_TRUE(m_folder.Entries().empty());
}

// ---- Writing ---------------------------------------------------------------------------------------

TEST_F(CairoSurfaceTest, UnwritablePathRaisesTheFileExceptionAndLeavesNothingBehind)
{
    // A folder already holding the target name cannot be replaced by a file, which makes writing
    // fail at the last step rather than at the first.
    mkdir(m_folder.File("folder").c_str(), 0755);
    struct Case {
        const char* name;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"missing folder", m_folder.File("missing/picture")},
        {"a folder under the name", m_folder.File("folder")},
        {"empty name", ""},
    };
    const std::vector<std::function<std::unique_ptr<CPictureSurface>(const char*)>> formats = {
        [](const char* path) { return CPictureSurface::CreatePng(path, 10, 10); },
        [](const char* path) { return CPictureSurface::CreateSvg(path, 10, 10); },
        [](const char* path) { return CPictureSurface::CreatePdf(path, 10, 10); },
    };
    for (const Case& c : cases) {
        for (size_t f = 0; f < formats.size(); ++f) {
            SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(f));
            // A bad path does not show at creation; Finish is the call that raises it, so callers
            // have to handle the exception there.
            auto surface = formats[f](c.path.c_str());
            EXPECT_THROW(surface->Finish(), CFileException);
            // Entries would also show a temporary file left beside the target, and the folder
            // under the name must not have received one either.
            EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"folder"});
            EXPECT_TRUE(ListFolder(m_folder.File("folder")).empty());
        }
    }
}

TEST_F(CairoSurfaceTest, FinishWritesTheWholePictureAndNothingBefore)
{
    std::string path = m_folder.File("picture.png");
    {
        // The surface is declared before the device context, so the context is destroyed first and
        // does not outlive what it draws on.
        auto unfinished = CPictureSurface::CreatePng(path.c_str(), 10, 10);
        CDC dc;
        dc.CreateSurfaceDC(unfinished.get());
        dc.FillSolidRect(0, 0, 5, 5, kRed);
    }
    EXPECT_FALSE(Exists(path)) << "a picture never finished is not written";

    // An older file under the name is replaced.
    std::ofstream(path) << "old";
    // The stream above is a temporary that closes at the end of its statement, so the old contents
    // are in the file before the new picture is made.
    auto surface = CPictureSurface::CreatePng(path.c_str(), 10, 10);
    CDC dc;
    dc.CreateSurfaceDC(surface.get());
    dc.FillSolidRect(0, 0, 5, 5, kRed);
    surface->Finish();
    ExpectPixels(Pixels(path), {{2, 2, kRed}, {7, 7, kWhite}});

    // Drawing after the end changes nothing; finishing again writes the same picture again.
    dc.FillSolidRect(0, 0, 10, 10, kBlue);
    // Without removing the file, the picture from the first Finish would satisfy the check below
    // even if the second call wrote nothing. The pixel at (7, 7), still white, shows that the blue
    // fill was left out.
    unlink(path.c_str());
    surface->Finish();
    ExpectPixels(Pixels(path), {{2, 2, kRed}, {7, 7, kWhite}});
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"picture.png"});
}

// ---- Input far outside the picture -----------------------------------------------------------------

TEST_F(CairoSurfaceTest, FarAndDegenerateInputNeitherBreaksThePictureNorLosesWhatIsVisible)
{
    // The corners are four thousand million units apart, more than the 2147483647 a 32-bit int can
    // hold, so widths and differences have to be worked out in a wider type. At the picture's
    // height the triangle still reaches about a thousand million units to either side.
    const POINT farPolygon[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    const POINT extremes[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    // The array ends with a lead byte that has no second byte, and it has no terminating zero, so
    // it is passed with its size.
    static const char brokenShiftJis[] = {'\x82', '\xA0', '\xFF', '\xFD', 'a', '\x81'};
    QuarterDib dib;
    struct Case {
        const char* name;
        Drawing draw;
        std::vector<Probe> probes;   // in the PNG picture of 80 x 80
    };
    // A case without probes asks just that the drawing is survived and that the picture can still
    // be drawn on and finished.
    const std::vector<Case> cases = {
        {"line across the picture from far outside",
         [](CDC& dc) { WithPen(dc, PS_SOLID, 1, kRed, [](CDC& dc) { dc.MoveTo(-2000000000, 20); dc.LineTo(2000000000, 20); }); },
         {{40, 20, kRed}, {40, 21, kWhite}}},
        {"dashed line between the extremes",
         [](CDC& dc) { WithPen(dc, PS_DASHDOT, 1, kRed, [](CDC& dc) { dc.MoveTo(INT_MIN, INT_MIN); dc.LineTo(INT_MAX, INT_MAX); }); },
         {}},
        {"polygon covering the picture from far outside",
         [&](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [&](CDC& dc) { dc.Polygon(farPolygon, 3); }); },
         {{40, 40, kBlue}}},
        {"polygon of the extremes",
         [&](CDC& dc) { WithPenAndBrush(dc, kBlack, kBlue, [&](CDC& dc) { dc.SetPolyFillMode(WINDING); dc.Polygon(extremes, 4); }); },
         {}},
        {"huge circle whose top passes through the picture",
         [](CDC& dc) {
             // The box is 200000001 units wide with an exclusive right edge, which puts its centre
             // exactly at x = 40 and its top at y = 30. With a radius of 100000000 the curve falls
             // by less than a hundred-thousandth of a unit across the picture, so it looks like a
             // level line, and rows 25 and 35 must stay white.
             CPen pen(PS_SOLID, 1, kRed);
             CPen* old = dc.SelectObject(&pen);
             dc.SelectStockObject(NULL_BRUSH);
             dc.Ellipse(40 - 100000000, 30, 40 + 100000001, 30 + 200000001);
             dc.SelectObject(old);
         },
         {{40, 30, kRed}, {40, 25, kWhite}, {40, 35, kWhite}}},
        {"huge pie and arc", [](CDC& dc) {
             // From INT_MIN to INT_MAX the box measures 4294967295 units, about twice what an int
             // holds.
             dc.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 5, 5);
             dc.Arc(INT_MIN, 0, INT_MAX, 10, INT_MAX, 0, INT_MIN, 0);
         }, {}},
        {"boxes of no size and arcs with equal radials", [](CDC& dc) {
             // Here left equals right; the next ellipse is a single unit wide. The chord's box is
             // one point, and both radials of the pie end at the middle of its box, so they give
             // no direction.
             dc.Ellipse(10, 10, 10, 40);
             dc.Ellipse(10, 10, 11, 40);
             dc.Chord(5, 5, 5, 5, 5, 5, 5, 5);
             dc.Pie(20, 20, 30, 30, 25, 25, 25, 25);
             dc.Rectangle(30, 30, 30, 30);
         }, {}},
        {"pen of the greatest width", [](CDC& dc) { WithPen(dc, PS_SOLID, INT_MAX, kBlue, [](CDC& dc) { dc.MoveTo(0, 0); dc.LineTo(1, 1); }); }, {}},
        {"text far away, of the greatest height, broken Shift-JIS and control bytes",
         [&](CDC& dc) {
             dc.TextOut(INT_MAX, INT_MIN, "far");
             WithFont(dc, "IPAGothic", INT_MAX, 450, [&](CDC& dc) { dc.TextOut(10, 10, "big"); });
             // INT_MIN has no positive counterpart in an int, so -INT_MAX is the most negative
             // height whose sign can be turned.
             WithFont(dc, "IPAGothic", -INT_MAX, 0, [&](CDC& dc) { dc.TextOut(10, 10, "big"); });
             dc.TextOut(10, 10, brokenShiftJis, (int)sizeof brokenShiftJis);
             // The explicit length of 4 keeps the leading zero byte, which would otherwise end the
             // string at once. The temporary string lives until the call returns, so its pointer
             // stays valid.
             dc.TextOut(10, 10, std::string("\0\t\r\n", 4).c_str(), 4);
             RECT clip{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
             dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, "", 0, nullptr);
         },
         {}},
        {"blocks of the extremes",
         [&](CDC& dc) {
             // This block ends at INT_MIN + INT_MAX = -1, just left of and above the picture, as
             // does the PatBlt below. The second call takes its source from far outside the 2 x 2
             // image, and the third has a target of no width.
             dc.StretchDIBits(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.StretchDIBits(0, 0, 1, 1, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.StretchDIBits(0, 0, 0, 10, 0, 0, 2, 2, dib.bits, &dib.info, DIB_RGB_COLORS, SRCCOPY);
             dc.PatBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, BLACKNESS);
         },
         {}},
        {"clip region far outside",
         [](CDC& dc) {
             CRgn far;
             far.CreateRectRgn(INT_MIN, INT_MIN, -1000000000, -1000000000);
             dc.SelectClipRgn(&far);
             dc.FillSolidRect(0, 0, 80, 80, kBlue);
             // The clip is removed again because the green square drawn after each case would
             // otherwise be cut away too.
             dc.SelectClipRgn(nullptr);
         },
         {{40, 40, kWhite}}},
    };
    // 80 pixels and 8 mm at ten units per millimetre give the same 80 x 80 drawing area, so one
    // set of drawings serves all three formats.
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<CPictureSurface>(const char*)>>> formats = {
        {"far.png", [](const char* path) { return CPictureSurface::CreatePng(path, 80, 80); }},
        {"far.svg", [](const char* path) { return CPictureSurface::CreateSvg(path, 8, 8); }},
        {"far.pdf", [](const char* path) { return CPictureSurface::CreatePdf(path, 8, 8); }},
    };
    for (const Case& c : cases) {
        for (const auto& [name, create] : formats) {
            SCOPED_TRACE(std::string(c.name) + " in " + name);
            std::string path = m_folder.File(name);
            auto surface = create(path.c_str());
            {
                CDC dc;
                dc.CreateSurfaceDC(surface.get());
                c.draw(dc);
                // Whatever came before, the picture still draws.
                dc.FillSolidRect(70, 70, 10, 10, kGreen);
            }
            ASSERT_NO_THROW(surface->Finish());
            if (name == "far.png")
                ExpectPixels(Pixels(path), [&] {
                    // The green square covers 70 to 80 in both directions, and (75, 75) lies in
                    // its middle. Adding this probe gives even the cases with an empty list a
                    // pixel to check. The page formats are tested by file size alone.
                    std::vector<Probe> probes = c.probes;
                    probes.push_back({75, 75, kGreen});
                    return probes;
                }());
            else
                EXPECT_GT(ReadFile(path).size(), 100u);
        }
    }
}

} // namespace
