// The settings of the site and its blocks (dialog 139) opened from the input dialog: cut blocks listed
// before OK discards them, Cancel keeping everything, the table joins (cleared by a cut, one block
// releasing its joined blocks), the empty last line, continuing numbers, "新規ブロック" when none is left,
// the ranges refused at OK, and the font list of the table details (dialog 142).
#include "tests/slopeworks/area/SlopeAreaFixture.h"

#include "slopeworks/frames/Com103_Dlg.h"

#include "platform/window/Menu.h"

namespace {

class SlopeAreaSettingsTest : public SlopeAreaFixture {
protected:
    void SetUp() override
    {
        SlopeAreaFixture::SetUp();
        CBlockArray& site = CCom100::trBlockArray;
        site.Add(MakeBlock({{3, 4, 5}, {5, 4, 3}}, "A"));
        site.Add(MakeBlock({{3, 4, 5}}, "B"));
        site.Add(MakeBlock({{3, 4, 5}}, "C"));
        site.GetBlock(1)->m_Group = 0;
        site.RenumberBlocks();
    }
    // The input dialog opens the settings with the script, then closes.
    void RunSettings(std::function<void(CDialogUser&)> script)
    {
        Driver().AnswerDialog(IDD_COM100_SETTINGS, script);
        Answer([](CDialogUser& user, int) {
            EXPECT_TRUE(user.Click(IDC_COM100_SETTING));
            user.Click(IDCANCEL);
        });
        ASSERT_TRUE(Driver().Start("CCom100"));
    }
    static CCom100_Dlg3& SettingsOf(CDialogUser& user) { return *static_cast<CCom100_Dlg3*>(user.GetDialog()); }
    // The block list's right-click menu, answered with the command.
    static void ListMenu(CDialogUser& user, UINT command)
    {
        PushTrackPopupMenuAnswer(command);
        user.GetDialog()->SendMessage(WM_CONTEXTMENU, (WPARAM)user.GetControl(IDC_COM100_BLOCK_LIST)->m_hWnd, 0);
    }
    static std::vector<std::string> ListLines(CDialogUser& user)
    {
        CListBox* list = &SettingsOf(user).m_List;
        std::vector<std::string> lines;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            lines.push_back(line.GetString());
        }
        return lines;
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < (int)CCom100::trBlockArray.GetSize(); ++i)
            names.push_back(CCom100::trBlockArray.GetBlock(i)->m_Name.GetString());
        return names;
    }
};

using Lines = std::vector<std::string>;

} // namespace

// Cutting B clears every join, also C's; OK lists the cut blocks and Cancel on the question keeps the
// dialog; the next OK discards them.
TEST_F(SlopeAreaSettingsTest, CutBlocksAreListedBeforeOKDiscardsThem)
{
    CCom100::trBlockArray.GetBlock(2)->m_Group = 0;
    Lines before, afterB, afterC;
    bool stayed = false;
    RunSettings([&](CDialogUser& user) {
        before = ListLines(user);
        EXPECT_TRUE(user.Choose(IDC_COM100_BLOCK_LIST, 1));
        ListMenu(user, ID_COM100_CUT_BLOCK);
        afterB = ListLines(user);
        EXPECT_TRUE(user.Choose(IDC_COM100_BLOCK_LIST, 1));
        ListMenu(user, ID_COM100_CUT_BLOCK);
        afterC = ListLines(user);
        PushMessageBoxAnswer(IDCANCEL);
        user.Click(IDOK);
        stayed = user.IsOpen();
        PushMessageBoxAnswer(IDOK);
        user.Click(IDOK);
    });
    EXPECT_EQ(before, (Lines{"A", "B                   → A", "C                   → A", ""}));
    EXPECT_EQ(afterB, (Lines{"A", "C", ""}));
    EXPECT_EQ(afterC, (Lines{"A", ""}));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(GetMessageBoxLog().size(), 2u);
    EXPECT_EQ(std::string(GetMessageBoxLog()[0].text.GetString()), std::string(kCom100AskDiscardCut).append("    B\n    C\n"));
    EXPECT_EQ(Names(), (Lines{"A"}));
}

TEST_F(SlopeAreaSettingsTest, CancelKeepsEverything)
{
    RunSettings([](CDialogUser& user) {
        user.Choose(IDC_COM100_BLOCK_LIST, 0);
        ListMenu(user, ID_COM100_CUT_BLOCK);
        user.Type(IDC_COM100_SITE, "変えた");
        user.Click(IDCANCEL);
    });
    EXPECT_EQ(Names(), (Lines{"A", "B", "C"}));
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(1)->m_Group, 0);
    EXPECT_EQ(CCom100::trBlockArray.m_SiteName, "");
}

