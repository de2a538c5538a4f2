// The main frame's bars as the user meets them: the snap-point and scale combos with the texts typed
// into them, the line-type and layer combos, and the status bar's progress bar.
#include "core/linetypes/LTypeArray.h"
#include "core/linetypes/LayerActivation.h"
#include "core/ui/LTypeToolBar.h"
#include "core/ui/MyStatusBar.h"
#include "core/ui/PointToolBar.h"
#include "core/ui/ScaleToolBar.h"

#include "host/HostResources.h"
#include "platform/controls/Controls.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Passed to each MyCreate call in these tests. WS_CHILD makes the bars children of the frame, so
// the frame has to exist first.
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;

// Gives the bar tests a frame window to create their bars in. Derived fixtures call this SetUp
// first and this TearDown last, so that the frame exists for as long as their bars need it.
class ToolBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterHostResources();
        ASSERT_TRUE(m_frame.CreateEx(0, "Frame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                     nullptr));
    }
    // Destroying a window destroys its children as well. This happens before the fixture's members
    // are destructed, so the bar objects of the derived fixtures still exist at that point.
    void TearDown() override { m_frame.DestroyWindow(); }

    static CString TextOf(const CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    // Returns the texts in list order, so a comparison covers order and number as well as wording.
    static std::vector<CString> Items(const CComboBox& combo)
    {
        std::vector<CString> items;
        for (int item = 0; item < combo.GetCount(); ++item) {
            CString text;
            combo.GetLBText(item, text);
            items.push_back(text);
        }
        return items;
    }

    CWnd m_frame;
    UiScript m_ui;
};

// The bar is built in two steps, each returning 1 on success: MyCreate makes the bar from its
// resource, then CreateCombo1 puts the combo in the place of one of its buttons. The second step
// fails on a bar without that button.
class PointToolBarTest : public ToolBarsTest {
protected:
    void SetUp() override
    {
        ToolBarsTest::SetUp();
        ASSERT_EQ(m_bar.MyCreate(&m_frame, IDR_HOST_POINT_BAR, "線上", IDW_HOST_POINT_BAR, kBarStyle), 1);
        ASSERT_EQ(m_bar.CreateCombo1(), 1);
    }
    // Types into the combo and confirms with Enter.
    void Enter(const char* text)
    {
        // The bar is driven like a dialog, with the combo addressed by its id. Typing alone does
        // not enter a rule, so OnKeyEnter is called to confirm the text.
        CDialogUser user(&m_bar);
        user.Type(IDC_POINT_COMBO, text);
        m_bar.OnKeyEnter();
    }
    static const std::vector<CString>& Defaults()
    {
        // The order matters to the tests below: item 1 is the plain end point, which alone gives
        // mode 2, and the divisions /2 and /4 come last. The text of the fourth item contains
        // half-width kana, which has to match exactly.
        static const std::vector<CString> defaults{"端点＋交点", "端点", "交点", "線上 ﾌﾘｰ", "垂直", "/2", "/4"};
        return defaults;
    }
    CPointToolBar m_bar;
};

TEST_F(PointToolBarTest, StartsWithTheDefaultRulesInTheBar)
{
    EXPECT_EQ(Items(m_bar.m_combo), Defaults());
    EXPECT_EQ(m_bar.GetComboStr(), "端点＋交点");
    ASSERT_NE(m_bar.GetComboInfo(), nullptr);
    // The rule belongs to the selected item, so the first item's text and its mode are checked
    // together.
    EXPECT_EQ(m_bar.GetComboInfo()->m_mode, CCombo1Info::kEndOrIntersection);
    EXPECT_EQ(m_bar.m_count, 7);
    EXPECT_EQ(TextOf(m_bar), "線上");
    // The combo took the button's place inside the bar.
    CRect comboRect;
    // GetWindowRect gives screen coordinates. They are converted to the bar's own before the
    // comparison, so the result does not depend on where the frame stands.
    m_bar.m_combo.GetWindowRect(&comboRect);
    m_bar.ScreenToClient(&comboRect);
    EXPECT_EQ(comboRect.top, 4);
}

TEST_F(PointToolBarTest, TypedRulesAreAddedChosenOrRefused)
{
    // A length is stored in millimetres: 2.5m becomes 2.5 × 1000 = 2500, and 150mm stays 150. A
    // slash without a number selects the existing /2 and adds nothing. An unreadable text selects
    // the plain end point and shows a message.
    const struct {
        const char* typed;
        const char* selected;   // the item selected afterwards
        int mode;               // of the selected rule
        double value;
        bool added;
        const char* message;    // null: none
    } cases[] = {
        {"/3", "/3", CCombo1Info::kDivision, 3.0, true, nullptr},
        {"2.5m", "2.5m", CCombo1Info::kDistance, 2500.0, true, nullptr},
        {"150mm", "150mm", CCombo1Info::kDistance, 150.0, true, nullptr},
        {"/", "/2", CCombo1Info::kDivision, 2.0, false, nullptr},
        {"abc", "端点", CCombo1Info::kEndPoint, 0.0, false, "「abc」 認識できない形式です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        UiScript ui;
        // Returns the combo to its seven default rules, so that no case sees a rule added by an
        // earlier one and an accepted new rule makes exactly eight.
        m_bar.InitComboInfo();
        Enter(c.typed);
        EXPECT_EQ(m_bar.GetComboStr(), c.selected);
        CCombo1Info* rule = m_bar.GetComboInfo();
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->m_mode, c.mode);
        EXPECT_DOUBLE_EQ(rule->m_value, c.value);
        EXPECT_EQ(m_bar.m_combo.GetCount(), c.added ? 8 : 7);
        // m_count is kept beside the combo's own count, and the limit test below relies on it, so
        // the two must stay in step whether or not a rule was added.
        EXPECT_EQ(m_bar.m_count, m_bar.m_combo.GetCount());
        if (c.message) {
            // Asserts the size first, because the next two lines read element 0.
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].text, c.message);
            EXPECT_EQ(ui.Boxes()[0].type, (UINT)(MB_OK | MB_ICONQUESTION));
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
        }
    }
}

