// Message boxes: the record of every box, answers from the script, the default button of each box type,
// string-resource prompts and the terminal prompt.
#include "platform/window/Application.h"
#include "platform/window/Console.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Checks where a message box gets its answer and what is recorded about it. A box takes the next
// scripted answer, or its default button when the script is empty; with the script removed, it
// asks on the console. The fixture clears the shared log and installs an empty script before each
// test, so a box turns to the console only where a test removes the script. Afterwards it removes
// the script, ends the console redirection and clears the log. Two parameterized suites build on
// it, one for default buttons and one for typed answers.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearMessageBoxLog();
        SetMessageBoxScript({});
    }
    void TearDown() override
    {
        RemoveMessageBoxScript();
        ConsoleRedirect(nullptr, nullptr);
        ClearMessageBoxLog();
    }
};

struct DefaultCase {
    UINT type;
    int answer;
};

class DefaultButtonTest : public MessageBoxTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultButtonTest, AnEmptyScriptTakesTheDefaultButton)
{
    EXPECT_EQ(AfxMessageBox("?", GetParam().type), GetParam().answer);
    // The same rule asked for directly, without a box, must agree with the answer the box gave.
    EXPECT_EQ(MessageBoxDefaultAnswer(GetParam().type), GetParam().answer);
}

// The default flag picks a button by its place: for MB_YESNO with MB_DEFBUTTON2 that is the
// second, No, and the icon flag changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Types, DefaultButtonTest,
    ::testing::Values(DefaultCase{MB_OK, IDOK}, DefaultCase{MB_OKCANCEL, IDOK},
                      DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}, DefaultCase{MB_YESNO, IDYES},
                      DefaultCase{MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
                      DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                      DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                      DefaultCase{MB_RETRYCANCEL, IDRETRY}, DefaultCase{MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
                      // A default button past the last one falls back to the first.
                      DefaultCase{MB_YESNO | MB_DEFBUTTON3, IDYES}, DefaultCase{MB_OK | MB_DEFBUTTON4, IDOK}));

TEST_F(MessageBoxTest, ScriptedAnswersAreTakenInOrderAndEveryBoxIsRecorded)
{
    // AfxMessageBox takes its caption from the application object, so one must exist before the
    // first box.
    CWinApp app("ZELVA5");
    // Two answers for three boxes: the third finds the script empty and gets OK by default.
    SetMessageBoxScript({IDNO, IDCANCEL});
    EXPECT_EQ(AfxMessageBox("保存しますか？", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(PendingMessageBoxAnswers(), 0);
    EXPECT_EQ(MessageBox(nullptr, "no caption", nullptr, MB_OK), IDOK);   // script used up: default

    const std::vector<MessageBoxRecord>& log = GetMessageBoxLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "保存しますか？");
    EXPECT_EQ(log[0].caption, "ZELVA5");   // the application's name
    EXPECT_EQ(log[0].type, (UINT)(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(log[0].answer, IDNO);
    EXPECT_EQ(log[1].caption, "caption");
    // A null caption becomes this fixed title, not the application's name, although an application
    // object exists.
    EXPECT_EQ(log[2].caption, "エラー");
    EXPECT_EQ(log[2].answer, IDOK);
}

TEST_F(MessageBoxTest, APromptByIdComesFromTheResourceChain)
{
    AfxGetResourceModule(AfxGetInstanceHandle())->AddString(61001, "範囲外です");
    EXPECT_EQ(AfxMessageBox(61001, MB_OK), IDOK);
    EXPECT_EQ(AfxMessageBox(61002, MB_OK), IDOK);   // no such string: an empty prompt
    // The resource module outlives the test, so the string is taken out again. The log is read
    // only afterwards and still has the prompt's text.
    AfxGetResourceModule(AfxGetInstanceHandle())->RemoveString(61001);
    ASSERT_EQ(GetMessageBoxLog().size(), 2u);
    EXPECT_EQ(GetMessageBoxLog()[0].text, "範囲外です");
    EXPECT_EQ(GetMessageBoxLog()[1].text, "");
}

TEST_F(MessageBoxTest, CWndMessageBoxRecordsItsWindowAsOwner)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "Top", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
    // The answer joins the empty script that SetUp installed.
    PushMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(wnd.MessageBox("again?", "title", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(GetMessageBoxLog().size(), 1u);
    EXPECT_EQ(GetMessageBoxLog()[0].owner, wnd.m_hWnd);
}

struct ConsoleCase {
    const char* input;
    int answer;
};

class ConsoleBoxTest : public MessageBoxTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleBoxTest, WithoutAScriptTheTerminalAnswers)
{
    // SetUp left an empty script in place, which would answer with the default button before any
    // input was read.
    RemoveMessageBoxScript();
    std::istringstream in(GetParam().input);
    std::ostringstream out;
    ConsoleRedirect(&in, &out);
    // The second button is the default, so falling back gives No and can be told apart from
    // choosing the first button, Yes.
    EXPECT_EQ(MessageBox(nullptr, "削除しますか？", "確認", MB_YESNOCANCEL | MB_DEFBUTTON2), GetParam().answer);
    // The text reaches the terminal as UTF-8, with the buttons listed.
    std::string shown = out.str();
    EXPECT_NE(shown.find(reinterpret_cast<const char*>(u8"削除しますか？")), std::string::npos);
    EXPECT_NE(shown.find(reinterpret_cast<const char*>(u8"[1] はい (y)")), std::string::npos);
    EXPECT_NE(shown.find(reinterpret_cast<const char*>(u8"[3] キャンセル (c)")), std::string::npos);
}

// In "9\nxyz\n3\n", 9 is outside the three buttons and xyz is no key, so both are passed over and
// 3 picks Cancel. The overlong number is passed over too; then the input ends and the default, No,
// is the answer.
INSTANTIATE_TEST_SUITE_P(Inputs, ConsoleBoxTest,
                         ::testing::Values(ConsoleCase{"1\n", IDYES}, ConsoleCase{"y\n", IDYES},
                                           ConsoleCase{"C\n", IDCANCEL}, ConsoleCase{"\n", IDNO},
                                           ConsoleCase{"", IDNO},                  // end of input: the default
                                           ConsoleCase{"9\nxyz\n3\n", IDCANCEL},   // nonsense is asked again
                                           ConsoleCase{"99999999999999999999\n", IDNO}));

}  // namespace
