// The small dialogs of the anchor pages through a user's hand: the hole-number style grid, the batch
// thickness field, the naming basis, both output-column dialogs (soil boxes greyed but kept, the reset
// undone by Cancel), the batch merge options, and the help dialogs with their pictures.
#include "slopeworks/anchors/AncHelpPictures.h"
#include "slopeworks/anchors/Com120_HokanDlg.h"
#include "slopeworks/anchors/Com120_InputHanDlg.h"
#include "slopeworks/anchors/Com120_InputKou.h"
#include "slopeworks/anchors/Com120_InputNameDlg.h"
#include "slopeworks/anchors/Com120_KaisetuHaitiDlg.h"
#include "slopeworks/anchors/Com120_KaisetuHokanDlg.h"
#include "slopeworks/anchors/Com120_KaisetuItiranDlg.h"
#include "slopeworks/anchors/Com120_SetteiDlg.h"
#include "slopeworks/anchors/Com120_SetteiDlg_2.h"
#include "slopeworks/anchors/Com120_TogoDlg.h"
#include "tests/slopeworks/anchors/AnchorPageFixture.h"

#include "platform/dialogs/DialogPicture.h"
#include "platform/gdi/RecordingSurface.h"

#include <algorithm>

namespace {

// Runs each small dialog modally against a scripted user and checks what the caller's settings
// hold afterwards. A test prepares the settings, creates a CDialogDriverScope for the dialog's id,
// then calls DoModal, during which the script runs; the scope must therefore exist first and the
// script must end by closing the dialog. What can be seen only while the dialog is open is
// collected in locals captured by reference and compared after DoModal returns. OK is expected to
// write the settings back, Cancel to leave them as they were.
class SmallDialogTest : public AnchorPageFixture<CDialog> {};

std::string Text(const CString& text) { return (LPCTSTR)text; }

TEST_F(SmallDialogTest, HoleNumberStyleOptionsToggleWithTheirColours)
{
    // Kind 2 is the letter style, whose row 2 the test watches; the lower-case "c" is there to be
    // turned into "C".
    m_settei.useKind = 2;
    m_settei.start_alpha = "c";   // normalised when the dialog opens
    std::vector<std::string> seen;
    std::vector<COLORREF> colours;
    CDialogDriverScope driver(IDD_COM120_INPUTKOU, [&](CDialogUser& user) {
        CSpreadSheetControl& grid = *SpreadSheetControlOf(user.GetControl(IDC_INPUTKOU_GRID)->m_hWnd);
        auto look = [&] {
            // Joins the three cells of row 2, the selection mark, the start letter and the case,
            // so that one string such as "●C大文字" shows the whole row.
            seen.push_back(Text(grid.CellText(1, 2)) + Text(grid.CellText(2, 2)) + Text(grid.CellText(3, 2)));
            colours.push_back(grid.CellForeColor(3, 2));
        };
        look();
        // Column 3 of row 2 toggles upper and lower case. Three clicks are made but only the
        // states after the first two are recorded; the odd total leaves lower case chosen, which
        // is why small is 1 at the end.
        user.ClickCell(IDC_INPUTKOU_GRID, 3, 2);
        look();
        user.ClickCell(IDC_INPUTKOU_GRID, 3, 2);
        look();
        user.ClickCell(IDC_INPUTKOU_GRID, 3, 2);
        // Choosing row 1 moves the selection from letters to numbers, yet the letter row's case
        // and start letter are still stored on OK.
        user.ClickCell(IDC_INPUTKOU_GRID, 1, 1);         // numbers
        user.TypeCell(IDC_INPUTKOU_GRID, 2, 1, "abc");   // no number: 0
        user.PressDefaultButton();
    });
    CCom120_InputKou dialog;
    dialog.SetSettei(&m_settei);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"●C大文字", "●C小文字", "●C大文字"}));
    // A COLORREF keeps blue in the high byte and red in the low one, so 0xD00000 is blue for upper
    // case and 0x0000D0 is red for lower case.
    EXPECT_EQ(colours, (std::vector<COLORREF>{0xD00000, 0x0000D0, 0xD00000}));
    EXPECT_EQ(m_settei.useKind, 1);
    EXPECT_EQ(m_settei.start_Num, 0);
    EXPECT_EQ(m_settei.small, 1);
    // Stored in upper case although small is 1: the case is kept in its own flag and not in the
    // letter.
    EXPECT_EQ(Text(m_settei.start_alpha), "C");
}