TEST_F(PointToolBarTest, TheThirtyFirstRuleAsksToStartAgain)
{
    const CString limitText = "設定可能な個数を越えました。\n線上切り替えｺﾝﾎﾞﾎﾞｯｸｽを初期状態にします。";
    // Starts at 10, clear of the default /2 and /4, so each text is a new rule. With seven
    // defaults, the 23 rules from /10 to /32 fill the list to its limit of 30.
    for (int parts = 10; m_bar.m_count < CPointToolBar::kMaxEntries; ++parts) {
        CString typed;
        typed.Format("/%d", parts);
        Enter(typed);
    }
    ASSERT_EQ(m_bar.m_combo.GetCount(), 30);
    // Filling the last free place raises no question; only a rule beyond the limit does.
    ASSERT_TRUE(m_ui.Boxes().empty());

    // The answer is set before the rule is entered, because the box appears while OnKeyEnter is
    // running. Cancel keeps all 30 rules, drops the typed one and selects the plain end point.
    m_ui.Answer(IDCANCEL);
    Enter("150mm");
    EXPECT_EQ(m_bar.GetComboStr(), "端点");
    EXPECT_EQ(m_bar.m_combo.GetCount(), 30);

    // OK empties the list back to the defaults and then still adds the rule that was typed, which
    // leaves 7 + 1 = 8 items with the new one selected.
    m_ui.Answer(IDOK);
    Enter("150mm");
    std::vector<CString> expected = Defaults();
    expected.push_back("150mm");
    EXPECT_EQ(Items(m_bar.m_combo), expected);
    EXPECT_EQ(m_bar.GetComboStr(), "150mm");
    EXPECT_EQ(m_bar.GetComboInfo()->m_value, 150.0);

    ASSERT_EQ(m_ui.Boxes().size(), 2u);
    for (const MessageBoxRecord& box : m_ui.Boxes()) {
        EXPECT_EQ(box.text, limitText);
        EXPECT_EQ(box.type, (UINT)(MB_OKCANCEL | MB_ICONINFORMATION));
    }
}

