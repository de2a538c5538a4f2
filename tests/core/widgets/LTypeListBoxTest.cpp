// The line-type list box: the sample and name of each row, the name in red for a line type the drawing
// uses, and the empty last row.
#include "core/widgets/LTypeListBox.h"

#include "core/linetypes/LineType2.h"
#include "tests/core/widgets/OwnerDrawTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the list box's owner-draw code in two ways. Draw hands a made-up request straight to
// DrawItem, with no list window created, and returns the recorded primitives for one fixed row,
// (0,40)-(116,60). The last test instead creates the control, stores line types as item data and
// lets it paint itself onto a recording surface. Item data is a CLineType2 pointer, and a null
// pointer stands for the empty row.
class LTypeListBoxTest : public OwnerDrawTest {
protected:
    std::vector<RecordedPrimitive> Draw(UINT itemId, CLineType2* lineType, UINT state = 0)
    {
        return DrawRequest([&](LPDRAWITEMSTRUCT item) { m_list.DrawItem(item); }, CRect(0, 40, 116, 60), itemId,
                           (ULONG_PTR)lineType, state);
    }

    CLTypeListBox m_list;
};

TEST_F(LTypeListBoxTest, RowsShowSampleAndNameRedWhenInUse)
{
    CLineType2 dotted("点線", 2, 7, RGB(0, 128, 0), RGB(0, 255, 0), 0);
    struct Case {
        int inUse;
        COLORREF nameColor;
    };
    for (const Case& c : {Case{0, RGB(0, 0, 0)}, Case{1, RGB(255, 0, 0)}}) {
        SCOPED_TRACE(c.inUse);
        // The same object is drawn twice with just this flag changed, so the name's colour depends
        // on the flag while the pen stays green in both passes.
        dotted.m_inUse = c.inUse;
        const std::vector<RecordedPrimitive> picture = Draw(2, &dotted);
        const std::vector<RecordedPrimitive> lines = OfKind(picture, PrimitiveKind::Line);
        // Dots start at 10, 20 and so on to 100; the row's limit is 116 - 10 = 106, so a dot at
        // 110 no longer fits.
        ASSERT_EQ(lines.size(), 10u) << "dots from left + 10 every 10 pixels up to right - 10";
        EXPECT_EQ(DescribePrimitive(lines[0]), "Line (10,50)-(15,50) pen 0/3/#008000 rop 13");
        EXPECT_EQ(DescribePrimitive(lines[9]), "Line (100,50)-(105,50) pen 0/3/#008000 rop 13");
        const std::vector<RecordedPrimitive> texts = OfKind(picture, PrimitiveKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text.text, "点線");
        EXPECT_EQ(texts[0].text.origin.x, 2);
        EXPECT_EQ(texts[0].text.origin.y, 43);
        EXPECT_EQ(texts[0].state.textColor, c.nameColor);
    }
}

TEST_F(LTypeListBoxTest, EmptyLastRowNoItemAndNoDrawing)
{
    const std::vector<std::string> empty = Described(Draw(5, nullptr, ODS_SELECTED));
    EXPECT_EQ(empty, std::vector<std::string>{"FillRect (0,40)-(116,60) brush #E6E6D2"}) << "background only";

    CLineType2 solid("実線", 0, 1, 0, 0xFFFFFF, 0);
    // Asked while the drawing is still open, so the item id alone accounts for the empty result.
    // Closing the drawings has to come last, because after it even a valid row draws nothing.
    EXPECT_TRUE(Draw((UINT)-1, &solid).empty());
    Host().CloseDrawings();
    EXPECT_TRUE(Draw(0, &solid).empty());
}

// Painted by the list box itself: one 20-pixel row per item, the empty row last.
TEST_F(LTypeListBoxTest, ListPaintedByTheControl)
{
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              CRect(10, 10, 126, 122), &m_owner, kControlId));
    CLineType2 first("一", 0, 1, 0, 0xFFFFFF, 0);
    CLineType2 second("二", 1, 1, 0, 0xFFFFFF, 1);
    for (CLineType2* lineType : {&first, &second, (CLineType2*)nullptr}) {
        const int index = m_list.AddString("");
        m_list.SetItemDataPtr(index, lineType);
    }
    CRecordingSurface surface;
    SetWindowSurface(m_list.m_hWnd, &surface);
    m_list.Invalidate();
    // UpdateWindow paints at once, so the recording is complete before the surface is detached on
    // the next line.
    m_list.UpdateWindow();
    SetWindowSurface(m_list.m_hWnd, nullptr);
    const std::vector<RecordedPrimitive> fills = OfKind(surface.Primitives(), PrimitiveKind::FillRect);
    ASSERT_GE(fills.size(), 3u);
    // Rows are counted back from the last fill, which leaves room for other fills before them:
    // last - 2 is row 0 and last is the empty row 2.
    const size_t last = fills.size() - 1;
    EXPECT_EQ(CRect(fills[last - 2].rect), CRect(0, 0, 116, 20));
    EXPECT_EQ(CRect(fills[last].rect), CRect(0, 40, 116, 60));
    EXPECT_EQ(surface.Texts(), (std::vector<std::string>{"一", "二"}));
}

} // namespace
