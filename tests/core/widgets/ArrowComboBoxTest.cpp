// The arrow combo: nine mark styles as item data, and the picture of each mark drawn in the pen the
// context holds, only while a drawing is open.
#include "core/widgets/ArrowComboBox.h"

#include "tests/core/widgets/OwnerDrawTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ArrowComboBoxTest : public OwnerDrawTest {
protected:
    // The primitives of item style drawn in a red pen 2 pixels wide, in the item (0, 40)-(100, 60):
    // the line is at y 50, the mark at the left end.
    std::vector<std::string> Picture(int style, UINT state = 0)
    {
        CPen red;
        red.CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        return Described(DrawRequest([&](LPDRAWITEMSTRUCT item) { m_combo.DrawItem(item); }, CRect(0, 40, 100, 60),
                                     (UINT)style, (ULONG_PTR)style, state, ODA_DRAWENTIRE, &red));
    }

    CArrowComboBox m_combo;
};

TEST_F(ArrowComboBoxTest, NineStylesAsItemData)
{
    CreateCombo(m_combo);
    m_combo.SetComboItems();
    ASSERT_EQ(m_combo.GetCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m_combo.GetItemData(i), (DWORD_PTR)i);
}

TEST_F(ArrowComboBoxTest, MarkOfEachStyleInThePenOfTheContext)
{
    const std::string pen = " pen 0/2/#FF0000 rop 13";
    const std::string line = "Line (90,50)-(10,50)" + pen;
    struct Case {
        int style;
        std::vector<std::string> mark;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"Line (10,50)-(22,55)" + pen, "Line (10,50)-(22,45)" + pen}},
        {2, {"Polygon (10,50),(22,55),(22,45)" + std::string(" pen 0/2/#FF0000 brush #FF0000 fill 1 rop 13")}},
        {3, {"Line (10,50)-(22,45)" + pen}},
        {4, {"Line (10,45)-(22,45)" + pen}},
        {5, {"Line (4,54)-(17,43)" + pen}},
        {6, {"Ellipse (3,43)-(17,57) pen 0/2/#FF0000 brush null rop 13"}},
        {7, {"Ellipse (3,43)-(17,57) pen 0/2/#FF0000 brush #FF0000 rop 13"}},
        {8, {"Line (5,55)-(16,44)" + pen, "Line (5,45)-(16,56)" + pen}},
        {9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        std::vector<std::string> expected{"FillRect (0,40)-(100,60) brush #FFFFFF", line};
        expected.insert(expected.end(), c.mark.begin(), c.mark.end());
        EXPECT_EQ(Picture(c.style), expected);
    }

    // A selected item is filled with the selection colour; the focus is drawn over it.
    const std::vector<std::string> selected = Picture(2, ODS_SELECTED | ODS_FOCUS);
    ASSERT_GE(selected.size(), 2u);
    EXPECT_EQ(selected[0], "FillRect (0,40)-(100,60) brush #E6E6D2");
    EXPECT_EQ(selected[1], "FocusRect (0,40)-(100,60)");
}

// Without an open drawing in the host's main window the items stay empty.
TEST_F(ArrowComboBoxTest, NothingIsDrawnWhileNoDrawingIsOpen)
{
    EXPECT_FALSE(Picture(1).empty());
    Host().CloseDrawings();
    EXPECT_TRUE(Picture(1).empty());
    EXPECT_TRUE(Picture(7).empty());
    Host().OpenDrawing();
    EXPECT_FALSE(Picture(7).empty());
}

} // namespace
