// The line-type detail dialog and its style details, driven as a user does: the fields shown, the width,
// style, name and colours chosen, the check of the dash lengths, the lengths and their range, and the
// preview of the lengths' places.
#include "core/widgets/LTypeSetDlg3.h"

#include "core/widgets/ColorBtnDlg.h"
#include "core/widgets/Darvex2Resources.h"
#include "core/widgets/LineTypeSummary.h"
#include "tests/support/HostFixture.h"
#include "tests/support/StaticGuard.h"
#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Runs the line-type dialog and its style details without a person. Each test queues scripts with
// Drive, one per dialog class, before it calls DoModal; the script then types, chooses and clicks
// in the open dialog. What the user would see is checked inside the script or copied out of it,
// and the edited line type is checked after DoModal returns. Message boxes raised on the way are
// collected in m_ui, so a test can tell how often an entry was refused.
constexpr const char* kCheckLengths = "[ スタイルの詳細 ]ボタン をクリックして、長さの設定を確認してください。";

class LTypeSetDlg3Test : public HostFixture {
protected:
    // Reads the item data through the raw combo message and casts it unchecked. An index past the
    // end gives CB_ERR rather than a pointer, so the callers assert CB_GETCOUNT before they loop.
    CLineType2* Sample(CDialogUser& user, int comboId, int index)
    {
        return static_cast<CLineType2*>(
            reinterpret_cast<void*>(user.GetControl(comboId)->SendMessage(CB_GETITEMDATA, (WPARAM)index)));
    }
    static int CurSel(CDialogUser& user, int id) { return (int)user.GetControl(id)->SendMessage(CB_GETCURSEL); }

    UiScript m_ui;
    // The colour table and its order are static members of CColorBtn, shared by all tests in the
    // process, and Reset and the colour dialog work on them. Both are therefore put under a guard
    // for each test.
    StaticGuard<std::array<COLORREF, kPaletteCells>> m_paletteGuard{CColorBtn::m_colorTable};
    StaticGuard<std::array<BYTE, kPaletteCells>> m_orderGuard{CColorBtn::m_mruOrder};
};