// Item 0 also accepts end points, but together with intersections, so it gives 3 like the other
// rules.
TEST_F(PointToolBarTest, OnlyThePlainEndPointGivesModeTwo)
{
    for (int item = 0; item < 7; ++item) {
        m_bar.m_combo.SetCurSel(item);
        EXPECT_EQ(m_bar.OnChangeOnlineMode(), item == 1 ? 2 : 3) << item;
    }
    m_bar.m_combo.SetCurSel(-1);
    // With nothing selected there is no rule to return, so a caller has to check for null before
    // reading the mode or the value.
    EXPECT_EQ(m_bar.GetComboInfo(), nullptr);
    EXPECT_EQ(m_bar.GetComboStr(), "");
}

// The scales live in m_list, and the bar works on that same list: a scale typed into the combo is
// added to it, and a chosen one becomes its current scale.
class ScaleToolBarTest : public ToolBarsTest {
protected:
    void SetUp() override
    {
        ToolBarsTest::SetUp();
        ASSERT_EQ(m_bar.MyCreate(&m_frame, IDR_HOST_SCALE_BAR, "縮尺", IDW_HOST_SCALE_BAR, kBarStyle), 1);
        ASSERT_EQ(m_bar.CreateCombo1(), 1);
        for (int denominator : {50, 100, 200}) {
            CString caption;
            caption.Format("1:%d", denominator);
            m_list.Add(new CCombo1Info(caption, CCombo1Info::kScaleMode, denominator));
        }
        // Set before the combo is filled, since UpdateScaleCombo takes its selection from the
        // list's current scale: index 1 is 1:100.
        m_list.SetCurrent(1);
        m_bar.UpdateScaleCombo(&m_list, "A3");
    }
    void TearDown() override
    {
        // Runs to the list's present size, so the scales the bar added during a test are deleted
        // together with the three from SetUp.
        for (int index = 0; index < m_list.GetSize(); ++index)
            delete m_list.GetAt(index);
        ToolBarsTest::TearDown();
    }
    void Enter(const char* text)
    {
        CDialogUser user(&m_bar);
        user.Type(IDC_SCALE_COMBO, text);
        m_bar.OnKeyEnter();
    }
    CScaleToolBar m_bar;
    CCombo1Array m_list;
};

TEST_F(ScaleToolBarTest, ShowsTheHostsListAndText)
{
    EXPECT_EQ(Items(m_bar.m_combo), (std::vector<CString>{"1:50", "1:100", "1:200"}));
    EXPECT_EQ(m_bar.GetComboStr(), "1:100");
    EXPECT_EQ(TextOf(m_bar.m_text), "A3");
    // SetCurSel moves only the combo's selection. The list still has index 1 as its current scale
    // until OnChangeCurrentScale carries the new one over.
    m_bar.m_combo.SetCurSel(2);
    EXPECT_EQ(m_bar.OnChangeCurrentScale(), 2);
    EXPECT_EQ(m_list.GetCurrent(), 2);
}