// Joining with one block selected releases the blocks joined to it; with several, the later ones join
// the first. The empty line alone offers no cut and no renaming.
TEST_F(SlopeAreaSettingsTest, TableJoinsAndTheEmptyLine)
{
    Lines released, joined;
    RunSettings([&](CDialogUser& user) {
        user.Choose(IDC_COM100_BLOCK_LIST, 3);
        ListMenu(user, ID_COM100_CUT_BLOCK);
        ListMenu(user, ID_COM100_RENAME_BLOCK);
        EXPECT_EQ(ListLines(user).size(), 4u) << "nothing cut";
        EXPECT_EQ(user.IsEnabled(IDC_COM100_HEAD), TRUE);
        user.Choose(IDC_COM100_BLOCK_LIST, 0);
        ListMenu(user, ID_COM100_JOIN_TABLES);
        released = ListLines(user);
        user.Choose(IDC_COM100_BLOCK_LIST, 0);
        user.Choose(IDC_COM100_BLOCK_LIST, 2, MK_CONTROL);
        ListMenu(user, ID_COM100_JOIN_TABLES);
        joined = ListLines(user);
        user.Click(IDOK);
    });
    EXPECT_EQ(released, (Lines{"A", "B", "C", ""}));
    EXPECT_EQ(joined[2], "C                   → A");
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(2)->m_Group, 0);
}

// A block that continues numbering ignores a typed first number; one that does not takes it, and the
// blocks after it follow.
TEST_F(SlopeAreaSettingsTest, ContinuingBlocksFollowThePreviousOne)
{
    RunSettings([](CDialogUser& user) {
        user.Choose(IDC_COM100_BLOCK_LIST, 1);
        EXPECT_EQ(user.GetCheck(IDC_COM100_HEAD_FLAG), 1);
        EXPECT_EQ(user.GetText(IDC_COM100_HEAD), "3");
        user.SetCheck(IDC_COM100_HEAD_FLAG, 0);
        user.Type(IDC_COM100_HEAD, "10");
        user.Focus(IDC_COM100_SITE);
        user.Choose(IDC_COM100_BLOCK_LIST, 2);
        EXPECT_EQ(user.GetText(IDC_COM100_HEAD), "11");
        user.Type(IDC_COM100_HEAD, "50");
        user.Focus(IDC_COM100_SITE);
        user.Click(IDOK);
    });
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(1)->m_Head, 10);
    EXPECT_EQ(CCom100::trBlockArray.GetBlock(2)->m_Head, 11) << "continuing: the typed 50 is ignored";
}

TEST_F(SlopeAreaSettingsTest, NoBlockLeftGivesANewBlock)
{
    RunSettings([](CDialogUser& user) {
        for (int i = 0; i < 3; ++i)
            user.Choose(IDC_COM100_BLOCK_LIST, i, i == 0 ? 0 : MK_CONTROL);
        ListMenu(user, ID_COM100_CUT_BLOCK);
        PushMessageBoxAnswer(IDOK);
        user.Click(IDOK);
    });
    EXPECT_EQ(Names(), (Lines{kCom100NewBlockName}));
}

TEST_F(SlopeAreaSettingsTest, RangesAreRefusedAtOK)
{
    struct Case {
        int id;
        const char* text;
    };
    for (const Case& c : {Case{IDC_COM100_SCALE, "0"}, Case{IDC_COM100_SCALE, "10001"}, Case{IDC_COM100_KETA1, "4"},
                          Case{IDC_COM100_KETA2, "4"}}) {
        bool open = false;
        RunSettings([&](CDialogUser& user) {
            user.Type(c.id, c.text);
            user.Click(IDOK);
            open = user.IsOpen();
            user.Click(IDCANCEL);
        });
        EXPECT_TRUE(open) << c.text;
    }
    EXPECT_EQ(CCom100::trBlockArray.m_Scale, 100.0);
}

// The table details list the stroke font first, then the faces the platform enumerates, in its order;
// the site's font is found among them.
TEST_F(SlopeAreaSettingsTest, TheFontListOfTheTableDetails)
{
    std::vector<std::string> shown;
    std::string chosen;
    Driver().AnswerDialog(IDD_COM100_TABLE, [&](CDialogUser& table) {
        CComboBox& fonts = static_cast<CCom100_Dlg6*>(table.GetDialog())->m_ComboFont;
        for (int i = 0; i < fonts.GetCount(); ++i) {
            CString name;
            fonts.GetLBText(i, name);
            shown.push_back(name.GetString());
        }
        chosen = table.GetText(IDC_COM100_FONT).GetString();
        table.Click(IDOK);
    });
    RunSettings([](CDialogUser& user) {
        EXPECT_TRUE(user.Click(IDC_COM100_TABLE_DETAIL));
        user.Click(IDOK);
    });
    std::vector<std::string> expected;
    for (const FrameLabelFont& font : BuildFrameLabelFonts())
        expected.push_back(font.name.GetString());
    EXPECT_EQ(shown, expected);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "ＭＳ ゴシック");
    EXPECT_LE(shown.size(), 300u);
    EXPECT_EQ(chosen, "ＭＳ ゴシック");
}
