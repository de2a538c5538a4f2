// The material pull of the anchor dialog's common page ("VELDORから代入") against the peer that plays the
// anchor design program in a process of its own: the start with the page's window handle, the DDE
// conversation the program sees, the answer in the page's fields and the grid; then the answers that
// change nothing, the program that goes away, the program that never answers, the missing program, the
// program that never serves, and material texts longer than the poke buffer. After each: the pull's flag
// down and the dialog enabled.
#include "tests/slopeworks/anchors/VeldorPeerFixture.h"

#include "platform/ipc/Dde.h"
#include "slopeworks/anchors/Com120_Dlg_5.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

struct PageState {
    std::string texts[4];
    std::string yotyou;          // the text of 1200
    std::string sakukoukei;      // the text of 1160
    double gridYotyou = 0.0;
    int gridSakukoukei = 0;
    int pulling = -1;
    bool dialogEnabled = false;
};

bool operator==(const PageState& a, const PageState& b)
{
    return a.texts[0] == b.texts[0] && a.texts[1] == b.texts[1] && a.texts[2] == b.texts[2] &&
           a.texts[3] == b.texts[3] && a.yotyou == b.yotyou && a.sakukoukei == b.sakukoukei &&
           a.gridYotyou == b.gridYotyou && a.gridSakukoukei == b.gridSakukoukei && a.pulling == b.pulling &&
           a.dialogEnabled == b.dialogEnabled;
}

std::ostream& operator<<(std::ostream& out, const PageState& s)
{
    return out << s.texts[0] << "|" << s.texts[1] << "|" << s.texts[2] << "|" << s.texts[3] << "|1200 " << s.yotyou
               << "|1160 " << s.sakukoukei << "|grid " << s.gridYotyou << " " << s.gridSakukoukei << "|pulling "
               << s.pulling << "|enabled " << s.dialogEnabled;
}

class VeldorMaterialPullTest : public VeldorPeerFixture {
protected:
    void SetUp() override
    {
        VeldorPeerFixture::SetUp();
        SetClock(nullptr);   // the program starts in real time
        CAncArray& grid = CCom120::m_anchor;
        grid.m_strKouzai = "鋼材X";
        grid.m_strKouhou = "工法X";
        grid.m_strKikaku = "規格X";
        grid.m_strYobina = "呼X";
        grid.m_dYotyou = 2.0;
        grid.m_nSakukoukei = 90;
    }
    void TearDown() override
    {
        DdeSetAdviseWaitLimit(0);
        VeldorPeerFixture::TearDown();
    }

    // The dialog opened on the common page, its pull pressed; the page's state before and after it and
    // the page's window handle.
    void Pull(PageState& before, PageState& after, HWND& page)
    {
        m_ui.Drive(IDD_COM120, [&](CDialogUser& user) {
            auto* common = static_cast<CCom120_Dlg_5*>(DialogOf(user).GetPage(kCom120PageCommon));
            page = common->m_hWnd;
            before = StateOf(user, *common);
            EXPECT_TRUE(user.Page(IDD_COM120_DLG_5).Click(IDC_ANC5_VELDOR));
            after = StateOf(user, *common);
            user.Click(IDCANCEL);
        });
        CCom120_Dlg dialog(nullptr);
        dialog.SetAncData(&CCom120::m_anchor, &CCom120::m_ancType, &CCom120::m_ancSettei, kCom120PageCommon);
        dialog.DoModal();
    }

    static PageState StateOf(CDialogUser& user, CCom120_Dlg_5& common)
    {
        const CDialogUser page = user.Page(IDD_COM120_DLG_5);
        PageState state;
        const int ids[4] = {IDC_ANC5_KOUZAI, IDC_ANC5_KOUHOU, IDC_ANC5_KIKAKU, IDC_ANC5_YOBINA};
        for (int i = 0; i < 4; i++)
            state.texts[i] = page.GetText(ids[i]).GetString();
        state.yotyou = page.GetText(IDC_ANC5_YOTYOU).GetString();
        state.sakukoukei = page.GetText(IDC_ANC5_SAKUKOUKEI).GetString();
        state.gridYotyou = DialogOf(user).m_pAnc->m_dYotyou;
        state.gridSakukoukei = DialogOf(user).m_pAnc->m_nSakukoukei;
        state.pulling = common.m_bPulling;
        state.dialogEnabled = IsWindowEnabled(DialogOf(user).m_hWnd) != FALSE;
        return state;
    }

    // The conversation the program saw, without the start line.
    std::vector<std::string> Conversation() const
    {
        std::vector<std::string> lines = Record();
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }
};