TEST_F(ScaleToolBarTest, TypedScalesAreAddedOnceOrRefused)
{
    Enter("1:100");   // listed: chosen, the list's current scale unchanged
    EXPECT_EQ(m_list.GetSize(), 3);
    EXPECT_EQ(m_bar.GetComboStr(), "1:100");

    // The caption drops the decimals instead of rounding them (12.7 gives 1:12, not 1:13), while
    // m_value keeps the full 12.7. The new scale also becomes the list's current one.
    Enter("1:12.7");
    ASSERT_EQ(m_list.GetSize(), 4);
    EXPECT_EQ(m_list.GetCaption(3), "1:12");
    EXPECT_DOUBLE_EQ(m_list.GetCombo1Info(3)->m_value, 12.7);
    EXPECT_EQ(m_list.GetCurrent(), 3);
    EXPECT_EQ(m_bar.GetComboStr(), "1:12");

    // Listed scales are matched by value and not by caption: 12.0 differs from the stored 12.7, so
    // a second 1:12 is added at index 4. Typing it once more finds that entry and selects item 4,
    // not the item with the same caption before it.
    Enter("1:12");    // the same caption, another scale
    ASSERT_EQ(m_list.GetSize(), 5);
    EXPECT_DOUBLE_EQ(m_list.GetCombo1Info(4)->m_value, 12.0);
    Enter("1:12");
    EXPECT_EQ(m_list.GetSize(), 5);
    EXPECT_EQ(m_bar.m_combo.GetCurSel(), 4);

    // Moves the list's current scale away from the combo's selection, which is item 4. The refused
    // text then brings back 1:50, so the fallback comes from the list and not from what the combo
    // showed before.
    m_list.SetCurrent(0);
    Enter("2:1");
    EXPECT_EQ(m_list.GetSize(), 5);
    EXPECT_EQ(m_bar.GetComboStr(), "1:50");
    EXPECT_EQ(m_ui.BoxTexts(), std::vector<CString>{"「2:1」 この縮尺は指定できません。"});
    EXPECT_EQ(m_bar.m_combo.GetCount(), 5);
}

TEST_F(ScaleToolBarTest, WithoutAListTypingDoesNothing)
{
    // A null list leaves the combo empty and the bar without anything to add to, so the typed text
    // is dropped without a message.
    m_bar.InitComboInfo(nullptr);
    Enter("1:100");
    EXPECT_EQ(m_bar.m_combo.GetCount(), 0);
    EXPECT_TRUE(m_ui.Boxes().empty());
    EXPECT_EQ(m_bar.OnChangeCurrentScale(), CB_ERR);
}

// The three line types share one name, so the tests tell them apart by id or by pointer. Each id
// equals its index in the table.
class LTypeToolBarTest : public ToolBarsTest {
protected:
    void SetUp() override
    {
        ToolBarsTest::SetUp();
        ASSERT_EQ(m_bar.MyCreate(&m_frame, IDR_HOST_LTYPE_BAR, "線種", IDW_HOST_LTYPE_BAR, kBarStyle), 1);
        ASSERT_EQ(m_bar.CreateCombo(), 1);
        for (int id = 0; id < 3; ++id)
            m_lineTypes.Add(new CLineType2("線種", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), id));
    }
    void TearDown() override
    {
        // The bar goes before the table is cleared, because the combo's items hold pointers to the
        // line types in it.
        m_bar.DestroyWindow();
        m_lineTypes.InitLType();
        ToolBarsTest::TearDown();
    }
    // Converts the control's screen rectangle to its parent's coordinates, so that the expected
    // numbers are places within the bar.
    static CRect PlaceOf(CWnd& control)
    {
        CRect rect;
        control.GetWindowRect(&rect);
        control.GetParent()->ScreenToClient(&rect);
        return rect;
    }
    CLTypeToolBar m_bar;
    CLTypeArray m_lineTypes;
    CLayerActivation m_layers;
};

TEST_F(LTypeToolBarTest, TheCombosTakeTheirButtonsPlaces)
{
    // The numbers are left, top, right and bottom: the line-type combo is 180 wide and 150 high,
    // the layer combo 200 wide and 396 high, with a gap of 50 between them.
    EXPECT_EQ(PlaceOf(m_bar.m_ltypeCombo), CRect(0, 4, 180, 154));
    EXPECT_EQ(PlaceOf(m_bar.m_layerCombo), CRect(230, 4, 430, 400));
    const DWORD style = m_bar.m_ltypeCombo.GetStyle();
    // CBS_DROPDOWNLIST is 3 and shares its bits with CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the
    // masked value must be compared in full; a test for non-zero would accept those styles too.
    EXPECT_EQ(style & CBS_DROPDOWNLIST, (DWORD)CBS_DROPDOWNLIST);
    EXPECT_TRUE(style & CBS_OWNERDRAWFIXED);
    EXPECT_EQ(m_bar.GetLTypeSelection(), -1) << "nothing listed yet";
    EXPECT_EQ(m_bar.GetLayerSelection(), -1);

    // Creating a bar from another bar's resource succeeds, and only CreateCombo reports that the
    // buttons are lacking. Updating and asking for the selection must still work without the
    // combos.
    CLTypeToolBar noCombos;
    ASSERT_EQ(noCombos.MyCreate(&m_frame, IDR_HOST_POINT_BAR, "", IDW_HOST_LTYPE_BAR, kBarStyle), 1);
    EXPECT_EQ(noCombos.CreateCombo(), 0) << "the bar has neither button";
    noCombos.UpdateLTypeCombo(0, &m_lineTypes);
    EXPECT_EQ(noCombos.GetLTypeSelection(), -1);
    noCombos.DestroyWindow();
}