TEST_F(SmallDialogTest, HoleNumberStyleCancelKeepsTheSettings)
{
    m_settei.useKind = 3;
    CDialogDriverScope driver(IDD_COM120_INPUTKOU, [&](CDialogUser& user) {
        // Chooses another style and toggles an option of the third one, so that both the selection
        // and an option have something to lose on Cancel.
        user.ClickCell(IDC_INPUTKOU_GRID, 1, 2);
        user.ClickCell(IDC_INPUTKOU_GRID, 3, 3);
        user.Click(IDCANCEL);
    });
    CCom120_InputKou dialog;
    dialog.SetSettei(&m_settei);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_settei.useKind, 3);
    EXPECT_EQ(m_settei.katakana, 0);
}

TEST_F(SmallDialogTest, BatchThicknessFieldAndEnter)
{
    bool movedOn = false;
    CDialogDriverScope driver(IDD_COM120_INPUTHAN, [&](CDialogUser& user) {
        EXPECT_EQ(Text(user.GetText(IDC_INPUTHAN_VALUE)), "0.4");
        user.Focus(IDC_INPUTHAN_VALUE);
        user.PressKey(VK_RETURN);   // moves on instead of closing
        // Both parts matter: the dialog must still be open after Enter, and the focus must have
        // moved from the value to the cursor option.
        movedOn = user.IsOpen() && CWnd::GetFocus() == user.GetControl(IDC_INPUTHAN_CURSOR);
        user.Type(IDC_INPUTHAN_VALUE, "1000");   // outside the field's range: kept as it was
        user.Type(IDC_INPUTHAN_VALUE, "1.25");
        user.PressDefaultButton();
    });
    CCom120_InputHanDlg dialog;
    dialog.SetHan(0.4);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(movedOn);
    // The thickness is kept to one decimal and a half is rounded up: 1.25 becomes 1.3. The
    // tolerance is needed because 1.3 has no exact binary form.
    EXPECT_NEAR(dialog.GetHan(), 1.3, 1e-9);
    EXPECT_EQ(dialog.GetCursorFlag(), 0);
}

TEST_F(SmallDialogTest, NamingBasisShownBesideTheSuffix)
{
    // 1 names the types by anchor length and 0 by total length; the caption beside the suffix has
    // to follow the choice at once, before OK.
    m_settei.ancName = 1;
    m_settei.yobina = " 種";
    m_settei.eda = 0;
    std::vector<std::string> basis;
    CDialogDriverScope driver(IDD_COM120_INPUTNAME, [&](CDialogUser& user) {
        basis.push_back(Text(user.GetText(IDC_INPUTNAME_BASIS)));
        user.Click(IDC_INPUTNAME_TENDON);
        basis.push_back(Text(user.GetText(IDC_INPUTNAME_BASIS)));
        user.SetCheck(IDC_INPUTNAME_EDA, 1);
        user.PressDefaultButton();
    });
    CCom120_InputNameDlg dialog;
    dialog.SetSettei(&m_settei);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(basis, (std::vector<std::string>{"アンカー長", "全長"}));
    EXPECT_EQ(m_settei.ancName, 0);
    EXPECT_EQ(m_settei.eda, 1);
    // The leading space is part of the suffix and must survive the round trip through the edit
    // field.
    EXPECT_EQ(Text(m_settei.yobina), " 種");
}

