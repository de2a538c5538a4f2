// The dimension type combo: the four arrangements as item data, and the picture of each drawn in the
// pen the context holds, as the recording surface keeps it.
#include "core/dimensions/SizeTypeComboBox.h"

#include "tests/core/widgets/OwnerDrawTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SizeTypeComboBoxTest : public OwnerDrawTest {
protected:
    // Item data drawn in a blue pen in the item (0, 40)-(200, 60): extension lines at x 175 and 25,
    // the dimension line at y 50.
    std::vector<std::string> Picture(ULONG_PTR data, UINT state = 0, UINT itemId = 0, UINT action = ODA_DRAWENTIRE)
    {
        CPen blue;
        blue.CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
        return Described(DrawRequest([&](LPDRAWITEMSTRUCT item) { m_combo.DrawItem(item); }, CRect(0, 40, 200, 60),
                                     itemId, data, state, action, &blue));
    }

    CSizeTypeComboBox m_combo;
};

TEST_F(SizeTypeComboBoxTest, FourArrangementsAsItemDataTwentyPixelsHigh)
{
    CreateCombo(m_combo);
    m_combo.SetComboItems();
    ASSERT_EQ(m_combo.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_combo.GetItemData(i), (DWORD_PTR)i);
    MEASUREITEMSTRUCT measure{};
    m_combo.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 20u);
}

TEST_F(SizeTypeComboBoxTest, PictureOfEachArrangement)
{
    const std::string pen = " pen 0/1/#0000FF rop 13";
    auto line = [&](int x1, int y1, int x2, int y2) {
        return "Line (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
               std::to_string(y2) + ")" + pen;
    };
    const std::vector<std::string> extensions{"FillRect (0,40)-(200,60) brush #FFFFFF", line(175, 44, 175, 58),
                                              line(25, 44, 25, 58)};
    const std::vector<std::string> outsideArrows{line(175, 50, 185, 45), line(25, 50, 15, 45)};
    struct Case {
        ULONG_PTR data;
        std::vector<std::string> dimension;
    };
    const Case cases[] = {
        {0, {}},
        {1, {line(175, 50, 25, 50), line(175, 50, 165, 45), line(25, 50, 35, 45)}},
        {2, {line(175, 50, 195, 50), line(25, 50, 5, 50), outsideArrows[0], outsideArrows[1]}},
        {3, {line(195, 50, 5, 50), outsideArrows[0], outsideArrows[1]}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        std::vector<std::string> expected = extensions;
        expected.insert(expected.end(), c.dimension.begin(), c.dimension.end());
        EXPECT_EQ(Picture(c.data), expected);
    }

    const std::vector<std::string> selected = Picture(1, ODS_SELECTED | ODS_FOCUS);
    ASSERT_GE(selected.size(), 2u);
    EXPECT_EQ(selected[0], "FillRect (0,40)-(200,60) brush #E6E6D2");
    EXPECT_EQ(selected[1], "FocusRect (0,40)-(200,60)");
}

TEST_F(SizeTypeComboBoxTest, DropDownListPaintsEveryPicture)
{
    CreateCombo(m_combo);
    m_combo.SetComboItems();
    m_combo.SetCurSel(2);
    const std::vector<RecordedPrimitive> painted = PaintDropped(m_combo);
    // The field shows the selected arrangement (6 lines), the list all four (2 + 5 + 6 + 5 lines).
    EXPECT_EQ(OfKind(painted, PrimitiveKind::FillRect).size(), 5u);
    EXPECT_EQ(OfKind(painted, PrimitiveKind::Line).size(), 24u);
}

TEST_F(SizeTypeComboBoxTest, NothingForNoItemNoDrawingActionOrNoMainWindow)
{
    EXPECT_TRUE(Picture(1, 0, (UINT)-1).empty());
    EXPECT_TRUE(Picture(1, 0, 0, 0).empty());
    // Closing every drawing leaves the main window with its children: the pictures stay.
    Host().CloseDrawings();
    EXPECT_FALSE(Picture(2).empty());
    Host().CloseMainWindow();
    EXPECT_TRUE(Picture(2).empty());
}

} // namespace