// Item 0 is the by-layer choice (id -1); item k the line type at index k - 1.
TEST_F(LTypeToolBarTest, ChoosingALineTypeGivesItsIdAndTheFirstItemTheLayers)
{
    m_bar.UpdateLTypeCombo(0, &m_lineTypes);
    // The first argument is the item to select and not an id: the line type with id 2 is item 2 +
    // 1 = 3. The count stays at 1 + 3 = 4 after the second call.
    m_bar.UpdateLTypeCombo(2 + 1, &m_lineTypes);   // emptied first: listed once
    ASSERT_EQ(m_bar.m_ltypeCombo.GetCount(), 4);
    EXPECT_EQ(m_bar.GetLTypeSelection() - 1, 2);

    CDialogUser user(&m_bar);
    const struct {
        int item;
        int lineTypeId;
    } cases[] = {{0, -1}, {1, 0}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(user.Choose(IDC_LTYPE_COMBO, c.item));
        EXPECT_EQ(m_bar.GetLTypeSelection() - 1, c.lineTypeId);
        // Item 0 carries a line type as well, one that is recognised by its name and is not in the
        // table. The other items point at the table's own objects and not at copies.
        auto* chosen = static_cast<CLineType2*>(m_bar.m_ltypeCombo.GetItemDataPtr(c.item));
        ASSERT_NE(chosen, nullptr);
        if (c.lineTypeId < 0)
            EXPECT_EQ(chosen->m_name, kByLayerLineTypeName);
        else
            EXPECT_EQ(chosen, m_lineTypes.GetAt(c.lineTypeId));
    }

    // A table of another kind is refused: only the by-layer choice is left.
    CObArray notLineTypes;
    // The item asked for, 1, no longer exists once the table is refused. The call with a null
    // table below leaves the same single item and selects it with index 0.
    m_bar.UpdateLTypeCombo(1, &notLineTypes);
    EXPECT_EQ(m_bar.m_ltypeCombo.GetCount(), 1);
    m_bar.UpdateLTypeCombo(0, nullptr);
    EXPECT_EQ(m_bar.m_ltypeCombo.GetCount(), 1);
    EXPECT_EQ(m_bar.GetLTypeSelection(), 0);
}

TEST_F(LTypeToolBarTest, ChoosingALayerGivesItsIndex)
{
    // Unlike the line types, the layers have no extra item in front, so item and layer index are
    // equal. The second call shows that the combo is emptied before it is filled.
    m_bar.UpdateLayerCombo(2, &m_layers);
    m_bar.UpdateLayerCombo(2, &m_layers);
    ASSERT_EQ(m_bar.m_layerCombo.GetCount(), m_layers.GetCount());
    EXPECT_EQ(m_bar.GetLayerSelection(), 2);

    CDialogUser user(&m_bar);
    ASSERT_TRUE(user.Choose(IDC_LAYER_COMBO, 5));
    EXPECT_EQ(m_bar.GetLayerSelection(), 5);
    EXPECT_EQ(m_bar.m_layerCombo.GetItemDataPtr(5), m_layers.GetLayer(5));

    // Another kind of table, an index outside the table, no view to ask: nothing listed or chosen.
    CLineType2 notLayers;
    m_bar.UpdateLayerCombo(0, &notLayers);
    EXPECT_EQ(m_bar.m_layerCombo.GetCount(), 0);
    // The index equals the count and so lies one past the last layer; the result is no selection,
    // not the last layer.
    m_bar.UpdateLayerCombo(m_layers.GetCount(), &m_layers);
    EXPECT_EQ(m_bar.GetLayerSelection(), -1);
    // The count is taken first because SetLayerString has to leave the list as it is when there is
    // no view.
    const int before = m_bar.m_layerCombo.GetCount();
    m_bar.SetLayerString();
    EXPECT_EQ(m_bar.m_layerCombo.GetCount(), before);
}

