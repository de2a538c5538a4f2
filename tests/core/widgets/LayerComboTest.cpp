// The layer combo: items that are the layers of a table, and each layer drawn with its visibility and
// lock icons, the sample of its dependent line type from the view's table and its short name.
#include "core/widgets/LayerCombo.h"

#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/widgets/Darvex2Resources.h"
#include "platform/dialogs/DialogDriver.h"
#include "tests/core/widgets/OwnerDrawTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LayerComboTest : public OwnerDrawTest {
protected:
    void SetUp() override
    {
        OwnerDrawTest::SetUp();
        // The drawing's line types: solid black, then a red dash-dot of width index 5.
        LineTypes().Add(new CLineType2("実線", 0, 1, RGB(0, 0, 0), RGB(255, 255, 255), 0));
        LineTypes().Add(new CLineType2("一点鎖線", 3, 5, RGB(255, 0, 0), RGB(128, 0, 0), 1));
    }
    void TearDown() override
    {
        if (m_combo.m_hWnd)
            m_combo.DestroyWindow();
        OwnerDrawTest::TearDown();
    }

    CLTypeArray& LineTypes() { return *Document()->m_pLTypes; }
    CLayerActivation& Layers() { return *Document()->m_pLayers; }

    std::vector<RecordedPrimitive> Draw(CLayer* layer, UINT state = 0, UINT action = ODA_DRAWENTIRE)
    {
        return DrawRequest([&](LPDRAWITEMSTRUCT item) { m_combo.DrawItem(item); }, CRect(0, 20, 200, 40), 3,
                           (ULONG_PTR)layer, state, action);
    }

    // The bitmap resource whose pixels a recorded copy shows.
    static UINT IconOf(const RecordedPrimitive& blt)
    {
        for (UINT id : {IDB_LAYER_UNLOCKED, IDB_LAYER_VISIBLE, IDB_LAYER_HIDDEN, IDB_LAYER_LOCKED}) {
            const BitmapResource* icon = FindBitmapResource(id);
            if (!icon || (int)blt.sourcePixels.size() != icon->width * icon->height)
                continue;
            bool same = true;
            for (size_t i = 0; i < blt.sourcePixels.size() && same; ++i)
                same = ColorFromPixel(blt.sourcePixels[i]) == icon->pixels[i];
            if (same)
                return id;
        }
        return 0;
    }

    CLayerCombo m_combo;
};

TEST_F(LayerComboTest, ItemsAreTheLayersOfTheTable)
{
    CreateCombo(m_combo);
    m_combo.SetComboItems(&Layers());
    ASSERT_EQ(m_combo.GetCount(), Layers().GetCount());
    for (int k : {0, 1, 255})
        EXPECT_EQ(m_combo.GetItemDataPtr(k), Layers().GetLayer(k));
    CDialogUser user(&m_owner);
    EXPECT_TRUE(user.Choose(kControlId, 7));
    EXPECT_EQ(static_cast<CLayer*>(m_combo.GetItemDataPtr(m_combo.GetCurSel()))->m_name, "レイヤ8");
}

// Icons of the layer's own flags (the active layer's too), the dependent line type in its own GDI style
// and half its width index, and the short name.
TEST_F(LayerComboTest, IconsSampleAndShortName)
{
    CLayer* layer = Layers().GetLayer(0);
    layer->SetDependLinetypeId(1);
    Layers().SetLayerCaption(0, "とても長いレイヤの名前");
    struct Case {
        int visible, enable;
        UINT eye, lock;
    };
    const Case cases[] = {
        {1, 1, IDB_LAYER_VISIBLE, IDB_LAYER_UNLOCKED},
        {0, 0, IDB_LAYER_HIDDEN, IDB_LAYER_LOCKED},
        {0, 1, IDB_LAYER_HIDDEN, IDB_LAYER_UNLOCKED},
    };
    ASSERT_EQ(Layers().GetActive(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "visible " << c.visible << " enabled " << c.enable);
        layer->m_visible = c.visible;
        layer->m_enable = c.enable;
        const std::vector<RecordedPrimitive> picture = Draw(layer, ODS_SELECTED);
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(DescribePrimitive(picture[0]), "FillRect (0,20)-(200,40) brush #E6E6D2");

        const std::vector<RecordedPrimitive> lines = OfKind(picture, PrimitiveKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(DescribePrimitive(lines[0]), "Line (50,30)-(190,30) pen 3/2/#FF0000 rop 13") << "PS_DASHDOT, 5 / 2";

        const std::vector<RecordedPrimitive> icons = OfKind(picture, PrimitiveKind::Blt);
        ASSERT_EQ(icons.size(), 2u);
        EXPECT_EQ(CRect(icons[0].rect), CRect(2, 22, 18, 38));
        EXPECT_EQ(IconOf(icons[0]), c.eye);
        EXPECT_EQ(CRect(icons[1].rect), CRect(20, 22, 36, 38));
        EXPECT_EQ(IconOf(icons[1]), c.lock);

        const std::vector<RecordedPrimitive> texts = OfKind(picture, PrimitiveKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text.text, "とても長いレ…");
        EXPECT_EQ(texts[0].text.origin.x, 40);
        EXPECT_EQ(texts[0].text.origin.y, 21);
    }
}

// A dependent line type outside the table falls back to the active layer's; with none there, no sample.
TEST_F(LayerComboTest, DependentLineTypeOutsideTheTable)
{
    CLayer* layer = Layers().GetLayer(4);
    layer->SetDependLinetypeId(9);
    Layers().GetLayer(Layers().GetActive())->SetDependLinetypeId(1);
    std::vector<RecordedPrimitive> lines = OfKind(Draw(layer), PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].state.pen.color, RGB(255, 0, 0)) << "the active layer's line type";

    Layers().GetLayer(Layers().GetActive())->SetDependLinetypeId(7);
    const std::vector<RecordedPrimitive> picture = Draw(layer);
    EXPECT_TRUE(OfKind(picture, PrimitiveKind::Line).empty());
    EXPECT_EQ(OfKind(picture, PrimitiveKind::Blt).size(), 2u) << "icons and name are still shown";
    EXPECT_EQ(OfKind(picture, PrimitiveKind::Text).size(), 1u);
}

// Nothing without a view, for a request of no drawing action, or for item data that is no layer of the
// drawing (the combo's error value, a null pointer, a layer of another table).
TEST_F(LayerComboTest, NothingForNoViewNoActionOrAForeignItem)
{
    CLayer* layer = Layers().GetLayer(2);
    EXPECT_FALSE(Draw(layer).empty());
    EXPECT_TRUE(Draw(layer, 0, 0).empty());
    EXPECT_TRUE(Draw(nullptr).empty());
    EXPECT_TRUE(Draw(reinterpret_cast<CLayer*>((ULONG_PTR)(LONG_PTR)CB_ERR)).empty());
    CLayer stranger("よそ");
    EXPECT_TRUE(Draw(&stranger).empty());
    Host().CloseDrawings();
    EXPECT_TRUE(Draw(layer).empty());
}

} // namespace