// Both output-column dialogs: the soil-only box greys the five soil boxes and keeps their ticks, the
// reset followed by Cancel changes nothing, OK stores every box.
TEST_F(SmallDialogTest, OutputColumnsGreySoilsKeepTicksAndResetOnlyTheCopy)
{
    // The two dialogs differ in control ids and in the settings array they write, so each case
    // carries its ids, a function that runs its dialog and two readers for its flags. One body can
    // then test both.
    struct Case {
        UINT id;
        int soilOnly, firstSoil, reset;
        std::function<INT_PTR(CAncSettei*)> run;
        std::function<int(const CAncSettei&)> soilOnlyFlag, firstSoilFlag;
    };
    // In both arrays element 0 is the soil-only flag and element 1 the first soil box; 1311 and
    // 1332 are the control ids of those first boxes.
    const Case cases[] = {
        {IDD_COM120_SETTEI, IDC_SETTEI_SOIL_ONLY, 1311, IDC_SETTEI_RESET,
         [](CAncSettei* s) { CCom120_SetteiDlg d; d.SetSettei(s); return d.DoModal(); },
         [](const CAncSettei& s) { return s.ancCad3[0]; }, [](const CAncSettei& s) { return s.ancCad3[1]; }},
        {IDD_COM120_SETTEI_2, IDC_SETTEI2_SOIL_ONLY, 1332, IDC_SETTEI2_RESET,
         [](CAncSettei* s) { CCom120_SetteiDlg_2 d; d.SetSettei(s); return d.DoModal(); },
         [](const CAncSettei& s) { return s.TypeCad2[0]; }, [](const CAncSettei& s) { return s.TypeCad2[1]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CAncSettei settei;
        settei.InitData();
        const int firstSoil = c.firstSoilFlag(settei);
        // Cancel after a reset and a change: nothing changes.
        CAncSettei before;
        // A separate copy to compare with, taken before the dialog gets a pointer to settei.
        before.Copy(&settei);
        {
            // The inner block ends this driver before the second one for the same dialog id is
            // created, so the cancelling script cannot answer the second run.
            CDialogDriverScope driver(c.id, [&](CDialogUser& user) {
                user.Click(c.soilOnly);
                user.Click(c.reset);
                user.Click(IDCANCEL);
            });
            EXPECT_EQ(c.run(&settei), IDCANCEL);
        }
        EXPECT_EQ(c.soilOnlyFlag(settei), c.soilOnlyFlag(before));
        EXPECT_EQ(c.firstSoilFlag(settei), firstSoil);
        // Soil-only on: the soil boxes greyed with their ticks, which OK stores.
        bool greyed = false, enabledAgain = false;
        {
            CDialogDriverScope driver(c.id, [&](CDialogUser& user) {
                // The tick is set before soil-only is switched off and on again, so the box is
                // seen enabled first and then greyed with its tick still there.
                user.SetCheck(c.firstSoil, 1);
                user.SetCheck(c.soilOnly, 0);
                enabledAgain = user.IsEnabled(c.firstSoil);
                user.SetCheck(c.soilOnly, 1);
                greyed = !user.IsEnabled(c.firstSoil) && user.GetCheck(c.firstSoil) == 1;
                user.PressDefaultButton();
            });
            EXPECT_EQ(c.run(&settei), IDOK);
        }
        EXPECT_TRUE(enabledAgain);
        EXPECT_TRUE(greyed);
        EXPECT_EQ(c.soilOnlyFlag(settei), 1);
        // A greyed box is still stored: OK reads its tick, not whether it is enabled.
        EXPECT_EQ(c.firstSoilFlag(settei), 1);
    }
}

TEST_F(SmallDialogTest, BatchMergeOptionsAreStoredOnOkOnly)
{
    m_settei.hanTogo = 1;
    m_settei.sakuTogo = 0;
    CDialogDriverScope driver(IDD_COM120_TOGO, [&](CDialogUser& user) {
        EXPECT_EQ(user.GetCheck(IDC_TOGO_HAN), 1);
        // Both options are turned to the opposite of their starting values, so either one slipping
        // through Cancel would show.
        user.SetCheck(IDC_TOGO_HAN, 0);
        user.SetCheck(IDC_TOGO_SAKU, 1);
        user.Click(IDCANCEL);
    });
    CCom120_TogoDlg dialog;
    dialog.SetSettei(&m_settei);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(m_settei.hanTogo, 1);
    EXPECT_EQ(m_settei.sakuTogo, 0);
}

// Each help dialog opens with its texts and closes with "閉じる"; the two with pictures draw them.
TEST_F(SmallDialogTest, HelpDialogsShowTheirTextsAndPictures)
{
    struct Case {
        UINT id;
        const char* caption;
        const char* text;   // a part of one of its texts
        UINT bitmap;        // 0: none
        std::function<INT_PTR()> run;
    };
    // The last dialogs' texts are looked for as parts of what is drawn, so a case needs one
    // characteristic phrase and not the full wording.
    const Case cases[] = {
        {IDD_COM120_KAISETU_ITIRAN, "操作方法", "全長(テンドン長) ＝ アンカー長 ＋ 緊張余長", IDB_ANC_SECTION,
         [] { CCom120_KaisetuItiranDlg d; return d.DoModal(); }},
        {IDD_COM120_KAISETU_HAITI, "操作方法", "ここから左側のアンカーを削除", 0,
         [] { CCom120_KaisetuHaitiDlg d; return d.DoModal(); }},
        {IDD_COM120_KAISETU_HOKAN, "補間方法について", "アンカー配置　平面図", IDB_ANC_HOKAN_PLAN,
         [] { CCom120_KaisetuHokanDlg d; return d.DoModal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string caption, texts;
        int picture = 0;
        CDialogDriverScope driver(c.id, [&](CDialogUser& user) {
            CString title;
            user.GetDialog()->GetWindowText(title);
            caption = Text(title);
            // The recorder is declared before the device context that draws on it, so it is
            // destroyed after it.
            CRecordingSurface recorder;
            CDC dc;
            ASSERT_TRUE(dc.CreateSurfaceDC(&recorder));
            DrawDialogPicture(user.GetDialog()->m_hWnd, dc);
            // Each text ends with a line break, so a phrase cannot be matched across two
            // neighbouring texts by accident.
            for (const std::string& text : recorder.Texts())
                texts += text + "\n";
            // Only a bitmap copy with a source wider than 100 counts as the picture; smaller ones
            // are ignored, which lets the case without a picture expect exactly 0.
            for (const RecordedPrimitive& primitive : recorder.Primitives())
                if (primitive.kind == PrimitiveKind::Blt && primitive.sourceWidth > 100)
                    ++picture;
            user.Click(IDCANCEL);
        });
        EXPECT_EQ(c.run(), IDCANCEL);
        EXPECT_EQ(caption, c.caption);
        EXPECT_NE(texts.find(c.text), std::string::npos) << texts;
        EXPECT_EQ(picture, c.bitmap ? 1 : 0);
        if (c.bitmap) {
            const BitmapResource* bitmap = FindBitmapResource(c.bitmap);
            ASSERT_NE(bitmap, nullptr);
            // Not a blank: several colours.
            std::vector<COLORREF> colours(bitmap->pixels);
            std::sort(colours.begin(), colours.end());
            EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 4);
        }
    }
}

TEST_F(SmallDialogTest, TheDetailsHelpButtonOpensTheInterpolationHelp)
{
    CAncArray anchors;
    anchor_samples::MakeGrid(anchors, 1, 2);
    bool helped = false;
    // Both drivers are in place before DoModal because the dialogs nest: the click on the help
    // button opens the second dialog inside the first one's script and returns once the help
    // script has cancelled it. The outer Cancel follows only then.
    CDialogDriverScope help(IDD_COM120_KAISETU_HOKAN, [&](CDialogUser& user) {
        helped = true;
        user.Click(IDCANCEL);
    });
    CDialogDriverScope driver(IDD_COM120_HOKAN, [&](CDialogUser& user) {
        user.Click(IDC_HOKAN_HELP);
        user.Click(IDCANCEL);
    });
    CCom120_HokanDlg dialog;
    dialog.SetData(&anchors, 0, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The outer dialog would return IDCANCEL without any help as well, so this flag is what shows
    // that the button opened it.
    EXPECT_TRUE(helped);
}

} // namespace
