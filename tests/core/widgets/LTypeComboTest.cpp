// The line-type combo: its items and the line-type ids they stand for (the by-layer item first), and the
// sample of each line style as the recording surface keeps it and as a PNG picture shows it.
#include "core/widgets/LTypeCombo.h"

#include "core/linetypes/LTypeArray.h"
#include "platform/dialogs/DialogDriver.h"
#include "platform/gdi/PictureSurface.h"
#include "tests/core/widgets/OwnerDrawTesting.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Pieces = std::vector<std::pair<int, int>>;

// A table of the five styles: blue, width index 4 (two pixels), no names.
void FillTable(CLTypeArray& table)
{
    for (int style = 0; style <= 4; ++style)
        table.Add(new CLineType2("", style, 4, RGB(0, 0, 255), RGB(0, 255, 255), style));
}

class LTypeComboTest : public OwnerDrawTest {
protected:
    void TearDown() override
    {
        if (m_combo.m_hWnd)
            m_combo.DestroyWindow();
        m_table.InitLType();
        OwnerDrawTest::TearDown();
    }

    std::vector<RecordedPrimitive> Draw(const RECT& rect, CLineType2* lineType, UINT state = 0,
                                        UINT action = ODA_DRAWENTIRE)
    {
        return DrawRequest([&](LPDRAWITEMSTRUCT item) { m_combo.DrawItem(item); }, rect, 1, (ULONG_PTR)lineType,
                           state, action);
    }

    // The pieces of the sample: x from and to of every line, all on the item's middle row.
    static Pieces PiecesOf(const std::vector<RecordedPrimitive>& primitives, int y)
    {
        Pieces pieces;
        for (const RecordedPrimitive& line : OfKind(primitives, PrimitiveKind::Line)) {
            EXPECT_EQ(line.points[0].y, y);
            EXPECT_EQ(line.points[1].y, y);
            pieces.push_back({(int)line.points[0].x, (int)line.points[1].x});
        }
        return pieces;
    }

    CLTypeArray m_table;
    CLTypeCombo m_combo;
};

// Item 0 is the by-layer choice (id -1), item k the line type at index k - 1; the combo is not emptied.
TEST_F(LTypeComboTest, ItemsStandForLineTypeIdsByLayerFirst)
{
    for (int i = 0; i < 3; ++i)
        m_table.Add(new CLineType2("線種", i, 1, 0, 0xFFFFFF, i));
    CreateCombo(m_combo);
    m_combo.SetComboItems(&m_table);
    ASSERT_EQ(m_combo.GetCount(), 4);
    auto* byLayer = static_cast<CLineType2*>(m_combo.GetItemDataPtr(0));
    ASSERT_NE(byLayer, nullptr);
    EXPECT_EQ(byLayer->m_name, "*レイヤ基本線種");
    EXPECT_EQ(byLayer->m_stdPen.GetSafeHandle(), nullptr) << "the by-layer item has no sample";
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(m_combo.GetItemDataPtr(k), m_table.GetAt(k - 1));

    // What the user chooses is the line type id the item stands for: its index minus one.
    CDialogUser user(&m_owner);
    EXPECT_TRUE(user.Choose(kControlId, 3));
    EXPECT_EQ(m_combo.GetCurSel() - 1, 2);
    EXPECT_EQ(m_combo.GetItemDataPtr(m_combo.GetCurSel()), m_table.GetAt(2));
    EXPECT_TRUE(user.Choose(kControlId, 0));
    EXPECT_EQ(m_combo.GetCurSel() - 1, -1);

    m_combo.SetComboItems(&m_table);
    EXPECT_EQ(m_combo.GetCount(), 8) << "a second fill lists every entry twice";
    EXPECT_EQ(m_combo.GetItemDataPtr(4), byLayer);
}