// Creating the bar and creating its combo fail separately: an unknown resource stops MyCreate,
// while a resource without the right button passes MyCreate and stops CreateCombo1. Both results
// need checking.
TEST_F(ToolBarsTest, MyCreateFailsWithoutTheResource)
{
    CMyToolBar bar;
    EXPECT_EQ(bar.MyCreate(&m_frame, 9999, "none", IDW_HOST_POINT_BAR, kBarStyle), 0);
    CPointToolBar noCombo;
    EXPECT_EQ(noCombo.MyCreate(&m_frame, IDR_HOST_SCALE_BAR, "", IDW_HOST_POINT_BAR, kBarStyle), 1);
    EXPECT_EQ(noCombo.CreateCombo1(), 0) << "the bar has no snap-point button";
    EXPECT_EQ(noCombo.GetComboInfo(), nullptr);
}

class StatusBarTest : public ToolBarsTest {
protected:
    void SetUp() override
    {
        ToolBarsTest::SetUp();
        ASSERT_TRUE(m_bar.Create(&m_frame));
        // The progress bar is laid over the pane at index 1, so at least two panes are needed. The
        // 2 passed to SetIndicators is the length of this array.
        const UINT panes[] = {ID_SEPARATOR, ID_HOST_PROGRESS_PANE};
        m_bar.SetIndicators(panes, 2);
    }
    CMyStatusBar m_bar;
};

TEST_F(StatusBarTest, ProgressOverTheSecondPane)
{
    m_bar.DestroyProgress();   // none yet: nothing happens
    m_bar.SetPos(3);
    // The arguments are the lower bound, the upper bound and the start position. An upper bound of
    // 100000 does not fit in 16 bits, so the range must be set in a way that takes larger numbers.
    ASSERT_EQ(m_bar.CreateProgress(0, 100000, 50), 1);
    CProgressCtrl* progress = m_bar.GetProgress();
    ASSERT_NE(progress, nullptr);
    // The progress bar is a child of the status bar with an id of its own, which the check after
    // its removal uses as well.
    EXPECT_EQ(m_bar.GetDlgItem(IDC_STATUS_PROGRESS), progress);
    EXPECT_TRUE(progress->IsWindowVisible());
    int lower = -1, upper = -1;
    progress->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100000);
    EXPECT_EQ(progress->GetPos(), 50);
    CRect pane, bar;
    m_bar.GetItemRect(1, &pane);
    progress->GetWindowRect(&bar);
    // GetItemRect answers in the status bar's coordinates and GetWindowRect in screen coordinates,
    // so one of the two has to be converted before they can be equal.
    m_bar.ScreenToClient(&bar);
    EXPECT_EQ(bar, pane);
    m_bar.SetPos(70);
    EXPECT_EQ(progress->GetPos(), 70);

    // A second bar replaces the first.
    ASSERT_EQ(m_bar.CreateProgress(0, 10, 1), 1);
    // One call has to be enough after two creations. Had the first bar stayed behind, GetDlgItem
    // would still find a child with its id.
    m_bar.DestroyProgress();
    EXPECT_EQ(m_bar.GetProgress(), nullptr);
    EXPECT_EQ(m_bar.GetDlgItem(IDC_STATUS_PROGRESS), nullptr);
    // Removing the bar again and setting a position without one do nothing, so callers need not
    // keep track of whether a progress bar exists.
    m_bar.DestroyProgress();
    m_bar.SetPos(5);
}

} // namespace