TEST_F(VeldorMaterialPullTest, TheAnswerFillsThePageAndReachesTheGrid)
{
    const fs::path program = InstallProgram("Veldor");
    setenv("ZELVA_PEER_REPLY", " PC鋼より線 ,工法B,規格2,E5-7,1250,0,0,0,135,", 1);
    PageState before, after;
    HWND page = nullptr;
    Pull(before, after, page);

    ASSERT_TRUE(WaitFor([&] { return Recorded("disconnect"); }));
    const std::vector<std::string> record = Record();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.front(), "command-line /DDE#" + std::to_string((int)(intptr_t)page));
    EXPECT_EQ(Conversation(), (std::vector<std::string>{"connect VeldorTopic", "execute SET_TENDON",
                                                        "poke SET_TENDON 鋼材X,工法X,規格X,呼X,",
                                                        "advise-start SET_TENDON", "advise-stop SET_TENDON",
                                                        "disconnect"}));
    EXPECT_EQ(after.texts[0], "PC鋼より線");
    EXPECT_EQ(after.texts[1], "工法B");
    EXPECT_EQ(after.texts[2], "規格2");
    EXPECT_EQ(after.texts[3], "E5-7");
    EXPECT_EQ(after.gridYotyou, 1.25);
    EXPECT_EQ(after.gridSakukoukei, 135);
    EXPECT_EQ(after.sakukoukei, "135");
    EXPECT_EQ(after.pulling, 0);
    EXPECT_TRUE(after.dialogEnabled);
    // The program stays running afterwards.
    EXPECT_EQ(OwnProcessSnapshot::Named("VELDOR").size(), 1u);
}

// Answers that change nothing or only part, and programs that go away without answering.
TEST_F(VeldorMaterialPullTest, AnswersThatChangeNothingOrPartLeaveTheRestAsItWas)
{
    enum class Change { Nothing, FirstTwoTexts, TextsAndYotyou };
    const struct {
        const char* name;
        const char* reply;   // nullptr: none set
        bool hold;           // the program never answers and keeps its window
        bool kill;           // ... and is killed while the dialog waits
        Change change;
    } cases[] = {
        {"short answer", "鋼材Y,工法Y,規格Y,呼Y,1500,0,", false, false, Change::TextsAndYotyou},
        {"unreadable numbers", "鋼材Y,工法Y,規格Y,呼Y,1500,x,x,x,abc,", false, false, Change::TextsAndYotyou},
        {"two fields", "鋼材Y,工法Y,", false, false, Change::FirstTwoTexts},
        {"empty first field", " ,工法Y,規格Y,呼Y,1500,0,0,0,120,", false, false, Change::Nothing},
        {"window closed without answer", "", false, false, Change::Nothing},
        {"killed while waited for", nullptr, true, true, Change::Nothing},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        fs::remove_all(m_folder / "Veldor");
        fs::remove(m_record);
        InstallProgram("Veldor");
        if (entry.reply)
            setenv("ZELVA_PEER_REPLY", entry.reply, 1);
        else
            unsetenv("ZELVA_PEER_REPLY");
        if (entry.hold)
            setenv("ZELVA_PEER_HOLD", "1", 1);
        else
            unsetenv("ZELVA_PEER_HOLD");
        std::thread killer;
        if (entry.kill) {
            killer = std::thread([this] {
                if (WaitFor([&] { return Recorded("advise-start SET_TENDON"); }))
                    for (long pid : OwnProcessSnapshot::Named("VELDOR"))
                        kill((pid_t)pid, SIGKILL);
            });
        }
        PageState before, after;
        HWND page = nullptr;
        Pull(before, after, page);
        if (killer.joinable())
            killer.join();
        PageState expected = before;
        if (entry.change == Change::FirstTwoTexts) {
            expected.texts[0] = "鋼材Y";
            expected.texts[1] = "工法Y";
        }
        if (entry.change == Change::TextsAndYotyou) {
            expected.texts[0] = "鋼材Y";
            expected.texts[1] = "工法Y";
            expected.texts[2] = "規格Y";
            expected.texts[3] = "呼Y";
            expected.yotyou = after.yotyou;
            expected.gridYotyou = 1.5;
        }
        EXPECT_EQ(after, expected);
        EXPECT_EQ(after.pulling, 0);
        EXPECT_TRUE(after.dialogEnabled);
        EXPECT_TRUE(Recorded("advise-start SET_TENDON"));
        EXPECT_TRUE(m_ui.BoxTexts().empty());
        OwnProcessSnapshot::EndOwnProcesses();
    }
}