// Each style's pieces from left + 10 on, cut at right - 10, in the line type's standard pen.
TEST_F(LTypeComboTest, SampleOfEachStyleOnTheRecordingSurface)
{
    FillTable(m_table);
    struct Case {
        int style;
        CRect item;
        Pieces pieces;
    };
    const Case cases[] = {
        {0, CRect(0, 0, 100, 20), {{10, 90}}},
        {1, CRect(0, 0, 100, 20), {{10, 20}, {24, 34}, {38, 48}, {52, 62}, {66, 76}, {80, 90}}},
        {2, CRect(0, 0, 100, 20), {{10, 15}, {20, 25}, {30, 35}, {40, 45}, {50, 55}, {60, 65}, {70, 75}, {80, 85}}},
        {3, CRect(0, 0, 60, 20), {{10, 20}, {24, 28}, {32, 42}, {46, 50}}},
        {3, CRect(0, 40, 100, 60), {{10, 20}, {24, 28}, {32, 42}, {46, 50}, {54, 64}, {68, 72}, {76, 86}}},
        {4, CRect(0, 0, 100, 20), {{10, 20}, {24, 28}, {32, 36}, {40, 50}, {54, 58}, {62, 66}, {70, 80}, {84, 88}}},
        {4, CRect(50, 0, 80, 20), {{60, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " in " << c.item.Width() << " pixels");
        CLineType2* lineType = static_cast<CLineType2*>(m_table.GetAt(c.style));
        const std::vector<RecordedPrimitive> picture = Draw(c.item, lineType);
        EXPECT_EQ(PiecesOf(picture, (c.item.top + c.item.bottom) / 2), c.pieces);
        for (const RecordedPrimitive& line : OfKind(picture, PrimitiveKind::Line)) {
            EXPECT_EQ(line.state.pen.LineStyle(), PS_SOLID);
            EXPECT_EQ(line.state.pen.width, 2) << "width index 4 gives two pixels";
            EXPECT_EQ(line.state.pen.color, RGB(0, 0, 255));
        }
        const std::vector<RecordedPrimitive> fills = OfKind(picture, PrimitiveKind::FillRect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(CRect(fills[0].rect), c.item);
        EXPECT_EQ(fills[0].brush.color, RGB(255, 255, 255));
        EXPECT_TRUE(OfKind(picture, PrimitiveKind::Text).empty()) << "no name, no text";
    }
}

// The name in black at (left + 2, top + 1); selection fills with 0xD2E6E6; a line type without a colour
// (null pens: an invisible sample) and the by-layer item (no pens, no sample) show only their names.
TEST_F(LTypeComboTest, NamesSelectionAndLineTypesWithoutPens)
{
    CLineType2 dashed("破線", 1, 1, RGB(255, 0, 0), RGB(0, 0, 128), 0);
    const CRect item(0, 20, 120, 40);
    std::vector<std::string> picture = Described(Draw(item, &dashed, ODS_SELECTED | ODS_FOCUS));
    ASSERT_GE(picture.size(), 3u);
    EXPECT_EQ(picture[0], "FillRect (0,20)-(120,40) brush #E6E6D2");
    EXPECT_EQ(picture[1], "FocusRect (0,20)-(120,40)");
    EXPECT_EQ(picture[2], "Line (10,30)-(20,30) pen 0/1/#FF0000 rop 13");
    EXPECT_EQ(picture.back().rfind("Text (2,21) \"破線\"", 0), 0u) << picture.back();
    EXPECT_NE(picture.back().find("colour #000000"), std::string::npos);

    CLineType2 invisible("見えない", 1, 3, 0xFFFFFFFF, 0xFFFFFFFF, 0);
    CreateCombo(m_combo);
    m_combo.SetComboItems(&m_table);
    auto* byLayer = static_cast<CLineType2*>(m_combo.GetItemDataPtr(0));
    for (CLineType2* lineType : {&invisible, byLayer}) {
        SCOPED_TRACE(std::string(lineType->m_name));
        const std::vector<RecordedPrimitive> primitives = Draw(item, lineType);
        for (const RecordedPrimitive& line : OfKind(primitives, PrimitiveKind::Line))
            EXPECT_TRUE(line.state.pen.IsNull()) << "an invisible sample";
        const std::vector<RecordedPrimitive> texts = OfKind(primitives, PrimitiveKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text.text, std::string(lineType->m_name));
    }

    // The name is written for every action, the background only for drawing, selection and focus.
    const std::vector<RecordedPrimitive> noAction = Draw(item, &dashed, 0, 0);
    EXPECT_TRUE(OfKind(noAction, PrimitiveKind::FillRect).empty());
    EXPECT_EQ(OfKind(noAction, PrimitiveKind::Text).size(), 1u);
}

TEST_F(LTypeComboTest, NothingIsDrawnWithoutADrawingOrForNoItem)
{
    CLineType2 solid("実線", 0, 1, 0, 0xFFFFFF, 0);
    const CRect item(0, 0, 100, 20);
    EXPECT_TRUE(DrawRequest([&](LPDRAWITEMSTRUCT i) { m_combo.DrawItem(i); }, item, (UINT)-1, (ULONG_PTR)&solid).empty());
    EXPECT_TRUE(Draw(item, nullptr).size() == 1u) << "an item without data shows its background only";
    Host().CloseDrawings();
    EXPECT_TRUE(Draw(item, &solid).empty());
}

// The items painted by the combo itself while its list is dropped down: 20-pixel rows, one sample each.
TEST_F(LTypeComboTest, ListPaintedByTheCombo)
{
    FillTable(m_table);
    CreateCombo(m_combo);
    m_combo.SetComboItems(&m_table);
    m_combo.SetCurSel(2);
    const std::vector<RecordedPrimitive> painted = PaintDropped(m_combo);
    const std::vector<RecordedPrimitive> texts = OfKind(painted, PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 1u) << "only the by-layer item has a name";
    EXPECT_EQ(texts[0].text.origin.y, 20 + 1) << "the first row of the list, below the field";
    // The field shows the selected item (the dashed line type), the list all six items.
    const std::vector<RecordedPrimitive> fills = OfKind(painted, PrimitiveKind::FillRect);
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(CRect(fills[6].rect), CRect(0, 120, 200, 140));
    int fieldLines = 0;
    for (const RecordedPrimitive& line : OfKind(painted, PrimitiveKind::Line))
        fieldLines += line.points[0].y == 10 ? 1 : 0;
    EXPECT_EQ(fieldLines, 13) << "the dashed sample of a 200-pixel field";
}

// ---- The samples in a picture ----------------------------------------------------------------------

// The ink runs (x from, x to) along one row of a PNG: pixels with little red (the samples are blue on
// white).
Pieces InkRuns(const std::string& path, int y)
{
    Pieces runs;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
        return runs;
    cairo_surface_flush(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    const int width = cairo_image_surface_get_width(image.get());
    const auto* row = reinterpret_cast<const uint32_t*>(data + (ptrdiff_t)y * stride);
    for (int x = 0; x < width; ++x) {
        const bool ink = ((row[x] >> 16) & 0xFF) < 128;
        if (ink && (runs.empty() || runs.back().second != x))
            runs.push_back({x, x + 1});
        else if (ink)
            runs.back().second = x + 1;
    }
    return runs;
}

// The five styles drawn through the Cairo surface, one 20-pixel row each: the dashes appear as separate
// runs of ink where the recording surface has its pieces, and nothing lies outside the sample.
TEST_F(LTypeComboTest, SamplesPaintedIntoAPicture)
{
    FillTable(m_table);
    char folder[] = "/tmp/ltype-samples-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/samples.png";
    {
        auto surface = CPictureSurface::CreatePng(path.c_str(), 100, 100);
        CDC dc;
        ASSERT_TRUE(dc.CreateSurfaceDC(surface.get()));
        for (int style = 0; style <= 4; ++style) {
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_COMBOBOX;
            item.itemID = (UINT)style;
            item.itemAction = ODA_DRAWENTIRE;
            item.hDC = dc.GetSafeHdc();
            item.rcItem = CRect(0, 20 * style, 100, 20 * style + 20);
            item.itemData = (ULONG_PTR)m_table.GetAt(style);
            m_combo.DrawItem(&item);
        }
        dc.DeleteDC();
        surface->Finish();
    }
    const int expectedRuns[] = {1, 6, 8, 7, 8};
    for (int style = 0; style <= 4; ++style) {
        SCOPED_TRACE(style);
        const int middle = 20 * style + 10;
        const Pieces runs = InkRuns(path, middle);
        ASSERT_EQ((int)runs.size(), expectedRuns[style]);
        EXPECT_GE(runs.front().first, 9);
        EXPECT_LE(runs.back().second, 91);
        for (int y : {20 * style + 2, 20 * style + 17})
            EXPECT_TRUE(InkRuns(path, y).empty()) << "row " << y << " is blank";
    }
    const std::pair<int, int> solid = InkRuns(path, 10).front();
    EXPECT_EQ(solid.first, 10) << "the solid line from left + 10";
    EXPECT_GE(solid.second, 89) << "to right - 10";
    unlink(path.c_str());
    rmdir(folder);
}

} // namespace
