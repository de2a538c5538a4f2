// The colour combos: the colour tables of the four presets, the selection of a colour, and the swatch
// each item shows.
#include "core/widgets/DrawCombo.h"

#include "tests/core/widgets/OwnerDrawTesting.h"
#include "platform/dialogs/DialogDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the colour combos through three checks: what SetComboItems lists and selects, how
// SelectColor searches, and what DrawItem paints. An item's data is its colour, and that value
// links the checks, since the list, the selection and the swatch are all compared through it.
// Painting is tested first with hand-made draw requests on a combo without a window, then through
// a created and filled control.
class DrawComboTest : public OwnerDrawTest {
protected:
    static std::vector<COLORREF> Colors(const CDrawCombo& combo)
    {
        std::vector<COLORREF> colors;
        for (int i = 0; i < combo.GetCount(); ++i)
            colors.push_back((COLORREF)combo.GetItemData(i));
        return colors;
    }
};

TEST_F(DrawComboTest, PresetsListTheirColoursAndSelectTheGivenOne)
{
    struct Case {
        const char* preset;
        // A factory rather than an object, because each picked colour below needs a combo of its
        // own.
        std::function<std::unique_ptr<CDrawCombo>()> make;
        std::vector<COLORREF> colors;
    };
    const Case cases[] = {
        {"background", [] { return std::make_unique<CBackColorCombo>(); },
         {0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF, 0x800000, 0x000080, 0x008000}},
        {"grid", [] { return std::make_unique<CGridColorCombo>(); },
         {0xFF0000, 0x00FF00, 0x0000FF, 0x800000, 0x008000, 0x000080, 0x000000, 0x808080, 0xC0C0C0, 0xD8EAEC,
          0xFFFFFF}},
        {"rubber band", [] { return std::make_unique<CRubColorCombo>(); },
         {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800000, 0x008000, 0x000080, 0x000000,
          0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF}},
        {"snap marks", [] { return std::make_unique<CSnapColorCombo>(); },
         {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x808080, 0xC0C0C0, 0xD8EAEC, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // Every colour of the preset is the initial one once, on a new combo, so the selection can
        // only come from this SetComboItems call. The colours within a preset differ, so the
        // expected index is simply the position in the table.
        for (size_t pick = 0; pick < c.colors.size(); ++pick) {
            std::unique_ptr<CDrawCombo> combo = c.make();
            CreateCombo(*combo);
            EXPECT_EQ(combo->SetComboItems((int)c.colors[pick]), (int)c.colors.size());
            EXPECT_EQ(Colors(*combo), c.colors);
            EXPECT_EQ(combo->GetCurSel(), (int)pick);
            combo->DestroyWindow();
        }
    }

    // Green 0x00FF00 is no background colour: nothing is selected, all eight are listed.
    CBackColorCombo back;
    CreateCombo(back);
    // The result counts the listed items and does not tell whether the colour was found; only
    // GetCurSel shows the miss.
    EXPECT_EQ(back.SetComboItems(0x00FF00), 8);
    EXPECT_EQ(back.GetCurSel(), CB_ERR);
    back.DestroyWindow();
    CGridColorCombo grid;
    CreateCombo(grid);
    EXPECT_EQ(grid.SetComboItems(0x00FF00), 11);
    // The same green is in the grid table, at index 1.
    EXPECT_EQ(grid.GetCurSel(), 1);
}

TEST_F(DrawComboTest, SelectColorTakesTheFirstItemOfTheColour)
{
    CGridColorCombo combo;
    CreateCombo(combo);
    combo.SetComboItems(0x000000);
    const int twice = combo.AddString("");
    combo.SetItemData(twice, 0x0000FF);     // red, as item 2 already is
    EXPECT_EQ(combo.SelectColor(0x0000FF), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    // A miss gives -1, and item 2 from the call before stays selected.
    EXPECT_EQ(combo.SelectColor(0x123456), -1);
    EXPECT_EQ(combo.GetCurSel(), 2) << "an unknown colour leaves the selection";

    // Chosen by the user, an item gives its colour back.
    CDialogUser user(&m_owner);
    EXPECT_TRUE(user.Choose(kControlId, 4));
    EXPECT_EQ((COLORREF)combo.GetItemData(combo.GetCurSel()), 0x008000u);
}

// White around a swatch inset by two pixels, the focus over the whole item; selection changes nothing.
TEST_F(DrawComboTest, ItemsAreSwatchesOfTheirColour)
{
    CSnapColorCombo combo;
    // The swatch colour comes from the item data in the request, so the combo needs no window or
    // items yet.
    auto draw = [&](LPDRAWITEMSTRUCT item) { combo.DrawItem(item); };
    const CRect rect(0, 20, 200, 40);
    for (UINT state : {0u, (UINT)ODS_SELECTED}) {
        EXPECT_EQ(Described(DrawRequest(draw, rect, 3, 0xFF00FF, state)),
                  (std::vector<std::string>{"FillRect (0,20)-(200,40) brush #FFFFFF",
                                            "FillRect (2,22)-(198,38) brush #FF00FF"}));
    }
    // A focus-only request still repaints background and swatch, with the focus rectangle last so
    // that the fills don't cover it. COLORREF keeps red in the low byte, so 0x00FFFF is described
    // as #FFFF00.
    EXPECT_EQ(Described(DrawRequest(draw, rect, 3, 0x00FFFF, ODS_FOCUS, ODA_FOCUS)),
              (std::vector<std::string>{"FillRect (0,20)-(200,40) brush #FFFFFF",
                                        "FillRect (2,22)-(198,38) brush #FFFF00", "FocusRect (0,20)-(200,40)"}));
    // Item -1 stands for no item, and nothing is drawn even though the request carries a colour.
    EXPECT_TRUE(DrawRequest(draw, rect, (UINT)-1, 0xFF00FF).empty());
    EXPECT_TRUE(DrawRequest(draw, rect, 3, 0xFF00FF, 0, 0).empty()) << "no action asked";

    // Painted through the control: 20-pixel items, each its own colour.
    CreateCombo(combo);
    combo.SetComboItems(0xFFFFFF);
    const std::vector<RecordedPrimitive> painted = PaintDropped(combo);
    const std::vector<RecordedPrimitive> fills = OfKind(painted, PrimitiveKind::FillRect);
    // Each picture is two fills, background then swatch, with the field's pair first. The swatch
    // of item i is therefore fills[2 * (i + 1) + 1]: 3 for item 0 and 21 for item 9.
    ASSERT_EQ(fills.size(), 2u * 11u) << "the field and the ten items";
    EXPECT_EQ(CRect(fills[3].rect), CRect(2, 22, 198, 38));
    EXPECT_EQ(fills[3].brush.color, 0xFF0000u) << "the first item";
    EXPECT_EQ(CRect(fills[21].rect), CRect(2, 202, 198, 218));
    EXPECT_EQ(fills[21].brush.color, 0xFFFFFFu) << "the last item";
}

} // namespace