// A program that takes the conversation and never answers, its window kept, is given the advise wait
// limit (lowered here): then the conversation ends, nothing changes and the box says who did not answer.
TEST_F(VeldorMaterialPullTest, AProgramThatNeverAnswersIsGivenUp)
{
    InstallProgram("Veldor");
    setenv("ZELVA_PEER_HOLD", "1", 1);
    DdeSetAdviseWaitLimit(200);
    PageState before, after;
    HWND page = nullptr;
    Pull(before, after, page);

    ASSERT_EQ(m_ui.Boxes().size(), 1u);
    EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), kVeldorNoAnswerMessage);
    EXPECT_EQ(m_ui.Boxes().back().type & MB_ICONMASK, (UINT)MB_ICONWARNING);
    EXPECT_EQ(after, before);
    EXPECT_EQ(after.pulling, 0);
    EXPECT_TRUE(after.dialogEnabled);
    ASSERT_TRUE(WaitFor([&] { return Recorded("disconnect"); }));
    EXPECT_EQ(Conversation(), (std::vector<std::string>{"connect VeldorTopic", "execute SET_TENDON",
                                                        "poke SET_TENDON 鋼材X,工法X,規格X,呼X,",
                                                        "advise-start SET_TENDON", "advise-stop SET_TENDON",
                                                        "disconnect"}));
    // The program is left running, as after a connect that timed out.
    EXPECT_EQ(OwnProcessSnapshot::Named("VELDOR").size(), 1u);
}

// A program path that names no readable file asks for the link setting again and starts nothing; a
// program that starts but never serves is given 25 seconds of the platform clock.
TEST_F(VeldorMaterialPullTest, AMissingProgramOrOneThatNeverServesIsReported)
{
    const fs::path notAProgram = m_folder / "VELDOR.txt";
    std::ofstream(notAProgram) << "not a program\n";
    const struct {
        const char* name;
        std::string path;
        const char* box;
        UINT icon;
        bool waits;
    } cases[] = {
        {"empty path", "", kVeldorNoProgramMessage, MB_ICONQUESTION, false},
        {"missing file", (m_folder / "missing" / "VELDOR").string(), kVeldorNoProgramMessage, MB_ICONQUESTION, false},
        {"never serves", notAProgram.string(), kVeldorTimedOutMessage, MB_ICONWARNING, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        SetClock(&m_clock);
        SetProgramPath(entry.path);
        const ULONGLONG start = m_clock.TickMilliseconds();
        const std::size_t boxes = m_ui.Boxes().size();
        PageState before, after;
        HWND page = nullptr;
        Pull(before, after, page);
        ASSERT_EQ(m_ui.Boxes().size(), boxes + 1);
        EXPECT_STREQ(m_ui.Boxes().back().text.GetString(), entry.box);
        EXPECT_EQ(m_ui.Boxes().back().type & MB_ICONMASK, entry.icon);
        const ULONGLONG waited = m_clock.TickMilliseconds() - start;
        if (entry.waits) {
            EXPECT_GT(waited, 25000u);
            EXPECT_LT(waited, 27000u);
        } else {
            EXPECT_LT(waited, 1000u);
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(after.pulling, 0);
        EXPECT_TRUE(after.dialogEnabled);
        EXPECT_TRUE(OwnProcessSnapshot::Named("VELDOR").empty());
    }
}

// Material texts of 1,200 bytes are poked cut to 999 bytes at most, never inside a double-byte character.
TEST_F(VeldorMaterialPullTest, LongMaterialTextsAreCutBeforeTheBufferEnds)
{
    CString kouzai;
    for (int i = 0; i < 600; i++)
        kouzai += "鋼";
    ASSERT_EQ(kouzai.GetLength(), 1200);
    CCom120::m_anchor.m_strKouzai = kouzai;
    InstallProgram("Veldor");
    setenv("ZELVA_PEER_REPLY", "A,B,C,D,1000,0,0,0,100,", 1);
    PageState before, after;
    HWND page = nullptr;
    Pull(before, after, page);
    ASSERT_TRUE(WaitFor([&] { return Recorded("disconnect"); }));
    EXPECT_EQ(before.texts[0].size(), 1200u);
    EXPECT_TRUE(Recorded("poke SET_TENDON " + std::string(kouzai.Left(998).GetString())));
    EXPECT_EQ(after.texts[0], "A");
    EXPECT_EQ(after.gridYotyou, 1.0);
    EXPECT_EQ(after.pulling, 0);
}

} // namespace