TEST_F(LTypeSetDlg3Test, ShowsTheLineTypeAndItsSamples)
{
    CLineType2 target("破線", kStyleDashed, 3, RGB(255, 0, 0), RGB(128, 0, 0), 4);
    CLTypeSetDlg3 dialog(nullptr);
    dialog.SetEditLineType(&target);
    m_ui.Drive<CLTypeSetDlg3>([&](CDialogUser& user) {
        EXPECT_EQ(user.GetText(IDC_LTYPE_NAME), "破線");
        EXPECT_EQ(CurSel(user, IDC_LTYPE_STYLE), 2) << "dashed is third: solid, dotted, dashed";
        // Widths count from 1 in the line type and from 0 in the combo, so width 3 is item 2 and
        // item i carries width i + 1.
        EXPECT_EQ(CurSel(user, IDC_LTYPE_WIDTH), 2);
        EXPECT_EQ(dialog.m_stdColorBtn.m_color, (int)RGB(255, 0, 0));
        EXPECT_EQ(dialog.m_revColorBtn.m_color, (int)RGB(128, 0, 0));
        const char* widths[] = {"0.13mm ", "0.18mm ", "0.25mm ", "0.35mm ", "0.5 mm ",
                                "0.7 mm ", "1.0 mm ", "1.4 mm ", "2.0 mm "};
        ASSERT_EQ(user.GetControl(IDC_LTYPE_WIDTH)->SendMessage(CB_GETCOUNT), 9);
        for (int i = 0; i < 9; ++i) {
            CLineType2* sample = Sample(user, IDC_LTYPE_WIDTH, i);
            EXPECT_EQ(sample->m_name, widths[i]);
            EXPECT_EQ(sample->m_width, i + 1);
            EXPECT_DOUBLE_EQ(sample->m_widthMm, CLineType2::GetLogWidth(i));
        }
        // Pairs of style and segment count in combo order. The order is not that of the style
        // values: item 1 is style 2 and item 2 is style 1, so a combo index must not be stored as
        // a style. Each dash or dot brings its gap, hence the even counts.
        const int styles[][2] = {{0, 0}, {2, 2}, {1, 2}, {3, 4}, {4, 6}};
        ASSERT_EQ(user.GetControl(IDC_LTYPE_STYLE)->SendMessage(CB_GETCOUNT), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Sample(user, IDC_LTYPE_STYLE, i)->m_style, styles[i][0]);
            EXPECT_EQ(Sample(user, IDC_LTYPE_STYLE, i)->m_segCount, styles[i][1]);
        }
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel must leave the line type as it was.
    EXPECT_EQ(target.m_style, kStyleDashed);
    EXPECT_EQ(target.m_width, 3);
    for (CLineType2* sample : dialog.m_samples)
        EXPECT_EQ(sample, nullptr) << "the samples go with the window";
}

// Choosing a dashed style for a solid line type leaves its lengths at 0: OK shows the message and the
// dialog stays; the style details then start from the default pattern 5, 1.
TEST_F(LTypeSetDlg3Test, LengthsAreCheckedBeforeTheLineTypeIsTaken)
{
    CLineType2 target("実線", kStyleSolid, 1, RGB(0, 0, 0), RGB(255, 255, 255), 7);
    // The in-use flag, the scales and the colour kind are given values here that the dialog does
    // not edit, so the end of the test can show that OK keeps them.
    target.m_inUse = 1;
    target.SetSenSyakudo(1, 2, 3, 4);
    target.SetDXFColorKind(1);
    // Puts the palette in a known state, on which the colour expected from cell 13 depends.
    CColorBtn::Reset();
    CString shownL1, shownS1;
    bool l2Enabled = true;
    // The scripts of the two inner dialogs are queued before the main one, because those dialogs
    // open and close while a click in the main script is still being handled.
    m_ui.Drive<CLineTypeSummary>([&](CDialogUser& user) {
        shownL1 = user.GetText(IDC_LTYPE_L1);
        shownS1 = user.GetText(IDC_LTYPE_S1);
        l2Enabled = user.IsEnabled(IDC_LTYPE_L2);
        user.Click(IDOK);
    });
    m_ui.Drive<CColorBtnDlg>([](CDialogUser& user) { user.Click((int)IDC_PALETTE_FIRST_CELL + 13); });
    CLTypeSetDlg3 dialog(nullptr);
    dialog.SetEditLineType(&target);
    bool openAfterFirstOk = false;
    m_ui.Drive<CLTypeSetDlg3>([&](CDialogUser& user) {
        // Item 2 is the dashed style, and item 5 is width 6, the 0.7 mm entry.
        EXPECT_TRUE(user.Choose(IDC_LTYPE_STYLE, 2));
        EXPECT_TRUE(user.Choose(IDC_LTYPE_WIDTH, 5));
        EXPECT_TRUE(user.Type(IDC_LTYPE_NAME, "赤の破線"));
        EXPECT_TRUE(user.Click(IDC_LTYPE_STD_COLOR));
        // This first OK is refused because the dashed style still has zero lengths. The click on
        // the style details then supplies 5 and 1, and the second OK goes through.
        user.Click(IDOK);
        openAfterFirstOk = user.IsOpen();
        user.Click(IDC_LTYPE_STYLE_DETAIL);
        user.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(openAfterFirstOk);
    // Exactly one message: the second OK passed the check.
    EXPECT_EQ(m_ui.BoxTexts(), std::vector<CString>{kCheckLengths});
    EXPECT_EQ(shownL1, "5");
    EXPECT_EQ(shownS1, "1");
    // A dashed pattern has two segments, L1 and S1, so L2 is not open for editing.
    EXPECT_FALSE(l2Enabled);

    EXPECT_EQ(target.m_name, "赤の破線");
    EXPECT_EQ(target.m_style, kStyleDashed);
    EXPECT_EQ(target.m_segCount, 2);
    EXPECT_DOUBLE_EQ(target.m_segments[0], 5.0);
    EXPECT_DOUBLE_EQ(target.m_segments[1], 1.0);
    EXPECT_EQ(target.m_width, 6);
    EXPECT_DOUBLE_EQ(target.m_widthMm, 0.7);
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red. The reverse colour was not
    // touched and stays white.
    EXPECT_EQ(target.m_stdColor, 0x0000FFu) << "cell 13 after Reset";
    EXPECT_EQ(target.m_revColor, 0xFFFFFFu);
    EXPECT_NE(target.m_stdPen.GetSafeHandle(), nullptr);
    EXPECT_EQ(target.m_id, 7);
    EXPECT_EQ(target.m_inUse, 1);
    EXPECT_DOUBLE_EQ(target.m_dxfScales[0], 1.0);
    EXPECT_EQ(target.m_dxfColorKind, 1);
}

// The edits of a dash-dot line type (four segments): L3 and S3 disabled; lengths are kept between 0 and
// 1000 by the platform's range check; OK takes the six lengths and keeps the count and segments 7 and 8.
TEST_F(LTypeSetDlg3Test, StyleDetailsEditTheUsedLengths)
{
    // The lengths alternate between line and gap: L1, S1, L2, S2 and so on. The 9s fill the places
    // beyond the count of 4, so a change to an unused length would show.
    const double segments[kMaxSegments] = {6, 2, 1, 2, 9, 9, 9, 9};
    CLineType2 target("一点鎖線", kStyleDashDot, 1, 0.13, 0, 0xFFFFFF, 4, segments, 0);
    CLineTypeSummary summary(nullptr);
    summary.SetEditLineType(&target);
    std::vector<bool> enabled;
    bool openAfterRefusal = false;
    m_ui.Drive<CLineTypeSummary>([&](CDialogUser& user) {
        for (int id : {IDC_LTYPE_L1, IDC_LTYPE_S1, IDC_LTYPE_L2, IDC_LTYPE_S2, IDC_LTYPE_L3, IDC_LTYPE_S3})
            enabled.push_back(user.IsEnabled(id));
        EXPECT_EQ(user.GetText(IDC_LTYPE_L1), "6");
        EXPECT_EQ(user.GetText(IDC_LTYPE_S2), "2");
        // One value just above the range and one below it are refused before 2.5 is accepted. The
        // dialog has to survive both refusals, or the later entries would have no edit to go to.
        user.Type(IDC_LTYPE_L2, "1000.5");
        user.Click(IDOK);
        openAfterRefusal = user.IsOpen();
        user.Type(IDC_LTYPE_L2, "-1");
        user.Click(IDOK);
        user.Type(IDC_LTYPE_L2, "2.5");
        user.Click(IDOK);
    });
    EXPECT_EQ(summary.DoModal(), IDOK);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(m_ui.BoxTexts(), (std::vector<CString>{"0 から 1000 までの数値を入力してください。",
                                                     "0 から 1000 までの数値を入力してください。"}));
    // Only the third length, L2, differs from the start: 1 has become 2.5.
    const double expected[kMaxSegments] = {6, 2, 2.5, 2, 9, 9, 9, 9};
    for (int i = 0; i < kMaxSegments; ++i)
        EXPECT_DOUBLE_EQ(target.m_segments[i], expected[i]) << i;
    EXPECT_EQ(target.m_segCount, 4);
}

// The preview shows where each length lies: one dash and one dot per repetition of a dash-dot pattern,
// labelled in the second repetition.
TEST_F(LTypeSetDlg3Test, PreviewShowsThePlacesOfTheLengths)
{
    struct Case {
        int segCount;
        size_t linesPerRepetition;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {2, 1, {"L1", "S1"}},
        {4, 2, {"L1", "S1", "L2", "S2"}},
        {6, 3, {"L1", "S1", "L2", "S2", "L3", "S3"}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segCount);
        const double segments[kMaxSegments] = {5, 1, 1, 1, 1, 1, 0, 0};
        // Derives the style from the count: 2 gives 1, 4 gives 3, and 6 gives 4. A count of 0
        // gives style 1, a dashed line type without segments, and its preview must show just the
        // background.
        CLineType2 target("", c.segCount / 2 + (c.segCount == 2 ? 0 : 1), 1, 0.13, 0, 0xFFFFFF, c.segCount,
                          segments, 0);
        CLineTypeSummary summary(nullptr);
        summary.SetEditLineType(&target);
        CRecordingSurface surface;
        CRect area;
        m_ui.Drive<CLineTypeSummary>([&](CDialogUser& user) {
            CWnd* preview = user.GetControl(IDC_LTYPE_PREVIEW);
            preview->GetClientRect(&area);
            // The surface is attached to the preview control, not the dialog, so other controls
            // are not recorded. It is detached before Cancel closes the window.
            SetWindowSurface(preview->m_hWnd, &surface);
            user.GetDialog()->Invalidate();
            user.GetDialog()->UpdateWindow();
            SetWindowSurface(preview->m_hWnd, nullptr);
            user.Click(IDCANCEL);
        });
        summary.DoModal();
        ASSERT_FALSE(surface.Primitives().empty());
        EXPECT_EQ(DescribePrimitive(surface.Primitives()[0]),
                  "FillRect (0,0)-(" + std::to_string(area.right) + "," + std::to_string(area.bottom) +
                      ") brush #FFFFFF");
        EXPECT_EQ(surface.Texts(), c.labels);
        if (c.segCount == 4) {
            // Primitive 0 is the background, so the first dash and dot follow directly. They run
            // 20 to 80 and 100 to 120, a dash of 60 with a gap of 20 and a dot of 20; the lengths
            // 5, 1, 1 are not drawn to scale.
            const RecordedPrimitive& dash = surface.Primitives()[1];
            const RecordedPrimitive& dot = surface.Primitives()[2];
            EXPECT_EQ(dash.points[0].x, 20);
            EXPECT_EQ(dash.points[0].y, area.bottom - 20);
            EXPECT_EQ(dash.points[1].x, 80);
            EXPECT_EQ(dot.points[0].x, 100);
            EXPECT_EQ(dot.points[1].x, 120);
        }
        // At least two repetitions must fit, since the labels belong to the second. For four
        // segments that means 4 lines or more.
        size_t lines = surface.Count(PrimitiveKind::Line);
        if (c.linesPerRepetition == 0)
            EXPECT_EQ(lines, 0u);
        else
            EXPECT_GE(lines, 2 * c.linesPerRepetition);
        for (const RecordedPrimitive& text : surface.Primitives())
            if (text.kind == PrimitiveKind::Text) {
                // All labels share one height; in the four-segment case that is 5 pixels above the
                // line at bottom - 20.
                EXPECT_EQ(text.text.origin.y, area.bottom - 25);
            }
    }
}

} // namespace
